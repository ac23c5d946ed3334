// QorMassGroupBench.cpp - mass groups and slices: the body of a group of 10
// to 1,000 overlapping boxes built once, a slice's cut through 1k to 100k
// attached boxes, and a redraw of an unchanged slice, which cuts nothing;
// a picture of the sliced drawing (QOR_BENCH_PICTURE_DIR keeps it, for
// comparing the pictures before and after a change).
// Targets: the 1,000-box group under 10 s; the cut grows linearly, 10k
// boxes under 1 s; the unchanged redraw costs a copy of the kept cut.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../QorBenchPicture.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGiRenderer.h"
#include "QorCoreApp.h"
#include "QorDbDispRepMassGroup.h"
#include "QorDbMassElem.h"
#include "QorDbMassGroup.h"
#include "QorDbSlice.h"
#include "QorMassBenchDrawing.h"

namespace {

void setUpLibrary()
{
  // Boxes draw their model and slices their cut into pictures.
  qorMassBenchSetUpLibrary("QorMassGroupBench", [] {
    QorDispRepMgr::registerDispRep(QorDbDispRepSlice::desc(),
                                   std::vector<std::string>{"Plan", "Model"});
  });
}

/// A drawing of `count` boxes in a row, each overlapping the next by half,
/// and one entity of class T holding them all; each box stands `rise` above
/// the one before.
template <class T> struct Drawing {
  Drawing(std::int64_t count, double step, double rise = 0.0)
  {
    setUpLibrary();
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto box = QorDbMassElem::create(kQorMassElemBox);
      box->setWidth(2);
      box->setDepth(2);
      box->setHeight(2);
      box->setLocation(KyGePoint3d(double(i) * step, double(i % 7) * 0.3, double(i) * rise));
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(box));
      boxes.push_back(id);
    }
    auto holder = std::make_unique<T>();
    holder->setLocation(KyGePoint3d(-1, -1, 1));
    holder->setDatabaseDefaults(&db);
    space->appendKyDbEntity(holderId, std::move(holder));
    KyDbOpenGuard<T> opened(holderId, KyDbOpenMode::eForWrite);
    attach(*opened, boxes);
  }
  ~Drawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  static void attach(QorDbMassGroup& group, const KyDbObjectIdArray& ids)
  {
    for (KyDbObjectId id : ids)
      group.addMember(id, 0);
  }
  static void attach(QorDbSlice& slice, const KyDbObjectIdArray& ids) { slice.addObjects(ids); }

  KyDbDatabase db;
  KyDbObjectIdArray boxes;
  KyDbObjectId holderId;
};

void BM_GroupOfOverlappingBoxes(benchmark::State& state)
{
  Drawing<QorDbMassGroup> drawing(state.range(0), 1.0);
  double volume = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbMassGroup> group(drawing.holderId, KyDbOpenMode::eForWrite);
    int operation = 0;
    // A reorder drops the body, so each round builds it anew.
    group->moveMemberToBack(group->memberAt(0, operation));
    volume = group->volume();
  }
  state.counters["volume"] = volume;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupOfOverlappingBoxes)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_SliceThroughAttachedBoxes(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0);
  std::int64_t rings = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
    slice->sliceImp()->invalidateProfile();
    rings = slice->getSectionProfile()->numRings();
  }
  state.counters["rings"] = static_cast<double>(rings);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SliceThroughAttachedBoxes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// A stair of boxes: the plate meets the first alone, and the others are
/// passed by without a Boolean.
void BM_SliceMissingAllButOneBox(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0, 3.0);
  std::int64_t rings = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
    slice->sliceImp()->invalidateProfile();
    rings = slice->getSectionProfile()->numRings();
  }
  state.counters["rings"] = static_cast<double>(rings);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SliceMissingAllButOneBox)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_UnchangedSliceRedraw(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0);
  KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
  slice->getSectionProfile();
  for (auto _ : state)
    benchmark::DoNotOptimize(slice->getSectionProfile());
  state.counters["kept"] = slice->sliceImp()->hasCachedProfile() ? 1 : 0;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnchangedSliceRedraw)->RangeMultiplier(10)->Range(1000, 10000)->Complexity();

/// The part of the view around the first ten boxes, where a cut's lines are
/// far enough apart to be told from one another.
KyGiEyeBox firstBoxesWindow(const KyGiRenderOptions& options)
{
  const KyGeMatrix3d toEye = KyGiPictureFit(KyGiEyeBox{0, 0, 1, 1}, options).worldToEye();
  KyGiEyeBox window;
  for (double x : {-1.0, 31.0})
    for (double y : {-1.0, 4.0})
      for (double z : {-1.0, 3.0}) {
        const KyGePoint3d eye = KyGePoint3d(x, y, z).transformBy(toEye);
        window.minX = std::min(window.minX, eye.x);
        window.minY = std::min(window.minY, eye.y);
        window.maxX = std::max(window.maxX, eye.x);
        window.maxY = std::max(window.maxY, eye.y);
      }
  return window;
}

/// What QorSliceAdd does once the objects are picked: a new slice in the
/// drawing, the boxes attached to it, and the area of its cut.
void BM_SliceAddThroughBoxes(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0);
  double area = 0;
  for (auto _ : state) {
    auto made = std::make_unique<QorDbSlice>();
    made->setLocation(KyGePoint3d(-1, -1, 1));
    made->setDatabaseDefaults(&drawing.db);
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing.db.modelSpaceId(), KyDbOpenMode::eForWrite);
      space->appendKyDbEntity(id, std::move(made));
    }
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
    slice->addObjects(drawing.boxes);
    slice->getArea(area);
  }
  state.counters["area"] = area;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SliceAddThroughBoxes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// The drawing of boxes and their slice pictured in wire from the south-west
/// about its first boxes; each round cuts every box afresh.
void BM_SlicedDrawingPicture(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0);
  const QorBenchPicture picture("QorSliceBench-" + std::to_string(state.range(0)));
  KyGiRenderOptions options;
  options.view = KyGiNamedView::kSWIso;
  options.mode = KyGiRenderMode::kWire;
  options.window = firstBoxesWindow(options);
  KyGiRenderReport report;
  for (auto _ : state) {
    {
      KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
      slice->sliceImp()->invalidateProfile();
    }
    if (kygiRenderDatabase(&drawing.db, picture.path(), options, &report) != Kymo::eOk) {
      state.SkipWithError("the picture could not be written");
      break;
    }
  }
  if (report.drawn != std::size_t(state.range(0)) + 1 || report.notDrawnCount() != 0)
    state.SkipWithError("not every entity was drawn into the picture");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlicedDrawingPicture)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
