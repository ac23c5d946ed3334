// QorStairEdgeCommands.cpp - "QorStairCustomizeEdge" and the commands it
// offers: a side edge moved by a distance, made to follow polylines, drawn
// as a polyline or brought back to half the stair's width, and
// "QorStairSetProfile", which gives one component a drawn edge.
#include "QorStairEdgeCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyDb2dPolyline.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyGeLine2d.h"
#include "KyGeMatrix3d.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbEntity.h"
#include "QorDbSlice.h"
#include "QorDbStair.h"
#include "QorGeCurveSampling.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorKeywordArray.h"
#include "QorPolylineVertices.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

constexpr unsigned kStairEdgePromptText = 6159;
constexpr unsigned kStairEdgeGenerateText = 6506;
constexpr unsigned kStairEdgeTooCloseText = 6531;
constexpr unsigned kStairEdgeDistanceText = 6532;
constexpr unsigned kStairEdgeOffsetText = 6533;
constexpr unsigned kStairEdgeMissesText = 6535;
constexpr unsigned kStairEdgeUnusableText = 6536;
constexpr unsigned kStairEdgeBoundaryRefusedText = 6537;
constexpr unsigned kStairEdgeBoundaryText = 6538;
constexpr unsigned kStairEdgeProjectText = 6539;
constexpr unsigned kStairEdgeRemoveText = 6546;
constexpr unsigned kStairEdgeProfilePolylineText = 6551;
constexpr unsigned kStairEdgeProfileStairText = 6553;
constexpr unsigned kStairEdgeCrossingPathText = 7301;

int stairEdgeCode(bool left)
{
  return left ? QorStairComponent::kLeftSide : QorStairComponent::kRightSide;
}

/// The pick point in the stair's own plane.
KyGePoint2d stairEdgePickPoint(const QorDbStair& stair, const KyGePoint3d& ucsPick)
{
  KyGeMatrix3d inverse;
  stair.getInverseEcs(inverse);
  const KyGePoint3d p = qorUcsToWorldPoint(ucsPick).transformBy(inverse);
  return {p.x, p.y};
}

/// The distance from the point to the curve; very large without a segment.
double stairEdgeDistance(const QorGeCompCurve2d& curve, const KyGePoint2d& point)
{
  double nearest = qorVeryLargeValue;
  for (int i = 0; i < curve.numSegments(); ++i)
    nearest = std::min(nearest, curve.segmentAt(i)->distanceTo(point));
  return nearest;
}

/// Whether the point is strictly nearer the left edge than the right.
bool stairEdgeNearerLeft(const QorGePolyline2d& left, const QorGePolyline2d& right,
                         const KyGePoint2d& point)
{
  return stairEdgeDistance(left, point) < stairEdgeDistance(right, point);
}

struct StairEdgeKeyword {
  unsigned localId;
  const char* global;
  unsigned displayId;
  void (*handler)();
};
constexpr StairEdgeKeyword kStairEdgeKeywords[] = {
    {5744, "Offset", 5140, &qorStairOffsetCommand},
    {5745, "Project", 5141, &qorStairProjectCommand},
    {5746, "Remove", 5142, &qorStairRemoveCustomizationCommand},
    {5743, "Generate", 5139, &qorStairGeneratePolylineCommand},
};

/// Whether some component, in index order, is customized on the side.
bool stairSideIsCustomized(const QorDbStair& stair, bool left)
{
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent* component = stair.component(i);
    double distance = 0.0;
    if ((left ? component->isLeftEdgeCustom() : component->isRightEdgeCustom()) ||
        component->edgeOffset(stairEdgeCode(left), distance) == QorStairComponent::kNoSingleOffset)
      return true;
  }
  return false;
}

/// The smallest offset of a component's side: a flight's nearer end, a
/// turn's side, 0 for anything else.
double stairSmallestSideOffset(const QorStairComponent& component, bool left)
{
  double first = 0.0, second = 0.0;
  if (QorStairFlight::cast(&component)) {
    component.edgeOffset(left ? QorStairComponent::kLeftStart : QorStairComponent::kRightStart,
                         first);
    component.edgeOffset(left ? QorStairComponent::kLeftEnd : QorStairComponent::kRightEnd, second);
    return std::min(first, second);
  }
  if (QorStairTurn::cast(&component) &&
      component.edgeOffset(stairEdgeCode(left), first) == Kymo::eOk)
    return first;
  return 0.0;
}

/// Moves the polyline's start (or end) onto the line when its end segment
/// is straight; an arc at that end stays as it is.
void stairEdgeExtendToLine(KyDbPolyline& polyline, const KyGeLine2d& line, bool atEnd)
{
  const unsigned count = polyline.numVerts();
  if (count < 2)
    return;
  const unsigned end = atEnd ? count - 1 : 0, inner = atEnd ? count - 2 : 1;
  double bulge = 0.0;
  polyline.getBulgeAt(atEnd ? count - 2 : 0, bulge);
  KyGePoint2d a, b, crossing;
  if (bulge != 0.0 || polyline.getPointAt(inner, a) != Kymo::eOk ||
      polyline.getPointAt(end, b) != Kymo::eOk || a.isEqualTo(b))
    return;
  if (KyGeLine2d(a, b).intersectWith(line, crossing))
    polyline.setPointAt(end, crossing);
}

/// The line across the walking line at its start (or end), perpendicular to it.
bool stairEdgeCrossLine(const QorGePolyline2d& centre, bool atEnd, KyGeLine2d& line)
{
  int index = 0;
  double param = 0.0;
  if (!centre.getParamAtDistance(0.0, index, param, !atEnd, !atEnd))
    return false;
  KyGeVector2d tangent;
  centre.getTangentAt(tangent, index, param);
  line = KyGeLine2d(atEnd ? centre.endPoint() : centre.startPoint(), tangent.perpVector());
  return true;
}

/// The customized side offset as one curve: the host's offset of the whole
/// edge, its ends on the lines across the walking line's ends. False when
/// the host gives no single lightweight polyline.
bool stairOffsetCustomizedSide(QorDbStair& stair, bool left, double distance)
{
  QorGePolyline2d leftEdge, rightEdge, centre;
  stair.getEdges(leftEdge, rightEdge, centre);
  const std::unique_ptr<KyDbPolyline> edge =
      qorCreatePolylineFromCurve(left ? leftEdge : rightEdge);
  KyDbCurves offsets;
  if (!edge || edge->getOffsetCurves(left ? -distance : distance, offsets) != Kymo::eOk ||
      offsets.size() != 1)
    return false;
  auto* moved = KyDbPolyline::cast(offsets.front().get());
  if (!moved)
    return false;
  KyGeLine2d across;
  if (stairEdgeCrossLine(centre, false, across))
    stairEdgeExtendToLine(*moved, across, false);
  if (stairEdgeCrossLine(centre, true, across))
    stairEdgeExtendToLine(*moved, across, true);
  QorGePolyline2d curve;
  if (curve.addPolyline(*moved) != Kymo::eOk)
    return false;
  qorApplyStairCustomEdge(&stair, curve, left);
  return true;
}

/// Every component's side moved by the distance; a negative one refused
/// (message 6531) when it would bring some edge onto or across the path.
void stairOffsetUniformSide(QorDbStair& stair, bool left, double distance)
{
  const double tol = KyGeContext::gTol.equalPoint();
  if (distance < 0.0)
    for (int i = 0; i < stair.componentCount(); ++i) {
      const double remaining = stairSmallestSideOffset(*stair.component(i), left) + distance;
      if (std::abs(remaining) <= tol || remaining < 0.0) {
        kyutPrintf("%s", qorEdifexText(kStairEdgeTooCloseText).c_str());
        return;
      }
    }
  for (int i = 0; i < stair.componentCount(); ++i) {
    std::unique_ptr<QorStairComponent> copy = stair.component(i)->clone();
    if (!copy)
      continue;
    copy->addEdgeOffset(distance, stairEdgeCode(left));
    stair.replaceComponent(i, std::move(copy));
  }
}

/// The stair's picked side and the boundary selection of "QorStairProject";
/// false when the command ends before a boundary is chosen.
struct StairProjectPick {
  KyDbObjectId stair;
  bool left = false;
  KyDbObjectIdArray boundary;
};

bool pickStairProjectBoundary(StairProjectPick& pick)
{
  QorUiPrEntity prompt(qorEdifexText(kStairEdgeProjectText).c_str(), nullptr);
  prompt.addClass(QorDbStair::desc(), 0);
  if (prompt.acquire() != kQorPromptValue)
    return false;
  {
    KyDbOpenGuard<QorDbStair> stair(prompt.objectId(), KyDbOpenMode::eForRead);
    if (!stair)
      return false;
    QorGePolyline2d left, right, centre;
    if (stair->getOutlines(left, right, centre) != Kymo::eOk)
      return false;
    if (QorStairShapeMultiLanding::cast(stair->shape()) && centre.isSelfIntersecting()) {
      qorShowWarning(qorEdifexText(kStairEdgeCrossingPathText).c_str());
      return false;
    }
    pick.stair = prompt.objectId();
    pick.left = stairEdgeNearerLeft(left, right, stairEdgePickPoint(*stair, prompt.pickPoint()));
  }
  QorUiPrEntitySet boundary(qorEdifexText(kStairEdgeBoundaryText).c_str());
  for (const KyRxClass* cls : {KyDbPolyline::desc(), KyDb2dPolyline::desc(), QorDbEntity::desc()})
    boundary.addClass(cls, 0);
  if (boundary.acquire() != kQorPromptValue)
    return false;
  for (KyDbObjectId id : boundary.objectIds())
    if (id != pick.stair)
      pick.boundary.push_back(id);
  return !pick.boundary.empty();
}

/// The ring joined into the profile: united with what it holds.
void uniteStairProjectRing(QorGeProfile& profile, std::unique_ptr<QorGeRing> ring,
                           const KyGeTol& tol)
{
  if (profile.numRings() == 0) {
    profile.addRing(std::move(ring));
    return;
  }
  QorGeProfile single;
  single.addRing(std::move(ring));
  if (std::unique_ptr<QorGeProfile> united = profile.unionWith(single, tol)) {
    profile.deleteRings();
    profile.takeRings(*united);
  }
}

/// A lightweight copy of a boundary polyline, in the drawing's coordinates;
/// null for anything else.
std::unique_ptr<KyDbPolyline> stairProjectPolylineCopy(const KyDbEntity& entity)
{
  if (const auto* polyline = KyDbPolyline::cast(&entity))
    return std::unique_ptr<KyDbPolyline>(KyDbPolyline::cast(polyline->clone()));
  const auto* old = KyDb2dPolyline::cast(&entity);
  if (!old)
    return nullptr;
  std::vector<KyGePoint3d> points;
  std::vector<double> bulges;
  qorGet2dPolylineVertices(*old, points, bulges, false);
  auto copy = std::make_unique<KyDbPolyline>();
  copy->setDatabaseDefaults(entity.database() ? entity.database()
                                              : hostApplicationServices()->workingDatabase());
  for (std::size_t i = 0; i < points.size(); ++i)
    copy->addVertexAt(static_cast<unsigned>(i), {points[i].x, points[i].y}, bulges[i]);
  copy->setNormal(old->normal());
  copy->setElevation(old->elevation());
  return copy;
}

/// The cut of the building objects through the stair's base plane, its
/// rings running counter-clockwise round what is cut.
std::unique_ptr<QorGeProfile> stairProjectCut(const QorDbStair& stair, const KyDbObjectIdArray& ids)
{
  if (ids.empty())
    return std::make_unique<QorGeProfile>();
  QorDbSlice slice;
  KyGeMatrix3d ecs;
  stair.getEcs(ecs);
  slice.setEcs(ecs);
  for (KyDbObjectId id : ids)
    slice.addObject(id);
  std::unique_ptr<QorGeProfile> cut = slice.getSectionProfile();
  if (cut->area() < 0.0)
    for (int i = 0; i < cut->numRings(); ++i)
      cut->ringAt(i)->setOrientation(cut->ringAt(i)->isClockwise() ? 0 : 1);
  return cut;
}

/// The outlines joined into one: each counter-clockwise ring united with
/// the others (one whose union fails is dropped), the holes dropped.
void uniteStairProjectOutlines(QorGeProfile& profile, const KyGeTol& tol)
{
  QorGeProfile outlines;
  for (int i = profile.numRings() - 1; i >= 0; --i) {
    std::unique_ptr<QorGeRing> ring = profile.removeRing(i);
    if (!ring->isClockwise())
      uniteStairProjectRing(outlines, std::move(ring), tol);
  }
  profile.takeRings(outlines);
}

/// The single counter-clockwise ring of the boundary: false when there is
/// none or more than one.
bool stairProjectOuterRing(const QorGeProfile& profile, QorGePolyline2d& curve)
{
  const QorGeRing* outer = nullptr;
  for (int i = 0; i < profile.numRings(); ++i) {
    const QorGeRing* ring = profile.ringAt(i);
    if (ring->isClockwise())
      continue; // a hole plays no part
    if (outer)
      return false;
    outer = ring;
  }
  if (!outer)
    return false;
  curve.deleteAllSegments();
  return curve.addCurve(*outer) == Kymo::eOk;
}

/// The new edge from the boundary, in stair coordinates: the one open
/// polyline when it is the only object, else the single outer outline of
/// the closed polylines and the cut of the building objects united. False
/// when they give none or more than one; an empty curve when there is
/// nothing to follow.
bool stairProjectBoundaryCurve(const QorDbStair& stair, const KyDbObjectIdArray& ids,
                               QorGePolyline2d& curve)
{
  KyGeTol tol;
  qorMakeTolerance(tol, 1e-9, 1e-9,
                   stair.database() ? stair.database()
                                    : hostApplicationServices()->workingDatabase());
  KyGeMatrix3d inverse;
  stair.getInverseEcs(inverse);
  QorGeProfile joined;
  KyDbObjectIdArray cutObjects;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    std::unique_ptr<KyDbPolyline> copy = stairProjectPolylineCopy(*entity);
    if (!copy) {
      if (entity->isKindOf(QorDbEntity::desc()))
        cutObjects.push_back(id);
      continue;
    }
    if (copy->transformBy(inverse) != Kymo::eOk)
      continue;
    curve.addPolyline(*copy);
    if (!curve.isClosed() && ids.size() != 1)
      return false;
    if (curve.isClosed()) {
      auto ring = std::make_unique<QorGeRing>();
      ring->transferSegments(curve);
      ring->setOrientation(0);
      uniteStairProjectRing(joined, std::move(ring), tol);
    }
  }
  std::unique_ptr<QorGeProfile> cut = stairProjectCut(stair, cutObjects);
  if (joined.numRings() == 0 && cut->numRings() == 0)
    return true; // an open polyline, or nothing to follow: an empty curve changes nothing
  std::unique_ptr<QorGeProfile> united;
  if (joined.numRings() == 0 || cut->numRings() == 0) {
    united = std::make_unique<QorGeProfile>();
    united->takeRings(joined.numRings() == 0 ? *cut : joined);
  } else {
    united = joined.unionWith(*cut, tol);
  }
  if (!united)
    return false;
  if (united->numRings() > 1)
    uniteStairProjectOutlines(*united, tol);
  return stairProjectOuterRing(*united, curve);
}

/// The component edge nearest the point, for "QorStairSetProfile": ties
/// keep the lower index and the left edge.
bool nearestStairComponentEdge(const QorDbStair& stair, const KyGePoint2d& point, int& index,
                               bool& left)
{
  double best = 0.0;
  bool found = false;
  for (int i = 0; i < stair.componentCount(); ++i)
    for (const bool isLeft : {true, false}) {
      QorGePolyline2d edge;
      const QorStairComponent* component = stair.component(i);
      const Kymo::ErrorStatus es =
          isLeft ? component->getLeftEdge(edge, 0.0) : component->getRightEdge(edge, 0.0);
      if (es != Kymo::eOk || edge.numSegments() == 0)
        continue;
      const double distance = stairEdgeDistance(edge, point);
      if (!found || distance < best) {
        found = true;
        best = distance;
        index = i;
        left = isLeft;
      }
    }
  return found;
}

} // namespace

void qorPickStairEdge(unsigned messageId, KyDbObjectId& id, int& side)
{
  id = KyDbObjectId();
  QorUiPrEntity pick(qorEdifexText(messageId).c_str(), nullptr);
  pick.addClass(QorDbStair::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbStair> stair(pick.objectId(), KyDbOpenMode::eForRead);
  QorGePolyline2d left, right, centre;
  if (!stair || stair->getOutlines(left, right, centre) != Kymo::eOk)
    return;
  id = pick.objectId();
  side = stairEdgeNearerLeft(left, right, stairEdgePickPoint(*stair, pick.pickPoint()))
             ? kQorStairLeftEdge
             : kQorStairRightEdge;
}

void qorApplyStairCustomEdge(QorDbStair* stair, const QorGePolyline2d& curve, bool left)
{
  if (!stair || curve.numSegments() == 0)
    return;
  const Kymo::ErrorStatus es = stair->setCustomEdge(curve, left);
  if (es == QorDbStair::kEdgeNotUsable)
    qorShowWarning(qorEdifexText(kStairEdgeUnusableText).c_str());
  else if (es == QorDbStair::kEdgeMissesComponent)
    qorShowWarning(qorEdifexText(kStairEdgeMissesText).c_str());
}

void qorStairCustomizeEdgeCommand()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const StairEdgeKeyword& keyword : kStairEdgeKeywords)
    keywords.add(keyword.localId, keyword.global, keyword.displayId, 1, 1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  std::string message = qorEdifexText(kStairEdgePromptText);
  if (const std::size_t at = message.find("%s"); at != std::string::npos)
    message.replace(at, 2, list);
  for (;;) {
    QorUiPrKeyWord ask(message.c_str(), keywordString.c_str());
    ask.setAllowNone(1); // Enter ends the command
    int index = -1;
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !keywords.findGlobal(ask.keyword(), index) || index < 0 ||
        index >= static_cast<int>(std::size(kStairEdgeKeywords)))
      return;
    kStairEdgeKeywords[index].handler();
  }
}

void qorStairOffsetCommand()
{
  KyDbObjectId id;
  int side = 0;
  qorPickStairEdge(kStairEdgeOffsetText, id, side);
  if (id.isNull())
    return;
  QorUiPrDist ask(qorEdifexText(kStairEdgeDistanceText).c_str(), nullptr, 0);
  if (ask.acquire() != kQorPromptValue)
    return;
  const double distance = ask.value();
  if (std::abs(distance) <= KyGeContext::gTol.equalPoint())
    return;
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  if (!stair)
    return;
  const bool left = side == kQorStairLeftEdge;
  if (stairSideIsCustomized(*stair, left))
    stairOffsetCustomizedSide(*stair, left, distance);
  else
    stairOffsetUniformSide(*stair, left, distance);
}

void qorStairProjectCommand()
{
  StairProjectPick pick;
  if (!pickStairProjectBoundary(pick))
    return;
  KyDbOpenGuard<QorDbStair> stair(pick.stair, KyDbOpenMode::eForWrite);
  if (!stair)
    return;
  QorGePolyline2d curve;
  if (!stairProjectBoundaryCurve(*stair, pick.boundary, curve)) {
    qorShowWarning(qorEdifexText(kStairEdgeBoundaryRefusedText).c_str());
    return;
  }
  qorApplyStairCustomEdge(stair.get(), curve, pick.left);
}

void qorStairGeneratePolylineCommand()
{
  KyDbObjectId id;
  int side = 0;
  qorPickStairEdge(kStairEdgeGenerateText, id, side);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  if (!stair)
    return;
  QorGePolyline2d left, right, centre;
  stair->getOutlines(left, right, centre);
  std::unique_ptr<KyDbPolyline> polyline =
      qorCreatePolylineFromCurve(side == kQorStairLeftEdge ? left : right);
  if (!polyline)
    return;
  KyGeMatrix3d ecs;
  stair->getEcs(ecs);
  polyline->transformBy(ecs);
  polyline->setDatabaseDefaults(hostApplicationServices()->workingDatabase());
  KyDbObjectId added;
  qorAppendToCurrentSpace(std::move(polyline), added);
}

void qorStairRemoveCustomizationCommand()
{
  KyDbObjectId id;
  int side = 0;
  qorPickStairEdge(kStairEdgeRemoveText, id, side);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  if (!stair || !stair->shape())
    return;
  double width = 1.0;
  stair->shape()->getWidth(width);
  const bool left = side == kQorStairLeftEdge;
  for (int i = 0; i < stair->componentCount(); ++i) {
    std::unique_ptr<QorStairComponent> copy = stair->component(i)->clone();
    if (!copy)
      continue;
    copy->setCustomEdge(left ? QorStairComponent::kLeft : QorStairComponent::kRight, nullptr);
    copy->setEdgeOffset(width / 2.0, stairEdgeCode(left));
    stair->replaceComponent(i, std::move(copy));
  }
}

void qorStairSetProfileCommand()
{
  QorUiPrEntity pickStair(qorEdifexText(kStairEdgeProfileStairText).c_str(), nullptr);
  pickStair.addClass(QorDbStair::desc(), 0);
  if (pickStair.acquire() != kQorPromptValue)
    return;
  QorUiPrEntity pickPolyline(qorEdifexText(kStairEdgeProfilePolylineText).c_str(), nullptr);
  pickPolyline.addClass(KyDbPolyline::desc(), 0);
  if (pickPolyline.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbStair> stair(pickStair.objectId(), KyDbOpenMode::eForWrite);
  KyDbOpenGuard<KyDbPolyline> polyline(pickPolyline.objectId(), KyDbOpenMode::eForRead);
  if (!stair || !polyline)
    return;
  int index = 0;
  bool left = true;
  if (!nearestStairComponentEdge(*stair, stairEdgePickPoint(*stair, pickStair.pickPoint()), index,
                                 left))
    return;
  std::unique_ptr<QorStairComponent> copy = stair->component(index)->clone();
  if (!copy)
    return;
  QorGePolyline2d edge;
  if (edge.addPolyline(*polyline) == Kymo::eOk && edge.numSegments() > 0)
    copy->setCustomEdge(left ? QorStairComponent::kLeft : QorStairComponent::kRight, &edge);
  stair->replaceComponent(index, std::move(copy));
}
