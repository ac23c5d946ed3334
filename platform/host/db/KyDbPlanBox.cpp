// KyDbPlanBox.cpp - whether plan geometry meets a closed box, exactly where
// the coordinates are: touching an edge or a corner counts.
#include "KyDbPlanBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbEntity.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
/// The ends of an arc are worked out apart from its crossings: where an end
/// reaches an edge, its crossing may round just past it.
constexpr double kAngleTolerance = 1e-12;

double cross(const KyGeVector2d& a, const KyGeVector2d& b)
{
  return a.x * b.y - a.y * b.x;
}

/// The direction from the centre lies within the arc's sweep.
bool withinSweep(const KyGeVector2d& direction, double startAngle, double sweep)
{
  if (sweep >= kTurn)
    return true;
  double turned = std::remainder(std::atan2(direction.y, direction.x) - startAngle, kTurn);
  if (turned < 0.0)
    turned += kTurn;
  return turned <= sweep + kAngleTolerance || turned >= kTurn - kAngleTolerance;
}

/// The point lies in the convex quadrilateral: within its bounds and on the
/// same side of every edge.
bool quadHolds(const std::array<KyGePoint2d, 4>& quad, const KyGePoint2d& point)
{
  const auto [left, right] = std::ranges::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
  const auto [bottom, top] = std::ranges::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
  if (point.x < left || point.x > right || point.y < bottom || point.y > top)
    return false;
  int above = 0, below = 0;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const double side = cross(quad[(i + 1) % quad.size()] - quad[i], point - quad[i]);
    above += side > 0.0;
    below += side < 0.0;
  }
  return above == 0 || below == 0;
}

/// The arc meets the edge from a to b: where the edge's line cuts the circle
/// within the edge, at a point the arc sweeps over.
bool arcMeetsEdge(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& center,
                  double radius, double startAngle, double sweep)
{
  const KyGeVector2d along = b - a, from = a - center;
  const double length2 = along.x * along.x + along.y * along.y;
  const double beyond = from.x * from.x + from.y * from.y - radius * radius;
  if (length2 == 0.0)
    return beyond == 0.0 && withinSweep(from, startAngle, sweep);
  const double half = from.x * along.x + from.y * along.y;
  const double discriminant = half * half - length2 * beyond;
  if (discriminant < 0.0)
    return false;
  const double root = std::sqrt(discriminant);
  for (const double t : {(-half - root) / length2, (-half + root) / length2})
    if (t >= 0.0 && t <= 1.0 && withinSweep(from + along * t, startAngle, sweep))
      return true;
  return false;
}

} // namespace

bool KyDbPlanBox::holds(const KyGePoint2d& point) const
{
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
}

bool KyDbPlanBox::meetsSegment(const KyGePoint2d& a, const KyGePoint2d& b) const
{
  if (std::max(a.x, b.x) < min.x || std::min(a.x, b.x) > max.x || std::max(a.y, b.y) < min.y ||
      std::min(a.y, b.y) > max.y)
    return false;
  // Within the box's bounds the segment meets it unless every corner lies
  // strictly on one side of its line.
  int above = 0, below = 0;
  for (const KyGePoint2d& corner : corners()) {
    const double side = cross(b - a, corner - a);
    above += side > 0.0;
    below += side < 0.0;
  }
  return above < 4 && below < 4;
}

bool KyDbPlanBox::meetsArc(const KyGePoint2d& center, double radius, double startAngle,
                           double sweep) const
{
  return kydbArcMeetsQuad(corners(), center, radius, startAngle, sweep);
}

bool KyDbPlanBox::meetsOutline(const KyGePoint2d& low, const KyGePoint2d& high) const
{
  const bool overlap = low.x <= max.x && min.x <= high.x && low.y <= max.y && min.y <= high.y;
  const bool clearInside = low.x < min.x && max.x < high.x && low.y < min.y && max.y < high.y;
  return overlap && !clearInside;
}

std::array<KyGePoint2d, 4> KyDbPlanBox::corners() const
{
  return {min, KyGePoint2d(max.x, min.y), max, KyGePoint2d(min.x, max.y)};
}

bool kydbArcMeetsQuad(const std::array<KyGePoint2d, 4>& quad, const KyGePoint2d& center,
                      double radius, double startAngle, double sweep)
{
  const auto at = [&](double angle) {
    return center + KyGeVector2d(std::cos(angle), std::sin(angle)) * radius;
  };
  // An arc that meets the quadrilateral either ends in it or crosses its edge.
  if (quadHolds(quad, at(startAngle)) || quadHolds(quad, at(startAngle + sweep)))
    return true;
  for (std::size_t i = 0; i < quad.size(); ++i)
    if (arcMeetsEdge(quad[i], quad[(i + 1) % quad.size()], center, radius, startAngle, sweep))
      return true;
  return false;
}

bool kydbFacesUp(const KyGeVector3d& normal)
{
  return normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0;
}

Kymo::ErrorStatus kydbExtentsOutlineMeets(const KyDbEntity& entity, const KyDbPlanBox& box,
                                          bool& meets)
{
  KyDbExtents extents;
  if (entity.getGeomExtents(extents) != Kymo::eOk || extents.isEmpty())
    return Kymo::eNotApplicable;
  meets = box.meetsOutline({extents.minPoint().x, extents.minPoint().y},
                           {extents.maxPoint().x, extents.maxPoint().y});
  return Kymo::eOk;
}
