// QorBodyMapperBench.cpp - a material's surface hatch laid on every facet of
// a cylinder of 1k to 64k facets (the modeller's most). Faces are sorted
// once and each facet finds its cylinder in a table of the body's few
// surfaces, so time per face stays flat.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbDatabase.h"
#include "KyDbHatch.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbMaterialDef.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorStreamKymo.h"

namespace {

/// Counts the hatches drawn into it and drops everything else.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    hatches += KyDbHatch::cast(entity) != nullptr;
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  bool wantsMappedOutput() const override { return false; }
  std::int64_t hatches = 0;
};

/// A material view whose surface hatch goes on faces of class 8.
struct HatchedMaterial {
  HatchedMaterial()
  {
    static const bool registered = [] {
      registerModuleClasses(gQorCoreModule, qorCoreAppName());
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    QorDict records("QOR_BENCH_PROPS", QorDbDispProps::desc(), nullptr, false, &db);
    QorDict reps("QOR_BENCH_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    if (!records.isValid() || !reps.isValid())
      return;
    auto props = std::make_unique<QorDbDispPropsMaterial>();
    props->hatchComponent(1)->setPatternType(QorDispCompHatch::kUserDefined);
    props->hatchComponent(1)->setSpacing(0.25);
    props->hatchComponent(1)->setVisible(true);
    props->setFaceMask(8);
    KyDbObjectId propsId;
    records.setAt("Faces", std::move(props), &propsId);
    auto rep = std::make_unique<QorDbDispRepMaterial>();
    rep->setDispPropsId(propsId);
    reps.setAt("Faces", std::move(rep), &repId);
  }
  KyDbDatabase db;
  KyDbObjectId repId;
};

void hatchFacets(benchmark::State& state)
{
  const auto count = state.range(0);
  HatchedMaterial hatched;
  KyDbOpenGuard<QorDbMaterialDef> material(qorStandardMaterialDefId(&hatched.db),
                                           KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> view(hatched.repId, KyDbOpenMode::eForRead);
  CountingStream stream(&hatched.db);
  stream.pushMaterialDisplayRep(view.get());
  stream.pushDisplayRep(view.get());
  stream.pushMaterial(material.get());
  Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 1)), 1.0, int(count));
  const Formix::Face* first = cylinder.faceList();
  for (Formix::Face* f = cylinder.faceList(); f; f = f->next() == first ? nullptr : f->next())
    f->setAttrib(f->surface() ? 8 : 1);
  for (auto _ : state) {
    stream.body(cylinder, nullptr);
    benchmark::DoNotOptimize(stream.hatches);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(hatchFacets)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
