// QorGripDimensionsRailingPost.cpp - the lengths either side of a fixed
// post along its path segment, shown on hover and typed into while hot.
#include "QorGripDimensionsRailingPost.h"

#include <algorithm>

#include "KyGeCircArc2d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorDbRailing.h"
#include "QorGripFactoryRailing.h"
#include "QorOpeningGripSupport.h"

// Measures the two lengths either side of a post along the railing path segment nearest to it, and
// keeps a pair of dimensions for them. Hover builds a read-only pair from the stored post point;
// going hot builds an editable pair, links it to the two setters and remembers the segment; update
// then follows the grip's current point, which may move the post to another segment. The static
// geometry function feeds these paths, and its point order (start, post, end) is relied on
// throughout. Curved segments show no dimensions. The setters hold plain pointers to the editable
// pair, so they must be cleared whenever that pair goes.
KYRX_DEFINE_MEMBERS(QorGripDimensionsRailingPost, QorGripDimensions, 40, nullptr)
QOR_CLASS_INFO(QorGripDimensionsRailingPost, QorGripDimensions, gEdifexModule, -1, -1);

namespace {

// Gives the unit normal on the side that agrees with the view direction. A normal exactly square
// to the view has a dot product of 0 and is kept as it is.
KyGeVector3d railingPostFacing(KyGeVector3d normal, const KyGeVector3d& viewDirection)
{
  normal.normalize();
  return normal.dotProduct(viewDirection) < 0.0 ? -normal : normal;
}

// Path points are flat, so they enter the railing's coordinate system at height 0.
KyGePoint3d railingPostWorld(const KyGePoint2d& point, const KyGeMatrix3d& ecs)
{
  return KyGePoint3d(point.x, point.y, 0.0).transformBy(ecs);
}

/// The points of the post's segment and how high the dimensions go; false
/// when the railing doesn't open or the segment has no length.
struct RailingPostView {
  std::vector<KyGePoint3d> points;
  int segment = -1;
  bool isArc = false;
  double lift = 0.0;
};

} // namespace

QorGripDimensionsRailingPost::QorGripDimensionsRailingPost(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> previousSetter,
    QorRefPtr<QorGripDimSetValue> nextSetter, const KyGeVector3d& normal,
    const KyGeVector3d& viewDirection, const KyGePoint3d& postPoint, int measuredFromEnd)
    : QorGripDimensions(grip, 0), mNormal(railingPostFacing(normal, viewDirection)),
      mViewDirection(viewDirection), mPostPoint(postPoint),
      mPreviousSetter(std::move(previousSetter)), mNextSetter(std::move(nextSetter)),
      mMeasuredFromEnd(measuredFromEnd)
{
}

QorGripDimensionsRailingPost::~QorGripDimensionsRailingPost()
{
  // The setters are reference counted and can outlive this object, so they have to drop their
  // pointers to the dimensions here.
  dimDataDeleted();
}

Kymo::ErrorStatus QorGripDimensionsRailingPost::getSegmentRange(const QorDbRailing* railing,
                                                                double& start, double& end) const
{
  // Follows the drag, because update() rewrites the hot segment each time it measures the railing.
  return getSegmentDistances(railing, mHotSegment, start, end);
}

Kymo::ErrorStatus QorGripDimensionsRailingPost::getSegmentDistances(const QorDbRailing* railing,
                                                                    int segment, double& start,
                                                                    double& end)
{
  if (!railing)
    return Kymo::eNullPtr;
  const QorGeCompCurve2d* path = railing->path();
  const QorGeSegment2d* piece = path ? path->segmentAt(segment) : nullptr;
  if (!piece || !piece->curve())
    return Kymo::eNotApplicable;
  KyGeInterval range(1e-12);
  piece->curve()->getInterval(range);
  // Distances count from the start of the whole path, not of the segment: on a path with straight
  // pieces of 3 and 5, the second piece gives 3 and 8.
  start = path->getDistanceAtParam(segment, range.lowerBound());
  end = path->getDistanceAtParam(segment, range.upperBound());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimensionsRailingPost::getSegmentGeometry(
    const QorDbRailing* railing, const KyGePoint3d& point, std::vector<KyGePoint3d>& points,
    int& segment, bool& isArc, double& previousLength, double& nextLength)
{
  // Cleared before the checks, so a failed call doesn't leave a previous caller's points behind.
  points.clear();
  if (!railing)
    return Kymo::eNullPtr;
  const QorGeCompCurve2d* path = railing->path();
  if (!path || path->numSegments() == 0)
    return Kymo::eNotApplicable;
  const KyGeMatrix3d ecs = qorRailingEcs(*railing);
  KyGeMatrix3d inverse;
  railing->getInverseEcs(inverse);
  // The nearest segment is sought in the path's own plane: the point is brought into railing
  // coordinates and its height is then dropped.
  const KyGePoint3d local = KyGePoint3d(point).transformBy(inverse);
  double param = 0.0;
  path->getClosestSegment(KyGePoint2d(local.x, local.y), segment, param);
  const QorGeSegment2d* piece = path->segmentAt(segment);
  if (!piece)
    return Kymo::eNotApplicable;
  const KyGePoint2d on = qorCompCurvePointAt(*path, segment, param);
  const KyGeVector3d normal = railing->normal().normal();
  // At the grip's height, in the plane through it.
  for (const KyGePoint2d& p : {piece->startPoint(), on, piece->endPoint()}) {
    const KyGePoint3d world = railingPostWorld(p, ecs);
    // Moves the point along the railing's normal only. With the path at height 0 and the grip at
    // 900, the dot product is 900 and the point rises by that much, keeping its plan position.
    points.push_back(world + normal * (point - world).dotProduct(normal));
  }
  isArc = piece->isArc();
  // Arcs append entries 3 to 5: the centre, then the middle of each part. The two lengths are
  // written only here, so for a straight segment the caller's initial values remain.
  if (const KyGeCircArc2d* arc = piece->circularArc(); isArc && arc) {
    points.push_back(railingPostWorld(arc->center(), ecs));
    const double a = arc->paramOf(piece->startPoint()), p = arc->paramOf(on),
                 e = arc->paramOf(piece->endPoint());
    previousLength = arc->length(a, p);
    nextLength = arc->length(p, e);
    points.push_back(railingPostWorld(arc->evalPoint((a + p) / 2.0), ecs));
    points.push_back(railingPostWorld(arc->evalPoint((p + e) / 2.0), ecs));
  }
  return Kymo::eOk;
}

// Failure to measure still returns eOk; the lift then stays at what was found so far, starting
// from 0. Only a null railing is an error.
Kymo::ErrorStatus QorGripDimensionsRailingPost::computeLift(const QorDbRailing* railing,
                                                            const KyGePoint3d& point, int segment,
                                                            double& lift, bool& done) const
{
  if (!railing)
    return Kymo::eNullPtr;
  done = true;
  const KyGeVector3d normal = railing->normal().normal();
  lift = 0.0;
  // A lift applies only when the dimension plane's normal is square to the railing's normal, as in
  // an elevation.
  if (std::abs(normal.dotProduct(mNormal)) > 1e-8)
    return Kymo::eOk;
  double start = 0.0, end = 0.0;
  if (getSegmentDistances(railing, segment, start, end) != Kymo::eOk)
    return Kymo::eOk;
  const KyGeMatrix3d ecs = qorRailingEcs(*railing);
  for (const double d : {start, end}) {
    KyGePoint3d at;
    if (railing->railingPath()->getPointAtDistance(d, at) != Kymo::eOk)
      return Kymo::eOk;
    const KyGePoint3d top = at.transformBy(ecs) + normal * railing->guardrailHeight();
    // The higher of the two segment ends wins, which matters where they differ in height. With the
    // path at 0, a guardrail height of 1000 and the point at 200, the lift is 800; a point above
    // the rail gives a negative value, which the starting 0 holds back.
    lift = std::max(lift, (top - point).dotProduct(normal));
  }
  return Kymo::eOk;
}

void QorGripDimensionsRailingPost::setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  // Axes are taken over only when their x axis is parallel to the grip's own; otherwise the
  // present plane stays.
  if (!grip() || grip()->xAxis().isZeroLength() || !xAxis.isParallelTo(grip()->xAxis()))
    return;
  mNormal = railingPostFacing(grip()->xAxis().normal().crossProduct(yAxis), mViewDirection);
}

void QorGripDimensionsRailingPost::dimDataDeleted()
{
  // Emptying the editable pair also makes the next hotGripDimension() build and append a new one.
  for (auto* dimension : {&mPrevious, &mNext, &mHoverPrevious, &mHoverNext})
    dimension->reset();
  for (const auto& setter : {mPreviousSetter, mNextSetter})
    if (setter)
      setter->setEditDimension(nullptr);
}

// Also overwrites the hover segment and the arc flag. The status of the lift is not passed on, so
// callers start their lift at 0.
bool QorGripDimensionsRailingPost::readSegment(KyDbObjectId entity,
                                               std::vector<KyGePoint3d>& points, double& lift)
{
  return qorReadHeldOpen<QorDbRailing>(entity, [&](const QorDbRailing& railing) {
    double previous = 0.0, next = 0.0;
    bool done = false;
    if (getSegmentGeometry(&railing, mPostPoint, points, mHoverSegment, mIsArc, previous, next) !=
        Kymo::eOk)
      return false;
    computeLift(&railing, mPostPoint, mHoverSegment, lift, done);
    return true;
  });
}

void QorGripDimensionsRailingPost::hoverDimension(KyDbObjectId entity, double dimScale,
                                                  KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  std::vector<KyGePoint3d> points;
  double lift = 0.0;
  if (!readSegment(entity, points, lift) || mIsArc)
    return;
  const KyGePoint3d s = points[0], e = points[2];
  if ((e - s).isZeroLength())
    return;
  // Square to the segment within the dimension plane: a segment along x with the normal along z
  // gives y.
  const KyGeVector3d w = mNormal.crossProduct((e - s).normal());
  // A scale of 0 or less counts as 1, so the size is 11; a scale of 2 gives 22.
  const double size = 11.0 * (dimScale > 0.0 ? dimScale : 1.0);
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  const KyGePoint3d q = mPostPoint + w * lift;
  // Fresh host dimensions each hover; the last pair is kept until the next.
  mHoverPrevious = std::make_unique<QorEditDimensionLength>(s + w * lift, q, w, mNormal, size,
                                                            nullptr, owner, false);
  mHoverNext = std::make_unique<QorEditDimensionLength>(q, e + w * lift, w, mNormal, size, nullptr,
                                                        owner, false);
  for (QorEditDimensionLength* hover : {mHoverPrevious.get(), mHoverNext.get()}) {
    // This pair has no setter to receive a typed value, so editing is turned off.
    hover->setEditable(false);
    hover->appendDimData(dimensions);
  }
}

void QorGripDimensionsRailingPost::hotGripDimension(KyDbObjectId entity, double dimScale,
                                                    KyDbDimDataPtrArray& dimensions)
{
  std::vector<KyGePoint3d> points;
  double lift = 0.0;
  if (!readSegment(entity, points, lift))
    return;
  // readSegment() has just set the hover segment from the post point; it is the starting segment
  // of the drag.
  mHotSegment = mHoverSegment;
  const KyGePoint3d s = points[0], e = points[2];
  if ((e - s).isZeroLength())
    return;
  const KyGeVector3d w = mNormal.crossProduct((e - s).normal());
  const double size = 11.0 * (dimScale > 0.0 ? dimScale : 1.0);
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  // An existing pair is reused and only restyled; it was appended when it was built, so it is not
  // appended again.
  const bool fresh = !mPrevious;
  if (fresh) {
    mPrevious = std::make_unique<QorEditDimensionLength>(s, mPostPoint, w, mNormal, lift,
                                                         mPreviousSetter.get(), owner, false);
    mNext = std::make_unique<QorEditDimensionLength>(mPostPoint, e, w, mNormal, lift,
                                                     mNextSetter.get(), owner, false);
  }
  for (QorEditDimensionLength* dimension : {mPrevious.get(), mNext.get()}) {
    dimension->setEditable(true);
    dimension->setOffset(size);
  }
  // One of the two is focal: 0 picks the previous length, 1 the next.
  mPrevious->setFocal(mMeasuredFromEnd == 0);
  mNext->setFocal(mMeasuredFromEnd == 1);
  mPrevious->setDimensionModes(false, false);
  mNext->setDimensionModes(true, false);
  if (fresh) {
    mPrevious->appendDimData(dimensions);
    mNext->appendDimData(dimensions);
  }
  if (mPreviousSetter)
    mPreviousSetter->setEditDimension(mPrevious.get());
  if (mNextSetter)
    mNextSetter->setEditDimension(mNext.get());
  // On an arc the pair exists but is hidden, so that update() can show it once the drag reaches a
  // straight segment.
  showEditable(!mIsArc);
}

void QorGripDimensionsRailingPost::update(KyDbEntity* entity, int)
{
  const auto* railing = QorDbRailing::cast(entity);
  if (!isEnabled() || !mPrevious || !mNext || !railing || !grip())
    return;
  std::vector<KyGePoint3d> points;
  double previous = 0.0, next = 0.0;
  bool isArc = false;
  // Writes the hot segment directly, so getSegmentRange() answers for the segment now under the
  // grip.
  if (getSegmentGeometry(railing, grip()->currentPoint(), points, mHotSegment, isArc, previous,
                         next) != Kymo::eOk)
    return;
  if (isArc != mIsArc) {
    mIsArc = isArc;
    showEditable(!mIsArc);
  }
  // A segment without length gives no direction to measure along, so the dimensions keep their
  // last points.
  if (mIsArc || (points[2] - points[0]).isZeroLength())
    return;
  mPrevious->setPoints(points[0], points[1]);
  mNext->setPoints(points[1], points[2]);
  mPrevious->setDimensionModes(false, false);
  mNext->setDimensionModes(true, false);
  mPrevious->update();
  mNext->update();
}

void QorGripDimensionsRailingPost::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  showEditable(!off);
}

// Acts on the editable pair alone, and does nothing before it has been built.
void QorGripDimensionsRailingPost::showEditable(bool shown)
{
  for (QorEditDimensionLength* dimension : {mPrevious.get(), mNext.get()})
    if (dimension)
      dimension->setInvisible(!shown);
}
