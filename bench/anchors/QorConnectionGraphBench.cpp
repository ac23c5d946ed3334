// bench/anchors/QorConnectionGraphBench.cpp - the connection graph of a chain
// of 1k to 100k segments joined end to end, each modified once inside one
// command: every change finds its partners through the octree (O(log n + k))
// and the partners are told once, when the command ends (linear; 100k in
// under 2 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeLineSeg3d.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorConnectionComponent.h"
#include "QorConnectionGraph.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbEntity.h"

/// A segment's component.
class QorBenchSegmentComponent : public QorConnectionComponentCurve {
public:
  std::unique_ptr<KyGeCurve3d> curve() const override
  {
    return std::make_unique<KyGeLineSeg3d>(start, end);
  }
  KyGePoint3d start, end;
};

/// An entity offering one segment.
class QorBenchSegment : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorBenchSegment)
  int connectionComponentCount() const override { return 1; }
  QorConnectionComponent* connectionComponentAt(int index) const override
  {
    return index == 0 ? &component : nullptr;
  }
  mutable QorBenchSegmentComponent component;
};

KYRX_DEFINE_MEMBERS(QorBenchSegment, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorBenchSegment; })

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorConnectionGraphBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    QorBenchSegment::rxInit();
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A chain of segments along X in model space, the working drawing while it lives.
class ChainDrawing {
public:
  explicit ChainDrawing(std::int64_t count)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&mDb);
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto segment = std::make_unique<QorBenchSegment>();
      segment->component.start = KyGePoint3d(double(i), 0, 0);
      segment->component.end = KyGePoint3d(double(i + 1), 0, 0);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(segment));
      mSegments.push_back(id);
    }
  }
  ~ChainDrawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  ChainDrawing(const ChainDrawing&) = delete;
  ChainDrawing& operator=(const ChainDrawing&) = delete;

  QorCgGraphMgr* graphs()
  {
    QorDatabaseDataQorCore* packet = QorCoreServices::existingInstance()->databaseData(&mDb);
    return packet ? packet->m_cgGraphMgr.get() : nullptr;
  }

  KyDbDatabase mDb;
  KyDbObjectIdArray mSegments;
};

/// One command: every segment modified once, the partners told at its end.
void BM_ModifyChainInOneCommand(benchmark::State& state)
{
  setUpLibrary();
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<ChainDrawing>(state.range(0));
    QorCgGraphMgr* graphs = drawing->graphs();
    state.ResumeTiming();
    if (graphs)
      graphs->suspendAll();
    for (KyDbObjectId id : drawing->mSegments) {
      KyDbOpenGuard<QorBenchSegment> segment(id, KyDbOpenMode::eForWrite);
      segment->assertWriteEnabled();
    }
    if (graphs) {
      graphs->resumeAll();
      graphs->notifyAll();
    }
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ModifyChainInOneCommand)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
