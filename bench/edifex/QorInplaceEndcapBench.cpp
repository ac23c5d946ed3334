// bench/edifex/QorInplaceEndcapBench.cpp - dragging a vertex grip of a wall's
// endcap edited in place, for endcaps of 1k to 100k vertices: each of 100
// samples drags the middle vertex and closes the edit profile, which leaves
// the dragged outline to the save. The drag deepens or flattens one tooth,
// so each sample is a drag the crossing check accepts. A drag follows the
// few segments it moves only (aim: a sample under 2 ms at 100k; figures in
// docs/dev/speed.md).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyGeLineSeg2d.h"
#include "QorDbWall.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorGripFactoryInPlaceEditWallEndcap.h"
#include "QorInplaceEditor.h"
#include "QorSpaces.h"
#include "QorUiWallEndcapPlineEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "QorWallPartStyles.h"

#include "../QorBenchModules.h"
#include "QorInplaceGripBench.h"

namespace {

/// An outline of `vertices` points up the Y axis from (0,0) to (0,200), a
/// fine zigzag standing out of the wall by 100 to 110.
std::unique_ptr<QorGePolyline2d> zigzagOutline(std::int64_t vertices)
{
  auto outline = std::make_unique<QorGePolyline2d>();
  const std::int64_t inner = vertices - 2;
  KyGePoint2d previous(0, 0);
  for (std::int64_t i = 0; i <= inner; ++i) {
    const KyGePoint2d next = i == inner ? KyGePoint2d(0, 200)
                                        : KyGePoint2d(i % 2 == 0 ? 100.0 : 110.0,
                                                      200.0 * double(i + 1) / double(inner + 1));
    outline->addSegment(
        std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(previous, next)));
    previous = next;
  }
  return outline;
}

/// A wall 3000 long whose end takes a style of that outline.
KyDbObjectId addCappedWall(KyDbDatabase* database, std::int64_t vertices, KyDbObjectId& styleId)
{
  QorDictEndcapStyle styles(database);
  if (!styles.isValid(false))
    return {};
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  QorDbEndcapStyle::cast(record.get())->addComponent(zigzagOutline(vertices), 0);
  if (styles.setAt("Zigzag", std::move(record), &styleId) != Kymo::eOk)
    return {};
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(database);
  wall->setLine({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis);
  wall->setWidth(200.0);
  QorWallComponentOverride cap;
  cap.kind = QorWallComponentOverride::kEndcap;
  cap.end = kQorWallEnd;
  cap.endcapStyleId = styleId;
  wall->addOverride(cap);
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  return id;
}

/// The edit profile of the endcap edit begun on the wall's end.
KyDbObjectId beginEndcapEdit(KyDbObjectId wallId, KyDbObjectId styleId)
{
  QorUiWallEndcapPlineEditorCmdHandler handler;
  handler.editedObject = wallId;
  handler.endcapStyleId = styleId;
  handler.side = kQorWallEnd;
  handler.newEditor = std::make_unique<QorDbWallEndcapEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  if (!handler.run() || handler.componentIds().empty())
    return {};
  return handler.componentIds().front();
}

void BM_DragEndcapVertex(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbObjectId styleId;
  const KyDbObjectId wallId = addCappedWall(document->database(), state.range(0), styleId);
  const KyDbObjectId profileId = beginEndcapEdit(wallId, styleId);
  if (profileId.isNull()) {
    state.SkipWithError("the endcap edit didn't begin");
    return;
  }
  // Each sample is one drag of the middle vertex.
  QorGripFactoryInPlaceEditWallEndcap factory;
  QorGripPointArray2 grips = qorBenchProfileGrips(factory, profileId);
  if (grips.empty()) {
    state.SkipWithError("the endcap has no grips");
    return;
  }
  qorBenchDragProfileGrip(state, profileId, *grips[grips.size() / 2]);
}
BENCHMARK(BM_DragEndcapVertex)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
