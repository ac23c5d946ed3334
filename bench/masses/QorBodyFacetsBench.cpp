// QorBodyFacetsBench.cpp - a facet mesh of n faces stitched into a body, and
// the re-pairing pass over the edges of such a body, from 1k to 100k faces.
// Target: 100k faces under 2 s, growing no worse than n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "QorBodyUtils.h"
#include "QorBrepFacets.h"

namespace {

/// A closed band-and-cap mesh of a sphere with about `faces` faces: quads
/// between latitude rings, triangles at the poles, none of them coplanar.
void sphereMesh(std::int64_t faces, QorBrepFacets& mesh)
{
  const int segments = std::max(8, static_cast<int>(std::sqrt(double(faces))));
  const int rings = std::max(3, static_cast<int>(faces / segments));
  auto& points = mesh.points();
  points.emplace_back(0, 0, 1); // north pole, number 1
  for (int r = 1; r < rings; ++r) {
    const double polar = std::numbers::pi * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double around = 2 * std::numbers::pi * s / segments;
      points.emplace_back(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around),
                          std::cos(polar));
    }
  }
  points.emplace_back(0, 0, -1);
  const int south = static_cast<int>(points.size());
  auto number = [segments](int ring, int s) { return 2 + (ring - 1) * segments + s % segments; };
  for (int s = 0; s < segments; ++s)
    mesh.addFace(1, number(1, s), number(1, s + 1), 0);
  for (int r = 1; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s)
      mesh.addFace(number(r, s), number(r + 1, s), number(r + 1, s + 1), number(r, s + 1));
  for (int s = 0; s < segments; ++s)
    mesh.addFace(number(rings - 1, s), south, number(rings - 1, s + 1), 0);
}

void BM_FacetMeshToBody(benchmark::State& state)
{
  QorBrepFacets mesh;
  sphereMesh(state.range(0), mesh);
  for (auto _ : state) {
    Formix::Body body;
    if (!mesh.buildBody(body))
      state.SkipWithError("the mesh made no body");
    benchmark::DoNotOptimize(body.faceCount());
  }
  state.SetComplexityN(mesh.faceCount());
}
BENCHMARK(BM_FacetMeshToBody)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_PairNonManifoldEdges(benchmark::State& state)
{
  QorBrepFacets mesh;
  sphereMesh(state.range(0), mesh);
  Formix::Body body;
  mesh.buildBody(body);
  for (auto _ : state)
    benchmark::DoNotOptimize(qorPairNonManifoldEdges(body, false));
  state.SetComplexityN(body.faceCount());
}
BENCHMARK(BM_PairNonManifoldEdges)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
