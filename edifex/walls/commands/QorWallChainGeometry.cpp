// QorWallChainGeometry.cpp - offsets and intersections of chain baselines.
#include "QorWallChainGeometry.h"

#include <cmath>
#include <vector>

#include "KyGeContext.h"

namespace {

double chainTolerance()
{
  return KyGeContext::gTol.equalPoint();
}

/// The unit direction of a line, none for a line without length.
std::optional<KyGeVector3d> chainDirection(const KyGePoint3d& from, const KyGePoint3d& to)
{
  const KyGeVector3d along = to - from;
  if (along.isZeroLength())
    return std::nullopt;
  return along / along.length();
}

/// Lines unbounded: p + t d and q + s e in the plane of the normal.
std::vector<KyGePoint3d> lineWithLine(const KyGePoint3d& p, const KyGeVector3d& d,
                                      const KyGePoint3d& q, const KyGeVector3d& e,
                                      const KyGeVector3d& normal)
{
  const double across = d.crossProduct(e).dotProduct(normal);
  if (std::fabs(across) <= KyGeContext::gTol.equalVector())
    return {};
  const double t = (q - p).crossProduct(e).dotProduct(normal) / across;
  return {p + d * t};
}

std::vector<KyGePoint3d> lineWithCircle(const KyGePoint3d& p, const KyGeVector3d& d,
                                        const QorChainCircle& circle)
{
  const KyGePoint3d foot = p + d * (circle.centre - p).dotProduct(d);
  const double apart = foot.distanceTo(circle.centre);
  if (apart > circle.radius + chainTolerance())
    return {};
  const double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - apart * apart));
  if (half <= chainTolerance())
    return {foot};
  return {foot - d * half, foot + d * half};
}

std::vector<KyGePoint3d> circleWithCircle(const QorChainCircle& a, const QorChainCircle& b,
                                          const KyGeVector3d& normal)
{
  const double apart = a.centre.distanceTo(b.centre);
  if (apart <= chainTolerance() || apart > a.radius + b.radius + chainTolerance() ||
      apart < std::fabs(a.radius - b.radius) - chainTolerance())
    return {};
  const KyGeVector3d towards = (b.centre - a.centre) / apart;
  const double along = (a.radius * a.radius - b.radius * b.radius + apart * apart) / (2 * apart);
  const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  const KyGePoint3d foot = a.centre + towards * along;
  if (half <= chainTolerance())
    return {foot};
  const KyGeVector3d side = normal.crossProduct(towards);
  return {foot + side * half, foot - side * half};
}

/// The points a baseline's line or circle shares with the other's.
std::vector<KyGePoint3d> meetings(const QorChainBaseline& a, const QorChainBaseline& b,
                                  const KyGeVector3d& normal)
{
  const auto circleA = a.arc ? qorChainCircle(a.start, a.mid, a.end, normal) : std::nullopt;
  const auto circleB = b.arc ? qorChainCircle(b.start, b.mid, b.end, normal) : std::nullopt;
  const auto lineA = a.arc ? std::nullopt : chainDirection(a.start, a.end);
  const auto lineB = b.arc ? std::nullopt : chainDirection(b.start, b.end);
  if (lineA && lineB)
    return lineWithLine(a.start, *lineA, b.start, *lineB, normal);
  if (lineA && circleB)
    return lineWithCircle(a.start, *lineA, *circleB);
  if (circleA && lineB)
    return lineWithCircle(b.start, *lineB, *circleA);
  if (circleA && circleB)
    return circleWithCircle(*circleA, *circleB, normal);
  return {};
}

/// A point of an arc's circle lies on the arc when it is on the side of the
/// chord that holds the arc's middle, or at one of its ends.
bool onArc(const QorChainBaseline& arc, const KyGePoint3d& point, const KyGeVector3d& normal)
{
  if (point.isEqualTo(arc.start) || point.isEqualTo(arc.end))
    return true;
  const KyGeVector3d chord = arc.end - arc.start;
  const double middleSide = chord.crossProduct(arc.mid - arc.start).dotProduct(normal);
  const double pointSide = chord.crossProduct(point - arc.start).dotProduct(normal);
  return middleSide * pointSide > 0.0;
}

/// Drawn anticlockwise about the normal, an arc's left is its centre.
bool chainArcRunsAnticlockwise(const KyGePoint3d& start, const KyGePoint3d& through,
                               const KyGePoint3d& end, const KyGeVector3d& normal)
{
  return (through - start).crossProduct(end - through).dotProduct(normal) > 0.0;
}

} // namespace

std::optional<QorChainCircle> qorChainCircle(const KyGePoint3d& a, const KyGePoint3d& b,
                                             const KyGePoint3d& c, const KyGeVector3d& normal)
{
  const KyGeVector3d u = a - c;
  const KyGeVector3d v = b - c;
  const KyGeVector3d w = u.crossProduct(v);
  const double area = w.dotProduct(w);
  if (std::fabs(w.dotProduct(normal)) <= chainTolerance() * (u.length() + v.length()) ||
      area <= 0.0)
    return std::nullopt;
  const KyGeVector3d toCentre =
      (v * u.dotProduct(u) - u * v.dotProduct(v)).crossProduct(w) / (2.0 * area);
  return QorChainCircle{c + toCentre, toCentre.length()};
}

QorChainBaseline qorOffsetLine(const KyGePoint3d& start, const KyGePoint3d& end,
                               const KyGeVector3d& normal, double offset)
{
  const auto along = chainDirection(start, end);
  if (offset == 0.0 || !along)
    return {false, start, start, end};
  const KyGeVector3d left = normal.crossProduct(*along) * offset;
  return {false, start + left, start + left, end + left};
}

QorChainBaseline qorOffsetArc(const KyGePoint3d& start, const KyGePoint3d& through,
                              const KyGePoint3d& end, const KyGeVector3d& normal, double offset)
{
  const auto circle = qorChainCircle(start, through, end, normal);
  if (offset == 0.0 || !circle)
    return {true, start, through, end};
  // The arc's middle: the end of the chord's square through the centre
  // that lies on the side of the point through.
  const KyGeVector3d chordLeft = normal.crossProduct(end - start);
  const double throughSide = chordLeft.dotProduct(through - start) >= 0.0 ? 1.0 : -1.0;
  const KyGePoint3d middle =
      circle->centre + chordLeft * (throughSide * circle->radius / chordLeft.length());
  const bool anticlockwise = chainArcRunsAnticlockwise(start, through, end, normal);
  const auto moved = [&](const KyGePoint3d& p) {
    const KyGeVector3d inwards = (circle->centre - p) / circle->radius;
    return p + inwards * (anticlockwise ? offset : -offset);
  };
  return {true, moved(start), moved(middle), moved(end)};
}

bool qorOffsetCollapsesArc(const KyGePoint3d& start, const KyGePoint3d& through,
                           const KyGePoint3d& end, const KyGeVector3d& normal, double offset)
{
  const auto circle = qorChainCircle(start, through, end, normal);
  if (!circle)
    return false;
  const double inwards = chainArcRunsAnticlockwise(start, through, end, normal) ? offset : -offset;
  return inwards >= circle->radius - chainTolerance();
}

std::optional<KyGePoint3d> qorChainJoinPoint(const QorChainBaseline& previous,
                                             const QorChainBaseline& next,
                                             const KyGeVector3d& normal)
{
  const std::vector<KyGePoint3d> found = meetings(previous, next, normal);
  if (found.empty())
    return std::nullopt;
  KyGePoint3d nearest = found.front();
  for (const KyGePoint3d& point : found)
    if (point.distanceTo(previous.end) < nearest.distanceTo(previous.end))
      nearest = point;
  return nearest;
}

std::optional<KyGePoint3d> qorChainClosingPoint(const QorChainBaseline& first,
                                                const QorChainBaseline& closing,
                                                const KyGeVector3d& normal)
{
  for (const KyGePoint3d& point : meetings(first, closing, normal))
    if (!first.arc || onArc(first, point, normal))
      return point;
  return std::nullopt;
}
