// bench/edifex/openings/QorOpeningGripBench.cpp - the grips of one door in a
// drawing of 1k to 100k doors, ten to a wall: a request for its grips (the
// geometry, its anchor and its style read, every grip built) and a drag
// sample of its width grip. Each reads the one door, its anchor and its
// style, never the drawing: both stay flat in the doors (aims: under 50 us
// a request, under 100 us a drag sample).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorOpeningGripFactories.h"
#include "QorOpeningSizeGrips.h"
#include "QorSpaces.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kDoorsAWall = 10;

/// Walls 10000 long, 1000 apart, each holding ten doors; the first door's id.
KyDbObjectId appendDoors(std::int64_t doors)
{
  KyDbObjectId first;
  for (std::int64_t placed = 0; placed < doors; placed += kDoorsAWall) {
    auto wall = std::make_unique<QorDbWall>();
    const double y = double(placed / kDoorsAWall) * 1000.0;
    wall->setLine({0, y, 0}, {10000, y, 0}, KyGeVector3d::kZAxis);
    KyDbObjectId wallId;
    qorAppendToCurrentSpace(std::move(wall), wallId);
    for (int i = 0; i < kDoorsAWall; ++i) {
      KyDbObjectId id;
      qorAppendToCurrentSpace(std::make_unique<QorDbDoor>(), id);
      auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
      anchor->setCurve(wallId);
      anchor->xAnchor().setOffset(500.0 + 1000.0 * i);
      KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
      door->setAnchor(std::move(anchor));
      if (first.isNull())
        first = id;
    }
  }
  return first;
}

/// The drawing of the doors while this lives, its first door open for write
/// and the door factory made once the module is loaded.
class DoorGrips {
public:
  explicit DoorGrips(benchmark::State& state)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    mDoor = KyDbOpenGuard<QorDbDoor>(appendDoors(state.range(0)), KyDbOpenMode::eForWrite);
    mFactory = std::make_unique<QorGripFactoryOpenFillerPickDoor>();
  }
  ~DoorGrips()
  {
    mDoor.close();
    if (mFactory)
      kyDocManagerPtr()->closeAll();
  }
  DoorGrips(const DoorGrips&) = delete;
  DoorGrips& operator=(const DoorGrips&) = delete;
  bool ready() const { return mFactory && mDoor; }
  QorGripPointArray2 grips() const
  {
    QorGripPointArray2 made;
    mFactory->createGrips(mDoor.get(), 10.0, -KyGeVector3d::kZAxis, made);
    return made;
  }
  QorDbDoor* door() const { return mDoor.get(); }

private:
  KyDbOpenGuard<QorDbDoor> mDoor{KyDbObjectId(), KyDbOpenMode::eForRead};
  std::unique_ptr<QorGripFactoryOpenFillerPickDoor> mFactory;
};

void BM_OpeningGripRequest(benchmark::State& state)
{
  const DoorGrips drawing(state);
  if (!drawing.ready())
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(drawing.grips().size());
}
BENCHMARK(BM_OpeningGripRequest)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OpeningGripWidthDrag(benchmark::State& state)
{
  const DoorGrips drawing(state);
  if (!drawing.ready())
    return;
  const QorGripPointArray2 grips = drawing.grips();
  QorGripOpeningBaseWidth* width = nullptr;
  for (const auto& grip : grips)
    if (auto* found = QorGripOpeningBaseWidth::cast(grip.get()); found && found->side() == 1)
      width = found;
  if (!width) {
    state.SkipWithError("the door has no end-side width grip");
    return;
  }
  // Out and back by turns, so the door keeps its size.
  double step = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(width->applyGripMove(drawing.door(), width->direction() * step));
    step = -step;
  }
}
BENCHMARK(BM_OpeningGripWidthDrag)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
