// QorStreamSinksBench.cpp - the sinks whose cost grows with the drawing:
// two intersect streams of n curves each (a grid of lines and a row of
// circles, about n crossings), the z-filter fed n lines in its four
// direction groups, and the point octree inserting and finding n points.
// Time per item grows no faster than log n.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyGeCircArc3d.h"
#include "QorPointOctree.h"
#include "QorStreamIntersect.h"
#include "QorStreamZFilter.h"

namespace {

void intersectCurves(benchmark::State& state)
{
  const int n = int(state.range(0));
  QorStreamIntersect lines(nullptr, 0), circles(nullptr, 0);
  // Short segments along rows and circles along a diagonal band: each
  // circle meets a few segments only.
  for (int i = 0; i < n; ++i) {
    const double row = i / 100, column = i % 100;
    lines.line3d(KyGePoint3d(column * 2, row * 2, 0), KyGePoint3d(column * 2 + 1.5, row * 2, 0));
    circles.circArc3d(
        KyGeCircArc3d(KyGePoint3d(column * 2 + 0.7, row * 2 + 0.3, 0), KyGeVector3d::kZAxis, 0.5));
  }
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<KyGePoint3d> points;
    found = std::size_t(lines.intersectWith(circles, points));
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["points"] = double(found);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(intersectCurves)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN);

void zFilterLines(benchmark::State& state)
{
  const int n = int(state.range(0));
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(0, 1000), length(1, 20), height(0, 10);
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> drawn;
  for (int i = 0; i < n; ++i) {
    const KyGePoint3d start(at(random), at(random), height(random));
    const double d = length(random);
    const KyGeVector3d along[] = {{0, d, 0}, {d, 0, 0}, {d, d / 3, 0}, {d / 3, d, 0}};
    drawn.emplace_back(start, start + along[i % 4]);
  }
  for (auto _ : state) {
    QorStreamZFilter filter;
    for (const auto& [a, b] : drawn)
      filter.line3d(a, b);
    benchmark::DoNotOptimize(filter.lineCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(zFilterLines)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN);

void octreeInsertAndFind(benchmark::State& state)
{
  const int n = int(state.range(0));
  std::mt19937 random(3);
  std::uniform_real_distribution<double> at(-1000, 1000);
  std::vector<KyGePoint3d> source;
  for (int i = 0; i < n; ++i)
    source.emplace_back(at(random), at(random), at(random));
  for (auto _ : state) {
    std::vector<KyGePoint3d> points;
    points.reserve(source.size());
    QorPointOctree tree(&points, 64);
    int matched = 0;
    // As the snap stream does: look a point up, store it when new.
    for (const KyGePoint3d& p : source) {
      if (tree.find(p) >= 0) {
        ++matched;
        continue;
      }
      points.push_back(p);
      tree.insert(std::int32_t(points.size() - 1));
    }
    benchmark::DoNotOptimize(matched);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(octreeInsertAndFind)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
