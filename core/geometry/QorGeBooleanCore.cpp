// QorGeBooleanCore.cpp - profile Booleans on exact circle-segment polygon
// sets: arcs stay arcs, and every crossing is decided exactly.
#include "QorGeBooleanCore.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/General_polygon_set_2.h>
#include <CGAL/Gps_circle_segment_traits_2.h>
#include <CGAL/Surface_sweep_2_algorithms.h>

namespace {
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Gps_circle_segment_traits_2<Kernel>;
using PolygonSet = CGAL::General_polygon_set_2<Traits>;
using Polygon = Traits::General_polygon_2;
using PolygonWithHoles = Traits::General_polygon_with_holes_2;
using Curve = Traits::Curve_2;
using XCurve = Traits::X_monotone_curve_2;
using ExactPoint = Kernel::Point_2;

ExactPoint exact(const KyGePoint2d& p)
{
  return {p.x, p.y};
}

Curve curveOf(const QorGeBooleanPiece& piece)
{
  if (piece.arc &&
      CGAL::orientation(exact(piece.start), exact(piece.mid), exact(piece.end)) != CGAL::COLLINEAR)
    return Curve(exact(piece.start), exact(piece.mid), exact(piece.end));
  return Curve(Kernel::Segment_2(exact(piece.start), exact(piece.end)));
}

// Lines go straight in as x-monotone curves; only arcs need splitting.
void appendXMonotone(const Traits& traits, const QorGeBooleanPiece& piece, std::vector<XCurve>& out)
{
  if (!piece.arc) {
    out.emplace_back(exact(piece.start), exact(piece.end));
    return;
  }
  using Result = boost::variant<Traits::Point_2, XCurve>;
  std::vector<Result> parts;
  traits.make_x_monotone_2_object()(curveOf(piece), std::back_inserter(parts));
  for (const Result& part : parts)
    if (const auto* curve = boost::get<XCurve>(&part))
      out.push_back(*curve);
}

/// Twice the signed area of the polygon through the ends and arc middles:
/// its sign is the ring's sense, found without exact numbers.
double doubledArea(const QorGeBooleanRing& ring)
{
  double sum = 0.0;
  const auto add = [&](const KyGePoint2d& p, const KyGePoint2d& q) {
    sum += p.x * q.y - q.x * p.y;
  };
  for (const QorGeBooleanPiece& piece : ring) {
    if (piece.arc) {
      add(piece.start, piece.mid);
      add(piece.mid, piece.end);
    } else {
      add(piece.start, piece.end);
    }
  }
  return sum;
}

Polygon polygonOf(const Traits& traits, const QorGeBooleanRing& ring)
{
  std::vector<XCurve> curves;
  curves.reserve(ring.size());
  for (const QorGeBooleanPiece& piece : ring)
    appendXMonotone(traits, piece, curves);
  Polygon polygon(curves.begin(), curves.end());
  const double area = doubledArea(ring);
  const bool clockwise = area == 0.0 ? polygon.orientation() == CGAL::CLOCKWISE : area < 0.0;
  if (clockwise)
    polygon.reverse_orientation();
  return polygon;
}

// Inside an odd number of rings: a lone ring is the common case and needs
// no overlay at all. The set is filled where it lives, as copying one
// copies its whole arrangement.
void fillRegion(const Traits& traits, const std::vector<QorGeBooleanRing>& rings, PolygonSet& set)
{
  bool empty = true;
  for (const QorGeBooleanRing& ring : rings) {
    if (ring.empty())
      continue;
    const Polygon polygon = polygonOf(traits, ring);
    if (polygon.size() == 0)
      continue;
    if (empty)
      set.insert(polygon);
    else
      set.symmetric_difference(polygon);
    empty = false;
  }
}

KyGePoint2d approximate(const Traits::Point_2& p)
{
  return {CGAL::to_double(p.x()), CGAL::to_double(p.y())};
}

QorGeBooleanResultRing resultRingOf(const Polygon& polygon)
{
  QorGeBooleanResultRing ring;
  for (auto it = polygon.curves_begin(); it != polygon.curves_end(); ++it) {
    QorGeBooleanResultPiece piece;
    piece.start = approximate(it->source());
    piece.end = approximate(it->target());
    if (it->is_circular()) {
      const Kernel::Circle_2 circle = it->supporting_circle();
      piece.arc = true;
      piece.center = {CGAL::to_double(circle.center().x()), CGAL::to_double(circle.center().y())};
      piece.radius = std::sqrt(CGAL::to_double(circle.squared_radius()));
      piece.clockwise = it->orientation() == CGAL::CLOCKWISE;
    }
    if (!piece.start.isEqualTo(piece.end, KyGeTol(0.0, 0.0)))
      ring.push_back(piece);
  }
  return ring;
}
} // namespace

std::vector<QorGeBooleanResultRing> qorGeBooleanCore(const std::vector<QorGeBooleanRing>& a,
                                                     const std::vector<QorGeBooleanRing>& b,
                                                     QorGeBooleanOp op)
{
  const Traits traits;
  PolygonSet result(traits), other(traits);
  fillRegion(traits, a, result);
  fillRegion(traits, b, other);
  switch (op) {
  case QorGeBooleanOp::kUnion:
    result.join(other);
    break;
  case QorGeBooleanOp::kIntersection:
    result.intersection(other);
    break;
  case QorGeBooleanOp::kDifference:
    result.difference(other);
    break;
  }
  std::vector<PolygonWithHoles> shapes;
  result.polygons_with_holes(std::back_inserter(shapes));
  std::vector<QorGeBooleanResultRing> rings;
  for (const PolygonWithHoles& shape : shapes) {
    rings.push_back(resultRingOf(shape.outer_boundary()));
    for (auto hole = shape.holes_begin(); hole != shape.holes_end(); ++hole)
      rings.push_back(resultRingOf(*hole));
  }
  return rings;
}

// A vertex shared by more than two pieces pinches the ring; pieces that
// meet inside are found by one sweep.
bool qorGeBooleanRingCrossesItself(const QorGeBooleanRing& ring)
{
  std::map<std::pair<double, double>, int> starts;
  for (const QorGeBooleanPiece& piece : ring)
    if (++starts[{piece.start.x, piece.start.y}] > 1)
      return true;
  // Straight rings are swept with the plain segment traits, whose filtered
  // predicates cost a fraction of the circle-segment ones.
  if (std::none_of(ring.begin(), ring.end(), [](const auto& piece) { return piece.arc; })) {
    using SegmentTraits = CGAL::Arr_segment_traits_2<Kernel>;
    std::vector<SegmentTraits::Curve_2> segments;
    for (const QorGeBooleanPiece& piece : ring)
      segments.emplace_back(exact(piece.start), exact(piece.end));
    SegmentTraits segmentTraits;
    return CGAL::do_curves_intersect(segments.begin(), segments.end(), segmentTraits);
  }
  std::vector<Curve> curves;
  for (const QorGeBooleanPiece& piece : ring)
    curves.push_back(curveOf(piece));
  return CGAL::do_curves_intersect(curves.begin(), curves.end());
}
