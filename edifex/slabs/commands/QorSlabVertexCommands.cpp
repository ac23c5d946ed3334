// QorSlabVertexCommands.cpp - "QorSlabAddVertex" and "QorSlabRemoveVertex":
// a vertex put into the slab edge nearest a picked point, or the vertex of
// that edge nearest it taken out.
#include "QorSlabHelpers.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyDbHighlight.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorSlabArcs.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

constexpr unsigned kSlabVertexPickSlab = 6357;
constexpr unsigned kRoofSlabVertexPickSlab = 6352;
constexpr unsigned kSlabVertexNoEdge = 6409;
constexpr unsigned kSlabVertexAddPoint = 6433;
constexpr unsigned kSlabVertexRemovePoint = 6336;
constexpr unsigned kSlabVertexTooFew = 6390;

void slabVertexSay(unsigned text)
{
  kyutPrintf("%s", qorEdifexText(text).c_str());
}

/// The slab picked for a vertex command; null (6409 said) when the pick was
/// cancelled, null without a word when it can't be opened.
KyDbObjectId slabVertexPick(int kind)
{
  QorUiPrEntitySetSingle pick(
      qorEdifexText(kind == 0 ? kSlabVertexPickSlab : kRoofSlabVertexPickSlab).c_str());
  qorSlabFilterEntityPrompt(kind, pick);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull()) {
    slabVertexSay(kSlabVertexNoEdge);
    return {};
  }
  return pick.objectId();
}

/// The edge nearest the point (world, on the slab); false (6409 said) when
/// no edge is near.
bool slabVertexNearestEdge(const QorDbSlabBase& slab, const KyGePoint3d& point, int& ring,
                           int& edge)
{
  if (slab.outline().nearestEdge({point.x, point.y}, ring, edge))
    return true;
  slabVertexSay(kSlabVertexNoEdge);
  return false;
}

/// Asks a point while the slab is highlighted, in world coordinates on the
/// slab; false when it was not given.
bool slabVertexPoint(const QorDbSlabBase& slab, KyGePoint3d& point)
{
  kydbHighlight(slab);
  QorUiPrPoint ask(qorEdifexText(kSlabVertexAddPoint).c_str(), nullptr);
  const int status = ask.acquire();
  kydbUnhighlight(slab);
  if (status != kQorPromptValue)
    return false;
  point = qorProjectPointOntoSlab(slab, qorUcsToWorldPoint(ask.point()));
  return true;
}

/// Asks for a point on a slab of the kind while the slab is highlighted:
/// the point of the pick, in world coordinates on the slab. False (6409
/// said) when nothing was picked.
bool slabVertexPickedPoint(const QorDbSlabBase& slab, int kind, KyGePoint3d& point)
{
  kydbHighlight(slab);
  QorUiPrSubentity ask(qorEdifexText(kSlabVertexRemovePoint).c_str());
  qorSlabFilterEntityPrompt(kind, ask);
  const int status = ask.acquire();
  kydbUnhighlight(slab);
  if (status != kQorPromptValue || ask.markerCount() == 0) {
    slabVertexSay(kSlabVertexNoEdge);
    return false;
  }
  point = qorProjectPointOntoSlab(slab, qorUcsToWorldPoint(ask.pickPointAt(0)));
  return true;
}

/// The point of the edge nearest the point: the foot on a straight edge,
/// on an arc the point of its circle in that direction.
KyGePoint2d slabVertexOnEdge(const QorSlabRing& ring, int edge, const KyGePoint2d& point)
{
  const QorSlabVertex& from = ring.vertices[std::size_t(edge)];
  const KyGePoint2d to = ring.vertices[std::size_t((edge + 1) % ring.count())].point;
  if (from.bulge != 0.0) {
    const QorSlabArcShape arc = qorSlabArcShape(from.point, to, from.bulge);
    const KyGeVector2d out = point - arc.centre;
    return out.length() > 0.0 ? arc.centre + out / out.length() * arc.radius : arc.middle;
  }
  const KyGeVector2d along = to - from.point;
  const double length = along.lengthSqrd();
  const double t =
      length > 0.0 ? std::clamp((point - from.point).dotProduct(along) / length, 0.0, 1.0) : 0.0;
  return from.point + t * along;
}

} // namespace

void qorSlabAddVertexCommand(int kind)
{
  const KyDbObjectId id = slabVertexPick(kind);
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
  if (!slab)
    return;
  KyGePoint3d point;
  int ring = -1, edge = -1;
  if (!slabVertexPoint(*slab, point) || !slabVertexNearestEdge(*slab, point, ring, edge) ||
      slab->upgradeOpen() != Kymo::eOk)
    return;
  // The picked point seldom lies on the edge itself: the vertex goes to the
  // edge's point nearest it.
  const KyGePoint2d at = slabVertexOnEdge(*slab->outline().ringAt(ring), edge, {point.x, point.y});
  if (slab->changeOutline(
          [&](QorSlabOutline& outline) { return outline.addVertex(ring, edge, at); }) == Kymo::eOk)
    slab->update();
}

void qorSlabRemoveVertexCommand(int kind)
{
  const KyDbObjectId id = slabVertexPick(kind);
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
  if (!slab)
    return;
  KyGePoint3d point;
  int ring = -1, edge = -1;
  if (!slabVertexPickedPoint(*slab, kind, point) ||
      !slabVertexNearestEdge(*slab, point, ring, edge))
    return;
  const QorSlabRing* held = slab->outline().ringAt(ring);
  if (!held)
    return;
  if (held->count() <= QorSlabOutline::kMinVertices) {
    slabVertexSay(kSlabVertexTooFew);
    return;
  }
  // The edge runs from its vertex to the next: the nearer of the two goes.
  const KyGePoint2d at(point.x, point.y);
  const int next = (edge + 1) % held->count();
  const int vertex =
      at.distanceTo(held->vertices[edge].point) <= at.distanceTo(held->vertices[next].point) ? edge
                                                                                             : next;
  if (slab->upgradeOpen() != Kymo::eOk)
    return;
  if (slab->changeOutline(
          [&](QorSlabOutline& outline) { return outline.removeVertex(ring, vertex); }) == Kymo::eOk)
    slab->update();
}
