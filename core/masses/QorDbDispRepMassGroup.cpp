// QorDbDispRepMassGroup.cpp - the mass-group and slice representations:
// the body and marker of a group, the plate, label and cut of a slice, the
// slice's grips, and the filing of the records.
#include "QorDbDispRepMassGroup.h"

#include <array>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbMText.h"
#include "KyDbQdfFiler.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbDispPropsMass.h"
#include "QorDbMassGroup.h"
#include "QorDbSlice.h"
#include "QorDbVarsQdfSetup.h"
#include "QorFilingConvention.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

// Registers and implements how mass groups and slices draw, how a slice's grips move it, and how
// the group records are filed. For both kinds of object beginDraw fills a data object with the
// entity, its opened display properties and their components, drawGeometry draws from it, and
// endDraw closes the properties and clears the pointers, so the three have to run in that order on
// the same data. A group draws its body, then a marker whose form the model representation
// overrides. A slice draws its plate, elevation label and cut profile within one pushed coordinate
// system.
KYRX_DEFINE_MEMBERS(QorDispRepTDataMassGroup, QorDispRepTData, 0,
                    []() -> KyRxObject* { return new QorDispRepTDataMassGroup; })
QOR_CLASS_INFO(QorDispRepTDataMassGroup, QorDispRepTData, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMassGroup, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMassGroup; }, "QOR_DISP_REP_MASS_GROUP",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMassGroup, QorDbDispRep, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMassGroupModel, QorDbDispRepMassGroup, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMassGroupModel; }, "QOR_DISP_REP_MASS_GROUP_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMassGroupModel, QorDbDispRepMassGroup, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMassGroupPlan, QorDbDispRepMassGroup, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMassGroupPlan; }, "QOR_DISP_REP_MASS_GROUP_PLAN",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMassGroupPlan, QorDbDispRepMassGroup, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispRepTDataSlice, QorDispRepTData, 0,
                    []() -> KyRxObject* { return new QorDispRepTDataSlice; })
QOR_CLASS_INFO(QorDispRepTDataSlice, QorDispRepTData, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepSlice, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepSlice; }, "QOR_DISP_REP_SLICE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepSlice, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepSlice, QorDbDispRep)

namespace {
constexpr unsigned kBlockNameText = 13531;
constexpr unsigned kElevationFormat = 13736;
constexpr std::intptr_t kMarkerSelection = 2147483547;
// Tags the group's own level in DXF whatever subclass is being filed; dxfClassName() tags the
// level after it.
constexpr const char* kMassGroupBaseLevel = "QorDbDispRepMassGroup";

/// Shaded and rendered views show bodies without outlines or markers.
bool isShadedMode(const QorStreamKymo& stream)
{
  // Reads the body display mode, which is a separate query from the shadeMode test the slice uses
  // to choose between shell and lines.
  const int mode = stream.bodyDisplayMode();
  return mode == 8 || mode == 9 || mode == 10;
}

/// Both the closed outline at z and at top, and one side face per outline edge.
void drawBlock(QorStreamKymo& stream, const std::vector<KyGePoint2d>& outline, double top)
{
  // Both lists keep the outline's order, so index i names the same corner at the bottom and at the
  // top. The outline must not repeat its first point, since the polylines are closed by flag and a
  // repeat would add a side face of no width.
  std::vector<KyGePoint3d> bottom, upper;
  for (const KyGePoint2d& p : outline) {
    bottom.emplace_back(p.x, p.y, 0.0);
    upper.emplace_back(p.x, p.y, top);
  }
  const auto count = static_cast<std::uint32_t>(outline.size());
  stream.polyline3d(bottom.data(), count, true, 0, nullptr);
  stream.polyline3d(upper.data(), count, true, 0, nullptr);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Wraps to the first corner for the last face. A square gives 2 outlines and 4 faces, a
    // six-corner outline 2 and 6.
    const std::uint32_t next = (i + 1) % count;
    const KyGePoint3d side[4] = {bottom[i], bottom[next], upper[next], upper[i]};
    stream.polyline3d(side, 4, true, 0, nullptr);
  }
}
} // namespace

// ---- the group ----

Kymo::ErrorStatus QorDbDispRepMassGroup::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispRep::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Subclass records hold a second version after the group's. qdfInFields makes the same test in
  // the same place; changing one side alone would shift everything read after it.
  if (filesOwnLevel())
    filer->writeInt16(kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRepMassGroup::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, isA());
  if (auto es = QorDbDispRep::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // Reuses the variable: the group's version has been checked by then and isn't needed again.
  if (filesOwnLevel())
    if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRepMassGroup::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base writes anything, so a file filer doesn't end up with half a record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispRep::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kMassGroupBaseLevel, kCurrentVersion);
  if (filesOwnLevel())
    qorDxfOutVersion(filer, dxfClassName(), kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRepMassGroup::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispRep::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Starts at the current version, so it holds a valid number before the first read.
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, kMassGroupBaseLevel, kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  if (filesOwnLevel())
    return qorDxfInVersion(filer, dxfClassName(), kCurrentVersion, version);
  return Kymo::eOk;
}

const KyRxClass* QorDbDispRepMassGroup::objectClass() const
{
  return QorDbMassGroup::desc();
}

const KyRxClass* QorDbDispRepMassGroup::dispPropsClass() const
{
  return QorDbDispPropsMassGroup::desc();
}

Kymo::ErrorStatus QorDbDispRepMassGroup::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(category(), name);
}

Kymo::ErrorStatus QorDbDispRepMassGroup::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  // The cast is unchecked: the caller has to pass the data type that belongs to this
  // representation.
  auto& data = static_cast<QorDispRepTDataMassGroup&>(*base);
  data.group = QorDbMassGroup::cast(stream->currentObject());
  // Comes before the properties are opened, so this return leaves nothing to close.
  if (!data.group)
    return Kymo::eInvalidInput;
  data.stream = stream;
  // Clears what an earlier draw may have left, so a failed open can't leave stale components
  // behind.
  data.props = nullptr;
  data.body = data.marker = nullptr;
  // Properties that don't open aren't an error: the draw goes on with both components null.
  if (openDispPropsFor(data.group, data.props) != Kymo::eOk)
    data.props = nullptr;
  if (const auto* props = QorDbDispPropsMassGroup::cast(data.props)) {
    data.body = props->bodyComponent();
    data.marker = props->markerComponent();
  } else if (data.props) {
    // An object of another class did open, so it has to be closed here; once the pointer is null,
    // endDraw no longer could.
    data.props->close();
    data.props = nullptr;
  }
  data.materialId = data.group->materialId();
  return Kymo::eOk;
}

int QorDbDispRepMassGroup::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMassGroup&>(*base);
  if (!data.group)
    return 0;
  if (beginDispComp(stream, data.body, data.materialId, 3)) {
    if (stream->hasRenderTraits()) {
      const std::string& text = data.group->text();
      // Keep both c_str() calls inside this statement: a fallback label returned by value lives
      // just until the statement ends.
      stream->setRenderTraitsBlockName(
          text.empty() ? qorCoreLabel(kBlockNameText, "Material").c_str() : text.c_str(), "0");
    }
    stream->pushModelTransform(*data.group->ecsMatrix());
    // A group without a body, or with a null one, draws nothing here, but the pop and endDispComp
    // still have to run.
    if (const Formix::Body* body = data.group->body(); body && !body->isNull())
      stream->body(*body, nullptr);
    stream->popModelTransform();
    endDispComp(stream, data.body, data.materialId);
  }
  // Virtual call: the model representation supplies blocks in place of the flat squares. It runs
  // even when the body component didn't begin.
  if (!isShadedMode(*stream))
    drawMarker(stream, data);
  return 1;
}

void QorDbDispRepMassGroup::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMassGroup&>(*base);
  // Properties are closed before the base ends the draw. The components were obtained from them,
  // so their pointers are dropped too.
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.stream = nullptr;
  data.group = nullptr;
  data.body = data.marker = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

double QorDbDispRepMassGroup::markerDisplaySize(QorStreamKymo* stream, double setting) const
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without editor services the setting is ignored and the marker is 10 units wide.
  return editor ? editor->resolveScreenSize(stream, setting) : 10.0;
}

double QorDbDispRepMassGroup::markerSize(QorStreamKymo* stream,
                                         const QorDispRepTDataMassGroup& data) const
{
  const auto* props = QorDbDispPropsMassGroup::cast(data.props);
  // Missing properties pass a setting of 0 on, so the size is then up to the editor services, or
  // 10 without them.
  return markerDisplaySize(stream, props ? props->markerSize() : 0.0);
}

Kymo::ErrorStatus QorDbDispRepMassGroup::drawMarker(QorStreamKymo* stream,
                                                    QorDispRepTDataMassGroup& data)
{
  // The snap test has to come first: short-circuiting keeps the component from being begun on a
  // path that returns without ending it.
  if (QorStreamOSnap::cast(stream) || !beginDispComp(stream, data.marker))
    return Kymo::eOk;
  stream->pushModelTransform(*data.group->ecsMatrix());
  const double s = markerSize(stream, data);
  const double h = 0.5 * s, q = 0.25 * s;
  stream->pushSelectionMarker(kMarkerSelection);
  // Two overlapping squares, the front one complete and the rear one open where the front covers
  // it. With s = 10 the front spans -2.5 to 5 both ways, and the rear runs from (-2.5, 2.5) round
  // (-5, -5) to (2.5, -2.5). The front repeats its first point because the closed flag is false.
  const KyGePoint3d front[5] = {{-q, -q, 0}, {h, -q, 0}, {h, h, 0}, {-q, h, 0}, {-q, -q, 0}};
  const KyGePoint3d back[5] = {{-q, q, 0}, {-h, q, 0}, {-h, -h, 0}, {q, -h, 0}, {q, -q, 0}};
  stream->polyline3d(front, 5, false, 0, nullptr);
  stream->polyline3d(back, 5, false, 0, nullptr);
  stream->popModelTransform();
  stream->popSelectionMarker();
  endDispComp(stream, data.marker);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassGroupModel::drawMarker(QorStreamKymo* stream,
                                                         QorDispRepTDataMassGroup& data)
{
  // Asks the stream whether it wants auxiliary graphics, where the base tests for a snap stream.
  if (!stream->drawsAuxiliaryGraphics() || !beginDispComp(stream, data.marker))
    return Kymo::eOk;
  stream->pushModelTransform(*data.group->ecsMatrix());
  const double s = markerSize(stream, data);
  const double h = 0.5 * s, q = 0.25 * s;
  drawBlock(*stream, {{-q, -q}, {h, -q}, {h, h}, {-q, h}}, s);
  // The sixth corner (-q, -q) turns the rear outline into a closed L that follows two sides of the
  // front block without entering it. At s = 10 the front block is 10 high and this one 5.
  drawBlock(*stream, {{-q, q}, {-h, q}, {-h, -h}, {q, -h}, {q, -q}, {-q, -q}}, h);
  stream->popModelTransform();
  endDispComp(stream, data.marker);
  return Kymo::eOk;
}

// ---- the slice ----

const KyRxClass* QorDbDispRepSlice::objectClass() const
{
  return QorDbSlice::desc();
}

const KyRxClass* QorDbDispRepSlice::dispPropsClass() const
{
  return QorDbDispPropsSlice::desc();
}

Kymo::ErrorStatus QorDbDispRepSlice::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepSlice::getGripPoints(QorDbEntity* entity,
                                                   std::vector<KyGePoint3d>& points,
                                                   std::vector<int>&, std::vector<int>&)
{
  const auto* slice = QorDbSlice::cast(entity);
  if (!slice)
    return Kymo::eOk;
  const KyGeMatrix3d& ecs = *slice->ecsMatrix();
  // The order is a contract with moveGripPointsAt: index 0 is the slice's origin and index 1 the
  // opposite corner of the plate. Both are handed out in world coordinates.
  points.push_back(KyGePoint3d(0, 0, 0).transformBy(ecs));
  points.push_back(KyGePoint3d(slice->width(), slice->depth(), 0).transformBy(ecs));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSlice::moveGripPointsAt(QorDbEntity* entity,
                                                      const std::vector<int>& indices,
                                                      const KyGeVector3d& offset)
{
  // Tested before the entity, so a zero move reports eZeroLength even for an object that isn't a
  // slice.
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* slice = QorDbSlice::cast(entity);
  if (!slice)
    return Kymo::eOk;
  // The two grips can't move together: one shifts the slice and the other resizes it. A single
  // index other than 0 or 1 passes and changes nothing.
  if (indices.size() != 1)
    return Kymo::eInvalidInput;
  if (indices.front() == 0) {
    slice->setLocation(slice->location() + offset);
  } else if (indices.front() == 1) {
    // Copied first because transformBy works in place. On a slice turned 90 degrees about Z, a
    // world offset of (0, 3, 0) becomes (3, 0, 0) locally and widens it by 3. The local z part is
    // dropped, so this grip can't lift the slice.
    const KyGeVector3d local = KyGeVector3d(offset).transformBy(*slice->inverseEcsMatrix());
    slice->setDepth(slice->depth() + local.y);
    slice->setWidth(slice->width() + local.x);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSlice::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  const Formix::Body* unused = nullptr;
  bool intersect = false;
  // Leaves before the data is touched or properties are opened. The two locals exist to satisfy
  // the call and aren't read afterwards.
  if (qorSkipsQuickOsnapPass(stream, unused, intersect))
    return kSkipQuickOsnap;
  auto& data = static_cast<QorDispRepTDataSlice&>(*base);
  data.slice = QorDbSlice::cast(stream->currentObject());
  if (!data.slice)
    return Kymo::eInvalidInput;
  data.props = nullptr;
  data.outline = data.label = data.profile = nullptr;
  if (openDispPropsFor(data.slice, data.props) != Kymo::eOk) {
    data.props = nullptr;
    return Kymo::eOk;
  }
  // Unlike the group, properties of another class stay open here without components, and endDraw
  // closes them.
  if (const auto* props = QorDbDispPropsSlice::cast(data.props)) {
    data.outline = props->outlineComponent();
    data.label = props->labelComponent();
    data.profile = props->profileComponent();
  }
  return Kymo::eOk;
}

int QorDbDispRepSlice::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataSlice&>(*base);
  if (!data.slice)
    return 0;
  const QorDbSlice& slice = *data.slice;
  QorGeProfile profile;
  slice.computeProfile(profile);
  const double labelHeight = 0.5 * qorAnnotationTextHeight(slice.database());
  // One push serves plate, label and profile, all given in the slice's coordinates. No return may
  // be added before the matching pop.
  stream->pushModelTransform(*slice.ecsMatrix());
  if (!isShadedMode(*stream) && beginDispComp(stream, data.outline)) {
    const double w = slice.width(), d = slice.depth();
    // The plate starts at the slice's origin instead of being centred on it, which puts corners 0
    // and 2 on the two grips. The two lines after it are the diagonals.
    const KyGePoint3d plate[4] = {{0, 0, 0}, {w, 0, 0}, {w, d, 0}, {0, d, 0}};
    stream->polygon(4, plate);
    stream->line3d(plate[0], plate[2]);
    stream->line3d(plate[1], plate[3]);
    endDispComp(stream, data.outline);
  }
  // No shaded test is needed at this point, as drawLabel makes its own.
  if (beginDispComp(stream, data.label)) {
    drawLabel(slice, stream, labelHeight);
    endDispComp(stream, data.label);
  }
  if (beginDispComp(stream, data.profile)) {
    // Shaded views need a filled face, so the cut is drawn as a shell there and as outlines
    // elsewhere.
    if (stream->shadeMode() == kQorDrawShaded)
      profile.drawShell(*stream, 1);
    else
      profile.draw(*stream);
    endDispComp(stream, data.profile);
  }
  stream->popModelTransform();
  return 1;
}

void QorDbDispRepSlice::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataSlice&>(*base);
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.slice = nullptr;
  data.outline = data.label = data.profile = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

Kymo::ErrorStatus QorDbDispRepSlice::drawLabel(const QorDbSlice& slice, QorStreamKymo* stream,
                                               double height)
{
  // Covers a missing text height too: at 0 or below there is nothing legible to draw.
  if (stream->isDragging() || isShadedMode(*stream) || height <= 0.0)
    return Kymo::eOk;
  KyDbMText text;
  // The text is a local entity that belongs to no database, so the layer and linetype ids have to
  // be fetched from one. The stream's database takes precedence over the slice's; with neither,
  // both properties keep their defaults.
  KyDbDatabase* database = stream->database() ? stream->database() : slice.database();
  text.setColorIndex(0);
  if (database) {
    text.setLayer(database->layerZero());
    text.setLinetype(database->continuousLinetype());
  }
  text.setLineWeight(-2);
  text.setWidth(0.0);
  text.setAttachment(KyDbMText::kTopLeft);
  text.setTextHeight(height);
  text.setNormal(KyGeVector3d::kZAxis);
  // Origin and Z axis are the slice's, because drawGeometry has pushed its coordinate system. With
  // the top left attachment the text hangs from the corner where grip 0 sits.
  text.setLocation(KyGePoint3d::kOrigin);
  std::string elevation;
  // The number shown is the height of the slice's location, formatted as a length, and not a
  // coordinate within the pushed system, where it would be 0.
  qorFormatLength(slice.location().z, elevation);
  text.setContents(qorCoreMessage(kElevationFormat, elevation.c_str()));
  stream->drawEntity(&text, true);
  return Kymo::eOk;
}
