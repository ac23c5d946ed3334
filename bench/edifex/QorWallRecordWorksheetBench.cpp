// QorWallRecordWorksheetBench.cpp - the worksheets of a wall's records over
// 1k to 100k picked walls holding 10 records each: the last wall's list
// loaded, OK pressed, and the list written into every wall in the
// worksheet's one transaction. Loading reads one wall's records and applying
// writes r records into each of n walls, so the time grows as n (aim: 100k
// walls applied under 2 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"
#include "QorUiWshtWallRecords.h"

#include "../QorBenchModules.h"

namespace {

constexpr int kRecords = 10;

KyDbObjectId addStyle(KyDbDatabase* database)
{
  QorDictWallStyle styles(database);
  if (!styles.isValid(false))
    return {};
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  for (std::uint16_t c = 1; c <= kRecords; ++c) {
    auto component = std::make_unique<QorWallStyleComp>();
    component->setId(c);
    component->setName("Band " + std::to_string(c));
    QorDbWallStyle::cast(record.get())->addComponent(std::move(component));
  }
  KyDbObjectId id;
  styles.setAt("Banded", std::move(record), &id);
  return id;
}

/// The walls side by side, each with a body modifier and a priority
/// override on each of the style's components.
std::vector<KyDbObjectId> appendWalls(KyDbObjectId style, std::int64_t count)
{
  std::vector<KyDbObjectId> walls;
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbWall>();
    const double y = double(i) * 1000.0;
    wall->setLine({0, y, 0}, {5000, y, 0}, KyGeVector3d::kZAxis);
    wall->setStyleId(style);
    for (int c = 1; c <= kRecords; ++c) {
      QorWallBodyModifier body;
      body.componentId = c;
      body.description = "niche " + std::to_string(c);
      wall->addBodyModifier(body);
      QorWallComponentOverride priority;
      priority.kind = QorWallComponentOverride::kPriority;
      priority.componentId = c;
      priority.priority = 10 * c;
      wall->addOverride(priority);
    }
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    walls.push_back(id);
  }
  return walls;
}

/// The worksheet over every wall, OK pressed as soon as it shows.
template <class Sheet> void BM_WorksheetApplied(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId style = addStyle(document->database());
  const std::vector<KyDbObjectId> walls = appendWalls(style, state.range(0));
  int rows = 0;
  for (auto _ : state) {
    Sheet sheet(nullptr, walls);
    KyWinScript().dialog(static_cast<int>(Sheet::kLayout.templateId)).click(IDOK);
    if (sheet.DoModal() != IDOK) {
      state.SkipWithError("the worksheet was not applied");
      break;
    }
    rows = sheet.controller().getItemCount();
  }
  if (rows != kRecords)
    state.SkipWithError("the worksheet did not list the last wall's records");
  kyDocManagerPtr()->closeDocument(document);
  state.SetItemsProcessed(state.iterations() * state.range(0) * kRecords);
  state.SetComplexityN(state.range(0));
}

BENCHMARK_TEMPLATE(BM_WorksheetApplied, QorUiWshtBodyModifiers)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_WorksheetApplied, QorUiWshtPriorityOverrides)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
