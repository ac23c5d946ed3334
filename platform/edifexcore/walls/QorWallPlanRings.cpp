// QorWallPlanRings.cpp - overlap and cover tests on the straight rings of
// cleaned bands.
#include "QorWallPlanRings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "KyGeLineSeg2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace {

// Lengths by square roots, not the library's overflow-safe hypot: band
// corners are far from overflow, and these tests run for every edge pair.
double lengthOf(const KyGeVector2d& v)
{
  return std::sqrt(v.dotProduct(v));
}

/// A band's box, grown by the outline tolerance.
struct QorWallRingBox {
  double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;

  explicit QorWallRingBox(const QorWallRing& ring)
      : lowX(ring.front().x), lowY(ring.front().y), highX(lowX), highY(lowY)
  {
    for (const KyGePoint2d& p : ring) {
      lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
      lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
    }
    lowX -= kQorWallOnOutline, lowY -= kQorWallOnOutline;
    highX += kQorWallOnOutline, highY += kQorWallOnOutline;
  }
  bool meets(const QorWallRingBox& other) const
  {
    return lowX <= other.highX && other.lowX <= highX && lowY <= other.highY && other.lowY <= highY;
  }
};

bool isConvex(const QorWallRing& ring)
{
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const KyGeVector2d in = ring[(i + 1) % n] - ring[i];
    const KyGeVector2d out = ring[(i + 2) % n] - ring[(i + 1) % n];
    if (in.crossProduct(out) < -kQorWallOnOutline * (lengthOf(in) + lengthOf(out)))
      return false;
  }
  return true;
}

/// Whether one of the convex ring's edges has every corner of the other on
/// its outer side or on it, within the outline tolerance.
bool hasSeparatingEdge(const QorWallRing& ring, const QorWallRing& other)
{
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& a = ring[i];
    const KyGeVector2d along = ring[(i + 1) % ring.size()] - a;
    const double reach = kQorWallOnOutline * lengthOf(along);
    if (std::all_of(other.begin(), other.end(),
                    [&](const KyGePoint2d& p) { return along.crossProduct(p - a) <= reach; }))
      return true;
  }
  return false;
}

/// Taken about the first corner: far from the origin the products of
/// coordinates would lose the area of a thin band.
double areaOf(const QorWallRing& ring)
{
  double twice = 0.0;
  for (std::size_t i = 1; i + 1 < ring.size(); ++i)
    twice += (ring[i] - ring.front()).crossProduct(ring[i + 1] - ring.front());
  return twice / 2.0;
}

double perimeterOf(const QorWallRing& ring)
{
  double length = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i)
    length += lengthOf(ring[(i + 1) % ring.size()] - ring[i]);
  return length;
}

/// The part of the ring on the left of the line from a to b. Cut by a
/// convex ring's edges in turn, a ring of any shape keeps the area of what
/// the two share, though its outline may fold back on itself.
QorWallRing leftOf(const QorWallRing& ring, const KyGePoint2d& a, const KyGePoint2d& b)
{
  const KyGeVector2d along = b - a;
  const auto side = [&](const KyGePoint2d& p) { return along.crossProduct(p - a); };
  QorWallRing kept;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& p = ring[i];
    const KyGePoint2d& q = ring[(i + 1) % ring.size()];
    const double sp = side(p), sq = side(q);
    if (sp >= 0.0)
      kept.push_back(p);
    if ((sp >= 0.0) != (sq >= 0.0))
      kept.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return kept;
}

double squaredDistanceToSegment(const KyGePoint2d& p, const KyGePoint2d& a, const KyGePoint2d& b)
{
  const KyGeVector2d along = b - a;
  const double squared = along.dotProduct(along);
  const double t = squared > 0.0 ? std::clamp((p - a).dotProduct(along) / squared, 0.0, 1.0) : 0.0;
  const KyGeVector2d off = p - (a + along * t);
  return off.dotProduct(off);
}

/// Inside the ring or on its outline.
bool covers(const QorWallRing& ring, const KyGePoint2d& p)
{
  bool inside = false;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& a = ring[i];
    const KyGePoint2d& b = ring[(i + 1) % ring.size()];
    if (squaredDistanceToSegment(p, a, b) <= kQorWallOnOutline * kQorWallOnOutline)
      return true;
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

/// The parameters along a to b (0 to 1, ends left out) where the other
/// ring's outline crosses it, starts or stops running along it.
void addCrossings(const KyGePoint2d& a, const KyGePoint2d& b, const QorWallRing& other,
                  std::vector<double>& params)
{
  const KyGeVector2d along = b - a;
  const double squared = along.dotProduct(along);
  const double length = std::sqrt(squared);
  const auto add = [&](double t) {
    if (t * length > kQorWallOnOutline && (1.0 - t) * length > kQorWallOnOutline)
      params.push_back(t);
  };
  for (std::size_t i = 0; i < other.size(); ++i) {
    const KyGePoint2d& c = other[i];
    const KyGePoint2d& d = other[(i + 1) % other.size()];
    // A corner of the other on this edge: where a shared run starts or stops.
    if (std::abs(along.crossProduct(c - a)) <= kQorWallOnOutline * length)
      add((c - a).dotProduct(along) / squared);
    const KyGeVector2d across = d - c;
    const double denominator = along.crossProduct(across);
    if (std::abs(denominator) <= kQorWallOnOutline * length * lengthOf(across))
      continue;
    const double t = (c - a).crossProduct(across) / denominator;
    const double u = (c - a).crossProduct(along) / denominator;
    if (u >= 0.0 && u <= 1.0)
      add(t);
  }
}

} // namespace

std::unique_ptr<QorGeProfile> qorWallRingProfile(const QorWallRing& ring)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(ring));
  return profile;
}

bool qorWallRingsOverlap(const QorWallRing& a, const QorWallRing& b)
{
  if (!QorWallRingBox(a).meets(QorWallRingBox(b)))
    return false;
  const bool convexA = isConvex(a), convexB = isConvex(b);
  // Convex rings overlap unless an edge of one has the other wholly outside.
  if (convexA && convexB)
    return !hasSeparatingEdge(a, b) && !hasSeparatingEdge(b, a);
  // Two rings folded at a node each: let the Boolean tell.
  if (!convexB && !convexA)
    return true;
  const QorWallRing& cutter = convexB ? b : a;
  QorWallRing shared = convexB ? a : b;
  for (std::size_t i = 0; i < cutter.size() && shared.size() >= 3; ++i)
    shared = leftOf(shared, cutter[i], cutter[(i + 1) % cutter.size()]);
  // Bands that only touch leave rounding noise far below this width.
  return shared.size() >= 3 &&
         areaOf(shared) > kQorWallOnOutline * std::min(perimeterOf(a), perimeterOf(b));
}

void qorWallRingShownEdges(const QorWallRing& ring, const std::vector<const QorWallRing*>& others,
                           std::vector<std::shared_ptr<const KyGeCurve2d>>& edges)
{
  const QorWallRingBox box(ring);
  std::vector<const QorWallRing*> near;
  for (const QorWallRing* other : others)
    if (box.meets(QorWallRingBox(*other)))
      near.push_back(other);
  std::vector<double> params;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& a = ring[i];
    const KyGePoint2d& b = ring[(i + 1) % ring.size()];
    params.assign({0.0, 1.0});
    for (const QorWallRing* other : near)
      addCrossings(a, b, *other, params);
    std::sort(params.begin(), params.end());
    const KyGeVector2d along = b - a;
    const double length = lengthOf(along);
    params.erase(
        std::unique(params.begin(), params.end(),
                    [&](double s, double t) { return (t - s) * length <= kQorWallOnOutline; }),
        params.end());
    params.back() = 1.0;
    // A run of shown pieces goes out as one line.
    std::optional<double> runFrom;
    for (std::size_t k = 0; k + 1 < params.size(); ++k) {
      const KyGePoint2d middle = a + along * ((params[k] + params[k + 1]) / 2.0);
      const bool hidden = std::any_of(near.begin(), near.end(), [&](const QorWallRing* other) {
        return covers(*other, middle);
      });
      if (!hidden && !runFrom)
        runFrom = params[k];
      if (hidden && runFrom) {
        edges.push_back(
            std::make_shared<KyGeLineSeg2d>(a + along * *runFrom, a + along * params[k]));
        runFrom.reset();
      }
    }
    if (runFrom)
      edges.push_back(std::make_shared<KyGeLineSeg2d>(a + along * *runFrom, b));
  }
}
