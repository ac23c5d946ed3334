// KyGsRenderBench.cpp - the depth-buffer renderer drawing a field of small
// triangles (a terrain of 1k to 1M) into an 800 by 600 view, hidden (faces
// the background, their edges drawn) and shaded (faces lit): the time a
// triangle should stay flat as they grow, 1M under 2 s.
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

#include "KyGsRaster.h"

namespace {

/// Triangles on a wavy grid seen from above at an angle, filling the view
/// however many there are.
std::vector<KyGePoint3d> terrain(std::int64_t triangles)
{
  const int side = std::max(1, int(std::sqrt(double(triangles) / 2.0)));
  const double step = 700.0 / side;
  std::vector<KyGePoint3d> corners;
  corners.reserve(std::size_t(side) * side * 6);
  auto at = [&](int i, int j) {
    const double x = -350 + i * step, y = -260 + j * step * 0.74;
    return KyGePoint3d(x, y, 20 * std::sin(x / 40) * std::cos(y / 30));
  };
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      for (const auto& p : {at(i, j), at(i + 1, j), at(i + 1, j + 1)})
        corners.push_back(p);
      for (const auto& p : {at(i, j), at(i + 1, j + 1), at(i, j + 1)})
        corners.push_back(p);
    }
  return corners;
}

void drawTerrain(benchmark::State& state, bool shaded)
{
  const std::vector<KyGePoint3d> corners = terrain(state.range(0));
  KyGsRaster raster(800, 600, 0xFFFFFF);
  raster.setCamera(KyGsCamera::parallel(1.0, 400, 300, 1e-6));
  for (auto _ : state) {
    raster.clear(0xFFFFFF);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
      const std::span<const KyGePoint3d> face(&corners[i], 3);
      const auto owner = std::uint32_t(i / 3 + 1);
      if (shaded) {
        raster.fillFace(face, {}, 0x8090A0, owner);
        continue;
      }
      raster.fillFace(face, {}, 0xFFFFFF, owner);
      raster.drawLine(face[0], face[1], 0x000000, owner);
    }
    benchmark::DoNotOptimize(raster.at(400, 300));
  }
  state.SetComplexityN(state.range(0));
  state.counters["triangles"] = double(corners.size() / 3);
}

void BM_HiddenTriangles(benchmark::State& state)
{
  drawTerrain(state, false);
}
void BM_ShadedTriangles(benchmark::State& state)
{
  drawTerrain(state, true);
}

BENCHMARK(BM_HiddenTriangles)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ShadedTriangles)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
