// KyGeSplineEnt3d.cpp - B-spline evaluation (Cox-de Boor basis with derivatives) and the
// curve protocol answered span by span.
#include "KyGeSplineEnt3d.h"

#include "KyGeMatrix3d.h"
#include "KyGePlane.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace {

// A span of degree p has p + 1 non-zero basis functions, and derivative orders 0 to p fill as many
// rows.
constexpr int kTable = KyGeSplineEnt3d::kMaxDegree + 1;
using Table = std::array<std::array<double, kTable>, kTable>;
// A target for the whole interval, which paramOf() shares out among the knot spans.
constexpr int kSeedSamples = 64;
constexpr int kSeedsRefined = 3;
constexpr int kMaxNewtonSteps = 30;

/// ders[k][j]: the k-th derivative of the j-th non-zero basis function of the span at u,
/// k up to nd (the NURBS Book's algorithm A2.3).
void basisDerivs(const std::vector<double>& U, int span, double u, int p, int nd, Table& ders)
{
  // Two tables in one: on and above the diagonal, ndu[r][j] is the r-th basis function of degree
  // j; below it, ndu[j][r] is the knot difference that divided it. The derivative loops read both.
  Table ndu;
  std::array<double, kTable> left, right;
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      // The divisor is U[span + r + 1] - U[span + 1 - j + r], which covers the whole span, so it
      // is non-zero as long as findSpan() returns a non-empty span.
      const double temp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j)
    ders[0][j] = ndu[j][p];
  // Two rows are enough, because order k is built from order k - 1 alone; s1 and s2 swap roles
  // after each order.
  std::array<std::array<double, kTable>, 2> a;
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd; ++k) {
      double d = 0.0;
      const int rk = r - k;
      const int pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // j1 and j2 keep rk + j within 0 to pk, the functions that exist at degree p - k. With p =
      // 3, r = 0, k = 2 they are 2 and 1, so the loop is skipped.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // Order k still lacks the factor p (p - 1) ... (p - k + 1): for degree 3 that is 3, 6, 6.
  double factor = p;
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j)
      ders[k][j] *= factor;
    factor *= p - k;
  }
}

double binomial(int n, int k)
{
  double b = 1.0;
  // Multiplying before dividing keeps each step a whole number: binomial(4, 2) goes 1, 3, 6.
  for (int i = 1; i <= k; ++i)
    b = b * (n - k + i) / i;
  return b;
}

} // namespace

KyGeSplineEnt3d::KyGeSplineEnt3d()
    : mKnots({0.0, 0.0, 1.0, 1.0}), mPoints{KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0)}
{
}

Kymo::ErrorStatus KyGeSplineEnt3d::checkSpline(int degree, KyGeKnotVector& knots,
                                               const std::vector<KyGePoint3d>& points,
                                               const std::vector<double>& weights)
{
  const int n = static_cast<int>(points.size());
  // The knot count must be settled here, before knots[n] and knots[degree] are read below.
  if (degree < 1 || degree > kMaxDegree || n <= degree || knots.length() != n + degree + 1 ||
      !knots.isValid())
    return Kymo::eInvalidInput;
  // Snapping comes before the repeat count, which compares knots exactly. The caller's vector is
  // changed even if a later test refuses the data.
  knots.snapEqualKnots();
  if (!(knots[n] - knots[degree] > knots.tolerance()))
    return Kymo::eInvalidInput;
  for (int i = 0; i < knots.length();) {
    int j = i;
    while (j < knots.length() && knots[j] == knots[i])
      ++j;
    const bool inside = knots[i] > knots[degree] && knots[i] < knots[n];
    // For degree 3, a knot at a domain end may appear 4 times, one inside only 3.
    if (j - i > degree + 1 || (inside && j - i > degree))
      return Kymo::eInvalidInput;
    i = j;
  }
  const auto finite = [](const KyGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  };
  if (!std::all_of(points.begin(), points.end(), finite))
    return Kymo::eInvalidInput;
  if (!weights.empty() && (static_cast<int>(weights.size()) != n ||
                           !std::all_of(weights.begin(), weights.end(),
                                        [](double w) { return std::isfinite(w) && w > 0.0; })))
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeSplineEnt3d::setSpline(int degree, KyGeKnotVector knots,
                                             std::vector<KyGePoint3d> points,
                                             std::vector<double> weights, bool periodic)
{
  // The check works on this call's own arguments, so a refusal leaves the members untouched.
  if (const auto es = checkSpline(degree, knots, points, weights); es != Kymo::eOk)
    return es;
  mDegree = degree;
  mKnots = std::move(knots);
  mPoints = std::move(points);
  mWeights = std::move(weights);
  mPeriodic = periodic;
  // Must follow the assignments: the domain ends are looked up through the new degree, knots and
  // point count.
  mLower = domainStart();
  mUpper = domainEnd();
  return Kymo::eOk;
}

int KyGeSplineEnt3d::findSpan(double u) const
{
  const std::vector<double>& U = mKnots.knots();
  const int n = numControlPoints();
  // The domain end belongs to the last non-empty span. Knots 0, 0, 1, 1 with two points give span
  // 1 for u = 1. The loop stops because checkSpline() demands a domain of positive length.
  if (u >= U[n]) {
    int s = n - 1;
    while (U[s] == U[s + 1])
      --s;
    return s;
  }
  if (u < U[mDegree]) {
    int s = mDegree;
    while (U[s] == U[s + 1])
      ++s;
    return s;
  }
  // Invariant U[lo] <= u < U[hi]: the span found is never empty.
  int lo = mDegree;
  int hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (u < U[mid] ? hi : lo) = mid;
  }
  return lo;
}

double KyGeSplineEnt3d::wrapped(double u) const
{
  // Both ends pass unchanged, so the end parameter is not folded onto the start.
  if (!mPeriodic || (u >= domainStart() && u <= domainEnd()))
    return u;
  const double period = domainEnd() - domainStart();
  double offset = std::fmod(u - domainStart(), period);
  // fmod keeps the sign of its first argument: on a domain of 0 to 4, u = -1 gives -1, then 3.
  if (offset < 0.0)
    offset += period;
  return domainStart() + offset;
}

void KyGeSplineEnt3d::evaluate(double u, int order, KyGePoint3d& origin, KyGeVector3d* out) const
{
  assert(order >= 0 && order <= kMaxDegree && "derivative order beyond the tables");
  u = wrapped(u);
  const int p = mDegree;
  const int span = findSpan(u);
  // Basis derivatives above the degree vanish, so rows of ders past nd are never filled or read.
  const int nd = std::min(order, p);
  Table ders;
  basisDerivs(mKnots.knots(), span, u, p, nd, ders);
  // Offsets from the span's first control point keep far-away curves precise.
  origin = mPoints[span - p];
  std::array<double, kTable> w{};
  for (int k = 0; k <= order; ++k)
    out[k] = KyGeVector3d::kIdentity;
  for (int k = 0; k <= nd; ++k)
    for (int j = 0; j <= p; ++j) {
      const int i = span - p + j;
      const double nw = ders[k][j] * weightAt(i);
      out[k] += (mPoints[i] - origin) * nw;
      w[k] += nw;
    }
  // Quotient rule of A(t) / w(t), lowest order first.
  for (int k = 0; k <= order; ++k) {
    // Subtracts the weight derivatives' share using the lower orders already finished. With equal
    // weights w[i] sums to zero apart from rounding, so only a rational spline is really changed
    // here.
    for (int i = 1; i <= std::min(k, nd); ++i)
      out[k] -= out[k - i] * (binomial(k, i) * w[i]);
    out[k] /= w[0];
  }
}

void KyGeSplineEnt3d::getInterval(KyGeInterval& interval) const
{
  interval.set(mLower, mUpper);
}

Kymo::ErrorStatus KyGeSplineEnt3d::setInterval(const KyGeInterval& interval)
{
  const double tol = interval.tolerance();
  if (!interval.isBounded() || interval.lowerBound() < domainStart() - tol ||
      interval.upperBound() > domainEnd() + tol || !(interval.length() > tol))
    return Kymo::eInvalidInput;
  // An overshoot accepted within the tolerance is cut back, so the stored bounds never leave the
  // domain.
  mLower = std::max(interval.lowerBound(), domainStart());
  mUpper = std::min(interval.upperBound(), domainEnd());
  return Kymo::eOk;
}

KyGePoint3d KyGeSplineEnt3d::evalPoint(double param) const
{
  KyGePoint3d origin;
  KyGeVector3d offset;
  evaluate(param, 0, origin, &offset);
  return origin + offset;
}

KyGeVector3d KyGeSplineEnt3d::derivAt(double param, int order) const
{
  // Dividing by the weight sum gives a rational spline derivatives above its degree, so only the
  // non-rational case stops there.
  if (order < 1 || order > kMaxDegree || (!isRational() && order > mDegree))
    return KyGeVector3d::kIdentity;
  std::array<KyGeVector3d, kTable> d;
  KyGePoint3d origin;
  evaluate(param, order, origin, d.data());
  return d[order];
}

std::vector<double> KyGeSplineEnt3d::breaksBetween(double a, double b) const
{
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  const double tol = mKnots.tolerance();
  std::vector<double> breaks;
  // The margin drops knots that nearly coincide with an end, which would leave callers a sliver of
  // a piece.
  for (double k : mKnots.distinctKnots())
    if (k > lo + tol && k < hi - tol)
      breaks.push_back(k);
  if (a > b)
    std::reverse(breaks.begin(), breaks.end());
  return breaks;
}

double KyGeSplineEnt3d::paramOf(const KyGePoint3d& point, const KyGeTol&) const
{
  std::vector<double> stops = breaksBetween(mLower, mUpper);
  stops.insert(stops.begin(), mLower);
  stops.push_back(mUpper);
  const int pieces = static_cast<int>(stops.size()) - 1;
  // Rounds up: 10 pieces get (64 + 9) / 10 = 7 steps each.
  const int perPiece = std::max(2, (kSeedSamples + pieces - 1) / pieces);
  // Coarse samples seed a Newton search on (C(t) - P) . C'(t) = 0 from the nearest few.
  std::vector<std::pair<double, double>> seeds; // distance, parameter
  // Later pieces start at j = 1, because their first sample is the previous piece's last.
  for (int i = 0; i < pieces; ++i)
    for (int j = i == 0 ? 0 : 1; j <= perPiece; ++j) {
      const double t = stops[i] + (stops[i + 1] - stops[i]) * j / perPiece;
      seeds.emplace_back(point.distanceTo(evalPoint(t)), t);
    }
  const auto refined = seeds.begin() + std::min<size_t>(kSeedsRefined, seeds.size());
  // Pairs sort by distance first, so the nearest seeds lead; the rest stay unsorted.
  std::partial_sort(seeds.begin(), refined, seeds.end());
  double best = seeds.front().second;
  double bestDist = seeds.front().first;
  for (auto seed = seeds.begin(); seed != refined; ++seed) {
    double t = seed->second;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
      std::array<KyGeVector3d, 3> d;
      KyGePoint3d origin;
      evaluate(t, 2, origin, d.data());
      const KyGeVector3d r = d[0] + (origin - point);
      // The best point seen is kept apart from t, so a step that moves away loses nothing.
      if (r.length() < bestDist) {
        bestDist = r.length();
        best = t;
      }
      // Half the second derivative of the squared distance. Unless it is positive, a Newton step
      // could head for a maximum, so this seed is given up.
      const double slope = d[1].dotProduct(d[1]) + d[2].dotProduct(r);
      if (!(slope > 0.0))
        break;
      // Clamping may return t itself at an interval end, which then ends the search.
      const double next = std::clamp(t - d[1].dotProduct(r) / slope, mLower, mUpper);
      if (next == t)
        break;
      t = next;
    }
    // The last step may have moved t after its distance was measured.
    const double dist = point.distanceTo(evalPoint(t));
    if (dist < bestDist) {
      bestDist = dist;
      best = t;
    }
  }
  return best;
}

double KyGeSplineEnt3d::length(double fromParam, double toParam, double tol) const
{
  const double a = std::min(fromParam, toParam);
  const double b = std::max(fromParam, toParam);
  if (!(b > a))
    return 0.0;
  std::vector<double> stops = breaksBetween(a, b);
  stops.insert(stops.begin(), a);
  stops.push_back(b);
  // Split evenly, so the pieces' tolerances add up to tol.
  const double pieceTol = tol / static_cast<double>(stops.size() - 1);
  double sum = 0.0;
  for (size_t i = 0; i + 1 < stops.size(); ++i)
    sum += mDegree == 1 ? evalPoint(stops[i]).distanceTo(evalPoint(stops[i + 1]))
                        : KyGeCurve3d::length(stops[i], stops[i + 1], pieceTol);
  return sum;
}

bool KyGeSplineEnt3d::isClosed(const KyGeTol& tol) const
{
  // A periodic spline cut down by setInterval() has to pass the base class's test instead.
  const bool whole = mLower == domainStart() && mUpper == domainEnd();
  return (mPeriodic && whole) || KyGeCurve3d::isClosed(tol);
}

bool KyGeSplineEnt3d::isPlanar(KyGePlane& plane, const KyGeTol& tol) const
{
  // Coplanar control points keep the whole curve in their plane.
  return planeThrough(mPoints, plane, tol) || KyGeCurve3d::isPlanar(plane, tol);
}

Kymo::ErrorStatus KyGeSplineEnt3d::getSamplePoints(double fromParam, double toParam,
                                                   double approxEps,
                                                   std::vector<KyGePoint3d>& points,
                                                   std::vector<double>* params) const
{
  if (!std::isfinite(approxEps) || approxEps <= 0.0 || !std::isfinite(fromParam) ||
      !std::isfinite(toParam))
    return Kymo::eInvalidInput;
  // The breaks follow the direction of travel, so fromParam may exceed toParam.
  std::vector<double> stops = breaksBetween(fromParam, toParam);
  stops.push_back(toParam);
  points.assign(1, evalPoint(fromParam));
  if (params)
    params->assign(1, fromParam);
  std::vector<KyGePoint3d> spanPoints;
  std::vector<double> spanParams;
  double from = fromParam;
  for (double to : stops) {
    // Near the sample limit each remaining span adds just its end, so later knots are still
    // sampled.
    if (mDegree == 1 || points.size() >= static_cast<size_t>(kMaxSamplePoints) - 1) {
      spanPoints.assign({evalPoint(from), evalPoint(to)});
      spanParams.assign({from, to});
    } else {
      KyGeCurve3d::getSamplePoints(from, to, approxEps, spanPoints, &spanParams);
    }
    // Skips the span's first point, already stored as the end of the one before.
    points.insert(points.end(), spanPoints.begin() + 1, spanPoints.end());
    if (params)
      params->insert(params->end(), spanParams.begin() + 1, spanParams.end());
    from = to;
  }
  return Kymo::eOk;
}

KyGeBoundBlock3d KyGeSplineEnt3d::orthoBoundBlock() const
{
  if (mDegree != 1)
    return KyGeCurve3d::orthoBoundBlock();
  // Straight spans: the corners are all there is.
  const KyGePoint3d first = evalPoint(mLower);
  KyGeBoundBlock3d box(first, first);
  for (double t : breaksBetween(mLower, mUpper))
    box.extend(evalPoint(t));
  return box.extend(evalPoint(mUpper));
}

Kymo::ErrorStatus KyGeSplineEnt3d::transformBy(const KyGeMatrix3d& m)
{
  // Knots, weights and interval stay, so under an affine map each parameter still names the same
  // place on the curve.
  for (KyGePoint3d& p : mPoints)
    p.transformBy(m);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeSplineEnt3d::reverseParam()
{
  // Mirroring each knot as sum - k, in reverse order, keeps them ascending: 0, 0, 1, 3, 3 becomes
  // 0, 0, 2, 3, 3.
  const double sum = domainStart() + domainEnd();
  std::vector<double> knots(mKnots.knots().rbegin(), mKnots.knots().rend());
  for (double& k : knots)
    k = sum - k;
  mKnots.set(std::move(knots), mKnots.tolerance());
  std::reverse(mPoints.begin(), mPoints.end());
  std::reverse(mWeights.begin(), mWeights.end());
  // Held in a local because the new mUpper needs the old mLower. On a domain of 0 to 3, the
  // interval 0 to 1 becomes 2 to 3.
  const double lower = sum - mUpper;
  mUpper = sum - mLower;
  mLower = lower;
  return Kymo::eOk;
}
