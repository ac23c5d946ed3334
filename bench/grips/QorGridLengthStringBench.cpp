// QorGridLengthStringBench.cpp - one drag update of a grid length string of
// 10 to 10k bays: the hand-placed string's end grip shifting every line,
// the equal-bay chain sharing its interior out again and the repeating
// string analysing its division anew for a new bay size; linear in the bays.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "QorGeNestedGridDivision.h"
#include "QorGrip.h"
#include "QorGripDimensionsGridLengthString.h"
#include "QorGripDimensionsGridLengthStringManual.h"
#include "QorGripDimensionsGridLengthStringRepeat.h"

namespace {

const KyGeVector3d kX = KyGeVector3d::kXAxis, kY = KyGeVector3d::kYAxis, kZ = KyGeVector3d::kZAxis;

/// A line of bays of 1 between offsets of 1: the points 0, 1, …, bays + 1, bays + 2.
std::vector<KyGePoint3d> pointsOf(std::int64_t bays)
{
  std::vector<KyGePoint3d> points;
  for (std::int64_t i = 0; i <= bays + 2; ++i)
    points.emplace_back(double(i), 0, 0);
  return points;
}

void freeRecords(KyDbDimDataPtrArray& records)
{
  for (KyDbDimData* record : records) {
    delete record->dimension();
    delete record;
  }
  records.clear();
}

/// Hot once, then one update a mouse move of the grip about its start.
template <class String, class Update>
void dragged(benchmark::State& state, QorGrip& grip, String& string, Update update)
{
  KyDbDimDataPtrArray records;
  string.hotGripDimension({}, 4.0, records);
  double step = 0.0;
  for (auto _ : state) {
    step = step > 0.5 ? -0.5 : step + 0.01;
    grip.setDraggedPoint(grip.gripPoint() + kX * step);
    update();
    benchmark::DoNotOptimize(string.keptDimension(0));
  }
  string.dimDataDeleted();
  freeRecords(records);
  state.SetComplexityN(state.range(0));
}

void manualEndGrip(benchmark::State& state)
{
  QorGrip grip;
  grip.setGripPoint({1, 0, 0});
  QorGripDimensionsGridLengthStringManual string(&grip, {}, pointsOf(state.range(0)), 1, kY, kZ, kZ,
                                                 1.0);
  dragged(state, grip, string, [&] { string.update(nullptr, 0); });
}
BENCHMARK(manualEndGrip)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

void equalBayChain(benchmark::State& state)
{
  QorGrip grip;
  grip.setGripPoint({1, 0, 0});
  QorGripDimensionsGridLengthStringDivideBy string(&grip, {}, pointsOf(state.range(0)), 1, kY, kZ,
                                                   kZ, 1.0, false);
  KyDbDimDataPtrArray records;
  string.chainHot({}, 4.0, records);
  double step = 0.0;
  for (auto _ : state) {
    step = step > 0.5 ? -0.5 : step + 0.01;
    grip.setDraggedPoint(grip.gripPoint() + kX * step);
    string.chainUpdate();
    benchmark::DoNotOptimize(string.startPoints().data());
  }
  string.dimDataDeleted();
  freeRecords(records);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(equalBayChain)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

void repeatBaySize(benchmark::State& state)
{
  const std::int64_t bays = state.range(0);
  QorGeNestedGridDivisionRepeat division;
  division.setStartOffset(1.0);
  division.setEndOffset(1.0);
  division.setFixedCellSize(1.0);
  division.setAdjustsRemainder(true);
  division.setRemainderFlags(QorGeNestedGridDivisionRepeat::kAtMiddle |
                             QorGeNestedGridDivisionRepeat::kSeparateCells);
  QorGripDimensionsGridLengthStringRepeatTData data(&division, double(bays + 2), 0.0);
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripDimensionsGridLengthStringRepeat string(&grip, {}, pointsOf(bays), 0, kY, kZ, kZ, 1.0,
                                                 &data);
  double size = 1.0;
  dragged(state, grip, string, [&] {
    // Each move a new size, so the analysis runs over every edge.
    size = size > 1.2 ? 1.0 : size + 0.001;
    string.setBaySize(size);
    string.update(nullptr, 0);
  });
}
BENCHMARK(repeatBaySize)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
