// bench/definitions/Qor2dSectionBench.cpp - 2d sections of 1k to 100k
// segments (ten pieces on each of s/10 parallel lines) taking over s/100
// edits of an earlier result: half recoloured lines found exactly, half
// added lines overlaid on the pieces they cross; and the same sections
// drawn under 1 to 16 hiding regions, each a strip across every line, into
// a stream that counts the lines reaching it (time grows as s*r).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbDispRep2dSection.h"
#include "QorGeRing.h"
#include "QorStreamKymo.h"

namespace {

void registerClasses()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

/// Ten pieces of 10 on each of s/10 lines one unit apart.
void generate(QorDb2dSection& section, int segments)
{
  for (int i = 0; i < segments; ++i) {
    const double y = i / 10, x = 10.0 * (i % 10);
    section.addSegment({x, y}, {x + 10, y}, KyDbObjectId(), 0, 0, QorSectionList::eLinework, false,
                       false);
  }
}

/// The purged copy of an edited result: every 100th piece recoloured, and
/// as many added lines across two pieces each.
void edits(QorDb2dSection& copy, int segments)
{
  for (int i = 0; i < segments; i += 100) {
    const double y = i / 10, x = 10.0 * (i % 10);
    copy.addSegment({x, y}, {x + 10, y}, KyDbObjectId(), 4, 0, QorSectionList::eLinework, false,
                    true);
    copy.addSegment({x + 5, y + 5}, {x + 15, y + 5}, KyDbObjectId(), 5, 0,
                    QorSectionList::eLinework, true, false);
  }
}

void BM_TransferEdits(benchmark::State& state)
{
  registerClasses();
  const int segments = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    QorDb2dSection section, copy;
    generate(section, segments);
    edits(copy, segments);
    state.ResumeTiming();
    section.transferEdits(copy, true, true, true);
    benchmark::DoNotOptimize(copy.segmentCount());
  }
  state.SetComplexityN(segments);
}
BENCHMARK(BM_TransferEdits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

/// Counts what reaches it and keeps nothing.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  std::int64_t lines = 0;
};

/// The library's services, which drawing asks for.
void setUpServices()
{
  static QorAppOvx app("Qor2dSectionBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerClasses();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// `count` hiding strips half a unit wide across all `rows` lines, spread
/// over x 0 to 100 so that none touches a piece's end.
void addStrips(QorDb2dSection& section, int count, int rows)
{
  for (int k = 0; k < count; ++k) {
    const double x = 100.0 * k / count + 0.3;
    auto profile = std::make_unique<QorGeProfile>();
    profile->addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{x, -1}, {x + 0.5, -1}, {x + 0.5, rows + 1.0}, {x, rows + 1.0}}));
    auto region = std::make_unique<Qor2dSectionHatchRegion>();
    region->setProfile(std::move(profile));
    region->setFlag(Qor2dSectionHatchRegion::kAppliesToLinework, true);
    region->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
    section.addHatchRegion(std::move(region));
  }
}

void BM_DrawUnderRegions(benchmark::State& state)
{
  setUpServices();
  const int segments = static_cast<int>(state.range(0));
  const int regions = static_cast<int>(state.range(1));
  KyDbDatabase db(true);
  QorDb2dSection section;
  section.setDatabaseDefaults(&db);
  section.setStyleId(defaultSectionStyleId(&db));
  generate(section, segments);
  addStrips(section, regions, segments / 10);
  QorDbDispRep2dSection rep;
  CountingStream stream(&db);
  for (auto _ : state) {
    stream.pushObject(&section);
    benchmark::DoNotOptimize(rep.draw(&stream));
    stream.popObject();
  }
  // Every strip splits the one piece it crosses on each line in two.
  if (stream.lines != state.iterations() * (segments + std::int64_t(regions) * segments / 10))
    state.SkipWithError("the strips did not cut the line work as expected");
  state.counters["lines_per_draw"] = double(stream.lines) / double(state.iterations());
  state.SetComplexityN(std::int64_t(segments) * regions);
}
BENCHMARK(BM_DrawUnderRegions)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 4, 16}})
    ->ArgNames({"s", "r"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
