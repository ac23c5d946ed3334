// QorBoundaryChainGeometry.cpp - offset lines and arcs, the meeting points
// of lines and circles, and the corners of a boundary drawn edge by edge.
#include "QorBoundaryChainGeometry.h"

#include <cmath>
#include <optional>
#include <vector>

#include "KyGeContext.h"
#include "KyGeVector2d.h"
#include "QorDbSpaceBoundary.h"

namespace {

// Read at each call, so a change of the global tolerance takes effect at once. It is a distance;
// tests on directions use equalVector instead.
double chainTolerance()
{
  return KyGeContext::gTol.equalPoint();
}

struct ChainCircle {
  KyGePoint2d center;
  double radius = 0.0;
  /// +1 when the arc runs anticlockwise, -1 clockwise.
  double turn = 1.0;
};

// Solves for the centre relative to a, the point equally far from all three. For (1, 0), (0, 1),
// (-1, 0), d is 4 and the offset (-1, 0), so the centre is (0, 0), the radius 1 and the turn +1.
// The sign of d gives the turn, so the points must come in the order of travel.
std::optional<ChainCircle> chainCircleThrough(const KyGePoint2d& a, const KyGePoint2d& b,
                                              const KyGePoint2d& c)
{
  const KyGeVector2d ab = b - a, ac = c - a;
  const double d = 2.0 * ab.crossProduct(ac);
  // Coinciding or nearly straight points have no usable circle, and d, the divisor below, would be
  // zero or close to it.
  if (a.isEqualTo(b) || b.isEqualTo(c) || a.isEqualTo(c) ||
      std::fabs(d) <= chainTolerance() * (ab.length() + ac.length()))
    return std::nullopt;
  const double ux = (ac.y * ab.lengthSqrd() - ab.y * ac.lengthSqrd()) / d;
  const double uy = (ab.x * ac.lengthSqrd() - ac.x * ab.lengthSqrd()) / d;
  const KyGePoint2d center(a.x + ux, a.y + uy);
  return ChainCircle{center, (a - center).length(), d > 0.0 ? 1.0 : -1.0};
}

/// Where the infinite lines through p1, p2 and q1, q2 meet.
std::optional<KyGePoint2d> chainLinesMeet(const KyGePoint2d& p1, const KyGePoint2d& p2,
                                          const KyGePoint2d& q1, const KyGePoint2d& q2)
{
  const KyGeVector2d d = p2 - p1, e = q2 - q1;
  const double cross = d.crossProduct(e);
  // Dividing the cross product by both lengths would give the sine of the angle between the lines,
  // so the parallel test does not depend on how long the segments are.
  if (d.length() <= chainTolerance() || e.length() <= chainTolerance() ||
      std::fabs(cross) <= KyGeContext::gTol.equalVector() * d.length() * e.length())
    return std::nullopt;
  // The factor t is not held to 0..1, so a corner beyond the ends of either segment is found. For
  // (0, 0)-(10, 0) and (4, -1)-(4, 1), t = 8 / 20 = 0.4 and the point is (4, 0).
  const double t = (q1 - p1).crossProduct(e) / cross;
  return p1 + d * t;
}

std::vector<KyGePoint2d> chainCircleMeetsLine(const ChainCircle& circle, const KyGePoint2d& p1,
                                              const KyGePoint2d& p2)
{
  const KyGeVector2d d = (p2 - p1).normal();
  const KyGePoint2d foot = p1 + d * (circle.center - p1).dotProduct(d);
  const double distance = (circle.center - foot).length();
  // A line that misses by no more than the tolerance still counts as touching; the max below then
  // keeps the square root from a negative number.
  if (distance > circle.radius + chainTolerance())
    return {};
  const double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - distance * distance));
  if (half <= chainTolerance())
    return {foot};
  return {foot - d * half, foot + d * half};
}

std::vector<KyGePoint2d> chainCirclesMeet(const ChainCircle& a, const ChainCircle& b)
{
  const KyGeVector2d between = b.center - a.center;
  const double d = between.length();
  // Circles with one centre, too far apart or one inside the other have no meeting point; the
  // first test also guards the division by d.
  if (d <= chainTolerance() || d > a.radius + b.radius + chainTolerance() ||
      d < std::fabs(a.radius - b.radius) - chainTolerance())
    return {};
  // The distance from a's centre to the line through both meeting points. Radii 3 and 4 with
  // centres 5 apart give 18 / 10 = 1.8, and a half width of 2.4.
  const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2.0 * d);
  const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  const KyGeVector2d u = between / d;
  const KyGePoint2d foot = a.center + u * along;
  if (half <= chainTolerance())
    return {foot};
  return {foot - u.perpVector() * half, foot + u.perpVector() * half};
}

std::optional<KyGePoint2d> chainNearest(const std::vector<KyGePoint2d>& points,
                                        const KyGePoint2d& to)
{
  if (points.empty())
    return std::nullopt;
  // The first of two equally near ones.
  return points.size() == 1 || (points[0] - to).length() <= (points[1] - to).length() ? points[0]
                                                                                      : points[1];
}

ChainCircle chainCircleOf(const QorBoundaryEdge& edge)
{
  return chainCircleThrough(edge.startPoint(), edge.throughPoint(), edge.endPoint())
      .value_or(ChainCircle{});
}

/// The edge's curve from `start` to `end`, an arc keeping the point halfway
/// along its old one; false when that gives no curve.
bool chainReshape(const QorBoundaryEdge& edge, const KyGePoint2d& start, const KyGePoint2d& end,
                  QorBoundaryEdge& out)
{
  // Starting from a copy lets whatever else the edge holds carry over; only the curve is set anew.
  out = edge;
  if (start.isEqualTo(end))
    return false;
  if (!edge.isArc())
    return out.setLine(start, end) == Kymo::eOk;
  // When a corner is joined, one end is unchanged and the other lies on the arc's circle, so
  // keeping this point keeps the circle too, within tolerance.
  const KyGePoint2d middle = edge.throughPoint();
  if (middle.isEqualTo(start) || middle.isEqualTo(end))
    return false;
  return out.setArc(start, middle, end) == Kymo::eOk;
}

} // namespace

void qorOffsetChainLine(const KyGePoint2d& p1, const KyGePoint2d& p2, double offset, KyGePoint2d& a,
                        KyGePoint2d& b)
{
  // Set before the early returns, so a zero offset or a line too short to have a direction gives
  // back the given points.
  a = p1;
  b = p2;
  if (offset == 0.0)
    return;
  const KyGeVector2d d = p2 - p1;
  if (d.length() <= chainTolerance())
    return;
  // A positive offset goes to the left of travel: (0, 0)-(10, 0) by 2 becomes (0, 2)-(10, 2).
  const KyGeVector2d left = d.normal().perpVector() * offset;
  a = p1 + left;
  b = p2 + left;
}

bool qorOffsetChainArc(const KyGePoint2d& start, const KyGePoint2d& through, const KyGePoint2d& end,
                       double offset, KyGePoint2d& a, KyGePoint2d& b, KyGePoint2d& c)
{
  const std::optional<ChainCircle> circle = chainCircleThrough(start, through, end);
  if (!circle)
    return false;
  // Here the given through point is returned as it is, not moved to the middle of the arc as
  // below.
  if (offset == 0.0) {
    a = start;
    b = through;
    c = end;
    return true;
  }
  // Left of an anticlockwise arc is towards its centre.
  const double moved = circle->turn * offset;
  // With radius 5 and offset 2, an anticlockwise arc shrinks to 3 and a clockwise one grows to 7.
  // An offset that would use up the radius fails, with a, b and c untouched.
  if (circle->radius - moved <= chainTolerance())
    return false;
  const auto shift = [&](const KyGePoint2d& p) {
    return p + (circle->center - p).normal() * moved;
  };
  // The middle of the arc as travelled: halfway round from start to end.
  const double from = std::atan2(start.y - circle->center.y, start.x - circle->center.x);
  // The difference of two angles may run the wrong way round, so full turns are added until its
  // sign matches the turn. Anticlockwise from 170 to -170 degrees, -340 becomes 20 and the middle
  // lies at 180.
  double sweep = std::atan2(end.y - circle->center.y, end.x - circle->center.x) - from;
  while (circle->turn * sweep <= 0.0)
    sweep += circle->turn * 2.0 * M_PI;
  const double half = from + sweep / 2.0;
  const KyGePoint2d middle(circle->center.x + circle->radius * std::cos(half),
                           circle->center.y + circle->radius * std::sin(half));
  a = shift(start);
  b = shift(middle);
  c = shift(end);
  return true;
}

bool qorJoinChainCorner(QorBoundaryEdge& before, QorBoundaryEdge& after)
{
  // Of two meeting points, the one nearer the gap the offsets opened.
  const KyGePoint2d gap(0.5 * (before.endPoint().x + after.startPoint().x),
                        0.5 * (before.endPoint().y + after.startPoint().y));
  std::optional<KyGePoint2d> corner;
  if (!before.isArc() && !after.isArc())
    corner = chainLinesMeet(before.startPoint(), before.endPoint(), after.startPoint(),
                            after.endPoint());
  else if (!before.isArc())
    corner = chainNearest(
        chainCircleMeetsLine(chainCircleOf(after), before.startPoint(), before.endPoint()), gap);
  else if (!after.isArc())
    corner = chainNearest(
        chainCircleMeetsLine(chainCircleOf(before), after.startPoint(), after.endPoint()), gap);
  else
    corner = chainNearest(chainCirclesMeet(chainCircleOf(before), chainCircleOf(after)), gap);
  if (!corner)
    return false;
  // Both edges are built aside and assigned only when both succeed, so a failure leaves the
  // caller's edges unchanged.
  QorBoundaryEdge first, second;
  if (!chainReshape(before, before.startPoint(), *corner, first) ||
      !chainReshape(after, *corner, after.endPoint(), second))
    return false;
  before = first;
  after = second;
  return true;
}

bool qorSquareClosingCorner(const KyGePoint2d& start, const KyGePoint2d& second,
                            const KyGePoint2d& last, const KyGePoint2d& picked, KyGePoint2d& corner)
{
  const KyGeVector2d first = second - start;
  if (first.length() <= chainTolerance())
    return false;
  // Perpendicular to the first edge; as only the infinite line counts, its sense does not matter.
  // With start (0, 0), second (10, 0), last (10, 8) and picked (3, 8), the corner is (0, 8).
  const KyGeVector2d square(first.y, -first.x);
  const std::optional<KyGePoint2d> meet = chainLinesMeet(last, picked, start, start + square);
  // No corner when picked coincides with last, or when the line through them runs parallel to the
  // perpendicular at the start.
  if (!meet)
    return false;
  corner = *meet;
  return true;
}
