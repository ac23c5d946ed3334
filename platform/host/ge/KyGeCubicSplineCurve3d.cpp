// KyGeCubicSplineCurve3d.cpp - interpolation: solve for the tangents at the fit points,
// then write each piece as a cubic Bezier span of the B-spline.
#include "KyGeCubicSplineCurve3d.h"

#include <algorithm>
#include <cmath>

namespace {

/// Tangents D_i of the C2 spline through the points at parameters t_i: the tridiagonal
/// system h_i D_{i-1} + 2 (h_{i-1} + h_i) D_i + h_{i-1} D_{i+1} = 3 (h_i/h_{i-1} dP_{i-1} +
/// h_{i-1}/h_i dP_i), closed by a given tangent or by a natural end (2 D_0 + D_1 = 3 dP_0
/// / h_0), solved by elimination (the matrix is diagonally dominant).
std::vector<KyGeVector3d> tangents(const std::vector<KyGePoint3d>& p, const std::vector<double>& h,
                                   const KyGeVector3d& startTangent, const KyGeVector3d& endTangent)
{
  const size_t n = p.size();
  std::vector<double> lower(n, 0.0), diag(n, 0.0), upper(n, 0.0);
  std::vector<KyGeVector3d> rhs(n);
  if (startTangent.isZeroLength()) {
    diag[0] = 2.0;
    upper[0] = 1.0;
    rhs[0] = (p[1] - p[0]) * (3.0 / h[0]);
  } else {
    diag[0] = 1.0;
    rhs[0] = startTangent.normal();
  }
  for (size_t i = 1; i + 1 < n; ++i) {
    lower[i] = h[i];
    diag[i] = 2.0 * (h[i - 1] + h[i]);
    upper[i] = h[i - 1];
    rhs[i] = ((p[i] - p[i - 1]) * (h[i] / h[i - 1]) + (p[i + 1] - p[i]) * (h[i - 1] / h[i])) * 3.0;
  }
  if (endTangent.isZeroLength()) {
    lower[n - 1] = 1.0;
    diag[n - 1] = 2.0;
    rhs[n - 1] = (p[n - 1] - p[n - 2]) * (3.0 / h[n - 2]);
  } else {
    diag[n - 1] = 1.0;
    rhs[n - 1] = endTangent.normal();
  }
  for (size_t i = 1; i < n; ++i) {
    const double f = lower[i] / diag[i - 1];
    diag[i] -= f * upper[i - 1];
    rhs[i] -= rhs[i - 1] * f;
  }
  std::vector<KyGeVector3d> d(n);
  d[n - 1] = rhs[n - 1] / diag[n - 1];
  for (size_t i = n - 1; i-- > 0;)
    d[i] = (rhs[i] - d[i + 1] * upper[i]) / diag[i];
  return d;
}

} // namespace

KyGeCubicSplineCurve3d::KyGeCubicSplineCurve3d()
{
  set({KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0)});
}

KyGeCubicSplineCurve3d::KyGeCubicSplineCurve3d(const std::vector<KyGePoint3d>& fitPoints,
                                               const KyGeTol& tol)
    : KyGeCubicSplineCurve3d()
{
  set(fitPoints, KyGeVector3d::kIdentity, KyGeVector3d::kIdentity, tol);
}

KyGeCubicSplineCurve3d::KyGeCubicSplineCurve3d(const std::vector<KyGePoint3d>& fitPoints,
                                               const KyGeVector3d& startTangent,
                                               const KyGeVector3d& endTangent, const KyGeTol& tol)
    : KyGeCubicSplineCurve3d()
{
  set(fitPoints, startTangent, endTangent, tol);
}

Kymo::ErrorStatus KyGeCubicSplineCurve3d::interpolate(const std::vector<KyGePoint3d>& fitPoints,
                                                      const KyGeVector3d& startTangent,
                                                      const KyGeVector3d& endTangent,
                                                      KyGeKnotVector& knots,
                                                      std::vector<KyGePoint3d>& points,
                                                      const KyGeTol& tol)
{
  const size_t n = fitPoints.size();
  if (n < 2)
    return Kymo::eInvalidInput;
  std::vector<double> h;
  h.reserve(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    h.push_back(fitPoints[i].distanceTo(fitPoints[i + 1]));
    if (!std::isfinite(h.back()) || h.back() <= tol.equalPoint())
      return Kymo::eInvalidInput;
  }
  const auto finite = [](const KyGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  if (!finite(startTangent) || !finite(endTangent))
    return Kymo::eInvalidInput;
  const std::vector<KyGeVector3d> d = tangents(fitPoints, h, startTangent, endTangent);
  // Piece i as a Bezier span: P_i, P_i + D_i h_i / 3, P_i+1 - D_i+1 h_i / 3, P_i+1.
  // Three points and three knots a span, and one more of each at the ends.
  std::vector<KyGePoint3d> spans;
  spans.reserve(3 * n - 2);
  spans.push_back(fitPoints[0]);
  std::vector<double> values(4, 0.0);
  values.reserve(3 * n + 2);
  double t = 0.0;
  for (size_t i = 0; i + 1 < n; ++i) {
    spans.push_back(fitPoints[i] + d[i] * (h[i] / 3.0));
    spans.push_back(fitPoints[i + 1] - d[i + 1] * (h[i] / 3.0));
    spans.push_back(fitPoints[i + 1]);
    t += h[i];
    values.insert(values.end(), i + 2 < n ? 3 : 4, t);
  }
  // Chord lengths far below the knot tolerance would merge knots: scale the tolerance down.
  const double knotTol = std::min(KyGeKnotVector::kDefaultTol, 1e-3 * tol.equalPoint());
  KyGeKnotVector checked(std::move(values), knotTol);
  if (const auto es = checkSpline(3, checked, spans, {}); es != Kymo::eOk)
    return es;
  knots = std::move(checked);
  points = std::move(spans);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCubicSplineCurve3d::set(const std::vector<KyGePoint3d>& fitPoints,
                                              const KyGeVector3d& startTangent,
                                              const KyGeVector3d& endTangent, const KyGeTol& tol)
{
  KyGeKnotVector knots;
  std::vector<KyGePoint3d> points;
  if (const auto es = interpolate(fitPoints, startTangent, endTangent, knots, points, tol);
      es != Kymo::eOk)
    return es;
  if (const auto es = setSpline(3, std::move(knots), std::move(points), {}, false); es != Kymo::eOk)
    return es;
  mFitPoints = fitPoints;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCubicSplineCurve3d::transformBy(const KyGeMatrix3d& m)
{
  if (const auto es = KyGeSplineEnt3d::transformBy(m); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& p : mFitPoints)
    p.transformBy(m);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCubicSplineCurve3d::reverseParam()
{
  if (const auto es = KyGeSplineEnt3d::reverseParam(); es != Kymo::eOk)
    return es;
  std::reverse(mFitPoints.begin(), mFitPoints.end());
  return Kymo::eOk;
}
