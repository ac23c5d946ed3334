// bench/layout/QorGridAssemblyBench.cpp - grid assemblies of 1k to 100k cells
// (an edge per cell) filed and read back, and 10k path lookups in them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorDbGridAssembly.h"
#include "QorGridAssemblyCells.h"

namespace {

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

/// The path of cell `index`: three levels of a hundred-way tree.
QorGeNgPath pathOf(int index)
{
  return {0, index / 10000, (index / 100) % 100, index % 100};
}

std::unique_ptr<QorImpGridAssembly> assemblyOf(int cells)
{
  auto assembly = std::make_unique<QorImpGridAssembly>();
  for (int i = 0; i < cells; ++i) {
    auto cell = std::make_unique<QorGridAssemblyCell>();
    cell->setId(static_cast<std::uint32_t>(i + 1));
    cell->setIndexPath(pathOf(i));
    cell->setMaxX(1.0);
    cell->setMaxY(1.0);
    assembly->addCell(std::move(cell));
    auto edge = std::make_unique<QorGridAssemblyEdge>();
    QorGeNgPath path = pathOf(i);
    path.push_back(1000);
    edge->setIndexPath(path);
    edge->setEdgeId(static_cast<std::uint32_t>(i + 1));
    assembly->addEdge(std::move(edge));
  }
  return assembly;
}

void BM_GridAssemblyFileAndRead(benchmark::State& state)
{
  registerClasses();
  const auto assembly = assemblyOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    assembly->qdfOutFields(&filer);
    filer.rewind();
    QorImpGridAssembly read;
    benchmark::DoNotOptimize(read.qdfInFields(&filer));
    benchmark::DoNotOptimize(read.cellWithPath(pathOf(0)));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridAssemblyFileAndRead)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_GridAssemblyPathLookups(benchmark::State& state)
{
  registerClasses();
  const int cells = static_cast<int>(state.range(0));
  const auto assembly = assemblyOf(cells);
  assembly->cellWithPath(pathOf(0)); // the index is built once, as after a read
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i) {
      const QorGeNgPath path = pathOf((i * 7919) % cells);
      benchmark::DoNotOptimize(assembly->cellWithPath(path));
      benchmark::DoNotOptimize(assembly->edgeWithPath(path));
    }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridAssemblyPathLookups)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

} // namespace

BENCHMARK_MAIN();
