// FormixOcclusion.cpp - the occlusion core of hidden-line work: clipping a
// picture segment by a triangle's sides and depth, and joining what is hidden.
#include "FormixOcclusion.h"

#include <boost/geometry/algorithms/buffer.hpp>
#include <boost/geometry/algorithms/expand.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <algorithm>
#include <cmath>

namespace Formix {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using OcclusionPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using OcclusionBox = bg::model::box<OcclusionPoint>;
using OcclusionEntry = std::pair<OcclusionBox, std::size_t>;

// The ends may come in either order, but a box needs its lower corner first. Depth is left out:
// the index works in the picture plane alone.
OcclusionBox occlusionBoxOf(const Point3d& a, const Point3d& b)
{
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Twice the signed area of o, a, b, positive when b lies left of the line from o to a: (0,0),
// (2,0), (0,3) give 6. Divided by the length of o to a, it is b's distance from that line.
double occlusionCross(const Point3d& o, const Point3d& a, const Point3d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Narrows [t0, t1] to where the linear function from fa (t 0) to fb (t 1)
/// is positive; false when nothing is left.
bool clipPositive(double fa, double fb, double& t0, double& t1)
{
  if (fa <= 0.0 && fb <= 0.0)
    return false;
  // Past the first test, a negative end means the other is positive, so the divisor is not zero.
  // With fa -1 and fb 3 the crossing is at 0.25 and t0 rises to it; with 3 and -1, t1 drops to
  // 0.75.
  if (fa < 0.0 || fb < 0.0) {
    const double t = fa / (fa - fb);
    if (fa < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  return t0 < t1;
}

} // namespace

struct OcclusionIndex::Tree {
  bgi::rtree<OcclusionEntry, bgi::rstar<16>> rtree;
};

std::vector<Piece> piecesOf(std::vector<std::pair<double, double>>& hidden)
{
  std::sort(hidden.begin(), hidden.end());
  std::vector<Piece> pieces;
  double at = 0.0;
  for (const auto& [from, to] : hidden) {
    if (to <= at)
      continue;
    if (from > at)
      pieces.push_back({at, from, true});
    // The last piece is still hidden only if no visible gap was just added, so overlapping or
    // touching spans grow one piece.
    if (!pieces.empty() && !pieces.back().visible)
      pieces.back().to = to;
    else
      pieces.push_back({std::max(from, at), to, false});
    at = to;
  }
  if (at < 1.0)
    pieces.push_back({at, 1.0, true});
  return pieces;
}

OcclusionIndex::OcclusionIndex(std::vector<Occluder> occluders, double epsXY, double epsZ)
    : mOccluders(std::move(occluders)), mEpsZ(epsZ), mTree(std::make_unique<Tree>())
{
  std::vector<OcclusionEntry> entries;
  entries.reserve(mOccluders.size());
  mPrepared.reserve(mOccluders.size());
  // One index i serves mOccluders, mPrepared and the tree entries, so the three must keep the same
  // order.
  for (std::size_t i = 0; i < mOccluders.size(); ++i) {
    const Point3d* c = mOccluders[i].corners;
    Prepared& p = mPrepared.emplace_back();
    for (int k = 0; k < 3; ++k) {
      const Point3d& q = c[(k + 1) % 3];
      p.inverseSide[k] =
          1.0 / std::sqrt((q.x - c[k].x) * (q.x - c[k].x) + (q.y - c[k].y) * (q.y - c[k].y));
    }
    p.nearest = std::max({c[0].z, c[1].z, c[2].z});
    OcclusionBox b = occlusionBoxOf(c[0], c[1]);
    bg::expand(b, OcclusionPoint(c[2].x, c[2].y));
    // A negative inset lets a triangle hide slightly beyond its side, so the box has to reach
    // further too.
    bg::buffer(b, b, epsXY);
    entries.emplace_back(b, i);
  }
  mTree->rtree = decltype(mTree->rtree)(entries.begin(), entries.end());
}

// Defaulted here, where Tree is a complete type and can be deleted.
OcclusionIndex::~OcclusionIndex() = default;

// Yields candidates only: the boxes overlap, but the segment may still miss the triangle, which
// hiddenBy decides.
void OcclusionIndex::near(const Point3d& a, const Point3d& b, std::vector<std::size_t>& out) const
{
  out.clear();
  mTree->rtree.query(bgi::intersects(occlusionBoxOf(a, b)),
                     boost::make_function_output_iterator(
                         [&out](const OcclusionEntry& e) { out.push_back(e.second); }));
}

// Larger z is nearer to the viewer. The span starts as the whole segment and is narrowed by three
// sides, then by depth.
std::optional<std::pair<double, double>> OcclusionIndex::hiddenBy(std::size_t i, const Point3d& a,
                                                                  const Point3d& b) const
{
  const Occluder& o = mOccluders[i];
  const Prepared& prepared = mPrepared[i];
  // A plane through corners no nearer than the segment's far end hides none of it.
  if (prepared.nearest - mEpsZ <= std::min(a.z, b.z))
    return std::nullopt;
  double t0 = 0.0, t1 = 1.0;
  for (int k = 0; k < 3; ++k) {
    const Point3d& p = o.corners[k];
    const Point3d& q = o.corners[(k + 1) % 3];
    // Corners run counterclockwise, so inside is positive. The scaled cross product is a distance,
    // comparable with the inset: a positive inset shrinks the triangle, a negative one widens it.
    const double da = occlusionCross(p, q, a) * prepared.inverseSide[k] - o.inset[k];
    const double db = occlusionCross(p, q, b) * prepared.inverseSide[k] - o.inset[k];
    if (!clipPositive(da, db, t0, t1))
      return std::nullopt;
  }
  // Depth of the triangle's plane above the segment, linear along it.
  const Point3d& c = o.corners[0];
  const Vector3d n = (o.corners[1] - c).cross(o.corners[2] - c);
  auto gap = [&](double t) {
    const Point3d p = a + (b - a) * t;
    // Solves the plane equation for z at p. The division relies on n.z, twice the triangle's
    // picture area, which HiddenLineScene ensures is positive by dropping other triangles.
    const double plane = c.z - (n.x * (p.x - c.x) + n.y * (p.y - c.y)) / n.z;
    return plane - p.z - mEpsZ;
  };
  if (!clipPositive(gap(0.0), gap(1.0), t0, t1))
    return std::nullopt;
  return std::make_pair(t0, t1);
}

std::vector<Piece> OcclusionIndex::pieces(const Point3d& a, const Point3d& b, const void* ownA,
                                          const void* ownB) const
{
  // Kept between calls: a picture asks this for every one of its edges.
  thread_local std::vector<std::pair<double, double>> hidden;
  thread_local std::vector<std::size_t> hits;
  hidden.clear();
  near(a, b, hits);
  for (const std::size_t i : hits) {
    const void* owner = mOccluders[i].owner;
    // The faces beside an edge contain it, so rounding could make them hide it; they are skipped
    // by address.
    if (owner != ownA && owner != ownB)
      if (const auto span = hiddenBy(i, a, b))
        hidden.push_back(*span);
  }
  return piecesOf(hidden);
}

} // namespace Formix
