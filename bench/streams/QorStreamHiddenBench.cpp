// QorStreamHiddenBench.cpp - mass elements pictured in hidden mode from the
// south-west, 100 to 10k of them, in a window whose editor shows bodies as
// hidden lines: each body's faces hide what is behind them and its edges come
// from the modeller's hidden-line display. The cost grows as f log f in the
// faces; 1k elements take under 1 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGiEntityDraw.h"
#include "KyGiRecorder.h"
#include "KyGiRenderer.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbEntity.h"
#include "QorDbMassElem.h"
#include "QorDispRepMgr.h"

namespace {

constexpr double kTargetSecondsFor1k = 1.0;

/// Editor services whose every window shows bodies as hidden lines, as the
/// editor does for a window in that mode.
class QorHiddenLineWindows : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorHiddenLineWindows)
  int displayModeFor(int, int) override { return 2; }
};

} // namespace

KYRX_DEFINE_MEMBERS(QorHiddenLineWindows, QorAppEditorServices, 0, nullptr)

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorStreamHiddenBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    QorHiddenLineWindows::rxInit();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorHiddenLineWindows);
    QorDispRepMgr::registerDispRep(QorDbDispRepMassElemModel::desc(), "Model");
    QorDispRepMgr::registerDispRep(QorDbDispRepMassElemSchem::desc(), "Plan");
    QorDispRepMgr::registerDispRep(QorDbDispRepMaterial::desc(),
                                   std::vector<std::string>{"Plan", "Model"});
    kygiRegisterEntityDraw(QorDbEntity::desc(), &qorEntityWorldDraw);
    kygiRegisterEntityViewportDraw(QorDbEntity::desc(), &qorEntityViewportDraw);
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// `count` elements of five shapes in ten sizes, in rows that stand behind
/// each other in the picture.
struct MassDrawing {
  explicit MassDrawing(std::int64_t count)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
    static constexpr int kKinds[] = {kQorMassElemBox, kQorMassElemIsoc, kQorMassElemRightTriangle,
                                     kQorMassElemPyramid, kQorMassElemCylinder};
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto element = QorDbMassElem::create(kKinds[i % 5]);
      const double size = 1.0 + double(i / 5 % 10);
      element->setWidth(size);
      element->setDepth(size + 1);
      element->setHeight(2 * size);
      element->setRadius(size / 2);
      element->setLocation(KyGePoint3d(double(i % 100) * 12, double(i / 100) * 12, 0));
      element->setColorIndex(std::uint16_t(1 + i % 5));
      element->setDatabaseDefaults(&db);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(element));
    }
  }
  ~MassDrawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  KyDbDatabase db;
};

void BM_RenderMassesHidden(benchmark::State& state)
{
  setUpLibrary();
  MassDrawing drawing(state.range(0));
  const std::string picture = (std::filesystem::temp_directory_path() /
                               ("qor-stream-hidden-bench-" + std::to_string(::getpid()) + ".png"))
                                  .string();
  KyGiRenderOptions options;
  options.view = KyGiNamedView::kSWIso;
  options.mode = KyGiRenderMode::kHidden;
  KyGiRenderReport report;
  for (auto _ : state) {
    report = {};
    if (kygiRenderDatabase(&drawing.db, picture, options, &report) != Kymo::eOk) {
      state.SkipWithError("the picture could not be written");
      break;
    }
  }
  std::filesystem::remove(picture);
  if (report.drawn != std::size_t(state.range(0)) || report.notDrawnCount() != 0)
    state.SkipWithError("not every element was drawn into the picture");
  state.counters["target_s_for_1k"] = kTargetSecondsFor1k;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_RenderMassesHidden)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
