// QorWallEndGrips.cpp - end, lengthen and location grips of walls, their
// setters and the drag outline.
#include "QorWallEndGrips.h"

#include <cmath>
#include <numbers>
#include <string>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorStreamKymo.h"

// Turns a drag or a typed value into new end points for a wall, and draws the outline shown
// meanwhile. The start-and-end and lengthen grips add the drag to the points stored in mBase, not
// to the wall's present ones, and write both ends back with qorSetWallLine or qorSetWallArc; the
// location grip calls moveBy instead. The setters work from the wall's present points, except the
// start-and-end delta, which goes through applyGripMove. The outline takes its first points from
// setUp and later ones from setWallPoints, which also marks it for drawing again.
KYRX_DEFINE_MEMBERS(QorGripWallStartandEnd, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallStartandEnd, QorGrip, gEdifexModule, 4460, -1);
KYRX_DEFINE_MEMBERS(QorGripWallLengthen, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallLengthen, QorGrip, gEdifexModule, 4434, -1);
KYRX_DEFINE_MEMBERS(QorGripWallLocation, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallLocation, QorGrip, gEdifexModule, 4435, -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsWallLocation, QorGripAdditionalGraphics, 0,
                    []() -> KyRxObject* { return new QorGripAdditionalGraphicsWallLocation; })
QOR_CLASS_INFO(QorGripAdditionalGraphicsWallLocation, QorGripAdditionalGraphics, gEdifexModule, -1,
               -1);

namespace {
constexpr unsigned kStartTip = 4519;
constexpr unsigned kEndTip = 4483;

/// Only the move in the plan counts for an end.
KyGeVector3d flat(const KyGeVector3d& offset)
{
  return {offset.x, offset.y, 0.0};
}

bool isZero(double value)
{
  return std::abs(value) <= KyGeContext::gTol.equalPoint();
}
} // namespace

// Both atan2 arguments carry the lengths of from and to alike, so these needn't be unit vectors; z
// must be one, with from perpendicular to it. From (1,0,0) to (0,2,0) about (0,0,1) gives atan2(2,
// 0), a quarter turn counter-clockwise.
double qorWallTurnAngle(const KyGeVector3d& from, const KyGeVector3d& to, const KyGeVector3d& z)
{
  const double angle = std::atan2(to.dotProduct(z.crossProduct(from)), to.dotProduct(from));
  // atan2 gives -pi for a half turn whose first argument is a negative zero; a full turn is added
  // so that it comes out as +pi like the other half turns.
  return angle <= -std::numbers::pi ? angle + 2.0 * std::numbers::pi : angle;
}

QorGripAdditionalGraphicsWallLocation* qorWallDragOutline(const QorGrip& grip)
{
  return QorGripAdditionalGraphicsWallLocation::cast(grip.additionalGraphics().get());
}

// ---- start and end ----

QorGripWallStartandEnd::QorGripWallStartandEnd(QorGripFactory* factory, const KyDbEntity* entity,
                                               int end)
    : QorGrip(factory, entity), mBase(entity), mEnd(end)
{
  qorGiveWallGripGlyph(*this, 8);
}

// Both apply methods end here, so the wall changes alike with and without the live display. The
// new end is the stored end plus the offset, so a further call replaces the earlier move instead
// of adding to it.
Kymo::ErrorStatus QorGripWallStartandEnd::moveEnd(KyDbEntity* entity, const KyGeVector3d& offset,
                                                  bool showing)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  KyGePoint3d start = mBase.start, end = mBase.end;
  const KyGePoint3d mid = mBase.mid;
  if (mEnd == 0)
    start += flat(offset);
  else if (mEnd == 1)
    end += flat(offset);
  else
    return Kymo::eInvalidInput;
  if (start.isEqualTo(end))
    return Kymo::eInvalidInput;
  if (mBase.kind == QorDbWall::kStraight) {
    // The dimension is refreshed for a zero offset too, so that it shows no turn once the drag is
    // back at its start; the wall itself isn't written then.
    if (showing)
      showTurn(start, end);
    if (!offset.isZeroLength())
      if (auto es = qorSetWallLine(*wall, start, end); es != Kymo::eOk)
        return es;
  } else if (mBase.kind == QorDbWall::kArc) {
    // The wall is written first: points that make no arc return here, before a circle is built
    // from them for the dimensions.
    if (auto es = qorSetWallArc(*wall, start, mid, end); es != Kymo::eOk)
      return es;
    if (showing) {
      const KyGeCircArc3d arc(start, mid, end);
      // On an arc, slot 0 is taken as the angle and slot 1 as the radius, whereas showTurn looks
      // for a straight wall's angle in slot 1.
      if (auto* angle = QorGripDimensionsAngle::cast(dimensionsAt(0)))
        angle->setPointsAndCentre(start, mid, end, arc.center());
      if (auto* radius = QorGripDimensionsLength::cast(dimensionsAt(1)))
        radius->setFixedPoints(arc.center(), mEnd == 0 ? start : end);
    }
  }
  if (showing)
    if (auto* outline = qorWallDragOutline(*this))
      outline->setWallPoints(start, mid, end);
  return Kymo::eOk;
}

void QorGripWallStartandEnd::showTurn(const KyGePoint3d& start, const KyGePoint3d& end)
{
  auto* angle = QorGripDimensionsAngle::cast(dimensionsAt(1));
  if (!angle)
    return;
  const bool atStart = mEnd == 0;
  const KyGePoint3d fixed = atStart ? mBase.end : mBase.start;
  KyGePoint3d from = atStart ? mBase.start : mBase.end;
  KyGePoint3d to = atStart ? start : end;
  const KyGeVector3d along = (from - fixed).normal();
  const KyGeVector3d moved = to - fixed;
  const double length = moved.length();
  // Both arms are brought to the longer length. A wall 5 long dragged to 8 pushes the old end out
  // by 3; dragged to 3, the difference is -2, so subtracting it moves the new end out by 2. A
  // length of 0 has no direction to follow and is left alone.
  if (mBase.length < length)
    from += mBase.xAxis * ((atStart ? -1.0 : 1.0) * (length - mBase.length));
  else if (length > 0.0)
    to -= moved.normal() * (length - mBase.length);
  const double turn = qorWallTurnAngle(along, moved, mBase.zAxis);
  // Half the signed turn puts this point on the side the end was swept through, which the two arms
  // alone wouldn't tell.
  KyGePoint3d between = from;
  between.rotateBy(turn / 2.0, mBase.zAxis, fixed);
  angle->setPointsAndCentre(from, between, to, fixed);
}

Kymo::ErrorStatus QorGripWallStartandEnd::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  return moveEnd(entity, offset, true);
}

Kymo::ErrorStatus QorGripWallStartandEnd::applyConstrainedGripMove(KyDbEntity* entity,
                                                                   const KyGeVector3d& offset)
{
  return moveEnd(entity, offset, false);
}

const char* qorWallEndTip(std::string& text, int end, unsigned startTip, unsigned endTip)
{
  // The returned pointer leads into the caller's string, so it lasts only until that string is
  // changed; the tooltips keep theirs static for this reason.
  text = end == 0 ? qorEdifexText(startTip) : end == 1 ? qorEdifexText(endTip) : "";
  return text.c_str();
}

const char* QorGripWallStartandEnd::toolTip(KyDbGripData*)
{
  static std::string text;
  return qorWallEndTip(text, mEnd, kStartTip, kEndTip);
}

const QorGripData* QorGripWallStartandEnd::gripData() const
{
  static const QorGripData data = qorWallGripData(4, 3, 1, 0x51);
  return &data;
}

KyRxClass* QorGripWallStartandEnd::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallLocation::desc();
}

// ---- lengthen ----

QorGripWallLengthen::QorGripWallLengthen(QorGripFactory* factory, const KyDbEntity* entity, int end)
    : QorGrip(factory, entity), mBase(entity), mEnd(end)
{
  qorGiveWallGripGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripWallLengthen::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  KyGePoint3d start = mBase.start, end = mBase.end;
  // Unlike in moveEnd, the offset goes in whole, its height part included, and isn't projected
  // onto the wall's direction; the drag has to run along the wall already.
  if (mEnd == 0)
    start += offset;
  else if (mEnd == 1)
    end += offset;
  else
    return Kymo::eInvalidInput;
  if (start == end)
    return Kymo::eInvalidInput;
  return qorSetWallLine(*wall, start, end);
}

const QorGripData* QorGripWallLengthen::gripData() const
{
  static const QorGripData data = qorWallGripData(4, 3, 2, 0x41);
  return &data;
}

// ---- location ----

QorGripWallLocation::QorGripWallLocation(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveWallGripGlyph(*this, 8);
}

Kymo::ErrorStatus QorGripWallLocation::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  return wall->moveBy(offset);
}

const QorGripData* QorGripWallLocation::gripData() const
{
  static const QorGripData data = qorWallGripData(6, 0, 1, 0x40);
  return &data;
}

KyRxClass* QorGripWallLocation::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallLocation::desc();
}

// ---- the setters of the end grips ----

Kymo::ErrorStatus QorGripDimSetValueWallStartAndEndNew::applyValue(KyDbEntity* entity, double value,
                                                                   KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (isZero(value) || !wall)
    return Kymo::eInvalidInput;
  KyGePoint3d start = wall->startPoint(), end = wall->endPoint();
  const KyGeVector3d along = qorWallDirection(*wall);
  // With a wall 5 long and 8 typed, the dragged end moves out by 3 and the other stays; the offset
  // reports these 3 as a vector. An index other than 0, such as the -1 of a missing grip, moves
  // the end point.
  if (endIndex() == 0) {
    const KyGePoint3d moved = end - along * value;
    offset = moved - start;
    start = moved;
  } else {
    const KyGePoint3d moved = start + along * value;
    offset = moved - end;
    end = moved;
  }
  return qorSetWallLine(*wall, start, end);
}

Kymo::ErrorStatus QorGripDimSetValueWallStartAndEndDelta::applyValue(KyDbEntity* entity,
                                                                     double value,
                                                                     KyGeVector3d& offset)
{
  if (!isAttached() || !wallGrip())
    return Kymo::eInvalidInput;
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall || wall->curveType() != QorDbWall::kStraight)
    return Kymo::eOk;
  // A wall 5 long takes -4 but not -5, which would bring its ends together.
  if (wall->length() + value <= 0.0)
    return Kymo::eInvalidInput;
  // A positive value lengthens at either end, so the start has to move against the wall's
  // direction.
  const KyGeVector3d move = qorWallDirection(*wall) * (endIndex() == 0 ? -value : value);
  if (isZero(move.length()))
    return Kymo::eInvalidInput;
  // Going through the grip keeps its dimensions and outline in step with the wall; the offset is
  // handed out only once the move has succeeded.
  const Kymo::ErrorStatus es = wallGrip()->applyGripMove(wall, move);
  if (es == Kymo::eOk)
    offset = move;
  return es;
}

Kymo::ErrorStatus QorGripDimSetValueWallStartAndEndAngle::applyValue(KyDbEntity* entity,
                                                                     double value,
                                                                     KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall || wall->curveType() != QorDbWall::kStraight)
    return Kymo::eInvalidInput;
  KyGePoint3d start = wall->startPoint(), end = wall->endPoint();
  if (isAttached()) {
    const KyGeVector3d z = wall->baselineGeometry().normal();
    // A reference, so that the rotation changes start or end itself and the write below picks it
    // up. For a wall from (0,0) to (4,0), a quarter turn of the end point takes it to (0,4) and
    // the offset is (-4,4).
    KyGePoint3d& turned = endIndex() == 0 ? start : end;
    const KyGePoint3d before = turned;
    turned.rotateBy(value, z, endIndex() == 0 ? end : start);
    offset = turned - before;
  }
  return qorSetWallLine(*wall, start, end);
}

// ---- the setters of the lengthen grips ----

Kymo::ErrorStatus QorGripDimSetValueWallLengthenNew::setValue(KyDbEntity* entity, double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (isZero(value) || !isAttached() || !wall)
    return Kymo::eInvalidInput;
  KyGePoint3d start = wall->startPoint(), end = wall->endPoint();
  const KyGeVector3d along = qorWallDirection(*wall);
  if (endIndex() == 0)
    start = end - along * value;
  else
    end = start + along * value;
  return qorSetWallLine(*wall, start, end);
}

Kymo::ErrorStatus QorGripDimSetValueWallLengthenDelta::setValue(KyDbEntity* entity, double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !wall)
    return Kymo::eInvalidInput;
  KyGePoint3d start = wall->startPoint(), end = wall->endPoint();
  const KyGeVector3d along = qorWallDirection(*wall);
  // The opposite signs make a positive value lengthen at both ends: 2 typed on a wall 5 long gives
  // 7.
  if (endIndex() == 0)
    start -= along * value;
  else
    end += along * value;
  return qorSetWallLine(*wall, start, end);
}

// ---- the drag outline ----

Kymo::ErrorStatus QorGripAdditionalGraphicsWallLocation::setUp(const KyDbEntity* entity)
{
  if (!QorDbWall::cast(entity))
    return Kymo::eWrongObjectType;
  // Cleared first, as the object may be set up again: if the geometry can't be read, the method
  // still succeeds, and drawFor then leaves out the baseline or arc and the connectors.
  mValid = mStartConnector = mEndConnector = mCentreComputed = false;
  QorWallPickGripGeometry geometry;
  if (geometry.setUp(entity) == Kymo::eOk) {
    mStart = geometry.startPoint;
    mEnd = geometry.endPoint;
    mMid = geometry.midPoint;
    mCentre = geometry.locationPoint;
    mStraight = geometry.segmentKind == QorDbWall::kStraight;
    mValid = true;
    // Kept as vectors rather than points, so that the connectors follow their ends when
    // setWallPoints moves them.
    mStartConnectorVector = geometry.floorStart - mStart;
    mEndConnectorVector = geometry.floorEnd - mEnd;
    mStartConnector = !mStartConnectorVector.isZeroLength();
    mEndConnector = !mEndConnectorVector.isZeroLength();
  }
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsWallLocation::setWallPoints(KyGePoint3d start, KyGePoint3d mid,
                                                          KyGePoint3d end)
{
  mStart = start;
  mMid = mid;
  mEnd = end;
  // An arc whose new points make no circle keeps its last centre, and its radii are drawn to that
  // one.
  if (mStraight) {
    mCentre = mid;
  } else if (qorWallArcPointsValid(start, mid, end)) {
    mCentre = KyGeCircArc3d(start, mid, end).center();
    mCentreComputed = true;
  }
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsWallLocation::drawFor(KyDbObjectId, QorStreamKymo* stream)
{
  if (!stream)
    return;
  mTraits.apply(stream, 0);
  if (mStraight) {
    if (mValid)
      stream->linePrimitive(mStart, mEnd);
  } else {
    stream->linePrimitive(mCentre, mStart);
    if (mValid && qorWallArcPointsValid(mStart, mMid, mEnd))
      stream->circArcPrimitive(KyGeCircArc3d(mStart, mMid, mEnd));
    stream->linePrimitive(mEnd, mCentre);
  }
  // A recomputed arc centre suppresses the connectors for one draw; the flag is cleared below, so
  // a later draw without new points shows them again. A straight wall never sets it and keeps its
  // connectors throughout.
  if (!mCentreComputed) {
    if (mStartConnector)
      stream->linePrimitive(mStart, mStart + mStartConnectorVector);
    if (mEndConnector)
      stream->linePrimitive(mEnd, mEnd + mEndConnectorVector);
  }
  mCentreComputed = false;
  qorGripGraphicsRestoreTraits(stream);
}
