// QorSlabReshapeCommands.cpp - "QorSlabMiter", "QorSlabTrim" and
// "QorSlabExtend": slabs reshaped against another slab, a wall or linework.
// The mitre and the extension work on a copy and give the slab its outline
// only when the copy took it.
#include "QorSlabReshapeCommands.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "EdifexApp.h"
#include "KyDb2dPolyline.h"
#include "KyDbPolyline.h"
#include "KyGeLine3d.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"
#include "QorPolylineVertices.h"
#include "QorSlabHelpers.h"
#include "QorSlabKeywordPrompts.h"
#include "QorSlabWallOutline.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

enum : unsigned {
  kPickFirstSlab = 6422,
  kPickSecondSlab = 6423,
  kPickFirstRoofSlab = 6284,
  kPickSecondRoofSlab = 6285,
  kPickFirstEdge = 6420,
  kPickSecondEdge = 6421,
  kSameSlabTwice = 6399,
  kNoFirstEdge = 7175,
  kNoSecondEdge = 7176,
  kNoEdgePicked = 6409,
  kReshapeRefused = 7177,
  kPickTrimmingObject = 6362,
  kPickSlabToTrim = 6361,
  kTrimItself = 6344,
  kPickSideToKeep = 6441,
  kTrimRefused = 7178,
  kNoUsableObject = 6416,
  kPickBoundary = 6334,
  kPickSlabToExtend = 6440,
  kBoundaryItself = 6343,
  kPickTwoEdges = 7179,
  kPickFirstExtendEdge = 6435,
  kPickSecondExtendEdge = 6439,
  kEdgeChosenAlready = 7168,
  kBoundarySlabParallel = 4249,
  kWallAlongSlab = 4250,
  kNotExtended = 4251,
  kCannotReachSlab = 4252,
  kSlabRefusedExtension = 4253,
  kWallRefusedExtension = 4254,
  kCannotReachWall = 4255,
  kExtendedInvalid = 4256,
};

/// A slab's copy, outside the drawing; null when it can't be made.
std::unique_ptr<QorDbSlabBase> slabCopy(const QorDbSlabBase& slab)
{
  return std::unique_ptr<QorDbSlabBase>(QorDbSlabBase::cast(slab.clone()));
}

/// The slab takes the copy's outline when the copy is valid.
bool slabTakeCopy(QorDbSlabBase& slab, const QorDbSlabBase& copy)
{
  if (!copy.isValid() || slab.setOutline(copy.outline()) != Kymo::eOk)
    return false;
  slab.update();
  return true;
}

/// A slab picked with the prompt; its pick point in world coordinates.
struct SlabPick {
  KyDbObjectId id;
  KyGePoint3d point;
};

/// Picks a slab of the kind with the message: false when cancelled.
bool slabPick(int kind, unsigned message, SlabPick& picked)
{
  QorUiPrEntity pick(qorEdifexText(message).c_str(), nullptr);
  qorSlabFilterPickPrompt(kind, pick);
  if (pick.acquire() != kQorPromptValue)
    return false;
  picked = {pick.objectId(), qorUcsToWorldPoint(pick.pickPoint())};
  return true;
}

/// The object picked with the message among the classes, open for read;
/// an empty guard when the pick was cancelled.
KyDbOpenGuard<KyDbEntity> slabPickObject(unsigned message,
                                         std::initializer_list<const KyRxClass*> classes)
{
  QorUiPrEntity pick(qorEdifexText(message).c_str(), nullptr);
  for (const KyRxClass* cls : classes)
    pick.addClass(cls, 0);
  if (pick.acquire() != kQorPromptValue)
    return KyDbOpenGuard<KyDbEntity>(KyDbObjectId(), KyDbOpenMode::eForRead);
  return KyDbOpenGuard<KyDbEntity>(pick.objectId(), KyDbOpenMode::eForRead);
}

/// The slab of the kind picked with the message to reshape against the
/// object, open for read; an empty guard when cancelled, or (`itself`
/// said) when the object itself was picked.
KyDbOpenGuard<QorDbSlabBase> slabPickAgainst(int kind, const KyDbEntity& object, unsigned message,
                                             unsigned itself)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(message).c_str());
  qorSlabFilterEntityPrompt(kind, pick);
  KyDbObjectId id;
  if (pick.acquire() == kQorPromptValue)
    id = pick.objectId();
  if (!id.isNull() && id == object.objectId()) {
    qorSlabSay(itself);
    id = KyDbObjectId();
  }
  return KyDbOpenGuard<QorDbSlabBase>(id, KyDbOpenMode::eForRead);
}

/// The edge nearest the point carried onto the slab; false (the message
/// said) for none.
bool slabNearestEdge(const QorDbSlabBase& slab, const KyGePoint3d& point, unsigned none, int& ring,
                     int& edge)
{
  const KyGePoint3d on = qorProjectPointOntoSlab(slab, point);
  if (slab.outline().nearestEdge({on.x, on.y}, ring, edge))
    return true;
  qorSlabSay(none);
  return false;
}

/// Both slabs mitred on copies; each takes its copy only when both did.
void slabMiterCopies(QorDbSlabBase& first, QorDbSlabBase& second, const auto& miter)
{
  std::unique_ptr<QorDbSlabBase> a = slabCopy(first), b = slabCopy(second);
  if (a && b && miter(*a, *b) == Kymo::eOk && a->isValid() && b->isValid() &&
      slabTakeCopy(first, *a) && slabTakeCopy(second, *b))
    return;
  qorSlabSay(kReshapeRefused);
}

void slabMiterAtIntersection(int kind)
{
  SlabPick one, two;
  if (!slabPick(kind, kind == 0 ? kPickFirstSlab : kPickFirstRoofSlab, one))
    return;
  KyDbOpenGuard<QorDbSlabBase> first(one.id, KyDbOpenMode::eForRead);
  if (!first)
    return;
  QorSlabHighlight lit(*first);
  if (!slabPick(kind, kind == 0 ? kPickSecondSlab : kPickSecondRoofSlab, two))
    return;
  if (two.id == one.id) {
    qorSlabSay(kSameSlabTwice);
    return;
  }
  KyDbOpenGuard<QorDbSlabBase> second(two.id, KyDbOpenMode::eForWrite);
  if (!second || first->upgradeOpen() != Kymo::eOk)
    return;
  const KyGePoint3d keepFirst = qorProjectPointOntoSlab(*first, one.point);
  const KyGePoint3d keepSecond = qorProjectPointOntoSlab(*second, two.point);
  lit.release();
  slabMiterCopies(*first, *second, [&](QorDbSlabBase& a, QorDbSlabBase& b) {
    return qorMiterSlabs(a, b, &keepFirst, &keepSecond);
  });
}

void slabMiterAtEdges(int kind)
{
  SlabPick one, two;
  if (!slabPick(kind, kPickFirstEdge, one)) {
    qorSlabSay(kNoEdgePicked);
    return;
  }
  KyDbOpenGuard<QorDbSlabBase> first(one.id, KyDbOpenMode::eForRead);
  int ring1 = -1, edge1 = -1, ring2 = -1, edge2 = -1;
  if (!first || !slabNearestEdge(*first, one.point, kNoFirstEdge, ring1, edge1))
    return;
  QorSlabHighlight lit(*first);
  if (!slabPick(kind, kPickSecondEdge, two)) {
    qorSlabSay(kNoEdgePicked);
    return;
  }
  if (two.id == one.id) {
    qorSlabSay(kSameSlabTwice);
    return;
  }
  KyDbOpenGuard<QorDbSlabBase> second(two.id, KyDbOpenMode::eForWrite);
  if (!second || !slabNearestEdge(*second, two.point, kNoSecondEdge, ring2, edge2) ||
      first->upgradeOpen() != Kymo::eOk)
    return;
  lit.release();
  slabMiterCopies(*first, *second, [&](QorDbSlabBase& a, QorDbSlabBase& b) {
    return qorMiterSlabsAtEdges(a, ring1, edge1, b, ring2, edge2);
  });
}

/// Whether the point lies left of the path seen along the normal: on the
/// left of the segment nearest it. False for a point on the path.
bool slabPointLeftOfPath(const std::vector<KyGePoint3d>& path, const KyGeVector3d& normal,
                         const KyGePoint3d& point)
{
  // Seen along the normal: every point moved onto the plane through the origin square to it.
  const auto flat = [&](const KyGePoint3d& p) {
    return p - normal * p.asVector().dotProduct(normal);
  };
  const KyGePoint3d at = flat(point);
  double nearest = -1.0;
  double side = 0.0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const KyGePoint3d a = flat(path[i]);
    const KyGeVector3d along = flat(path[i + 1]) - a;
    const double length = along.lengthSqrd();
    if (length == 0.0)
      continue;
    const double t = std::clamp((at - a).dotProduct(along) / length, 0.0, 1.0);
    const KyGePoint3d foot = a + along * t;
    const double distance = foot.distanceTo(at);
    if (nearest < 0.0 || distance < nearest) {
      nearest = distance;
      side = along.crossProduct(normal).dotProduct(at - foot);
    }
  }
  return nearest > 0.0 && side < 0.0;
}

/// The trimming outline of a polyline or 3d polyline, turned so that the
/// point lies on its right (seen along the slab's normal) and closed when
/// the curve is; false when its points can't be taken over.
bool slabTrimOutline(const KyDbCurve& curve, const KyGeVector3d& normal, const KyGePoint3d& point,
                     std::vector<KyGePoint3d>& points)
{
  if (const auto* polyline = KyDbPolyline::cast(&curve)) {
    if (!qorPolylineToPoints(*polyline, points))
      return false;
  } else if (const auto* poly3d = KyDb3dPolyline::cast(&curve)) {
    qorGet3dPolylineVertices(*poly3d, points);
  } else {
    return false;
  }
  if (curve.isClosed() && !points.empty() && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  if (points.size() < 2)
    return false;
  if (slabPointLeftOfPath(points, normal, point))
    std::reverse(points.begin(), points.end());
  return true;
}

/// The slab cut by the trimming object, keeping the side of the point
/// (world); the parts that come apart become slabs of their own.
void slabTrimBy(QorDbSlabBase& slab, const KyDbEntity& by, const KyGePoint3d& point)
{
  std::vector<QorSlabOutline> parts;
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  std::vector<KyGePoint3d> outline;
  const auto* curve = KyDbCurve::cast(&by);
  if (curve && slabTrimOutline(*curve, slab.topPlane().normal(), point, outline)) {
    es = slab.cutAlong(outline, qorGetUcsZAxis(slab.database()), &parts);
  } else if (const auto* other = QorDbSlabBase::cast(&by)) {
    const KyGePoint3d on = qorProjectPointOntoSlab(slab, point);
    KyGePlane plane = other->topPlane();
    if (qorIsAbovePlane(on, plane))
      plane = KyGePlane(other->bottomPlane().pointOnPlane(), -other->bottomPlane().normal());
    es = slab.trimByPlane(plane, &parts);
  } else if (const auto* wall = QorDbWall::cast(&by)) {
    KyGePlane plane;
    if (!qorWallFacePlane(*wall, qorProjectPointOntoSlab(slab, point), true, plane))
      return;
    es = slab.trimByPlane(plane, &parts);
  } else {
    qorSlabSay(kNoUsableObject);
  }
  if (es != Kymo::eOk) {
    qorSlabSay(kTrimRefused);
    return;
  }
  slab.update();
  qorSlabSeparateParts(slab, parts);
}

/// The first edge picked for an extension, or the second until one not yet
/// chosen is given: false when the pick was cancelled.
bool slabExtendEdge(int kind, const QorDbSlabBase& slab, unsigned message,
                    std::vector<KyGePoint3d>& picked)
{
  const double within = slab.database() ? kyedPickAperture(*slab.database()) : 0.0;
  for (;;) {
    QorUiPrEntity pick(qorEdifexText(message).c_str(), nullptr);
    qorSlabFilterPickPrompt(kind, pick);
    if (pick.acquire() != kQorPromptValue) {
      qorSlabSay(kNoEdgePicked);
      return false;
    }
    const KyGePoint3d at = qorProjectPointOntoSlab(slab, qorUcsToWorldPoint(pick.pickPoint()));
    int ring = -1, edge = -1;
    if (!slab.outline().edgeAtPoint({at.x, at.y}, within, ring, edge))
      continue;
    const bool chosen = std::any_of(picked.begin(), picked.end(), [&](const KyGePoint3d& p) {
      int r = -1, e = -1;
      return slab.outline().nearestEdge({p.x, p.y}, r, e) && r == ring && e == edge;
    });
    if (!chosen) {
      picked.push_back(at);
      return true;
    }
    qorSlabSay(kEdgeChosenAlready);
  }
}

/// How far the middle of the edge, on the slab's top face, lies from the plane.
double slabEdgeDistance(const QorDbSlabBase& slab, int ring, int edge, const KyGePlane& plane)
{
  const QorSlabRing& held = *slab.outline().ringAt(ring);
  const KyGePoint2d a = held.vertices[std::size_t(edge)].point;
  const KyGePoint2d b = held.vertices[std::size_t((edge + 1) % held.count())].point;
  const KyGePoint2d m = a + (b - a) * 0.5;
  KyGePoint3d on(m.x, m.y, 0.0);
  KyGeLine3d(on, KyGeVector3d::kZAxis).intersectWith(slab.topPlane(), on);
  return plane.distanceTo(on);
}

/// The copy's two edges, neighbours of one edge in either order, carried
/// on to the plane; of two such edges (a ring of four) the one nearer the
/// plane moves.
Kymo::ErrorStatus slabExtendCopy(QorDbSlabBase& copy, int ring, int a, int b,
                                 const KyGePlane& plane)
{
  const int n = copy.outline().ringAt(ring)->count();
  const bool forward = (a + 2) % n == b, backward = (b + 2) % n == a;
  if (backward && (!forward || slabEdgeDistance(copy, ring, (b + 1) % n, plane) <
                                   slabEdgeDistance(copy, ring, (a + 1) % n, plane)))
    std::swap(a, b);
  return copy.extendEdgesToPlane(ring, a, b, plane);
}

/// The plane the edges go to: the boundary slab's top face or the wall's
/// face towards the slab; false (said why) when there is none.
bool slabExtendPlane(const QorDbSlabBase& slab, const KyDbEntity& boundary, KyGePlane& plane)
{
  if (const auto* other = QorDbSlabBase::cast(&boundary)) {
    if (other->topPlane().normal().isParallelTo(slab.topPlane().normal())) {
      qorSlabSay(kBoundarySlabParallel);
      return false;
    }
    plane = other->topPlane();
    return true;
  }
  if (const auto* wall = QorDbWall::cast(&boundary)) {
    if (wall->normal().isPerpendicularTo(slab.topPlane().normal())) {
      qorSlabSay(kWallAlongSlab);
      return false;
    }
    return qorWallFacePlane(*wall, slab.topPlane().pointOnPlane(), false, plane);
  }
  qorSlabSay(kNoUsableObject);
  return false;
}

/// Says why an extension the slab refused went wrong.
void slabExtendRefused(Kymo::ErrorStatus es, bool toSlab)
{
  qorSlabSay(kNotExtended);
  if (toSlab)
    qorSlabSay(es == kQorSlabEdgeCannotReach ? kCannotReachSlab : kSlabRefusedExtension);
  else
    qorSlabSay(es == kQorSlabEdgeCannotReach ? kCannotReachWall : kWallRefusedExtension);
}

} // namespace

bool qorWallFacePlane(const QorDbWall& wall, const KyGePoint3d& point, bool trim, KyGePlane& plane)
{
  const KyGeVector3d along = wall.endPoint() - wall.startPoint();
  if (along.isZeroLength())
    return false;
  KyGeVector3d normal = along.normal().crossProduct(qorGetUcsZAxis(wall.database()));
  const bool above = qorIsAbovePlane(point, KyGePlane(wall.startPoint(), normal));
  const int justification = above != trim ? 2 : 0;
  if (justification == 0)
    normal = -normal;
  std::vector<KyGePoint3d> face;
  if (qorWallFaceLine(wall, justification, face) != 1 || face.empty())
    return false;
  plane = KyGePlane(face.front(), normal);
  return true;
}

void qorSlabMiterCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  int mode = 1;
  if (qorSlabAskMiterMode(&mode) != kQorPromptValue)
    return;
  if (mode == 0)
    slabMiterAtIntersection(kind);
  else
    slabMiterAtEdges(kind);
}

void qorSlabTrimCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbOpenGuard<KyDbEntity> by =
      slabPickObject(kPickTrimmingObject, {QorDbSlabBase::desc(), QorDbWall::desc(),
                                           KyDbPolyline::desc(), KyDb3dPolyline::desc()});
  if (!by)
    return;
  const QorSlabHighlight byLit(*by);
  KyDbOpenGuard<QorDbSlabBase> slab = slabPickAgainst(kind, *by, kPickSlabToTrim, kTrimItself);
  if (!slab)
    return;
  QorSlabHighlight slabLit(*slab);
  QorUiPrPoint side(qorEdifexText(kPickSideToKeep).c_str(), nullptr);
  if (side.acquire() != kQorPromptValue)
    return;
  slabLit.release();
  if (slab->upgradeOpen() != Kymo::eOk)
    return;
  const QorGeTolGuard tolerance = qorPushDatabaseTolerance(slab->database());
  slabTrimBy(*slab, *by, qorUcsToWorldPoint(side.point()));
}

void qorSlabExtendCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbOpenGuard<KyDbEntity> boundary =
      slabPickObject(kPickBoundary, {QorDbWall::desc(), QorDbSlabBase::desc()});
  if (!boundary)
    return;
  QorSlabHighlight boundaryLit(*boundary);
  KyDbOpenGuard<QorDbSlabBase> slab =
      slabPickAgainst(kind, *boundary, kPickSlabToExtend, kBoundaryItself);
  if (!slab)
    return;
  qorSlabSay(kPickTwoEdges);
  std::vector<KyGePoint3d> picked;
  if (!slabExtendEdge(kind, *slab, kPickFirstExtendEdge, picked) ||
      !slabExtendEdge(kind, *slab, kPickSecondExtendEdge, picked))
    return;
  boundaryLit.release();
  int ring1 = -1, edge1 = -1, ring2 = -1, edge2 = -1;
  KyGePlane plane;
  if (!slabNearestEdge(*slab, picked[0], kNoFirstEdge, ring1, edge1) ||
      !slabNearestEdge(*slab, picked[1], kNoSecondEdge, ring2, edge2) ||
      !slabExtendPlane(*slab, *boundary, plane))
    return;
  std::unique_ptr<QorDbSlabBase> copy = slabCopy(*slab);
  if (!copy)
    return;
  const Kymo::ErrorStatus es =
      ring1 == ring2 ? slabExtendCopy(*copy, ring1, edge1, edge2, plane) : Kymo::eInvalidInput;
  // The slab is opened for write only to take a result, so that a refusal
  // leaves no trace in the drawing.
  if (es != Kymo::eOk)
    slabExtendRefused(es, QorDbSlabBase::cast(boundary.get()) != nullptr);
  else if (slab->upgradeOpen() != Kymo::eOk || !slabTakeCopy(*slab, *copy))
    qorSlabSay(kExtendedInvalid);
}
