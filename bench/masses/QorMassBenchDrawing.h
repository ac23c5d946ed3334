// QorMassBenchDrawing.h - what the benchmarks that draw mass elements share:
// the object library set up as it is when it loads, and a drawing of
// elements of five shapes in ten sizes on a grid.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../QorBenchEntityDrawing.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGiRenderer.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDispRepMgr.h"

/// Sets the library up once, under the benchmark's name; `services` runs
/// once its classes stand, before the core services start (a benchmark's
/// own editor services, say).
inline void qorMassBenchSetUpLibrary(const char* appName, void (*services)() = nullptr)
{
  static QorAppOvx app(appName, nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [services] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    if (services)
      services();
    QorDispRepMgr::registerDispRep(QorDbDispRepMassElemModel::desc(), "Model");
    QorDispRepMgr::registerDispRep(QorDbDispRepMassElemSchem::desc(), "Plan");
    qorBenchRegisterEntityDrawing();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// `count` elements in rows of `perRow`; with `shapes` 1 boxes only, else
/// the first `shapes` of box, isosceles, right triangle, pyramid and
/// cylinder in turn, each in ten sizes. The working drawing while it lives.
struct QorMassBenchDrawing {
  QorMassBenchDrawing(std::int64_t count, int shapes, int perRow)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
    static constexpr int kKinds[] = {kQorMassElemBox, kQorMassElemIsoc, kQorMassElemRightTriangle,
                                     kQorMassElemPyramid, kQorMassElemCylinder};
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto element = QorDbMassElem::create(kKinds[i % shapes]);
      const double size = 1.0 + double(i / shapes % 10);
      element->setWidth(size);
      element->setDepth(size + 1);
      element->setHeight(2 * size);
      element->setRadius(size / 2); // the cylinder's; the others have none
      element->setLocation(KyGePoint3d(double(i % perRow) * 12, double(i / perRow) * 12, 0));
      element->setColorIndex(std::uint16_t(1 + i % shapes));
      element->setDatabaseDefaults(&db);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(element));
      ids.push_back(id);
    }
  }
  ~QorMassBenchDrawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  QorMassBenchDrawing(const QorMassBenchDrawing&) = delete;
  QorMassBenchDrawing& operator=(const QorMassBenchDrawing&) = delete;
  KyDbDatabase db;
  KyDbObjectIdArray ids;
};

/// Renders the drawing into a picture of its own at each step of the
/// benchmark: `name`, the mode and the count in the folder that
/// QOR_BENCH_PICTURE_DIR names, kept there for comparing pictures before and
/// after a change; else `name` and the process id in the temporary folder,
/// removed after. An error when the picture can't be written or an element
/// is left out.
inline KyGiRenderReport qorMassBenchRender(benchmark::State& state, QorMassBenchDrawing& drawing,
                                           const std::string& name,
                                           const KyGiRenderOptions& options)
{
  const char* kept = std::getenv("QOR_BENCH_PICTURE_DIR");
  const std::string picture =
      kept ? (std::filesystem::path(kept) / (name + "-" + std::to_string(int(options.mode)) + "-" +
                                             std::to_string(drawing.ids.size()) + ".png"))
                 .string()
           : (std::filesystem::temp_directory_path() /
              (name + "-" + std::to_string(::getpid()) + ".png"))
                 .string();
  KyGiRenderReport report;
  for (auto _ : state) {
    report = {};
    if (kygiRenderDatabase(&drawing.db, picture, options, &report) != Kymo::eOk) {
      state.SkipWithError("the picture could not be written");
      break;
    }
  }
  if (!kept)
    std::filesystem::remove(picture);
  if (report.drawn != drawing.ids.size() || report.notDrawnCount() != 0)
    state.SkipWithError("not every element was drawn into the picture");
  return report;
}
