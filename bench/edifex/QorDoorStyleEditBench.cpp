// bench/edifex/QorDoorStyleEditBench.cpp - one change of a door style's frame
// in a drawing of 1k to 100k doors of that style and as many of another, as
// the door style sheet or "-QorDoorStyle" makes it: the style written and
// closed, the doors of the style told through the relation graph and drawn
// anew. The time follows the doors of the style only (aim: 10k under 0.5 s);
// the counter "otherDoorsRedrawn" stays 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// The doors a change reached.
class RedrawnDoors : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    if (QorDbDoor::cast(object))
      ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

KyDbObjectId addStyle(KyDbDatabase* database, const char* name)
{
  QorDictDoorStyle styles(database);
  KyDbObjectId id;
  if (styles.isValid())
    styles.setAt(name, std::make_unique<QorDbDoorStyle>(), &id);
  return id;
}

/// The doors of the style, free in the current space, drawn with its frame.
std::set<KyDbObjectId> appendDoors(KyDbObjectId style, std::int64_t count)
{
  std::set<KyDbObjectId> doors;
  for (std::int64_t i = 0; i < count; ++i) {
    auto door = std::make_unique<QorDbDoor>();
    door->setStyleId(style);
    door->setFrameWidth(QorDbOpenFiller::kFrameOfStyle);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(door), id);
    doors.insert(id);
  }
  return doors;
}

void BM_ChangeDoorStyleFrame(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  const KyDbObjectId edited = addStyle(database, "Edited"), other = addStyle(database, "Other");
  const std::set<KyDbObjectId> ours = appendDoors(edited, state.range(0));
  const std::set<KyDbObjectId> theirs = appendDoors(other, state.range(0));
  RedrawnDoors redrawn;
  database->addReactor(&redrawn);
  double frame = 50.0;
  for (auto _ : state) {
    frame = frame == 50.0 ? 60.0 : 50.0;
    KyDbOpenGuard<QorDbDoorStyle>(edited, KyDbOpenMode::eForWrite)->setFrameWidth(frame);
  }
  database->removeReactor(&redrawn);
  std::size_t others = 0, reached = 0;
  for (KyDbObjectId id : redrawn.ids) {
    others += theirs.count(id);
    reached += ours.count(id);
  }
  state.counters["otherDoorsRedrawn"] = double(others);
  state.counters["doorsRedrawn"] = double(reached);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChangeDoorStyleFrame)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
