// QorWallModifierBench.cpp - wall modifiers placed on their faces and made
// the prisms they are drawn as: one wall 100 000 long with 1 to 1000
// modifiers along both faces, and the grid of k x k bays of 3000 (walls 200
// wide and 2700 high, 1k to 100k walls) with one modifier on each wall.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbWall.h"
#include "QorEdifexCoreApp.h"
#include "QorWallModifierShape.h"

namespace {

/// The run-time classes of core and the element library, as a host's load makes them.
void registerWallModifierClasses()
{
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    registerModuleClasses(kyModuleHandleOf(reinterpret_cast<const void*>(&qorEdifexCoreAppName)),
                          qorEdifexCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

std::unique_ptr<QorDbWall> modifierBenchWall(const KyGePoint3d& from, const KyGePoint3d& to)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setLine(from, to, KyGeVector3d::kZAxis);
  wall->setWidth(200.0);
  wall->setJustification(QorDbWall::kCentre);
  wall->setBaseHeight(2700.0);
  return wall;
}

/// A pilaster `length` long at `offset` from the start on the face.
QorWallModifier modifierBenchPilaster(double offset, double length, int edge)
{
  QorWallModifier modifier;
  modifier.edge = edge;
  modifier.startOffset = offset;
  modifier.length = length;
  modifier.depth = 100.0;
  modifier.mirrored = 1;
  return modifier;
}

/// Every modifier's shape and prism; the faces of the prisms.
std::size_t modifierBenchDraw(const QorDbWall& wall)
{
  std::size_t faces = 0;
  for (const QorWallModifierShape& shape : qorWallModifierShapes(wall, nullptr))
    faces += static_cast<std::size_t>(shape.prism(0.0).faceCount());
  return faces;
}

void BM_WallWithModifiers(benchmark::State& state)
{
  registerWallModifierClasses();
  const int count = static_cast<int>(state.range(0));
  const std::unique_ptr<QorDbWall> wall = modifierBenchWall({0, 0, 0}, {100000, 0, 0});
  for (int i = 0; i < count; ++i)
    wall->addWallModifier(modifierBenchPilaster(100.0 * i, 50.0, i % 2));
  for (auto _ : state)
    benchmark::DoNotOptimize(modifierBenchDraw(*wall));
  state.SetComplexityN(count);
}

/// The bays on a side for about n walls: 2k(k+1) >= n.
int modifierBenchBaysFor(std::int64_t walls)
{
  return static_cast<int>(std::ceil((-1.0 + std::sqrt(1.0 + 2.0 * double(walls))) / 2.0));
}

void BM_WallModifiersOfTheGrid(benchmark::State& state)
{
  registerWallModifierClasses();
  const int k = modifierBenchBaysFor(state.range(0));
  std::vector<std::unique_ptr<QorDbWall>> walls;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    walls.push_back(modifierBenchWall({x0, y0, 0}, {x1, y1, 0}));
    walls.back()->addWallModifier(modifierBenchPilaster(1200.0, 600.0, 0));
  };
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      add(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0);
      add(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0);
    }
  for (auto _ : state) {
    std::size_t faces = 0;
    for (const auto& wall : walls)
      faces += modifierBenchDraw(*wall);
    benchmark::DoNotOptimize(faces);
  }
  state.counters["walls"] = double(walls.size());
  state.SetComplexityN(static_cast<std::int64_t>(walls.size()));
}

} // namespace

BENCHMARK(BM_WallWithModifiers)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_WallModifiersOfTheGrid)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
