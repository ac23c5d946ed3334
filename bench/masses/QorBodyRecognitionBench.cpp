// QorBodyRecognitionBench.cpp - right prisms of n faces recognised: the
// profile faces found and the body classified, from 1k to 100k faces. A
// regular polygon of even count has every side parallel to its opposite
// side, the pairs the direction hash must turn down quickly.
// Target: 100k faces under 2 s, growing no worse than n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "FormixBody.h"
#include "QorBodyAnalyzer.h"
#include "QorExtrusionAnalyzer.h"

namespace {

/// A prism on a regular polygon of sides - 2 sides (so about `faces` faces).
Formix::Body polygonPrism(std::int64_t faces)
{
  const std::int64_t sides = std::max<std::int64_t>(4, (faces - 2) / 2 * 2);
  std::vector<Formix::Point3d> points;
  points.reserve(std::size_t(sides));
  for (std::int64_t i = 0; i < sides; ++i) {
    const double a = 2 * std::numbers::pi * double(i) / double(sides);
    points.emplace_back(100 * std::cos(a), 100 * std::sin(a), 0);
  }
  const Formix::Vector3d up(0, 0, 5);
  return Formix::Body::extrusion(points.data(), nullptr, int(sides), up, up);
}

void BM_FindExtrusionFaces(benchmark::State& state)
{
  const Formix::Body body = polygonPrism(state.range(0));
  QorExtrusionCandidates candidates;
  for (auto _ : state) {
    if (!qorFindExtrusionFaces(body, candidates))
      state.SkipWithError("the prism was not recognised");
    benchmark::DoNotOptimize(candidates.size());
  }
  state.SetComplexityN(body.faceCount());
}
BENCHMARK(BM_FindExtrusionFaces)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_ClassifyPrism(benchmark::State& state)
{
  const Formix::Body body = polygonPrism(state.range(0));
  for (auto _ : state) {
    QorShapeDimensions dimensions{};
    if (qorClassifyBody(body, dimensions, true) != 12)
      state.SkipWithError("the prism was no extrusion");
    benchmark::DoNotOptimize(dimensions[2]);
  }
  state.SetComplexityN(body.faceCount());
}
BENCHMARK(BM_ClassifyPrism)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
