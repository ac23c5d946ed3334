// QorGripDimensionsAngle.cpp - the angle and angle-delta dimension sets of grips.
#include "QorGripDimensionsAngle.h"

#include <cmath>
#include <numbers>

#include "KyGeCircArc3d.h"
#include "QorClassInfoRecord.h"
#include "QorGripDimensionSupport.h"
#include "QorPanelsApp.h"

// Builds and refreshes the angle dimensions shown while a grip is hovered or hot: one angle at a
// centre, or the reference, total and change of a turning grip. Hover makes a passing dimension
// and appends its data. hotGripDimension makes the lasting ones once, appends them and hands the
// editable ones to their setters; update then moves them, and does nothing before that step.
// Setters receive raw pointers, so drop detaches a dimension before it is released. The points
// given at construction stay as the reference, while the owner's current points or the grip's
// position supply the movement.
KYRX_DEFINE_MEMBERS(QorGripDimensionsAngle, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsAngle, QorGripDimensions, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsAngleDelta, QorGripDimensionsAngle, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsAngleDelta, QorGripDimensionsAngle, gQorPanelsModule, -1, -1);

using namespace QorGripDimensionSupport;

namespace {
// In radians: below this an angle counts as none, and a reading this close to a full turn counts
// as zero.
constexpr double kAngleTol = 1e-8;

bool nearZero(double angle)
{
  return std::abs(angle) < kAngleTol;
}

/// Whole turns taken off, towards zero.
double withinTurn(double angle)
{
  // trunc keeps the sign, so 450 degrees becomes 90 and -450 becomes -90; floor would turn the
  // latter into 270.
  return angle - kTwoPi * std::trunc(angle / kTwoPi);
}

bool onCentre(const KyGePoint3d& point, const KyGePoint3d& centre)
{
  return point.isEqualTo(centre);
}
} // namespace

// ---- one angle ----

QorGripDimensionsAngle::QorGripDimensionsAngle(QorGrip* grip,
                                               QorRefPtr<QorGripDimSetValue> valueSetter,
                                               const KyGePoint3d& first, const KyGePoint3d& arc,
                                               const KyGePoint3d& second, const KyGePoint3d& centre,
                                               const KyGeVector3d& normal,
                                               const KyGeVector3d& referenceAxis, double offset,
                                               unsigned flagWord, unsigned editFlags)
    : QorGripDimensions(grip, flagWord),
      mAngleNormal(towards(unitOr(normal, KyGeVector3d::kZAxis), referenceAxis)), mCentre(centre),
      mFirst(first), mArc(arc), mSecond(second), mCurrentCentre(centre), mCurrentFirst(first),
      mCurrentSecond(second), mCurrentArc(arc), mOffset(offset), mSecondOffset(offset),
      mSetter(std::move(valueSetter)), mFollowsGrip(false),
      mEditFlags((editFlags & kFocal) ? editFlags | kEditable : editFlags)
{
  setSecondDirection(referenceAxis);
}

// Delegates with the grip's point as the second one, or the first point without a grip. The
// current points are then cleared and mFollowsGrip set, so update reads the grip instead and the
// owner's setters return at once.
QorGripDimensionsAngle::QorGripDimensionsAngle(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter, const KyGePoint3d& first,
    const KyGePoint3d& arc, const KyGePoint3d& centre, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, double offset, unsigned flagWord, unsigned editFlags)
    : QorGripDimensionsAngle(grip, std::move(valueSetter), first, arc,
                             grip ? grip->gripPoint() : first, centre, normal, referenceAxis,
                             offset, flagWord, editFlags)
{
  mCurrentCentre.reset();
  mCurrentFirst.reset();
  mCurrentSecond.reset();
  mCurrentArc.reset();
  mFollowsGrip = true;
}

QorGripDimensionsAngle::~QorGripDimensionsAngle()
{
  drop(mEdit, mSetter.get());
}

// Clears the setter only while it still points at this dimension, so a registration made for
// another one survives. A null setter or dimension is accepted.
void QorGripDimensionsAngle::drop(std::unique_ptr<QorEditDimensionAngle>& dimension,
                                  QorGripDimSetValue* setter)
{
  // The setter would otherwise hand the session a dimension that is gone.
  if (setter && dimension && setter->editDimension() == dimension.get())
    setter->setEditDimension(nullptr);
  dimension.reset();
}

KyGePoint3d QorGripDimensionsAngle::basePoint() const
{
  return grip() ? grip()->gripPoint() : mSecond;
}

void QorGripDimensionsAngle::configure(QorEditDimensionAngle& dimension,
                                       const std::optional<std::uint8_t>& option) const
{
  dimension.setNormal(mAngleNormal);
  // Without an option the dimension keeps the sign setting it was made with.
  if (option)
    dimension.setSigned(*option != 0);
  dimension.setSize(size());
}

std::unique_ptr<QorEditDimensionAngle> QorGripDimensionsAngle::makeDimension(
    const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second,
    QorGripDimSetValue* setter, int placement, const std::optional<std::uint8_t>& option) const
{
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  auto dimension = std::make_unique<QorEditDimensionAngle>(
      first, arc, second, mCentre, placement, mAngleNormal, mOffset, setter, owner, false);
  configure(*dimension, option);
  return dimension;
}

// Only the reversed placement is ever replaced. With text size 2 and offset 3 the one-angle set
// passes a limit of 5: an arc 4 from the centre goes onto the legs, one at exactly 5 stays
// reversed. The choice is made again on each update, so it can change back.
void QorGripDimensionsAngle::placeWithin(QorEditDimensionAngle& dimension, int placement,
                                         double distance, double limit) const
{
  // An arc this near the centre would sit inside the legs turned round: the
  // extension lines go back onto the legs.
  if (placement == QorEditDimensionAngle::kLegsReversed && distance < limit)
    dimension.setPlacement(QorEditDimensionAngle::kOnLegs, mSecondOffset);
  else
    dimension.setPlacement(placement, mOffset);
}

void QorGripDimensionsAngle::hoverDimension(KyDbObjectId, double dimScale,
                                            KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  // A scale of zero or less keeps the text size. This comes first because the placement limit
  // below is worked out from textSize().
  if (dimScale > 0.0)
    setTextSize(dimScale);
  const auto hover = makeDimension(mFirst, mArc, mSecond, nullptr, mPlacement, mAngleOption);
  hover->setEditable(false);
  hover->setFocal(false);
  hover->setInvisible(mSwitchedOff);
  placeWithin(*hover, mPlacement, mCentre.distanceTo(mArc), textSize() + mOffset);
  hover->appendDimData(dimensions);
}

void QorGripDimensionsAngle::hotGripDimension(KyDbObjectId, double dimScale,
                                              KyDbDimDataPtrArray& dimensions)
{
  if (!isEnabled())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  // A second hot call reuses the dimension, so the settings that may have changed since it was
  // made are applied again below.
  if (!mEdit)
    mEdit = makeDimension(mFirst, mArc, mSecond, mSetter.get(), mPlacement, mAngleOption);
  configure(*mEdit, mAngleOption);
  mEdit->setSignFromDrag(mSignFromDrag);
  // The constructor adds kEditable whenever kFocal is given, so a focal dimension is editable too:
  // flags of 2 become 3.
  mEdit->setEditable(mEditFlags & kEditable);
  mEdit->setFocal(mEditFlags & kFocal);
  mEdit->setInvisible(mSwitchedOff);
  mEdit->appendDimData(dimensions);
  if (mSetter)
    mSetter->setEditDimension(mEdit.get());
}

void QorGripDimensionsAngle::update(KyDbEntity*, int)
{
  if (!isEnabled() || !mEdit)
    return;
  // The distance must be measured from the same centre and arc point that are drawn, so both are
  // chosen together here.
  const bool current = !mFollowsGrip && hasCurrentPoints();
  const KyGePoint3d& centre = current ? *mCurrentCentre : mCentre;
  const KyGePoint3d& arc = current ? *mCurrentArc : mArc;
  placeWithin(*mEdit, mPlacement, centre.distanceTo(arc), textSize() + mOffset);
  // A following set without a grip takes neither branch and keeps the points it has.
  if (mFollowsGrip && grip())
    mEdit->setPoints(mFirst, mArc, grip()->currentPoint(), mCentre);
  else if (current)
    mEdit->setPoints(*mCurrentFirst, *mCurrentArc, *mCurrentSecond, *mCurrentCentre);
}

void QorGripDimensionsAngle::dimDataDeleted()
{
  drop(mEdit, mSetter.get());
}

void QorGripDimensionsAngle::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  if (mEdit)
    mEdit->setInvisible(off);
}

void QorGripDimensionsAngle::setPointsAndCentre(const KyGePoint3d& first, const KyGePoint3d& arc,
                                                const KyGePoint3d& second,
                                                const KyGePoint3d& centre)
{
  // One point on the centre rejects the whole call and leaves the earlier points in place, because
  // its leg would have no direction to measure.
  if (mFollowsGrip || onCentre(first, centre) || onCentre(arc, centre) || onCentre(second, centre))
    return;
  const KyGeVector3d leg = first - centre;
  // Points all along the first leg make no angle: they collapse onto it.
  if (leg.angleTo(arc - centre) < kAngleTol && leg.angleTo(second - centre) < kAngleTol) {
    mCurrentFirst = mCurrentArc = mCurrentSecond = first;
  } else {
    mCurrentFirst = first;
    mCurrentArc = arc;
    mCurrentSecond = second;
  }
  mCurrentCentre = centre;
}

void QorGripDimensionsAngle::setPoints(const KyGePoint3d& first, const KyGePoint3d& arc,
                                       const KyGePoint3d& second)
{
  if (mFollowsGrip)
    return;
  mCurrentFirst = first;
  mCurrentArc = arc;
  mCurrentSecond = second;
  // The centre has to be filled before the early return below, or update would find the set
  // incomplete and ignore the new points.
  if (!mCurrentCentre)
    mCurrentCentre = mCentre;
  // Two equal points fix no single circle, so the last centre is kept, as it is when circle.set
  // does not return eOk.
  if (first.isEqualTo(arc) || first.isEqualTo(second) || arc.isEqualTo(second))
    return;
  KyGeCircArc3d circle;
  if (circle.set(first, arc, second) == Kymo::eOk)
    mCurrentCentre = circle.center();
}

// Turns the current first point about the current centre; both stay put. With the centre at the
// origin, the first point at (1, 0), the normal along Z and 90 degrees, the arc point lands at 45
// degrees and the second at (0, 1). NaN and infinity are ignored, since rotating by them would
// spoil the points.
void QorGripDimensionsAngle::setAngle(double angle)
{
  if (mFollowsGrip || !hasCurrentPoints() || !std::isfinite(angle))
    return;
  const KyGeVector3d v = *mCurrentFirst - *mCurrentCentre;
  if (nearZero(angle)) {
    mCurrentArc = mCurrentSecond = *mCurrentCentre + v;
    return;
  }
  KyGeVector3d half = v, whole = v;
  half.rotateBy(angle / 2, mAngleNormal);
  whole.rotateBy(angle, mAngleNormal);
  mCurrentArc = *mCurrentCentre + half;
  mCurrentSecond = *mCurrentCentre + whole;
}

// ---- a grip turning about a centre ----

QorGripDimensionsAngleDelta::QorGripDimensionsAngleDelta(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> totalSetter,
    QorRefPtr<QorGripDimSetValue> deltaSetter, const KyGePoint3d& first, const KyGePoint3d& arc,
    const KyGePoint3d& centre, const KyGeVector3d& normal, const KyGeVector3d& referenceAxis,
    double offset, bool deltaFocal)
    : QorGripDimensionsAngle(grip, std::move(totalSetter), first, arc, centre, normal,
                             referenceAxis, offset, 0, 0),
      mDeltaSetter(std::move(deltaSetter)), mReferenceDirection(unitOr(first - centre, {})),
      mDeltaFocal(deltaFocal)
{
  // Each setter learns which set it serves; convertValue later tells the two apart by comparing
  // pointers.
  if (valueSetter())
    valueSetter()->setDimensionSet(this);
  if (mDeltaSetter)
    mDeltaSetter->setDimensionSet(this);
  // With the first leg at 0 degrees, an arc point at 315 and a grip at 270 give true, while 45 and
  // 90 give false. A first point on the centre leaves nothing to measure from and gives false.
  mSense = !mReferenceDirection.isZeroLength() && angleOf(arc) > angleOf(basePoint());
}

// mReference has no setter and the base destructor drops mEdit, so only mChange needs detaching
// here.
QorGripDimensionsAngleDelta::~QorGripDimensionsAngleDelta()
{
  drop(mChange, mDeltaSetter.get());
}

// A point on the centre reads as 0. Without the final test, rounding could make a point on the
// first leg read as almost 360 degrees.
double QorGripDimensionsAngleDelta::angleOf(const KyGePoint3d& p) const
{
  const KyGeVector3d v = p - centre();
  if (v.isZeroLength() || mReferenceDirection.isZeroLength())
    return 0.0;
  const double angle = angleInPlane(v.normal(), centre(), mReferenceDirection, angleNormal());
  return std::abs(angle - kTwoPi) < kAngleTol ? 0.0 : angle;
}

// Gives the signed angle and a point half way along it, on the circle through the first point.
// With the first leg at 0 and a grip turned from 90 to 120 degrees, the total is 120 with its
// point at 60 and the change 30 with its point at 105. With mSense set, angles run backwards: from
// 270 to 300 the total is -60 and the change is 30, from -90 to -60.
QorGripDimensionsAngleDelta::Arc QorGripDimensionsAngleDelta::arcFor(int kind) const
{
  const KyGePoint3d& o = centre();
  if (kind == kReference)
    return {arcPoint(), 0.0};
  if (kind != kTotal && kind != kChange)
    return {firstPoint(), 0.0};
  const KyGePoint3d b = basePoint();
  const KyGePoint3d q = grip() ? grip()->currentPoint() : b;
  // A point on the centre has no direction; the zero angle makes update collapse the dimension.
  if (onCentre(q, o) || onCentre(b, o))
    return {o, 0.0};
  const double r = firstPoint().distanceTo(o);
  auto pointAt = [&](double turn) {
    KyGeVector3d u = mReferenceDirection;
    u.rotateBy(turn, angleNormal());
    return o + r * u;
  };
  double a = angleOf(q);
  if (kind == kTotal) {
    // Zero is left alone, or a grip on the first leg would show a full turn back.
    if (mSense && !nearZero(a))
      a -= kTwoPi;
    return {pointAt(a / 2), a};
  }
  double start = angleOf(b);
  if (mSense) {
    start -= kTwoPi;
    if (!nearZero(a))
      a -= kTwoPi;
  }
  return {pointAt((a + start) / 2), a - start};
}

void QorGripDimensionsAngleDelta::hoverDimension(KyDbObjectId, double dimScale,
                                                 KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  const auto hover =
      makeDimension(firstPoint(), arcPoint(), basePoint(), nullptr, mDeltaPlacement, mDeltaOption);
  hover->setEditable(false);
  hover->setFocal(false);
  hover->setInvisible(mSwitchedOff);
  placeWithin(*hover, mDeltaPlacement, centre().distanceTo(arcPoint()), textSize() + offset());
  hover->appendDimData(dimensions);
}

void QorGripDimensionsAngleDelta::hotGripDimension(KyDbObjectId, double dimScale,
                                                   KyDbDimDataPtrArray& dimensions)
{
  if (!isEnabled())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  const KyGePoint3d b = basePoint();
  // The reference gets no setter and so takes no typed value. mChange begins with its three points
  // on the grip, meaning no change, until update spreads it.
  if (!mReference)
    mReference = makeDimension(firstPoint(), arcPoint(), b, nullptr, mDeltaPlacement, mDeltaOption);
  if (!mEdit)
    mEdit =
        makeDimension(firstPoint(), arcPoint(), b, valueSetter(), mDeltaPlacement, mDeltaOption);
  if (!mChange)
    mChange = makeDimension(b, b, b, mDeltaSetter.get(), mDeltaPlacement, mDeltaOption);
  for (QorEditDimensionAngle* dimension : {mReference.get(), mEdit.get(), mChange.get()})
    configure(*dimension, mDeltaOption);
  // Hidden until update shows it, unless the set is switched off.
  mReference->setInvisible(true);
  mEdit->setEditable(true);
  mEdit->setFocal(!mDeltaFocal);
  mChange->setEditable(true);
  mChange->setFocal(mDeltaFocal);
  mReference->setDimensionModes(true, true);
  mEdit->setDimensionModes(false, false);
  mChange->setDimensionModes(false, true);
  mReference->appendDimData(dimensions);
  mEdit->appendDimData(dimensions);
  mChange->appendDimData(dimensions);
  if (valueSetter())
    valueSetter()->setEditDimension(mEdit.get());
  if (mDeltaSetter)
    mDeltaSetter->setEditDimension(mChange.get());
}

void QorGripDimensionsAngleDelta::update(KyDbEntity*, int)
{
  if (!isEnabled() || !hasDimensions())
    return;
  const KyGePoint3d b = basePoint();
  const KyGePoint3d q = grip() ? grip()->currentPoint() : b;
  mReference->setInvisible(mSwitchedOff);
  const Arc total = arcFor(kTotal);
  const Arc change = arcFor(kChange);
  // Two text sizes here against one in hover: with text size 2 and offset 3, the dimensions go
  // onto the legs below a distance of 7.
  const double limit = 2 * textSize() + offset();
  const double distance = centre().distanceTo(arcPoint());
  for (QorEditDimensionAngle* dimension : {mReference.get(), mEdit.get(), mChange.get()})
    placeWithin(*dimension, mDeltaPlacement, distance, limit);
  mReference->setPoints(firstPoint(), arcPoint(), b, centre());
  if (nearZero(total.angle))
    mEdit->setPoints(firstPoint(), firstPoint(), firstPoint(), centre());
  else
    mEdit->setPoints(firstPoint(), total.point, q, centre());
  // A grip that has not turned shows no change: the dimension collapses onto it.
  if (nearZero(change.angle))
    mChange->setPoints(b, b, b, centre());
  else
    mChange->setPoints(b, change.point, q, centre());
  // measuredValue has to be read after the setPoints calls above. A reference of 90 and a total of
  // 120 degrees draw the total at 2 * s with its lines and the reference at s without them; equal
  // values favour the reference.
  const double s = size();
  // The larger of the two is drawn at double size, with the extension lines.
  const bool totalLarger = std::abs(mReference->measuredValue()) < std::abs(mEdit->measuredValue());
  mReference->setSize(totalLarger ? s : 2 * s);
  mEdit->setSize(totalLarger ? 2 * s : s);
  mReference->setDimensionModes(totalLarger, totalLarger);
  mEdit->setDimensionModes(!totalLarger, !totalLarger);
  mChange->setSize(s);
  mChange->setDimensionModes(mSense, !mSense);
}

void QorGripDimensionsAngleDelta::dimDataDeleted()
{
  mReference.reset();
  drop(mEdit, valueSetter());
  drop(mChange, mDeltaSetter.get());
}

void QorGripDimensionsAngleDelta::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  for (QorEditDimensionAngle* dimension : {mReference.get(), mEdit.get(), mChange.get()})
    if (dimension)
      dimension->setInvisible(off);
}

// Returns false with the value unchanged for a null setter or one that is not this set's. For a
// change it compares the grip's angles from the first leg before and after the drag: from 90 to 60
// degrees a typed 30 becomes -30, from 90 to 120 it stays 30.
bool QorGripDimensionsAngleDelta::convertValue(QorGripDimSetValue* setter,
                                               const KyGeVector3d& offset, double value,
                                               double& result)
{
  result = value;
  if (!setter)
    return false;
  if (setter == valueSetter()) {
    result = withinTurn(value);
    return true;
  }
  if (setter != mDeltaSetter.get())
    return false;
  const KyGePoint3d& o = centre();
  if (!onCentre(firstPoint(), o)) {
    const KyGeVector3d w = (firstPoint() - o).normal();
    KyGeVector3d y = w;
    // An option other than 1 flips the y axis and so the comparison: 90 and 60 then read as 270
    // and 300, and a typed 30 stays positive.
    const bool reversed = mDeltaOption && *mDeltaOption != 1;
    y.rotateBy(reversed ? -std::numbers::pi / 2 : std::numbers::pi / 2, normal());
    const KyGePlane plane(o, w, y);
    auto below = [](double a) { return a >= kTwoPi ? a - kTwoPi : a; };
    const KyGeVector3d fromCentre = basePoint() - o;
    // The parameter offset is the drag vector and hides the offset() method here.
    const double dragged = below((fromCentre + offset).angleOnPlane(plane));
    const double started = below(fromCentre.angleOnPlane(plane));
    // A change typed while the grip turns against the plane's sense counts the other way.
    if (started > dragged)
      result = -result;
  }
  result = withinTurn(result);
  return true;
}
