// KyDbDxfBench.cpp - DXF text written and read for drawings of lines, circles,
// arcs and texts: MB/s both ways and the peak memory of a read against the text size.
#include <sys/resource.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "KyDbAccess.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"

namespace {
void fill(KyDbDatabase& db, std::int64_t count)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = double(i) * 0.37, y = double(i % 1000) * 1.1;
    switch (i % 4) {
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
    default: {
      auto text = std::make_unique<KyDbText>();
      text->setPosition(KyGePoint3d(x, y, 0));
      text->setTextString("Room " + std::to_string(i));
      space->appendKyDbEntity(id, std::move(text));
    }
    }
  }
}

long peakKilobytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_DxfWrite(benchmark::State& state)
{
  KyDbDatabase db;
  fill(db, state.range(0));
  std::string text, message;
  for (auto _ : state) {
    kydbDxfText(db, text, message);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_DxfRead(benchmark::State& state)
{
  std::string text, message;
  {
    KyDbDatabase db;
    fill(db, state.range(0));
    kydbDxfText(db, text, message);
  }
  const long before = peakKilobytes();
  long growth = 0;
  for (auto _ : state) {
    KyDbDatabase db(false);
    KyDbAccess::contents(db).suppressUndo = true;
    kydbReadDxf(db, text, message);
    growth = std::max(growth, peakKilobytes() - before);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["MB"] = double(text.size()) / 1e6;
  // The process's peak grows only once; later sizes report what they add beyond it.
  state.counters["peakGrowthPerTextByte"] = double(growth) * 1024.0 / double(text.size());
}
} // namespace

BENCHMARK(BM_DxfWrite)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfRead)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
