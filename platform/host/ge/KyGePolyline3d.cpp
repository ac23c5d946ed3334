// KyGePolyline3d.cpp - polylines as degree-1 splines with one knot per point.
#include "KyGePolyline3d.h"

KyGePolyline3d::KyGePolyline3d(const std::vector<KyGePoint3d>& points)
{
  set(points);
}

Kymo::ErrorStatus KyGePolyline3d::set(const std::vector<KyGePoint3d>& points)
{
  const int n = static_cast<int>(points.size());
  if (n < 2)
    return Kymo::eInvalidInput;
  std::vector<double> knots{0.0};
  for (int i = 0; i < n; ++i)
    knots.push_back(i);
  knots.push_back(n - 1);
  return setSpline(1, KyGeKnotVector(std::move(knots)), points, {}, false);
}
