// bench/geometry/QorGeNestedGridBench.cpp - grid definition trees of 1k to
// 100k assignments filed, read and searched, and a repeat division over a
// range far longer than its cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"

namespace {

// The static initialiser runs once per process however many benchmarks call this. Modules are
// registered before the class hierarchy is built from them, so keep the order of the calls.
void registerClasses()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

// Builds an assignment whose explicit index list holds the single given index, with the same
// infill id for every cell.
std::unique_ptr<QorGeNgCellAssignment> cell(std::uint16_t id, int index)
{
  auto assignment = std::make_unique<QorGeNgCellAssignment>();
  assignment->setId(id);
  assignment->setInfillId(1);
  auto specifier = std::make_unique<QorIndexSpecifierExplicit>();
  specifier->indices() = {index};
  assignment->setIndexSpecifier(std::move(specifier));
  return assignment;
}

/// Ten-way tree levels: each listed cell of the top holds a grid of nine more.
std::unique_ptr<QorGeNestedGridDef> treeOf(int assignments)
{
  auto top = std::make_unique<QorGeNestedGridDef>();
  std::uint16_t id = 1;
  // Each pass adds ten assignments, one holder and nine nested, so 1000 gives 100 holders and 900
  // nested cells. Integer division drops any remainder below ten.
  for (int outer = 0; outer < assignments / 10; ++outer) {
    // The holder takes its id before its children: the first holder gets 1, its cells 2 to 10, and
    // the next holder 11.
    auto holder = cell(id++, outer);
    auto nested = std::make_unique<QorGeNestedGridDef>();
    for (int inner = 0; inner < 9; ++inner)
      nested->addCellAssignment(cell(id++, inner));
    // The nested grid is filled before it is handed over, and the holder is completed before it
    // moves into the top grid, because both pointers are empty after the move.
    holder->setNestedGrid(std::move(nested));
    top->addCellAssignment(std::move(holder));
  }
  return top;
}

void BM_GridTreeFileAndRead(benchmark::State& state)
{
  registerClasses();
  const auto tree = treeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new memory filer for each pass keeps earlier output from piling up; its construction is
    // part of the measured time.
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    tree->qdfOutFields(&filer);
    // Writing leaves the filer at its end, so it goes back to the start before the fields are read
    // into an empty definition.
    filer.rewind();
    QorGeNestedGridDef read;
    benchmark::DoNotOptimize(read.qdfInFields(&filer));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridTreeFileAndRead)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_GridTreeSearch(benchmark::State& state)
{
  registerClasses();
  const auto tree = treeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // An id that no assignment carries visits the whole tree.
    benchmark::DoNotOptimize(tree->findCellAssignment(0xFFFF));
    // The three lookups are timed together, so the fitted curve describes their sum.
    benchmark::DoNotOptimize(tree->maxCellAssignmentId(0));
    benchmark::DoNotOptimize(tree->cellAssignmentFor(5, 10));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridTreeSearch)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_RepeatDivisionOverAHugeRange(benchmark::State& state)
{
  QorGeNestedGridDivisionRepeat division;
  // Over the range of 1e9 this makes 1e12 cells. A double for each edge would need about 8 TB, so
  // the run can finish only if the call stops short of listing them all.
  division.setFixedCellSize(0.001);
  std::vector<double> positions;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later passes reuse the memory.
    positions.clear();
    division.computeEdgePositions(0, 1e9, positions, 0, nullptr);
    benchmark::DoNotOptimize(positions.data());
  }
}
BENCHMARK(BM_RepeatDivisionOverAHugeRange);

void BM_RepeatDivisionLayout(benchmark::State& state)
{
  QorGeNestedGridDivisionRepeat division;
  division.setFixedCellSize(1);
  division.setAdjustsRemainder(true);
  division.setRemainderFlags(QorGeNestedGridDivisionRepeat::kAtMiddle |
                             QorGeNestedGridDivisionRepeat::kSeparateCells);
  std::vector<double> positions;
  // With cells of size 1, the extra 0.5 leaves half a cell over at every size, such as 256.5 for
  // 256, so there is a remainder to place each time.
  const double length = static_cast<double>(state.range(0)) + 0.5;
  for (auto _ : state) {
    positions.clear();
    division.computeEdgePositions(0, length, positions, 0, nullptr);
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepeatDivisionLayout)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

} // namespace

BENCHMARK_MAIN();
