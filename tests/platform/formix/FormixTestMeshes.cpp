// FormixTestMeshes.cpp - triangle meshes shared by tests and benchmarks.
#include "FormixTestMeshes.h"

#include <cmath>
#include <numbers>

namespace FormixTestMeshes {

using Formix::Point3d;

std::vector<Triangle> uvSphere(int segments, int bands)
{
  auto at = [&](int i, int j) {
    // The poles exactly, so that each fan closes round one point.
    if (j == 0 || j == bands)
      return Point3d(0, 0, j == 0 ? 1 : -1);
    const double theta = std::numbers::pi * j / bands;
    const double phi = 2 * std::numbers::pi * (i % segments) / segments;
    return Point3d(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                   std::cos(theta));
  };
  std::vector<Triangle> out;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < bands; ++j) {
      const Point3d a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
      if (j > 0)
        out.push_back({a, b, d});
      if (j + 1 < bands)
        out.push_back({b, c, d});
    }
  return out;
}

} // namespace FormixTestMeshes
