// QorLayersBench.cpp - parsing n layer names under a standard grows linearly
// with n; restoring a snapshot of n layers, into the drawing or into its
// shadow table, finds each layer by name.
#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyQorUkLayerStandardsList.h"
#include "QorLayerShadowLayerTable.h"
#include "SnapShot.h"

namespace {

/// D (fixed, one character), E (minus, up to four) and S (minus, one, optional).
void buildStandard(KyQorUkLayerStandard& standard)
{
  standard.setName("Office");
  KyQorUkLayerComponentField* d = standard.componentFieldAt(0);
  d->setMaxWidth(1);
  KyQorUkLayerComponentField* e = standard.insertComponentField(1);
  e->setDelimiter('-');
  e->setMaxWidth(4);
  e->setFixed(false);
  KyQorUkLayerComponentField* s = standard.insertComponentField(2);
  s->setDelimiter('-');
  s->setMaxWidth(1);
  s->setFixed(false);
  s->setOptional(true);
  for (int i = 0; i < 3; ++i)
    standard.descriptiveFieldAt(0)->insertComponent(i, i, nullptr);
}

std::string layerName(std::int64_t i)
{
  return std::string(1, static_cast<char>('A' + i % 26)) + "-" + std::to_string(i % 10000) +
         (i % 3 == 0 ? "-N" : "");
}

void parseLayerNames(benchmark::State& state)
{
  KyDbDatabase database(true);
  KyQorUkLayerStandardsList list(&database);
  buildStandard(*list.appendNew("Office"));
  std::vector<std::string> names;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    names.push_back(layerName(i));
  for (auto _ : state)
    for (const std::string& name : names)
      benchmark::DoNotOptimize(LayerNameParser(&list, name, "Office").isValid());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(parseLayerNames)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

/// A snapshot of n layers, every second locked, restored into the drawing once.
void fillSnapshot(SnapShot& snapshot, KyDbDatabase& database, std::int64_t n)
{
  snapshot.setName("All");
  for (std::int64_t i = 0; i < n; ++i) {
    CLayerStateInfo layer(&database);
    layer.setName("L" + std::to_string(i));
    layer.set(NodeState::kLocked, i % 2 == 0);
    snapshot.addState(layer);
  }
  snapshot.restoreToDrawing();
}

void restoreSnapshot(benchmark::State& state)
{
  KyDbDatabase database(true);
  SnapShot snapshot(&database);
  fillSnapshot(snapshot, database, state.range(0));
  for (auto _ : state)
    snapshot.restoreToDrawing();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(restoreSnapshot)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN);

void restoreIntoShadowTable(benchmark::State& state)
{
  KyDbDatabase database(true);
  SnapShot snapshot(&database);
  fillSnapshot(snapshot, database, state.range(0));
  QorLayerShadowLayerTable table(&database);
  table.rebuild();
  for (auto _ : state)
    snapshot.restoreToShadowTable(table, false);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(restoreIntoShadowTable)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
