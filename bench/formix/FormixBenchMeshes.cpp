// FormixBenchMeshes.cpp - the benchmark soups and peak memory.
#include "FormixBenchMeshes.h"

#include "../BenchMemory.h"
#include "FormixTestMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace FormixBench {

using Formix::Point3d;

Soup sphereSoup(int n)
{
  // u segments and v bands give 2u(v - 1) triangles; about as many bands as half the segments.
  const int u = std::max(4, static_cast<int>(std::lround(std::sqrt(n))));
  const int v = std::max(2, n / (2 * u) + 1);
  return FormixTestMeshes::uvSphere(u, v);
}

Soup cylinderSoup(int n)
{
  // m facets and r rings: 2mr side triangles and a fan of m on each cap.
  const int m = std::max(4, static_cast<int>(std::lround(std::sqrt(n / 2.0))));
  const int r = std::max(1, n / (2 * m) - 1);
  const double radius = 0.45, half = 1.4, tilt = 17.0 * std::numbers::pi / 180.0;
  auto place = [&](double x, double y, double z) {
    return Point3d(x + 0.31, y * std::cos(tilt) - z * std::sin(tilt) + 0.17,
                   y * std::sin(tilt) + z * std::cos(tilt) + 0.05);
  };
  auto rim = [&](int i, int k) {
    const double phi = 2.0 * std::numbers::pi * (i % m) / m;
    return place(radius * std::cos(phi), radius * std::sin(phi), -half + 2.0 * half * k / r);
  };
  const Point3d top = place(0, 0, half), bottom = place(0, 0, -half);
  Soup soup;
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < r; ++k) {
      soup.push_back({rim(i, k), rim(i + 1, k), rim(i + 1, k + 1)});
      soup.push_back({rim(i, k), rim(i + 1, k + 1), rim(i, k + 1)});
    }
    soup.push_back({top, rim(i, r), rim(i + 1, r)});
    soup.push_back({bottom, rim(i + 1, 0), rim(i, 0)});
  }
  return soup;
}

void PeakMemory::reset()
{
  // Freed memory kept by malloc would hide what the next operation takes.
  BenchMemory::resetPeak();
  mBase = BenchMemory::statusBytes("VmRSS:");
}

std::size_t PeakMemory::bytes() const
{
  const std::size_t peak = BenchMemory::statusBytes("VmHWM:");
  return peak > mBase ? peak - mBase : 0;
}

} // namespace FormixBench
