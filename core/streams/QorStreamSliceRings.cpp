// QorStreamSliceRings.cpp - the section of a body as rings of true arcs:
// runs of facet edges on a cylinder or cone cut square to its axis, or on a
// sphere, become arcs of the surface's circle, joined to their neighbours.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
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

namespace {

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

std::unique_ptr<QorGeRing> QorStreamSlice::buildRing(const std::vector<Formix::Edge*>& loop) const
{
  if (loop.empty())
    return nullptr;
  auto side = [](const Formix::Edge* e) -> const Formix::Surface* {
    return e->partner() ? e->partner()->face()->surface() : nullptr;
  };
  const Formix::Vector3d normal = loop.front()->face()->plane().normal;
  const Formix::Plane cutting(mPlaneNormal, mPlanePoint);
  auto circleOf = [&](const Formix::Surface* s) {
    const Formix::Circle3d c = s->circle(cutting);
    return Circle2d{inPlane(c.centre), c.radius};
  };
  auto ring = std::make_unique<QorGeRing>();
  const Formix::Surface* first = side(loop.front());
  // A loop all round one circular surface is its whole circle: two halves.
  if (first && isCircularInCut(first, normal) &&
      std::all_of(loop.begin(), loop.end(),
                  [&](const Formix::Edge* e) { return side(e) == first; })) {
    const Circle2d c = circleOf(first);
    for (double from : {0.0, std::numbers::pi})
      if (ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
              c.centre, c.radius, from, from + std::numbers::pi))) != Kymo::eOk)
        return nullptr;
    return ring;
  }
  // A run on one surface across the loop's end starts the loop after it.
  std::vector<Formix::Edge*> edges = loop;
  if (first && side(edges.back()) == first) {
    const auto off = std::find_if(edges.begin(), edges.end(),
                                  [&](const Formix::Edge* e) { return side(e) != first; });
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
      arc.start = inPlane(edges[i]->point());
      arc.end = inPlane(edges[i + n - 1]->next()->point());
      arc.circle = circleOf(s);
      arc.middle = inPlane(edges[i + (n - 1) / 2]->next()->point());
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
    while (i + n < edges.size() && edges[i + n - 1]->next()->isBridge() &&
           edges[i + n]->vector().isParallel(edges[i]->vector()))
      ++n;
    RingItem line;
    line.start = inPlane(edges[i]->point());
    line.end = inPlane(edges[i + n - 1]->next()->point());
    line.invisible =
        edges[i]->partner() && (edges[i]->partner()->face()->attrib() & QorDrawBody::kHiddenFace);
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
  const Formix::Edge* last = edges.back();
  if (!isCircularInCut(side(last), normal) && ring->numSegments() > 3 && last->next()->isBridge() &&
      edges.front()->vector().isParallel(last->vector())) {
    const KyGePoint2d start = ring->segmentAt(ring->numSegments() - 1)->startPoint();
    if (ring->removeSegment(ring->numSegments() - 1) != Kymo::eOk ||
        ring->segmentAt(0)->setStartPoint(start) != Kymo::eOk)
      return nullptr;
  }
  return ring;
}

std::unique_ptr<QorGeProfile> QorStreamSlice::sliceBody(const Formix::Body& body) const
{
  auto profile = std::make_unique<QorGeProfile>();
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
      return profile;
    }
  }
  const Formix::Body& walked = sectioned.isNull() ? body : sectioned;
  const Formix::Face* firstFace = walked.faceList();
  const Formix::Face* face = firstFace;
  while (face) {
    if (face->plane().isEqual(cutting) || face->plane().isEqual(-cutting)) {
      std::vector<std::unique_ptr<QorGeRing>> rings;
      for (const auto& loop : face->extractAllLoops())
        if (auto ring = buildRing(loop); ring && ring->numSegments() > 0)
          rings.push_back(std::move(ring));
      addRings(*profile, rings);
    }
    face = face->next();
    if (face == firstFace)
      break;
  }
  return profile;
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
