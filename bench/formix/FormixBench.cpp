// FormixBench.cpp - bodies built from triangle soups, and booleans of a
// sphere and a tilted cylinder through our bodies (conversions included)
// beside CGAL's corefinement alone on the very same triangles. The peer runs
// the corefinement the modeller itself compiles, so this program instantiates
// none of CGAL again.
#include "FormixBenchMeshes.h"
#include "FormixBody.h"
#include "FormixCorefine.h"
#include "FormixErrors.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using Formix::MeshOperation;
using FormixBench::Soup;

/// One face per triangle, welded and stitched as a user would build it.
Formix::Body bodyOf(const Soup& soup)
{
  Formix::Body body;
  for (const auto& t : soup)
    new Formix::Face(&body, t.data(), 3, 0, false);
  body.stitchFaces(true, false, false);
  return body;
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

void formixBoolean(benchmark::State& state, MeshOperation op)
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
      Formix::Body result = op == MeshOperation::kUnion        ? sphere + cylinder
                            : op == MeshOperation::kDifference ? sphere - cylinder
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

/// The exact meshes are those of the bodies' welded vertices, the very
/// triangles the modeller's boolean starts from. (The soup's points alone
/// would leave the sphere's pole open by rounding, and corefinement refuses
/// an open mesh.)
void cgalBoolean(benchmark::State& state, MeshOperation op)
{
  const int n = static_cast<int>(state.range(0));
  Formix::CorefineOperands operands(bodyOf(FormixBench::sphereSoup(n)),
                                    bodyOf(FormixBench::cylinderSoup(n)));
  FormixBench::PeakMemory memory;
  std::size_t peak = 0;
  long faces = 0;
  for (auto _ : state) {
    // Fresh copies of the operands, neither timed nor counted.
    state.PauseTiming();
    operands.prepare();
    memory.reset();
    state.ResumeTiming();
    faces = operands.run(op);
    if (faces < 0) {
      state.SkipWithError("corefinement failed");
      break;
    }
    peak = std::max(peak, memory.bytes());
  }
  reportPeak(state, peak);
  state.counters["faces"] = static_cast<double>(faces);
}

void FormixUnion(benchmark::State& s)
{
  formixBoolean(s, MeshOperation::kUnion);
}
void FormixDifference(benchmark::State& s)
{
  formixBoolean(s, MeshOperation::kDifference);
}
void FormixIntersection(benchmark::State& s)
{
  formixBoolean(s, MeshOperation::kIntersection);
}
void CgalUnion(benchmark::State& s)
{
  cgalBoolean(s, MeshOperation::kUnion);
}
void CgalDifference(benchmark::State& s)
{
  cgalBoolean(s, MeshOperation::kDifference);
}
void CgalIntersection(benchmark::State& s)
{
  cgalBoolean(s, MeshOperation::kIntersection);
}

/// 1k to 1M triangles an operand, in milliseconds.
void triangleCounts(benchmark::internal::Benchmark* b)
{
  for (int n : {1000, 10000, 30000, 100000, 1000000})
    b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BuildFromSoup)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(FormixUnion)->Apply(triangleCounts);
BENCHMARK(CgalUnion)->Apply(triangleCounts);
BENCHMARK(FormixDifference)->Apply(triangleCounts);
BENCHMARK(CgalDifference)->Apply(triangleCounts);
BENCHMARK(FormixIntersection)->Apply(triangleCounts);
BENCHMARK(CgalIntersection)->Apply(triangleCounts);

BENCHMARK_MAIN();
