// QorEditDimensions.cpp - the angle, length and rotated-length editable
// dimensions of grips.
#include "QorEditDimensions.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "KyDbDimension.h"
#include "KyGeCircArc3d.h"
#include "KyGePlane.h"
#include "QorClassInfoRecord.h"
#include "QorPanelsApp.h"
#include "QorUnitType.h"

// The factory lambda makes an object from the default constructor when just the class is known. It
// comes from a bare new, so whoever runs the factory takes it over.
KYRX_DEFINE_MEMBERS(QorEditDimensionAngle, QorEditDimension, 40,
                    []() -> KyRxObject* { return new QorEditDimensionAngle; })
QOR_CLASS_INFO(QorEditDimensionAngle, QorEditDimension, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorEditDimensionLength, QorEditDimension, 40,
                    []() -> KyRxObject* { return new QorEditDimensionLength; })
QOR_CLASS_INFO(QorEditDimensionLength, QorEditDimension, gQorPanelsModule, -1, -1);
// This factory's object is made with ownsDimData false, while the two factories above take the
// default of true.
KYRX_DEFINE_MEMBERS(QorEditDimensionLengthRotated, QorEditDimension, 40,
                    []() -> KyRxObject* { return new QorEditDimensionLengthRotated; })
QOR_CLASS_INFO(QorEditDimensionLengthRotated, QorEditDimension, gQorPanelsModule, -1, -1);

namespace {
constexpr double kEditDimTwoPi = 2.0 * std::numbers::pi;
/// How far from the centre the extension lines of an angle start when they
/// are measured from it: they would vanish into the centre's grip otherwise.
constexpr double kEditDimCentreClearance = 0.025;
/// The unit code limits of angles are kept in.
constexpr int kEditDimRadians = 8;

// Takes off one turn at most, so it suits angles up to just under two turns. An angle of exactly 2
// pi becomes 0, which keeps a direction on the first axis at the start of the order that measure()
// compares.
double editDimBelowFullTurn(double angle)
{
  return angle >= kEditDimTwoPi ? angle - kEditDimTwoPi : angle;
}

/// The angle of the vector on the plane through the point with the first axis.
double editDimAngleFrom(const KyGeVector3d& vector, const KyGePoint3d& origin,
                        const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  return editDimBelowFullTurn(vector.angleOnPlane(KyGePlane(origin, xAxis, yAxis)));
}

/// The centre of the circle through three points; none when they lie on a line.
std::optional<KyGePoint3d> editDimCircleCentre(const KyGePoint3d& a, const KyGePoint3d& b,
                                               const KyGePoint3d& c)
{
  // The arc serves just to find the centre. Its set() refuses points that span no circle, and the
  // callers then keep their old centre or drop the change altogether.
  KyGeCircArc3d arc;
  if (arc.set(a, b, c) != Kymo::eOk)
    return std::nullopt;
  return arc.center();
}

// The signed distance of the point from the origin along the normal, given a unit normal: with Z
// as the normal, the point (1, 2, 5) gives 5. Host dimensions take their plane from this number
// together with the normal.
double editDimElevationOf(const KyGeVector3d& normal, const KyGePoint3d& point)
{
  return normal.dotProduct(point.asVector());
}

// The host's status is not looked at: if the call leaves the value alone, the measurement counts
// as 0.
double editDimHostMeasurement(const KyDbDimension& dimension)
{
  double value = 0.0;
  dimension.measurement(value);
  return value;
}

void editDimApplyModes(KyDbDimension& dimension, bool suppressFirst, bool suppressSecond)
{
  // The switches only change how the dimension looks: a refusal loses nothing.
  dimension.setDimse1(suppressFirst);
  dimension.setDimse2(suppressSecond);
}

/// The record's dimension as the kind, when there is one of that kind.
template <class Dimension> Dimension* editDimRecordDimension(KyDbDimData* record)
{
  // Null for a missing record as well as for a dimension of another kind, so update() and
  // setDimensionModes() can run before createDimData() and then simply do nothing to the host.
  return record ? Dimension::cast(record->dimension()) : nullptr;
}

/// Makes the record of a new host dimension for the editable dimension.
KyDbDimData* editDimRecordFor(QorEditDimension& owner, KyDbDimension* dimension)
{
  // The record is held by the unique_ptr until its owner id is set and then leaves as a raw
  // pointer; the createDimData() methods hand it on to setDimData() at once.
  std::unique_ptr<KyDbDimData> record =
      QorEditDimension::makeDimData(dimension, owner.applicationData(), owner.flags());
  record->setOwnerId(owner.ownerId());
  return record.release();
}

// Adds a record only when this call made it. A dimension that already has one adds nothing, so
// asking again does not list the same record twice.
void editDimAppendNew(QorEditDimension& dimension, KyDbDimDataPtrArray& records)
{
  if (dimension.dimData())
    return;
  if (KyDbDimData* record = dimension.createDimData())
    records.push_back(record);
}

double editDimNegatedWhen(bool negate, double value)
{
  return negate ? -value : value;
}
} // namespace

// ---- angle ----

/// Where the host dimension's points go.
struct QorEditDimensionAngle::Layout {
  // The first two are the feet of the extension lines and the third is a point the dimension's arc
  // runs through. They are worked out afresh from the fields and the line offset for each placing,
  // and measure() needs the same ones the dimension was placed with.
  KyGePoint3d first;
  KyGePoint3d second;
  KyGePoint3d arc;
};

QorEditDimensionAngle::QorEditDimensionAngle(bool ownsDimData)
    : QorEditDimensionAngle({-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, KyGePoint3d::kOrigin, kOnLegs,
                            KyGeVector3d::kZAxis, 0.0, nullptr, {}, ownsDimData)
{
}

QorEditDimensionAngle::QorEditDimensionAngle(const KyGePoint3d& first, const KyGePoint3d& arc,
                                             const KyGePoint3d& second, const KyGePoint3d& centre,
                                             int placement, const KyGeVector3d& normal,
                                             double offset, void* setter, KyDbObjectId owner,
                                             bool ownsDimData)
    : QorEditDimension(owner, setter, ownsDimData)
{
  init(first, arc, second, centre, placement, normal, offset, setter, owner, ownsDimData);
}

// Sets the current points and the mRef copies together. The setters further down move just the
// current ones, so the mRef points stay where the drag began and offsetForValue() can count from
// them. Signs are switched off here, so setSigned() and setSignFromDrag() have to come after
// init(). No host dimension is moved until the next update().
void QorEditDimensionAngle::init(const KyGePoint3d& first, const KyGePoint3d& arc,
                                 const KyGePoint3d& second, const KyGePoint3d& centre,
                                 int placement, const KyGeVector3d& normal, double offset,
                                 void* setter, KyDbObjectId owner, bool ownsDimData)
{
  setOwnership(owner, setter, ownsDimData);
  mFirst = mRefFirst = first;
  mArc = mRefArc = arc;
  mSecond = mRefSecond = second;
  mCentre = mRefCentre = centre;
  mPlacement = placement;
  mOffset = offset;
  mSuppressFirst = mSuppressSecond = false;
  mReversed = mSignFromDrag = false;
  setAllowsNegative(false);
  setNormal(normal);
}

void QorEditDimensionAngle::init(const KyGePoint3d& first, const KyGePoint3d& arc,
                                 const KyGePoint3d& second, const KyGePoint3d& centre,
                                 int placement, const KyGeVector3d& normal, double offset,
                                 void* setter, KyDbObjectId owner, bool ownsDimData,
                                 const KyGeVector3d& towards)
{
  init(first, arc, second, centre, placement, normal, offset, setter, owner, ownsDimData);
  // This has to come last, because the init() above stores the normal it was given and would undo
  // the turn.
  orientNormal(towards);
}

// With reversed false, a sweep that runs counter-clockwise about the normal from the first leg
// through the arc point to the second counts as negative; with true, the clockwise one does.
// measure() applies this to the host's value and negatesTypedValues() to typed ones.
void QorEditDimensionAngle::setSigned(bool reversed)
{
  setAllowsNegative(true);
  mReversed = reversed;
}

void QorEditDimensionAngle::setDimensionModes(bool suppressFirst, bool suppressSecond)
{
  // Sets change them on every mouse move: the host dimension is touched only for a change.
  if (suppressFirst == mSuppressFirst && suppressSecond == mSuppressSecond)
    return;
  // The switches are kept even when there is no record yet; createDimData() applies them to the
  // dimension it makes.
  mSuppressFirst = suppressFirst;
  mSuppressSecond = suppressSecond;
  if (auto* dimension = editDimRecordDimension<KyDb3PointAngularDimension>(dimData()))
    editDimApplyModes(*dimension, suppressFirst, suppressSecond);
}

void QorEditDimensionAngle::setPlacement(int placement, double offset)
{
  mPlacement = placement;
  mOffset = offset;
  update();
}

// All tests come before the first assignment, so a refused call leaves the old points and centre
// together as a matching set. Points on one line are refused here, whereas setPoint() accepts them
// and keeps the old centre.
void QorEditDimensionAngle::setArcPoints(const KyGePoint3d& first, const KyGePoint3d& arc,
                                         const KyGePoint3d& second)
{
  if (first.isEqualTo(arc) || first.isEqualTo(second) || arc.isEqualTo(second))
    return;
  const std::optional<KyGePoint3d> centre = editDimCircleCentre(first, arc, second);
  if (!centre)
    return;
  mFirst = first;
  mArc = arc;
  mSecond = second;
  mCentre = *centre;
  update();
}

void QorEditDimensionAngle::setPoints(const KyGePoint3d& first, const KyGePoint3d& arc,
                                      const KyGePoint3d& second, const KyGePoint3d& centre)
{
  // A point on the centre has no direction from it, and layout() needs one for each leg and for
  // the arc.
  if (first.isEqualTo(centre) || arc.isEqualTo(centre) || second.isEqualTo(centre))
    return;
  mFirst = first;
  mArc = arc;
  mSecond = second;
  mCentre = centre;
  update();
}

// Prints the number stored by the last createDimData() or update(), with no change of unit here:
// 1.5708 gives "1.57".
std::string QorEditDimensionAngle::formatValue() const
{
  char text[64];
  std::snprintf(text, sizeof text, "%0.2f", measuredValue());
  return text;
}

void QorEditDimensionAngle::setPoint(const KyGePoint3d& point)
{
  if (point.isEqualTo(mFirst))
    return;
  // The first and arc points stay, so the circle is drawn anew through them and the dragged point.
  // With (10, 0, 0) and (0, 10, 0) fixed, a drag to (-10, 0, 0) puts the centre at the origin.
  mSecond = point;
  // Three points on a line have no circle: the centre stays where it was.
  if (const std::optional<KyGePoint3d> centre = editDimCircleCentre(mFirst, mArc, point))
    mCentre = *centre;
  update();
}

// Moves each point along its own ray from the centre. The offset shifts all three, and the line
// offset is added for the arc alone, so that the arc stands clear of the feet.
QorEditDimensionAngle::Layout QorEditDimensionAngle::layout() const
{
  KyGeVector3d d1 = (mFirst - mCentre).normal();
  KyGeVector3d d2 = (mSecond - mCentre).normal();
  KyGeVector3d da = (mArc - mCentre).normal();
  const double gap = lineOffset();
  if (mPlacement == kFromCentre) {
    // Here the feet are counted from the centre and not from the given points, so the length of
    // the legs has no effect. With offset 0 both feet lie 0.025 out.
    const double out = mOffset + kEditDimCentreClearance;
    return {mCentre + out * d1, mCentre + out * d2, mCentre + (gap + out) * da};
  }
  if (mPlacement == kLegsReversed) {
    // The base points stay and only the directions turn, so the offset now pulls towards the
    // centre and beyond it: on a leg of length 10, an offset of 3 puts the foot at radius 7, and
    // one of 20 puts it at radius 10 on the far side.
    d1 = -d1;
    d2 = -d2;
    da = -da;
  }
  return {mFirst + mOffset * d1, mSecond + mOffset * d2, mArc + (gap + mOffset) * da};
}

void QorEditDimensionAngle::placeOn(KyDb3PointAngularDimension& dimension, const Layout& at,
                                    double elevation) const
{
  dimension.setCenterPoint(mCentre);
  dimension.setXLine1Point(at.first);
  dimension.setXLine2Point(at.second);
  dimension.setArcPoint(at.arc);
  dimension.setElevation(elevation);
}

// The host's value carries no turning sense, so the sign comes from the order in which the arc
// point and the second foot are met going counter-clockwise from the first foot. With feet at (10,
// 0, 0) and (-10, 0, 0), the arc at (0, 10, 0) and normal Z, the angles are pi/2 and pi: the arc
// comes first, so the value is negated unless mReversed is set.
double QorEditDimensionAngle::measure(const KyDb3PointAngularDimension& dimension,
                                      const Layout& at) const
{
  const double value = editDimHostMeasurement(dimension);
  // With the first foot on the centre there is no axis to count from, and the value stays
  // unsigned.
  const KyGeVector3d xAxis = (at.first - mCentre).normal();
  if (!allowsNegative() || xAxis.isZeroLength())
    return value;
  const KyGeVector3d yAxis = normal().crossProduct(xAxis);
  const double toArc = editDimAngleFrom(at.arc - mCentre, mCentre, xAxis, yAxis);
  const double toSecond = editDimAngleFrom(at.second - mCentre, mCentre, xAxis, yAxis);
  return editDimNegatedWhen(mReversed ? toSecond < toArc : toArc < toSecond, value);
}

// Null means that a record exists already, not that making one failed; dimData() gives the
// existing one. The layout is kept in a local so that the dimension is placed and its sign found
// from the same points.
KyDbDimData* QorEditDimensionAngle::createDimData()
{
  if (dimData())
    return nullptr;
  auto* dimension = new KyDb3PointAngularDimension;
  const Layout at = layout();
  placeOn(*dimension, at, editDimElevationOf(normal(), mFirst));
  dimension->setNormal(normal());
  editDimApplyModes(*dimension, mSuppressFirst, mSuppressSecond);
  setDimData(editDimRecordFor(*this, dimension));
  setMeasuredValue(measure(*dimension, at));
  return dimData();
}

// The setters that move points end here. Without a record the new fields just wait for
// createDimData() to read them.
void QorEditDimensionAngle::update()
{
  auto* dimension = editDimRecordDimension<KyDb3PointAngularDimension>(dimData());
  if (!dimension)
    return;
  const Layout at = layout();
  placeOn(*dimension, at, editDimElevationOf(normal(), mCentre));
  setMeasuredValue(measure(*dimension, at));
}

void QorEditDimensionAngle::appendDimData(KyDbDimDataPtrArray& records)
{
  editDimAppendNew(*this, records);
}

double QorEditDimensionAngle::convertValue(const KyGeVector3d& offset, double value)
{
  double result = value;
  const KyGeVector3d d1 = mFirst - mCentre;
  if (!d1.isZeroLength()) {
    if (mSignFromDrag) {
      // The sign says on which side of the first leg the dragged grip lies.
      const KyGeVector3d xAxis = d1.normal();
      // The second axis turns the other way when typed values are negated later, so that the two
      // changes of sign cancel and the result still lies on the dragged side.
      KyGeVector3d yAxis = xAxis;
      yAxis.rotateBy(negatesTypedValues() ? -std::numbers::pi / 2 : std::numbers::pi / 2,
                     preferredNormal());
      // The offset is added to the current second point; a sum that falls on the centre has no
      // side and leaves the sign alone.
      const KyGeVector3d dragged = mSecond - mCentre + offset;
      if (!dragged.isZeroLength() &&
          editDimAngleFrom(dragged, mCentre, xAxis, yAxis) > std::numbers::pi)
        result = -value;
    } else if (negatesTypedValues()) {
      result = -value;
    }
  }
  // Towards zero, so a typed -7 stays as far below zero as 7 is above it.
  return result - kEditDimTwoPi * std::trunc(result / kEditDimTwoPi);
}

// Turns the first point, not the second, so the target lies at the first leg's radius. With the
// centre at the origin, first (10, 0, 0), second (0, 10, 0), normal Z and no negation, the value
// pi aims at (-10, 0, 0) and gives the offset (-10, -10, 0).
KyGeVector3d QorEditDimensionAngle::offsetForValue(double value)
{
  KyGePoint3d turned = mRefFirst;
  turned.rotateBy(editDimNegatedWhen(negatesTypedValues(), value), normal(), mRefCentre);
  return turned - mRefSecond;
}

// A scale near zero leaves the old one in place, and the status does not tell the caller so.
Kymo::ErrorStatus QorEditDimensionAngle::setScale(double value, int)
{
  if (std::abs(value) > 1e-8)
    setScaleValue(value);
  return Kymo::eOk;
}

void QorEditDimensionAngle::setMinimum(double value, int)
{
  setMinimumIn(value, kEditDimRadians);
}

void QorEditDimensionAngle::setMaximum(double value, int)
{
  setMaximumIn(value, kEditDimRadians);
}

// Both limits are inclusive and either may be missing: with 0.5 and 1.5 set, 0.5 is in range and
// 1.6 is above. The unit read back is not used, since setMinimum() and setMaximum() store radians.
int QorEditDimensionAngle::checkValue(double value) const
{
  double low = 0.0, high = 0.0;
  int unit = 0;
  const bool hasLow = minimum(low, unit);
  const bool hasHigh = maximum(high, unit);
  if (!hasLow && !hasHigh)
    return kNoLimits;
  if (hasLow && low > value)
    return kBelowMinimum;
  if (hasHigh && high < value)
    return kAboveMaximum;
  return kInRange;
}

// ---- length ----

QorEditDimensionLength::QorEditDimensionLength(bool ownsDimData)
    : QorEditDimensionLength(KyGePoint3d::kOrigin, {10, 0, 0}, KyGeVector3d::kYAxis,
                             KyGeVector3d::kZAxis, 0.0, nullptr, {}, ownsDimData)
{
  // The default has its side from the flip switch, as a dimension made without one.
  mSide = KyGeVector3d();
}

QorEditDimensionLength::QorEditDimensionLength(const KyGePoint3d& start, const KyGePoint3d& end,
                                               const KyGeVector3d& offsetDirection,
                                               const KyGeVector3d& normal, double offset,
                                               void* setter, KyDbObjectId owner, bool ownsDimData)
    : QorEditDimension(owner, setter, ownsDimData)
{
  init(start, end, offsetDirection, normal, offset, setter, owner, ownsDimData);
}

QorEditDimensionLength::QorEditDimensionLength(const KyGePoint3d& start, const KyGePoint3d& end,
                                               bool flip, const KyGeVector3d& normal, double offset,
                                               void* setter, KyDbObjectId owner, bool ownsDimData)
    : QorEditDimension(owner, setter, ownsDimData)
{
  init(start, end, flip, normal, offset, setter, owner, ownsDimData);
}

// The part both kinds of init() share. It must run before they work out their directions, because
// those are cross products with the stored normal.
void QorEditDimensionLength::setUp(const KyGePoint3d& start, const KyGePoint3d& end,
                                   const KyGeVector3d& normal, double offset, void* setter,
                                   KyDbObjectId owner, bool ownsDimData)
{
  setOwnership(owner, setter, ownsDimData);
  mStart = mRefStart = start;
  mEnd = mRefEnd = end;
  mOffset = offset;
  mSuppressFirst = mSuppressSecond = false;
  setNormal(normal);
}

// Keeps the given direction in mSide too, so that followEnd() can hold the dimension on that side
// as the end moves.
void QorEditDimensionLength::init(const KyGePoint3d& start, const KyGePoint3d& end,
                                  const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                                  double offset, void* setter, KyDbObjectId owner, bool ownsDimData)
{
  setUp(start, end, normal, offset, setter, owner, ownsDimData);
  mFlip = false;
  mOffsetDirection = offsetDirection.normal();
  mSide = mOffsetDirection;
  const KyGeVector3d along = mRefEnd - mRefStart;
  // Coinciding points give no line to measure along, so the direction square to the offset
  // direction is taken: Y with normal Z gives X. A typed length can then still move the end.
  mMeasuring = along.isZeroLength() ? mOffsetDirection.crossProduct(this->normal()).normal()
                                    : along.normal();
}

void QorEditDimensionLength::init(const KyGePoint3d& start, const KyGePoint3d& end,
                                  const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                                  double offset, void* setter, KyDbObjectId owner, bool ownsDimData,
                                  const KyGeVector3d& towards)
{
  init(start, end, offsetDirection, normal, offset, setter, owner, ownsDimData);
  orientNormal(towards);
}

// An empty mSide marks that the flip switch decides the side. Along X with normal Z the offset
// direction is Y, or -Y with flip. When the points coincide Y is used whatever the flip says, and
// the flip takes effect once followEnd() sees a length.
void QorEditDimensionLength::init(const KyGePoint3d& start, const KyGePoint3d& end, bool flip,
                                  const KyGeVector3d& normal, double offset, void* setter,
                                  KyDbObjectId owner, bool ownsDimData)
{
  setUp(start, end, normal, offset, setter, owner, ownsDimData);
  mFlip = flip;
  mSide = KyGeVector3d();
  const KyGeVector3d along = end - start;
  if (along.isZeroLength()) {
    mOffsetDirection = KyGeVector3d::kYAxis;
    mMeasuring = KyGeVector3d::kYAxis.crossProduct(this->normal()).normal();
    return;
  }
  mMeasuring = along.normal();
  mOffsetDirection = this->normal().crossProduct(mMeasuring).normal();
  if (flip)
    mOffsetDirection = -mOffsetDirection;
}

void QorEditDimensionLength::init(const KyGePoint3d& start, const KyGePoint3d& end, bool flip,
                                  const KyGeVector3d& normal, double offset, void* setter,
                                  KyDbObjectId owner, bool ownsDimData, const KyGeVector3d& towards)
{
  init(start, end, flip, normal, offset, setter, owner, ownsDimData);
  orientNormal(towards);
}

// Keeps the offset direction square to the line after a point has moved, so it must run before
// update(). With side Y and normal Z, an end that goes from (10, 0, 0) to (-10, 0, 0) would turn
// the direction to -Y; the product with mSide is negative, so it is turned back to Y. When the end
// meets the start, the last direction stays.
void QorEditDimensionLength::followEnd()
{
  const KyGeVector3d along = mEnd - mStart;
  if (along.isZeroLength())
    return;
  KyGeVector3d direction = normal().crossProduct(along.normal()).normal();
  // A given side wins over the way the end went; without one the flip decides.
  const bool reverse = mSide.isZeroLength() ? mFlip : mSide.dotProduct(direction) < 0.0;
  mOffsetDirection = reverse ? -direction : direction;
}

void QorEditDimensionLength::setPoints(const KyGePoint3d& start, const KyGePoint3d& end)
{
  mStart = start;
  mEnd = end;
  followEnd();
  update();
}

void QorEditDimensionLength::setPoint(const KyGePoint3d& point)
{
  mEnd = point;
  followEnd();
  update();
}

void QorEditDimensionLength::setOffset(double offset)
{
  mOffset = offset;
  update();
}

void QorEditDimensionLength::flipSide()
{
  if (!mOffsetDirection.isZeroLength())
    mOffsetDirection = -mOffsetDirection;
  update();
}

void QorEditDimensionLength::setPositiveDirection(const KyGeVector3d& direction)
{
  if (direction.isZeroLength())
    return;
  mPositive = direction.normal();
  if (allowsNegative())
    return;
  setAllowsNegative(true);
  mMeasuring = *mPositive;
}

bool QorEditDimensionLength::positiveDirection(KyGeVector3d& direction) const
{
  if (!allowsNegative() || !mPositive)
    return false;
  direction = *mPositive;
  return true;
}

void QorEditDimensionLength::setDimensionModes(bool suppressFirst, bool suppressSecond)
{
  // Sets change them on every mouse move: the host dimension is touched only for a change.
  if (suppressFirst == mSuppressFirst && suppressSecond == mSuppressSecond)
    return;
  mSuppressFirst = suppressFirst;
  mSuppressSecond = suppressSecond;
  if (auto* dimension = editDimRecordDimension<KyDbAlignedDimension>(dimData()))
    editDimApplyModes(*dimension, suppressFirst, suppressSecond);
}

// The offset moves the feet and the dimension line alike, while the line offset moves the line
// alone. From the origin to (10, 0, 0) with direction Y, offset 2 and line offset 5, the feet are
// (0, 2, 0) and (10, 2, 0) and the line runs through (0, 7, 0).
void QorEditDimensionLength::placeOn(KyDbAlignedDimension& dimension) const
{
  const KyGePoint3d firstFoot = mStart + mOffset * mOffsetDirection;
  dimension.setXLine1Point(firstFoot);
  dimension.setXLine2Point(mEnd + mOffset * mOffsetDirection);
  dimension.setDimLinePoint(mStart + (lineOffset() + mOffset) * mOffsetDirection);
  dimension.setElevation(editDimElevationOf(normal(), firstFoot));
}

double QorEditDimensionLength::measure(const KyDbAlignedDimension& dimension) const
{
  const double value = editDimHostMeasurement(dimension);
  const KyGeVector3d along = mEnd - mStart;
  // Only a length straight against the positive direction counts negative.
  const bool against = mPositive && !along.isZeroLength() && along.isParallelTo(*mPositive) &&
                       !along.isCodirectionalTo(*mPositive);
  return editDimNegatedWhen(against, value);
}

KyDbDimData* QorEditDimensionLength::createDimData()
{
  if (dimData())
    return nullptr;
  auto* dimension = new KyDbAlignedDimension;
  placeOn(*dimension);
  dimension->setNormal(normal());
  editDimApplyModes(*dimension, mSuppressFirst, mSuppressSecond);
  setDimData(editDimRecordFor(*this, dimension));
  setMeasuredValue(measure(*dimension));
  return dimData();
}

// Places the dimension first and measures after, because the value is read back from the host's
// dimension.
void QorEditDimensionLength::update()
{
  auto* dimension = editDimRecordDimension<KyDbAlignedDimension>(dimData());
  if (!dimension)
    return;
  placeOn(*dimension);
  setMeasuredValue(measure(*dimension));
}

void QorEditDimensionLength::appendDimData(KyDbDimDataPtrArray& records)
{
  editDimAppendNew(*this, records);
}

// Keeps a typed length on the side of the start where the end now lies. If the drag began at (10,
// 0, 0) and has passed the start at the origin to (-4, 0, 0), a typed 5 becomes -5, and
// offsetForValue() then aims at (-5, 0, 0). Without a positive direction the measuring direction
// serves.
double QorEditDimensionLength::convertValue(const KyGeVector3d&, double value)
{
  const KyGeVector3d& positive = mPositive ? *mPositive : mMeasuring;
  return editDimNegatedWhen((mEnd - mStart).dotProduct(positive) < 0.0, value);
}

// The offset counts from the end as the drag began, not from mEnd, which setPoint() may have moved
// since. From the origin to (10, 0, 0), a value of 25 gives (15, 0, 0).
KyGeVector3d QorEditDimensionLength::offsetForValue(double value)
{
  return mRefStart + value * mMeasuring - mRefEnd;
}

// ---- rotated length ----

QorEditDimensionLengthRotated::QorEditDimensionLengthRotated()
    : QorEditDimensionLengthRotated(KyGePoint3d::kOrigin, {10, 0, 0}, 0.0, 0.0,
                                    KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, nullptr, {}, false)
{
}

QorEditDimensionLengthRotated::QorEditDimensionLengthRotated(
    const KyGePoint3d& start, const KyGePoint3d& end, double firstOffset, double secondOffset,
    const KyGeVector3d& extensionDirection, const KyGeVector3d& normal, void* setter,
    KyDbObjectId owner, bool ownsDimData)
    : QorEditDimension(owner, setter, ownsDimData)
{
  init(start, end, firstOffset, secondOffset, extensionDirection, normal, setter, owner,
       ownsDimData);
}

// The measuring direction is what remains of the line between the points once its part along the
// extension direction is taken away. That needs a unit extension, so it is normalised first. From
// the origin to (3, 4, 0) with extension Y, (0.6, 0.8, 0) leaves (0.6, 0, 0), hence X. Coinciding
// points, or an end straight along the extension, leave nothing, and the cross product with the
// normal is used.
void QorEditDimensionLengthRotated::init(const KyGePoint3d& start, const KyGePoint3d& end,
                                         double firstOffset, double secondOffset,
                                         const KyGeVector3d& extensionDirection,
                                         const KyGeVector3d& normal, void* setter,
                                         KyDbObjectId owner, bool ownsDimData)
{
  setOwnership(owner, setter, ownsDimData);
  mStart = mRefStart = start;
  mEnd = mRefEnd = end;
  mFirstOffset = firstOffset;
  mSecondOffset = secondOffset;
  mSuppressFirst = mSuppressSecond = false;
  setNormal(normal);
  mExtension = extensionDirection.normal();
  const KyGeVector3d along = (end - start).normal();
  const KyGeVector3d across = along - along.dotProduct(mExtension) * mExtension;
  mMeasuring =
      across.isZeroLength() ? mExtension.crossProduct(this->normal()).normal() : across.normal();
}

void QorEditDimensionLengthRotated::init(const KyGePoint3d& start, const KyGePoint3d& end,
                                         double firstOffset, double secondOffset,
                                         const KyGeVector3d& extensionDirection,
                                         const KyGeVector3d& normal, void* setter,
                                         KyDbObjectId owner, bool ownsDimData,
                                         const KyGeVector3d& towards)
{
  init(start, end, firstOffset, secondOffset, extensionDirection, normal, setter, owner,
       ownsDimData);
  orientNormal(towards);
}

void QorEditDimensionLengthRotated::setPoints(const KyGePoint3d& start, const KyGePoint3d& end)
{
  mStart = start;
  mEnd = end;
  update();
}

void QorEditDimensionLengthRotated::setPoint(const KyGePoint3d& point)
{
  mEnd = point;
  update();
}

// placeOn() multiplies the offsets by this vector, so they are true distances only for a unit one:
// with length 2, an offset of 3 moves a foot by 6.
void QorEditDimensionLengthRotated::setExtensionDirection(const KyGeVector3d& direction)
{
  mExtension = direction;
  update();
}

void QorEditDimensionLengthRotated::setFirstOffset(double offset)
{
  // The comparison is exact, so just a repeat of the same number spares the host dimension the
  // work.
  if (offset == mFirstOffset)
    return;
  mFirstOffset = offset;
  update();
}

void QorEditDimensionLengthRotated::setSecondOffset(double offset)
{
  if (offset == mSecondOffset)
    return;
  mSecondOffset = offset;
  update();
}

void QorEditDimensionLengthRotated::flipSide()
{
  if (!mExtension.isZeroLength())
    mExtension = -mExtension;
  update();
}

void QorEditDimensionLengthRotated::setPositiveDirection(const KyGeVector3d& direction)
{
  if (direction.isZeroLength())
    return;
  mPositive = direction.normal();
  mMeasuring = *mPositive;
  setAllowsNegative(true);
}

void QorEditDimensionLengthRotated::setDimensionModes(bool suppressFirst, bool suppressSecond)
{
  // Sets change them on every mouse move: the host dimension is touched only for a change.
  if (suppressFirst == mSuppressFirst && suppressSecond == mSuppressSecond)
    return;
  mSuppressFirst = suppressFirst;
  mSuppressSecond = suppressSecond;
  if (auto* dimension = editDimRecordDimension<KyDbRotatedDimension>(dimData()))
    editDimApplyModes(*dimension, suppressFirst, suppressSecond);
}

// The host wants the angle of the measured direction, while the class keeps the direction of the
// extension lines, square to it. With normal Z the angle is counted from Y, so extension lines
// along Y give 0 and the dimension measures along X.
double QorEditDimensionLengthRotated::rotation() const
{
  const KyGeVector3d& n = normal();
  // Z cannot serve as an axis in a plane whose normal is parallel to it, so Y takes its place
  // there.
  const KyGeVector3d first =
      n.isParallelTo(KyGeVector3d::kZAxis) ? KyGeVector3d::kYAxis : KyGeVector3d::kZAxis;
  KyGeVector3d second = first;
  second.rotateBy(std::numbers::pi / 2, n);
  // Measured from a quarter turn before the plane's x axis, the extension
  // direction's angle is the angle of the direction across it.
  const double angle = mExtension.angleOnPlane(KyGePlane(mStart, first, second));
  return angle > kEditDimTwoPi && angle <= 2 * kEditDimTwoPi ? angle - kEditDimTwoPi : angle;
}

void QorEditDimensionLengthRotated::placeOn(KyDbRotatedDimension& dimension) const
{
  const KyGePoint3d firstFoot = mStart + mFirstOffset * mExtension;
  const KyGeVector3d along = mEnd - mStart;
  // An end out along the extension lines carries the line past itself.
  const bool beyondEnd = !along.isZeroLength() && mExtension.angleTo(along) < std::numbers::pi / 2;
  dimension.setXLine1Point(firstFoot);
  dimension.setXLine2Point(mEnd + mSecondOffset * mExtension);
  dimension.setDimLinePoint(beyondEnd ? mEnd + (lineOffset() + mSecondOffset) * mExtension
                                      : mStart + (lineOffset() + mFirstOffset) * mExtension);
  dimension.setRotation(rotation());
}

// Negative as soon as the end lies more than a quarter turn from the positive direction, a wider
// test than the aligned length uses, since here only the part across the extension counts. With
// extension Y and X positive, an end at (-3, 4, 0) from the origin gives -3.
double QorEditDimensionLengthRotated::measure(const KyDbRotatedDimension& dimension) const
{
  const double value = editDimHostMeasurement(dimension);
  const KyGeVector3d along = mEnd - mStart;
  const bool against = mPositive && !along.isZeroLength() &&
                       along.normal().angleTo(*mPositive) > std::numbers::pi / 2;
  return editDimNegatedWhen(against, value);
}

KyDbDimData* QorEditDimensionLengthRotated::createDimData()
{
  if (dimData())
    return nullptr;
  auto* dimension = new KyDbRotatedDimension;
  placeOn(*dimension);
  dimension->setNormal(normal());
  // placeOn() leaves the elevation to its callers, so it has to be set here as well as in
  // update().
  dimension->setElevation(editDimElevationOf(normal(), mStart));
  editDimApplyModes(*dimension, mSuppressFirst, mSuppressSecond);
  setDimData(editDimRecordFor(*this, dimension));
  setMeasuredValue(measure(*dimension));
  return dimData();
}

void QorEditDimensionLengthRotated::update()
{
  auto* dimension = editDimRecordDimension<KyDbRotatedDimension>(dimData());
  if (!dimension)
    return;
  placeOn(*dimension);
  dimension->setElevation(editDimElevationOf(normal(), mStart + mFirstOffset * mExtension));
  setMeasuredValue(measure(*dimension));
}

void QorEditDimensionLengthRotated::appendDimData(KyDbDimDataPtrArray& records)
{
  editDimAppendNew(*this, records);
}

// As for the aligned length: when the points now run against the positive or measuring direction,
// the typed value is negated so that the end stays on its side of the start.
double QorEditDimensionLengthRotated::convertValue(const KyGeVector3d&, double value)
{
  const KyGeVector3d& positive = mPositive ? *mPositive : mMeasuring;
  return editDimNegatedWhen((mEnd - mStart).dotProduct(positive) < 0.0, value);
}

// Adds just the difference along the measuring direction, so the end keeps its place along the
// extension lines. From the origin to (3, 4, 0), measuring along X, a value of 5 gives the offset
// (2, 0, 0) and the end (5, 4, 0).
KyGeVector3d QorEditDimensionLengthRotated::offsetForValue(double value)
{
  return (value - (mRefEnd - mRefStart).dotProduct(mMeasuring)) * mMeasuring;
}
