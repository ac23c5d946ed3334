// QorWallFaceGrips.cpp - base-height and width grips of walls and their setters.
#include "QorWallFaceGrips.h"

#include <cmath>
#include <string>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorStreamKymo.h"
#include "QorWallGeometry.h"
#include "QorWallGripGeometry.h"
#include "QorWallRecords.h"

// Changes a wall's base height, roof and floor lines and width, by drag or typed value, and draws
// the moving top. Roof and floor grips share one base class and edit a copy of the cut line, which
// is then handed to the wall. Width grips either spread the change by the justification, or set
// the width and shift the baseline so that the opposite face stays. This second way needs the face
// offsets from before the change: the constructor and gripOpStatus store them for drags, and the
// typed setters read them just before.
KYRX_DEFINE_MEMBERS(QorGripWallBaseHeight, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallBaseHeight, QorGrip, gEdifexModule, 4410, -1);
KYRX_DEFINE_MEMBERS(QorGripWallRoofLine, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallRoofLine, QorGrip, gEdifexModule, 4458, -1);
KYRX_DEFINE_MEMBERS(QorGripWallFloorLine, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallFloorLine, QorGrip, gEdifexModule, 4426, -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsWallBaseHeight, QorGripAdditionalGraphics, 0, nullptr)
QOR_CLASS_INFO(QorGripAdditionalGraphicsWallBaseHeight, QorGripAdditionalGraphics, gEdifexModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGripWallWidth, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallWidth, QorGrip, gEdifexModule, 4470, -1);

namespace {
constexpr unsigned kWidthTip = 4523;

/// The offset's length, negative against the direction.
double along(const KyGeVector3d& offset, const KyGeVector3d& direction)
{
  // The whole length is taken, not a projection, so the offset has to be parallel to the
  // direction: against (0,0,1), (0,0,3) gives 3 and (0,0,-3) gives -3, while a slanted offset
  // would count as negative with its full length.
  const double length = offset.length();
  return offset.isCodirectionalTo(direction) ? length : -length;
}

/// The base height after a change; 3 for one at or below the baseline.
Kymo::ErrorStatus setBaseHeight(QorDbWall& wall, double height)
{
  // Written as a negation so that NaN is refused as well.
  if (!(height > 0.0))
    return Kymo::eInvalidInput;
  return wall.setBaseHeight(height);
}

// The faces are signed distances from the baseline, positive to its left.
void faceOffsets(const QorDbWall& wall, double& face1, double& face2)
{
  double edge1 = 0.0, edge2 = 0.0;
  qorWallFaceAndEdgeValues(wall, face1, face2, edge1, edge2);
}

/// Where a face at the offset from the baseline lies from an arc's centre:
/// the left normal points to the centre on an arc turning left.
double faceRadius(const QorWallBaseline& base, double offset)
{
  // For a radius of 10, a turn of 1 and an offset of 0.5 the face lies at 9.5; with a turn of -1
  // it lies at 10.5.
  return base.radius() - offset * base.turn();
}
/// The wall's roof or floor line, or the default one: from its start to its
/// end along the top (roof) or the bottom (floor).
std::unique_ptr<QorWallCutLine> cutLineOf(const QorDbWall& wall, int kind)
{
  const QorWallCutLine* line = kind == QorWallCutLine::kRoof ? wall.roofLine() : wall.floorLine();
  // The caller gets a line of its own, so changes reach the wall only when it is handed to
  // setRoofLine or setFloorLine.
  if (line)
    return std::make_unique<QorWallCutLine>(*line);
  auto made = std::make_unique<QorWallCutLine>(kind);
  QorWallCutLineVertex vertex;
  vertex.verticalReference = kind == QorWallCutLine::kRoof ? QorWallCutLineVertex::kFromTop
                                                           : QorWallCutLineVertex::kFromBottom;
  made->addVertex(vertex);
  vertex.horizontalReference = QorWallCutLineVertex::kFromEnd;
  made->addVertex(vertex);
  return made;
}

/// Raises the line's first (end 0) or last (end 1) vertex by the drag along
/// the wall's normal, every other vertex staying.
Kymo::ErrorStatus moveCutLineEnd(KyDbEntity* entity, int kind, int end, const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  if (end != 0 && end != 1)
    return Kymo::eInvalidInput;
  std::unique_ptr<QorWallCutLine> line = cutLineOf(*wall, kind);
  const int index = end == 0 ? 0 : line->vertexCount() - 1;
  if (const QorWallCutLineVertex* at = line->vertexAt(index)) {
    // Changed on a copy and put back with setVertexAt; the zero horizontal offset sets the vertex
    // right at its horizontal reference. A vertical offset of 0.5 dragged down by 0.2 becomes 0.3.
    QorWallCutLineVertex moved = *at;
    moved.horizontalOffset = 0.0;
    moved.verticalOffset += along(offset, wall->baselineNormal());
    line->setVertexAt(index, moved);
  }
  return kind == QorWallCutLine::kRoof ? wall->setRoofLine(std::move(line))
                                       : wall->setFloorLine(std::move(line));
}
/// The vertex at the line's end (end 0 its first, another its last) set to
/// the height, the wall given the line: the wall's status, 3 without a
/// vertex or for a height the test refuses. `old` is the height it had.
template <class Accept>
Kymo::ErrorStatus setCutLineEndHeight(QorDbWall& wall, int kind, int end, bool isDelta,
                                      double value, double& old, double& height, Accept accept)
{
  // Infinity and NaN are stopped here because the floor line's test accepts every height.
  if (!std::isfinite(value))
    return Kymo::eInvalidInput;
  std::unique_ptr<QorWallCutLine> line = cutLineOf(wall, kind);
  const int index = end == 0 ? 0 : line->vertexCount() - 1;
  const QorWallCutLineVertex* at = line->vertexAt(index);
  if (!at)
    return Kymo::eInvalidInput;
  QorWallCutLineVertex moved = *at;
  old = moved.verticalOffset;
  height = isDelta ? old + value : value;
  // The test gets the height by reference and may replace it, so what is stored below has to come
  // from height after this call, not from value.
  if (!accept(moved.verticalReference, height))
    return Kymo::eInvalidInput;
  moved.horizontalOffset = 0.0;
  moved.verticalOffset = height;
  line->setVertexAt(index, moved);
  return kind == QorWallCutLine::kRoof ? wall.setRoofLine(std::move(line))
                                       : wall.setFloorLine(std::move(line));
}
} // namespace

// ---- roof and floor lines ----

QorGripWallCutLineEnd::QorGripWallCutLineEnd(QorGripFactory* factory, const KyDbEntity* entity,
                                             int end, int kind)
    : QorGrip(factory, entity), mEnd(end), mKind(kind)
{
  qorGiveWallGripGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripWallCutLineEnd::applyGripMove(KyDbEntity* entity,
                                                       const KyGeVector3d& offset)
{
  return moveCutLineEnd(entity, mKind, mEnd, offset);
}

QorGripWallRoofLine::QorGripWallRoofLine(QorGripFactory* factory, const KyDbEntity* entity, int end)
    : QorGripWallCutLineEnd(factory, entity, end, QorWallCutLine::kRoof)
{
}

const char* QorGripWallRoofLine::toolTip(KyDbGripData*)
{
  static std::string text;
  return qorWallEndTip(text, endIndex(), 4515, 4514);
}

const QorGripData* QorGripWallRoofLine::gripData() const
{
  static const QorGripData data = qorWallGripData(4, 3, 2, 0x41);
  return &data;
}

KyRxClass* QorGripWallRoofLine::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallBaseHeight::desc();
}

QorGripWallFloorLine::QorGripWallFloorLine(QorGripFactory* factory, const KyDbEntity* entity,
                                           int end)
    : QorGripWallCutLineEnd(factory, entity, end, QorWallCutLine::kFloor)
{
}

const char* QorGripWallFloorLine::toolTip(KyDbGripData*)
{
  static std::string text;
  return qorWallEndTip(text, endIndex(), 4493, 4492);
}

const QorGripData* QorGripWallFloorLine::gripData() const
{
  static const QorGripData data = qorWallGripData(4, 3, 3, 0x01);
  return &data;
}

KyRxClass* QorGripWallFloorLine::additionalGraphicsClass() const
{
  // The end grips' outline already draws the lines from the wall's ends to the floor line, so it
  // serves here too.
  return QorGripAdditionalGraphicsWallLocation::desc();
}

Kymo::ErrorStatus QorGripDimSetValueWallRoofLine::applyValue(KyDbEntity* entity, double value,
                                                             KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !wall || !wallGrip())
    return Kymo::eInvalidInput;
  const double top = wall->baseHeight();
  const bool isDelta = mIsDelta;
  // A height from the bottom may not reach it; from the top, not the bottom either.
  const auto accept = [&](int reference, double& height) {
    // Turns the height into one above the baseline. With a base height of 3, -2.5 from the top
    // stands at 0.5 and passes, while -3 stands at 0. Under another reference the height itself is
    // set to 0 and the 1.0 lets it pass.
    const double above = reference == QorWallCutLineVertex::kFromBottom ? height
                         : reference == QorWallCutLineVertex::kFromTop  ? top + height
                                                                        : (height = 0.0, 1.0);
    // A delta may bring the roof line down to the baseline exactly; a typed new height may not.
    return isDelta ? above >= 0.0 : above > 0.0;
  };
  double old = 0.0, height = 0.0;
  const Kymo::ErrorStatus es = setCutLineEndHeight(*wall, QorWallCutLine::kRoof, endIndex(),
                                                   isDelta, value, old, height, accept);
  // The offset is the real change of the vertex, with the height as the test left it; on failure
  // the caller's offset stays as it was.
  if (es == Kymo::eOk)
    offset = wallGrip()->xAxis() * (height - old);
  return es;
}

Kymo::ErrorStatus QorGripDimSetValueWallFloorLine::applyValue(KyDbEntity* entity, double value,
                                                              KyGeVector3d& offset)
{
  // Zeroed at once, so that a refusal below hands back no move.
  offset = KyGeVector3d();
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !wall || !wallGrip())
    return Kymo::eInvalidInput;
  const int end = endIndex();
  if (!mIsDelta && end != 0 && end != 1)
    return Kymo::eInvalidInput;
  double old = 0.0, height = 0.0;
  const Kymo::ErrorStatus es =
      setCutLineEndHeight(*wall, QorWallCutLine::kFloor, end, mIsDelta, value, old, height,
                          [](int, double&) { return true; });
  if (es == Kymo::eOk)
    offset = wall->baselineNormal() * (height - old);
  return es;
}

// ---- base height ----

QorGripWallBaseHeight::QorGripWallBaseHeight(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveWallGripGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripWallBaseHeight::applyGripMove(KyDbEntity* entity,
                                                       const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  const double d = along(offset, wall->baselineNormal());
  const Kymo::ErrorStatus es = setBaseHeight(*wall, wall->baseHeight() + d);
  // The outline is told only of heights the wall accepted, so it stays at the last good one. It
  // adds d to the height its setUp read, so the two agree only while the wall passed in still has
  // that height.
  if (auto* top = QorGripAdditionalGraphicsWallBaseHeight::cast(additionalGraphics().get());
      top && es == Kymo::eOk)
    top->setHeightChange(d);
  return es;
}

const QorGripData* QorGripWallBaseHeight::gripData() const
{
  static const QorGripData data = qorWallGripData(4, 3, 1, 0x51);
  return &data;
}

KyRxClass* QorGripWallBaseHeight::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallBaseHeight::desc();
}

Kymo::ErrorStatus QorGripAdditionalGraphicsWallBaseHeight::setUp(const KyDbEntity* entity)
{
  const QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  QorWallPickGripGeometry geometry;
  // The entity is known to be a wall by now, so a type error from the geometry is reported as
  // invalid input, which keeps eWrongObjectType for entities that are no wall.
  if (auto es = geometry.setUp(entity); es != Kymo::eOk)
    return es == Kymo::eWrongObjectType ? Kymo::eInvalidInput : es;
  if (!geometry.showRoofLineGrips)
    return Kymo::eInvalidInput;
  mStraight = geometry.segmentKind == QorDbWall::kStraight;
  mStart = geometry.startPoint;
  mMid = geometry.midPoint;
  mEnd = geometry.endPoint;
  mNormal = geometry.zAxis;
  mBaseHeight = wall->baseHeight();
  mChange = 0.0;
  // A roof line's end below the baseline draws no connector.
  const auto above = [&](const KyGePoint3d& connector, const KyGePoint3d& from) {
    const KyGeVector3d rise = connector - from;
    return rise.isZeroLength() || rise.isCodirectionalTo(mNormal) ? connector : from;
  };
  mStartConnector = above(geometry.roofStart, mStart);
  mEndConnector = above(geometry.roofEnd, mEnd);
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsWallBaseHeight::setHeightChange(double change)
{
  mChange = change;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsWallBaseHeight::drawFor(KyDbObjectId, QorStreamKymo* stream)
{
  if (!stream)
    return;
  mTraits.apply(stream, 0);
  const KyGeVector3d up = mNormal * (mBaseHeight + mChange);
  const KyGePoint3d start = mStart + up, mid = mMid + up, end = mEnd + up;
  if (mStraight)
    stream->linePrimitive(start, end);
  else if (qorWallArcPointsValid(start, mid, end))
    stream->circArcPrimitive(KyGeCircArc3d(start, mid, end));
  // The line runs from the stored roof end to the moved top; where the two coincide there is
  // nothing to draw.
  if (mStartConnector.distanceTo(start) > 0.0)
    stream->linePrimitive(mStartConnector, start);
  if (end.distanceTo(mEndConnector) > 0.0)
    stream->linePrimitive(end, mEndConnector);
  qorGripGraphicsRestoreTraits(stream);
}

Kymo::ErrorStatus QorGripDimSetValueWallBaseHeightNew::setValue(KyDbEntity* entity, double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  return wall ? setBaseHeight(*wall, value) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGripDimSetValueWallBaseHeightDelta::setValue(KyDbEntity* entity, double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !wall)
    return Kymo::eInvalidInput;
  // The sum is tested, not the change: on a wall 3 high, -2 leaves 1 and -3 is refused.
  return setBaseHeight(*wall, wall->baseHeight() + value);
}

// ---- width ----

QorGripWallWidth::QorGripWallWidth(QorGripFactory* factory, const KyDbEntity* entity, int side,
                                   int justification, const KyGeVector3d& midNormal,
                                   bool locationAtEnd, double edgeA, double edgeB,
                                   bool usesEditModes)
    : QorGrip(factory, entity), mSide(side), mMidNormal(midNormal), mJustification(justification),
      mLocationAtEnd(locationAtEnd), mEdgeA(edgeA), mEdgeB(edgeB), mUsesEditModes(usesEditModes)
{
  qorGiveWallGripGlyph(*this, 12);
  // Where the faces stand now, for a drag that can't read the wall at its start.
  if (const QorDbWall* wall = QorDbWall::cast(entity))
    faceOffsets(*wall, mFace1AtStart, mFace2AtStart);
}

double QorGripWallWidth::signedDistance(const KyGeVector3d& offset) const
{
  return along(offset, xAxis());
}

double QorGripWallWidth::widthByJustification(const QorDbWall& wall, double d) const
{
  // Keeps the proportion in which the baseline divides the width. With mEdgeA 0.2 and mEdgeB -0.1,
  // side 0 has the ratio -0.5, so a drag of 0.1 widens by 0.15: 0.1 on this side and 0.05 on the
  // other. Side 1 has the ratio -2, so the same drag widens by 0.3. The sign tests also keep zero
  // out of the division; an edge that fails them leaves the width as it is.
  double ratio = 0.0;
  if (mSide == 0 && mEdgeA > 0.0)
    ratio = mEdgeB / mEdgeA;
  else if (mSide == 1 && mEdgeB < 0.0)
    ratio = mEdgeA / mEdgeB;
  else
    return wall.width();
  // Both faces move equally about a centred baseline, so the width grows by twice the drag.
  if (mJustification == QorDbWall::kCentre)
    return wall.width() + 2.0 * d;
  // A ratio of zero or more means that the other edge lies on the baseline or on the same side of
  // it, so it takes no share and the width grows by the drag alone.
  return wall.width() + (ratio >= 0.0 ? d : (1.0 + std::abs(ratio)) * d);
}

Kymo::ErrorStatus QorGripWallWidth::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  if (!mUsesEditModes)
    return moveWidthByJustification(entity, offset);
  const QorGripEditModeSwitchBase* modes = editModeSwitch();
  if (!modes)
    return Kymo::eZeroLength;
  // Mode 0 spreads the change by the justification, mode 1 holds the opposite face, and another
  // mode succeeds without a change.
  switch (modes->currentMode()) {
  case 0:
    return moveWidthByJustificationTracked(entity, offset);
  case 1:
    return moveWidthKeepingOppositeFace(entity, offset);
  default:
    return Kymo::eOk;
  }
}

Kymo::ErrorStatus QorGripWallWidth::moveWidthByJustification(KyDbEntity* entity,
                                                             const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  const double width = widthByJustification(*wall, signedDistance(offset));
  if (width <= 0.0)
    return Kymo::eInvalidInput;
  if (width != wall->width())
    wall->setWidth(width);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripWallWidth::moveWidthByJustificationTracked(KyDbEntity* entity,
                                                                    const KyGeVector3d& offset)
{
  if (auto es = moveWidthByJustification(entity, offset); es != Kymo::eOk)
    return es;
  auto* thickness = editModeSwitch()
                        ? QorGripDimensionsLength::cast(editModeSwitch()->dimensionSetAt(0, 1))
                        : nullptr;
  if (!thickness)
    return Kymo::eOk;
  // The cast can't fail here, as moveWidthByJustification succeeds only for a wall. The faces are
  // read after the change, at the middle of the wall, and a geometry that can't be read costs just
  // the dimension, not the move.
  const QorDbWall& wall = *QorDbWall::cast(entity);
  QorWallGripGeometry geometry;
  if (geometry.setUp(&wall) == Kymo::eOk) {
    KyGePoint3d face1, face2;
    geometry.facePointsAt(0.5, face1, face2);
    thickness->setFixedPoints(face1, face2);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripWallWidth::moveWidthKeepingOppositeFace(KyDbEntity* entity,
                                                                 const KyGeVector3d& offset)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // The opposite face returns to where it stood when the offsets were stored, not to where the
  // wall has it now.
  return setWidthKeepingOppositeFace(*wall, wall->width() + signedDistance(offset), mFace1AtStart,
                                     mFace2AtStart);
}

Kymo::ErrorStatus QorGripWallWidth::setWidthKeepingOppositeFace(QorDbWall& wall, double width,
                                                                double face1Before,
                                                                double face2Before)
{
  if (!(width > 0.0))
    return Kymo::eInvalidInput;
  if (auto es = wall.setWidth(width); es != Kymo::eOk)
    return es;
  // Setting the width moves the faces as the justification demands, so they have to be read again
  // afterwards; the difference tells how far the baseline must shift.
  double face1 = 0.0, face2 = 0.0;
  faceOffsets(wall, face1, face2);
  // The face that stays: the right one for a left-face grip and back.
  const double before = mSide == 0 ? face2Before : face1Before;
  const double after = mSide == 0 ? face2 : face1;
  const QorWallBaseline base = wall.baselineGeometry();
  if (wall.curveType() == QorDbWall::kStraight) {
    // Normal cross direction points left, the way face offsets count. If the right face stood at
    // -0.1 and widening from 0.2 to 0.3 put it at -0.15, the baseline moves 0.05 to the left: the
    // right face is back in its place and the left one has gone 0.1 outward.
    const KyGeVector3d shift =
        base.normal().crossProduct(qorWallDirection(wall)) * (before - after);
    return shift.isZeroLength() ? Kymo::eOk : wall.moveBy(shift);
  }
  if (wall.curveType() != QorDbWall::kArc || !base.isArc())
    return Kymo::eInvalidInput;
  // The same shift, along the radius. At radius 10 with a turn of 1, a face going from -0.1 to
  // -0.15 goes from 10.1 to 10.15, so the new radius is 9.95 and the face lies at 10.1 again.
  const double radius = base.radius() + faceRadius(base, before) - faceRadius(base, after);
  if (!(radius > 0.0))
    return Kymo::eInvalidInput;
  const double scale = radius / base.radius();
  // Scaling about the centre keeps the centre and the included angle; the middle is scaled too, as
  // the arc is written through three points.
  auto scaled = [&](const KyGePoint3d& p) { return base.centre() + (p - base.centre()) * scale; };
  return qorSetWallArc(wall, scaled(base.start()), scaled(base.pointAt(base.length() / 2.0)),
                       scaled(base.end()));
}

void QorGripWallWidth::gripOpStatus(int status)
{
  QorGrip::gripOpStatus(status);
  // Only status 0 renews the stored faces; doing so at another status could make
  // moveWidthKeepingOppositeFace measure from a wall the drag has already changed. If the wall
  // can't be opened, the earlier values stay.
  if (status != 0)
    return;
  KyDbOpenGuard<QorDbWall> wall(objectId(), KyDbOpenMode::eForRead);
  if (wall.get())
    faceOffsets(*wall, mFace1AtStart, mFace2AtStart);
}

const char* QorGripWallWidth::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(kWidthTip);
  return text.c_str();
}

const QorGripData* QorGripWallWidth::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 3, 0x41);
  return &data;
}

// ---- the setters of the width grips ----

Kymo::ErrorStatus QorGripDimSetValueWallWidthNew::setValue(KyDbEntity* entity, double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !(value > 0.0) || !wall)
    return Kymo::eInvalidInput;
  double face1 = 0.0, face2 = 0.0;
  faceOffsets(*wall, face1, face2);
  // The typed value is the distance between the faces, which can differ from the wall's width;
  // that difference is taken off. With a width of 0.2, faces 0.25 apart and 0.3 typed, the width
  // becomes 0.25; typing 0.04 would give -0.01 and is refused.
  const double width = value - (std::abs(face1 - face2) - wall->width());
  return width > 0.0 ? wall->setWidth(width) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGripDimSetValueWallAlternateWidthNew::setValue(KyDbEntity* entity,
                                                                    double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !(value > 0.0) || !wall || !wallGrip())
    return Kymo::eInvalidInput;
  double face1 = 0.0, face2 = 0.0;
  faceOffsets(*wall, face1, face2);
  const double width = value - (std::abs(face1 - face2) - wall->width());
  // The faces read above are those before the change, as the grip's method needs them; it also
  // refuses a width of zero or less.
  return wallGrip()->setWidthKeepingOppositeFace(*wall, width, face1, face2);
}

Kymo::ErrorStatus QorGripDimSetValueWallAlternateWidthDelta::setValue(KyDbEntity* entity,
                                                                      double value)
{
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!isAttached() || !wall || !wallGrip())
    return Kymo::eInvalidInput;
  double face1 = 0.0, face2 = 0.0;
  faceOffsets(*wall, face1, face2);
  // A change needs no conversion from face distance to width, as the difference between them
  // cancels out: 0.05 typed on a width of 0.2 gives 0.25.
  return wallGrip()->setWidthKeepingOppositeFace(*wall, wall->width() + value, face1, face2);
}
