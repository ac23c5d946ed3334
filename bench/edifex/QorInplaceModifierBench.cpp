// bench/edifex/QorInplaceModifierBench.cpp - dragging the grips of a wall's
// modifiers edited in place: an outline vertex of one modifier whose style's
// profile has 1k to 100k vertices, and the location grip of one of 1 to
// 1,000 modifiers of a wall. Each of 100 samples is one final move of the
// grip and the close of the edit profile, which leaves a dragged outline
// to the save. The zigzag's teeth stand closer than the step, so each
// outline sample is a drag the crossing check refuses (aim: a sample under
// 5 ms at 100k vertices and at 1,000 modifiers; figures in
// docs/dev/speed.md).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbWall.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGripFactoryInPlaceEditWallModifier.h"
#include "QorInplaceEditor.h"
#include "QorSpaces.h"
#include "QorUiWallModifierEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "QorWallPartStyles.h"

#include "../QorBenchModules.h"
#include "QorInplaceGripBench.h"

namespace {

/// A profile of `vertices` points from (0,0) to (400,0), a fine zigzag
/// standing 100 to 110 out of the face.
std::unique_ptr<QorGePolyline2d> zigzagProfile(std::int64_t vertices)
{
  std::vector<KyGePoint2d> points{{0, 0}};
  const std::int64_t inner = vertices - 2;
  for (std::int64_t i = 0; i < inner; ++i)
    points.emplace_back(400.0 * double(i + 1) / double(inner + 1), i % 2 == 0 ? 100.0 : 110.0);
  points.emplace_back(400, 0);
  auto profile = std::make_unique<QorGePolyline2d>();
  profile->addPoints(points);
  return profile;
}

/// A wall 1000 a modifier long carrying `count` modifiers of the style,
/// one every 1000 along its first face.
KyDbObjectId addModifiedWall(KyDbDatabase* database, std::int64_t vertices, std::int64_t count)
{
  QorDictWallModStyle styles(database);
  if (!styles.isValid(false))
    return {};
  auto style = std::make_unique<QorDbWallModStyle>();
  style->setProfile(zigzagProfile(vertices));
  KyDbObjectId styleId;
  if (styles.setAt("Zigzag", std::move(style), &styleId) != Kymo::eOk)
    return {};
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(database);
  wall->setLine({0, 0, 0}, {1000.0 * double(count), 0, 0}, KyGeVector3d::kZAxis);
  wall->setWidth(200.0);
  for (std::int64_t i = 0; i < count; ++i) {
    QorWallModifier modifier;
    modifier.styleId = styleId;
    modifier.usesStyle = 1;
    modifier.startOffset = 1000.0 * double(i) + 300.0;
    modifier.length = 400.0;
    modifier.mirrored = 1;
    wall->addWallModifier(modifier);
  }
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  return id;
}

/// The edit profile of the modifier edit begun on the wall.
KyDbObjectId beginModifierEdit(KyDbObjectId wallId)
{
  QorUiWallModifierEditorCmdHandler handler;
  handler.editedObject = wallId;
  handler.newEditor = std::make_unique<QorDbWallModifierEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  if (!handler.run() || handler.componentIds().empty())
    return {};
  return handler.componentIds().front();
}

/// Drags the grip the pick chooses, 100 samples back and forth along X.
template <class Pick>
void dragModifierGrip(benchmark::State& state, std::int64_t vertices, std::int64_t count, Pick pick)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId profileId =
      beginModifierEdit(addModifiedWall(document->database(), vertices, count));
  if (profileId.isNull()) {
    state.SkipWithError("the modifier edit didn't begin");
    return;
  }
  QorGripFactoryInPlaceEditWallModifier factory;
  QorGripPointArray2 grips = qorBenchProfileGrips(factory, profileId);
  QorGrip* dragged = pick(grips);
  if (!dragged) {
    state.SkipWithError("the modifier has no such grip");
    return;
  }
  qorBenchDragProfileGrip(state, profileId, *dragged);
}

void BM_DragModifierOutlineVertex(benchmark::State& state)
{
  dragModifierGrip(state, state.range(0), 1, [](QorGripPointArray2& grips) -> QorGrip* {
    // The outline's vertex grips come first: the middle one of them.
    std::vector<QorGrip*> outline;
    for (auto& grip : grips)
      if (const auto* vertex = QorGripInPlaceEditWallModifierVertex::cast(grip.get());
          vertex && !QorGripInPlaceEditWallModifierEdge::cast(grip.get()) &&
          vertex->kind() == QorGripInPlaceEditWallModifierVertex::kOutline)
        outline.push_back(grip.get());
    return outline.empty() ? nullptr : outline[outline.size() / 2];
  });
}
BENCHMARK(BM_DragModifierOutlineVertex)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_DragModifierLocation(benchmark::State& state)
{
  dragModifierGrip(state, 4, state.range(0), [](QorGripPointArray2& grips) -> QorGrip* {
    QorGrip* last = nullptr;
    for (auto& grip : grips)
      if (QorGripInPlaceEditWallModifierLocation::cast(grip.get()))
        last = grip.get();
    return last;
  });
}
BENCHMARK(BM_DragModifierLocation)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
