// QorDimCreateBench.cpp - creating a dimension group over 1k to 100k picked
// walls with an opening each: 1,000 drag samples of the preview (a sample
// under 50 us at 100k, as it looks at four extreme points whatever the
// count), and the append that attaches every picked object to the new group
// (under 1 s at 100k).
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorBenchModules.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDimCreateGeometry.h"
#include "QorSpaces.h"
#include "QorUiCmdDimension.h"
#include "QorZelmServices.h"

namespace {

constexpr int kDragSamples = 1000;

/// Walls 6000 long in rows of 100, each with an opening of 900.
struct CreateBenchDrawing {
  KyDbDatabase db;
  std::vector<QorDimPickedObject> picked;
};

CreateBenchDrawing& createBenchDrawing(int walls)
{
  static std::map<int, std::unique_ptr<CreateBenchDrawing>> drawings;
  auto& made = drawings[walls];
  if (made)
    return *made;
  made = std::make_unique<CreateBenchDrawing>();
  CreateBenchDrawing& d = *made;
  for (int i = 0; i < walls; ++i) {
    const double x = 7000.0 * (i % 100), y = 5000.0 * (i / 100);
    auto wall = std::make_unique<QorDbWall>();
    wall->setLine({x, y, 0}, {x + 6000.0, y, 0}, {0, 0, 1});
    wall->setWidth(200);
    KyDbObjectId wallId, openingId;
    qorAppendToModelSpace(std::move(wall), wallId, &d.db);
    auto opening = std::make_unique<QorDbOpening>();
    opening->setWidth(900);
    qorAppendToModelSpace(std::move(opening), openingId, &d.db);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wallId);
    anchor->xAnchor().setOffset(2000.0);
    KyDbOpenGuard<QorDbGeo>(openingId, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
    d.picked.push_back({wallId, {}});
    d.picked.push_back({openingId, {}});
  }
  return d;
}

bool createBenchReady(benchmark::State& state)
{
  if (qorBenchLoadModule("QorZelmCore40") && qorZelmServices())
    return true;
  state.SkipWithError("the regional library does not load");
  return false;
}

/// The preview over the picked objects' points, the first object's system
/// the world's; the cursor circles the objects so that the side changes.
void BM_DragSamplesOverPickedObjects(benchmark::State& state)
{
  const int objects = int(state.range(0));
  QorDimCreateGeometry geometry;
  geometry.addObjectPoints(KyGeMatrix3d(), {{0, 0, 0}, {6000, 0, 0}, {6000, 200, 0}, {0, 200, 0}});
  std::vector<KyGePoint3d> points;
  for (int i = 1; i < objects; ++i) {
    const double x = 7000.0 * (i % 100), y = 5000.0 * (i / 100);
    for (const KyGePoint3d& p : {KyGePoint3d(x, y, 0), KyGePoint3d(x + 6000.0, y + 200.0, 0)})
      points.push_back(p);
  }
  geometry.addMorePoints(points, objects - 1);
  for (auto _ : state)
    for (int i = 0; i < kDragSamples; ++i) {
      const double angle = 0.0063 * i;
      geometry.setDimLinePoint({3000.0 + 9000.0 * std::cos(angle), 9000.0 * std::sin(angle), 0});
      benchmark::DoNotOptimize(geometry.dimension()->xLine2Point());
    }
  state.counters["sample"] =
      benchmark::Counter(double(kDragSamples) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragSamplesOverPickedObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

/// A new group in the drawing with every picked wall and opening attached.
void BM_AppendGroupAttachingThePickedObjects(benchmark::State& state)
{
  if (!createBenchReady(state))
    return;
  CreateBenchDrawing& d = createBenchDrawing(int(state.range(0)));
  hostApplicationServices()->setWorkingDatabase(&d.db);
  const KyDbObjectId style = qorDefaultDimensionStyle(&d.db);
  std::size_t attached = 0;
  for (auto _ : state) {
    KyDbObjectId id;
    if (qorDimCreateGroup({0, -1000, 0}, KyGeVector3d::kXAxis, style, "DIMLINE", id) != Kymo::eOk) {
      state.SkipWithError("no group could be made");
      return;
    }
    std::vector<QorDimPickedObject> refused;
    qorDimAttachObjects(id, d.picked, refused);
    attached =
        KyDbOpenGuard<QorDbDimensionGroup>(id, KyDbOpenMode::eForRead)->attachedObjects().size();
  }
  state.counters["attached"] = double(attached);
}
BENCHMARK(BM_AppendGroupAttachingThePickedObjects)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
