// KyGiPlanarFill.cpp - bulged segments, wide polyline outlines and clipped
// pattern lines, all in an entity's plane.
#include "KyGiPlanarFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Flattens bulged segments into points, builds outlines for polyline segments with width, and cuts
// families of parallel lines to boundary loops. A bulge becomes an arc, which is sampled into
// points with tangents; offsetting those points sideways by half the width gives a segment's two
// edges. Mitring rewrites the ends of neighbouring edges in place, so it runs after the strips are
// built and before they are joined into outlines. Nothing is kept between calls.
constexpr double kTiny = 1e-12;
/// No arc is drawn coarser than eight chords a turn, nor finer than this many.
constexpr int kMaxArcChords = 1024;

/// Points along a segment with the unit tangent at each.
struct Centreline {
  std::vector<KyGePoint2d> points;
  std::vector<KyGeVector2d> tangents;
};

Centreline arcCentreline(const KyGePoint2d& center, double radius, double startAngle, double sweep,
                         double deviation)
{
  double step = std::numbers::pi / 4;
  // A chord spanning an angle s strays radius * (1 - cos(s / 2)) from its arc, which solved for s
  // gives this step. Radius 10 and deviation 0.1 give about 0.283, so a full turn takes 23 chords.
  // A deviation of zero, or one not below the radius, keeps the coarsest step.
  if (deviation > 0.0 && deviation < radius)
    step = std::min(step, 2 * std::acos(1 - deviation / radius));
  // The small subtraction stops rounding from adding a chord when the sweep is a whole number of
  // steps. At least one chord keeps the division below defined and yields both ends even for a
  // zero sweep; at the upper cap the deviation may be exceeded.
  const int chords = std::clamp(int(std::ceil(std::fabs(sweep) / step - 1e-9)), 1, kMaxArcChords);
  Centreline line;
  // The perpendicular of the radial points counter-clockwise, so it is reversed for a negative
  // sweep to keep tangents in the direction of travel.
  const double turn = sweep < 0 ? -1.0 : 1.0;
  for (int i = 0; i <= chords; ++i) {
    const double angle = startAngle + sweep * i / chords;
    const KyGeVector2d radial(std::cos(angle), std::sin(angle));
    line.points.push_back(center + radial * radius);
    line.tangents.push_back(radial.perpVector() * turn);
  }
  return line;
}

Centreline bulgeCentreline(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                           double deviation)
{
  KyGePoint2d center;
  double radius = 0.0, startAngle = 0.0, sweep = 0.0;
  if (!kygiBulgeArc(a, b, bulge, center, radius, startAngle, sweep)) {
    const KyGeVector2d chord = b - a;
    // Coincident ends have no direction to normalise, so the x axis stands in.
    const KyGeVector2d along = chord.length() < kTiny ? KyGeVector2d(1, 0) : chord.normal();
    return {{a, b}, {along, along}};
  }
  Centreline line = arcCentreline(center, radius, startAngle, sweep, deviation);
  // Ends computed through sine and cosine can miss the vertices by rounding; storing the exact
  // ones keeps neighbouring segments joined.
  line.points.front() = a;
  line.points.back() = b;
  return line;
}

/// Where the line through p along u meets the line through q along v; false when parallel.
bool meet(const KyGePoint2d& p, const KyGeVector2d& u, const KyGePoint2d& q, const KyGeVector2d& v,
          KyGePoint2d& at)
{
  const double cross = u.crossProduct(v);
  if (std::fabs(cross) < 1e-9)
    return false;
  // Crossing both sides with v removes the unknown along the second line. With p (0,0), u (1,0), q
  // (3,-2) and v (0,1), the factor is 3 / 1 and the lines meet at (3,0).
  at = p + u * ((q - p).crossProduct(v) / cross);
  return true;
}

/// The two edges of a wide segment and the tangents at its ends.
struct Strip {
  std::vector<KyGePoint2d> left, right;
  KyGeVector2d startTangent, endTangent;
  double startWidth = 0.0, endWidth = 0.0;
  bool wide() const { return !left.empty(); }
};

Strip stripOf(const KyGiWideVertex& from, const KyGePoint2d& to, double deviation)
{
  Strip strip;
  // The strip stays empty, which `wide` reports, but still takes its place in the caller's list so
  // that indices match segments.
  if ((from.startWidth <= 0.0 && from.endWidth <= 0.0) || (to - from.point).length() < kTiny)
    return strip;
  const Centreline line = bulgeCentreline(from.point, to, from.bulge, deviation);
  const std::size_t last = line.points.size() - 1;
  for (std::size_t k = 0; k <= last; ++k) {
    // Points are evenly spaced along the segment, so the width tapers by index: from 2 to 4 over
    // four chords, the middle point has width 3 and half 1.5. There are at least two points, so
    // `last` is never zero.
    const double half =
        (from.startWidth + (from.endWidth - from.startWidth) * double(k) / double(last)) / 2;
    const KyGeVector2d side = line.tangents[k].perpVector() * half;
    strip.left.push_back(line.points[k] + side);
    strip.right.push_back(line.points[k] - side);
  }
  strip.startTangent = line.tangents.front();
  strip.endTangent = line.tangents.back();
  strip.startWidth = from.startWidth;
  strip.endWidth = from.endWidth;
  return strip;
}

/// Mitres the corner where `before` ends and `after` starts, at the vertex.
void mitre(Strip& before, Strip& after, const KyGePoint2d& vertex)
{
  if (!before.wide() || !after.wide() || before.endWidth <= 0.0 || after.startWidth <= 0.0)
    return;
  // For two segments of width 2 at a right angle, the mitre points lie about 1.41 from the vertex,
  // well within the reach of 4.
  const double reach = 2 * std::max(before.endWidth, after.startWidth);
  KyGePoint2d left, right;
  // Both edges must pass before either is changed, so a refused corner keeps its square ends.
  // Segments running straight on count as parallel and are refused here too.
  if (!meet(before.left.back(), before.endTangent, after.left.front(), after.startTangent, left) ||
      !meet(before.right.back(), before.endTangent, after.right.front(), after.startTangent,
            right) ||
      (left - vertex).length() > reach || (right - vertex).length() > reach)
    return;
  before.left.back() = after.left.front() = left;
  before.right.back() = after.right.front() = right;
}

} // namespace

bool kygiBulgeArc(const KyGePoint2d& a, const KyGePoint2d& b, double bulge, KyGePoint2d& center,
                  double& radius, double& startAngle, double& sweep)
{
  const KyGeVector2d chord = b - a;
  const double length = chord.length();
  if (std::fabs(bulge) < kTiny || length < kTiny || !std::isfinite(bulge))
    return false;
  // A bulge of 1 from (0,0) to (2,0) sweeps pi: the centre is (1,0) up to rounding, the radius 1
  // and the start angle pi, so the arc passes below the chord. Past a half turn the tangent
  // changes sign and moves the centre to the chord's other side.
  sweep = 4 * std::atan(bulge);
  // The centre lies off the chord's middle by half the chord over tan(sweep / 2),
  // to the left for a counter-clockwise minor arc.
  center = a + chord / 2 + chord.perpVector() / length * (length / 2 / std::tan(sweep / 2));
  radius = length / 2 / std::fabs(std::sin(sweep / 2));
  startAngle = std::atan2(a.y - center.y, a.x - center.x);
  return true;
}

std::vector<KyGePoint2d> kygiArcPoints(const KyGePoint2d& center, double radius, double startAngle,
                                       double sweep, double deviation)
{
  return arcCentreline(center, radius, startAngle, sweep, deviation).points;
}

std::vector<KyGePoint2d> kygiBulgePoints(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                                         double deviation)
{
  return bulgeCentreline(a, b, bulge, deviation).points;
}

std::vector<std::vector<KyGePoint2d>>
kygiWideSegmentOutlines(const std::vector<KyGiWideVertex>& vertices, bool closed, double deviation)
{
  const std::size_t n = vertices.size();
  // Four vertices make four segments and four joints when closed, three segments and two joints
  // when open.
  const std::size_t segments = n < 2 ? 0 : closed ? n : n - 1;
  std::vector<Strip> strips;
  for (std::size_t i = 0; i < segments; ++i)
    strips.push_back(stripOf(vertices[i], vertices[(i + 1) % n].point, deviation));
  const std::size_t joints = segments == 0 ? 0 : closed && segments > 1 ? segments : segments - 1;
  for (std::size_t i = 0; i < joints; ++i)
    mitre(strips[i], strips[(i + 1) % segments], vertices[(i + 1) % n].point);
  std::vector<std::vector<KyGePoint2d>> outlines;
  for (Strip& strip : strips) {
    // Running back along the right edge makes one loop that doesn't cross between the edges; an
    // empty strip gives an empty outline.
    auto& outline = outlines.emplace_back(std::move(strip.left));
    outline.insert(outline.end(), strip.right.rbegin(), strip.right.rend());
  }
  return outlines;
}

std::vector<KyGePoint2d> kygiClipLineFamily(const std::vector<std::vector<KyGePoint2d>>& loops,
                                            const KyGiLineFamily& family, int maxLines)
{
  std::vector<KyGePoint2d> pieces;
  // Written as a negated comparison so that a NaN spacing is refused as well.
  if (!(family.spacing > 0.0) || !std::isfinite(family.spacing))
    return pieces;
  const KyGeVector2d along(std::cos(family.angle), std::sin(family.angle));
  const KyGeVector2d across = along.perpVector();
  auto offsetOf = [&](const KyGePoint2d& p) { return (p - family.base).dotProduct(across); };
  // The limits start inverted, so loops without points leave low above high and return nothing.
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const auto& loop : loops)
    for (const auto& p : loop) {
      low = std::min(low, offsetOf(p));
      high = std::max(high, offsetOf(p));
    }
  if (low > high)
    return pieces;
  // Lines are numbered from the base: offsets from 1 to 7 with spacing 2 give numbers 1 to 3, at
  // offsets 2, 4 and 6. Too many lines drop the whole family rather than part of it.
  const double first = std::ceil(low / family.spacing), last = std::floor(high / family.spacing);
  if (last - first + 1 > maxLines)
    return pieces;
  std::vector<double> crossings;
  for (double k = first; k <= last; ++k) {
    const double offset = k * family.spacing;
    crossings.clear();
    for (const auto& loop : loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        const KyGePoint2d& p = loop[i];
        const KyGePoint2d& q = loop[(i + 1) % loop.size()];
        const double op = offsetOf(p), oq = offsetOf(q);
        // Half-open on each edge, so a line through a vertex crosses once.
        if ((op < offset) == (oq < offset))
          continue;
        // The test above has skipped edges with equal offsets, so the divisor isn't zero.
        const KyGePoint2d at = p + (q - p) * ((offset - op) / (oq - op));
        crossings.push_back((at - family.base).dotProduct(along));
      }
    std::sort(crossings.begin(), crossings.end());
    // Crossings of all loops are paired together, which is the even-odd rule: 0, 2, 5, 9 give
    // pieces 0 to 2 and 5 to 9, leaving a hole between.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A corner that only touches the line, such as offsets 1, 3, 1 against a line at 3, is
      // crossed by both its edges at one place and would give an empty piece.
      if (crossings[i + 1] - crossings[i] < kTiny)
        continue;
      pieces.push_back(family.base + across * offset + along * crossings[i]);
      pieces.push_back(family.base + across * offset + along * crossings[i + 1]);
    }
  }
  return pieces;
}
