// QorStreamSliceRings.cpp - the section of a body as rings of true arcs:
// runs of facet edges on a cylinder or cone cut square to its axis, or on a
// sphere, become arcs of the surface's circle, joined to their neighbours.
// A plane that crosses the body clear of its vertices cuts its faces one by
// one, their pieces chained into loops: a Boolean per body cost a thousand
// times as much, and it is left for the planes that touch a vertex, edge or
// face, where only it settles what the section holds.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixSettings.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDrawBody.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamCollectBodies.h"

/// A side of a section ring, as much of the face it cut as the ring's pieces
/// need.
struct QorSliceCutEdge {
  Formix::Point3d start, end;
  /// The surface of the face cut; null for a plain face.
  const Formix::Surface* side = nullptr;
  /// The face cut was taken from a cut volume: the side is invisible.
  bool hidden = false;
  /// The next edge round the face's loop is a bridge to a hole.
  bool bridgeAfter = false;
  Formix::Vector3d vector() const { return end - start; }
};

namespace {

using CutLoop = std::vector<QorSliceCutEdge>;

/// The edges of a loop of a face lying in the plane, each beside the face
/// on its other side.
CutLoop cutLoopOf(const std::vector<Formix::Edge*>& loop)
{
  CutLoop edges;
  edges.reserve(loop.size());
  for (const Formix::Edge* e : loop) {
    const Formix::Face* beside = e->partner() ? e->partner()->face() : nullptr;
    edges.push_back({e->point(), e->next()->point(), beside ? beside->surface() : nullptr,
                     beside && (beside->attrib() & QorDrawBody::kHiddenFace),
                     e->next()->isBridge()});
  }
  return edges;
}

/// An edge of the body by its two vertices, whichever way it runs.
using EdgeKey = std::pair<const Formix::Vertex*, const Formix::Vertex*>;

EdgeKey keyOf(const Formix::Vertex* a, const Formix::Vertex* b)
{
  return std::less<>()(a, b) ? EdgeKey(a, b) : EdgeKey(b, a);
}

struct EdgeKeyHash {
  std::size_t operator()(const EdgeKey& key) const
  {
    const std::hash<const void*> hash;
    return hash(key.first) * 31 + hash(key.second);
  }
};

/// A piece of a section ring where one face crosses the plane, between the
/// points where two of its edges do.
struct CutPiece {
  QorSliceCutEdge edge;
  EdgeKey from, to;
};

using Heights = std::unordered_map<const Formix::Vertex*, double>;

/// Each vertex's height above the plane; false when one lies within the
/// modeller's tolerance of it, where only the Boolean settles what touches.
bool heightsClearOfPlane(const Formix::Body& body, const Formix::Plane& plane, Heights& heights)
{
  if (plane.normal.isNull())
    return false;
  const double eps = Formix::gEpsAbs * plane.normal.length();
  const Formix::Vertex* first = body.vertexList();
  for (const Formix::Vertex* v = first; v; v = v->next() == first ? nullptr : v->next()) {
    const double d = plane.dist(v->point());
    if (!std::isfinite(d) || std::fabs(d) <= eps)
      return false;
    heights.emplace(v, d);
  }
  return true;
}

/// Appends the pieces where the face crosses the plane: its edges' crossings
/// in order along the line the face and the plane share, taken in pairs,
/// each pair a stretch inside the face. Each runs with the section on its
/// left seen from ahead of the plane, as the loops of the face the Boolean
/// leaves there run. False when the crossings don't pair up.
bool cutFace(const Formix::Face& face, const Formix::Plane& plane, const Heights& heights,
             std::vector<CutPiece>& pieces)
{
  struct Crossing {
    double along;
    Formix::Point3d point;
    EdgeKey key;
  };
  const Formix::Vector3d along = plane.normal.cross(face.plane().normal);
  std::vector<Crossing> crossings;
  const Formix::Edge* first = face.edgeLoop();
  for (const Formix::Edge* e = first; e; e = e->next() == first ? nullptr : e->next()) {
    if (e->isBridge())
      continue;
    const auto a = heights.find(e->vertex()), b = heights.find(e->next()->vertex());
    if (a == heights.end() || b == heights.end())
      return false;
    if ((a->second > 0) == (b->second > 0))
      continue;
    // From the vertex behind the plane, so that both faces of the edge find
    // the same point.
    const auto& [behind, ahead] = a->second < 0 ? std::pair(a, b) : std::pair(b, a);
    const double t = behind->second / (behind->second - ahead->second);
    const Formix::Point3d& p = behind->first->point();
    const Formix::Point3d point = p + (ahead->first->point() - p) * t;
    crossings.push_back({along % point.asVector(), point, keyOf(a->first, b->first)});
  }
  if (crossings.size() % 2 != 0)
    return false;
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& x, const Crossing& y) { return x.along < y.along; });
  const double apart = Formix::gEpsAbs * along.length();
  for (std::size_t i = 0; i < crossings.size(); i += 2) {
    const Crossing &from = crossings[i], &to = crossings[i + 1];
    if (to.along - from.along <= apart)
      return false;
    pieces.push_back({{from.point, to.point, face.surface(),
                       (face.attrib() & QorDrawBody::kHiddenFace) != 0, false},
                      from.key,
                      to.key});
  }
  return true;
}

/// The pieces joined end to start into closed loops; nothing when one
/// leads nowhere or two start at one point.
std::optional<std::vector<CutLoop>> chainPieces(const std::vector<CutPiece>& pieces)
{
  std::unordered_map<EdgeKey, std::size_t, EdgeKeyHash> starting;
  starting.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!starting.emplace(pieces[i].from, i).second)
      return std::nullopt;
  std::vector<CutLoop> loops;
  std::vector<bool> taken(pieces.size(), false);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (taken[i])
      continue;
    CutLoop loop;
    for (std::size_t at = i; !taken[at];) {
      taken[at] = true;
      loop.push_back(pieces[at].edge);
      const auto next = starting.find(pieces[at].to);
      if (next == starting.end())
        return std::nullopt;
      at = next->second;
      if (taken[at] && at != i)
        return std::nullopt;
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

/// Twice the loop's area about the normal: positive counter-clockwise.
double turnedArea(const CutLoop& loop, const Formix::Vector3d& normal)
{
  Formix::Vector3d sum(0, 0, 0);
  for (const QorSliceCutEdge& e : loop)
    sum = sum + e.start.asVector().cross(e.end.asVector());
  return sum % normal;
}

/// Whether the point lies inside the loop's polygon, both in the plane.
template <class InPlane>
bool encloses(const CutLoop& loop, const KyGePoint2d& p, const InPlane& inPlane)
{
  bool inside = false;
  for (const QorSliceCutEdge& e : loop) {
    const KyGePoint2d a = inPlane(e.start), b = inPlane(e.end);
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

/// The loops as faces: each outer loop (counter-clockwise about the normal)
/// with the holes it is the smallest to enclose; nothing for a hole no
/// outer loop encloses.
template <class InPlane>
std::optional<std::vector<std::vector<CutLoop>>>
groupIntoFaces(std::vector<CutLoop> loops, const Formix::Vector3d& normal, const InPlane& inPlane)
{
  std::vector<double> areas;
  std::vector<std::size_t> outers, holes;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    areas.push_back(turnedArea(loops[i], normal));
    (areas[i] > 0 ? outers : holes).push_back(i);
  }
  std::vector<std::vector<CutLoop>> faces(outers.size());
  for (std::size_t i = 0; i < outers.size(); ++i)
    faces[i].push_back(std::move(loops[outers[i]]));
  for (std::size_t hole : holes) {
    const KyGePoint2d p = inPlane(loops[hole].front().start);
    std::optional<std::size_t> in;
    for (std::size_t i = 0; i < outers.size(); ++i)
      if ((!in || areas[outers[i]] < areas[outers[*in]]) && encloses(faces[i].front(), p, inPlane))
        in = i;
    if (!in)
      return std::nullopt;
    faces[*in].push_back(std::move(loops[hole]));
  }
  return faces;
}

struct Circle2d {
  KyGePoint2d centre;
  double radius = 0.0;
};

bool samePoint(const KyGePoint2d& a, const KyGePoint2d& b)
{
  const double tol = KyGeContext::gTol.equalPoint();
  return (a - b).lengthSqrd() < tol * tol;
}

/// Where the line through a along d meets the circle; none, one or two points.
std::vector<KyGePoint2d> lineMeetsCircle(const KyGePoint2d& a, const KyGeVector2d& d,
                                         const Circle2d& c)
{
  const double len2 = d.lengthSqrd();
  if (len2 == 0.0)
    return {};
  const KyGeVector2d f = a - c.centre;
  const double t0 = -(f.dotProduct(d)) / len2;
  const KyGePoint2d foot = a + d * t0;
  const double h2 = c.radius * c.radius - (foot - c.centre).lengthSqrd();
  const double tol = KyGeContext::gTol.equalPoint();
  if (h2 < -tol * tol)
    return {};
  if (h2 <= tol * tol)
    return {foot};
  const KyGeVector2d along = d * (std::sqrt(h2 / len2));
  return {foot - along, foot + along};
}

/// Where two circles meet; none, one or two points.
std::vector<KyGePoint2d> circlesMeet(const Circle2d& a, const Circle2d& b)
{
  const KyGeVector2d ab = b.centre - a.centre;
  const double d = ab.length();
  const double tol = KyGeContext::gTol.equalPoint();
  if (d <= tol || d > a.radius + b.radius + tol || d < std::fabs(a.radius - b.radius) - tol)
    return {};
  const double x = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
  const double h2 = a.radius * a.radius - x * x;
  const KyGePoint2d foot = a.centre + ab * (x / d);
  if (h2 <= tol * tol)
    return {foot};
  const KyGeVector2d across = KyGeVector2d(-ab.y, ab.x) * (std::sqrt(h2) / d);
  return {foot + across, foot - across};
}

/// Rule J1: of the points, the one nearer the reference (the first on a tie).
std::optional<KyGePoint2d> nearest(const std::vector<KyGePoint2d>& points,
                                   const KyGePoint2d& reference)
{
  if (points.empty())
    return std::nullopt;
  if (points.size() == 1 || points[0].distanceTo(reference) <= points[1].distanceTo(reference))
    return points[0];
  return points[1];
}

/// One piece of a ring being built: a line, or an arc of a circle through
/// start, middle and end.
struct RingItem {
  KyGePoint2d start, end;
  std::optional<Circle2d> circle;
  KyGePoint2d middle;
  bool invisible = false;
  bool startJoined = false, endJoined = false;
};

/// Moves the junction of a (before) and b (after) onto both of their curves.
void join(RingItem& a, RingItem& b)
{
  std::optional<KyGePoint2d> at;
  if (a.circle && b.circle) {
    if (a.endJoined)
      return;
    a.endJoined = b.startJoined = true;
    const Circle2d& ca = *a.circle;
    const Circle2d& cb = *b.circle;
    if (std::fabs(ca.radius - cb.radius) <= KyGeContext::gTol.equalPoint() &&
        samePoint(ca.centre, cb.centre)) {
      const KyGeVector2d out = a.end - ca.centre;
      at = out.length() > 0 ? ca.centre + out * (ca.radius / out.length()) : a.end;
    } else {
      at = nearest(circlesMeet(ca, cb), a.end);
    }
  } else if (b.circle) {
    at = nearest(lineMeetsCircle(a.end, a.end - a.start, *b.circle), a.end);
  } else if (a.circle) {
    at = nearest(lineMeetsCircle(b.start, b.end - b.start, *a.circle), b.start);
  } else {
    return;
  }
  if (at) {
    a.end = *at;
    b.start = *at;
  } else {
    // Curves that don't meet leave a gap no ring can close.
    a.end = KyGePoint2d(std::nan(""), 0);
  }
}

/// The segment of the item; null when its points don't make one.
std::unique_ptr<QorGeSegment2d> segmentOf(const RingItem& item)
{
  if (!std::isfinite(item.start.x) || !std::isfinite(item.end.x))
    return nullptr;
  if (!item.circle) {
    if (samePoint(item.start, item.end))
      return nullptr;
    auto segment =
        std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(item.start, item.end));
    segment->setVisible(!item.invisible);
    return segment;
  }
  if (samePoint(item.start, item.middle) || samePoint(item.middle, item.end) ||
      samePoint(item.start, item.end))
    return nullptr;
  auto arc = std::make_unique<KyGeCircArc2d>();
  if (arc->set(item.start, item.middle, item.end) != Kymo::eOk)
    return nullptr;
  return std::make_unique<QorGeSegment2d>(std::move(arc));
}

/// Every vertex on one side of the plane, by the modeller's tolerance: none
/// ahead leaves the cut nothing to take, all ahead leaves nothing of the
/// body. A plane the modeller refuses never passes by: its cut reports why.
bool passesBy(const Formix::Body& body, const Formix::Plane& plane)
{
  if (plane.normal.isNull())
    return false;
  bool ahead = false, notAhead = false;
  const Formix::Vertex* first = body.vertexList();
  for (const Formix::Vertex* v = first; v; v = v->next() == first ? nullptr : v->next()) {
    const double d = plane.dist(v->point());
    if (!std::isfinite(d))
      return false;
    (d > Formix::gEpsAbs ? ahead : notAhead) = true;
  }
  return !(ahead && notAhead);
}

} // namespace

bool QorStreamSlice::isCircularInCut(const Formix::Surface* surface,
                                     const Formix::Vector3d& faceNormal) const
{
  if (!surface)
    return false;
  switch (surface->type()) {
  case Formix::Surface::kCylinder:
  case Formix::Surface::kCone:
    return static_cast<const Formix::RevolutionSurface*>(surface)->axis().vector.isParallel(
        faceNormal);
  case Formix::Surface::kSphere:
    return true;
  default:
    return false;
  }
}

KyGePoint2d QorStreamSlice::inPlane(const Formix::Point3d& point) const
{
  const KyGePoint3d p = KyGePoint3d(point.x, point.y, point.z).transformBy(mToPlane);
  return {p.x, p.y};
}

std::unique_ptr<QorGeRing> QorStreamSlice::buildRing(const CutLoop& loop,
                                                     const Formix::Vector3d& normal) const
{
  if (loop.empty())
    return nullptr;
  auto side = [](const CutEdge& e) { return e.side; };
  const Formix::Plane cutting(mPlaneNormal, mPlanePoint);
  auto circleOf = [&](const Formix::Surface* s) {
    const Formix::Circle3d c = s->circle(cutting);
    return Circle2d{inPlane(c.centre), c.radius};
  };
  auto ring = std::make_unique<QorGeRing>();
  const Formix::Surface* first = side(loop.front());
  // A loop all round one circular surface is its whole circle: two halves.
  if (first && isCircularInCut(first, normal) &&
      std::all_of(loop.begin(), loop.end(), [&](const CutEdge& e) { return side(e) == first; })) {
    const Circle2d c = circleOf(first);
    for (double from : {0.0, std::numbers::pi})
      if (ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
              c.centre, c.radius, from, from + std::numbers::pi))) != Kymo::eOk)
        return nullptr;
    return ring;
  }
  // A run on one surface across the loop's end starts the loop after it.
  CutLoop edges = loop;
  if (first && side(edges.back()) == first) {
    const auto off = std::find_if(edges.begin(), edges.end(),
                                  [&](const CutEdge& e) { return side(e) != first; });
    std::rotate(edges.begin(), off, edges.end());
  }
  std::vector<RingItem> items;
  bool hasArc = false;
  for (std::size_t i = 0; i < edges.size();) {
    const Formix::Surface* s = side(edges[i]);
    if (isCircularInCut(s, normal)) {
      std::size_t n = 1;
      while (i + n < edges.size() && side(edges[i + n]) == s)
        ++n;
      RingItem arc;
      arc.start = inPlane(edges[i].start);
      arc.end = inPlane(edges[i + n - 1].end);
      arc.circle = circleOf(s);
      arc.middle = inPlane(edges[i + (n - 1) / 2].end);
      if (samePoint(arc.middle, arc.start) || samePoint(arc.middle, arc.end)) {
        const KyGePoint2d chord = arc.start + (arc.end - arc.start) / 2.0;
        if (auto on = nearest(
                lineMeetsCircle(arc.circle->centre, chord - arc.circle->centre, *arc.circle),
                chord))
          arc.middle = *on;
      }
      if (!samePoint(arc.start, arc.end)) {
        items.push_back(arc);
        hasArc = true;
      }
      i += n;
      continue;
    }
    // Edges split by a bridge along one straight line make one segment.
    std::size_t n = 1;
    while (i + n < edges.size() && edges[i + n - 1].bridgeAfter &&
           edges[i + n].vector().isParallel(edges[i].vector()))
      ++n;
    RingItem line;
    line.start = inPlane(edges[i].start);
    line.end = inPlane(edges[i + n - 1].end);
    line.invisible = edges[i].hidden;
    if (!samePoint(line.start, line.end))
      items.push_back(line);
    i += n;
  }
  if (hasArc)
    for (std::size_t i = 0; i < items.size(); ++i)
      join(items[i], items[(i + 1) % items.size()]);
  for (const RingItem& item : items) {
    std::unique_ptr<QorGeSegment2d> segment = segmentOf(item);
    if (!segment || ring->addSegment(std::move(segment)) != Kymo::eOk)
      return nullptr;
  }
  // A straight edge split by a bridge at the loop's start is one segment.
  const CutEdge& last = edges.back();
  if (!isCircularInCut(side(last), normal) && ring->numSegments() > 3 && last.bridgeAfter &&
      edges.front().vector().isParallel(last.vector())) {
    const KyGePoint2d start = ring->segmentAt(ring->numSegments() - 1)->startPoint();
    if (ring->removeSegment(ring->numSegments() - 1) != Kymo::eOk ||
        ring->segmentAt(0)->setStartPoint(start) != Kymo::eOk)
      return nullptr;
  }
  return ring;
}

std::unique_ptr<QorGeProfile> QorStreamSlice::sliceBody(const Formix::Body& body, Cut cut) const
{
  auto profile = std::make_unique<QorGeProfile>();
  // A body on one side of the plane is only walked for faces lying in it.
  if (cut == Cut::kDirect && !passesBy(body, Formix::Plane(mPlaneNormal, mPlanePoint)))
    if (auto faces = cutFaces(body)) {
      for (std::vector<CutLoop>& face : *faces) {
        std::vector<std::unique_ptr<QorGeRing>> rings;
        for (CutLoop& loop : face)
          if (auto ring = buildRing(startingUpperLeft(loop), mPlaneNormal);
              ring && ring->numSegments() > 0)
            rings.push_back(std::move(ring));
        addRings(*profile, rings);
      }
      return profile;
    }
  sliceByBoolean(body, *profile);
  return profile;
}

void QorStreamSlice::sliceByBoolean(const Formix::Body& body, QorGeProfile& profile) const
{
  const Formix::Plane cutting(mPlaneNormal, mPlanePoint);
  Formix::Body sectioned;
  // A plane clear of the body leaves only faces lying in it to walk: the
  // copy and the Boolean would cost far more than the walk and change nothing.
  if (!passesBy(body, cutting)) {
    sectioned = body.copy();
    try {
      sectioned.section(cutting);
    } catch (Formix::ErrorCode code) {
      qorReportModelerError(code);
      return;
    }
  }
  const Formix::Body& walked = sectioned.isNull() ? body : sectioned;
  const Formix::Face* firstFace = walked.faceList();
  const Formix::Face* face = firstFace;
  while (face) {
    if (face->plane().isEqual(cutting) || face->plane().isEqual(-cutting)) {
      std::vector<std::unique_ptr<QorGeRing>> rings;
      for (const auto& loop : face->extractAllLoops())
        if (auto ring = buildRing(cutLoopOf(loop), face->plane().normal);
            ring && ring->numSegments() > 0)
          rings.push_back(std::move(ring));
      addRings(profile, rings);
    }
    face = face->next();
    if (face == firstFace)
      break;
  }
}

QorStreamSlice::CutLoop& QorStreamSlice::startingUpperLeft(CutLoop& loop) const
{
  auto before = [this](const CutEdge& a, const CutEdge& b) {
    const KyGePoint2d p = inPlane(a.start), q = inPlane(b.start);
    return p.x < q.x || (p.x == q.x && p.y > q.y);
  };
  std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end(), before), loop.end());
  return loop;
}

std::optional<std::vector<std::vector<QorStreamSlice::CutLoop>>>
QorStreamSlice::cutFaces(const Formix::Body& body) const
{
  const Formix::Plane cutting(mPlaneNormal, mPlanePoint);
  std::unordered_map<const Formix::Vertex*, double> heights;
  if (!heightsClearOfPlane(body, cutting, heights))
    return std::nullopt;
  std::vector<CutPiece> pieces;
  const Formix::Face* first = body.faceList();
  for (const Formix::Face* face = first; face;
       face = face->next() == first ? nullptr : face->next())
    if (!cutFace(*face, cutting, heights, pieces))
      return std::nullopt;
  // No crossing: a face may still lie within the plane's tolerance.
  if (pieces.empty())
    return std::nullopt;
  std::optional<std::vector<CutLoop>> loops = chainPieces(pieces);
  if (!loops)
    return std::nullopt;
  return groupIntoFaces(std::move(*loops), mPlaneNormal,
                        [this](const Formix::Point3d& p) { return inPlane(p); });
}

void QorStreamSlice::addRings(QorGeProfile& profile, std::vector<std::unique_ptr<QorGeRing>>& rings)
{
  if (rings.empty())
    return;
  std::size_t outer = 0;
  for (std::size_t i = 1; i < rings.size(); ++i)
    if (std::fabs(rings[i]->area()) > std::fabs(rings[outer]->area()))
      outer = i;
  for (std::size_t i = 0; i < rings.size(); ++i)
    if (i != outer) {
      rings[i]->setOrientation(1);
      profile.addRing(std::move(rings[i]));
    }
  rings[outer]->setOrientation(0);
  profile.addRing(std::move(rings[outer]));
}
