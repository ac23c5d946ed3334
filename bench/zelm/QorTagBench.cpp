// QorTagBench.cpp - the tag procedure over 1k to 100k free doors: the anchor
// check of the selection and one tag per door, each held to its door by an
// opening tag anchor and placed from it. Linear in the doors: 10k doors are
// tagged well under 2 s.
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorBenchModules.h"
#include "QorDbAnchorTag.h"
#include "QorDbMvBlockDef.h"
#include "QorDbOpenings.h"
#include "QorSpaces.h"
#include "QorUiCmdTag.h"
#include "QorZelmServices.h"

namespace {

/// Doors in rows of 100, a tag definition for them.
struct TagBenchDrawing {
  KyDbDatabase db;
  KyDbObjectIdArray doors;
  KyDbObjectId definition;
};

TagBenchDrawing& tagBenchDrawing(int doors)
{
  static std::map<int, std::unique_ptr<TagBenchDrawing>> drawings;
  auto& made = drawings[doors];
  if (made)
    return *made;
  made = std::make_unique<TagBenchDrawing>();
  TagBenchDrawing& d = *made;
  for (int i = 0; i < doors; ++i) {
    auto door = std::make_unique<QorDbDoor>();
    door->setLocation({2000.0 * (i % 100), 2000.0 * (i / 100), 0});
    KyDbObjectId id;
    qorAppendToModelSpace(std::move(door), id, &d.db);
    d.doors.push_back(id);
  }
  qorZelmServices()->tagBuilder(QorDbDoor::desc())->createDefinition(&d.db, "QOR_DOOR_TAG");
  if (QorDictMvBlockDef definitions(&d.db); definitions.isValid())
    definitions.getAt("QOR_DOOR_TAG", d.definition);
  return d;
}

void BM_TagEveryDoor(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorZelmCore40") || !qorZelmServices()) {
    state.SkipWithError("the regional library does not load");
    return;
  }
  TagBenchDrawing& d = tagBenchDrawing(int(state.range(0)));
  hostApplicationServices()->setWorkingDatabase(&d.db);
  QorUiCmdDoorTag group;
  int tagged = 0;
  for (auto _ : state) {
    tagged = 0;
    if (!group.checkAnchors(d.doors)) {
      state.SkipWithError("a door is not free");
      return;
    }
    for (KyDbObjectId door : d.doors)
      tagged += group.tagObject(door, d.definition, QorDbAnchorOpeningTag::desc(), KyGeScale3d(1.0),
                                qorTagRotation(0.0, 0.0, 0.0));
  }
  state.counters["tagged"] = double(tagged);
  state.counters["door"] =
      benchmark::Counter(double(d.doors.size()) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TagEveryDoor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
