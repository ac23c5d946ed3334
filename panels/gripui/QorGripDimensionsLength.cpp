// QorGripDimensionsLength.cpp - the length, delta and projected delta
// dimension sets of grips.
#include "QorGripDimensionsLength.h"

#include <cmath>
#include <numbers>

#include "KyDbDimension.h"
#include "KyDbGripData.h"
#include "QorClassInfoRecord.h"
#include "QorGripDimensionSupport.h"
#include "QorPanelsApp.h"
#include "QorResourceManager.h"
#include "QorStreamKymo.h"

// Shows live length dimensions while a grip is dragged: one length, a before/new/change trio, the
// same trio dropped onto a plane, and a scaled, labelled single length. The host first asks for
// records through hoverDimension() or hotGripDimension(), which build the dimension objects and
// point the value setters at the editable ones. From then on update() moves those objects by the
// update mode, reading the grip's current point. The setters hold plain pointers to objects owned
// here, so dimDataDeleted() and the destructors clear those pointers before the objects go.
// Derived sets change the geometry by overriding endPoint(), gripPoint(), normal() and
// offsetDirection().
KYRX_DEFINE_MEMBERS(QorGripDimensionsLength, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsLength, QorGripDimensions, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsLengthDelta, QorGripDimensionsLength, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsLengthDelta, QorGripDimensionsLength, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsLengthDeltaProjected, QorGripDimensionsLengthDelta, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsLengthDeltaProjected, QorGripDimensionsLengthDelta,
               gQorPanelsModule, -1, -1);

KYRX_DEFINE_MEMBERS(QorGripDimensionsLengthScale, QorGripDimensionsLength, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsLengthScale, QorGripDimensionsLength, gQorPanelsModule, -1, -1);

using namespace QorGripDimensionSupport;

namespace {
constexpr double kPi = std::numbers::pi;
// Limits of the delta set's typed values, in the units the family's grips use.
constexpr double kDeltaMinimumFeet = 2.0;
constexpr double kDeltaMaximumInches = 120.0;
constexpr double kNewLengthMaximumInches = 240.0;
constexpr int kFeetCode = 30;
constexpr int kInchCode = 31;
constexpr int kProjectionColour = 7;
// What a scaled set's host dimension shows: decimal units, two places, its label.
constexpr int kDecimalUnits = 2;
constexpr int kScaledDecimals = 2;
constexpr unsigned kScaledLabel = 23863;

/// A flip and which of the two offsets one dimension takes.
struct Side {
  bool flip;
  bool second;
};

/// The reference dimension, and the delta while the length grows, by the
/// quarter of the turn o and the sense m of the offset side.
Side referenceSide(double o, bool m)
{
  // For o = π/4 and m true this gives flip and second offset, while newLengthSide() gives no flip
  // and the first offset. For turns from zero up, the two functions pick different offsets, so the
  // reference and the new length do not take the same one.
  const bool firstHalf = o >= 0.0 && o < kPi;
  return firstHalf == m ? Side{true, true} : Side{false, false};
}

/// The new length, and the delta while the length shrinks.
Side newLengthSide(double o, bool m)
{
  // The quarters alternate both answers: with m true, o = π/4 gives {false, false}, 3π/4 gives
  // {true, false}, 5π/4 gives {false, true} and 7π/4 gives {true, true}. With m false both members
  // are inverted. A turn of exactly π/2 still counts as the first quarter.
  if (o <= kPi / 2)
    return m ? Side{false, false} : Side{true, true};
  if (o < kPi)
    return m ? Side{true, false} : Side{false, true};
  if (o < 3 * kPi / 2)
    return m ? Side{false, true} : Side{true, false};
  return m ? Side{true, true} : Side{false, false};
}
} // namespace

// ---- one length ----

QorGripDimensionsLength::QorGripDimensionsLength(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter, const KyGePoint3d& start,
    const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, double offset, unsigned flagWord, unsigned editFlags)
    : QorGripDimensionsLength(grip, std::move(valueSetter), start,
                              grip ? grip->gripPoint() : KyGePoint3d::kOrigin, offsetDirection,
                              normal, referenceAxis, offset, flagWord, editFlags)
{
  // The constructor delegated to has set this up as a fixed-points set. Clearing the points and
  // setting mFree sends update() to the update modes instead of updateFixed().
  mFixedStart.reset();
  mFixedEnd.reset();
  mFree = true;
}

QorGripDimensionsLength::QorGripDimensionsLength(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter, const KyGePoint3d& start,
    const KyGePoint3d& end, const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, double offset, unsigned flagWord, unsigned editFlags)
    : QorGripDimensions(grip, flagWord), mStart(start), mEnd(end), mFixedStart(start),
      mFixedEnd(end), mSetter(std::move(valueSetter)), mOffset(offset), mFree(false),
      mEditFlags(normalizeEditFlags(editFlags))
{
  // The second direction has to be in place before setFrame(), which reads it to orient the
  // normal.
  setSecondDirection(unitOr(referenceAxis, KyGeVector3d::kZAxis));
  setFrame(offsetDirection, normal);
  const KyGeVector3d along = end - start;
  // Taken once, from the points given here, and not recomputed when the end moves. Coincident
  // points leave a zero vector, which the methods that use the direction have to test for.
  mMeasuring = along.isZeroLength() ? KyGeVector3d() : along.normal();
}

QorGripDimensionsLength::~QorGripDimensionsLength()
{
  drop(mHot, mSetter.get());
}

unsigned QorGripDimensionsLength::normalizeEditFlags(unsigned editFlags)
{
  // Flag word 2 becomes 3, while 0 and 1 stay as they are.
  return (editFlags & kFocal) ? editFlags | kEditable : editFlags;
}

void QorGripDimensionsLength::setFrame(const KyGeVector3d& offsetDirection,
                                       const KyGeVector3d& normal)
{
  mOffsetDirection = unitOr(offsetDirection, KyGeVector3d());
  mNormal = towards(unitOr(normal, KyGeVector3d::kZAxis), secondDirection());
}

KyGePoint3d QorGripDimensionsLength::gripPoint() const
{
  return grip() ? grip()->gripPoint() : mEnd;
}

void QorGripDimensionsLength::setPositiveDirection(const KyGeVector3d& direction)
{
  if (!direction.isZeroLength())
    mPositive = direction.normal();
}

void QorGripDimensionsLength::replacePositiveDirection(const KyGeVector3d& direction)
{
  // A set that was given no positive direction does not gain one here, so its dimensions keep
  // their own default.
  if (mPositive && !direction.isZeroLength())
    mPositive = direction.normal();
}

void QorGripDimensionsLength::setFixedPoints(const KyGePoint3d& start, const KyGePoint3d& end)
{
  if (mFree)
    return;
  mFixedStart = start;
  mFixedEnd = end;
}

bool QorGripDimensionsLength::flipSwitch() const
{
  // With offset direction Y and measuring direction X the product is -Z, so a normal of Z gives
  // false and -Z gives true. A zero measuring direction, or one parallel to the offset direction,
  // gives false.
  const KyGeVector3d side = offsetDirection().crossProduct(measuringDirection());
  return !side.isZeroLength() && side.isCodirectionalTo(normal());
}

std::unique_ptr<QorEditDimensionLength>
QorGripDimensionsLength::makeDimension(const KyGePoint3d& start, const KyGePoint3d& end,
                                       bool flipForm, QorGripDimSetValue* setter) const
{
  // The frame is read through the virtual normal() and offsetDirection(), so the projected set
  // gets dimensions lying in its plane without overriding this method. The caller owns the result;
  // a null setter makes a dimension that hands its value to nobody here.
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  if (flipForm)
    return std::make_unique<QorEditDimensionLength>(start, end, flipSwitch(), normal(), mOffset,
                                                    setter, owner, false);
  return std::make_unique<QorEditDimensionLength>(start, end, offsetDirection(), normal(), mOffset,
                                                  setter, owner, false);
}

KyGePoint3d QorGripDimensionsLength::extended(const KyGePoint3d& point) const
{
  const KyGeVector3d along = measuringDirection();
  return along.isZeroLength() ? point : point + mHoverExtension * along;
}

void QorGripDimensionsLength::handPositiveDirection(QorEditDimensionLength& dimension) const
{
  if (mPositive)
    dimension.setPositiveDirection(*mPositive);
}

void QorGripDimensionsLength::drop(std::unique_ptr<QorEditDimensionLength>& dimension,
                                   QorGripDimSetValue* setter)
{
  // The setter would otherwise hand the session a dimension that is gone.
  if (setter && dimension && setter->editDimension() == dimension.get())
    setter->setEditDimension(nullptr);
  // Has to come after the comparison, since the pointer is needed to tell whether the setter still
  // refers to this dimension. A setter that has moved on to another one keeps it.
  dimension.reset();
}

void QorGripDimensionsLength::hoverDimension(KyDbObjectId, double dimScale,
                                             KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  // Built on the first hover and kept, so its points, including the hover extension, stay as they
  // were then until dimDataDeleted() lets it go. Size, visibility and positive direction are
  // refreshed on every call.
  if (!mHover)
    mHover = makeDimension(mStart, extended(endPoint()), mUpdateMode == 1, nullptr);
  handPositiveDirection(*mHover);
  mHover->setEditable(false);
  mHover->setFocal(false);
  mHover->setSize(dimScale);
  mHover->setInvisible(mSwitchedOff);
  mHover->appendDimData(dimensions);
}

void QorGripDimensionsLength::hotGripDimension(KyDbObjectId, double dimScale,
                                               KyDbDimDataPtrArray& dimensions)
{
  if (!isEnabled())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  // Kept between calls, so a repeated request does not throw away the points that update() has
  // moved. The form is chosen at creation: changing the update mode later does not rebuild the
  // dimension.
  if (!mHot)
    mHot = makeDimension(mStart, endPoint(), mUpdateMode == 1, mSetter.get());
  handPositiveDirection(*mHot);
  mHot->setEditable(mEditFlags & kEditable);
  mHot->setFocal(mEditFlags & kFocal);
  mHot->setSize(dimScale);
  mHot->setInvisible(mSwitchedOff);
  mHot->appendDimData(dimensions);
  if (mSetter)
    mSetter->setEditDimension(mHot.get());
}

void QorGripDimensionsLength::update(KyDbEntity*, int)
{
  if (!isEnabled())
    return;
  // Fixed-points mode wins over the update mode, which is not looked at in that case.
  if (!mFree) {
    updateFixed();
    return;
  }
  switch (mUpdateMode) {
  case 0:
    updateFollow();
    break;
  case 1:
    updateFollowAligned();
    break;
  case 2:
    updateSliding();
    break;
  case 3:
    updateSlidingClamped();
    break;
  default:
    break;
  }
}

void QorGripDimensionsLength::updateFixed()
{
  if (!mHot || !mFixedStart || !mFixedEnd)
    return;
  mHot->setPoints(*mFixedStart, *mFixedEnd);
  // Points given by the owner show for this one update.
  mFixedStart = mStart;
  mFixedEnd = mEnd;
}

void QorGripDimensionsLength::updateFollow()
{
  // The start stays where makeDimension() put it. The set's stored end is not changed either, so
  // endPoint() still gives the point from construction.
  if (mHot && grip())
    mHot->setPoint(grip()->currentPoint());
}

void QorGripDimensionsLength::updateFollowAligned()
{
  updateFollow();
}

void QorGripDimensionsLength::updateSliding()
{
  if (!mHot || !grip())
    return;
  const KyGePoint3d q = grip()->currentPoint();
  // The part of the drag along the offset direction moves the start too, so the line slides with
  // the grip and stays square to that direction. With start (0,0), grip (10,0), offset direction Y
  // and the grip now at (12,3), d is 3 and the line runs from (0,3) to (12,3).
  const double d = (q - grip()->gripPoint()).dotProduct(mOffsetDirection);
  mHot->setPoints(mStart + d * mOffsetDirection, q);
}

void QorGripDimensionsLength::updateSlidingClamped()
{
  if (!mHot || !grip())
    return;
  const KyGePoint3d q = grip()->currentPoint();
  const double d = (q - grip()->gripPoint()).dotProduct(mOffsetDirection);
  // On the negative side the line is held at the start instead of sliding. With the same start and
  // grip and the current point at (12,-3), d is -3, so the end is lifted back to (12,0) and the
  // line runs from (0,0).
  if (d > 0.0)
    mHot->setPoints(mStart + d * mOffsetDirection, q);
  else
    mHot->setPoints(mStart, q - d * mOffsetDirection);
}

void QorGripDimensionsLength::dimDataDeleted()
{
  // The hover dimension was made without a setter, so there is no pointer to clear. The next
  // request builds both afresh.
  mHover.reset();
  drop(mHot, mSetter.get());
}

void QorGripDimensionsLength::refresh()
{
  for (QorEditDimensionLength* dimension : {mHover.get(), mHot.get()})
    if (dimension)
      dimension->setSize(size());
}

void QorGripDimensionsLength::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  // The hover dimension is left alone here; it takes up the stored flag at the next
  // hoverDimension() call.
  if (mHot)
    mHot->setInvisible(off);
}

void QorGripDimensionsLength::setFocal(bool on)
{
  if (mHot)
    mHot->setFocal(on);
}

void QorGripDimensionsLength::setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  // When start and end coincide there is no measuring direction, so the direction square to the
  // offset direction and the normal stands in for it.
  KyGeVector3d v = mMeasuring;
  if (v.isZeroLength() && !mOffsetDirection.isParallelTo(mNormal))
    v = mOffsetDirection.crossProduct(mNormal);
  // Axes that do not run along the measured line are refused and the old frame stays whole. A sign
  // difference is accepted, since only parallelism is tested.
  if (v.isZeroLength() || !xAxis.isParallelTo(v))
    return;
  mOffsetDirection = unitOr(yAxis, mOffsetDirection);
  // Uses the offset direction just replaced above. Measuring along X with a y axis of Y gives X ×
  // Y = Z before the turn towards the second direction.
  mNormal = towards(unitOr(v.crossProduct(mOffsetDirection), mNormal), secondDirection());
}

// ---- before, after and the change ----

/// The absolute values the three dimensions measure.
struct QorGripDimensionsLengthDelta::Lengths {
  double reference, newLength, delta;
  // Strict, so an unchanged length is laid out like a shrinking one.
  bool longer() const { return reference < newLength; }
};

// The base gets zero edit flags because hotGripDimension() makes the new length and the delta
// editable itself, and deltaFocal decides which of them has the focus. Whether the set starts at
// its base is settled here once, from the grip point at construction.
QorGripDimensionsLengthDelta::QorGripDimensionsLengthDelta(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> newLengthSetter,
    QorRefPtr<QorGripDimSetValue> deltaSetter, const KyGePoint3d& start,
    const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, double offset, bool deltaFocal)
    : QorGripDimensionsLength(grip, std::move(newLengthSetter), start, offsetDirection, normal,
                              referenceAxis, offset, 0, 0),
      mSecondOffset(offset), mDeltaSetter(std::move(deltaSetter)), mDeltaFocal(deltaFocal),
      mStartsAtBase(grip && grip->gripPoint().isEqualTo(start))
{
}

QorGripDimensionsLengthDelta::~QorGripDimensionsLengthDelta()
{
  // The base destructor drops the new length with its own setter. The reference has no setter and
  // goes with its owning pointer.
  drop(mDelta, mDeltaSetter.get());
}

void QorGripDimensionsLengthDelta::hoverDimension(KyDbObjectId, double dimScale,
                                                  KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  // The host keeps the record; the dimension is not needed after.
  const auto hover = makeDimension(startPoint(), extended(gripPoint()), updateMode() == 2, nullptr);
  hover->setEditable(false);
  hover->setFocal(false);
  hover->setSize(size());
  hover->setInvisible(isHidden());
  hover->appendDimData(dimensions);
}

void QorGripDimensionsLengthDelta::hotGripDimension(KyDbObjectId, double dimScale,
                                                    KyDbDimDataPtrArray& dimensions)
{
  if (dimScale > 0.0)
    setTextSize(dimScale);
  // Before the first update the reference and the new length both run from the start to this
  // point, and the delta is an empty span at it. Existing dimensions are reused, not moved back.
  const KyGePoint3d p = extended(gripPoint());
  const bool flipForm = updateMode() == 2;
  if (!mReference)
    mReference = makeDimension(startPoint(), p, flipForm, nullptr);
  if (!mHot)
    mHot = makeDimension(startPoint(), p, flipForm, valueSetter());
  if (!mDelta)
    mDelta = makeDimension(p, p, flipForm, mDeltaSetter.get());
  for (QorEditDimensionLength* dimension : {mReference.get(), mHot.get(), mDelta.get()}) {
    handPositiveDirection(*dimension);
    dimension->setSize(size());
  }
  // Reference and new length still coincide, so the reference stays hidden until update() shows
  // it.
  mReference->setInvisible(true);
  mHot->setEditable(true);
  mHot->setFocal(!mDeltaFocal);
  mHot->setInvisible(isHidden());
  mDelta->setEditable(true);
  mDelta->setFocal(mDeltaFocal);
  mDelta->setInvisible(isHidden());
  if (updateMode() == 1)
    setLines(false, false, false, false, true, false);
  else
    setLines(true, true, false, false, false, true);
  mDelta->setMinimum(kDeltaMinimumFeet, kFeetCode);
  mDelta->setMaximum(kDeltaMaximumInches, kInchCode);
  mHot->setMaximum(kNewLengthMaximumInches, kInchCode);
  mReference->appendDimData(dimensions);
  // The order in the array is reference, focal, other: with the delta focal that is reference,
  // delta, new length.
  QorEditDimensionLength* focal = mDeltaFocal ? mDelta.get() : mHot.get();
  QorEditDimensionLength* other = mDeltaFocal ? mHot.get() : mDelta.get();
  focal->appendDimData(dimensions);
  other->appendDimData(dimensions);
  if (valueSetter())
    valueSetter()->setEditDimension(mHot.get());
  if (mDeltaSetter)
    mDeltaSetter->setEditDimension(mDelta.get());
}

QorGripDimensionsLengthDelta::Lengths QorGripDimensionsLengthDelta::lengths() const
{
  // All three dimensions must exist; update() checks this before it calls the mode methods. The
  // values follow the points, so set those first.
  return {std::abs(mReference->measuredValue()), std::abs(mHot->measuredValue()),
          std::abs(mDelta->measuredValue())};
}

void QorGripDimensionsLengthDelta::setLines(bool r1, bool r2, bool n1, bool n2, bool d1, bool d2)
{
  mReference->setDimensionModes(r1, r2);
  mHot->setDimensionModes(n1, n2);
  mDelta->setDimensionModes(d1, d2);
}

void QorGripDimensionsLengthDelta::setSizes(double reference, double newLength, double delta)
{
  mReference->setSize(reference);
  mHot->setSize(newLength);
  mDelta->setSize(delta);
}

void QorGripDimensionsLengthDelta::update(KyDbEntity*, int)
{
  if (!isEnabled() || !hasDimensions() || !grip())
    return;
  // The base class reads the end back; the projected set drops it onto its plane.
  setEndPoint(grip()->currentPoint());
  // Ends the hiding done in hotGripDimension(), unless the whole set is switched off.
  mReference->setInvisible(isHidden());
  switch (updateMode()) {
  case 0:
    updateFollow();
    break;
  case 1:
    updateFollowAligned();
    break;
  case 2:
    updateSliding();
    break;
  case 3:
    updateSlidingClamped();
    break;
  case 4:
    updateShiftedClamped();
    break;
  default:
    break;
  }
  // Runs after the mode method, which may have set sizes, modes and positions of its own; placed
  // earlier, these settings would be overwritten.
  if (!startsAtBase())
    return;
  // Nothing was measured before the drag: only the new length shows.
  mDelta->setInvisible(true);
  mReference->setSize(size());
  mReference->setDimensionModes(true, true);
  mHot->setSize(size());
  mHot->setDimensionModes(false, false);
}

bool QorGripDimensionsLengthDelta::newLengthIsZero() const
{
  // Compared within the point tolerance, as a drag back to the start rarely measures exactly zero.
  return std::abs(mHot->measuredValue()) <= KyGeContext::gTol.equalPoint();
}

void QorGripDimensionsLengthDelta::updateFollow()
{
  const KyGePoint3d e = endPoint();
  mHot->setPoint(e);
  mDelta->setPoint(e);
  const double s = size();
  const Lengths l = lengths();
  // The longest of the three gets the double size. With the start at 0 and the grip at 10 on one
  // line, a drag to -3 measures 10, 3 and 13 and lands here; 15 gives 10, 15 and 5 and takes the
  // second branch; 4 gives 10, 4 and 6 and takes the last.
  if (l.delta > l.reference && l.newLength < l.delta) {
    setSizes(s, s, 2 * s);
    setLines(false, true, true, true, false, false);
  } else if (l.longer()) {
    setSizes(s, 2 * s, s);
    setLines(true, true, false, false, false, true);
  } else {
    setSizes(2 * s, s, s);
    setLines(false, false, true, true, true, newLengthIsZero());
  }
}

void QorGripDimensionsLengthDelta::updateFollowAligned()
{
  const KyGePoint3d s = startPoint();
  const KyGePoint3d g = gripPoint();
  const KyGePoint3d e = endPoint();
  const KyGeVector3d v = g - s, w = e - s;
  // Without two real directions there is no angle to turn by, so the dimensions stay as the last
  // update left them.
  if (v.isZeroLength() || w.isZeroLength())
    return;
  const KyGeVector3d n = normal();
  // The turn about the start that carries the old direction v onto the new direction w. It picks
  // the sides below and brings old and new length onto one line for the delta.
  const double o = angleInPlane(w, s, v, n);
  const bool longer = w.length() > v.length();
  const KyGeVector3d side = measuringDirection().crossProduct(offsetDirection());
  // The cross product here is in the opposite order to flipSwitch(): measuring direction X, offset
  // direction Y and normal Z give true.
  const bool m = !side.isZeroLength() && side.isCodirectionalTo(n);
  auto place = [&](QorEditDimensionLength& dimension, Side at, const KyGePoint3d& from,
                   const KyGePoint3d& to) {
    dimension.setOffset(at.second ? mSecondOffset : offset());
    dimension.setPoints(from, to);
    if (at.flip)
      dimension.flipSide();
  };
  place(*mReference, referenceSide(o, m), s, g);
  place(*mHot, newLengthSide(o, m), s, e);
  // The delta lies on the longer of the two lines and takes that line's side and offset. With
  // start (0,0), grip (10,0) and a quarter turn to (0,15), the end is turned back to (15,0) and
  // the delta runs from (10,0), measuring 5. At (0,6) the grip is turned forward to (0,10) and the
  // delta runs from there to (0,6), measuring 4.
  if (longer) {
    KyGePoint3d back = e;
    back.rotateBy(-o, n, s);
    place(*mDelta, referenceSide(o, m), g, back);
    mDelta->setDimensionModes(true, false);
  } else {
    KyGePoint3d turned = g;
    turned.rotateBy(o, n, s);
    place(*mDelta, newLengthSide(o, m), turned, e);
    mDelta->setDimensionModes(false, true);
  }
  if (!positiveDirection())
    return;
  // The stored direction only says that one is wanted; the vectors handed on follow the drag. The
  // delta gets the direction of the line it was placed on.
  mHot->setPositiveDirection(w);
  mDelta->setPositiveDirection(longer ? v : w);
}

void QorGripDimensionsLengthDelta::updateSliding()
{
  const KyGePoint3d s = startPoint();
  const KyGePoint3d e = endPoint();
  const KyGeVector3d along = measuringDirection();
  if (along.isZeroLength() || (e - s).isZeroLength())
    return;
  // The old length is turned to point along the new one, so all three share a line through the
  // start. With grip (10,0), measuring direction X and the end at (0,15), the turned point is
  // (0,10) and the delta measures 5.
  const double o = angleInPlane(e - s, s, along, normal());
  KyGePoint3d turned = gripPoint();
  turned.rotateBy(o, normal(), s);
  if (positiveDirection()) {
    // Overwrites the stored direction, so a later hotGripDimension() call hands on the dragged one
    // too.
    replacePositiveDirection(e - s);
    for (QorEditDimensionLength* dimension : {mReference.get(), mHot.get(), mDelta.get()})
      handPositiveDirection(*dimension);
  }
  mReference->setPoint(turned);
  mHot->setPoint(e);
  mDelta->setPoints(turned, e);
  sizeByLength(true);
}

void QorGripDimensionsLengthDelta::sizeByLength(bool flipDelta)
{
  const double s = size();
  // Compares what the dimensions measure now, so callers set the points first. The longer of
  // reference and new length gets the double size.
  if (lengths().longer()) {
    setSizes(s, 2 * s, s);
    setLines(true, true, false, false, false, true);
    return;
  }
  setSizes(2 * s, s, s);
  if (flipDelta)
    mDelta->flipSide();
  setLines(false, false, true, true, true, newLengthIsZero());
}

void QorGripDimensionsLengthDelta::shiftBy(bool clamped)
{
  const KyGeVector3d u = offsetDirection();
  const KyGePoint3d g = gripPoint();
  KyGePoint3d e = endPoint();
  // Signed distance of the drag along the offset direction. With start (0,0), grip (10,0),
  // direction Y and the end at (12,3), d is 3: the reference runs (0,3) to (10,3), the new length
  // (0,3) to (12,3), and the delta measures 2.
  const double d = (e - g).dotProduct(u);
  KyGePoint3d p = startPoint() + d * u, moved = g + d * u;
  // Keeps the reference at its original place when the drag goes to the negative side. An end at
  // (12,-3) is brought back to (12,0), so the three lines still share one level.
  if (clamped && d <= 0.0) {
    p = startPoint();
    moved = g;
    e = e - d * u;
  }
  mReference->setPoints(p, moved);
  mHot->setPoints(p, e);
  mDelta->setPoints(moved, e);
  sizeByLength(false);
}

void QorGripDimensionsLengthDelta::updateSlidingClamped()
{
  // In this set mode 3 moves with the drag to either side; holding at the start is left to mode 4.
  shiftBy(false);
}

void QorGripDimensionsLengthDelta::updateShiftedClamped()
{
  shiftBy(true);
}

void QorGripDimensionsLengthDelta::dimDataDeleted()
{
  // No setter points at the reference, so it can go directly.
  mReference.reset();
  drop(mHot, valueSetter());
  drop(mDelta, mDeltaSetter.get());
}

void QorGripDimensionsLengthDelta::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  for (QorEditDimensionLength* dimension : {mReference.get(), mHot.get(), mDelta.get()})
    if (dimension)
      dimension->setInvisible(off);
}

void QorGripDimensionsLengthDelta::setFocal(bool on)
{
  // The focus goes to the dimension chosen at construction. Before hotGripDimension() has built it
  // the call has no effect.
  if (QorEditDimensionLength* focal = mDeltaFocal ? mDelta.get() : mHot.get())
    focal->setFocal(on);
}

void QorGripDimensionsLengthDelta::setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  const KyGeVector3d along = measuringDirection();
  if (along.isZeroLength() || !xAxis.isParallelTo(along))
    return;
  setFrame(yAxis, along.crossProduct(unitOr(yAxis, offsetDirection())));
}

// ---- measured in a plane ----

QorGripDimensionsLengthDeltaProjected::QorGripDimensionsLengthDeltaProjected(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> newLengthSetter,
    QorRefPtr<QorGripDimSetValue> deltaSetter, const KyGePoint3d& start,
    const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, const KyGeVector3d& planeNormal, double offset,
    bool deltaFocal)
    : QorGripDimensionsLengthDelta(grip, std::move(newLengthSetter), std::move(deltaSetter), start,
                                   offsetDirection, normal, referenceAxis, offset, deltaFocal),
      mPlane(start, towards(unitOr(planeNormal, KyGeVector3d::kZAxis), secondDirection())),
      mStartCopy(start), mOffsetCopy(unitOr(offsetDirection, KyGeVector3d())),
      mNormalCopy(towards(unitOr(normal, KyGeVector3d::kZAxis), secondDirection()))
{
}

KyGeVector3d QorGripDimensionsLengthDeltaProjected::offsetDirection() const
{
  const KyGeVector3d n = mPlane.normal();
  // Takes out the part along the plane's normal. With normal Z, an offset direction of (0.6, 0,
  // 0.8) leaves (0.6, 0, 0), which is returned as X. A direction along the normal leaves nothing,
  // and the set's given normal is used instead.
  const KyGeVector3d inPlane = mOffsetCopy - mOffsetCopy.dotProduct(n) * n;
  return inPlane.isZeroLength() ? mNormalCopy : inPlane.normal();
}

KyGePoint3d QorGripDimensionsLengthDeltaProjected::endPoint() const
{
  // Reads the grip afresh on each call, so the end stored by update() does not matter here.
  // Without a grip the length shrinks to nothing at the start.
  return grip() ? grip()->currentPoint().orthoProject(mPlane) : mStartCopy;
}

KyGePoint3d QorGripDimensionsLengthDeltaProjected::gripPoint() const
{
  return grip() ? grip()->gripPoint().orthoProject(mPlane) : mStartCopy;
}

void QorGripDimensionsLengthDeltaProjected::draw(QorStreamKymo* stream)
{
  // Returning before the colour is pushed keeps push and pop paired.
  if (!stream || !grip())
    return;
  const KyGePoint3d current = grip()->currentPoint();
  const KyGePoint3d dropped = current.orthoProject(mPlane);
  stream->pushColorIndex(kProjectionColour);
  stream->line3d(mStartCopy, current);
  stream->line3d(current, dropped);
  stream->line3d(dropped, mStartCopy);
  stream->popColor();
}

// ---- one length, scaled and labelled ----

QorGripDimensionsLengthScale::QorGripDimensionsLengthScale(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter, const KyGePoint3d& start,
    const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, double offset, double scaleFactor, double sizeFactor,
    unsigned flagWord, unsigned editFlags)
    : QorGripDimensionsLength(grip, std::move(valueSetter), start, offsetDirection, normal,
                              referenceAxis, offset, flagWord, editFlags),
      mScaleFactor(scaleFactor), mSizeFactor(sizeFactor), mLabel(labelText())
{
}

// Typed edits go through the same base setter as for a plain length; the two factors are used only
// when a dimension is requested.
QorGripDimensionsLengthScale::QorGripDimensionsLengthScale(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter, const KyGePoint3d& start,
    const KyGePoint3d& end, const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
    const KyGeVector3d& referenceAxis, double offset, double scaleFactor, double sizeFactor,
    unsigned flagWord, unsigned editFlags)
    : QorGripDimensionsLength(grip, std::move(valueSetter), start, end, offsetDirection, normal,
                              referenceAxis, offset, flagWord, editFlags),
      mScaleFactor(scaleFactor), mSizeFactor(sizeFactor), mLabel(labelText())
{
}

void QorGripDimensionsLengthScale::hoverDimension(KyDbObjectId entity, double dimScale,
                                                  KyDbDimDataPtrArray& dimensions)
{
  // The base call comes first because it builds the dimension and its record, which label() then
  // changes. A scale of 2 with a size factor of 1.5 reaches the base as 3.
  QorGripDimensionsLength::hoverDimension(entity, dimScale * mSizeFactor, dimensions);
  label(hoverEditDimension());
}

void QorGripDimensionsLengthScale::hotGripDimension(KyDbObjectId entity, double dimScale,
                                                    KyDbDimDataPtrArray& dimensions)
{
  QorGripDimensionsLength::hotGripDimension(entity, dimScale * mSizeFactor, dimensions);
  label(hotEditDimension());
}

void QorGripDimensionsLengthScale::label(const QorEditDimensionLength* dimension) const
{
  // A missing dimension, a missing record or a record holding another kind of object ends quietly,
  // which covers a base call that returned before building anything.
  KyDbDimData* record = dimension ? dimension->dimData() : nullptr;
  KyDbDimension* host = record ? KyDbDimension::cast(record->dimension()) : nullptr;
  if (!host)
    return;
  host->setDimlunit(kDecimalUnits);
  host->setDimdec(kScaledDecimals);
  // Scales the displayed number and not the geometry: a length of 5 with a factor of 2 reads as
  // 10.
  host->setDimlfac(mScaleFactor);
  host->setDimensionText(mLabel);
}

std::string QorGripDimensionsLengthScale::labelText()
{
  std::string text;
  QorResourceManager::loadString(text, "QorPanels40", kScaledLabel);
  // The host puts the measurement in place of the angle brackets, so the label stays fixed while
  // the number follows the drag.
  return text + " <>";
}
