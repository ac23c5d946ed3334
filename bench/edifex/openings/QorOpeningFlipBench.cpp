// bench/edifex/openings/QorOpeningFlipBench.cpp - flipping doors and setting how far
// they stand open, as "QorOpeningFlipHinge", "QorOpeningFlipSwing" and
// "QorOpeningPercent" do to each selected door: 1k to 100k doors, a hundred
// to a wall. Each door is opened and changed on its own, so the time per
// door stays flat (aim: 10k doors under 0.5 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorSpaces.h"
#include "QorUiCmdOpeningBase.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kDoorsPerWall = 100;

/// The doors, in walls 100000 long one above the other.
std::vector<KyDbObjectId> appendDoors(std::int64_t count)
{
  std::vector<KyDbObjectId> doors;
  KyDbObjectId wallId;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i % kDoorsPerWall == 0) {
      auto wall = std::make_unique<QorDbWall>();
      const double y = double(i / kDoorsPerWall) * 3000.0;
      wall->setLine({0, y, 0}, {100000, y, 0}, KyGeVector3d::kZAxis);
      qorAppendToCurrentSpace(std::move(wall), wallId);
    }
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::make_unique<QorDbDoor>(), id);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wallId);
    anchor->xAnchor().setOffset(1000.0 * double(i % kDoorsPerWall));
    KyDbOpenGuard<QorDbDoor>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
    doors.push_back(id);
  }
  return doors;
}

bool loadPlugin(benchmark::State& state)
{
  if (qorBenchLoadModule("QorEdifex40"))
    return true;
  state.SkipWithError("the building-element plug-in didn't load");
  return false;
}

void BM_FlipDoors(benchmark::State& state)
{
  if (!loadPlugin(state))
    return;
  kyDocManagerPtr()->newDocument();
  const std::vector<KyDbObjectId> doors = appendDoors(state.range(0));
  for (auto _ : state)
    for (KyDbObjectId id : doors)
      if (KyDbOpenGuard<QorDbOpeningBase> door(id, KyDbOpenMode::eForWrite); door)
        QorUiCmdOpeningBase::flipOpening(*door.get(), QorOpeningFlip::kHinge);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FlipDoors)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_SetDoorsOpenPercent(benchmark::State& state)
{
  if (!loadPlugin(state))
    return;
  kyDocManagerPtr()->newDocument();
  const std::vector<KyDbObjectId> doors = appendDoors(state.range(0));
  int percent = 0;
  for (auto _ : state) {
    percent = (percent + 25) % 125;
    for (KyDbObjectId id : doors)
      if (KyDbOpenGuard<QorDbOpenFiller> door(id, KyDbOpenMode::eForWrite); door)
        door->setOpenPercent(double(percent));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SetDoorsOpenPercent)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
