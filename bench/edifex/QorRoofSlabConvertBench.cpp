// bench/edifex/QorRoofSlabConvertBench.cpp - every face of a roof made a
// roof slab, for hip roofs on a circle whose faces are worked out before the
// clock starts: of one slope, faces from the library's skeleton (1k and 10k
// edges; the skeleton itself takes minutes at 100k), and of alternating
// slopes, faces from the lowest of their planes (1k to 100k). Linear in the
// faces and their corners; the aim: 10k faces under 2 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyApDocManager.h"
#include "QorDbRoof.h"
#include "QorDbSlabBase.h"
#include "QorEdifexStyles.h"
#include "QorRoofSlabConvert.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// A hip roof of `n` edges on a circle 200 m across, 30 degrees (every other
/// edge 40 with `alternate`), eaves 300 out.
std::unique_ptr<QorDbRoof> hipRoofOf(int n, bool alternate)
{
  QorRoofEdges edges;
  std::vector<KyGePoint2d> corners;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    corners.emplace_back(100000.0 * std::cos(a), 100000.0 * std::sin(a));
  }
  for (int i = 0; i < n; ++i) {
    QorRoofEdge edge(corners[std::size_t(i)], corners[std::size_t((i + 1) % n)]);
    const double slope = (alternate && i % 2 == 1 ? 40.0 : 30.0) * std::numbers::pi / 180.0;
    if (edge.setSlopes(2700, slope, 0, 0, false, 1e-9) != Kymo::eOk ||
        edge.setOverhang(300) != Kymo::eOk)
      return nullptr;
    edges.append(edge);
  }
  auto roof = std::make_unique<QorDbRoof>();
  if (roof->setEdges(edges) != Kymo::eOk)
    return nullptr;
  return roof;
}

void roofSlabsFromRoof(benchmark::State& state, bool alternate)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbObjectId roofId, styleId;
  {
    std::unique_ptr<QorDbRoof> roof = hipRoofOf(int(state.range(0)), alternate);
    QorDictRoofSlabStyle styles(document->database());
    if (roof)
      roof->geometry();
    if (!roof || !styles.isValid(false) ||
        qorAppendToCurrentSpace(std::move(roof), roofId) != Kymo::eOk) {
      state.SkipWithError("the roof wasn't made");
      return;
    }
    styleId = styles.getStandardRecordId();
  }
  std::size_t faces = 0;
  for (auto _ : state) {
    KyDbObjectIdArray made;
    if (!qorRoofSlabsFromRoof(roofId, styleId, made)) {
      state.SkipWithError("the roof wasn't converted");
      break;
    }
    faces = made.size();
    state.PauseTiming();
    for (KyDbObjectId id : made)
      if (KyDbOpenGuard<KyDbEntity> slab(id, KyDbOpenMode::eForWrite); slab)
        slab->erase();
    state.ResumeTiming();
  }
  state.counters["faces"] = double(faces);
  state.SetComplexityN(state.range(0));
  kyDocManagerPtr()->closeAll();
}
void BM_RoofSlabsFromSkeletonRoof(benchmark::State& state)
{
  roofSlabsFromRoof(state, false);
}
BENCHMARK(BM_RoofSlabsFromSkeletonRoof)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RoofSlabsFromEnvelopeRoof(benchmark::State& state)
{
  roofSlabsFromRoof(state, true);
}
BENCHMARK(BM_RoofSlabsFromEnvelopeRoof)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
