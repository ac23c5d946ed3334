// KyGeNurbCurve3d.cpp - NURBS curves: periodic data unrolled into the repeated form.
#include "KyGeNurbCurve3d.h"

#include <cmath>

namespace {

/// One period (n points, n + 1 knots) unrolled: the first degree points repeat at the
/// end and the knot spacing continues periodically on both sides.
void unrollPeriod(int degree, KyGeKnotVector& knots, std::vector<KyGePoint3d>& points,
                  std::vector<double>& weights)
{
  const int n = static_cast<int>(points.size());
  const double period = knots[n] - knots[0];
  std::vector<double> out;
  for (int i = -degree; i <= n + degree; ++i) {
    const int wraps = static_cast<int>(std::floor(static_cast<double>(i) / n));
    out.push_back(knots[i - wraps * n] + wraps * period);
  }
  knots.set(std::move(out), knots.tolerance());
  for (int i = 0; i < degree; ++i)
    points.push_back(points[i % n]);
  if (!weights.empty())
    for (int i = 0; i < degree; ++i)
      weights.push_back(weights[i % n]);
}

} // namespace

KyGeNurbCurve3d::KyGeNurbCurve3d(int degree, const KyGeKnotVector& knots,
                                 const std::vector<KyGePoint3d>& controlPoints,
                                 const std::vector<double>& weights, bool isPeriodic)
{
  set(degree, knots, controlPoints, weights, isPeriodic);
}

Kymo::ErrorStatus KyGeNurbCurve3d::set(int degree, const KyGeKnotVector& knots,
                                       const std::vector<KyGePoint3d>& controlPoints,
                                       const std::vector<double>& weights, bool isPeriodic)
{
  KyGeKnotVector k = knots;
  std::vector<KyGePoint3d> points = controlPoints;
  std::vector<double> w = weights;
  const int n = static_cast<int>(points.size());
  const bool onePeriod = isPeriodic && n > 0 && k.length() == n + 1;
  if (onePeriod) {
    if (degree < 1 || degree > kMaxDegree || !k.isValid() || !(k[n] - k[0] > k.tolerance()) ||
        (!w.empty() && static_cast<int>(w.size()) != n))
      return Kymo::eInvalidInput;
    unrollPeriod(degree, k, points, w);
  }
  // Only a periodic curve in the repeated form is tried on a copy: the rest is
  // checked before anything changes.
  if (!isPeriodic || onePeriod)
    return setSpline(degree, std::move(k), std::move(points), std::move(w), isPeriodic);
  KyGeNurbCurve3d candidate(*this);
  if (const auto es =
          candidate.setSpline(degree, std::move(k), std::move(points), std::move(w), isPeriodic);
      es != Kymo::eOk)
    return es;
  // A periodic curve wraps its parameter: its ends must meet or evaluation would jump.
  if (!candidate.evalPoint(candidate.domainStart())
           .isEqualTo(candidate.evalPoint(candidate.domainEnd())))
    return Kymo::eInvalidInput;
  *this = std::move(candidate);
  return Kymo::eOk;
}
