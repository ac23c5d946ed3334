// QorWallCurveGrips.cpp - middle-point, angle and radius grips of arc walls
// and their setters.
#include "QorWallCurveGrips.h"

#include <cmath>
#include <string>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"

// Changes arc walls by dragging a grip or by setting a value. The grips count each move from
// mBase, taken from the entity when the grip was made, while the setters read the wall as it
// stands through readArc. Either way an accepted edit becomes three points, start, middle and end,
// which go to qorSetWallArc, and its status is passed back. Radius edits share writeRadius, and
// the angle setters turn points about the centre. The setters also report how far the edited point
// moved.
KYRX_DEFINE_MEMBERS(QorGripWallCurve3rdPoint, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallCurve3rdPoint, QorGrip, gEdifexModule, 4412, -1);
KYRX_DEFINE_MEMBERS(QorGripWallCurveAngle, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallCurveAngle, QorGrip, gEdifexModule, 4413, -1);
KYRX_DEFINE_MEMBERS(QorGripWallCurveRadius, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallCurveRadius, QorGrip, gEdifexModule, 4414, -1);

namespace {
constexpr unsigned kStartAngleTip = 4520;
constexpr unsigned kEndAngleTip = 4484;
constexpr unsigned kRadiusTip = 4414;

/// An arc wall's three points read from the wall, and its centre.
struct ArcPoints {
  // The order matters: readArc and the radius grip fill this by position, and swapped points would
  // still compile.
  KyGePoint3d start, mid, end, centre;
  KyGeVector3d zAxis;
  bool clockwise = false;
};

/// False for a wall that is no arc.
bool readArc(const QorDbWall& wall, ArcPoints& arc)
{
  // The curve type and the baseline must both say arc. On false, arc is left untouched and must
  // not be used.
  const QorWallBaseline base = wall.baselineGeometry();
  if (wall.curveType() != QorDbWall::kArc || !base.isArc())
    return false;
  // The middle is taken at half the length. The angle change setter relies on this when it turns
  // the middle by half of what the end turns.
  arc = {base.start(),  base.pointAt(base.length() / 2.0),
         base.end(),    base.centre(),
         base.normal(), base.turn() < 0};
  return true;
}

/// The point on the circle about the centre with the new radius.
KyGePoint3d atRadius(const KyGePoint3d& point, const KyGePoint3d& centre, double radius)
{
  // Keeps the direction from the centre and replaces the distance: about (0, 0), the point (3, 4)
  // at radius 10 becomes (6, 8). A point on the centre has no direction to keep.
  return centre + (point - centre).normal() * radius;
}

/// The wall's arc at the new radius about its centre; the middle's move.
Kymo::ErrorStatus writeRadius(QorDbWall& wall, const ArcPoints& arc, double radius,
                              KyGeVector3d& moved)
{
  // The three points move along their own rays from the centre, so the arc keeps its angle while
  // its length changes with the radius.
  const KyGePoint3d mid = atRadius(arc.mid, arc.centre, radius);
  if (auto es = qorSetWallArc(wall, atRadius(arc.start, arc.centre, radius), mid,
                              atRadius(arc.end, arc.centre, radius));
      es != Kymo::eOk)
    return es;
  // Written only once the wall has taken the arc, so a failure leaves the caller's vector as it
  // was.
  moved = mid - arc.mid;
  return Kymo::eOk;
}

KyGePoint3d rotated(KyGePoint3d point, double angle, const ArcPoints& arc)
{
  // The point comes in by value, so rotateBy turns a copy and the caller's point stays.
  return point.rotateBy(angle, arc.zAxis, arc.centre);
}

/// The turn that widens the arc at the end: + for the end of a
/// counter-clockwise arc, − for its start; the other way round clockwise.
double widening(int end, bool clockwise)
{
  return (end == 1) != clockwise ? 1.0 : -1.0;
}
} // namespace

// ---- middle point ----

QorGripWallCurve3rdPoint::QorGripWallCurve3rdPoint(QorGripFactory* factory,
                                                   const KyDbEntity* entity)
    : QorGrip(factory, entity), mBase(entity)
{
  qorGiveWallGripGlyph(*this, 8);
}

// Holds both ends and moves the middle. As the offset is added to mBase, repeated calls during one
// drag don't add up.
Kymo::ErrorStatus QorGripWallCurve3rdPoint::applyGripMove(KyDbEntity* entity,
                                                          const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  // The z part of the offset is dropped. A purely vertical move passes the zero check above and
  // writes the starting arc again.
  const KyGePoint3d mid = mBase.mid + KyGeVector3d(offset.x, offset.y, 0.0);
  if (auto es = qorSetWallArc(*wall, mBase.start, mid, mBase.end); es != Kymo::eOk)
    return es;
  // The dragged point need not lie halfway along the new arc, so the outline gets the point at the
  // mean angle: 45 degrees for an arc from 0 to 90, even if it was dragged at 30.
  const KyGeCircArc3d arc(mBase.start, mid, mBase.end);
  if (auto* outline = qorWallDragOutline(*this))
    outline->setWallPoints(arc.startPoint(), arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0),
                           arc.endPoint());
  // The dimensions are found by position, the angle at 0 and the radius at 1. One of another kind
  // in that place is skipped.
  if (auto* angle = QorGripDimensionsAngle::cast(dimensionsAt(0)))
    angle->setPointsAndCentre(mBase.start, mid, mBase.end, arc.center());
  if (auto* radius = QorGripDimensionsLength::cast(dimensionsAt(1)))
    radius->setFixedPoints(arc.center(), mBase.start);
  return Kymo::eOk;
}

const QorGripData* QorGripWallCurve3rdPoint::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 1, 0x51);
  return &data;
}

KyRxClass* QorGripWallCurve3rdPoint::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallLocation::desc();
}

// ---- angle ----

QorGripWallCurveAngle::QorGripWallCurveAngle(QorGripFactory* factory, const KyDbEntity* entity,
                                             int end)
    : QorGrip(factory, entity), mBase(entity), mEnd(end)
{
  qorGiveWallGripGlyph(*this, 12);
}

// Moves one end and holds the other. With an mEnd other than 0 and 1 the starting arc is written
// back.
Kymo::ErrorStatus QorGripWallCurveAngle::applyGripMove(KyDbEntity* entity,
                                                       const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  KyGePoint3d start = mBase.start, mid = mBase.mid, end = mBase.end;
  if (mEnd == 0 || mEnd == 1) {
    KyGePoint3d& moved = mEnd == 0 ? start : end;
    const KyGePoint3d& fixed = mEnd == 0 ? end : start;
    moved += offset;
    if (moved.isEqualTo(fixed))
      return Kymo::eInvalidInput;
    // The starting points are checked, not the moved ones, because the helper arc below is built
    // through them.
    if (!qorWallArcPointsValid(mBase.start, mBase.mid, mBase.end))
      return Kymo::eInvalidInput;
    // The arc from the fixed end: a moved end that came back past the old
    // middle takes the middle to the middle of what is left.
    const KyGeCircArc3d arc(fixed, mBase.mid, mEnd == 0 ? mBase.start : mBase.end);
    // With the fixed end at 0 degrees, the middle at 45 and the old end at 90, a drag to 30 puts
    // the middle at 15. A drag to 60 leaves it at 45, which still lies between the ends.
    const double from = arc.paramOf(fixed), middle = arc.paramOf(mBase.mid);
    const double at = arc.paramOf(moved);
    // Two tests, because the parameter may rise or fall from the fixed end towards the middle.
    if ((from < at && at <= middle) || (middle <= at && at < from))
      mid = arc.evalPoint((at + from) / 2.0);
  }
  // The moved end may lie off the old circle, so the three points can describe an arc with another
  // radius and centre.
  if (auto es = qorSetWallArc(*wall, start, mid, end); es != Kymo::eOk)
    return es;
  if (auto* outline = qorWallDragOutline(*this))
    outline->setWallPoints(start, mid, end);
  return Kymo::eOk;
}

const char* QorGripWallCurveAngle::toolTip(KyDbGripData*)
{
  // Static, so that the text outlives the call.
  static std::string text;
  return qorWallEndTip(text, mEnd, kStartAngleTip, kEndAngleTip);
}

const QorGripData* QorGripWallCurveAngle::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 2, 0x41);
  return &data;
}

KyRxClass* QorGripWallCurveAngle::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallLocation::desc();
}

// ---- radius ----

QorGripWallCurveRadius::QorGripWallCurveRadius(QorGripFactory* factory, const KyDbEntity* entity,
                                               const KyGeVector3d& radiusVector)
    : QorGrip(factory, entity), mBase(entity), mRadiusVector(radiusVector)
{
  qorGiveWallGripGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripWallCurveRadius::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // Only the length of the sum counts: a radius vector of 100 with 20 along it gives 120, with 100
  // across it about 141.4. A drag onto the centre is refused below.
  const KyGeVector3d radius = offset + mRadiusVector;
  if (radius.length() <= KyGeContext::gTol.equalPoint())
    return Kymo::eZeroLength;
  // mBase is tested rather than the wall, because the points written come from it.
  if (mBase.kind != QorDbWall::kArc)
    return Kymo::eInvalidInput;
  const ArcPoints arc{mBase.start,  mBase.mid,   mBase.end,
                      mBase.centre, mBase.zAxis, mBase.clockwise};
  KyGeVector3d moved;
  return writeRadius(*wall, arc, radius.length(), moved);
}

const char* QorGripWallCurveRadius::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(kRadiusTip);
  return text.c_str();
}

const QorGripData* QorGripWallCurveRadius::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 2, 0x41);
  return &data;
}

// ---- the setters ----

Kymo::ErrorStatus QorGripDimSetValueWallCurveAngleNew::applyValue(KyDbEntity* entity, double value,
                                                                  KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  ArcPoints arc;
  if (!wall || !readArc(*wall, arc))
    return Kymo::eInvalidInput;
  const int end = endIndex();
  // The value is the arc's whole new angle. For a counter-clockwise arc from 0 to 90 degrees and a
  // value of 120, end 1 goes to 120 and the middle to 60; for end 0 the turn is -120 from the end,
  // so the start goes to -30 and the middle to 30.
  const double turn = widening(end, arc.clockwise) * value;
  // The fixed end turned by the whole angle gives the moved end.
  const KyGePoint3d& fixed = end == 0 ? arc.end : arc.start;
  KyGePoint3d start = arc.start, stop = arc.end;
  const KyGePoint3d mid = rotated(fixed, turn / 2.0, arc);
  if (end == 0) {
    start = rotated(fixed, turn, arc);
    offset = start - arc.start;
  } else {
    stop = rotated(fixed, turn, arc);
    offset = stop - arc.end;
  }
  // offset is already filled here, so it describes a real move only if this call succeeds.
  return qorSetWallArc(*wall, start, mid, stop);
}

Kymo::ErrorStatus QorGripDimSetValueWallCurveAngleDelta::applyValue(KyDbEntity* entity,
                                                                    double value,
                                                                    KyGeVector3d& offset)
{
  if (std::abs(value) < 1e-8)
    return Kymo::eInvalidInput;
  QorDbWall* wall = QorDbWall::cast(entity);
  ArcPoints arc;
  if (!wall || !readArc(*wall, arc))
    return Kymo::eInvalidInput;
  const int end = endIndex();
  // Attached, a positive value widens the arc at either end. Otherwise the sign is taken as it is,
  // as a turn about zAxis.
  const double turn = (isAttached() ? widening(end, arc.clockwise) : 1.0) * value;
  KyGePoint3d start = arc.start, stop = arc.end;
  KyGePoint3d& moved = end == 0 ? start : stop;
  const KyGePoint3d before = moved;
  moved = rotated(moved, turn, arc);
  offset = moved - before;
  // Half the turn keeps the middle halfway: on an arc from 0 to 90 degrees, 20 more at the end
  // gives 110 and a middle of 55.
  return qorSetWallArc(*wall, start, rotated(arc.mid, turn / 2.0, arc), stop);
}

Kymo::ErrorStatus QorGripDimSetValueWallCurveRadiusNew::applyValue(KyDbEntity* entity, double value,
                                                                   KyGeVector3d& offset)
{
  // Written as a negated test so that NaN is refused along with negative values.
  if (!(value >= 0.0))
    return Kymo::eInvalidInput;
  QorDbWall* wall = QorDbWall::cast(entity);
  // No wall counts as success with offset untouched, while a wall that is no arc is an error.
  if (!wall)
    return Kymo::eOk;
  ArcPoints arc;
  if (!readArc(*wall, arc))
    return Kymo::eInvalidInput;
  // A radius of 0 is no arc: the wall stays as it is.
  if (value <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  return writeRadius(*wall, arc, value, offset);
}

Kymo::ErrorStatus QorGripDimSetValueWallCurveRadiusDelta::applyValue(KyDbEntity* entity,
                                                                     double value,
                                                                     KyGeVector3d& offset)
{
  if (!isAttached())
    return Kymo::eInvalidInput;
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eOk;
  ArcPoints arc;
  if (!readArc(*wall, arc))
    return Kymo::eInvalidInput;
  // The present radius is measured from the wall: 100 with a change of -30 gives 70, and -100
  // gives 0, which is refused.
  const double radius = arc.centre.distanceTo(arc.start) + value;
  if (radius <= 0.0)
    return Kymo::eInvalidInput;
  // offset becomes the middle's move, here 30 towards the centre for a change of -30.
  return writeRadius(*wall, arc, radius, offset);
}
