// KyGeCurve3d.cpp - numerical defaults of the curve protocol.
#include "KyGeCurve3d.h"

#include "KyGeCurveIntersect.h"
#include "KyGePlane.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The searches below work from point and derivative evaluation alone, so each runs under a fixed
// budget and hands back its best answer when that is spent. Nearest-point queries narrow a coarse
// scan, arc lengths add up halved pieces, and sampling splits spans until their chords fit. Length
// feeds the inverse search for a parameter, and the nearest parameter feeds distance, on-curve
// tests and the ordering of intersection points.
constexpr int kCoarseSpans = 64;
constexpr int kGoldenSteps = 90;
constexpr int kMaxLengthDepth = 30;
constexpr int kMaxSampleDepth = 24;
constexpr int kMaxRootSteps = 100;

/// Five-point Gauss-Legendre rule of the speed over [a, b].
double gaussSpeed(const KyGeCurve3d& c, double a, double b)
{
  static constexpr std::array<double, 5> kX = {0.0, 0.5384693101056831, -0.5384693101056831,
                                               0.9061798459386640, -0.9061798459386640};
  static constexpr std::array<double, 5> kW = {0.5688888888888889, 0.4786286704993665,
                                               0.4786286704993665, 0.2369268850561891,
                                               0.2369268850561891};
  // The rule is defined on [-1, 1], so h and m map its nodes onto [a, b]. The weights sum to 2: a
  // constant speed of 3 over [2, 6] has h = 2 and gives 3 * 2 * 2 = 12.
  const double h = 0.5 * (b - a);
  const double m = 0.5 * (a + b);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i)
    sum += kW[i] * c.derivAt(m + h * kX[i], 1).length();
  return sum * h;
}

/// Halvings one length may take in all: a tolerance a curve's speed never
/// meets (one below what a double holds of a long arc, or a damaged arc) would
/// otherwise halve to the full depth everywhere, 2^30 pieces.
constexpr int kMaxLengthHalvings = 1 << 14;

// whole is the caller's estimate for [a, b], passed down so that no piece is integrated twice.
// halvings is a reference shared by the entire recursion, and the left half is refined first, so a
// difficult left side can leave the right with less refinement.
double adaptiveLength(const KyGeCurve3d& c, double a, double b, double whole, double tol, int depth,
                      int& halvings)
{
  const double m = 0.5 * (a + b);
  const double left = gaussSpeed(c, a, m);
  const double right = gaussSpeed(c, m, b);
  // A NaN estimate never passes the tolerance test, so only the two limits end the recursion then.
  if (depth >= kMaxLengthDepth || halvings <= 0 || std::abs(left + right - whole) <= tol)
    return left + right;
  --halvings;
  // Each half gets half the tolerance, so the accepted differences add up to no more than the
  // caller's tol.
  return adaptiveLength(c, a, m, left, 0.5 * tol, depth + 1, halvings) +
         adaptiveLength(c, m, b, right, 0.5 * tol, depth + 1, halvings);
}

double distanceToChord(const KyGePoint3d& p, const KyGePoint3d& a, const KyGePoint3d& b)
{
  const KyGeVector3d ab = b - a;
  const double len2 = ab.lengthSqrd();
  // The ends coincide when a span closes on itself; there is no direction to project on, and
  // dividing by len2 would give NaN.
  if (len2 == 0.0)
    return p.distanceTo(a);
  // Clamping measures to the chord itself and not to its carrier line. With a at x = 0, b at x = 4
  // and p at x = 6, t drops from 1.5 to 1 and the distance is 2.
  const double t = std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0);
  return p.distanceTo(a + ab * t);
}

// Holds references to the caller's vectors, so it must not outlive the sampling call. Going
// through add keeps points and params parallel when params is given.
struct Sampler {
  const KyGeCurve3d& curve;
  double eps;
  std::vector<KyGePoint3d>& points;
  std::vector<double>* params;

  void add(double t, const KyGePoint3d& p)
  {
    points.push_back(p);
    if (params)
      params->push_back(t);
  }

  // Appends the span's points after its start; quarter points guard against S-shaped
  // spans whose midpoint happens to sit on the chord.
  void span(double a, const KyGePoint3d& pa, double b, const KyGePoint3d& pb, int depth)
  {
    const double m = 0.5 * (a + b);
    const KyGePoint3d pm = curve.evalPoint(m);
    const bool flat = distanceToChord(pm, pa, pb) <= eps &&
                      distanceToChord(curve.evalPoint(0.5 * (a + m)), pa, pm) <= eps &&
                      distanceToChord(curve.evalPoint(0.5 * (m + b)), pm, pb) <= eps;
    if (flat || depth >= kMaxSampleDepth ||
        points.size() + 2 >= static_cast<size_t>(KyGeCurve3d::kMaxSamplePoints)) {
      add(b, pb);
      return;
    }
    // Left before right keeps the points in parameter order. The left half ends by adding pm,
    // which the right half takes as its start and does not add again.
    span(a, pa, m, pm, depth + 1);
    span(m, pm, b, pb, depth + 1);
  }
};

} // namespace

KyGePoint3d KyGeCurve3d::evalPoint(double param, int numDeriv,
                                   std::vector<KyGeVector3d>& derivs) const
{
  // A negative count gives an empty vector. Entry k holds the derivative of order k + 1.
  derivs.resize(static_cast<size_t>(std::max(numDeriv, 0)));
  for (int k = 0; k < numDeriv; ++k)
    derivs[k] = derivAt(param, k + 1);
  return evalPoint(param);
}

void KyGeCurve3d::bounds(double& lower, double& upper) const
{
  KyGeInterval interval;
  getInterval(interval);
  interval.getBounds(lower, upper);
}

bool KyGeCurve3d::hasStartPoint(KyGePoint3d& point) const
{
  double lo, hi;
  bounds(lo, hi);
  if (!std::isfinite(lo))
    return false;
  point = evalPoint(lo);
  return true;
}

bool KyGeCurve3d::hasEndPoint(KyGePoint3d& point) const
{
  double lo, hi;
  bounds(lo, hi);
  if (!std::isfinite(hi))
    return false;
  point = evalPoint(hi);
  return true;
}

double KyGeCurve3d::paramOf(const KyGePoint3d& point, const KyGeTol&) const
{
  double lo, hi;
  bounds(lo, hi);
  // Coarse scan for the nearest sample, then a golden-section search in its two spans.
  const double step = (hi - lo) / kCoarseSpans;
  int best = 0;
  double bestDist = point.distanceTo(evalPoint(lo));
  for (int i = 1; i <= kCoarseSpans; ++i) {
    // The last sample uses hi itself, since lo + 64 * step may round to a slightly different
    // value. On an exact tie the earlier sample stays the best.
    const double d = point.distanceTo(evalPoint(i == kCoarseSpans ? hi : lo + i * step));
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  // The bracket reaches one sample to each side and is cut at the ends. Over [0, 64], best = 10
  // gives [9, 11] and best = 0 gives [0, 1].
  double a = best == 0 ? lo : lo + (best - 1) * step;
  double b = best == kCoarseSpans ? hi : lo + (best + 1) * step;
  // With g about 0.618, g * g equals 1 - g, so one inner point can be reused and each step costs
  // one evaluation. In [0, 1] the inner points are 0.382 and 0.618; keeping [0, 0.618] makes 0.382
  // the new d and 0.236 the new c.
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  double c = b - g * (b - a);
  double d = a + g * (b - a);
  double fc = point.distanceTo(evalPoint(c));
  double fd = point.distanceTo(evalPoint(d));
  for (int i = 0; i < kGoldenSteps && b - a > 0.0; ++i) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = point.distanceTo(evalPoint(c));
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = point.distanceTo(evalPoint(d));
    }
  }
  return 0.5 * (a + b);
}

KyGePoint3d KyGeCurve3d::closestPointTo(const KyGePoint3d& point, const KyGeTol& tol) const
{
  // Goes through the virtual paramOf, so a curve that overrides it also speeds up distanceTo and
  // isOn.
  return evalPoint(paramOf(point, tol));
}

double KyGeCurve3d::distanceTo(const KyGePoint3d& point, const KyGeTol& tol) const
{
  return point.distanceTo(closestPointTo(point, tol));
}

bool KyGeCurve3d::isOn(const KyGePoint3d& point, const KyGeTol& tol) const
{
  return distanceTo(point, tol) <= tol.equalPoint();
}

bool KyGeCurve3d::isOn(const KyGePoint3d& point, double& param, const KyGeTol& tol) const
{
  const double t = paramOf(point, tol);
  if (point.distanceTo(evalPoint(t)) > tol.equalPoint())
    return false;
  // Written only on success; a miss leaves the caller's param as it was.
  param = t;
  return true;
}

double KyGeCurve3d::length(double fromParam, double toParam, double tol) const
{
  const double a = std::min(fromParam, toParam);
  const double b = std::max(fromParam, toParam);
  // Written as a negation so that NaN parameters also give 0, as equal ones do.
  if (!(b > a))
    return 0.0;
  const double whole = gaussSpeed(*this, a, b);
  // No closer than a double holds the length: past that no halving helps.
  const double t = std::max(tol > 0.0 ? tol : KyGeTol::kDefault, std::abs(whole) * 1e-14);
  int halvings = kMaxLengthHalvings;
  return adaptiveLength(*this, a, b, whole, t, 0, halvings);
}

double KyGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                  double tol) const
{
  double lo, hi;
  bounds(lo, hi);
  const double end = posParamDir ? hi : lo;
  if (length <= 0.0)
    return datumParam;
  if (length >= this->length(datumParam, end, tol))
    return end;
  // Newton on s(t) = length, kept inside a bracket that bisection shrinks when Newton strays.
  double a = datumParam;
  double b = end;
  double t = datumParam + (end - datumParam) * 0.5;
  for (int i = 0; i < kMaxRootSteps; ++i) {
    const double f = this->length(datumParam, t, tol) - length;
    if (std::abs(f) <= tol)
      break;
    (f < 0.0 ? a : b) = t;
    const double speed = derivAt(t, 1).length();
    // Length from the datum falls as t grows when going backwards, so the sign of f flips. At
    // speed 2 from datum 10, for length 6 and t = 8, f is 4 - 6 = -2 and next is 8 - 2 / 2 = 7,
    // which is exact.
    double next = speed > 0.0 ? t - (posParamDir ? f : -f) / speed : 0.5 * (a + b);
    if (!(std::min(a, b) < next && next < std::max(a, b)))
      next = 0.5 * (a + b);
    t = next;
  }
  return t;
}

bool KyGeCurve3d::isClosed(const KyGeTol& tol) const
{
  KyGePoint3d start, end;
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

bool KyGeCurve3d::isPlanar(KyGePlane& plane, const KyGeTol& tol) const
{
  double lo, hi;
  bounds(lo, hi);
  if (!std::isfinite(lo) || !std::isfinite(hi))
    return false;
  std::vector<KyGePoint3d> pts;
  for (int i = 0; i <= kCoarseSpans; ++i)
    pts.push_back(evalPoint(lo + (hi - lo) * i / kCoarseSpans));
  return planeThrough(pts, plane, tol);
}

bool KyGeCurve3d::planeThrough(const std::vector<KyGePoint3d>& pts, KyGePlane& plane,
                               const KyGeTol& tol)
{
  if (pts.empty())
    return false;
  // The widest triangle on the first point fixes the plane; all samples must lie on it.
  const KyGePoint3d& p0 = pts.front();
  const auto far = std::max_element(pts.begin(), pts.end(), [&](const auto& a, const auto& b) {
    return p0.distanceTo(a) < p0.distanceTo(b);
  });
  if (p0.isEqualTo(*far, tol))
    return false;
  // Not null, because the farthest point has just been shown to differ from p0. Taking the
  // farthest matters for closed curves, whose last sample falls back on the first.
  const KyGeVector3d u = *far - p0;
  const auto wide = std::max_element(pts.begin(), pts.end(), [&](const auto& a, const auto& b) {
    return u.crossProduct(a - p0).length() < u.crossProduct(b - p0).length();
  });
  KyGePlane candidate;
  // The cross product is |u| times the distance from the line along u, so this tests whether even
  // the widest point is within tolerance of that line. For |u| = 10, a product of 0.5 means an
  // offset of 0.05.
  if (u.crossProduct(*wide - p0).length() <= tol.equalPoint() * u.length())
    candidate.set(p0, u, u.perpVector());
  else
    candidate.set(p0, u, *wide - p0);
  for (const KyGePoint3d& p : pts)
    if (!candidate.isOn(p, tol))
      return false;
  // Assigned only after every point has passed, so a failure leaves the caller's plane alone.
  plane = candidate;
  return true;
}

Kymo::ErrorStatus KyGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                               std::vector<KyGePoint3d>& points,
                                               std::vector<double>* params) const
{
  if (!std::isfinite(approxEps) || approxEps <= 0.0 || !std::isfinite(fromParam) ||
      !std::isfinite(toParam))
    return Kymo::eInvalidInput;
  // Cleared after the checks, so rejected input leaves both vectors untouched.
  points.clear();
  if (params)
    params->clear();
  Sampler sampler{*this, approxEps, points, params};
  // Starting with several spans keeps a closed curve from being judged by one chord of zero
  // length. A descending range works too; equal ends give nine copies of the same point.
  constexpr int kStartSpans = 8;
  KyGePoint3d prev = evalPoint(fromParam);
  sampler.add(fromParam, prev);
  for (int i = 1; i <= kStartSpans; ++i) {
    const double a = fromParam + (toParam - fromParam) * (i - 1) / kStartSpans;
    const double b =
        i == kStartSpans ? toParam : fromParam + (toParam - fromParam) * i / kStartSpans;
    const KyGePoint3d pb = evalPoint(b);
    sampler.span(a, prev, b, pb, 0);
    prev = pb;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCurve3d::getSamplePoints(double approxEps, std::vector<KyGePoint3d>& points,
                                               std::vector<double>* params) const
{
  double lo, hi;
  bounds(lo, hi);
  return getSamplePoints(lo, hi, approxEps, points, params);
}

KyGeBoundBlock3d KyGeCurve3d::orthoBoundBlock() const
{
  double lo, hi;
  bounds(lo, hi);
  KyGePoint3d first = evalPoint(lo);
  KyGeBoundBlock3d box(first, first);
  for (int i = 1; i <= kCoarseSpans; ++i)
    box.extend(evalPoint(lo + (hi - lo) * i / kCoarseSpans));
  KyGePoint3d bmin, bmax;
  // The coarse box only supplies a size for choosing the deviation: a diagonal of 1000 gives
  // 0.001, unless KyGeTol::kDefault is larger.
  box.getMinMaxPoints(bmin, bmax);
  // Refine at a deviation relative to the size, then pad by it: the box never cuts the curve.
  const double eps = std::max(bmin.distanceTo(bmax) * 1e-6, KyGeTol::kDefault);
  std::vector<KyGePoint3d> pts;
  if (getSamplePoints(lo, hi, eps, pts) == Kymo::eOk)
    for (const KyGePoint3d& p : pts)
      box.extend(p);
  return box.swell(eps);
}

bool KyGeCurve3d::intersectWith(const KyGeCurve3d& other, int& count, KyGePoint3d& p1,
                                KyGePoint3d& p2, const KyGeTol& tol) const
{
  std::vector<KyGePoint3d> points;
  intersectWith(other, points, tol);
  // count can exceed 2, though only the first two points along this curve are handed out. Without
  // enough points p1 or p2 keeps its old value.
  count = static_cast<int>(points.size());
  if (count > 0)
    p1 = points[0];
  if (count > 1)
    p2 = points[1];
  return count > 0;
}

bool KyGeCurve3d::intersectWith(const KyGeCurve3d& other, std::vector<KyGePoint3d>& points,
                                const KyGeTol& tol) const
{
  points = KyGeCurveIntersect::intersect(*this, other, tol);
  // The intersection's own order is not along this curve. Each comparison runs paramOf twice,
  // which is a full search for curves that do not override it.
  std::sort(points.begin(), points.end(), [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    return paramOf(a, tol) < paramOf(b, tol);
  });
  return !points.empty();
}
