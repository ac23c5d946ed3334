// bench/edifex/QorOpeningProfileBench.cpp - the edited custom shape of a door
// style saved in a drawing of 1k to 100k doors of that style and as many of
// another style of its own profile: the edit begun on one door, its edit
// profile reshaped, the edit saved through the handler. The time follows the
// doors of the style only (aim: 10k under 0.5 s); the counter
// "otherDoorsRedrawn" stays 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdifexStyles.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorOpeningStyles.h"
#include "QorSpaces.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"

#include "../QorBenchModules.h"

namespace {

class ProfileRedrawnDoors : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    if (QorDbDoor::cast(object))
      ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

std::unique_ptr<QorGeProfile> profileRectangle(double width)
{
  auto shape = std::make_unique<QorGeProfile>();
  qorAddRectangleRing(width, 2100, 0.0, KyGeVector2d(), *shape);
  return shape;
}

/// A door style of the custom shape with a profile of its own.
KyDbObjectId addProfiledStyle(KyDbDatabase* database, const char* name)
{
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(database);
  const std::unique_ptr<QorGeProfile> shape = profileRectangle(900);
  definition->setProfile(*shape, true, shape->averageRingCentroid());
  QorDictProfileDef definitions(database);
  KyDbObjectId profile, style;
  if (!definitions.isValid() ||
      definitions.setAt(name, std::move(definition), &profile) != Kymo::eOk)
    return {};
  auto record = std::make_unique<QorDbDoorStyle>();
  record->setProfileId(profile);
  record->setShapeCode(QorOpeningShape::kCustom);
  QorDictDoorStyle styles(database);
  if (styles.isValid())
    styles.setAt(name, std::move(record), &style);
  return style;
}

std::set<KyDbObjectId> appendProfiledDoors(KyDbObjectId style, std::int64_t count)
{
  std::set<KyDbObjectId> doors;
  for (std::int64_t i = 0; i < count; ++i) {
    auto door = std::make_unique<QorDbDoor>();
    door->setStyleId(style);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(door), id);
    doors.insert(id);
  }
  return doors;
}

/// Gives the running edit's edit profile the shape, as its grips would.
void reshapeEditProfile(KyDbObjectId door, double width)
{
  KyDbObjectId editorId, shownId;
  if (!qorGetInplaceEditorForObject(door, editorId))
    return;
  if (KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor && editor->editor()->componentCount() > 0)
    shownId = editor->editor()->componentAt(0)->objectId();
  const std::unique_ptr<QorGeProfile> shape = profileRectangle(width);
  if (KyDbOpenGuard<QorDbEditInPlaceProfile> shown(shownId, KyDbOpenMode::eForWrite); shown)
    shown->setProfile(shape.get());
}

void BM_SaveDoorStyleProfileEdit(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  const KyDbObjectId edited = addProfiledStyle(database, "Edited");
  const KyDbObjectId other = addProfiledStyle(database, "Other");
  const std::set<KyDbObjectId> ours = appendProfiledDoors(edited, state.range(0));
  const std::set<KyDbObjectId> theirs = appendProfiledDoors(other, state.range(0));
  const KyDbObjectId door = *ours.begin();
  ProfileRedrawnDoors redrawn;
  double width = 900.0;
  for (auto _ : state) {
    state.PauseTiming();
    width = width == 900.0 ? 1000.0 : 900.0;
    qorRunOpeningShapeProfileHandler(door, QorUiInplaceEditorCommandHandler::kBegin);
    reshapeEditProfile(door, width);
    database->addReactor(&redrawn);
    state.ResumeTiming();
    qorEndOpeningShapeProfileEdit(door, true);
    state.PauseTiming();
    database->removeReactor(&redrawn);
    state.ResumeTiming();
  }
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
BENCHMARK(BM_SaveDoorStyleProfileEdit)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
