// QorGripFactoryInPlaceEditWallCutLine.cpp - the edit profile's grips during
// a cut-line edit: ring 0 sorted into the roof and floor lines, their vertex,
// edge and move grips, and the setters of their dimensions.
#include "QorGripFactoryInPlaceEditWallCutLine.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsPosition.h"
#include "QorGripGlyph.h"
#include "QorInplaceEditor.h"
#include "QorWallCutLineShape.h"
#include "QorWorkingPlaneUCS.h"

KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEditWallCutLine, QorEditStateInPlaceEdit, 0,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEditWallCutLine; })
QOR_CLASS_INFO(QorEditStateInPlaceEditWallCutLine, QorEditStateInPlaceEdit, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallCutLine, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripInPlaceEditWallCutLine, QorGrip, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallCutLineEdge, QorGripInPlaceEditWallCutLine, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallCutLineEdge; })
QOR_CLASS_INFO(QorGripInPlaceEditWallCutLineEdge, QorGripInPlaceEditWallCutLine, gEdifexModule,
               4441, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallCutLineVertex, QorGripInPlaceEditWallCutLine, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallCutLineVertex; })
QOR_CLASS_INFO(QorGripInPlaceEditWallCutLineVertex, QorGripInPlaceEditWallCutLine, gEdifexModule,
               4444, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallCutLineMove, QorGripInPlaceEditWallCutLine, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallCutLineMove; })
QOR_CLASS_INFO(QorGripInPlaceEditWallCutLineMove, QorGripInPlaceEditWallCutLine, gEdifexModule,
               4513, -1);

namespace {

constexpr unsigned kCutLineRoofMoveTip = 4513;
constexpr unsigned kCutLineFloorMoveTip = 4491;

/// One grip place: a point of the profile's plane and its grip index.
struct CutLineGripPlace {
  KyGePoint2d point;
  int index = -1;
};

/// What one grip request reads of the profile and its element.
struct CutLineGripData {
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis, zAxis;
  KyGeMatrix3d planeToWorld;
  double baseHeight = 0.0;
  double top = 0.0, bottom = 0.0, middleX = 0.0;
  std::vector<CutLineGripPlace> innerVertices[2], innerEdges[2];
  /// By line and end kind (0, 1): the end vertices and end segments.
  CutLineGripPlace endVertex[2][2], endSegment[2][2];
  bool hasEnd[2] = {false, false};

  Kymo::ErrorStatus init(const QorDbEditInPlaceProfile& entity);
  KyGePoint3d world(const KyGePoint2d& point) const
  {
    return KyGePoint3d(point.x, point.y, 0.0).transformBy(planeToWorld);
  }
};

int cutLineMarkerAt(const QorGeRing& ring, int index)
{
  const int count = ring.numSegments();
  const auto* segment = QorGeCompSegment::cast(ring.segmentAt((index % count + count) % count));
  return segment ? segment->marker() : -1;
}

Kymo::ErrorStatus CutLineGripData::init(const QorDbEditInPlaceProfile& entity)
{
  KyDbObjectId elementId, editorId;
  if (!qorFindEditedObjectContaining(entity.objectId(), elementId) ||
      !qorGetInplaceEditorForObject(elementId, editorId))
    return Kymo::eInvalidInput;
  const QorGeProfile* profile = entity.profile();
  const QorGeRing* ring = profile ? profile->ringAt(0) : nullptr;
  if (!ring || ring->numSegments() < 3)
    return Kymo::eInvalidInput;
  {
    KyDbOpenGuard<KyDbEntity> element(elementId, KyDbOpenMode::eForRead);
    if (!element)
      return element.status();
    double length = 0.0;
    qorCutLineElementSize(element.get(), baseHeight, length);
  }
  entity.getEcs(planeToWorld);
  planeToWorld.getCoordSystem(origin, xAxis, yAxis, zAxis);
  const int count = ring->numSegments();
  for (int i = 0; i < count; ++i) {
    const int marker = cutLineMarkerAt(*ring, i);
    if (marker == kQorCutLineEndMarker)
      continue;
    const int line = marker == kQorCutLineRoofMarker ? 0 : 1;
    const QorGeSegment2d* segment = ring->segmentAt(i);
    const bool startsLine = cutLineMarkerAt(*ring, i - 1) != marker;
    const bool endsLine = cutLineMarkerAt(*ring, i + 1) != marker;
    // Ring order: the floor line's first vertex and the roof line's last lie at one end.
    const int firstKind = line == 0 ? 1 : 0, lastKind = line == 0 ? 0 : 1;
    if (startsLine) {
      endVertex[line][firstKind] = {segment->startPoint(), 2 * i};
      endSegment[line][firstKind] = {segment->midPoint(), 2 * i + 1};
      hasEnd[line] = true;
    } else {
      innerVertices[line].push_back({segment->startPoint(), 2 * i});
    }
    if (endsLine) {
      const int next = (i + 1) % count;
      endVertex[line][lastKind] = {ring->segmentAt(next)->startPoint(), 2 * next};
      endSegment[line][lastKind] = {segment->midPoint(), 2 * i + 1};
    }
    if (!startsLine && !endsLine)
      innerEdges[line].push_back({segment->midPoint(), 2 * i + 1});
  }
  if (!hasEnd[0] || !hasEnd[1])
    return Kymo::eInvalidInput;
  KyGePoint2d upperLeft, lowerRight;
  profile->getExtents(upperLeft, lowerRight);
  top = upperLeft.y;
  bottom = lowerRight.y;
  middleX = (upperLeft.x + lowerRight.x) / 2.0;
  return Kymo::eOk;
}

QorGeProfile* profileOf(KyDbEntity* entity)
{
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  return edit ? const_cast<QorGeProfile*>(edit->profile()) : nullptr;
}

/// The start point of ring 0's segment k.
bool ringVertex(KyDbEntity* entity, int gripIndex, KyGePoint2d& point)
{
  const QorGeProfile* profile = profileOf(entity);
  const QorGeRing* ring = profile ? profile->ringAt(0) : nullptr;
  if (!ring || gripIndex < 0 || gripIndex / 2 >= ring->numSegments())
    return false;
  point = ring->segmentAt(gripIndex / 2)->startPoint();
  return true;
}

const QorGripData* cutLineGripData(QorGripData& data)
{
  if (data.classList().empty())
    data.setClassList({QorDbDispRepEditInPlaceProfile::desc()});
  return &data;
}

void giveCutLineGlyph(QorGrip& grip, int shape)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, shape);
  glyph->setColorFromSettings(0, 0);
  grip.setGlyph(std::move(glyph));
}

} // namespace

// ---- the grips ----

QorGripInPlaceEditWallCutLine::QorGripInPlaceEditWallCutLine(QorGripFactory* factory,
                                                             const KyDbEntity* entity, int line,
                                                             int endKind)
    : QorGrip(factory, entity), mLine(line), mEndKind(endKind)
{
  giveCutLineGlyph(*this, endKind == kInner ? 8 : 12);
}

bool QorGripInPlaceEditWallCutLine::planeOffset(KyDbEntity* entity, const KyGeVector3d& offset,
                                                KyGeVector2d& inPlane) const
{
  KyGeMatrix3d ecs;
  entity->getEcs(ecs);
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(ecs.inverse());
  inPlane = {mEndKind == kInner ? local.x : 0.0, local.y};
  return inPlane.length() > KyGeContext::gTol.equalPoint();
}

Kymo::ErrorStatus QorGripInPlaceEditWallCutLine::moveProfilePoints(KyDbEntity* entity,
                                                                   const KyGeVector2d& offset)
{
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit || !edit->profile())
    return Kymo::eInvalidInput;
  qorMoveEditInPlaceProfileGrips(edit, {mGripIndex}, offset);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripInPlaceEditWallCutLineVertex::applyGripMove(KyDbEntity* entity,
                                                                     const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!QorDbEditInPlaceProfile::cast(entity))
    return Kymo::eWrongObjectType;
  KyGeVector2d inPlane;
  return planeOffset(entity, offset, inPlane) ? moveProfilePoints(entity, inPlane) : Kymo::eOk;
}

const QorGripData* QorGripInPlaceEditWallCutLineVertex::gripData() const
{
  static QorGripData data(0, 2, 1, 0x53);
  return cutLineGripData(data);
}

Kymo::ErrorStatus QorGripInPlaceEditWallCutLineEdge::applyGripMove(KyDbEntity* entity,
                                                                   const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!QorDbEditInPlaceProfile::cast(entity))
    return Kymo::eWrongObjectType;
  KyGeVector2d inPlane;
  return planeOffset(entity, offset, inPlane) ? moveProfilePoints(entity, inPlane) : Kymo::eOk;
}

const QorGripData* QorGripInPlaceEditWallCutLineEdge::gripData() const
{
  static QorGripData data(0, 2, 1, 0x43);
  return cutLineGripData(data);
}

Kymo::ErrorStatus QorGripInPlaceEditWallCutLineMove::applyGripMove(KyDbEntity* entity,
                                                                   const KyGeVector3d& offset)
{
  if (!QorDbEditInPlaceProfile::cast(entity))
    return Kymo::eWrongObjectType;
  KyGeVector2d inPlane;
  if (planeOffset(entity, offset, inPlane))
    moveLine(entity, inPlane);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripInPlaceEditWallCutLineMove::moveLine(KyDbEntity* entity,
                                                              const KyGeVector2d& offset)
{
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  const QorGeRing* ring = edit && edit->profile() ? edit->profile()->ringAt(0) : nullptr;
  if (!ring)
    return Kymo::eInvalidInput;
  const int marker = line() == 0 ? kQorCutLineRoofMarker : kQorCutLineFloorMarker;
  const int count = ring->numSegments();
  std::vector<int> indices;
  for (int i = 0; i < count; ++i) {
    if (cutLineMarkerAt(*ring, i) != marker)
      continue;
    indices.push_back(2 * i);
    if (cutLineMarkerAt(*ring, i + 1) == kQorCutLineEndMarker)
      indices.push_back(2 * ((i + 1) % count));
  }
  return qorMoveEditInPlaceProfileGrips(edit, indices, offset);
}

const char* QorGripInPlaceEditWallCutLineMove::toolTip(KyDbGripData*)
{
  static std::string tip;
  tip = qorEdifexText(line() == 0 ? kCutLineRoofMoveTip : kCutLineFloorMoveTip);
  return tip.c_str();
}

const QorGripData* QorGripInPlaceEditWallCutLineMove::gripData() const
{
  static QorGripData data(0, 2, 2, 0x43);
  return cutLineGripData(data);
}

// ---- the setters ----

Kymo::ErrorStatus QorGripDimSetValueInPlaceEditWallCutLine::setValue(KyDbEntity* entity,
                                                                     double value)
{
  auto* served = QorGripInPlaceEditWallCutLine::cast(grip());
  KyGeVector2d offset;
  if (!served || !std::isfinite(value))
    return Kymo::eInvalidInput;
  if (auto es = planeOffset(entity, value, offset); es != Kymo::eOk)
    return es;
  if (auto* move = QorGripInPlaceEditWallCutLineMove::cast(served))
    return move->moveLine(entity, offset);
  return served->moveProfilePoints(entity, offset);
}

Kymo::ErrorStatus QorGripDimSetValueInPlaceEditWallCutLine::applyValue(KyDbEntity* entity,
                                                                       double value,
                                                                       KyGeVector3d& offset)
{
  KyGeVector2d inPlane;
  if (!grip() || !std::isfinite(value) || !profileOf(entity))
    return Kymo::eInvalidInput;
  if (auto es = planeOffset(entity, value, inPlane); es != Kymo::eOk)
    return es;
  KyGeMatrix3d ecs;
  entity->getEcs(ecs);
  offset = KyGeVector3d(inPlane.x, inPlane.y, 0.0).transformBy(ecs);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimSetValueInPlaceEditWallCutLineVertexXDistNew::planeOffset(
    KyDbEntity* entity, double value, KyGeVector2d& offset) const
{
  auto* grip = QorGripInPlaceEditWallCutLineVertex::cast(this->grip());
  KyGePoint2d vertex;
  if (!grip || grip->endKind() != QorGripInPlaceEditWallCutLine::kInner ||
      !ringVertex(entity, grip->gripIndex(), vertex))
    return Kymo::eInvalidInput;
  offset = {value - vertex.x, 0.0};
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimSetValueInPlaceEditWallCutLineVertexYDistNew::planeOffset(
    KyDbEntity* entity, double value, KyGeVector2d& offset) const
{
  auto* grip = QorGripInPlaceEditWallCutLineVertex::cast(this->grip());
  KyGePoint2d vertex;
  if (!grip || !ringVertex(entity, grip->gripIndex(), vertex))
    return Kymo::eInvalidInput;
  offset = {0.0, value - (vertex.y - (grip->line() == 0 ? grip->baseHeight() : 0.0))};
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorGripDimSetValueInPlaceEditWallCutLineMoveNew::planeOffset(KyDbEntity* entity, double value,
                                                             KyGeVector2d& offset) const
{
  auto* grip = QorGripInPlaceEditWallCutLineMove::cast(this->grip());
  const QorGeProfile* profile = profileOf(entity);
  if (!grip || !profile)
    return Kymo::eInvalidInput;
  KyGePoint2d upperLeft, lowerRight;
  profile->getExtents(upperLeft, lowerRight);
  const double height = grip->line() == 0 ? upperLeft.y - grip->baseHeight() : lowerRight.y;
  offset = {0.0, value - height};
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorGripDimSetValueInPlaceEditWallCutLineMoveDelta::planeOffset(KyDbEntity* entity, double value,
                                                               KyGeVector2d& offset) const
{
  if (!QorGripInPlaceEditWallCutLineMove::cast(grip()) || !profileOf(entity) ||
      std::fabs(value) <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  offset = {0.0, value};
  return Kymo::eOk;
}

// ---- the factory ----

namespace {

/// Sets the grip up where the place is: index, point, axes, working plane
/// and constraint.
void placeCutLineGrip(QorGripInPlaceEditWallCutLine& grip, const CutLineGripPlace& place,
                      const CutLineGripData& data, const KyGeVector3d& xAxis,
                      const KyGeVector3d& yAxis, QorRefPtr<QorGripConstraint> constraint)
{
  grip.setGripIndex(place.index);
  grip.setBaseHeight(data.baseHeight);
  grip.setGripPoint(data.world(place.point));
  grip.setXAxis(xAxis);
  grip.setYAxis(yAxis);
  grip.setWorkingPlane(
      std::make_shared<QorWorkingPlaneUCS>(grip.gripPoint(), data.xAxis, data.yAxis));
  grip.setConstraint(std::move(constraint));
}

/// The line's height dimension at an end vertex or the move grip: from the
/// line's level under the grip, upwards.
template <class Setter>
void giveHeightDimension(QorGripInPlaceEditWallCutLine& grip, const CutLineGripData& data, double x,
                         const KyGeVector3d& viewDirection)
{
  const double level = grip.line() == 0 ? data.baseHeight : 0.0;
  auto dimensions = std::make_unique<QorGripDimensionsLength>(
      &grip, std::make_shared<Setter>(&grip), data.world({x, level}), grip.yAxis(),
      grip.xAxis().crossProduct(grip.yAxis()), viewDirection, 0.0, 0u, 3u);
  dimensions->setPositiveDirection(grip.line() == 0 ? grip.xAxis() : -grip.xAxis());
  grip.setDimensions(std::move(dimensions));
}

} // namespace

QorGripFactoryInPlaceEditWallCutLine::QorGripFactoryInPlaceEditWallCutLine()
    : QorGripFactory(qorEdifexAppName(), QorDbEditInPlaceProfile::desc(), false)
{
  setEditState(std::make_unique<QorEditStateInPlaceEditWallCutLine>());
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditWallCutLine::createGrips(
    KyDbEntity* entity, double, const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  const auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit)
    return Kymo::eWrongObjectType;
  CutLineGripData data;
  if (auto es = data.init(*edit); es != Kymo::eOk)
    return es;
  const KyGeVector3d& x = data.xAxis;
  const KyGeVector3d& y = data.yAxis;
  const auto plane = [&](QorGrip* grip) {
    return std::make_shared<QorGripConstrainToPlane>(grip, x, y);
  };
  const auto ray = [&](QorGrip* grip, const KyGePoint2d& from, bool up) {
    return std::make_shared<QorGripConstrainToLineRay>(grip, data.world(from), up ? y : -y,
                                                       data.zAxis);
  };
  if (isGripEnabled(QorGripInPlaceEditWallCutLineVertex::desc()))
    for (int line : {0, 1}) {
      const bool roof = line == 0;
      for (const CutLineGripPlace& place : data.innerVertices[line]) {
        auto grip = std::make_shared<QorGripInPlaceEditWallCutLineVertex>(this, entity, line);
        placeCutLineGrip(*grip, place, data, x, y, plane(grip.get()));
        // Along the element and up from the line's own level.
        grip->addDimensions(std::make_unique<QorGripDimensionsPosition>(
            grip.get(),
            std::make_shared<QorGripDimSetValueInPlaceEditWallCutLineVertexXDistNew>(grip.get()),
            std::make_shared<QorGripDimSetValueInPlaceEditWallCutLineVertexYDistNew>(grip.get()),
            data.world({0.0, roof ? data.baseHeight : 0.0}), x, y, viewDirection, 0.0, false));
        grips.push_back(std::move(grip));
      }
      for (int end : {0, 1}) {
        // An end vertex runs up and down above (or below) the other line's end.
        const CutLineGripPlace& place = data.endVertex[line][end];
        const KyGePoint2d& foot = data.endVertex[1 - line][end].point;
        auto grip = std::make_shared<QorGripInPlaceEditWallCutLineVertex>(this, entity, line, end);
        placeCutLineGrip(*grip, place, data, roof ? y : -y, x, ray(grip.get(), foot, roof));
        giveHeightDimension<QorGripDimSetValueInPlaceEditWallCutLineVertexYDistNew>(
            *grip, data, place.point.x, viewDirection);
        grips.push_back(std::move(grip));
      }
    }
  if (isGripEnabled(QorGripInPlaceEditWallCutLineEdge::desc()))
    for (int line : {0, 1}) {
      const bool roof = line == 0;
      for (const CutLineGripPlace& place : data.innerEdges[line]) {
        auto grip = std::make_shared<QorGripInPlaceEditWallCutLineEdge>(this, entity, line);
        placeCutLineGrip(*grip, place, data, x, y, plane(grip.get()));
        grips.push_back(std::move(grip));
      }
      for (int end : {0, 1}) {
        const CutLineGripPlace& place = data.endSegment[line][end];
        // A line of one segment has one end segment.
        if (end == 1 && place.index == data.endSegment[line][0].index)
          continue;
        auto grip = std::make_shared<QorGripInPlaceEditWallCutLineEdge>(this, entity, line, end);
        const KyGePoint2d from(place.point.x, roof ? data.bottom : data.top);
        placeCutLineGrip(*grip, place, data, roof ? y : -y, x, ray(grip.get(), from, roof));
        grips.push_back(std::move(grip));
      }
    }
  if (isGripEnabled(QorGripInPlaceEditWallCutLineMove::desc()))
    for (int line : {0, 1}) {
      const bool roof = line == 0;
      const KyGePoint2d at(data.middleX, roof ? data.top : data.bottom);
      const KyGePoint2d from(data.middleX, roof ? data.bottom : data.top);
      auto grip = std::make_shared<QorGripInPlaceEditWallCutLineMove>(this, entity, line);
      placeCutLineGrip(*grip, {at, -1}, data, roof ? y : -y, x, ray(grip.get(), from, roof));
      grip->setDirection(roof ? y : -y);
      const double level = roof ? data.baseHeight : 0.0;
      const KyGePoint3d reference = data.world({data.middleX, level});
      if (!data.world(at).isEqualTo(reference)) {
        auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
            grip.get(),
            std::make_shared<QorGripDimSetValueInPlaceEditWallCutLineMoveNew>(grip.get()),
            std::make_shared<QorGripDimSetValueInPlaceEditWallCutLineMoveDelta>(grip.get()),
            reference, grip->yAxis(), grip->xAxis().crossProduct(grip->yAxis()), viewDirection, 0.0,
            false);
        dimensions->setPositiveDirection(roof ? grip->xAxis() : -grip->xAxis());
        grip->setDimensions(std::move(dimensions));
      } else {
        giveHeightDimension<QorGripDimSetValueInPlaceEditWallCutLineMoveNew>(
            *grip, data, data.middleX, viewDirection);
      }
      grips.push_back(std::move(grip));
    }
  return Kymo::eOk;
}

void QorGripFactoryInPlaceEditWallCutLine::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  QorGripFactory::getGripClasses(classes);
  classes.push_back(QorGripInPlaceEditWallCutLineEdge::desc());
  classes.push_back(QorGripInPlaceEditWallCutLineVertex::desc());
  classes.push_back(QorGripInPlaceEditWallCutLineMove::desc());
}
