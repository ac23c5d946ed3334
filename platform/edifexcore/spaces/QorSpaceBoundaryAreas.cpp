// QorSpaceBoundaryAreas.cpp - the arrangement of a boundary's curves and the
// rings of its faces.
#include "QorSpaceBoundaryAreas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <utility>

#include <CGAL/Arr_circle_segment_traits_2.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"

namespace {

using BoundaryKernel = CGAL::Exact_predicates_exact_constructions_kernel;
using BoundaryTraits = CGAL::Arr_circle_segment_traits_2<BoundaryKernel>;
using BoundaryArrangement = CGAL::Arrangement_2<BoundaryTraits>;
using BoundaryCurve = BoundaryTraits::Curve_2;
using BoundaryPoint = BoundaryKernel::Point_2;
using BoundaryHalfedge = BoundaryArrangement::Halfedge_const_handle;
using BoundarySegment = BoundaryKernel::Segment_2;
// Lines alone meet at rational points: their arrangement needs no square
// roots and is the quicker.
using LineArrangement = CGAL::Arrangement_2<CGAL::Arr_segment_traits_2<BoundaryKernel>>;
using LineHalfedge = LineArrangement::Halfedge_const_handle;

BoundaryPoint exactBoundaryPoint(const KyGePoint2d& p)
{
  return {p.x, p.y};
}

/// The pieces as curves of both arrangements, the lines also as segments.
struct QorBoundaryCurves {
  std::vector<BoundaryCurve> curves;
  std::vector<BoundarySegment> segments;
  bool arcs = false;

  void add(const QorSpaceBoundaryPiece& piece)
  {
    const BoundaryPoint start = exactBoundaryPoint(piece.start);
    const BoundaryPoint end = exactBoundaryPoint(piece.end);
    if (piece.arc) {
      const BoundaryPoint mid = exactBoundaryPoint(piece.mid);
      if (CGAL::orientation(start, mid, end) != CGAL::COLLINEAR && start != end) {
        curves.emplace_back(start, mid, end);
        arcs = true;
        return;
      }
    }
    if (start == end)
      return;
    segments.emplace_back(start, end);
    curves.emplace_back(segments.back());
  }
};

/// Ends within the equal-point tolerance of one another, directly or through
/// ends between them, become one point exactly: the lowest of them (by x,
/// then y), whatever order the edges come in. Ends that were meant to meet
/// (an arc's end worked out from its angle beside a polyline's vertex) would
/// otherwise miss each other by a hair on exact numbers and close no region.
void joinMeetingEnds(std::vector<QorSpaceBoundaryPiece>& pieces, double tolerance)
{
  std::vector<KyGePoint2d*> ends;
  ends.reserve(2 * pieces.size());
  for (QorSpaceBoundaryPiece& piece : pieces) {
    ends.push_back(&piece.start);
    ends.push_back(&piece.end);
  }
  std::vector<std::size_t> byX(ends.size());
  std::iota(byX.begin(), byX.end(), std::size_t(0));
  std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) {
    return ends[a]->x != ends[b]->x ? ends[a]->x < ends[b]->x : ends[a]->y < ends[b]->y;
  });
  // Each group's root is its lowest end: the one first in x order.
  std::vector<std::size_t> place(ends.size()), root(ends.size());
  for (std::size_t i = 0; i < byX.size(); ++i)
    place[byX[i]] = i;
  std::iota(root.begin(), root.end(), std::size_t(0));
  const auto find = [&](std::size_t i) {
    while (root[i] != i)
      i = root[i] = root[root[i]];
    return i;
  };
  const KyGeTol tol(tolerance, tolerance);
  for (std::size_t i = 0; i < byX.size(); ++i)
    for (std::size_t j = i + 1; j < byX.size() && ends[byX[j]]->x - ends[byX[i]]->x <= tolerance;
         ++j) {
      if (!ends[byX[i]]->isEqualTo(*ends[byX[j]], tol))
        continue;
      std::size_t a = find(byX[i]), b = find(byX[j]);
      if (place[b] < place[a])
        std::swap(a, b);
      root[b] = a;
    }
  for (std::size_t i = 0; i < ends.size(); ++i)
    *ends[i] = *ends[find(i)];
}

template <class Point> KyGePoint2d approximateBoundaryPoint(const Point& p)
{
  return {CGAL::to_double(p.x()), CGAL::to_double(p.y())};
}

std::unique_ptr<QorGeSegment2d> boundarySegmentOf(LineHalfedge he)
{
  return std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(approximateBoundaryPoint(he->source()->point()),
                                      approximateBoundaryPoint(he->target()->point())));
}

/// The halfedge's curve as a segment of a ring, in the halfedge's direction.
std::unique_ptr<QorGeSegment2d> boundarySegmentOf(BoundaryHalfedge he)
{
  const KyGePoint2d start = approximateBoundaryPoint(he->source()->point());
  const KyGePoint2d end = approximateBoundaryPoint(he->target()->point());
  const BoundaryTraits::X_monotone_curve_2& curve = he->curve();
  if (!curve.is_circular())
    return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(start, end));
  const BoundaryKernel::Circle_2& circle = curve.supporting_circle();
  const KyGePoint2d center(CGAL::to_double(circle.center().x()),
                           CGAL::to_double(circle.center().y()));
  const double radius = std::sqrt(CGAL::to_double(circle.squared_radius()));
  // The curve runs left to right or back; the halfedge may run against it.
  const bool alongCurve = (he->direction() == CGAL::ARR_LEFT_TO_RIGHT) == curve.is_directed_right();
  const bool clockwise = (curve.orientation() == CGAL::CLOCKWISE) == alongCurve;
  double from = std::atan2(start.y - center.y, start.x - center.x);
  double to = std::atan2(end.y - center.y, end.x - center.x);
  double sweep = clockwise ? from - to : to - from;
  while (sweep <= 0.0)
    sweep += 2.0 * M_PI;
  const double half = from + (clockwise ? -sweep : sweep) / 2.0;
  const KyGePoint2d mid(center.x + radius * std::cos(half), center.y + radius * std::sin(half));
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(start, mid, end));
}

/// The ring round the face along the circulator, without the antennas that
/// have the face on both sides; null when nothing is left.
template <class Ccb> std::unique_ptr<QorGeRing> boundaryRingOf(Ccb first, bool reversed)
{
  using Halfedge = decltype(first->twin());
  std::vector<Halfedge> halfedges;
  Ccb it = first;
  do {
    if (it->face() != it->twin()->face())
      halfedges.push_back(reversed ? it->twin() : Halfedge(it));
  } while (++it != first);
  if (halfedges.empty())
    return nullptr;
  if (reversed)
    std::reverse(halfedges.begin(), halfedges.end());
  auto ring = std::make_unique<QorGeRing>();
  for (Halfedge he : halfedges)
    if (ring->addSegment(boundarySegmentOf(he)) != Kymo::eOk)
      return nullptr;
  return ring;
}

template <class Ccb> void addBoundaryRing(QorGeProfile& profile, Ccb ccb, bool reversed)
{
  if (std::unique_ptr<QorGeRing> ring = boundaryRingOf(ccb, reversed))
    profile.addRing(std::move(ring));
}

KyGePoint2d lowerLeftOf(const QorGeProfile& profile)
{
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  return {upperLeft.x, lowerRight.y};
}

/// The outline round every group of edges, then the regions of the bounded faces.
template <class Arrangement, class Curve>
std::pair<std::unique_ptr<QorGeProfile>, std::vector<std::unique_ptr<QorGeProfile>>>
boundaryFacesOf(const std::vector<Curve>& curves)
{
  Arrangement arrangement;
  CGAL::insert(arrangement, curves.begin(), curves.end());
  std::vector<std::unique_ptr<QorGeProfile>> regions;
  auto outline = std::make_unique<QorGeProfile>();
  for (auto face = arrangement.faces_begin(); face != arrangement.faces_end(); ++face) {
    if (face->is_unbounded()) {
      // Round each group of edges, seen from outside: turned, it is an outer ring.
      for (auto hole = face->holes_begin(); hole != face->holes_end(); ++hole)
        addBoundaryRing(*outline, *hole, true);
      continue;
    }
    auto region = std::make_unique<QorGeProfile>();
    addBoundaryRing(*region, face->outer_ccb(), false);
    if (region->numRings() == 0)
      continue;
    for (auto hole = face->holes_begin(); hole != face->holes_end(); ++hole)
      addBoundaryRing(*region, *hole, false);
    regions.push_back(std::move(region));
  }
  return {std::move(outline), std::move(regions)};
}

} // namespace

std::vector<std::unique_ptr<QorGeProfile>>
qorSpaceBoundaryAreas(const std::vector<QorSpaceBoundaryPiece>& pieces)
{
  QorBoundaryCurves curves;
  curves.curves.reserve(pieces.size());
  curves.segments.reserve(pieces.size());
  std::vector<QorSpaceBoundaryPiece> joined = pieces;
  joinMeetingEnds(joined, KyGeContext::gTol.equalPoint());
  for (const QorSpaceBoundaryPiece& piece : joined)
    curves.add(piece);
  auto [outline, regions] = curves.arcs ? boundaryFacesOf<BoundaryArrangement>(curves.curves)
                                        : boundaryFacesOf<LineArrangement>(curves.segments);
  if (regions.empty())
    return {};
  std::vector<std::pair<KyGePoint2d, std::size_t>> order;
  order.reserve(regions.size());
  for (std::size_t i = 0; i < regions.size(); ++i)
    order.emplace_back(lowerLeftOf(*regions[i]), i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
  });
  std::vector<std::unique_ptr<QorGeProfile>> areas;
  areas.reserve(regions.size() + 1);
  areas.push_back(std::move(outline));
  for (const auto& [corner, index] : order)
    areas.push_back(std::move(regions[index]));
  return areas;
}
