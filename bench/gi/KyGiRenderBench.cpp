// KyGiRenderBench.cpp - a drawing of lines, circles, arcs, lightweight
// polylines, texts and references to a block of six entities, saved as DXF,
// then opened and drawn into a PNG, SVG or PDF picture: time and peak memory
// beside the targets (open plus picture of 110k entities in 1.2 s, linear in
// the entities; peak memory at most twice the drawing's own).
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "../BenchMain.h"
#include "../BenchMemory.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGiBenchEntities.h"
#include "KyGiRenderer.h"

namespace {

constexpr double kTargetSecondsPer110k = 1.2;
constexpr double kTargetPeakOverDrawing = 2.0;
/// An open 2d drawing program opened a drawing of 100k such entities and
/// printed it as PDF in 22.3 s, timed by bench/dxf-peers beside us on this
/// machine (3 January 2027); we aim at 50 times faster (447 ms), both scaling
/// with the entities.
constexpr double kPeerPdfSecondsPer100k = 22.3;
constexpr double kTimesFasterThanPeer = 50.0;

/// Entities on a grid of 3-unit cells, 1000 to a row; every eleventh is a
/// reference to a block of six.
void fill(KyDbDatabase& db, std::int64_t count)
{
  KyDbObjectId block, id;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Desk");
    blocks->add(std::move(record), block);
    KyDbOpenGuard<KyDbBlockTableRecord> desk(block, KyDbOpenMode::eForWrite);
    for (int kind = 0; kind < 6; ++kind)
      desk->appendKyDbEntity(id, kygiBenchEntity(kind % 5, 0.2 * kind, 0.1 * kind, kind));
  }
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = double(i % 1000) * 3, y = double(i / 1000) * 3;
    if (i % 11 == 10)
      space->appendKyDbEntity(id,
                              std::make_unique<KyDbBlockReference>(KyGePoint3d(x, y, 0), block));
    else
      space->appendKyDbEntity(id, kygiBenchEntity(int(i % 11 % 5), x, y, i));
  }
}

using BenchMemory::resetPeak;
using BenchMemory::statusBytes;

const char* const kExtensions[] = {"png", "svg", "pdf"};

void BM_OpenAndRender(benchmark::State& state)
{
  const std::int64_t count = state.range(0);
  const std::string stem =
      (std::filesystem::temp_directory_path() / ("kygi-bench-" + std::to_string(::getpid())))
          .string();
  const std::string drawing = stem + ".dxf", picture = stem + "." + kExtensions[state.range(1)];
  {
    KyDbDatabase db;
    fill(db, count);
    if (db.dxfOut(drawing) != Kymo::eOk) {
      state.SkipWithError("can't write the drawing");
      return;
    }
  }
  using Clock = std::chrono::steady_clock;
  double openSeconds = 0.0, renderSeconds = 0.0, drawingBytes = 0.0, peakBytes = 0.0,
         renderPeakBytes = 0.0;
  for (auto _ : state) {
    resetPeak();
    const std::size_t before = statusBytes("VmRSS:");
    const auto start = Clock::now();
    auto db = std::make_unique<KyDbDatabase>(false);
    if (db->readDxfFile(drawing) != Kymo::eOk) {
      state.SkipWithError("can't read the drawing");
      break;
    }
    const auto opened = Clock::now();
    const std::size_t afterOpen = statusBytes("VmRSS:");
    drawingBytes = double(afterOpen - before);
    peakBytes = double(statusBytes("VmHWM:") - before);
    resetPeak();
    if (kygiRenderDatabase(db.get(), picture, {}) != Kymo::eOk) {
      state.SkipWithError("can't draw the picture");
      break;
    }
    const auto drawn = Clock::now();
    renderPeakBytes = double(statusBytes("VmHWM:") - before);
    openSeconds += std::chrono::duration<double>(opened - start).count();
    renderSeconds += std::chrono::duration<double>(drawn - opened).count();
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  const double pictureBytes = double(std::filesystem::file_size(picture));
  std::filesystem::remove(drawing);
  std::filesystem::remove(picture);
  const double iterations = double(state.iterations());
  state.counters["open_s"] = openSeconds / iterations;
  state.counters["render_s"] = renderSeconds / iterations;
  state.counters["target_s"] = kTargetSecondsPer110k * double(count) / 110'000.0;
  state.counters["drawing_MB"] = drawingBytes / 1e6;
  state.counters["picture_MB"] = pictureBytes / 1e6;
  // The peak of opening (its file buffer) and of drawing, each over the drawing's own.
  state.counters["openPeakOverDrawing"] = drawingBytes > 0 ? peakBytes / drawingBytes : 0.0;
  state.counters["peakOverDrawing"] = drawingBytes > 0 ? renderPeakBytes / drawingBytes : 0.0;
  state.counters["targetPeakOverDrawing"] = kTargetPeakOverDrawing;
  if (state.range(1) == 2) {
    const double peer = kPeerPdfSecondsPer100k * double(count) / 100'000.0;
    state.counters["peer_s"] = peer;
    state.counters["peerTarget_s"] = peer / kTimesFasterThanPeer;
  }
}

/// The picture alone, of a drawing made in memory: what drawing costs
/// without the file's reading. CPU times count every thread: a PDF's content
/// is compressed on a thread of its own.
void BM_Render(benchmark::State& state)
{
  const std::int64_t count = state.range(0);
  const std::string picture =
      (std::filesystem::temp_directory_path() /
       ("kygi-bench-" + std::to_string(::getpid()) + "." + kExtensions[state.range(1)]))
          .string();
  KyDbDatabase db;
  fill(db, count);
  for (auto _ : state)
    if (kygiRenderDatabase(&db, picture, {}) != Kymo::eOk) {
      state.SkipWithError("can't draw the picture");
      break;
    }
  std::filesystem::remove(picture);
  state.counters["target_s"] = kTargetSecondsPer110k * double(count) / 110'000.0;
  state.counters["entities_per_s"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_Render)
    ->ArgNames({"entities", "png0svg1pdf2"})
    ->ArgsProduct({{1'000, 10'000, 100'000, 1'000'000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_OpenAndRender)
    ->ArgNames({"entities", "png0svg1pdf2"})
    ->ArgsProduct({{1'000, 10'000, 100'000, 1'000'000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int main(int argc, char** argv)
{
  return BenchMain::run(argc, argv, fill);
}
