// bench/panels/QorGenerateSectionBench.cpp - a 2d section generated from a
// section line through 100 to 10k boxes behind it: the cut, the hidden-line
// run and the line-work written, time per box flat (10k in under 10 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "KyApDocManager.h"
#include "KyDb3dSolid.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDispRepDicts.h"
#include "QorGenerateSection.h"
#include "QorSpaces.h"
#include "QorStream2dSection.h"
#include "QorUiDlgGenerateSection.h"

#include "../QorBenchCounters.h"
#include "../QorBenchModules.h"

namespace {

/// Host solids of 2000 by 3000 by 4000, 5000 apart in rows of 1000.
KyDbObjectIdArray addBoxes(KyDbDatabase& db, std::int64_t count)
{
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const KyGePoint3d low(double(i % 1000) * 5000, double(i / 1000) * 5000, 0);
    auto solid = std::make_unique<KyDb3dSolid>();
    solid->setDatabaseDefaults(&db);
    solid->setBody({1}, KyDbExtents(low, low + KyGeVector3d(2000, 3000, 4000)));
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(solid));
    ids.push_back(id);
  }
  return ids;
}

/// A line in front of the rows of boxes, deep and long enough to see them all.
KyDbObjectId addSectionLine(KyDbDatabase& db, const KyDbObjectIdArray& boxes)
{
  const double rows = double((boxes.size() + 999) / 1000);
  const double columns = double(std::min<std::size_t>(boxes.size(), 1000));
  auto line = std::make_unique<QorDbClipVol>();
  line->setVertices({{-5000, -5000}, {columns * 5000, -5000}});
  line->setLength1(rows * 5000 + 10000);
  line->setLength2(rows * 5000 + 10000);
  line->setHeight(10000);
  line->setLowerExtension(1000);
  line->setDispRepSetId(qorModelDispRepSetId(&db));
  line->setObjectIds(boxes);
  KyDbObjectId id;
  qorAppendToModelSpace(std::move(line), id, &db);
  return id;
}

void eraseSections(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDb2dSection> section(it.objectId(), KyDbOpenMode::eForWrite); section)
      section->erase();
}

/// A drawing of the boxes and the line in front of them, the worksheet filled.
struct SectionScene {
  explicit SectionScene(std::int64_t count)
      : document(kyDocManagerPtr()->newDocument()), db(*document->database())
  {
    qorEnsureDefaultDispRepSets(&db);
    line = addSectionLine(db, addBoxes(db, count));
    qorInitGenerateSectionDialog(sheet, line, nullptr);
    sheet.resultKind = 1;
    sheet.styleId = defaultSectionStyleId(&db);
  }
  ~SectionScene() { kyDocManagerPtr()->closeAll(); }
  KyApDocument* document;
  KyDbDatabase& db;
  KyDbObjectId line;
  QorUiDlgGenerateSection sheet;
};

void BM_TwoDSectionThroughBoxes(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  SectionScene scene(state.range(0));
  KyDbDatabase& db = scene.db;
  int segments = 0;
  for (auto _ : state) {
    qorGenerateSectionFromSheet(scene.sheet, scene.line, QorDbClipVolRes::desc(), nullptr, nullptr,
                                nullptr);
    state.PauseTiming();
    segments = 0;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<QorDb2dSection> section(it.objectId(), KyDbOpenMode::eForRead); section)
          segments += section->segmentCount();
    }
    eraseSections(db);
    state.ResumeTiming();
  }
  // A run that wrote nothing would time only the cut. The first row hides
  // the rows behind it: four lines for each box of that row.
  if (segments < 4 * std::min<std::int64_t>(state.range(0), 1000))
    state.SkipWithError("the section misses edges of the first row");
  state.counters["segments"] = double(segments);
  qorBenchPerItem(state, "per box");
}
BENCHMARK(BM_TwoDSectionThroughBoxes)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// The hidden-line share alone: the cut pieces drawn into the section
/// stream and its hidden lines removed (the cut and the writing untimed), to
/// hold against the modeller's own hidden-line run per face.
void BM_HiddenLinesOfTheSection(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  SectionScene scene(state.range(0));
  std::size_t faces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bool twoD = false;
    QorSectionPieces pieces;
    int subdivisions = 0;
    KyGeMatrix3d matrix;
    if (!qorCollectSectionPieces(scene.sheet, scene.line, twoD, pieces, subdivisions, nullptr,
                                 nullptr, matrix)) {
      state.SkipWithError("the line cut nothing");
      break;
    }
    faces = pieces.size();
    state.ResumeTiming();
    KyGeVector3d offset;
    std::unique_ptr<QorStream2dSection> stream =
        qorCreateSectionStream(scene.line, offset, pieces, {});
    if (stream) {
      benchmark::DoNotOptimize(
          qorDrawSectionPieces(*stream, pieces, scene.line, nullptr, nullptr, matrix));
      stream->releaseRendering();
    }
    state.PauseTiming();
    stream.reset();
    qorDeleteSectionPieces(pieces);
    state.ResumeTiming();
  }
  state.counters["pieces"] = double(faces);
  qorBenchPerItem(state, "per box");
}
BENCHMARK(BM_HiddenLinesOfTheSection)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
