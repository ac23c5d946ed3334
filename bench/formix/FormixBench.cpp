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
#include <string>
#include <unordered_map>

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

/// The body's triangles over its welded vertices: the very triangles the
/// modeller's boolean starts from. (The soup's points alone would leave the
/// sphere's pole open by rounding, and corefinement refuses an open mesh.)
Mesh meshOf(const Formix::Body& body)
{
  Mesh mesh;
  std::unordered_map<const Formix::Vertex*, Mesh::Vertex_index> index;
  const Formix::Vertex* v = body.vertexList();
  for (int i = 0; i < body.vertexCount(); ++i, v = v->next())
    index.emplace(v, mesh.add_vertex(Kernel::Point_3(v->point().x, v->point().y, v->point().z)));
  const Formix::Face* f = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, f = f->next()) {
    const Formix::Edge* e = f->edgeLoop();
    mesh.add_face(index.at(e->vertex()), index.at(e->next()->vertex()),
                  index.at(e->prev()->vertex()));
  }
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
  std::size_t peak = 0, faces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    memory.reset();
    state.ResumeTiming();
    try {
      Formix::Body result = op == kUnion        ? sphere + cylinder
                            : op == kDifference ? sphere - cylinder
                                                : sphere * cylinder;
      faces = static_cast<std::size_t>(result.faceCount());
    } catch (Formix::ErrorCode code) {
      state.SkipWithError(("modeller error " + std::to_string(code)).c_str());
      break;
    }
    peak = std::max(peak, memory.bytes());
  }
  reportPeak(state, peak);
  state.counters["faces"] = static_cast<double>(faces);
}

void cgalBoolean(benchmark::State& state, Operation op)
{
  const int n = static_cast<int>(state.range(0));
  const Mesh sphere = meshOf(bodyOf(FormixBench::sphereSoup(n)));
  const Mesh cylinder = meshOf(bodyOf(FormixBench::cylinderSoup(n)));
  FormixBench::PeakMemory memory;
  std::size_t peak = 0, faces = 0;
  for (auto _ : state) {
    // Corefinement changes its inputs: fresh copies, neither timed nor counted.
    state.PauseTiming();
    Mesh a = sphere, b = cylinder, out;
    memory.reset();
    state.ResumeTiming();
    const bool ok = op == kUnion        ? PMP::corefine_and_compute_union(a, b, out)
                    : op == kDifference ? PMP::corefine_and_compute_difference(a, b, out)
                                        : PMP::corefine_and_compute_intersection(a, b, out);
    if (!ok) {
      state.SkipWithError("corefinement failed");
      break;
    }
    faces = out.number_of_faces();
    peak = std::max(peak, memory.bytes());
  }
  reportPeak(state, peak);
  state.counters["faces"] = static_cast<double>(faces);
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
