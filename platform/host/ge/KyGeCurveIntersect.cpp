// KyGeCurveIntersect.cpp - curve-curve intersection.
#include "KyGeCurveIntersect.h"

#include "KyGeCircArc3d.h"
#include "KyGeCompositeCurve3d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyGePolyline3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kMaxNewtonSteps = 40;

void addUnique(std::vector<KyGePoint3d>& points, const KyGePoint3d& p, const KyGeTol& tol)
{
  for (const KyGePoint3d& q : points)
    if (q.isEqualTo(p, tol))
      return;
  points.push_back(p);
}

/// Points of the carrier line on the arc's full circle, before any bounds are applied.
std::vector<KyGePoint3d> lineCircle(const KyGeLinearEnt3d& line, const KyGeCircArc3d& arc,
                                    const KyGeTol& tol)
{
  const KyGePoint3d c = arc.center();
  const KyGeVector3d n = arc.normal();
  const KyGeVector3d d = line.direction();
  const double r = arc.radius();
  const KyGePoint3d p = line.pointOnLine();
  if (!d.isPerpendicularTo(n, tol)) {
    // Crossing the arc's plane: one candidate, on the circle or not.
    const KyGePoint3d hit = p + d * ((c - p).dotProduct(n) / d.dotProduct(n));
    if (std::abs(hit.distanceTo(c) - r) <= tol.equalPoint())
      return {hit};
    return {};
  }
  if (std::abs((p - c).dotProduct(n)) > tol.equalPoint())
    return {};
  // In the plane: foot of the centre on the line, at distance h from the centre.
  const KyGePoint3d foot = p + d * (c - p).dotProduct(d);
  const double h = foot.distanceTo(c);
  if (std::abs(h - r) <= tol.equalPoint())
    return {foot}; // tangent: one point
  if (h > r)
    return {};
  const double s = std::sqrt((r - h) * (r + h));
  return {foot - d * s, foot + d * s};
}

/// Points of two coplanar full circles; none for concentric (including coincident) ones.
std::vector<KyGePoint3d> circleCircle(const KyGeCircArc3d& a, const KyGeCircArc3d& b,
                                      const KyGeTol& tol)
{
  const KyGeVector3d n = a.normal();
  KyGeVector3d dv = b.center() - a.center();
  dv -= n * dv.dotProduct(n);
  const double dist = dv.length();
  const double r1 = a.radius();
  const double r2 = b.radius();
  if (dist <= tol.equalPoint())
    return {};
  const KyGeVector3d u = dv / dist;
  const bool outerTouch = std::abs(dist - (r1 + r2)) <= tol.equalPoint();
  const bool innerTouch = std::abs(dist - std::abs(r1 - r2)) <= tol.equalPoint();
  if (outerTouch || innerTouch) {
    // Tangent circles: the single point on the centre line.
    const double along = outerTouch || r1 > r2 ? r1 : -r1;
    return {a.center() + u * along};
  }
  if (dist > r1 + r2 || dist < std::abs(r1 - r2))
    return {};
  const double x = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
  const double y = std::sqrt(std::max(0.0, r1 * r1 - x * x));
  const KyGeVector3d v = n.crossProduct(u);
  const KyGePoint3d m = a.center() + u * x;
  return {m - v * y, m + v * y};
}

std::vector<KyGePoint3d> onBoth(const std::vector<KyGePoint3d>& candidates, const KyGeCurve3d& a,
                                const KyGeCurve3d& b, const KyGeTol& tol)
{
  std::vector<KyGePoint3d> points;
  for (const KyGePoint3d& p : candidates)
    if (a.isOn(p, tol) && b.isOn(p, tol))
      addUnique(points, p, tol);
  return points;
}

std::vector<KyGePoint3d> arcArc(const KyGeCircArc3d& a, const KyGeCircArc3d& b, const KyGeTol& tol)
{
  if (a.normal().isParallelTo(b.normal(), tol)) {
    if (std::abs((b.center() - a.center()).dotProduct(a.normal())) > tol.equalPoint())
      return {};
    return onBoth(circleCircle(a, b, tol), a, b, tol);
  }
  // Planes cross in a line; the circles can meet only on it.
  KyGePlane pa, pb;
  a.isPlanar(pa, tol);
  b.isPlanar(pb, tol);
  KyGeLine3d line;
  if (!pa.intersectWith(pb, line, tol))
    return {};
  return onBoth(lineCircle(line, a, tol), a, b, tol);
}

/// Gauss-Newton on |A(s) - B(t)|^2 from a seed, kept inside both intervals.
bool refine(const KyGeCurve3d& a, const KyGeCurve3d& b, double& s, double& t, const KyGeTol& tol)
{
  KyGeInterval ia, ib;
  a.getInterval(ia);
  b.getInterval(ib);
  for (int i = 0; i < kMaxNewtonSteps; ++i) {
    const KyGeVector3d r = a.evalPoint(s) - b.evalPoint(t);
    if (r.length() <= 1e-3 * tol.equalPoint())
      return true;
    const KyGeVector3d da = a.derivAt(s, 1);
    const KyGeVector3d db = b.derivAt(t, 1);
    const double aa = da.dotProduct(da);
    const double ab = -da.dotProduct(db);
    const double bb = db.dotProduct(db);
    const double ga = da.dotProduct(r);
    const double gb = -db.dotProduct(r);
    const double det = aa * bb - ab * ab;
    if (det == 0.0)
      break;
    s = std::clamp(s - (bb * ga - ab * gb) / det, ia.lowerBound(), ia.upperBound());
    t = std::clamp(t - (aa * gb - ab * ga) / det, ib.lowerBound(), ib.upperBound());
  }
  return a.evalPoint(s).isEqualTo(b.evalPoint(t), tol);
}

double segmentDistance(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& q0,
                       const KyGePoint3d& q1, double& u, double& v)
{
  // Closest points of two segments, clamped; parameters u, v in [0, 1].
  const KyGeVector3d d1 = p1 - p0;
  const KyGeVector3d d2 = q1 - q0;
  const KyGeVector3d r = p0 - q0;
  const double a = d1.lengthSqrd();
  const double e = d2.lengthSqrd();
  const double f = d2.dotProduct(r);
  const double c = d1.dotProduct(r);
  const double b = d1.dotProduct(d2);
  const double denom = a * e - b * b;
  u = denom > 0.0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
  v = e > 0.0 ? (b * u + f) / e : 0.0;
  if (v < 0.0 || v > 1.0) {
    v = std::clamp(v, 0.0, 1.0);
    u = a > 0.0 ? std::clamp((b * v - c) / a, 0.0, 1.0) : 0.0;
  }
  return (p0 + d1 * u).distanceTo(q0 + d2 * v);
}

/// The stretch of an unbounded line that can reach the bounded curve's box.
KyGeLineSeg3d clipToBox(const KyGeLinearEnt3d& line, const KyGeCurve3d& bounded)
{
  KyGePoint3d lo, hi;
  bounded.orthoBoundBlock().getMinMaxPoints(lo, hi);
  const KyGePoint3d mid = lo + (hi - lo) * 0.5;
  const double reach = 0.5 * lo.distanceTo(hi) + 1.0;
  const KyGePoint3d foot =
      line.pointOnLine() +
      line.direction() * (mid - line.pointOnLine()).dotProduct(line.direction());
  KyGeLineSeg3d seg(foot - line.direction() * reach, foot + line.direction() * reach);
  std::unique_ptr<KyGeLinearEnt3d> common;
  if (seg.overlap(line, common) && common->isKindOf(KyGe::kLineSeg3d))
    return static_cast<const KyGeLineSeg3d&>(*common);
  return seg;
}

/// Any other pair: chord polygons of both curves find seeds, Newton makes them exact.
std::vector<KyGePoint3d> numeric(const KyGeCurve3d& a, const KyGeCurve3d& b, const KyGeTol& tol)
{
  // An unbounded line has no chord polygon: cut it to the other curve's box first.
  KyGeInterval range;
  a.getInterval(range);
  if (!range.isBounded() && a.isKindOf(KyGe::kLinearEnt3d))
    return numeric(clipToBox(static_cast<const KyGeLinearEnt3d&>(a), b), b, tol);
  b.getInterval(range);
  if (!range.isBounded() && b.isKindOf(KyGe::kLinearEnt3d))
    return numeric(a, clipToBox(static_cast<const KyGeLinearEnt3d&>(b), a), tol);

  KyGePoint3d lo, hi;
  a.orthoBoundBlock().getMinMaxPoints(lo, hi);
  const double size = std::isfinite(lo.distanceTo(hi)) ? lo.distanceTo(hi) : 0.0;
  b.orthoBoundBlock().getMinMaxPoints(lo, hi);
  const double sizeB = std::isfinite(lo.distanceTo(hi)) ? lo.distanceTo(hi) : 0.0;
  const double eps = std::max(1e-3 * std::max(size, sizeB), 10.0 * tol.equalPoint());
  std::vector<KyGePoint3d> pa, pb;
  std::vector<double> ta, tb;
  if (a.getSamplePoints(eps, pa, &ta) != Kymo::eOk || b.getSamplePoints(eps, pb, &tb) != Kymo::eOk)
    return {};
  // Near a tangency Newton stops at several points that all lie within tolerance of the
  // other curve; one contact is one point, so near solutions joined along a by a stretch
  // that stays on b are merged.
  std::vector<std::pair<double, KyGePoint3d>> found;
  const auto sameContact = [&](double s1, double s2) {
    for (double f : {0.25, 0.5, 0.75})
      if (!b.isOn(a.evalPoint(s1 + (s2 - s1) * f), tol))
        return false;
    return true;
  };
  for (size_t i = 0; i + 1 < pa.size(); ++i)
    for (size_t j = 0; j + 1 < pb.size(); ++j) {
      double u, v;
      if (segmentDistance(pa[i], pa[i + 1], pb[j], pb[j + 1], u, v) > 2.0 * eps)
        continue;
      double s = ta[i] + (ta[i + 1] - ta[i]) * u;
      double t = tb[j] + (tb[j + 1] - tb[j]) * v;
      if (!refine(a, b, s, t, tol))
        continue;
      const KyGePoint3d p = a.evalPoint(s);
      const bool known = std::any_of(found.begin(), found.end(), [&](const auto& f) {
        return f.second.isEqualTo(p, tol) ||
               (f.second.distanceTo(p) <= 4.0 * eps && sameContact(f.first, s));
      });
      if (!known)
        found.emplace_back(s, p);
    }
  std::vector<KyGePoint3d> points;
  for (const auto& f : found)
    points.push_back(f.second);
  return points;
}

/// The straight pieces of a polyline within its interval; zero-length ones are left out
/// (their point belongs to a neighbour).
std::vector<KyGeLineSeg3d> segmentsOf(const KyGePolyline3d& polyline)
{
  KyGeInterval range;
  polyline.getInterval(range);
  std::vector<KyGeLineSeg3d> segs;
  const double lo = range.lowerBound();
  const double hi = range.upperBound();
  for (double t = std::floor(lo); t < hi; t += 1.0) {
    const KyGePoint3d a = polyline.evalPoint(std::max(lo, t));
    const KyGePoint3d b = polyline.evalPoint(std::min(hi, t + 1.0));
    if (a != b)
      segs.emplace_back(a, b);
  }
  if (segs.empty())
    segs.emplace_back(polyline.evalPoint(lo), polyline.evalPoint(hi));
  return segs;
}

} // namespace

std::vector<KyGePoint3d> KyGeCurveIntersect::intersect(const KyGeCurve3d& a, const KyGeCurve3d& b,
                                                       const KyGeTol& tol)
{
  // Chains meet the other curve where their pieces do; lines and arcs keep closed forms.
  if (b.isKindOf(KyGe::kCompositeCrv3d) || b.isKindOf(KyGe::kPolyline3d))
    if (!a.isKindOf(KyGe::kCompositeCrv3d) && !a.isKindOf(KyGe::kPolyline3d))
      return intersect(b, a, tol);
  std::vector<KyGePoint3d> points;
  const auto addFrom = [&](const KyGeCurve3d& piece) {
    for (const KyGePoint3d& p : intersect(piece, b, tol))
      addUnique(points, p, tol);
  };
  if (a.isKindOf(KyGe::kCompositeCrv3d)) {
    const auto& chain = static_cast<const KyGeCompositeCurve3d&>(a);
    for (int i = 0; i < chain.numCurves(); ++i)
      addFrom(chain.curveAt(i));
    return points;
  }
  if (a.isKindOf(KyGe::kPolyline3d)) {
    for (const KyGeLineSeg3d& seg : segmentsOf(static_cast<const KyGePolyline3d&>(a)))
      addFrom(seg);
    return points;
  }
  const bool aLine = a.isKindOf(KyGe::kLinearEnt3d);
  const bool bLine = b.isKindOf(KyGe::kLinearEnt3d);
  const bool aArc = a.isKindOf(KyGe::kCircArc3d);
  const bool bArc = b.isKindOf(KyGe::kCircArc3d);
  if (aLine && bLine) {
    KyGePoint3d p;
    if (static_cast<const KyGeLinearEnt3d&>(a).intersectWith(static_cast<const KyGeLinearEnt3d&>(b),
                                                             p, tol))
      return {p};
    return {};
  }
  if (aLine && bArc)
    return onBoth(lineCircle(static_cast<const KyGeLinearEnt3d&>(a),
                             static_cast<const KyGeCircArc3d&>(b), tol),
                  a, b, tol);
  if (aArc && bLine)
    return intersect(b, a, tol);
  if (aArc && bArc)
    return arcArc(static_cast<const KyGeCircArc3d&>(a), static_cast<const KyGeCircArc3d&>(b), tol);
  return numeric(a, b, tol);
}
