// QorEditProfileBench.cpp - edit profiles of 1k to 100k vertices: laying
// the outline, dragging a vertex under a shape rule (the move, the validity
// check and the rule test), and the in-place edit's grips: making them and
// dragging one (a copy of the profile a move); all linear in the vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorEditInPlaceProfile.h"
#include "QorGripInPlaceEditProfile.h"
#include "QorPanelsApp.h"

namespace {

/// A closed polygon of `count` vertices on a circle, the first repeated last.
std::vector<KyGePoint2d> polygon(int count)
{
  std::vector<KyGePoint2d> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * std::numbers::pi * i / count;
    points.emplace_back(1000 * std::cos(angle), 1000 * std::sin(angle));
  }
  points.push_back(points.front());
  return points;
}

void layOutline(benchmark::State& state)
{
  registerModuleClasses(gQorCoreModule, qorCoreAppName());
  const std::vector<KyGePoint2d> points = polygon(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QorDbEditInPlaceProfile entity;
    benchmark::DoNotOptimize(entity.setOutlineFromPoints(points));
  }
  state.SetComplexityN(state.range(0));
}

void dragVertex(benchmark::State& state)
{
  registerModuleClasses(gQorCoreModule, qorCoreAppName());
  QorDbEditInPlaceProfile entity;
  entity.setOutlineFromPoints(polygon(static_cast<int>(state.range(0))));
  entity.setShapeConstraint(kQorEditProfileKeepSize);
  double step = 0.001;
  for (auto _ : state) {
    // A vertex inside the box moves back and forth; the size stays.
    benchmark::DoNotOptimize(qorMoveEditInPlaceProfileGrips(&entity, {2}, {0, step}));
    step = -step;
  }
  state.SetComplexityN(state.range(0));
}

void registerEditClasses()
{
  registerModuleClasses(gQorCoreModule, qorCoreAppName());
  registerModuleClasses(gQorPanelsModule, qorPanelsAppName());
}

void makeProfileGrips(benchmark::State& state)
{
  registerEditClasses();
  QorDbEditInPlaceProfile entity;
  entity.setOutlineFromPoints(polygon(static_cast<int>(state.range(0))));
  QorGripFactoryInPlaceEditProfile factory;
  for (auto _ : state) {
    QorGripPointArray2 grips;
    factory.createGrips(&entity, 1.0, KyGeVector3d::kZAxis, grips);
    benchmark::DoNotOptimize(grips.size());
  }
  state.SetComplexityN(state.range(0));
}

void dragProfileGrip(benchmark::State& state)
{
  registerEditClasses();
  QorDbEditInPlaceProfile entity;
  entity.setOutlineFromPoints(polygon(static_cast<int>(state.range(0))));
  QorGripFactoryInPlaceEditProfile factory;
  QorGripPointArray2 grips;
  factory.createGrips(&entity, 1.0, KyGeVector3d::kZAxis, grips);
  double step = 0.001;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grips[1]->applyGripMove(&entity, {0, step, 0}));
    step = -step;
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(layOutline)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK(dragVertex)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK(makeProfileGrips)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK(dragProfileGrip)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK_MAIN();
