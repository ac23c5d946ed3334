// QorStreamLumoHlrBench.cpp - the hidden-line stream over a grid of boxes
// (1k to 100k, about seven captured lines each), its clean-up alone over
// 10k to 1M lines such a run captured and over as many lines of a dense
// grid in random order, with the walk of every line of a group beside the
// indexed groups at the sizes it can take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "FormixBody.h"
#include "QorHlrDirectGroups.h"
#include "QorHlrLineGroups.h"
#include "QorStreamLumoHlr.h"

namespace {

/// A square grid of boxes of varying height.
std::vector<Formix::Body> hlrBenchBodies(int boxes, double& extent)
{
  const int side = int(std::ceil(std::sqrt(double(boxes))));
  std::vector<Formix::Body> bodies;
  for (int i = 0; i < boxes; ++i)
    bodies.push_back(Formix::Body::box(Formix::Point3d(3.0 * (i % side), 3.0 * (i / side), 0),
                                       Formix::Vector3d(2, 2, 1 + i % 3)));
  extent = 3.0 * side;
  return bodies;
}

/// The grid seen from the south-west through the stream, finished.
void hlrBenchRun(QorStreamLumoHlr& stream, const std::vector<Formix::Body>& bodies, double extent)
{
  const KyGePoint3d centre(extent / 2, extent / 2, 0);
  stream.setCamera(centre + KyGeVector3d(-1, -1, 1) * extent, centre, {0, 0, 1}, extent * 1.5,
                   extent * 1.5, false);
  stream.startRendering(false);
  for (const Formix::Body& body : bodies)
    stream.drawBody(body, nullptr);
  benchmark::DoNotOptimize(stream.finish(nullptr));
}

void hlrBenchBoxes(benchmark::State& state)
{
  double extent = 0.0;
  const std::vector<Formix::Body> bodies = hlrBenchBodies(int(state.range(0)), extent);
  long lines = 0;
  for (auto _ : state) {
    QorStreamLumoHlr stream;
    hlrBenchRun(stream, bodies, extent);
    lines = long(stream.capturedLines().size());
    stream.releaseRendering();
  }
  state.counters["lines"] = double(lines);
  state.counters["perLine"] = benchmark::Counter(
      double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Lines as a hidden-line run of many boxes gives them back: rows and
/// columns of outlines that run on one another at other depths, with
/// oblique edges between them, in random order.
std::vector<QorHlrResultLine> hlrBenchCapture(long count)
{
  std::mt19937 random(140);
  std::uniform_real_distribution<double> depth(0.0, 100.0), jitter(0.0, 0.5);
  std::vector<QorHlrResultLine> lines;
  const long side = std::max(1L, long(std::sqrt(double(count) / 4.0)));
  for (long i = 0; long(lines.size()) < count; ++i) {
    const double x = double(i % side) * 3.0, y = double((i / side) % side) * 3.0;
    const double z = depth(random);
    QorHlrResultLine line;
    line.propertyIndex = int(i % 1000);
    switch (i % 4) {
    case 0:
      line.start = {x, y, z};
      line.end = {x + 4.0 + jitter(random), y, z};
      break;
    case 1:
      line.start = {x, y, z};
      line.end = {x, y + 4.0 + jitter(random), z};
      break;
    case 2:
      line.start = {x, y, z};
      line.end = {x + 2.0, y + 1.0 + jitter(random), z + 1.0};
      break;
    default:
      line.start = {x + 1.0, y, z};
      line.end = {x + 2.0 + jitter(random), y + 3.0, z - 1.0};
      break;
    }
    lines.push_back(line);
  }
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

void hlrBenchCleanUp(benchmark::State& state)
{
  const std::vector<QorHlrResultLine> capture = hlrBenchCapture(state.range(0));
  long kept = 0;
  for (auto _ : state) {
    QorHlrLineGroups groups;
    groups.setCellSize(3.0);
    for (QorHlrResultLine line : capture) {
      const int group = qorHlrClassify(line);
      if (group >= 0)
        groups.addCleaned(group, std::move(line));
    }
    kept = groups.count();
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = double(kept);
  state.counters["perLine"] =
      benchmark::Counter(double(capture.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0));
}

/// The clean-up alone of what a run over boxes captured (about seven lines
/// a box), in the order the library gave the lines back.
void hlrBenchCapturedCleanUp(benchmark::State& state)
{
  double extent = 0.0;
  const std::vector<Formix::Body> bodies = hlrBenchBodies(int(state.range(0) / 7), extent);
  QorStreamLumoHlr run;
  hlrBenchRun(run, bodies, extent);
  const std::vector<QorHlrSegment> lines = run.capturedLines();
  const std::vector<int> indices = run.capturedIndices();
  const int records = run.primitiveCount();
  run.releaseRendering();
  long kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QorStreamLumoHlr stream;
    for (int i = 0; i < records; ++i)
      stream.linePrimitive({0, 0, 0}, {1, 0, 0});
    stream.takeCapture(lines, indices, {});
    state.ResumeTiming();
    benchmark::DoNotOptimize(stream.cleanUpLines(nullptr));
    kept = stream.resultCount();
  }
  state.counters["lines"] = double(lines.size());
  state.counters["kept"] = double(kept);
  state.counters["perLine"] =
      benchmark::Counter(double(lines.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

/// Every line of the group met from the last to the first.
void hlrBenchDirectLoop(benchmark::State& state)
{
  const std::vector<QorHlrResultLine> capture = hlrBenchCapture(state.range(0));
  long kept = 0;
  for (auto _ : state) {
    HlrDirectGroups direct;
    for (const QorHlrResultLine& line : capture)
      direct.add(line);
    kept = 0;
    for (int group = 0; group < 4; ++group)
      kept += long(direct.group(group).size());
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = double(kept);
  state.counters["perLine"] =
      benchmark::Counter(double(capture.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(hlrBenchBoxes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(hlrBenchCleanUp)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(hlrBenchCapturedCleanUp)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(hlrBenchDirectLoop)
    ->RangeMultiplier(2)
    ->Range(10000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
