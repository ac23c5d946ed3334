// QorGripDimensionsStairFlight.cpp - the first flight's live dimensions.
#include "QorGripDimensionsStairFlight.h"

#include <cmath>
#include <string>

#include "KyDbDimension.h"
#include "KyGeMatrix3d.h"
#include "QorDbStair.h"
#include "QorOpeningGripSupport.h"
#include "QorStairLayoutSupport.h"

// Turns one flight of a stair into live length dimensions, and keeps them in step while the stair
// is edited. Both entry points, hovering and the hot grip, read the stair through stairFlightView,
// which gathers three world points, the two side offsets and the tread depth. The hot set is built
// once, handed to the caller and linked to the shared value setters; update then moves the same
// objects instead of making new ones. The setters hold plain pointers to dimensions owned here, so
// dimDataDeleted has to clear those pointers whenever the dimensions go.
KYRX_DEFINE_MEMBERS(QorGripDimensionsStairFlight, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsStairFlight, QorGripDimensions, gEdifexModule, -1, -1);

QorGripDimensionsStairFlight::QorGripDimensionsStairFlight(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> total, QorRefPtr<QorGripDimSetValue> extension,
    QorRefPtr<QorGripDimSetValue> riserCount, const KyGeVector3d& normal,
    const KyGeVector3d& viewDirection, int flight, int focal)
    : QorGripDimensions(grip, 0), mPlaneNormal(normal.normal()), mFlight(flight), mFocal(focal),
      mTotalSetter(std::move(total)), mExtensionSetter(std::move(extension)),
      mRiserCountSetter(std::move(riserCount))
{
  // A normal pointing away from the viewer is reversed, so a plan seen from above and one seen
  // from below both get a normal on the viewer's side. A view lying in the plane gives 0 and keeps
  // the normal as it came.
  if (mPlaneNormal.dotProduct(viewDirection) < 0.0)
    mPlaneNormal = -mPlaneNormal;
}

QorGripDimensionsStairFlight::~QorGripDimensionsStairFlight()
{
  // The setters are shared and may outlive this object, so their pointers to the dimensions are
  // cleared before the members are destroyed.
  dimDataDeleted();
}

// Success gives exactly three points, which the callers index as 0, 1 and 2; a failure leaves the
// vector empty, because it is filled in one step at the end.
Kymo::ErrorStatus
QorGripDimensionsStairFlight::computeFlightPoints(const QorDbStair* stair,
                                                  std::vector<KyGePoint3d>& points) const
{
  points.clear();
  if (!stair)
    return Kymo::eNullPtr;
  const auto* flight = QorStairFlight::cast(stair->component(mFlight));
  if (!flight)
    return Kymo::eNotApplicable;
  KyGeMatrix3d toWorld;
  stair->getEcs(toWorld);
  auto world = [&](const KyGePoint2d& p) {
    return KyGePoint3d(p.x, p.y, 0.0).transformBy(toWorld);
  };
  // The last riser: the farthest of the flight's along its run.
  KyGePoint3d last = world(flight->getStartPoint());
  // Without a run, or when no riser of the run lies on this flight, the last riser stays at the
  // flight's start and the run measures zero.
  if (const QorStairRun* run = stair->run(stair->runOfComponent(mFlight))) {
    int found = -1;
    double farthest = 0.0;
    for (int r = 0; r < run->riserCount(); ++r) {
      double distance = 0.0;
      int component = -1;
      // A run can pass over several components, so a riser counts only if it reports this flight.
      // The test on found lets the first match in whatever its distance.
      if (run->riserDistance(r, distance, component) == Kymo::eOk && component == mFlight &&
          (found < 0 || distance > farthest)) {
        found = r;
        farthest = distance;
      }
    }
    QorStairLine line;
    if (found >= 0) {
      if (auto es = run->getRiserLine(found, line); es != Kymo::eOk)
        return es;
      last = world({(line.left.x + line.right.x) / 2, (line.left.y + line.right.y) / 2});
    }
  }
  points = {world(flight->getStartPoint()), last, world(flight->getEndPoint())};
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimensionsStairFlight::computeSideOffsets(const QorDbStair* stair,
                                                                   double& right,
                                                                   double& left) const
{
  right = left = 0.0;
  if (!stair)
    return Kymo::eNullPtr;
  const auto* flight = QorStairFlight::cast(stair->component(mFlight));
  if (!flight)
    return Kymo::eNotApplicable;
  double w[4] = {};
  Kymo::ErrorStatus es = Kymo::eOk;
  // Kinds 0 and 2 are the left side's two offsets, 1 and 3 the right side's. Offsets of 1.0, 0.9,
  // 1.2 and 0.8 give a left of 1.2 and a right of 0.9.
  for (int kind = 0; kind < 4; ++kind)
    es = flight->getSideOffset(kind, w[kind]);
  right = w[1] > w[3] ? w[1] : w[3];
  left = w[0] > w[2] ? w[0] : w[2];
  return es;
}

int QorGripDimensionsStairFlight::riserCountOf(double run, double tread)
{
  // Adding a half before the floor rounds to the nearest count: a run of 2.7 over treads of 0.28
  // is 9.64, which shows 10. A tread depth of zero or less shows 0 instead of dividing by it.
  return tread > 0.0 ? int(std::floor(run / tread + 0.5)) : 0;
}

// Resetting mRun also makes the next hotGripDimension count as fresh, so a new set is built and
// handed over.
void QorGripDimensionsStairFlight::dimDataDeleted()
{
  for (auto* dimension : {&mHover, &mRun, &mTotal, &mExtension, &mRiserCount})
    dimension->reset();
  for (const auto& setter : {mTotalSetter, mExtensionSetter, mRiserCountSetter})
    if (setter)
      setter->setEditDimension(nullptr);
}

namespace {

/// The flight's points, side offsets and tread depth; false when it has no
/// length to show.
struct StairFlightView {
  std::vector<KyGePoint3d> points;
  double right = 0.0, left = 0.0, tread = 0.0;
};

// The stair may be null: computeFlightPoints reports that first, so the calculator is reached only
// with a stair. The length check spares hoverDimension from normalising a zero vector.
bool stairFlightView(const QorGripDimensionsStairFlight& set, const QorDbStair* stair,
                     StairFlightView& view)
{
  if (set.computeFlightPoints(stair, view.points) != Kymo::eOk)
    return false;
  set.computeSideOffsets(stair, view.right, view.left);
  view.tread = stair->calculator().treadDepth();
  return !(view.points[2] - view.points[0]).isZeroLength();
}

} // namespace

void QorGripDimensionsStairFlight::hoverDimension(KyDbObjectId entity, double dimScale,
                                                  KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  StairFlightView view;
  if (!qorReadStair(entity,
                    [&](const QorDbStair& stair) { return stairFlightView(*this, &stair, view); }))
    return;
  // The spacing is kept in a member because update has no scale of its own to derive it from. A
  // scale of 2 gives 22; a scale of zero or less counts as 1.
  mSpacing = 11.0 * (dimScale > 0.0 ? dimScale : 1.0);
  const KyGePoint3d s = view.points[0], e = view.points[2];
  // With the plane normal along +Z and the flight running along +X, this is +Y.
  const KyGeVector3d side = mPlaneNormal.crossProduct((e - s).normal());
  mHover = std::make_unique<QorEditDimensionLength>(
      s + side * view.left, e + side * view.left, side, mPlaneNormal, mSpacing, nullptr,
      grip() ? grip()->objectId() : KyDbObjectId(), false);
  mHover->setEditable(false);
  mHover->appendDimData(dimensions);
}

void QorGripDimensionsStairFlight::hotGripDimension(KyDbObjectId entity, double dimScale,
                                                    KyDbDimDataPtrArray& dimensions)
{
  StairFlightView view;
  if (!qorReadStair(entity,
                    [&](const QorDbStair& stair) { return stairFlightView(*this, &stair, view); }))
    return;
  mSpacing = 11.0 * (dimScale > 0.0 ? dimScale : 1.0);
  const KyGePoint3d s = view.points[0], r = view.points[1], e = view.points[2];
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  // An existing dimension is left as it is, its points included; update is what moves the points
  // later.
  auto make = [&](std::unique_ptr<QorEditDimensionLength>& dimension, const KyGePoint3d& a,
                  const KyGePoint3d& b, bool otherSide, double offset, QorGripDimSetValue* setter) {
    if (!dimension)
      dimension = std::make_unique<QorEditDimensionLength>(a, b, otherSide, mPlaneNormal, offset,
                                                           setter, owner, false);
  };
  // Must be read before the first make call, which fills mRun. It keeps the four dimensions from
  // being appended again when the grip asks a second time.
  const bool fresh = !mRun;
  make(mRun, s, r, false, view.left, nullptr);
  make(mTotal, s, e, false, view.left, mTotalSetter.get());
  make(mExtension, r, e, false, view.left, mExtensionSetter.get());
  make(mRiserCount, s, r, true, view.right, mRiserCountSetter.get());
  mRun->setOffset(mSpacing);
  // The total spans both the run and the extension, so it stands one spacing farther out: 11 for
  // those two, 22 for the total at scale 1.
  mTotal->setOffset(2 * mSpacing);
  mExtension->setOffset(mSpacing);
  mRiserCount->setOffset(mSpacing);
  mRun->setEditable(false);
  // The order matches the focal numbers 0, 1 and 2, so it can't be changed on its own.
  QorEditDimensionLength* editable[] = {mTotal.get(), mExtension.get(), mRiserCount.get()};
  for (int i = 0; i < 3; ++i) {
    editable[i]->setEditable(true);
    editable[i]->setFocal(i == mFocal);
  }
  mRun->setDimensionModes(true, true);
  mTotal->setDimensionModes(false, false);
  mExtension->setDimensionModes(false, true);
  mRiserCount->setDimensionModes(false, false);
  if (fresh)
    for (QorEditDimensionLength* dimension :
         {mRun.get(), mTotal.get(), mExtension.get(), mRiserCount.get()})
      dimension->appendDimData(dimensions);
  showRiserCount(s.distanceTo(r), view.tread);
  link();
}

void QorGripDimensionsStairFlight::link()
{
  if (mTotalSetter)
    mTotalSetter->setEditDimension(mTotal.get());
  if (mExtensionSetter)
    mExtensionSetter->setEditDimension(mExtension.get());
  if (mRiserCountSetter)
    mRiserCountSetter->setEditDimension(mRiserCount.get());
}

// Replaces the measured length by a count, since this dimension spans the same two points as the
// run. Before its dimension data exists there is nothing to write to, and the call does nothing.
void QorGripDimensionsStairFlight::showRiserCount(double run, double tread)
{
  if (!mRiserCount || !mRiserCount->dimData())
    return;
  if (auto* dimension = KyDbDimension::cast(mRiserCount->dimData()->dimension()))
    dimension->setDimensionText(std::to_string(riserCountOf(run, tread)));
}

void QorGripDimensionsStairFlight::update(KyDbEntity* entity, int)
{
  const auto* stair = QorDbStair::cast(entity);
  StairFlightView view;
  // The four hot dimensions are created and reset together, so testing mRun vouches for the other
  // three. With only a hover dimension present, update does nothing.
  if (!isEnabled() || !stair || !mRun || !stairFlightView(*this, stair, view))
    return;
  const KyGePoint3d s = view.points[0], r = view.points[1], e = view.points[2];
  mRun->setPoints(s, r);
  mTotal->setPoints(s, e);
  mExtension->setPoints(r, e);
  mRiserCount->setPoints(s, r);
  showRiserCount(s.distanceTo(r), view.tread);
  mRun->setDimensionModes(true, true);
  mTotal->setDimensionModes(false, false);
  mExtension->setDimensionModes(true, true);
  mRiserCount->setDimensionModes(false, false);
  // A last riser at or past the flight's end puts the total nearer the flight.
  if (s.distanceTo(r) < s.distanceTo(e)) {
    mRun->setOffset(mSpacing);
    mTotal->setOffset(2 * mSpacing);
    mExtension->setOffset(mSpacing);
    mExtension->setDimensionModes(false, true);
  } else {
    mRun->setOffset(2 * mSpacing);
    mTotal->setOffset(mSpacing);
    mExtension->setOffset(mSpacing);
    // The extension goes across the flight from the total, and stays there
    // however often the stair is updated: its points may coincide or run back.
    if (mExtension->offsetDirection().dotProduct(mTotal->offsetDirection()) >= 0.0)
      mExtension->flipSide();
    mRun->setDimensionModes(false, false);
    mTotal->setDimensionModes(true, true);
    // With the start and the end on one point the total has no length, and the extension's second
    // mode is switched on in that case only.
    const bool noTotal = s.distanceTo(e) <= KyGeContext::gTol.equalPoint();
    mExtension->setDimensionModes(true, noTotal);
  }
  for (QorEditDimensionLength* dimension :
       {mRun.get(), mTotal.get(), mExtension.get(), mRiserCount.get()})
    dimension->update();
}

// The state is stored even while no dimension exists. The hover dimension is not among those
// hidden here.
void QorGripDimensionsStairFlight::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  for (QorEditDimensionLength* dimension :
       {mRun.get(), mTotal.get(), mExtension.get(), mRiserCount.get()})
    if (dimension)
      dimension->setInvisible(off);
}
