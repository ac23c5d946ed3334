// KyDbUndoBench.cpp - what one command's undo step costs in time and memory
// as the drawing grows: it should follow the command's changes, not the drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "KyDbBenchDrawings.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"

namespace {

/// One line added as a command: an undo group around a transaction, as kymo runs it.
void lineCommand(KyDbDatabase& db, double x)
{
  KyDbUndoController& undo = *db.undoController();
  undo.beginGroup();
  db.transactionManager()->startTransaction();
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id,
                            std::make_unique<KyDbLine>(KyGePoint3d(x, 0, 0), KyGePoint3d(x, 1, 0)));
  }
  db.transactionManager()->endTransaction();
  undo.endGroup();
}

void BM_UndoStepOfALine(benchmark::State& state)
{
  const auto db = linesAndReferences(state.range(0));
  KyDbUndoController& undo = *db->undoController();
  undo.setRecording(true);
  // Bounded well above the run's commands, so every step stays counted.
  undo.setHistoryLimit(1'000'000);
  double x = 0;
  for (auto _ : state)
    lineCommand(*db, x++);
  state.counters["undo_bytes_per_command"] =
      static_cast<double>(undo.historyBytes()) / static_cast<double>(undo.undoSteps());
  state.SetComplexityN(state.range(0));
}

/// COPY of one line, as kymo runs it: a deep clone into model space.
void BM_UndoStepOfACopy(benchmark::State& state)
{
  const auto db = linesAndReferences(state.range(0));
  KyDbUndoController& undo = *db->undoController();
  undo.setRecording(true);
  undo.setHistoryLimit(1'000'000);
  KyDbObjectId line;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
    KyDbIdIterator it = space->newIterator();
    it.start();
    line = it.objectId();
  }
  for (auto _ : state) {
    undo.beginGroup();
    KyDbIdMapping mapping;
    if (db->deepCloneObjects({line}, db->modelSpaceId(), mapping) != Kymo::eOk)
      state.SkipWithError("copy failed");
    undo.endGroup();
  }
  state.counters["undo_bytes_per_command"] =
      static_cast<double>(undo.historyBytes()) / static_cast<double>(undo.undoSteps());
  state.SetComplexityN(state.range(0));
}

/// The drawing's block references, in model-space order.
KyDbObjectIdArray referencesOf(KyDbDatabase& db)
{
  KyDbObjectIdArray references;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbBlockReference> ref(it.objectId(), KyDbOpenMode::eForRead); ref)
      references.push_back(it.objectId());
  return references;
}

/// EXPLODE of one block reference, as kymo runs it: its parts put into model
/// space and the reference erased in an undo group around a transaction
/// (`inTransaction`) or without; each iteration takes the next reference.
void runExplodes(benchmark::State& state, bool inTransaction)
{
  const auto db = linesAndReferences(state.range(0));
  KyDbUndoController& undo = *db->undoController();
  undo.setRecording(true);
  undo.setHistoryLimit(1'000'000);
  const KyDbObjectIdArray references = referencesOf(*db);
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == references.size()) {
      state.SkipWithError("out of references");
      break;
    }
    undo.beginGroup();
    if (inTransaction)
      db->transactionManager()->startTransaction();
    {
      KyDbOpenGuard<KyDbBlockReference> reference(references[next++], KyDbOpenMode::eForWrite);
      KyDbObjectIdArray made;
      if (reference && reference->explodeToOwnerSpace(made) == Kymo::eOk)
        reference->erase();
      else
        state.SkipWithError("explode failed");
    }
    if (inTransaction)
      db->transactionManager()->endTransaction();
    undo.endGroup();
  }
  state.counters["undo_bytes_per_command"] =
      static_cast<double>(undo.historyBytes()) / static_cast<double>(undo.undoSteps());
  state.SetComplexityN(state.range(0));
}

void BM_UndoStepOfAnExplode(benchmark::State& state)
{
  runExplodes(state, false);
}

void BM_ExplodeInATransaction(benchmark::State& state)
{
  runExplodes(state, true);
}

} // namespace

BENCHMARK(BM_UndoStepOfALine)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Complexity();
BENCHMARK(BM_UndoStepOfACopy)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity();
// A reference every ten lines: the smallest drawing holds enough for the run.
BENCHMARK(BM_UndoStepOfAnExplode)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Iterations(500)
    ->Complexity();
BENCHMARK(BM_ExplodeInATransaction)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Iterations(500)
    ->Complexity();
BENCHMARK_MAIN();
