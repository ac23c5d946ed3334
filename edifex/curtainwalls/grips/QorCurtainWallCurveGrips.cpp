// QorCurtainWallCurveGrips.cpp - the third-point, angle and radius grips of
// arc-shaped curtain walls and the setters of their typed values.
#include "QorCurtainWallCurveGrips.h"

#include <cmath>
#include <numbers>
#include <string>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "QorDbCurtainWallLayout.h"
#include "QorGridAssemblyDisplay.h"
#include "QorOpeningGripSupport.h"

// Bends arc-shaped curtain walls by dragging or by typed values. The grips keep the baseline they
// read when made and rebuild the arc from it on each move, so an offset counts from the picked
// position and repeated drag calls don't add up. Typed angles are turned into such an offset and
// go through the angle grip's own move. Typed radii skip the grip's move and work on the wall's
// present arc. New baselines reach the wall through one helper, which reduces its refusals to a
// single error code.
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutCurve3rdPoint, QorGrip, 4412)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutCurveAngle, QorGrip, 4413)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutCurveRadius, QorGrip, 4414)

namespace {
bool curtainWallCurveMeet(const KyGePoint3d& a, const KyGePoint3d& b)
{
  return a.distanceTo(b) < KyGeContext::gTol.equalPoint();
}

/// No arc passes through the three: two meet, or the middle is on the chord's line.
bool curtainWallCurveDegenerate(const KyGePoint3d& start, const KyGePoint3d& mid,
                                const KyGePoint3d& end)
{
  // Tested before the line check because nearly meeting ends leave a tiny chord, from which a far
  // middle would still count as off the line.
  if (curtainWallCurveMeet(start, end) || curtainWallCurveMeet(mid, start) ||
      curtainWallCurveMeet(mid, end))
    return true;
  const KyGeVector3d chord = end - start;
  // The cross product's length is the chord's length times the middle's distance from the chord's
  // line, so this compares that distance with the tolerance without dividing. With a chord of 10
  // and a middle 2 off it, 20 is compared with 10 times the tolerance.
  return chord.crossProduct(mid - start).length() <=
         KyGeContext::gTol.equalPoint() * chord.length();
}

/// The offset within the wall's plane: an arc baseline can't leave it.
KyGeVector3d curtainWallCurveFlat(const KyGeVector3d& offset, const KyGeVector3d& normal)
{
  // The normal must have unit length here, or the part taken off would be scaled wrongly. An
  // offset of (3, 4, 5) with normal (0, 0, 2) becomes (3, 4, 0).
  const KyGeVector3d n = normal.normal();
  return offset - n * offset.dotProduct(n);
}

/// The arc as the wall's baseline; 3 for one the wall refuses.
Kymo::ErrorStatus setCurtainWallCurve(QorDbCurtainWallLayout& wall, const KyGeCircArc3d& arc,
                                      const KyGeVector3d& normal)
{
  return wall.setArcBaseline(arc, normal) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}

/// The wall's arc now, read afresh; false for a wall on no arc.
bool curtainWallCurveNow(const KyDbEntity* entity, QorCurtainWallEnds& ends, KyGeCircArc3d& arc)
{
  // The order matters: the kind and the points mean something only once the read has succeeded. On
  // false, the caller must not use `ends` or `arc`.
  return ends.read(entity) && ends.baselineKind == QorCurtainWallData::kArc &&
         arc.set(ends.start, ends.mid, ends.end) == Kymo::eOk;
}

void showCurtainWallCurve(const QorGrip& grip, const KyGePoint3d& start, const KyGePoint3d& mid,
                          const KyGePoint3d& end)
{
  // Does nothing when the grip's additional graphics are not this outline class.
  if (auto* outline =
          QorGripAdditionalGraphicsCurtainWallLayoutLocation::cast(grip.additionalGraphics().get()))
    outline->setPoints(start, mid, end);
}

void giveCurtainWallCurveGlyph(QorGrip& grip, int kind)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, kind);
  // Coloured before the hand-over, since the move leaves the local pointer empty.
  glyph->setColorFromSettings(0, 0);
  grip.setGlyph(std::move(glyph));
}

const QorGripData* curtainWallCurveGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallPlan::desc()});
}

/// The grip's arc as picked; false for a wall on no arc.
bool curtainWallPickedArc(const QorCurtainWallEnds& base)
{
  return base.baselineKind == QorCurtainWallData::kArc;
}
} // namespace

// ---- the third point ----

QorGripCurtainWallLayoutCurve3rdPoint::QorGripCurtainWallLayoutCurve3rdPoint(
    QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  // Read once; later moves are measured from this arc, not from the wall as the drag has left it.
  mBase.read(entity);
  giveCurtainWallCurveGlyph(*this, 8);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutCurve3rdPoint::applyGripMove(KyDbEntity* entity,
                                                                       const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (!curtainWallPickedArc(mBase))
    return Kymo::eInvalidInput;
  // Only the in-plane part of the drag counts. A drag straight along the normal leaves the middle
  // where it was picked.
  const KyGePoint3d mid = mBase.mid + curtainWallCurveFlat(offset, mBase.normal);
  if (curtainWallCurveDegenerate(mBase.start, mid, mBase.end))
    return Kymo::eInvalidInput;
  if (auto es =
          setCurtainWallCurve(*wall, KyGeCircArc3d(mBase.start, mid, mBase.end), mBase.normal);
      es != Kymo::eOk)
    return es;
  // Reached only after the wall took the arc, so the outline doesn't show a refused one.
  showCurtainWallCurve(*this, mBase.start, mid, mBase.end);
  return Kymo::eOk;
}

const QorGripData* QorGripCurtainWallLayoutCurve3rdPoint::gripData() const
{
  // One static record serves every grip of this class, so nothing specific to a single grip may be
  // stored in it.
  static QorGripData data(0, 2, 1, 0x50);
  return curtainWallCurveGripData(data);
}

KyRxClass* QorGripCurtainWallLayoutCurve3rdPoint::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutLocation::desc();
}

// ---- the angle ----

QorGripCurtainWallLayoutCurveAngle::QorGripCurtainWallLayoutCurveAngle(QorGripFactory* factory,
                                                                       const KyDbEntity* entity,
                                                                       int end, bool turnFlag)
    : QorGrip(factory, entity), mEnd(end), mTurnFlag(turnFlag)
{
  mBase.read(entity);
  giveCurtainWallCurveGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutCurveAngle::applyGripMove(KyDbEntity* entity,
                                                                    const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (!curtainWallPickedArc(mBase))
    return Kymo::eInvalidInput;
  // Working copies: the base must stay as picked for the next call.
  KyGePoint3d start = mBase.start, mid = mBase.mid, end = mBase.end;
  if (mEnd == 0 || mEnd == 1) {
    // The moving end, the fixed one, and the arc run from the fixed end.
    KyGePoint3d& moving = mEnd == 1 ? end : start;
    const KyGePoint3d& fixed = mEnd == 1 ? start : end;
    // The end goes where it was dragged, without being snapped to the old circle. The new arc runs
    // through the three points, so a drag off the circle changes the radius too.
    moving += curtainWallCurveFlat(offset, mBase.normal);
    if (curtainWallCurveMeet(moving, fixed))
      return Kymo::eInvalidInput;
    // Built from the picked points and always starting at the fixed end, so the angles below grow
    // from there towards the moving end, whichever end that is.
    const KyGeCircArc3d arc(fixed, mBase.mid, mEnd == 1 ? mBase.end : mBase.start);
    // Measured round the whole circle from the fixed end, not clamped to the arc.
    const KyGeCircArc3d circle(arc.center(), arc.normal(), arc.refVec(), arc.radius(),
                               arc.startAng(), arc.startAng() + 2.0 * std::numbers::pi);
    const double from = arc.startAng(), middle = circle.paramOf(mBase.mid);
    const double to = circle.paramOf(moving);
    // Drawn back past the middle (or onto it), the middle moves to halfway.
    const double onMiddle = KyGeContext::gTol.equalPoint() / arc.radius();
    // Without this the old middle would lie beyond the new end and the arc would run the wrong way
    // round. With the fixed end at 0, the middle at 45 and the end at 90 degrees, dragging the end
    // to 30 puts the middle at 15; dragging it to 60 leaves the middle at 45.
    if ((from < to && to <= middle + onMiddle) || (middle - onMiddle <= to && to < from))
      mid = arc.closestPointTo(circle.evalPoint((to + from) / 2.0));
  }
  // Unlike ends that meet, this is reported as success, with the wall and the outline left alone.
  if (curtainWallCurveDegenerate(start, mid, end))
    return Kymo::eOk;
  if (auto es = setCurtainWallCurve(*wall, KyGeCircArc3d(start, mid, end), mBase.normal);
      es != Kymo::eOk)
    return es;
  showCurtainWallCurve(*this, start, mid, end);
  return Kymo::eOk;
}

const char* QorGripCurtainWallLayoutCurveAngle::toolTip(KyDbGripData*)
{
  // Static so that the returned pointer outlives the call; the next call, on any grip of this
  // class, replaces the text.
  static std::string text;
  text = qorEdifexText(mEnd == 0 ? 4520 : 4484);
  return text.c_str();
}

const QorGripData* QorGripCurtainWallLayoutCurveAngle::gripData() const
{
  static QorGripData data(0, 2, 2, 0x41);
  return curtainWallCurveGripData(data);
}

KyRxClass* QorGripCurtainWallLayoutCurveAngle::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutLocation::desc();
}

namespace {
/// Where the typed angle puts the grip's end: turned about the centre from
/// the fixed end by a new angle, or from where it is by a change.
Kymo::ErrorStatus curtainWallTurnEnd(QorGripCurtainWallLayoutCurveAngle& grip, KyDbEntity* entity,
                                     double angle, bool isChange, KyGeVector3d& offset)
{
  // The picked arc is used rather than the wall's present one, because the grip's move adds its
  // offset to that same base.
  const QorCurtainWallEnds& base = grip.base();
  KyGeCircArc3d arc;
  if (!QorDbCurtainWallLayout::cast(entity) || !curtainWallPickedArc(base) ||
      arc.set(base.start, base.mid, base.end) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // About the arc's own normal: a clockwise arc turns the other way round.
  const KyGeVector3d axis = arc.normal();
  const bool atStart = grip.endIndex() == 0;
  const KyGePoint3d& moving = atStart ? base.start : base.end;
  // A new angle is laid off from the fixed end, a change from the moving end itself. On an arc
  // from 0 to 90 degrees, 120 typed as new puts the end at 120, while 20 typed as a change puts it
  // at 110.
  KyGePoint3d turned = isChange ? moving : (atStart ? base.end : base.start);
  // Opening the arc means turning its end forwards but its start backwards, hence the opposite
  // signs; the turn flag reverses either.
  const double sense = (atStart ? -1.0 : 1.0) * (grip.turnFlag() ? -1.0 : 1.0);
  turned.rotateBy(sense * angle, axis, arc.center());
  const KyGeVector3d moved = turned - moving;
  // Goes through the grip so that typed angles get the same checks, middle placement and outline
  // as a drag. Its different errors all become one here.
  if (grip.applyGripMove(entity, moved) != Kymo::eOk)
    return Kymo::eInvalidInput;
  offset = moved;
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus QorGripDimSetValueCurtainWallLayoutCurveAngleNew::applyValue(KyDbEntity* entity,
                                                                               double value,
                                                                               KyGeVector3d& offset)
{
  // Written as a negated comparison so that NaN is refused along with zero and negatives.
  if (!ownGrip() || !(value > 0.0) || !std::isfinite(value))
    return Kymo::eInvalidInput;
  // 450 degrees becomes 90. Exactly one full turn is kept, but it brings the moving end onto the
  // fixed one, which the grip then refuses.
  const double angle = value > 2.0 * std::numbers::pi ? value - 2.0 * std::numbers::pi : value;
  return curtainWallTurnEnd(*ownGrip(), entity, angle, false, offset);
}

Kymo::ErrorStatus
QorGripDimSetValueCurtainWallLayoutCurveAngleDelta::applyValue(KyDbEntity* entity, double value,
                                                               KyGeVector3d& offset)
{
  if (!ownGrip() || !std::isfinite(value) || std::abs(value) <= 1e-8)
    return Kymo::eInvalidInput;
  return curtainWallTurnEnd(*ownGrip(), entity, value, true, offset);
}

// ---- the radius ----

QorGripCurtainWallLayoutCurveRadius::QorGripCurtainWallLayoutCurveRadius(QorGripFactory* factory,
                                                                         const KyDbEntity* entity,
                                                                         const KyGeVector3d& radius)
    : QorGrip(factory, entity), mRadius(radius)
{
  mBase.read(entity);
  giveCurtainWallCurveGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutCurveRadius::applyGripMove(KyDbEntity* entity,
                                                                     const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // The new radius is the distance from the centre to the dragged grip, so sideways movement
  // counts as well: a radius vector of (3, 0, 0) dragged by (0, 4, 0) gives 5.
  const double radius = (curtainWallCurveFlat(offset, mBase.normal) + mRadius).length();
  if (radius < KyGeContext::gTol.equalPoint())
    return Kymo::eZeroLength;
  KyGeCircArc3d arc;
  // Rebuilt from the picked points on each call, so the radius replaces the picked one instead of
  // changing the previous drag's result.
  if (!curtainWallPickedArc(mBase) || arc.set(mBase.start, mBase.mid, mBase.end) != Kymo::eOk ||
      arc.setRadius(radius) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return setCurtainWallCurve(*wall, arc, mBase.normal);
}

const QorGripData* QorGripCurtainWallLayoutCurveRadius::gripData() const
{
  static QorGripData data(0, 2, 2, 0x41);
  return curtainWallCurveGripData(data);
}

namespace {
/// The arc given the radius, centre and angles kept; the offset is how far
/// its middle moved.
Kymo::ErrorStatus curtainWallSetRadius(KyDbEntity* entity, double radius, KyGeVector3d& offset)
{
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  QorCurtainWallEnds ends;
  KyGeCircArc3d arc;
  if (!wall || !curtainWallCurveNow(entity, ends, arc) || !(radius > 0.0) || !std::isfinite(radius))
    return Kymo::eInvalidInput;
  // The old radius and the outward direction must be taken before `setRadius` changes the arc.
  const double before = arc.radius();
  const KyGeVector3d outwards = (ends.mid - arc.center()).normal();
  if (arc.setRadius(radius) != Kymo::eOk ||
      setCurtainWallCurve(*wall, arc, ends.normal) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // Going from radius 5 to 8 gives 3 outwards; going from 5 to 4 gives 1 towards the centre. The
  // offset is written only on success.
  offset = outwards * (radius - before);
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus
QorGripDimSetValueCurtainWallLayoutCurveRadiusNew::applyValue(KyDbEntity* entity, double value,
                                                              KyGeVector3d& offset)
{
  if (!takesSignedValues())
    return Kymo::eInvalidInput;
  return curtainWallSetRadius(entity, value, offset);
}

Kymo::ErrorStatus
QorGripDimSetValueCurtainWallLayoutCurveRadiusDelta::applyValue(KyDbEntity* entity, double value,
                                                                KyGeVector3d& offset)
{
  QorCurtainWallEnds ends;
  KyGeCircArc3d arc;
  // The arc is read last, once the cheaper checks pass, and supplies the radius that the change is
  // added to.
  if (!takesSignedValues() || !std::isfinite(value) || !curtainWallCurveNow(entity, ends, arc))
    return Kymo::eInvalidInput;
  // A change that would leave no radius is no change, and no change is refused.
  if (arc.radius() + value <= 0.0 || std::abs(value) < KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  // The sum is an absolute radius, so the rest is the same as for a new one: radius 5 with a
  // change of -2 sets 3, while -5 was already refused above.
  return curtainWallSetRadius(entity, arc.radius() + value, offset);
}
