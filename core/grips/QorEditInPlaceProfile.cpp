// QorEditInPlaceProfile.cpp - the edit profile entity, its shape rules and
// grip moves, and the in-place edit states.
#include "QorEditInPlaceProfile.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "KyGePlane.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDefEditor.h"
#include "QorFilingConvention.h"
#include "QorGeProfileGrips.h"
#include "QorGeProfileSegmentIndex.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditor.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorSubObjectFiling.h"

// Keeps the outline edited in place, its shape rules and its filing, and carries out grip moves on
// it. The imp owns the accepted outline and, separately, a refused one; the entity passes each
// edit to it through change(), which checks write access first and marks the graphics modified
// afterwards. A grip move alters the outline in place with the help of a segment index, has the
// result checked for validity and against the shape constraint, and undoes it when it fails. That
// index and the moved-by-grips flag hold only while grip moves alone alter the outline, so other
// edits must drop them before they touch it.
KYRX_DEFINE_MEMBERS(QorImpEditInPlaceProfile, QorImpGeo, QorImpEditInPlaceProfile::kVersion,
                    []() -> KyRxObject* { return new QorImpEditInPlaceProfile; })
QOR_CLASS_INFO(QorImpEditInPlaceProfile, QorImpGeo, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbEditInPlaceProfile, QorDbGeo, 25, 0, 893,
    []() -> KyRxObject* { return new QorDbEditInPlaceProfile; }, "QOR_EDIT_IN_PLACE_PROFILE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbEditInPlaceProfile, QorDbGeo, gQorCoreModule, -1, 13350);
KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEdit, QorEditStateGrip, 40,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEdit; })
QOR_CLASS_INFO(QorEditStateInPlaceEdit, QorEditStateGrip, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEditProfile, QorEditStateInPlaceEdit, 40,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEditProfile; })
QOR_CLASS_INFO(QorEditStateInPlaceEditProfile, QorEditStateInPlaceEdit, gQorCoreModule, -1, -1);

namespace {

// DXF group code of the shape constraint: dxfOutFields writes under it and dxfInFields recognises
// the value by it, so both must keep the same number.
constexpr int kConstraintGroup = 280;
// Rotations up to this size, and scales no further than this from 1, count as no placement at all,
// which spares the outline needless rounding.
constexpr double kPlacementTolerance = 1e-8;
// Fallbacks for the "Size" default. The value is half a side, since the default outline runs from
// -size to size: 600 gives a square 1200 wide, 30 one 60 wide.
constexpr double kMetricSize = 600.0, kImperialSize = 30.0;

// Gives each ring the orientation it does not have. All rings are flipped together, so rings that
// ran opposite ways before still do afterwards.
void reverseRings(QorGeProfile& profile)
{
  for (int i = 0; i < profile.numRings(); ++i)
    profile.ringAt(i)->setOrientation(profile.ringAt(i)->isClockwise() ? 0 : 1);
}

struct Size {
  double width = 0.0, height = 0.0;
};

// Measures the box along the profile's own axes, not the sides of the shape: corners (0, 30) and
// (40, 0) give width 40 and height 30. A turned shape therefore gives the size of its enclosing
// box.
Size sizeOf(const QorGeProfile& profile)
{
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  return {lowerRight.x - upperLeft.x, upperLeft.y - lowerRight.y};
}

// The tolerance is an absolute length and a difference equal to it still counts as the same.
bool sameLength(double a, double b)
{
  return std::abs(a - b) <= KyGeContext::gTol.equalPoint();
}

/// One ring of exactly four line segments, each square to the one before.
bool isRectangle(const QorGeProfile& profile)
{
  if (profile.numRings() != 1 || profile.ringAt(0)->numSegments() != 4)
    return false;
  const QorGeRing& ring = *profile.ringAt(0);
  for (int i = 0; i < 4; ++i) {
    const QorGeSegment2d& segment = *ring.segmentAt(i);
    // Adding 3 modulo 4 steps back one segment without a negative index: segment 0 is compared
    // with segment 3, segment 1 with segment 0.
    const QorGeSegment2d& before = *ring.segmentAt((i + 3) % 4);
    if (!segment.isLine() || !before.isLine())
      return false;
    const KyGeVector2d a = segment.endPoint() - segment.startPoint();
    const KyGeVector2d b = before.endPoint() - before.startPoint();
    // The dot product is the two lengths times the cosine of the angle, so scaling the tolerance
    // by both lengths tests the angle alone. Large and small shapes are judged alike, and a
    // rectangle turned as a whole still passes.
    if (std::abs(a.dotProduct(b)) > KyGeContext::gTol.equalVector() * a.length() * b.length())
      return false;
  }
  return true;
}

std::unique_ptr<QorGeProfile> copyOf(const QorGeProfile& profile)
{
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(&profile);
  return copy;
}

} // namespace

// ------------------------------------------------------------------ imp

QorImpEditInPlaceProfile::QorImpEditInPlaceProfile() = default;

QorImpEditInPlaceProfile::~QorImpEditInPlaceProfile()
{
  // The members are destroyed only after this body has run, when the imp is already being taken
  // down, so the profiles must lose their pointer to it first.
  for (auto* field : {&mProfile, &mRejected})
    if (*field)
      (*field)->setParentImp(nullptr);
}

// The one way a held profile is replaced: it keeps the parent pointer in step with ownership. A
// null profile empties the field.
void QorImpEditInPlaceProfile::adopt(std::unique_ptr<QorGeProfile>& field,
                                     std::unique_ptr<QorGeProfile> profile)
{
  if (field)
    field->setParentImp(nullptr);
  // The address tells which member is being replaced. Only the accepted outline has a segment
  // index, and that must go before the profile it was built from is destroyed; a change of the
  // refused outline leaves it alone.
  if (&field == &mProfile)
    changedOtherwise();
  field = std::move(profile);
  if (field)
    field->setParentImp(this);
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpEditInPlaceProfile::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  // Adopting the outline clears mSegmentIndex and mMovedByGrips through changedOtherwise(), so
  // both can be taken from the source only after this step.
  adopt(mProfile, source->mProfile ? copyOf(*source->mProfile) : nullptr);
  adopt(mRejected, source->mRejected ? copyOf(*source->mRejected) : nullptr);
  // A drag copy shows what its entity shows, outlines left to the save
  // included, and its first move need not index the profile again.
  mMovedByGrips = source->mMovedByGrips;
  if (source->mSegmentIndex && mProfile)
    mSegmentIndex = source->mSegmentIndex->copy();
  mInsertionPoint = source->mInsertionPoint;
  mConstraint = source->mConstraint;
  mSegmentMode = source->mSegmentMode;
  mShowInsertionPoint = source->mShowInsertionPoint;
  mOptions = source->mOptions;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGeo::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  // A flag precedes each outline and tells the reader whether one follows. qdfInFields relies on
  // this order, accepted outline first, then the refused one, then the rules.
  for (const auto* held : {mProfile.get(), mRejected.get()}) {
    filer->writeBool(held != nullptr);
    if (held)
      if (auto es = held->qdfOutFields(filer); es != Kymo::eOk)
        return es;
  }
  filer->writeUInt8(mConstraint);
  filer->writeUInt8(mSegmentMode);
  filer->writeBool(mShowInsertionPoint);
  filer->writePoint2d(mInsertionPoint);
  filer->writeUInt8(mOptions);
  return filer->filerStatus();
}

// Stored rules out of range are ignored and the previous ones kept, as the setters would.
Kymo::ErrorStatus QorImpEditInPlaceProfile::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGeo::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  for (auto* field : {&mProfile, &mRejected}) {
    bool present = false;
    filer->readBool(&present);
    // The outline is read into a local and adopted only when complete, so a failed read leaves
    // this field as it was. A false flag adopts null and so clears what was held.
    std::unique_ptr<QorGeProfile> read;
    if (present) {
      read = std::make_unique<QorGeProfile>();
      if (auto es = read->qdfInFields(filer); es != Kymo::eOk)
        return es;
    }
    adopt(*field, std::move(read));
  }
  // The rules wait in locals until the filer status has been checked, so values from a failed read
  // never reach the setters.
  std::uint8_t constraint = 0, mode = 0, options = 0;
  filer->readUInt8(&constraint);
  filer->readUInt8(&mode);
  filer->readBool(&mShowInsertionPoint);
  filer->readPoint2d(&mInsertionPoint);
  filer->readUInt8(&options);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  setShapeConstraint(constraint);
  setSegmentMode(mode);
  mOptions = options;
  return Kymo::eOk;
}

// Refuses a filer that writes a DXF file. For other filers this level writes the accepted outline
// and the shape constraint only; the refused outline, segment mode, insertion point and options
// are not written here.
Kymo::ErrorStatus QorImpEditInPlaceProfile::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpGeo::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpEditInPlaceProfile", kVersion);
  if (auto es = qorDxfOutSubObject(filer, mProfile.get()); es != Kymo::eOk)
    return es;
  filer->writeUInt8(kConstraintGroup, mConstraint);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpGeo::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpEditInPlaceProfile", kVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Reading works on a copy of the present outline, so an error part way leaves the held one and
  // its segment index untouched.
  std::unique_ptr<QorGeProfile> read = mProfile ? copyOf(*mProfile) : nullptr;
  if (auto es = qorDxfInSubObject(filer, this, read); es != Kymo::eOk)
    return es;
  adopt(mProfile, std::move(read));
  // Returning false marks a group as not taken here. A constraint out of range is refused by the
  // setter, which keeps the old one, yet its group still counts as taken.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code != kConstraintGroup)
      return false;
    setShapeConstraint(static_cast<int>(item.asInt()));
    return true;
  });
}

void QorImpEditInPlaceProfile::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpGeo::applyObjectDefaults(database);
  // The size is a length of the registry's unit: a foot or metre drawing
  // takes it converted, not as so many of its own units.
  const QorRegDefsUser defaults(database, qorCoreApp(), "ObjectDefaults",
                                "QorDbInPlaceEditProfile");
  const double size =
      defaults.getUnitDouble("Size", defaults.isImperial() ? kImperialSize : kMetricSize);
  // Five points for four sides: setOutlineFromPoints() accepts a list only when its last point
  // repeats the first.
  setOutlineFromPoints(
      {{-size, -size}, {size, -size}, {size, size}, {-size, size}, {-size, -size}});
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::scaleBy(const QorScaleInfo&)
{
  assertWriteEnabled();
  return Kymo::eNotApplicable;
}

// Only the first ring becomes a curve; with no outline the base class decides.
std::unique_ptr<KyDbCurve> QorImpEditInPlaceProfile::createCurve() const
{
  if (!mProfile || mProfile->numRings() == 0)
    return QorImpGeo::createCurve();
  auto polyline = std::make_unique<KyDbPolyline>();
  const QorGeRing& ring = *mProfile->ringAt(0);
  // Each segment gives just its start point and bulge, so arcs survive. The last end point is not
  // added because closing the polyline supplies it: four segments make four vertices.
  for (int i = 0; i < ring.numSegments(); ++i)
    polyline->addVertexAt(static_cast<unsigned>(i), ring.segmentAt(i)->startPoint(),
                          ring.segmentAt(i)->bulge());
  polyline->setClosed(true);
  polyline->setPlinegen(true);
  // The vertices were added in the outline's own plane coordinates, so the entity's system is
  // applied last to bring the curve to its place in the drawing.
  polyline->transformBy(ecs());
  return polyline;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::transformBy(const KyGeMatrix3d& matrix)
{
  // Rebuilds a pure move from the matrix's translation part and compares. Any turn, scale or
  // mirror makes the two differ, so only plain moves reach the base class.
  if (matrix != KyGeMatrix3d::translation(matrix.translation()))
    return Kymo::eNotApplicable;
  return QorImpGeo::transformBy(matrix);
}

// Must run before any change of the outline that is not a grip move; otherwise the next move would
// be checked against an index of segments that are no longer there.
void QorImpEditInPlaceProfile::changedOtherwise()
{
  mSegmentIndex.reset();
  mMovedByGrips = false;
}

// The caller may change the outline through the returned pointer, so it is treated as changed at
// once. Even a call made only to read costs the index and clears the moved flag.
QorGeProfile* QorImpEditInPlaceProfile::profile()
{
  changedOtherwise();
  return mProfile.get();
}

// Unlike changedOtherwise() this keeps mMovedByGrips, because it serves a grip move that has just
// reversed a ring.
void QorImpEditInPlaceProfile::forgetSegmentIndex()
{
  mSegmentIndex.reset();
}

// Builds the index on the first move and reuses it for later ones, so a drag does not index the
// outline at each step. The index stays owned by the imp and is valid until it is next dropped.
// Without an outline both results are null and the moved flag is cleared.
QorGeProfile* QorImpEditInPlaceProfile::profileForGripMove(QorGeProfileSegmentIndex*& index)
{
  if (mProfile && !mSegmentIndex)
    mSegmentIndex = std::make_unique<QorGeProfileSegmentIndex>(*mProfile);
  index = mSegmentIndex.get();
  mMovedByGrips = mProfile != nullptr;
  return mProfile.get();
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::setProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (!profile)
    return Kymo::eInvalidInput;
  if (profile.get() == mProfile.get())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  adopt(mProfile, std::move(profile));
  // A negative total area shows that the rings run the wrong way round. All of them are flipped,
  // not just the outer one, so that holes stay opposite to it.
  if (mProfile->area() < 0.0)
    reverseRings(*mProfile);
  return Kymo::eOk;
}

// Null drops the refused outline. With none held there is nothing to do, and the write check is
// skipped.
Kymo::ErrorStatus
QorImpEditInPlaceProfile::setRejectedProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (!profile && !mRejected)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  adopt(mRejected, std::move(profile));
  return Kymo::eOk;
}

// The setters from here to setOption() share one order: a bad value is refused where there is a
// range, an unchanged one succeeds without write access, and only a real change asks for it. The
// range test relies on Free being the lowest constraint and Rectangle the highest, so a new
// constraint must lie between them or move the bound.
Kymo::ErrorStatus QorImpEditInPlaceProfile::setShapeConstraint(int constraint)
{
  if (constraint < kQorEditProfileFree || constraint > kQorEditProfileRectangle)
    return Kymo::eInvalidInput;
  if (constraint == mConstraint)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mConstraint = static_cast<std::uint8_t>(constraint);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::setSegmentMode(int mode)
{
  if (mode != 0 && mode != 1)
    return Kymo::eInvalidInput;
  if (mode == mSegmentMode)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSegmentMode = static_cast<std::uint8_t>(mode);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::setInsertionPoint(const KyGePoint2d& point)
{
  if (point == mInsertionPoint)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mInsertionPoint = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::setShowInsertionPoint(bool show)
{
  if (show == mShowInsertionPoint)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mShowInsertionPoint = show;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::setOption(Option bit, bool on)
{
  if (option(bit) == on)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The operators work on int, hence the cast back. With 5 stored, clearing a bit of value 4
  // leaves 1, and the other bits stay.
  mOptions = static_cast<std::uint8_t>(on ? mOptions | bit : mOptions & ~bit);
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorImpEditInPlaceProfile::setOutlineFromPoints(const std::vector<KyGePoint2d>& points)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The closing point counts, so four points, a triangle with its first corner repeated, are the
  // least that is accepted.
  if (points.size() <= 3 || points.front() != points.back())
    return Kymo::eInvalidInput;
  if (!mProfile)
    adopt(mProfile, std::make_unique<QorGeProfile>());
  // An outline with several rings is refused, since one list of points could replace only the
  // first and the others would no longer fit it.
  if (mProfile->numRings() > 1)
    return Kymo::eInvalidInput;
  changedOtherwise();
  if (mProfile->numRings() == 0)
    mProfile->addRing(std::make_unique<QorGeRing>());
  QorGeRing& ring = *mProfile->ringAt(0);
  ring.deleteAllSegments();
  const Kymo::ErrorStatus es = ring.addPoints(points);
  // The cached extents still describe the old segments, and the size rules read them. Setting the
  // orientation makes the result the same whichever way round the points were given.
  if (es == Kymo::eOk) {
    mProfile->markExtentsStale();
    ring.setOrientation(0);
  }
  return es;
}

Kymo::ErrorStatus
QorImpEditInPlaceProfile::setOutlineFromPlanarPoints(const std::vector<KyGePoint3d>& points,
                                                     const KyGePlane& plane)
{
  // All points are tested before anything is changed, so one point off the plane leaves the
  // outline and the system alone.
  for (const KyGePoint3d& point : points)
    if (!plane.isOn(point))
      return Kymo::eInvalidInput;
  if (points.size() < 2)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The new system starts at the first point, with x along the first edge and z along the plane
  // normal. With normal Z and points (10, 5, 0), (10, 25, 0) and (30, 25, 0), x is (0, 1, 0) and y
  // is (-1, 0, 0), so the flat points are (0, 0), (20, 0) and (20, -20).
  const KyGeVector3d z = plane.normal().normal();
  const KyGeVector3d x = (points[1] - points[0]).normal();
  KyGeMatrix3d system;
  system.setCoordSystem(points[0], x, z.crossProduct(x).normal(), z);
  const KyGeMatrix3d toEntity = system.inverse();
  std::vector<KyGePoint2d> flat;
  flat.reserve(points.size());
  for (const KyGePoint3d& point : points) {
    KyGePoint3d mapped = point;
    mapped.transformBy(toEntity);
    flat.emplace_back(mapped.x, mapped.y);
  }
  // The system changes only with an outline that is taken.
  const Kymo::ErrorStatus es = setOutlineFromPoints(flat);
  if (es == Kymo::eOk)
    setEcs(system);
  return es;
}

namespace {
/// How a profile-definition editor component shows its definition.
struct Placement {
  bool mirrorX, mirrorY;
  double scaleX, scaleY, rotation;
};

/// The placement of the profile-definition component editing the entity; none for others.
std::optional<Placement> placementOfComponentFor(KyDbObjectId id)
{
  KyDbObjectId editorId;
  if (!qorFindInplaceEditorContaining(id, editorId))
    return std::nullopt;
  // The component belongs to the opened editor, so its values are copied into a Placement before
  // the guard goes out of scope.
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  int index = -1;
  if (!editor || editor->editor()->findComponent(id, index) != Kymo::eOk)
    return std::nullopt;
  const auto* component = QorProfileDefEditorComponent::cast(editor->editor()->componentAt(index));
  if (!component)
    return std::nullopt;
  return Placement{component->mirrorX(), component->mirrorY(), component->scaleX(),
                   component->scaleY(), component->rotation()};
}

/// A composite segment carrying a selection marker, which segment mode 1 edits; else null.
const QorGeCompSegment* markedSegment(const QorGeSegment2d& segment)
{
  const auto* composite = QorGeCompSegment::cast(&segment);
  return composite && composite->marker() >= 0 ? composite : nullptr;
}
} // namespace

// The new segment carries the split segment's edge kind, or in segment mode 1 its marker.
Kymo::ErrorStatus QorImpEditInPlaceProfile::addVertexAt(const KyGePoint2d& point)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!mProfile)
    return Kymo::eOk;
  int ringIndex = -1, segmentIndex = -1;
  double param = 0.0;
  mProfile->getClosestSegment(point, ringIndex, segmentIndex, param);
  if (ringIndex < 0)
    return Kymo::eOk;
  QorGeRing& ring = *mProfile->ringAt(ringIndex);
  QorGeSegment2d& nearest = *ring.segmentAt(segmentIndex);
  const auto* marked = markedSegment(nearest);
  // Segment mode 1 allows changes to marked segments only. The branch below that copies the marker
  // relies on this test to have a non-null pointer.
  if (mSegmentMode == 1 && !marked)
    return Kymo::eInvalidInput;
  // Splitting at an existing vertex would leave a segment of no length, so it succeeds without a
  // change.
  if (point == nearest.endPoint() || point == nearest.startPoint())
    return Kymo::eOk;
  changedOtherwise();
  // The new piece must take the old end point before setEndPoint() moves it. Splitting (0, 0)-(10,
  // 0) at (4, 3) gives (0, 0)-(4, 3) and (4, 3)-(10, 0); the point need not lie on the segment.
  auto line = std::make_unique<KyGeLineSeg2d>(point, nearest.endPoint());
  std::unique_ptr<QorGeSegment2d> added;
  if (mSegmentMode == 1) {
    auto composite = std::make_unique<QorGeCompSegment>(std::move(line));
    composite->setMarker(marked->marker());
    composite->setVisible(marked->isVisible());
    added = std::move(composite);
  } else {
    added = std::make_unique<QorGeSegment2d>(std::move(line), nearest.position());
  }
  nearest.setEndPoint(point);
  ring.insertSegment(segmentIndex + 1, std::move(added));
  mProfile->markExtentsStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEditInPlaceProfile::removeVertexNear(const KyGePoint2d& point)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!mProfile)
    return Kymo::eInvalidInput;
  QorGeRing* bestRing = nullptr;
  int best = -1;
  // Larger than any real distance, so the first end point tested is taken. The comparison is
  // strict, so of two equally near vertices the first found wins.
  double bestDistance = 1e300;
  for (int r = 0; r < mProfile->numRings(); ++r) {
    QorGeRing& ring = *mProfile->ringAt(r);
    for (int s = 0; s < ring.numSegments(); ++s)
      if (const double d = ring.segmentAt(s)->endPoint().distanceTo(point); d < bestDistance) {
        bestDistance = d;
        bestRing = &ring;
        best = s;
      }
  }
  // Removing a vertex costs one segment and a ring must keep three, so a four-sided ring can lose
  // one vertex and a triangle none.
  if (!bestRing || bestRing->numSegments() <= 3)
    return Kymo::eInvalidInput;
  // The vertex is where segment best ends and the next one begins. The modulo closes the ring: in
  // a ring of four, segment 3 is followed by segment 0.
  const int following = (best + 1) % bestRing->numSegments();
  if (mSegmentMode == 1 && (!markedSegment(*bestRing->segmentAt(best)) ||
                            !markedSegment(*bestRing->segmentAt(following))))
    return Kymo::eInvalidInput;
  changedOtherwise();
  // Segment best is stretched over the gap before the following one is removed, because its end
  // point is still needed. Removing (10, 0) from (0, 0)-(10, 0)-(10, 5) leaves (0, 0)-(10, 5).
  bestRing->segmentAt(best)->setEndPoint(bestRing->segmentAt(following)->endPoint());
  bestRing->removeSegment(following);
  mProfile->markExtentsStale();
  return Kymo::eOk;
}

// The mean of width and height keeps the hatch readable for long thin profiles too.
double QorImpEditInPlaceProfile::sizeMeasure() const
{
  // A fixed size stands in when there is no outline to measure. Otherwise the result is five
  // percent of the mean side: 1200 by 600 gives 0.05 * 900 = 45.
  if (!mProfile || mProfile->numRings() == 0)
    return 5.0;
  const Size size = sizeOf(*mProfile);
  return 0.05 * 0.5 * (size.width + size.height);
}

// --------------------------------------------------------------- entity

QorDbEditInPlaceProfile::QorDbEditInPlaceProfile() : QorDbGeo(true)
{
  setImp(std::make_unique<QorImpEditInPlaceProfile>());
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kVersion, [&] { return QorDbGeo::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbEditInPlaceProfile::desc());
  return qorQdfInVersionLevel(
      filer, kVersion, [&] { return QorDbGeo::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbEditInPlaceProfile", kVersion,
                               [&] { return QorDbGeo::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbEditInPlaceProfile", kVersion, [&] { return QorDbGeo::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

std::string& QorDbEditInPlaceProfile::defaultLayerKey(std::string& key) const
{
  key = "EDITINPLACEPROF";
  return key;
}

// Common path of the entity's edits. The graphics are marked modified whatever the imp returns, so
// a refused edit marks them too, and the imp's status goes back to the caller.
template <class Change> Kymo::ErrorStatus QorDbEditInPlaceProfile::change(Change change)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = change(*data());
  recordGraphicsModified(true);
  return es;
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::setProfile(const QorGeProfile* profile)
{
  if (!profile)
    return Kymo::eInvalidInput;
  // The imp takes ownership, so it is given a copy and the caller keeps its own profile.
  // setRejectedProfile() differs in taking over the object it is handed.
  return change([&](QorImpEditInPlaceProfile& imp) { return imp.setProfile(copyOf(*profile)); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::setRejectedProfile(std::unique_ptr<QorGeProfile> profile)
{
  return change(
      [&](QorImpEditInPlaceProfile& imp) { return imp.setRejectedProfile(std::move(profile)); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::setShapeConstraint(int constraint)
{
  return change([&](QorImpEditInPlaceProfile& imp) { return imp.setShapeConstraint(constraint); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::setSegmentMode(int mode)
{
  return change([&](QorImpEditInPlaceProfile& imp) { return imp.setSegmentMode(mode); });
}

Kymo::ErrorStatus
QorDbEditInPlaceProfile::setOutlineFromPoints(const std::vector<KyGePoint2d>& points)
{
  return change([&](QorImpEditInPlaceProfile& imp) { return imp.setOutlineFromPoints(points); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::addVertexAt(const KyGePoint2d& point)
{
  return change([&](QorImpEditInPlaceProfile& imp) { return imp.addVertexAt(point); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::removeVertexNear(const KyGePoint2d& point)
{
  return change([&](QorImpEditInPlaceProfile& imp) { return imp.removeVertexNear(point); });
}

Kymo::ErrorStatus QorDbEditInPlaceProfile::open(QorDbEditInPlaceProfile*& profile, KyDbObjectId id,
                                                KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(profile, id, mode, openErased);
}

// ------------------------------------------------------- free functions

Kymo::ErrorStatus qorCreateEditInPlaceProfile(const QorGeProfile* profile, KyDbDatabase* database,
                                              const KyGeMatrix3d& ecs, KyDbObjectId& id)
{
  if (!profile)
    return Kymo::eInvalidInput;
  auto entity = std::make_unique<QorDbEditInPlaceProfile>();
  // Defaults come first so that the system and profile given by the caller are set last and win.
  entity->setDatabaseDefaults(database);
  entity->setObjectDefaults(database);
  entity->setEcs(ecs);
  // On failure the entity is deleted with its pointer, nothing reaches the drawing and id is left
  // as it was.
  if (auto es = entity->setProfile(profile); es != Kymo::eOk)
    return es;
  return qorAppendToCurrentSpaceOf(std::move(entity), id, database);
}

bool qorEditInPlaceProfileBreaksRule(const QorGeProfile& previous, const QorGeProfile& next,
                                     const QorDbEditInPlaceProfile& entity)
{
  const int constraint = entity.shapeConstraint();
  if (constraint == kQorEditProfileRectangle)
    return !isRectangle(next);
  if (constraint == kQorEditProfileFree)
    return false;
  // Going from 40 by 30 to 40 by 35 passes the keep-width rule and breaks the keep-height one. A
  // constraint that matches none of the tests here keeps both sizes.
  const Size before = sizeOf(previous), after = sizeOf(next);
  const bool widthChanged = !sameLength(before.width, after.width);
  const bool heightChanged = !sameLength(before.height, after.height);
  if (constraint == kQorEditProfileKeepWidth)
    return widthChanged;
  if (constraint == kQorEditProfileKeepHeight)
    return heightChanged;
  return widthChanged || heightChanged;
}

// Works on the profile in place and undoes the steps in the order mirror, turn, scale, which
// reverses a placement that scales, then turns, then mirrors. Changing the order gives another
// shape once a rotation is combined with a mirror or unequal scales.
void qorUnapplyProfilePlacement(QorGeProfile* profile, bool mirrorX, bool mirrorY, double scaleX,
                                double scaleY, double rotation)
{
  if (!profile)
    return;
  if (mirrorX || mirrorY) {
    KyGeMatrix2d mirror;
    // A mirror is its own inverse, so the same signs undo it: with mirrorX alone, (3, 4) goes to
    // (-3, 4).
    mirror(0, 0) = mirrorX ? -1.0 : 1.0;
    mirror(1, 1) = mirrorY ? -1.0 : 1.0;
    profile->transformBy2d(mirror);
    // One reflection turns every ring round; two make a half turn and keep them.
    if (mirrorX != mirrorY)
      for (int r = 0; r < profile->numRings(); ++r)
        profile->ringAt(r)->reverse(false);
  }
  if (std::abs(rotation) > kPlacementTolerance) {
    KyGeMatrix2d turn;
    turn.setToRotation(-rotation);
    profile->transformBy2d(turn);
  }
  // Undoing a scale divides by it, so a scale of 2 is applied as 0.5. Neither scale may be zero.
  if (std::abs(scaleX - 1.0) > kPlacementTolerance || std::abs(scaleY - 1.0) > kPlacementTolerance)
    profile->scaleBy(1.0 / scaleX, 1.0 / scaleY);
}

bool qorEditInPlaceProfileBreaksRuleFor(const QorGeProfile& previous, const QorGeProfile& next,
                                        KyDbObjectId editEntityId,
                                        const QorDbEditInPlaceProfile& entity)
{
  // Size rules refer to the definition, not to its placement. Turned by a quarter, a 40 by 30
  // definition shows a box of 30 by 40, and keep-width would watch the wrong side. Mirrors and
  // scales along the axes do not swap width with height, so without a rotation the drawn shapes
  // are compared directly.
  const std::optional<Placement> placement = placementOfComponentFor(editEntityId);
  // A rectangle is judged as drawn; sizes as the definition holds them.
  if (entity.shapeConstraint() == kQorEditProfileRectangle || !placement ||
      std::abs(placement->rotation) <= kPlacementTolerance)
    return qorEditInPlaceProfileBreaksRule(previous, next, entity);
  // Undoing the placement changes a profile in place, so it is done on copies; both shapes need it
  // for their sizes to be comparable.
  QorGeProfile before, after;
  before.copyFrom(&previous);
  after.copyFrom(&next);
  for (QorGeProfile* profile : {&before, &after})
    qorUnapplyProfilePlacement(profile, placement->mirrorX, placement->mirrorY, placement->scaleX,
                               placement->scaleY, placement->rotation);
  return qorEditInPlaceProfileBreaksRule(before, after, entity);
}

Kymo::ErrorStatus qorMoveEditInPlaceProfileGrips(QorDbEditInPlaceProfile* entity,
                                                 const std::vector<int>& indices,
                                                 const KyGeVector2d& offset)
{
  if (!entity || indices.empty() || !entity->profile())
    return Kymo::eInvalidInput;
  if (auto es = entity->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorGeProfileSegmentIndex* index = nullptr;
  // This is the live outline, not a copy: the move below alters it directly, and a refusal has to
  // put it back.
  QorGeProfile& shape = *entity->data()->profileForGripMove(index);
  // A free shape is judged by its moved segments alone; a constrained one
  // compares its size with the shape before.
  const bool free = entity->shapeConstraint() == kQorEditProfileFree;
  std::unique_ptr<QorGeProfile> before = free ? nullptr : copyOf(shape);
  // The directions must be noted before the move, since they are compared afterwards to find rings
  // it turned inside out.
  std::vector<bool> clockwise;
  for (int r = 0; r < shape.numRings(); ++r)
    clockwise.push_back(index->isClockwise(shape, r));
  QorGeProfileGripMove move;
  const bool moved = move.run(shape, 0, indices, offset) == Kymo::eOk;
  std::unique_ptr<QorGeProfile> rejected;
  // The tests run from left to right: the index is asked only about a move that succeeded, and
  // *before is read only for a constrained shape, the only case in which it was made.
  if (!moved || !index->isValidAfter(shape, move.changed()) ||
      (!free && qorEditInPlaceProfileBreaksRuleFor(*before, shape, entity->objectId(), *entity))) {
    // Only the host's drag copy, which is in no drawing, keeps what was refused.
    if (entity->objectId().isNull())
      rejected = copyOf(shape);
    // The outline is restored first and the index is then updated for the same segments, so that
    // it matches the restored shape when the next move uses it.
    move.undo(shape);
    index->update(shape, move.changed());
  } else {
    // A ring the move turned inside out turns back: its segments change
    // places, so the index goes.
    std::vector<int> turned;
    // A ring can appear once for each changed segment but is listed only once, since a second
    // reversal would cancel the first. Reversing waits until the loop is done, because it reorders
    // the segments the index is still asked about.
    for (const auto& [r, s] : move.changed())
      if (index->isClockwise(shape, r) != clockwise[std::size_t(r)] &&
          std::find(turned.begin(), turned.end(), r) == turned.end())
        turned.push_back(r);
    for (int r : turned)
      shape.ringAt(r)->reverse(false);
    if (!turned.empty())
      entity->data()->forgetSegmentIndex();
  }
  // After an accepted move this pointer is null, which clears the refused outline left by an
  // earlier step of the drag.
  entity->setRejectedProfile(std::move(rejected));
  entity->recordGraphicsModified(true);
  // A refused move returns eOk as well, so the status does not tell the caller whether the outline
  // changed.
  return Kymo::eOk;
}
