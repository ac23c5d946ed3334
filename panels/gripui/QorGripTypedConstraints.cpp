// QorGripTypedConstraints.cpp - the typed-value grip constraints.
#include "QorGripTypedConstraints.h"

#include <cmath>
#include <vector>

#include "QorClassInfoRecord.h"
#include "QorEditDimension.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorPanelsApp.h"
#include "QorStreamKymo.h"

// Narrows a grip's drag by values typed one after another: a typed part becomes a line, circle or
// plane, and the point is sought on it or where two parts cross. setPart builds a part from an
// offset and marks it in mState, constrainPoint and draw read the parts, and onBeginDrag clears
// them for the next drag. A bit is set after its builder returns eOk, but some builders return eOk
// without geometry while the grip has no point, so constrainPoint tests the pointers as well.
KYRX_DEFINE_MEMBERS(QorGripConstrainToPlaneLineCircle, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToPlaneLineCircle, QorGripConstraintCursorBased, gQorPanelsModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToPlaneLineLine, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToPlaneLineLine, QorGripConstraintCursorBased, gQorPanelsModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToSpacePlaneLineLine, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToSpacePlaneLineLine, QorGripConstraintCursorBased, gQorPanelsModule,
               -1, -1);

namespace {

constexpr double kTypedPi = 3.14159265358979323846;

// A missing plane lets the point through unchanged. A point already on the plane keeps its exact
// coordinates instead of being computed again.
KyGePoint3d typedOntoPlane(const KyGePlane* plane, const KyGePoint3d& point)
{
  return plane && !plane->isOn(point) ? plane->closestPointTo(point) : point;
}

// Equal ends draw nothing, so a cursor already on the plane needs no test by the callers.
void typedLine(QorStreamKymo* stream, const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (from != to)
    stream->linePrimitive(from, to);
}

/// An angle from 0 to 2 pi turned into -pi to pi.
double typedSigned(double angle)
{
  // An angle of 3 pi / 2 becomes -pi / 2, while pi itself stays pi.
  return angle > kTypedPi ? angle - 2.0 * kTypedPi : angle;
}

/// The setter's editable dimension when the setter's switch drives this
/// constraint; its part in `mode`.
QorEditDimension* typedDimensionFor(const QorGripConstraint* constraint, QorGripDimSetValue* setter,
                                    int& mode)
{
  // A null result from these tests leaves mode as the caller set it. The dimension can be null as
  // well, and the index is handed on unchecked, so callers test both.
  QorGripDynamicConstraintSwitch* sw = setter ? setter->dynamicConstraintSwitch() : nullptr;
  if (!sw || sw->constraint() != constraint)
    return nullptr;
  mode = sw->indexOf(setter);
  return setter->editDimension();
}

/// The intersection of two lines; eInvalidInput when either is missing or
/// they do not meet.
Kymo::ErrorStatus typedCrossing(const KyGeLine3d* first, const KyGeLine3d* second,
                                KyGePoint3d& point)
{
  if (!first || !second)
    return Kymo::eInvalidInput;
  // Kept in a local so that a failed crossing leaves the caller's point as it was.
  KyGePoint3d crossing;
  if (!first->intersectWith(*second, crossing))
    return Kymo::eInvalidInput;
  point = crossing;
  return Kymo::eOk;
}

} // namespace

// ---------------------------------------------------------------------------

QorGripConstrainToPlaneLineCircle::QorGripConstrainToPlaneLineCircle(QorGrip* grip,
                                                                     const KyGePoint3d& basePoint,
                                                                     const KyGeVector3d& normal)
    : QorGripConstraintCursorBased(grip), mNormal(normal), mBase(basePoint)
{
  build();
}

void QorGripConstrainToPlaneLineCircle::build()
{
  // A zero normal defines no plane, so world Z replaces it. It is written back to the member
  // because the circle, the parallel test and the rotations use it too.
  if (mNormal.isZeroLength())
    mNormal = KyGeVector3d::kZAxis;
  mDrawPlaneLine = true;
  mPlane = std::make_unique<KyGePlane>(mBase, mNormal);
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineCircle::setLine(const KyGeVector3d& v)
{
  // Dropped before the tests, so a refused value leaves no line rather than the previous one.
  mLine.reset();
  mState &= ~kLineSet;
  // The line runs from the base through the moved grip point. With the base at the origin, the
  // grip at (10, 0, 0) and v = (0, 10, 0), the direction is (10, 10, 0), about (0.71, 0.71, 0)
  // once normalized.
  mDirection = (grip()->gripPoint() + v) - mBase;
  if (mDirection.isZeroLength())
    return Kymo::eDegenerateGeometry;
  // A direction along the normal has no part in the plane to follow.
  if (mNormal.isParallelTo(mDirection))
    return Kymo::eInvalidInput;
  mDirection.normalize();
  if (grip()->hasGripPoint())
    mLine = std::make_unique<KyGeLine3d>(mBase, mDirection);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineCircle::setCircle(const KyGeVector3d& v)
{
  mCircle.reset();
  mState &= ~kCircleSet;
  if (!grip()->hasGripPoint())
    return Kymo::eOk;
  // The radius reaches from the base to the moved grip point: base at the origin, grip at (10, 0,
  // 0) and v = (5, 0, 0) give 15. A radius within the point tolerance is refused as no circle.
  const double r = mBase.distanceTo(grip()->gripPoint() + v);
  if (r <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  mCircle = std::make_unique<KyGeCircArc3d>(mBase, mNormal, r);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineCircle::setPart(int mode, const KyGeVector3d& offset)
{
  // Sets the bit on success and nothing else; setLine and setCircle have already cleared it, so a
  // failure leaves the part unset.
  auto keep = [this](unsigned bit, Kymo::ErrorStatus es) {
    if (es == Kymo::eOk)
      mState |= bit;
    return es;
  };
  if (mode == kRadius) {
    // The other part is rebuilt from the same offset, so that line and circle both pass through
    // the moved grip point, as long as it lies in the plane, and meet there.
    if (hasLine())
      keep(kLineSet, setLine(offset));
    return keep(kCircleSet, setCircle(offset));
  }
  if (mode != kDirection)
    return Kymo::eInvalidInput;
  Kymo::ErrorStatus es = keep(kLineSet, setLine(offset));
  if (hasCircle())
    es = keep(kCircleSet, setCircle(offset));
  return es;
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineCircle::intersection(KyGePoint3d& point) const
{
  if (!mLine || !mCircle)
    return Kymo::eInvalidInput;
  int count = 0;
  KyGePoint3d p[2];
  if (!mLine->intersectWith(*mCircle, count, p[0], p[1]) || count == 0)
    return Kymo::eInvalidInput;
  // A hit on the base itself has no direction to compare with the typed one.
  for (int i = 0; i < count; ++i)
    if ((p[i] - mBase).isZeroLength())
      return Kymo::eInvalidInput;
  // The direction was typed: the point on its side of O, not the one behind.
  for (int i = 0; i < count; ++i)
    if ((p[i] - mBase).isCodirectionalTo(mDirection)) {
      // With the base at the origin, radius 5 and direction +X, the line meets the circle at (5,
      // 0, 0) and (-5, 0, 0), and the first is taken.
      point = p[i];
      return Kymo::eOk;
    }
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineCircle::constrainPoint(KyGePoint3d& point)
{
  if (!mPlane)
    build();
  const KyGePoint3d p = typedOntoPlane(mPlane.get(), inputPointValue());
  // With both parts typed the point is fixed and the cursor no longer matters.
  if (hasLine() && hasCircle())
    return intersection(point);
  if (hasLine() || hasCircle()) {
    // The casts give both branches one type, which the conditional operator needs. The pointer can
    // still be null for a part that was set while the grip had no point.
    const KyGeCurve3d* curve = hasLine() ? static_cast<const KyGeCurve3d*>(mLine.get())
                                         : static_cast<const KyGeCurve3d*>(mCircle.get());
    if (!curve)
      return Kymo::eInvalidInput;
    // For a circle of radius 5 about the origin with normal Z, a cursor at (6, 8, 7) first drops
    // to (6, 8, 0) and then lands on (3, 4, 0).
    point = curve->closestPointTo(p);
    return Kymo::eOk;
  }
  point = p;
  return Kymo::eOk;
}

int QorGripConstrainToPlaneLineCircle::onBeginDrag()
{
  // Base, normal and plane stay: they come from construction, not from typed values.
  mLine.reset();
  mCircle.reset();
  mState = 0;
  return Kymo::eOk;
}

bool QorGripConstrainToPlaneLineCircle::offsetForValue(QorGripDimSetValue* setter, double value,
                                                       const KyGeVector3d& currentOffset,
                                                       KyGeVector3d& offset)
{
  // Zero is the answer when the setter is not driven by this constraint or its part is unknown.
  offset = KyGeVector3d();
  int mode = -1;
  QorEditDimension* dimension = typedDimensionFor(this, setter, mode);
  if (!dimension || (mode != kRadius && mode != kDirection))
    return false;
  const KyGePoint3d& b = grip()->gripPoint();
  const KyGeVector3d u = b - mBase;
  offset = dimension->offsetForValue(value);
  if (mode == kRadius) {
    // The typed radius keeps the direction dragged so far.
    if (!currentOffset.isZeroLength() && !u.isZeroLength())
      offset.rotateBy(typedSigned(qorAngleInPlane(u, mNormal, b + currentOffset - mBase)), mNormal);
    return true;
  }
  // Without a drag, or with the grip on the base, there is no dragged radius to keep.
  if (currentOffset.isZeroLength() || u.isZeroLength())
    return false;
  // The typed direction keeps the radius dragged so far.
  const double a = typedSigned(qorAngleInPlane(u, mNormal, b + offset - mBase));
  KyGePoint3d turned = b + currentOffset;
  turned.rotateBy(a, mNormal, mBase);
  // Measured from the dragged point, not from the grip. About the origin with normal Z, a grip at
  // (10, 0, 0) dragged to (20, 0, 0) and a typed quarter turn give (0, 20, 0), so the offset is
  // (-20, 20, 0).
  offset = turned - (b + currentOffset);
  return true;
}

void QorGripConstrainToPlaneLineCircle::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  const KyGePoint3d& b = grip()->gripPoint();
  const KyGePoint3d& q = grip()->currentPoint();
  // Leaves before any traits are applied, so there is nothing to restore on this path.
  if (r == b)
    return;
  // The limit flag is raised when a direction is set and the point has run back to the base.
  if (hasLine())
    applyLimitTraits(stream, mBase == q);
  else if (hasCircle())
    applyTraits(stream, 0); // a full circle has no ends to stop at
  else
    applyLimitTraits(stream, false);
  const KyGePoint3d p = typedOntoPlane(mPlane.get(), r);
  if (mDrawPlaneLine)
    typedLine(stream, r, p);
  if (mDrawCursorLine)
    typedLine(stream, p, q);
  qorDrawPivotGuides(stream, mBase, mNormal, b, q, mDrawSweptArc, mDrawRadialLine);
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

QorGripConstrainToPlaneLineLine::QorGripConstrainToPlaneLineLine(
    QorGrip* grip, const KyGeVector3d& firstDirection, const KyGeVector3d& secondDirection,
    const KyGeVector3d& normal)
    : QorGripConstraintCursorBased(grip), mNormal(normal), mFirstDirection(firstDirection),
      mSecondDirection(secondDirection)
{
  if (mNormal.isZeroLength())
    mNormal = KyGeVector3d::kZAxis;
  // The grip may be null or have no point yet; constrainPoint then makes the plane on first use.
  if (grip && grip->hasGripPoint())
    mPlane = std::make_unique<KyGePlane>(grip->gripPoint(), mNormal);
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineLine::setLine(KyGeVector3d& direction,
                                                           std::unique_ptr<KyGeLine3d>& line,
                                                           const KyGeVector3d& v) const
{
  line.reset();
  if (direction.isZeroLength())
    return Kymo::eDegenerateGeometry;
  if (mNormal.isParallelTo(direction))
    return Kymo::eInvalidInput;
  // Normalizes the member passed in by setPart, so the unit direction is kept for later calls.
  direction.normalize();
  if (grip()->hasGripPoint())
    line = std::make_unique<KyGeLine3d>(grip()->gripPoint() + v, direction);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineLine::setPart(int mode, const KyGeVector3d& offset)
{
  // The bit selects the direction and line to build. It is cleared first, so a refused part counts
  // as unset.
  auto place = [&](unsigned bit) {
    mState &= ~bit;
    const Kymo::ErrorStatus es = bit == kFirstSet ? setLine(mFirstDirection, mFirstLine, offset)
                                                  : setLine(mSecondDirection, mSecondLine, offset);
    if (es == Kymo::eOk)
      mState |= bit;
    return es;
  };
  // Part 0 places the line along the second direction, and part 1 the one along the first. With
  // the grip at the origin and directions X and Y, part 0 with (5, 0, 0) gives the line x = 5;
  // part 1 with (5, 3, 0) adds y = 3 and places x = 5 again, so they cross at (5, 3, 0).
  if (mode == 0) {
    if (mState & kFirstSet)
      place(kFirstSet);
    return place(kSecondSet);
  }
  if (mode != 1)
    return Kymo::eInvalidInput;
  Kymo::ErrorStatus es = place(kFirstSet);
  if (mState & kSecondSet)
    es = place(kSecondSet);
  return es;
}

Kymo::ErrorStatus QorGripConstrainToPlaneLineLine::constrainPoint(KyGePoint3d& point)
{
  if (!mPlane && grip()->hasGripPoint())
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint(), mNormal);
  if (!mPlane)
    return Kymo::eInvalidInput;
  const KyGePoint3d p = typedOntoPlane(mPlane.get(), inputPointValue());
  if (isComplete())
    return typedCrossing(mFirstLine.get(), mSecondLine.get(), point);
  const KyGeLine3d* line = (mState & kFirstSet)    ? mFirstLine.get()
                           : (mState & kSecondSet) ? mSecondLine.get()
                                                   : nullptr;
  // A part marked as set but without a line is an error; otherwise the point would slip back to
  // moving freely in the plane.
  if (mState && !line)
    return Kymo::eInvalidInput;
  point = line ? line->closestPointTo(p) : p;
  return Kymo::eOk;
}

int QorGripConstrainToPlaneLineLine::onBeginDrag()
{
  mFirstLine.reset();
  mSecondLine.reset();
  mState = 0;
  return Kymo::eOk;
}

bool QorGripConstrainToPlaneLineLine::offsetForValue(QorGripDimSetValue* setter, double value,
                                                     const KyGeVector3d&, KyGeVector3d& offset)
{
  offset = KyGeVector3d();
  int mode = -1;
  QorEditDimension* dimension = typedDimensionFor(this, setter, mode);
  if (!dimension || (mode != 0 && mode != 1))
    return false;
  // The directions are fixed, so unlike the circle's version nothing has to be turned to follow
  // the drag.
  offset = dimension->offsetForValue(value);
  return true;
}

void QorGripConstrainToPlaneLineLine::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  if (r == grip()->gripPoint())
    return;
  applyLimitTraits(stream, false);
  const KyGePoint3d p = typedOntoPlane(mPlane.get(), r);
  if (mDrawPlaneLine)
    typedLine(stream, r, p);
  if (mDrawCursorLine)
    typedLine(stream, p, grip()->currentPoint());
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

QorGripConstrainToSpacePlaneLineLine::QorGripConstrainToSpacePlaneLineLine(
    QorGrip* grip, const KyGeVector3d& axis1, const KyGeVector3d& axis2, const KyGeVector3d& axis3)
    : QorGripConstraintCursorBased(grip), mAxes{axis1, axis2, axis3}
{
}

void QorGripConstrainToSpacePlaneLineLine::useTriple(int axis)
{
  // Takes the axes in a ring starting at the given number: 2 gives axes 2, 3 and 1 as mN, mA and
  // mB. The number must be at least 1, because 0 would index -1.
  mN = mAxes[(axis - 1) % 3];
  mA = mAxes[axis % 3];
  mB = mAxes[(axis + 1) % 3];
}

Kymo::ErrorStatus QorGripConstrainToSpacePlaneLineLine::setPlane(const KyGeVector3d& v)
{
  mPlane.reset();
  mState &= ~kPlaneSet;
  if (mN.isZeroLength())
    return Kymo::eDegenerateGeometry;
  // Moves the plane by the part of v along mN: with mN = Z and v = (4, 5, 6) it lies 6 above the
  // grip. This holds for axes of unit length; one of length 2 would count that part four times.
  if (grip()->hasGripPoint())
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint() + mN * v.dotProduct(mN), mN);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToSpacePlaneLineLine::setFirstLine(const KyGeVector3d& v)
{
  mFirstLine.reset();
  mState &= ~kFirstSet;
  if (!mPlane)
    return Kymo::eInvalidInput;
  if (mA.isZeroLength() || mB.isZeroLength())
    return Kymo::eDegenerateGeometry;
  if (mN.isParallelTo(mA))
    return Kymo::eInvalidInput;
  // The plane already holds the part along mN, so it is taken out of v. With mN, mA, mB = X, Y, Z,
  // the grip at the origin, the plane at x = 2 and v = (2, 4, 7), the line runs along Y through
  // (2, 0, 7).
  const KyGeVector3d d = v - mN * v.dotProduct(mN);
  const KyGePoint3d f = mPlane->closestPointTo(grip()->gripPoint()) + mB * d.dotProduct(mB);
  mFirstLine = std::make_unique<KyGeLine3d>(f, mA);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToSpacePlaneLineLine::setSecondLine(const KyGeVector3d& v)
{
  mSecondLine.reset();
  mState &= ~kSecondSet;
  if (!mPlane)
    return Kymo::eInvalidInput;
  if (mA.isZeroLength() || mB.isZeroLength())
    return Kymo::eDegenerateGeometry;
  if (mN.isParallelTo(mB))
    return Kymo::eInvalidInput;
  const KyGeVector3d d = v - mN * v.dotProduct(mN);
  // The counterpart of the first line: the same numbers put it through (2, 4, 0) along Z, so the
  // two cross at (2, 4, 7).
  const KyGePoint3d f = mPlane->closestPointTo(grip()->gripPoint()) + mA * d.dotProduct(mA);
  mSecondLine = std::make_unique<KyGeLine3d>(f, mB);
  return Kymo::eOk;
}

bool QorGripConstrainToSpacePlaneLineLine::setIf(unsigned bit, Kymo::ErrorStatus es)
{
  // The builder has already cleared the bit. The result tells typeAxis whether to record the axis
  // as well.
  if (es == Kymo::eOk)
    mState |= bit;
  return es == Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToSpacePlaneLineLine::typeAxis(int k, const KyGeVector3d& v)
{
  // The first axis typed in a drag sets the plane, whichever axis it is. A refused value shows in
  // the bits, not in the status, which is eOk either way.
  if (!hasPlane()) {
    useTriple(k);
    if (setIf(kPlaneSet, setPlane(v)))
      mPlaneAxis = k;
    return Kymo::eOk;
  }
  const int p = mPlaneAxis;
  useTriple(p);
  // Numbers of the axes useTriple put in mA and mB: plane axis 1 gives 2 and 3, plane axis 3 gives
  // 1 and 2.
  const int alongA = p % 3 + 1, alongB = (p + 1) % 3 + 1;
  if (k == p) {
    if (!setIf(kPlaneSet, setPlane(v)))
      return Kymo::eOk;
    // The lines were built on the old plane, so they are built again on the new one.
    if (hasFirstLine())
      setIf(kFirstSet, setFirstLine(v));
    if (hasSecondLine())
      setIf(kSecondSet, setSecondLine(v));
    return Kymo::eOk;
  }
  // The typed axis fixes the coordinate along it: the line runs along the other one.
  if (k == alongA) {
    if (hasFirstLine() && setIf(kFirstSet, setFirstLine(v)))
      mFirstAxis = alongA;
    if (setIf(kSecondSet, setSecondLine(v)))
      mSecondAxis = alongB;
    return Kymo::eOk;
  }
  // Here k is the axis in mB, the one left over, since setPart lets through just 1 to 3. With
  // plane axis 1 and k = 3, the first line runs along axis 2.
  if (setIf(kFirstSet, setFirstLine(v)))
    mFirstAxis = alongA;
  if (hasSecondLine() && setIf(kSecondSet, setSecondLine(v)))
    mSecondAxis = alongB;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToSpacePlaneLineLine::setPart(int mode,
                                                                const KyGeVector3d& offset)
{
  // typeAxis and useTriple do not check their axis, so the range is kept here.
  if (mode < 0 || mode > 2)
    return Kymo::eInvalidInput;
  return typeAxis(mode + 1, offset);
}

Kymo::ErrorStatus QorGripConstrainToSpacePlaneLineLine::constrainPoint(KyGePoint3d& point)
{
  const KyGePoint3d& r = inputPointValue();
  // Freedom shrinks with the typed values: none leaves the cursor free in space, one holds it to a
  // plane, two to a line, and three fix the point.
  if (!hasPlane()) {
    point = r;
    return Kymo::eOk;
  }
  if (!mPlane)
    return Kymo::eInvalidInput;
  const KyGePoint3d p = typedOntoPlane(mPlane.get(), r);
  if (hasFirstLine() && hasSecondLine())
    return typedCrossing(mFirstLine.get(), mSecondLine.get(), point);
  if (!hasFirstLine() && !hasSecondLine()) {
    point = p;
    return Kymo::eOk;
  }
  const KyGeLine3d* line = hasFirstLine() ? mFirstLine.get() : mSecondLine.get();
  if (!line)
    return Kymo::eInvalidInput;
  point = line->closestPointTo(p);
  return Kymo::eOk;
}

int QorGripConstrainToSpacePlaneLineLine::onBeginDrag()
{
  // mPlaneAxis needs no reset, as typeAxis reads it once a plane is set, and setting the plane
  // writes it.
  mPlane.reset();
  mFirstLine.reset();
  mSecondLine.reset();
  mState = 0;
  return Kymo::eOk;
}

void QorGripConstrainToSpacePlaneLineLine::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  if (r == grip()->gripPoint())
    return;
  applyLimitTraits(stream, false);
  const KyGePoint3d p = typedOntoPlane(mPlane.get(), r);
  typedLine(stream, r, p);
  // From the cursor on the plane across to the second line, then to the grip.
  KyGePoint3d h = p;
  // The second line can be used without a null test, because setSecondLine returns eOk only after
  // making one.
  if (hasFirstLine() && hasSecondLine()) {
    h = mSecondLine->closestPointTo(p);
    typedLine(stream, p, h);
  }
  typedLine(stream, h, grip()->currentPoint());
  restoreTraits(stream);
}
