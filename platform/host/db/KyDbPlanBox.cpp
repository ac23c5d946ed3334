// KyDbPlanBox.cpp - whether plan geometry meets a closed box, exactly where
// the coordinates are: touching an edge or a corner counts.
#include "KyDbPlanBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbEntity.h"
#include "KyDbLine.h"
#include "KyDbMText.h"
#include "KyDbOcs.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {

using Quad = std::array<KyGePoint2d, 4>;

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
  double turned = std::remainder(std::atan2(direction.y, direction.x) - startAngle, kTurn);
  if (turned < 0.0)
    turned += kTurn;
  return turned <= sweep + kAngleTolerance || turned >= kTurn - kAngleTolerance;
}

/// The point lies in the convex quadrilateral, whose corners run
/// counter-clockwise: within its bounds (a box of no width or height has
/// edges along one line) and on the left of every edge.
bool quadHolds(const Quad& quad, const KyGePoint2d& point)
{
  // std::minmax of a list: clang 14 takes no initializer list as a range.
  const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
  const auto [bottom, top] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
  if (point.x < left || point.x > right || point.y < bottom || point.y > top)
    return false;
  for (std::size_t i = 0; i < quad.size(); ++i)
    if (cross(quad[(i + 1) % quad.size()] - quad[i], point - quad[i]) < 0.0)
      return false;
  return true;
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

/// Whether the arc meets the convex quadrilateral whose corners run
/// counter-clockwise: an end of the arc lies in it, or the arc crosses an edge.
bool arcMeetsQuad(const Quad& quad, const KyGePoint2d& center, double radius, double startAngle,
                  double sweep)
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

/// The box's corners in turn, counter-clockwise from its lower left.
Quad cornersOf(const KyDbPlanBox& box)
{
  return {box.min, KyGePoint2d(box.max.x, box.min.y), box.max, KyGePoint2d(box.min.x, box.max.y)};
}

/// The plane of the normal is the plan and its x axis the world's: exactly,
/// for a slightly tilted circle is an ellipse from above.
bool facesUp(const KyGeVector3d& normal)
{
  return normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0;
}

/// The rectangle of the entity's plan extents has an edge in the box; an
/// entity without extents draws nothing there.
bool extentsOutlineMeets(const KyDbEntity& entity, const KyDbPlanBox& box)
{
  KyDbExtents extents;
  if (entity.getGeomExtents(extents) != Kymo::eOk || extents.isEmpty())
    return false;
  return box.meetsOutline({extents.minPoint().x, extents.minPoint().y},
                          {extents.maxPoint().x, extents.maxPoint().y});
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
  for (const KyGePoint2d& corner : cornersOf(*this)) {
    const double side = cross(b - a, corner - a);
    above += side > 0.0;
    below += side < 0.0;
  }
  return above < 4 && below < 4;
}

bool KyDbPlanBox::meetsArc(const KyGePoint2d& center, double radius, double startAngle,
                           double sweep) const
{
  return arcMeetsQuad(cornersOf(*this), center, radius, startAngle, sweep);
}

bool KyDbPlanBox::meetsOutline(const KyGePoint2d& low, const KyGePoint2d& high) const
{
  const bool overlap = low.x <= max.x && min.x <= high.x && low.y <= max.y && min.y <= high.y;
  const bool clearInside = low.x < min.x && max.x < high.x && low.y < min.y && max.y < high.y;
  return overlap && !clearInside;
}

namespace {

/// The answer, and that there is one.
Kymo::ErrorStatus answer(bool value, bool& meets)
{
  meets = value;
  return Kymo::eOk;
}

KyGePoint2d plan(const KyGePoint3d& point)
{
  return {point.x, point.y};
}

KyDbPlanSegment lineSegment(const KyDbLine& line)
{
  return {plan(line.startPoint()), plan(line.endPoint())};
}

Kymo::ErrorStatus circleMeets(const KyDbCircle& circle, const KyDbPlanBox& box, bool& meets)
{
  if (!facesUp(circle.normal()))
    return Kymo::eNotApplicable;
  return answer(box.meetsArc(plan(circle.center()), circle.radius(), 0.0, 2 * std::numbers::pi),
                meets);
}

Kymo::ErrorStatus arcMeets(const KyDbArc& arc, const KyDbPlanBox& box, bool& meets)
{
  if (!facesUp(arc.normal()))
    return Kymo::eNotApplicable;
  // Equal angles make the whole circle.
  double sweep = arc.endAngle() - arc.startAngle();
  if (sweep <= 0.0)
    sweep += 2 * std::numbers::pi;
  return answer(box.meetsArc(plan(arc.center()), arc.radius(), arc.startAngle(), sweep), meets);
}

Kymo::ErrorStatus ellipseMeets(const KyDbEllipse& ellipse, const KyDbPlanBox& box, bool& meets)
{
  double from = 0.0, to = 0.0;
  if (!facesUp(ellipse.normal()) || ellipse.getStartParam(from) != Kymo::eOk ||
      ellipse.getEndParam(to) != Kymo::eOk)
    return Kymo::eNotApplicable;
  // Along its axes, each scaled by its radius, the ellipse is the unit circle
  // and the box a parallelogram.
  const KyGeVector3d& axis = ellipse.majorAxis();
  const double major = axis.length(), minor = major * ellipse.radiusRatio();
  const KyGeVector2d along(axis.x / major, axis.y / major);
  Quad quad = cornersOf(box);
  for (KyGePoint2d& corner : quad) {
    const KyGeVector2d offset = corner - plan(ellipse.center());
    corner = {(offset.x * along.x + offset.y * along.y) / major,
              (offset.y * along.x - offset.x * along.y) / minor};
  }
  return answer(arcMeetsQuad(quad, KyGePoint2d(), 1.0, from, to - from), meets);
}

/// The segment from the vertex to the next, a line or the arc of its bulge.
bool segmentMeets(const std::vector<KyDbPolyline::Vertex>& vertices, std::size_t index,
                  const KyDbPlanBox& box)
{
  const KyDbPolyline::Vertex& from = vertices[index];
  const KyGePoint2d& to = vertices[(index + 1) % vertices.size()].point;
  // An arc's ends are its vertices, exactly, whatever its centre rounds to.
  if (box.holds(from.point) || box.holds(to))
    return true;
  KyDbBulgeArc arc;
  if (!kydbBulgeArc(from.point, to, from.bulge, arc))
    return box.meetsSegment(from.point, to);
  // A clockwise arc covers what the counter-clockwise one back from its end does.
  const KyGeVector2d start = (arc.counterClockwise ? from.point : to) - arc.center;
  return box.meetsArc(arc.center, arc.radius, std::atan2(start.y, start.x), arc.angle);
}

Kymo::ErrorStatus polylineMeets(const KyDbPolyline& polyline, const KyDbPlanBox& box, bool& meets)
{
  const auto& vertices = polyline.vertices();
  // Wide segments draw filled outlines.
  if (!facesUp(polyline.normal()) || std::ranges::any_of(vertices, [](const auto& v) {
        return v.startWidth > 0.0 || v.endWidth > 0.0;
      }))
    return Kymo::eNotApplicable;
  // The last vertex of an open polyline starts no segment, unless it is the
  // only one: the segment to itself is a point.
  const std::size_t segments =
      polyline.isClosed() || vertices.size() < 2 ? vertices.size() : vertices.size() - 1;
  meets = false;
  for (std::size_t i = 0; i < segments && !meets; ++i)
    meets = segmentMeets(vertices, i, box);
  return Kymo::eOk;
}

} // namespace

std::optional<KyDbPlanSegment> kydbPlanSegment(const KyDbEntity& entity)
{
  const KyDbLine* line = KyDbLine::cast(&entity);
  if (!line)
    return std::nullopt;
  return lineSegment(*line);
}

Kymo::ErrorStatus kydbMeetsPlanBox(const KyDbEntity& entity, const KyDbPlanBox& box, bool& meets)
{
  // The nearest class up the tree that can tell, as the class's drawing is found.
  for (const KyRxClass* cls = entity.isA(); cls; cls = cls->myParent()) {
    if (cls == KyDbLine::desc()) {
      const KyDbPlanSegment segment = lineSegment(static_cast<const KyDbLine&>(entity));
      return answer(box.meetsSegment(segment.start, segment.end), meets);
    }
    if (cls == KyDbPoint::desc())
      return answer(box.holds(plan(static_cast<const KyDbPoint&>(entity).position())), meets);
    if (cls == KyDbArc::desc())
      return arcMeets(static_cast<const KyDbArc&>(entity), box, meets);
    if (cls == KyDbCircle::desc())
      return circleMeets(static_cast<const KyDbCircle&>(entity), box, meets);
    if (cls == KyDbEllipse::desc())
      return ellipseMeets(static_cast<const KyDbEllipse&>(entity), box, meets);
    if (cls == KyDbPolyline::desc())
      return polylineMeets(static_cast<const KyDbPolyline&>(entity), box, meets);
    if (cls == KyDbText::desc() || cls == KyDbMText::desc())
      return answer(extentsOutlineMeets(entity, box), meets);
  }
  return Kymo::eNotApplicable;
}
