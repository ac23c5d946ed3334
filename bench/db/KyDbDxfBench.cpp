// KyDbDxfBench.cpp - DXF text written and read for drawings of lines, circles,
// arcs, polylines, texts and block references, and for files as other
// programs write them, also opened and saved as the host program does: MB/s
// both ways against the target, the peak heap and the process's peak of a read
// against the file size, and the times against those of the peer DXF library.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "../BenchMain.h"
#include "../BenchMemory.h"
#include "KyApDocManager.h"
#include "KyDbAccess.h"
#include "KyDbBenchHeap.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbForeignDxf.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyHeap.h"

namespace {
/// The speed both ways the exchange format aims at, shown beside each figure.
constexpr double kTargetMBps = 150.0;
/// The most memory reading a file may take, against the file's size.
constexpr double kTargetPeakPerFileByte = 1.5;
/// The most the process may grow by while it reads a file, against the file's size.
constexpr double kTargetProcessPeakPerFileByte = 1.3;

/// The peer DXF library read and wrote the 100k-entity drawing of `fill` in
/// 7.7 s and 4.0 s, timed by bench/dxf-peers beside us on this machine (3 January
/// 2027); we aim at 60 times faster both ways (128 ms and 67 ms). Both scale
/// with the entities.
constexpr double kPeerReadSecondsPer100k = 7.7, kPeerWriteSecondsPer100k = 4.0;
constexpr double kTimesFasterThanPeer = 60.0;

/// The peer's time for the drawing and ours to aim at, beside the figure.
void reportPeer(benchmark::State& state, double peerSecondsPer100k)
{
  const double peer = peerSecondsPer100k * double(state.range(0)) / 100'000.0;
  state.counters["peer_s"] = peer;
  state.counters["target_s"] = peer / kTimesFasterThanPeer;
}

/// A drawing of lines, circles, arcs, polylines, texts and block references in turn.
void fill(KyDbDatabase& db, std::int64_t count)
{
  KyDbObjectId door, id;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Door");
    blocks->add(std::move(record), door);
  }
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = double(i) * 0.37, y = double(i % 1000) * 1.1;
    switch (i % 6) {
    case 0:
      space->appendKyDbEntity(
          id, std::make_unique<KyDbLine>(KyGePoint3d(x, y, 0), KyGePoint3d(x + 1.5, y + 2.25, 0)));
      break;
    case 1:
      space->appendKyDbEntity(
          id, std::make_unique<KyDbCircle>(KyGePoint3d(x, y, 0), KyGeVector3d(0, 0, 1), 0.75));
      break;
    case 2:
      space->appendKyDbEntity(id, std::make_unique<KyDbArc>(KyGePoint3d(x, y, 0),
                                                            KyGeVector3d(0, 0, 1), 2, 0.25, 1.75));
      break;
    case 3: {
      auto polyline = std::make_unique<KyDbPolyline>();
      for (unsigned k = 0; k < 4; ++k)
        polyline->addVertexAt(k, KyGePoint2d(x + k, y + (k % 2) * 0.5), k == 1 ? 0.5 : 0.0);
      space->appendKyDbEntity(id, std::move(polyline));
      break;
    }
    case 4: {
      auto text = std::make_unique<KyDbText>();
      text->setPosition(KyGePoint3d(x, y, 0));
      text->setTextString("Room " + std::to_string(i));
      space->appendKyDbEntity(id, std::move(text));
      break;
    }
    default:
      space->appendKyDbEntity(id, std::make_unique<KyDbBlockReference>(KyGePoint3d(x, y, 0), door));
    }
  }
}

/// The bytes of the file each iteration made or read, beside the target speed.
void reportSpeed(benchmark::State& state, double bytes)
{
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
  state.counters["MB"] = bytes / 1e6;
  state.counters["targetMBps"] = kTargetMBps;
}

std::string benchFile(const char* kind)
{
  return (std::filesystem::temp_directory_path() /
          ("kydb-bench-" + std::string(kind) + std::to_string(::getpid()) + ".dxf"))
      .string();
}

// The text streams into a file as saving writes it (through the writer's
// buffer), without the wait for the disk that the save's figure holds.
void measureWrite(benchmark::State& state, const KyDbDatabase& db)
{
  const std::string file = benchFile("write-");
  std::string message;
  for (auto _ : state) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (kydbWriteDxf(db, out, message) != Kymo::eOk)
      state.SkipWithError(message.c_str());
  }
  reportSpeed(state, double(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

void BM_DxfWrite(benchmark::State& state)
{
  KyDbDatabase db;
  fill(db, state.range(0));
  measureWrite(state, db);
  reportPeer(state, kPeerWriteSecondsPer100k);
}

void reportRead(benchmark::State& state, double bytes, std::size_t growth)
{
  reportSpeed(state, bytes);
  // The text streams in through a window on the heap: the peak holds all there is.
  state.counters["peakPerFileByte"] = double(growth) / bytes;
  state.counters["targetPeakPerFileByte"] = kTargetPeakPerFileByte;
}

/// Asked this way, the program reads the file as a program just started does
/// and prints its peak resident bytes and those it had before the read: in the
/// benchmark's own process the allocator keeps the pages of earlier reads.
constexpr const char* kProcessPeakFlag = "--process-peak-of";

int printProcessPeak(const char* file)
{
  const std::size_t before = BenchMemory::statusBytes("VmRSS:");
  KyDbDatabase db(false);
  if (db.readDxfFile(file) != Kymo::eOk)
    return 1;
  std::printf("%zu %zu\n", BenchMemory::statusBytes("VmHWM:"), before);
  return 0;
}

/// The peak of a process of its own that reads the file, against the file's
/// size: the whole process (its libraries too) and what the read added.
void reportProcessPeak(benchmark::State& state, const std::string& file)
{
  const double bytes = double(std::filesystem::file_size(file));
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " +
                              kProcessPeakFlag + " " + file;
  std::unique_ptr<FILE, int (*)(FILE*)> child(::popen(command.c_str(), "r"), ::pclose);
  std::size_t peak = 0, before = 0;
  if (!child || std::fscanf(child.get(), "%zu %zu", &peak, &before) != 2) {
    state.SkipWithError("can't measure a process's peak");
    return;
  }
  state.counters["processPeakPerFileByte"] = double(peak) / bytes;
  state.counters["readPeakPerFileByte"] = double(peak - before) / bytes;
  state.counters["targetProcessPeakPerFileByte"] = kTargetProcessPeakPerFileByte;
}

// Reads the file into a fresh drawing, as opening it does, and removes it; the
// peak counts the text read so far, the parse and the objects made.
void measureRead(benchmark::State& state, const std::string& file)
{
  const double bytes = double(std::filesystem::file_size(file));
  std::size_t growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KyDbDatabase>(false);
    const std::size_t before = KyDbBenchHeap::live();
    KyDbBenchHeap::resetPeak();
    state.ResumeTiming();
    if (db->readDxfFile(file) != Kymo::eOk)
      state.SkipWithError("can't read the drawing");
    state.PauseTiming();
    growth = std::max(growth, KyDbBenchHeap::peak() - before);
    db.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
  reportRead(state, bytes, growth);
}

void BM_DxfRead(benchmark::State& state)
{
  const std::string file = benchFile("");
  KyDbDatabase db;
  fill(db, state.range(0));
  if (db.dxfOut(file) != Kymo::eOk) {
    state.SkipWithError("can't write the drawing");
    return;
  }
  reportProcessPeak(state, file);
  measureRead(state, file);
  reportPeer(state, kPeerReadSecondsPer100k);
}

/// A file as other programs write it (the newest version, every entity kind
/// in rows): read into a fresh drawing, then the drawing written.
void BM_ForeignDxfRead(benchmark::State& state)
{
  const std::string file = benchFile("foreign-");
  std::ofstream(file, std::ios::binary) << KyDbForeignDxf("AC1032", int(state.range(0))).text();
  measureRead(state, file);
}

void BM_ForeignDxfWrite(benchmark::State& state)
{
  KyDbDatabase db(false);
  std::string message;
  if (kydbReadDxf(db, KyDbForeignDxf("AC1032", int(state.range(0))).text(), message) != Kymo::eOk) {
    state.SkipWithError(message.c_str());
    return;
  }
  measureWrite(state, db);
}

/// The file as the host program opens it: a document of its own, closed again
/// after each open, with the memory freed given back to the system, so each open
/// finds its memory as fresh as a program just started does (the allocator keeps
/// the large pages it holds: a program just started faults them once per 2 MB).
void BM_ForeignDxfOpen(benchmark::State& state)
{
  const std::string file = benchFile("open-");
  std::ofstream(file, std::ios::binary) << KyDbForeignDxf("AC1032", int(state.range(0))).text();
  KyApDocManager& documents = *kyDocManagerPtr();
  std::size_t growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kyHeapRelease();
    const std::size_t before = KyDbBenchHeap::live();
    KyDbBenchHeap::resetPeak();
    state.ResumeTiming();
    KyApDocument* doc = documents.openDocument(file);
    state.PauseTiming();
    growth = std::max(growth, KyDbBenchHeap::peak() - before);
    if (!doc || documents.closeDocument(doc) != Kymo::eOk)
      state.SkipWithError("can't open the drawing");
    state.ResumeTiming();
  }
  reportRead(state, double(std::filesystem::file_size(file)), growth);
  std::filesystem::remove(file);
}

/// The drawing saved as the host program saves it: over its old file, which
/// stays whole until the new one is on disk.
void BM_ForeignDxfSave(benchmark::State& state)
{
  const std::string file = benchFile("save-");
  KyDbDatabase db(false);
  std::string message;
  if (kydbReadDxf(db, KyDbForeignDxf("AC1032", int(state.range(0))).text(), message) != Kymo::eOk) {
    state.SkipWithError(message.c_str());
    return;
  }
  for (auto _ : state)
    if (db.saveAs(file) != Kymo::eOk)
      state.SkipWithError(db.lastFileMessage().c_str());
  reportSpeed(state, double(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
} // namespace

// 1k to 1M entities.
BENCHMARK(BM_DxfWrite)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfRead)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);
// Rows of about 55 records and 10 kB: 2.6 MB to 258 MB (2500 and 25000 rows a little larger
// than the target's files of 25 and 250 MB).
BENCHMARK(BM_ForeignDxfRead)->Arg(250)->Arg(2'500)->Arg(25'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForeignDxfWrite)->Arg(250)->Arg(2'500)->Arg(25'000)->Unit(benchmark::kMillisecond);
// A file a little larger than the target's, through the host program's open and save.
BENCHMARK(BM_ForeignDxfOpen)->Arg(2'500)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForeignDxfSave)->Arg(2'500)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  if (argc == 3 && std::string_view(argv[1]) == kProcessPeakFlag)
    return printProcessPeak(argv[2]);
  return BenchMain::run(argc, argv, fill);
}
