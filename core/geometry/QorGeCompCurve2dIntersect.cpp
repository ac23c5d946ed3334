// QorGeCompCurve2dIntersect.cpp - intersections of composite curves with
// host curves, with each other and with themselves. Pair searches go
// through an R-tree of segment boxes, so only nearby segments are compared.
#include <algorithm>
#include <cmath>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLinearEnt2d.h"
#include "QorGeBoxes.h"
#include "QorGeCompCurve2d.h"
#include "QorGeExtents.h"
#include "QorGeTolerance.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using BoxPoint = QorGeBoxes::Point;
using Box = QorGeBoxes::Box;
using QorGeBoxes::boxOf;
using BoxEntry = std::pair<Box, int>;
using SegmentTree = bgi::rtree<BoxEntry, bgi::rstar<16>>;

// In radians: arcs of one circle whose shared sweep is no larger than this count as touching, not
// overlapping.
constexpr double kIntersectAngleTol = 1e-8;
constexpr double kFar = 1e15;

// Each entry pairs a box with its segment's index, so the tree is a snapshot: once the curve
// changes, its boxes and indices no longer apply.
SegmentTree treeOf(const QorGeCompCurve2d& curve)
{
  std::vector<BoxEntry> entries;
  entries.reserve(static_cast<std::size_t>(curve.numSegments()));
  for (int i = 0; i < curve.numSegments(); ++i)
    entries.emplace_back(boxOf(curve.segmentAt(i)->extents()), i);
  return SegmentTree(entries.begin(), entries.end()); // bulk loading packs the tree
}

// Boxes that merely touch qualify too. Visits come in the tree's order, not the curve's, and the
// visitor has no way to stop the walk.
template <class Visit> void forEachNear(const SegmentTree& tree, const Box& box, Visit visit)
{
  for (auto it = tree.qbegin(bgi::intersects(box)); it != tree.qend(); ++it)
    visit(it->second);
}

bool isEndOf(const KyGePoint2d& p, const QorGeSegment2d& s)
{
  return p.isEqualTo(s.startPoint()) || p.isEqualTo(s.endPoint());
}

// Direction is ignored, so A-B matches B-A. That settles it for lines, but two different arcs can
// share both ends, which is why pairIntersects also compares their midpoints.
bool sameEnds(const QorGeSegment2d& a, const QorGeSegment2d& b)
{
  return (a.startPoint().isEqualTo(b.startPoint()) && a.endPoint().isEqualTo(b.endPoint())) ||
         (a.startPoint().isEqualTo(b.endPoint()) && a.endPoint().isEqualTo(b.startPoint()));
}

// Counterclockwise sweep in radians. The upper bound passes two pi when the arc runs through angle
// zero, so it must not be normalized again.
struct AngleRange {
  double lower, upper;
};

AngleRange rangeOf(const KyGeCircArc2d& arc)
{
  // Angles of a clockwise arc run against the usual sense from the reference vector, so they are
  // subtracted and start and end trade places: reference angle pi with 0 to pi/2 gives pi/2 to pi.
  const double rho = arc.refVec().angle();
  double lower = arc.isClockWise() ? rho - arc.endAng() : rho + arc.startAng();
  double upper = arc.isClockWise() ? rho - arc.startAng() : rho + arc.endAng();
  qorNormalizeAngle(lower);
  qorNormalizeAngle(upper);
  // An arc from 3pi/2 through zero to pi/2 becomes 3pi/2 to 5pi/2. A full circle, whose bounds
  // normalize to the same angle, gets a whole turn instead of an empty range; the tolerance
  // absorbs rounding between the two.
  if (lower + kIntersectAngleTol > upper)
    upper += qorTwoPi;
  return {lower, upper};
}

bool overlapMore(const AngleRange& a, const AngleRange& b)
{
  return std::min(a.upper, b.upper) - std::max(a.lower, b.lower) > kIntersectAngleTol;
}

bool rangesOverlap(const AngleRange& a, const AngleRange& b)
{
  if (overlapMore(a, b))
    return true;
  // The part beyond two pi is tried again from zero. With 3pi/2 to 5pi/2 against 0.1 to 1.0 the
  // direct test finds nothing, but 0 to pi/2 shares 0.9.
  if (a.upper > qorTwoPi + kIntersectAngleTol && overlapMore({0.0, a.upper - qorTwoPi}, b))
    return true;
  return b.upper > qorTwoPi + kIntersectAngleTol && overlapMore(a, {0.0, b.upper - qorTwoPi});
}

/// Whether segments i < j of a curve of n segments cross or overlap.
bool pairIntersects(const QorGeSegment2d& a, const QorGeSegment2d& b, int i, int j, int n)
{
  // Must precede the neighbour rule below: a line out and straight back shares both ends, which
  // that rule would accept as ordinary joints.
  if (a.isLine() && b.isLine() && sameEnds(a, b))
    return true;
  const auto *arcA = a.circularArc(), *arcB = b.circularArc();
  if (arcA && arcB) {
    if (sameEnds(a, b) && a.midPoint().isEqualTo(b.midPoint()))
      return true;
    // Coincident circles yield no intersection points, so arcs on one circle are decided by their
    // angles alone. Two halves of a circle share only end angles and don't count as overlapping.
    if (arcA->center().isEqualTo(arcB->center()) &&
        std::abs(arcA->radius() - arcB->radius()) <= KyGeContext::gTol.equalPoint())
      return rangesOverlap(rangeOf(*arcA), rangeOf(*arcB));
  }
  int count = 0;
  KyGePoint2d p1, p2;
  if (!a.intersectWith(b, count, p1, p2) || count == 0)
    return false;
  // The first and last segments are neighbours as well, through the closing joint. This relies on
  // i < j.
  const bool neighbours = j - i == 1 || (i == 0 && j == n - 1);
  if (!neighbours)
    return true;
  // Only the first count points are valid, hence the countdown. A half disc of one line and one
  // arc meets at two points, both ends of both segments, and passes; a contact elsewhere makes it
  // a crossing.
  for (const KyGePoint2d& p : {p1, p2}) {
    if (count-- <= 0)
      break;
    if (!isEndOf(p, a) || !isEndOf(p, b))
      return true;
  }
  return false;
}

/// Appends the hits of every segment whose box meets the host curve's;
/// false, with nothing appended, when the whole curves' boxes are apart.
bool appendHits(const QorGeCompCurve2d& own, const KyGeCurve2d& curve,
                std::vector<KyGePoint2d>& points, std::vector<int>& indices,
                std::vector<double>& params)
{
  QorGeExtents2d box;
  qorGetCurveBox2d(curve, box);
  if (!own.extents().overlaps(box))
    return false;
  for (int i = 0; i < own.numSegments(); ++i) {
    const QorGeSegment2d& s = *own.segmentAt(i);
    if (!s.extents().overlaps(box))
      continue;
    int count = 0;
    KyGePoint2d p[2];
    if (!s.intersectWith(curve, count, p[0], p[1]))
      continue;
    for (int k = 0; k < count; ++k) {
      points.push_back(p[k]);
      indices.push_back(i);
      // The three arrays grow together, so equal positions describe one hit. A hit on a joint can
      // be listed twice, once for each segment meeting there.
      params.push_back(s.paramOf(p[k]));
    }
  }
  return true;
}

} // namespace

bool qorIntersectCurves2d(const KyGeCurve2d& a, const KyGeCurve2d& b, int& count, KyGePoint2d& p1,
                          KyGePoint2d& p2)
{
  count = 0;
  const bool aLinear = a.isKindOf(KyGe::kLinearEnt2d), bLinear = b.isKindOf(KyGe::kLinearEnt2d);
  const bool aArc = a.isKindOf(KyGe::kCircArc2d), bArc = b.isKindOf(KyGe::kCircArc2d);
  if (a.isKindOf(KyGe::kLineSeg2d) && b.isKindOf(KyGe::kLineSeg2d)) {
    const auto& s1 = static_cast<const KyGeLineSeg2d&>(a);
    const auto& s2 = static_cast<const KyGeLineSeg2d&>(b);
    const KyGeVector2d d1 = s1.endPoint() - s1.startPoint(), d2 = s2.endPoint() - s2.startPoint();
    if (!d1.isParallelTo(d2)) {
      // Solves for the point of s2 that lies on the line through s1; the parallel test keeps the
      // divisor from zero. For (0,0)-(10,0) and (4,-2)-(4,2), t is 20/40 and the point (4,0).
      const double t = d1.crossProduct(s1.startPoint() - s2.startPoint()) / d1.crossProduct(d2);
      const KyGePoint2d p = s2.startPoint() + d2 * t;
      // The lines through the segments may meet beyond their ends, so the point has to lie on both
      // segments.
      if (!s1.isOn(p) || !s2.isOn(p))
        return false;
      p1 = p;
      count = 1;
      return true;
    }
    std::unique_ptr<KyGeLinearEnt2d> common;
    if (!s1.overlap(s2, common) || !common)
      return false;
    // A shared stretch is reported by one point only, the start of the common piece.
    common->hasStartPoint(p1);
    count = 1;
    return true;
  }
  if (aLinear && bLinear) {
    if (!static_cast<const KyGeLinearEnt2d&>(a).intersectWith(
            static_cast<const KyGeLinearEnt2d&>(b), p1))
      return false;
    count = 1;
    return true;
  }
  if (!(aLinear || aArc) || !(bLinear || bArc))
    return false;
  if (aArc && bArc) {
    const auto& c1 = static_cast<const KyGeCircArc2d&>(a);
    const auto& c2 = static_cast<const KyGeCircArc2d&>(b);
    if (c1.center().isEqualTo(c2.center()) && c1.radius() == c2.radius())
      return false;
  }
  return a.intersectWith(b, count, p1, p2) && count > 0;
}

void qorGetCurveBox2d(const KyGeCurve2d& curve, QorGeExtents2d& box)
{
  box.setEmpty();
  if (const auto* seg = dynamic_cast<const KyGeLineSeg2d*>(&curve)) {
    box.addPoint(seg->startPoint()).addPoint(seg->endPoint());
    return;
  }
  // The point closest to a very distant probe on an axis is practically the extreme one in that
  // direction. A circle about (5,0) of radius 2 gives 3 and 7 in x, -2 and 2 in y.
  box.set(
      curve.closestPointTo(KyGePoint2d(-kFar, 0)).x, curve.closestPointTo(KyGePoint2d(0, -kFar)).y,
      curve.closestPointTo(KyGePoint2d(kFar, 0)).x, curve.closestPointTo(KyGePoint2d(0, kFar)).y);
}

bool QorGeCompCurve2d::intersectWithParams(const KyGeCurve2d& curve,
                                           std::vector<KyGePoint2d>& points,
                                           std::vector<int>& indices,
                                           std::vector<double>& params) const
{
  // Points of earlier calls count, but not for a curve that is nowhere near.
  return appendHits(*this, curve, points, indices, params) && !points.empty();
}

bool QorGeCompCurve2d::intersectWith(const KyGeCurve2d& curve,
                                     std::vector<KyGePoint2d>& points) const
{
  std::vector<KyGePoint2d> found;
  std::vector<int> indices;
  std::vector<double> params;
  if (!appendHits(*this, curve, found, indices, params))
    return false;
  // Compares with the caller's earlier points as well as the new ones, so a joint hit found on two
  // segments is added once.
  for (const auto& p : found)
    if (std::none_of(points.begin(), points.end(), [&](const auto& q) { return q.isEqualTo(p); }))
      points.push_back(p);
  return !points.empty();
}

bool QorGeCompCurve2d::intersectWithCurveParams(const QorGeCompCurve2d& other,
                                                std::vector<KyGePoint2d>& points,
                                                std::vector<int>& indices,
                                                std::vector<double>& params,
                                                std::vector<int>& otherIndices,
                                                std::vector<double>& otherParams) const
{
  const QorGeExtents2d otherBox = other.extents();
  const SegmentTree tree = treeOf(other);
  for (int i = 0; i < numSegments(); ++i) {
    const QorGeSegment2d& s = *segmentAt(i);
    const QorGeExtents2d box = s.extents();
    if (!box.overlaps(otherBox))
      continue;
    std::vector<int> near;
    forEachNear(tree, boxOf(box), [&](int j) { near.push_back(j); });
    std::sort(near.begin(), near.end()); // curve order, whatever the tree's
    for (int j : near) {
      const QorGeSegment2d& t = *other.segmentAt(j);
      int count = 0;
      KyGePoint2d p[2];
      if (!s.intersectWith(t, count, p[0], p[1]))
        continue;
      for (int k = 0; k < count; ++k) {
        points.push_back(p[k]);
        indices.push_back(i);
        params.push_back(s.paramOf(p[k]));
        otherIndices.push_back(j);
        otherParams.push_back(t.paramOf(p[k]));
      }
    }
  }
  // Points already in the caller's array make this true as well; pass an empty one to learn about
  // this call alone.
  return !points.empty();
}

bool QorGeCompCurve2d::intersectWithCurve(const QorGeCompCurve2d& other,
                                          std::vector<KyGePoint2d>& points) const
{
  std::vector<KyGePoint2d> found;
  std::vector<int> a, b;
  std::vector<double> pa, pb;
  intersectWithCurveParams(other, found, a, pa, b, pb);
  for (const auto& p : found)
    if (std::none_of(points.begin(), points.end(), [&](const auto& q) { return q.isEqualTo(p); }))
      points.push_back(p);
  return !points.empty();
}

bool QorGeCompCurve2d::findCrossing(const KyGeCurve2d& curve, KyGePoint2d& point, int& index,
                                    double& param, bool first) const
{
  std::vector<KyGePoint2d> points;
  std::vector<int> indices;
  std::vector<double> params;
  // The local arrays start empty, so success means at least one hit and index 0 is valid below. On
  // failure the outputs stay untouched.
  if (!intersectWithParams(curve, points, indices, params))
    return false;
  std::size_t best = 0;
  for (std::size_t k = 1; k < points.size(); ++k) {
    // Pairs compare by segment index first, then by parameter: (1, 0.9) comes before (2, 0.1).
    const auto key = std::make_pair(indices[k], params[k]);
    const auto bestKey = std::make_pair(indices[best], params[best]);
    if (first ? key < bestKey : key > bestKey)
      best = k;
  }
  point = points[best];
  index = indices[best];
  param = params[best];
  return true;
}

bool qorCurveSegmentsCross(const QorGeSegment2d& a, const QorGeSegment2d& b, int i, int j, int n)
{
  return pairIntersects(a, b, i, j, n);
}

bool QorGeCompCurve2d::isSelfIntersecting() const
{
  const int n = numSegments();
  if (n < 2)
    return false;
  const SegmentTree tree = treeOf(*this);
  for (int i = 0; i < n; ++i) {
    const QorGeSegment2d& a = *segmentAt(i);
    bool found = false;
    // The tree holds this curve's own segments, so the query also returns i itself and would meet
    // each pair from both sides; j > i keeps one. Once a hit is found, the flag spares the
    // remaining visits the costly test.
    forEachNear(tree, boxOf(a.extents()), [&](int j) {
      if (!found && j > i && pairIntersects(a, *segmentAt(j), i, j, n))
        found = true;
    });
    if (found)
      return true;
  }
  return false;
}
