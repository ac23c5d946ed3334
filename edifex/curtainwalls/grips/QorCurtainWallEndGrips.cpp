// QorCurtainWallEndGrips.cpp - the end grips of curtain walls, the setters
// of their typed values and the outline drawn while a curtain wall is dragged.
#include "QorCurtainWallEndGrips.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "KyGeCircArc3d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "QorDbCurtainWallLayout.h"
#include "QorGePoints.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorOpeningGripSupport.h"
#include "QorStreamKymo.h"

// Moves one end of a curtain wall's baseline, by dragging or by a typed value, while the other end
// stays put. A grip copies the wall's ends when it is made, and a drag step adds its offset to
// that copy, writes the new baseline to the wall, then feeds the same points to the live
// dimensions and the outline. The setters work from the wall as it stands at that moment and
// report through offset how far the end went. The outline takes its first points in setUp, later
// ones through setPoints, and draws them in drawFor.
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutStartAndEnd, QorGrip, 4460)
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsCurtainWallLayoutLocation, QorGripAdditionalGraphics,
                    40, []() -> KyRxObject* {
                      return new QorGripAdditionalGraphicsCurtainWallLayoutLocation;
                    })
QOR_CLASS_INFO(QorGripAdditionalGraphicsCurtainWallLayoutLocation, QorGripAdditionalGraphics,
               gEdifexModule, -1, -1);

namespace {
constexpr unsigned kCurtainWallStartTip = 4519;
constexpr unsigned kCurtainWallEndTip = 4483;

// Squared lengths are compared, so the tolerance is squared too and no root is taken.
bool curtainWallPointsMeet(const KyGePoint3d& a, const KyGePoint3d& b)
{
  const double tol = KyGeContext::gTol.equalPoint();
  return (a - b).lengthSqrd() < tol * tol;
}

/// The middle lies on the line through the ends: no arc passes through them.
bool curtainWallPointsInLine(const KyGePoint3d& start, const KyGePoint3d& mid,
                             const KyGePoint3d& end)
{
  // The cross product's length is the chord's length times the distance of mid from the line, so
  // both sides carry the chord and the test amounts to distance <= tolerance without a division.
  // Ends that coincide give 0 <= 0 and count as in line.
  const KyGeVector3d chord = end - start;
  return chord.crossProduct(mid - start).length() <=
         KyGeContext::gTol.equalPoint() * chord.length();
}

/// The baseline's point at the parameter, in world coordinates.
KyGePoint3d curtainWallPointAt(const KyGeCurve2d& curve, double param, const KyGeMatrix3d& frame)
{
  return qorToPoint3d(curve.evalPoint(param)).transformBy(frame);
}

/// A straight baseline from start to end; 3 for whatever the wall refuses.
Kymo::ErrorStatus setCurtainWallLine(QorDbCurtainWallLayout& wall, const KyGePoint3d& start,
                                     const KyGePoint3d& end, const KyGeVector3d& normal)
{
  // The wall's own error is folded into one code here. The setter for a new length calls
  // setBaseline directly instead and passes the wall's answer on unchanged.
  return wall.setBaseline(start, end, normal) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}
} // namespace

bool qorCurtainWallHasProfile(const QorDbCurtainWallLayout& wall)
{
  return wall.assemblyImp()->hasBoundaryProfile();
}

bool QorCurtainWallEnds::read(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return false;
  // The kind is stored before the curve is asked for, so it is known even when read then returns
  // false. applyGripMove relies on this kind alone to choose its path.
  baselineKind = wall->baselineKind();
  const std::unique_ptr<KyGeCurve2d> curve = wall->baseline2d();
  if (!curve)
    return false;
  KyGeMatrix3d frame;
  wall->getEcs(frame);
  KyGeInterval range;
  curve->getInterval(range);
  start = curtainWallPointAt(*curve, range.lowerBound(), frame);
  // The middle is taken at the mean of the parameter bounds, so a range of 0 to 6000 is evaluated
  // at 3000. An arc needs this third point, as its two ends alone do not fix it.
  mid = curtainWallPointAt(*curve, (range.lowerBound() + range.upperBound()) / 2.0, frame);
  end = curtainWallPointAt(*curve, range.upperBound(), frame);
  xAxis = wall->xAxis();
  normal = wall->zAxis();
  length = wall->data().length;
  hasProfile = qorCurtainWallHasProfile(*wall);
  return true;
}

// ---- the end grip ----

QorGripCurtainWallLayoutStartAndEnd::QorGripCurtainWallLayoutStartAndEnd(QorGripFactory* factory,
                                                                         const KyDbEntity* entity,
                                                                         int end)
    : QorGrip(factory, entity), mEnd(end)
{
  // These values stay as they are for the grip's lifetime. Offsets are added to them and not to
  // the wall's current ends, so steps of 100 and then 250 leave the end 250 from where it began,
  // not 350.
  mBase.read(entity);
  auto glyph = std::make_shared<QorGripGlyph>(this, 8);
  glyph->setColorFromSettings(0, 0);
  setGlyph(std::move(glyph));
}

Kymo::ErrorStatus QorGripCurtainWallLayoutStartAndEnd::applyGripMove(KyDbEntity* entity,
                                                                     const KyGeVector3d& offset)
{
  // Measured on the whole offset, before its z is dropped. For a straight wall a step within the
  // tolerance leaves the baseline unwritten but still refreshes the dimension and the outline.
  const bool moved = offset.length() > KyGeContext::gTol.equalPoint();
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // Only the move in the plan counts for an end.
  const KyGeVector3d flat(offset.x, offset.y, 0.0);
  if (mBase.baselineKind == QorCurtainWallData::kStraight)
    return moveStraightEnd(*wall, flat, moved);
  if (mBase.baselineKind == QorCurtainWallData::kArc)
    return moveArcEnd(*wall, flat);
  // A wall on neither a line nor an arc reports success and stays as it is.
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripCurtainWallLayoutStartAndEnd::moveStraightEnd(QorDbCurtainWallLayout& wall,
                                                                       const KyGeVector3d& offset,
                                                                       bool moved)
{
  KyGePoint3d start = mBase.start, end = mBase.end;
  if (mEnd == 0)
    start += offset;
  else if (mEnd == 1)
    end += offset;
  else
    return Kymo::eInvalidInput;
  // Tested before the wall is touched, so a refused step leaves the baseline of the last step in
  // place.
  if (curtainWallPointsMeet(start, end))
    return Kymo::eInvalidInput;
  // The drag goes on whatever the wall makes of a step of it.
  if (moved)
    wall.setBaseline(start, end, mBase.normal);
  showTurn(start, end);
  // The outline takes three points for lines and arcs alike; for a straight wall the halfway point
  // only fills the middle place.
  showOutline(start, start + (end - start) / 2.0, end);
  return Kymo::eOk;
}

void QorGripCurtainWallLayoutStartAndEnd::showTurn(const KyGePoint3d& start, const KyGePoint3d& end)
{
  // The angle dimension comes first for a wall with a profile and second for one without. If
  // something else stands at that place the cast gives null and no turn is shown.
  auto* angle = QorGripDimensionsAngle::cast(dimensionsAt(mBase.hasProfile ? 0 : 1));
  if (!angle)
    return;
  const bool atStart = mEnd == 0;
  const KyGePoint3d fixed = atStart ? mBase.end : mBase.start;
  const KyGePoint3d old = atStart ? mBase.start : mBase.end;
  const KyGePoint3d now = atStart ? start : end;
  // u points from the fixed end to the old place of the dragged end, and w is u turned a quarter
  // counter-clockwise about the normal. Together they are the axes in which the turn is measured.
  const KyGeVector3d u = (old - fixed).normal();
  const KyGeVector3d w = mBase.normal.crossProduct(u);
  const KyGeVector3d v = now - fixed;
  const double reach = v.length();
  // Both arms of the angle must be equally long, so the shorter one is stretched. With the fixed
  // end at (0,0), the old end at (5000,0) and the new one at (6000,8000), reach is 10000 and from
  // moves out to (10000,0). With the new end at (3000,0) it is to that goes out to 5000. At the
  // start grip the arm runs against the x axis, hence the -1.
  KyGePoint3d from = old, to = now;
  if (reach > mBase.length)
    from += mBase.xAxis * ((atStart ? -1.0 : 1.0) * (reach - mBase.length));
  else if (reach > 0.0)
    to += v * ((mBase.length - reach) / reach);
  // atan2 keeps the sign, giving a turn between minus and plus pi; (6000,8000) against an old
  // direction along x gives about 53.13 degrees. Half of it places the middle point, which tells
  // the dimension which way round its arc goes.
  const double turn = std::atan2(v.dotProduct(w), v.dotProduct(u));
  KyGePoint3d middle = from;
  middle.rotateBy(turn / 2.0, mBase.normal, fixed);
  angle->setPointsAndCentre(from, middle, to, fixed);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutStartAndEnd::moveArcEnd(QorDbCurtainWallLayout& wall,
                                                                  const KyGeVector3d& offset)
{
  KyGePoint3d start = mBase.start, end = mBase.end;
  const KyGePoint3d& mid = mBase.mid;
  (mEnd == 0 ? start : end) += offset;
  // Three distinct points off a common line are what the circle below needs, so these tests have
  // to come before it is built.
  if (curtainWallPointsMeet(start, end) || curtainWallPointsMeet(mid, start) ||
      curtainWallPointsMeet(mid, end) || curtainWallPointsInLine(start, mid, end))
    return Kymo::eInvalidInput;
  // The old middle stays on the arc while centre and radius change. With start (0,0), middle
  // (2000,1000) and end (4000,0) the radius is 2500; dragging the end to (3000,0) moves the centre
  // to (1500,-500) and makes the radius about 1581.
  const KyGeCircArc3d arc(start, mid, end);
  wall.setArcBaseline(arc, mBase.normal);
  if (auto* angle = QorGripDimensionsAngle::cast(dimensionsAt(0)))
    angle->setPointsAndCentre(start, mid, end, arc.center());
  // The radius is drawn to the dragged end, so it follows the cursor.
  if (auto* radius = QorGripDimensionsLength::cast(dimensionsAt(1)))
    radius->setFixedPoints(arc.center(), mEnd == 1 ? end : start);
  showOutline(start, mid, end);
  return Kymo::eOk;
}

void QorGripCurtainWallLayoutStartAndEnd::showOutline(const KyGePoint3d& start,
                                                      const KyGePoint3d& mid,
                                                      const KyGePoint3d& end)
{
  if (auto* outline =
          QorGripAdditionalGraphicsCurtainWallLayoutLocation::cast(additionalGraphics().get()))
    outline->setPoints(start, mid, end);
}

const char* QorGripCurtainWallLayoutStartAndEnd::toolTip(KyDbGripData*)
{
  // The text is static because the caller gets a bare pointer into it. It is shared by all grips
  // of this class, and the next call overwrites it.
  static std::string text;
  text = qorEdifexText(mEnd == 0 ? kCurtainWallStartTip : kCurtainWallEndTip);
  return text.c_str();
}

const QorGripData* QorGripCurtainWallLayoutStartAndEnd::gripData() const
{
  static QorGripData data(4, 2, 1, 0x51);
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallPlan::desc()});
}

KyRxClass* QorGripCurtainWallLayoutStartAndEnd::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutLocation::desc();
}

// ---- the setters ----

Kymo::ErrorStatus
QorGripDimSetValueCurtainWallLayoutStartAndEndNew::applyValue(KyDbEntity* entity, double value,
                                                              KyGeVector3d& offset)
{
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  QorCurtainWallEnds ends;
  // Written as !(value > 0.0) so that a NaN is refused along with zero and negative lengths.
  if (!ownGrip() || !wall || !ends.read(wall) || !(value > 0.0))
    return Kymo::eInvalidInput;
  KyGePoint3d start = ends.start, end = ends.end;
  // With ends at 0 and 5000 along the x axis, a length of 6000 puts the start at -1000 or the end
  // at 6000, with an offset of -1000 or 1000 along that axis.
  if (ownGrip()->endKind() == 0) {
    start = ends.end - ends.xAxis * value;
    offset = start - ends.start;
  } else {
    end = ends.start + ends.xAxis * value;
    offset = end - ends.end;
  }
  return wall->setBaseline(start, end, ends.normal);
}

Kymo::ErrorStatus
QorGripDimSetValueCurtainWallLayoutStartAndEndDelta::applyValue(KyDbEntity* entity, double value,
                                                                KyGeVector3d& offset)
{
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  QorCurtainWallEnds ends;
  if (!takesSignedValues() || !ownGrip() || !wall || !ends.read(wall))
    return Kymo::eInvalidInput;
  KyGePoint3d start = ends.start, end = ends.end;
  // A positive value lengthens the wall at either end, which is why the start moves against the x
  // axis. On a wall of 5000, -500 at the start grip moves the start forward by 500 and leaves
  // 4500.
  if (ownGrip()->endKind() == 0) {
    start -= ends.xAxis * value;
    offset = start - ends.start;
  } else {
    end += ends.xAxis * value;
    offset = end - ends.end;
  }
  return setCurtainWallLine(*wall, start, end, ends.normal);
}

Kymo::ErrorStatus
QorGripDimSetValueCurtainWallLayoutStartAndEndAngle::applyValue(KyDbEntity* entity, double value,
                                                                KyGeVector3d& offset)
{
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  QorCurtainWallEnds ends;
  if (!ownGrip() || !wall || !ends.read(wall))
    return Kymo::eInvalidInput;
  KyGePoint3d start = ends.start, end = ends.end;
  // Without signed values nothing is turned: the same ends are written back and offset is left as
  // the caller passed it.
  if (takesSignedValues()) {
    const bool atStart = ownGrip()->endKind() == 0;
    // A reference, so that the rotation changes the very point handed to setCurtainWallLine below.
    // An end at (5000,0) turned by pi/2 about a start at (0,0) lands on (0,5000), with an offset
    // of (-5000,5000,0).
    KyGePoint3d& turned = atStart ? start : end;
    const KyGePoint3d before = turned;
    turned.rotateBy(value, ends.normal, atStart ? ends.end : ends.start);
    offset = turned - before;
  }
  return setCurtainWallLine(*wall, start, end, ends.normal);
}

// ---- the drag outline ----

Kymo::ErrorStatus
QorGripAdditionalGraphicsCurtainWallLayoutLocation::setUp(const KyDbEntity* entity)
{
  QorCurtainWallEnds ends;
  if (!ends.read(entity))
    return Kymo::eWrongObjectType;
  mStart = ends.start;
  mMid = ends.mid;
  mEnd = ends.end;
  // Decided once here; setPoints changes the points but not the kind of outline.
  mArc = ends.baselineKind == QorCurtainWallData::kArc;
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsCurtainWallLayoutLocation::setPoints(const KyGePoint3d& start,
                                                                   const KyGePoint3d& mid,
                                                                   const KyGePoint3d& end)
{
  mStart = start;
  mMid = mid;
  mEnd = end;
  // Clearing the drawn bit marks the graphics as due for drawing again with the new points.
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsCurtainWallLayoutLocation::drawFor(KyDbObjectId,
                                                                 QorStreamKymo* stream)
{
  if (!stream)
    return;
  mTraits.apply(stream, 0);
  // setPoints takes its points unchecked, so an arc whose points have fallen into line is drawn as
  // a straight line; no circle could be built through them.
  if (!mArc || curtainWallPointsInLine(mStart, mMid, mEnd)) {
    stream->linePrimitive(mStart, mEnd);
  } else {
    const KyGeCircArc3d arc(mStart, mMid, mEnd);
    // Radius out, arc, radius back: the three pieces close into a sector.
    stream->linePrimitive(arc.center(), mStart);
    stream->circArcPrimitive(arc);
    stream->linePrimitive(mEnd, arc.center());
  }
  qorGripGraphicsRestoreTraits(stream);
}
