// QorDbDispRepEntRef.cpp - the display of entity references: properties with
// the object and marker components, the target drawn where the reference
// places it, the marker, the location grip and the target's snaps.
#include "QorDbDispRepEntRef.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbEntRef.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kObjectComponentName = 13784;
constexpr unsigned kMarkerComponentName = 13785;
// The same group is written by dxfOutFields and looked for by dxfInFields, so changing it here
// changes both sides at once.
constexpr int kMarkerSizeGroup = 40;
// Slot 0 holds the object component and slot 1 the marker component. The accessors and both
// readers rely on this count and order.
constexpr int kComponentCount = 2;
constexpr double kSizeWithoutServices = 10.0;

/// Body display modes of shaded output, which shows no marker lines.
bool isShaded(int mode)
{
  return mode == 8 || mode == 9 || mode == 10;
}

KyGeMatrix3d ecsOf(const QorDbEntRef& reference)
{
  KyGeMatrix3d ecs;
  reference.getEcs(ecs);
  return ecs;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsEntRef, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsEntRef; }, "QOR_DISP_PROPS_ENT_REF",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepEntRef, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepEntRef; }, "QOR_DISP_REP_ENT_REF",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataEntRef, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataEntRef; })
QOR_CLASS_INFO(QorDbDispPropsEntRef, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepEntRef, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataEntRef, QorDispRepTData, gQorCoreModule, -1, -1);
// Supplies the representation's four filing overrides, which have only a version level to add to
// the base. The properties class below writes its own because it also files a size and components.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepEntRef, QorDbDispRep)

// ---- the display properties ----

QorDbDispPropsEntRef::QorDbDispPropsEntRef()
    : mComponents(qorMakeDispCompArray(this, kComponentCount))
{
}

QorDispCompEnt* QorDbDispPropsEntRef::objectComponent() const
{
  // Null when the array is empty or slot 0 holds another class, so callers must be ready for a
  // null component.
  return mComponents->count() > 0 ? QorDispCompEnt::cast(mComponents->at(0)) : nullptr;
}

QorDispCompEnt* QorDbDispPropsEntRef::markerComponent() const
{
  return mComponents->count() > 1 ? QorDispCompEnt::cast(mComponents->at(1)) : nullptr;
}

double QorDbDispPropsEntRef::markerSize() const
{
  assertReadEnabled();
  return mMarkerSize;
}

Kymo::ErrorStatus QorDbDispPropsEntRef::setMarkerSize(double size)
{
  // Tested before write access is asked for, so setting the current size succeeds on properties
  // open for read. The comparison is with the stored size: repeated steps that each stay within
  // the tolerance never add up to a change.
  if (std::fabs(size - mMarkerSize) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mMarkerSize = size;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsEntRef::audit(KyDbAuditInfo* info)
{
  // The array reports what it finds through info; the status returned is the base's alone.
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsEntRef::setDatabaseDefaults(KyDbDatabase* database)
{
  // The method can't return a status, so properties that aren't open for write are left as they
  // are, without a message.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsEntRef::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
}

void QorDbDispPropsEntRef::getDispComponents(std::vector<std::string>& names,
                                             std::vector<QorDispComp*>& components) const
{
  // The two lists run in parallel: a name and its component must be pushed together and in the
  // same order. A component may be null, and its name is listed all the same.
  names.push_back(qorCoreLabel(kObjectComponentName, "Object"));
  components.push_back(objectComponent());
  names.push_back(qorCoreLabel(kMarkerComponentName, "Marker"));
  components.push_back(markerComponent());
}

Kymo::ErrorStatus QorDbDispPropsEntRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Version, size, components: qdfInFields reads them back in exactly this order, so a new field
  // needs a new version and the same place in both methods.
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(mMarkerSize);
  mComponents->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsEntRef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // Size and components are read into locals and taken over only after the last check. A damaged
  // record thus leaves this class's own size and components as they were, though the base's part
  // has been read by then.
  double size = 0.0;
  filer->readDouble(&size);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Both components are drawn under: a record without them is damaged.
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfInDispCompArray(filer, kComponentCount,
                                      "entity reference display components are damaged", read);
      es != Kymo::eOk)
    return es;
  if (!std::isfinite(size))
    return qorQdfFail(filer, Kymo::eInvalidInput, "an entity reference marker size is damaged");
  qorTakeDispComps(read, kComponentCount, mComponents, this);
  mMarkerSize = size;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsEntRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base writes anything, so a DXF file doesn't receive half a record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsEntRef", kCurrentVersion);
  filer->writeDouble(kMarkerSizeGroup, mMarkerSize);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsEntRef::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsEntRef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The callback can only answer whether it took the group, so a failure inside the component
  // array is carried out of the loop in this variable.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kMarkerSizeGroup) {
      const double size = item.asDouble();
      // A size that isn't finite is dropped and the present one kept. The group still counts as
      // taken, so reading goes on.
      if (std::isfinite(size))
        mMarkerSize = size;
      return true;
    }
    return qorDxfInDispCompArray(filer, item, kComponentCount, mComponents, this, arrayStatus);
  });
  // Tested before the loop's own status: whatever went wrong in the array, the caller gets
  // eInvalidDxfCode.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  return es;
}

// ---- the representation ----

const KyRxClass* QorDbDispRepEntRef::objectClass() const
{
  return QorDbEntRef::desc();
}

const KyRxClass* QorDbDispRepEntRef::dispPropsClass() const
{
  return QorDbDispPropsEntRef::desc();
}

Kymo::ErrorStatus QorDbDispRepEntRef::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepEntRef::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataEntRef&>(*base);
  // Cleared before the base is asked: if that or the cast below fails, the reference is null and
  // drawGeometry draws nothing instead of using pointers from an earlier draw.
  data.clear();
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  const auto* reference = QorDbEntRef::cast(stream->currentObject());
  if (!reference)
    return Kymo::eInvalidInput;
  data.stream = stream;
  data.reference = reference;
  QorDbDispProps* props = nullptr;
  // Properties that can't be had don't stop the draw. Stream and reference are already set, the
  // components stay null and drawMarker takes 0 as the size.
  if (openDispPropsFor(reference, props) != Kymo::eOk)
    return Kymo::eOk;
  data.props = QorDbDispPropsEntRef::cast(props);
  // Properties of another class were opened all the same. They must be closed here, since endDraw
  // closes only what data.props points to.
  if (!data.props) {
    props->close();
    return Kymo::eOk;
  }
  data.objectComponent = data.props->objectComponent();
  data.markerComponent = data.props->markerComponent();
  return Kymo::eOk;
}

bool QorDbDispRepEntRef::drawTarget(QorDispRepTDataEntRef& data) const
{
  QorStreamKymo* stream = data.stream;
  KyDbOpenGuard<KyDbEntity> target(data.reference->targetId(), KyDbOpenMode::eForRead);
  // A target further up the stack is a cycle of references, or the object
  // that contains this one: drawing it again would never end.
  if (!target || stream->isBeingDrawn(target.get()))
    return false;
  // From here every way out has to call endDispComp, as the layer test below does before it
  // returns.
  if (!beginDispComp(stream, data.objectComponent))
    return false;
  // A target the layer filters leave out can't be shown either: the marker
  // says so, as for a target that doesn't open.
  if (stream->skipsEntityLayer(target.get())) {
    endDispComp(stream, data.objectComponent);
    return false;
  }
  // A reference that isn't positioned shows its target where the target itself lies, so no
  // transform is pushed. The flag records whether the push succeeded, so that the pop below never
  // removes a transform somebody else pushed.
  const bool pushed = data.reference->isPositioned() &&
                      stream->pushModelTransform(data.reference->placement()) == Kymo::eOk;
  stream->drawEntity(target.get(), true);
  endDispComp(stream, data.objectComponent);
  if (pushed)
    stream->popModelTransform();
  return true;
}

int QorDbDispRepEntRef::drawGeometry(QorStreamKymo*, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataEntRef&>(*base);
  // Null when beginDraw failed or the object wasn't an entity reference.
  if (!data.reference)
    return 0;
  // The target must be drawn first: its result, negated, tells drawMarker whether to cross out the
  // square.
  drawMarker(data, !drawTarget(data));
  return 1;
}

void QorDbDispRepEntRef::drawMarker(QorDispRepTDataEntRef& data, bool failed) const
{
  QorStreamKymo* stream = data.stream;
  // The order matters: without auxiliary graphics beginDispComp isn't reached, so there is no
  // component left to end.
  if (!stream->drawsAuxiliaryGraphics() || !beginDispComp(stream, data.markerComponent))
    return;
  // The marker always stands in the reference's own coordinate system, even when the target is
  // drawn at its own place because the reference isn't positioned.
  const bool pushed = stream->pushModelTransform(ecsOf(*data.reference)) == Kymo::eOk;
  const double s = markerSize(stream, data.props ? data.props->markerSize() : 0.0);
  // Half and quarter of the side: with s = 10 the square runs from -5 to 5 and the arrow from -2.5
  // to 2.5, both in the reference's XY plane around its location.
  const double h = s / 2, q = s / 4;
  if (!isShaded(stream->bodyDisplayMode())) {
    const KyGePoint3d square[] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    stream->polyline3d(square, 4, true, 0, nullptr);
    // Corners 0 and 2 and corners 1 and 3 lie opposite each other, so these two lines are the
    // diagonals.
    if (failed) {
      stream->line3d(square[0], square[2]);
      stream->line3d(square[1], square[3]);
    }
    const KyGePoint3d headSide[] = {{q, 0, 0}, {q, q, 0}};
    const KyGePoint3d headTop[] = {{0, q, 0}, {q, q, 0}};
    // The shaft has a bend: with q = 2.5 it goes from (-2.5, -2.5) through (-0.5, 0.5) to (2.5,
    // 2.5), where both strokes of the head end.
    const KyGePoint3d shaft[] = {{-q, -q, 0}, {-0.2 * q, 0.2 * q, 0}, {q, q, 0}};
    stream->polyline3d(headSide, 2, false, 0, nullptr);
    stream->polyline3d(headTop, 2, false, 0, nullptr);
    stream->polyline3d(shaft, 3, false, 0, nullptr);
  }
  if (pushed)
    stream->popModelTransform();
  endDispComp(stream, data.markerComponent);
}

double QorDbDispRepEntRef::markerSize(QorStreamKymo* stream, double size) const
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without services the given size isn't used at all: 0, 25 and -5 all give 10.
  return editor ? editor->resolveScreenSize(stream, size) : kSizeWithoutServices;
}

void QorDbDispRepEntRef::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataEntRef&>(*base);
  // Closing comes before clear(), which sets the pointer to null; the other way round the
  // properties would stay open.
  if (data.props)
    data.props->close();
  data.clear();
  QorDbDispRep::endDraw(stream, base);
}

Kymo::ErrorStatus QorDbDispRepEntRef::getGripPoints(QorDbEntity* entity,
                                                    std::vector<KyGePoint3d>& points,
                                                    std::vector<int>&, std::vector<int>&)
{
  // One point is added, so 0 is the only grip index that moveGripPointsAt acts on. An entity of
  // another class adds none and still gives eOk.
  if (const auto* reference = QorDbEntRef::cast(entity))
    points.push_back(reference->location());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepEntRef::moveGripPointsAt(QorDbEntity* entity,
                                                       const std::vector<int>& indices,
                                                       const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* reference = QorDbEntRef::cast(entity);
  if (!reference)
    return Kymo::eOk;
  // With offset (5, 0, 0), indices {0} move the location by 5 along X, {1} changes nothing and
  // gives eOk, and {0, 1} or an empty list gives eInvalidInput.
  if (indices.size() != 1)
    return Kymo::eInvalidInput;
  if (indices.front() != 0)
    return Kymo::eOk;
  return reference->setLocation(reference->location() + offset);
}

Kymo::ErrorStatus
QorDbDispRepEntRef::getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds)
{
  const auto* reference = QorDbEntRef::cast(entity);
  // Has to live until the method returns, because the target's own getOsnapPoints below may lead
  // back here. If A refers to B and B to A, the second question to A is refused and the recursion
  // ends.
  const QorEntRefVisit visit(reference);
  if (!reference || visit.isRepeated())
    return Kymo::eInvalidInput;
  const KyGeMatrix3d ecs = ecsOf(*reference);
  if (const KyDbDatabase* database = reference->database()) {
    const KyGeVector3d ucsZ = database->ucsxdir().crossProduct(database->ucsydir());
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    ecs.getCoordSystem(origin, x, y, z);
    // The direction counts, not just the axis: a UCS Z of (0, 0, 1) against a reference Z of (0,
    // 0, -1) is refused. A reference without a database has no UCS to compare with and skips the
    // test.
    if (!ucsZ.isCodirectionalTo(z))
      return Kymo::eInvalidInput;
  }
  KyDbOpenGuard<KyDbEntity> target(reference->targetId(), KyDbOpenMode::eForRead);
  if (!target)
    return Kymo::eInvalidInput;
  // Collected apart from the caller's lists, which stay untouched when the target fails and may
  // already hold points that must not be moved.
  std::vector<KyGePoint3d> found;
  std::vector<int> ids;
  found.reserve(8);
  const Kymo::ErrorStatus es = target->getOsnapPoints(
      snapMode, selectionMarker, pickPoint, lastPoint, viewTransform, found, ids, KyGeMatrix3d());
  if (es != Kymo::eOk)
    return es;
  // The same transform drawTarget pushes, so snaps fall on the geometry as drawn. It is the
  // identity for a reference that isn't positioned.
  const KyGeMatrix3d placement = reference->placement();
  for (KyGePoint3d& point : found)
    points.push_back(point.transformBy(placement));
  geometryIds.insert(geometryIds.end(), ids.begin(), ids.end());
  return Kymo::eOk;
}
