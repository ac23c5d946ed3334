// bench/definitions/QorMvBlockUpdateBench.cpp - a multi-view block
// definition of b blocks (each with one attribute definition) shown by n
// references; each round the definition takes one more block and gives it
// back, and the change brings every reference in step by tag. Time grows as
// n*b (fitted on that product for each b).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"

namespace {

// The library's classes and services, once per process as in the host.
void setUpLibrary()
{
  static QorAppOvx app("QorMvBlockUpdateBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A drawing of n references to one definition of b blocks, and one block spare.
class SharedDefinitionDrawing {
public:
  SharedDefinitionDrawing(int references, int blocks)
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    mDb.addObject(std::make_unique<QorDbDispRepMvBlockRef>(), mRep);
    auto part = std::make_unique<QorMvBlockDispRepDef>();
    part->setDispRepId(mRep);
    for (int i = 0; i < blocks; ++i)
      part->appendViewDefinition(viewOf(addBlock("B" + std::to_string(i))));
    mSpare = addBlock("SPARE");
    auto definition = std::make_unique<QorDbMvBlockDef>();
    definition->data()->appendDispRepDef(std::move(part));
    QorDictMvBlockDef definitions(&mDb);
    if (!definitions.isValid())
      return;
    definitions.setAt("D", std::move(definition), &mDefinition);
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < references; ++i) {
      auto reference = std::make_unique<QorDbMvBlockRef>();
      reference->setDatabaseDefaults(&mDb);
      reference->setDefinitionId(mDefinition);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(reference));
    }
  }
  ~SharedDefinitionDrawing() { hostApplicationServices()->setWorkingDatabase(nullptr); }

  /// Adds the spare block to the definition, or takes it out again.
  void toggleTheSpareBlock()
  {
    KyDbOpenGuard<QorDbMvBlockDef> definition(mDefinition, KyDbOpenMode::eForWrite);
    QorMvBlockDispRepDef& part = *definition->findDispRepDef(mRep);
    if (int at = -1; part.findViewDefinition(mSpare, at))
      part.removeViewDefinitionAt(at);
    else
      part.appendViewDefinition(viewOf(mSpare));
  }
  KyDbDatabase& database() { return mDb; }

private:
  static std::unique_ptr<QorMvBlockViewDefinition> viewOf(KyDbObjectId block)
  {
    auto view = std::make_unique<QorMvBlockViewDefinition>();
    view->setBlockId(block);
    view->setAllViews(true);
    return view;
  }
  /// A block of a line and an attribute definition.
  KyDbObjectId addBlock(const std::string& name)
  {
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTable> table(mDb.blockTableId(), KyDbOpenMode::eForWrite);
      table->add(std::move(record), id);
    }
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForWrite);
    KyDbObjectId entity;
    block->appendKyDbEntity(entity,
                            std::make_unique<KyDbLine>(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0)));
    auto tag = std::make_unique<KyDbAttributeDefinition>();
    tag->setDatabaseDefaults(&mDb);
    tag->setTag("NUMBER");
    block->appendKyDbEntity(entity, std::move(tag));
    return id;
  }

  KyDbDatabase mDb;
  KyDbObjectId mRep, mDefinition, mSpare;
};

void BM_DefinitionChangeUpdatesEveryReference(benchmark::State& state, int blocks)
{
  setUpLibrary();
  SharedDefinitionDrawing drawing(static_cast<int>(state.range(0)), blocks);
  for (auto _ : state) {
    drawing.toggleTheSpareBlock();
    benchmark::DoNotOptimize(drawing.database().takeRegenQueue());
  }
  state.SetComplexityN(state.range(0) * blocks);
}
BENCHMARK_CAPTURE(BM_DefinitionChangeUpdatesEveryReference, blocks1, 1)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DefinitionChangeUpdatesEveryReference, blocks4, 4)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DefinitionChangeUpdatesEveryReference, blocks16, 16)
    ->RangeMultiplier(10)
    ->Range(1'000, 10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
