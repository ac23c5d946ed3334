// bench/display/QorMaterialsBench.cpp - the material paths that grow with a
// drawing: tagging a body of F faces by box projection (linear in F), the
// face pick on n collected boxes (one tree build, then logarithmic picks),
// and collecting 100 to 100k boxes of one material chained (linear) or
// united (about n log n).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyGeMatrix3d.h"
#include "KyGeVector3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbMaterialDef.h"
#include "QorFaceKinds.h"
#include "QorStreamCollectMaterials.h"

namespace {

void setUpLibrary()
{
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

/// n unit boxes in a row, each overlapping the next by half.
void drawRow(QorStreamCollectMaterials& stream, KyDbObjectId material, std::int64_t n)
{
  stream.pushMaterialId(material);
  for (std::int64_t i = 0; i < n; ++i)
    stream.body(Formix::Body::box({0.5 * double(i), 0, 0}, {1, 1, 1}), nullptr);
  stream.popMaterial(true);
}

void collect(benchmark::State& state, bool unite)
{
  setUpLibrary();
  KyDbDatabase db;
  const KyDbObjectId material = qorStandardMaterialDefId(&db);
  for (auto _ : state) {
    QorStreamCollectMaterials stream(&db);
    stream.setUniteBodies(unite);
    drawRow(stream, material, state.range(0));
    benchmark::DoNotOptimize(stream.volumeOf(material));
  }
  state.SetComplexityN(state.range(0));
}

void BM_CollectChained(benchmark::State& state)
{
  collect(state, false);
}
BENCHMARK(BM_CollectChained)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_CollectUnited(benchmark::State& state)
{
  collect(state, true);
}
BENCHMARK(BM_CollectUnited)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oNLogN);

/// A faceted sphere of about that many faces: k facets round and k / 2 up
/// give k² / 2, where a cylinder would need more facets round than the
/// modeller makes.
Formix::Body facetedBody(std::int64_t faces)
{
  const int round = std::max(4, int(std::lround(std::sqrt(2.0 * double(faces)))));
  return Formix::Body::sphere({0, 0, 0}, 1.0, round);
}

void BM_TagBoxProjection(benchmark::State& state)
{
  Formix::Body body = facetedBody(state.range(0));
  for (auto _ : state)
    qorTagFacesBoxProjection(body, KyGeMatrix3d::kIdentity);
  state.SetComplexityN(body.faceCount());
}
BENCHMARK(BM_TagBoxProjection)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_FacePick(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  const KyDbObjectId material = qorStandardMaterialDefId(&db);
  QorStreamCollectMaterials stream(&db);
  stream.pushMaterialId(material);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    Formix::Body box = Formix::Body::box({2.0 * double(i), 0, 0}, {1, 1, 1});
    qorTagFacesByFrame(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, box);
    stream.body(box, nullptr);
  }
  stream.popMaterial(true);
  const Formix::Face* face = nullptr;
  KyDbObjectId found;
  bool matched = false;
  // The first picks build the trees, the stream's and each body's.
  for (std::int64_t i = 0; i < state.range(0); ++i)
    stream.findFaceAt(face, found, {2.0 * double(i) + 0.5, 0.5, 1.0}, material, 0xFF, matched);
  std::int64_t i = 0;
  for (auto _ : state) {
    const double x = 2.0 * double(i++ % state.range(0)) + 0.5;
    benchmark::DoNotOptimize(
        stream.findFaceAt(face, found, {x, 0.5, 1.0}, material, 0xFF, matched));
    benchmark::DoNotOptimize(
        stream.findFaceAt(face, found, {x, 0.5, 9.0}, material, 0xFF, matched));
  }
  state.SetComplexityN(state.range(0) * 6);
}
BENCHMARK(BM_FacePick)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oLogN);

} // namespace

BENCHMARK_MAIN();
