// FormixBench.cpp - bodies built from triangle soups, and booleans of a
// sphere and a tilted cylinder through our bodies (conversions included)
// beside plain CGAL corefinement on the very same triangles.
#include "FormixBenchMeshes.h"
#include "FormixBody.h"
#include "FormixErrors.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace {

using FormixBench::Soup;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

enum Operation { kUnion, kDifference, kIntersection };

/// One face per triangle, welded and stitched as a user would build it.
Formix::Body bodyOf(const Soup& soup)
{
  Formix::Body body;
  for (const auto& t : soup)
    new Formix::Face(&body, t.data(), 3, 0, false);
  body.stitchFaces(true, false, false);
  return body;
}

/// The soup with equal points made one vertex.
Mesh meshOf(const Soup& soup)
{
  Mesh mesh;
  std::map<std::tuple<double, double, double>, Mesh::Vertex_index> index;
  auto vertex = [&](const Formix::Point3d& p) {
    const auto [it, fresh] = index.emplace(std::tuple{p.x, p.y, p.z}, Mesh::Vertex_index());
    if (fresh)
      it->second = mesh.add_vertex(Kernel::Point_3(p.x, p.y, p.z));
    return it->second;
  };
  for (const auto& t : soup)
    mesh.add_face(vertex(t[0]), vertex(t[1]), vertex(t[2]));
  return mesh;
}

void BuildFromSoup(benchmark::State& state)
{
  const Soup soup = FormixBench::sphereSoup(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(bodyOf(soup).edgeCount());
  state.SetComplexityN(static_cast<benchmark::IterationCount>(soup.size()));
}

/// The most any one iteration took beyond the operands, in MiB.
void reportPeak(benchmark::State& state, std::size_t bytes)
{
  state.counters["peak_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void formixBoolean(benchmark::State& state, Operation op)
{
  const int n = static_cast<int>(state.range(0));
  const Formix::Body sphere = bodyOf(FormixBench::sphereSoup(n));
  const Formix::Body cylinder = bodyOf(FormixBench::cylinderSoup(n));
  FormixBench::PeakMemory memory;
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    memory.reset();
    state.ResumeTiming();
    try {
      Formix::Body result = op == kUnion        ? sphere + cylinder
                            : op == kDifference ? sphere - cylinder
                                                : sphere * cylinder;
      benchmark::DoNotOptimize(result.faceCount());
    } catch (Formix::ErrorCode code) {
      state.SkipWithError(("modeller error " + std::to_string(code)).c_str());
      break;
    }
    peak = std::max(peak, memory.bytes());
  }
  reportPeak(state, peak);
}

void cgalBoolean(benchmark::State& state, Operation op)
{
  const int n = static_cast<int>(state.range(0));
  const Mesh sphere = meshOf(FormixBench::sphereSoup(n));
  const Mesh cylinder = meshOf(FormixBench::cylinderSoup(n));
  FormixBench::PeakMemory memory;
  std::size_t peak = 0;
  for (auto _ : state) {
    // Corefinement changes its inputs: fresh copies, neither timed nor counted.
    state.PauseTiming();
    Mesh a = sphere, b = cylinder, out;
    memory.reset();
    state.ResumeTiming();
    const bool ok = op == kUnion        ? PMP::corefine_and_compute_union(a, b, out)
                    : op == kDifference ? PMP::corefine_and_compute_difference(a, b, out)
                                        : PMP::corefine_and_compute_intersection(a, b, out);
    benchmark::DoNotOptimize(ok);
    peak = std::max(peak, memory.bytes());
  }
  reportPeak(state, peak);
}

void FormixUnion(benchmark::State& s)
{
  formixBoolean(s, kUnion);
}
void FormixDifference(benchmark::State& s)
{
  formixBoolean(s, kDifference);
}
void FormixIntersection(benchmark::State& s)
{
  formixBoolean(s, kIntersection);
}
void CgalUnion(benchmark::State& s)
{
  cgalBoolean(s, kUnion);
}
void CgalDifference(benchmark::State& s)
{
  cgalBoolean(s, kDifference);
}
void CgalIntersection(benchmark::State& s)
{
  cgalBoolean(s, kIntersection);
}

} // namespace

BENCHMARK(BuildFromSoup)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(FormixUnion)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CgalUnion)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormixDifference)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CgalDifference)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormixIntersection)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CgalIntersection)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
