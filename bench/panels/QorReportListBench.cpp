// bench/panels/QorReportListBench.cpp - the report list for cells as its
// table grows from 1k to 100k rows of five cells: a value typed into one of
// 100 selected rows and copied into the others, with the snapshot of the
// whole table that makes it undoable (10k rows in under 50 ms), and that
// undo (10k rows in under 50 ms). Both are linear in the table, as each
// step snapshots all of it. And the nodes-and-bays worksheet applying the
// positions of 100 to 10k nodes to a layout curve (1k in under 100 ms):
// every node moves, one by one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbLayoutCurve.h"
#include "QorSpaces.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"
#include "QorUiWshtNodesBays.h"

#include "../QorBenchModules.h"

namespace {

constexpr int kSelected = 100;
/// The in-place edit box's control id.
constexpr int kEditBox = 5000;

/// A window with a report list over a table of `rows` rows: a name and four numbers.
struct ReportHolder {
  explicit ReportHolder(long rows)
  {
    for (int c = 0; c < 4; ++c) {
      auto cell = std::make_unique<QorUiCellInt>();
      cell->setTitle("Value " + std::to_string(c));
      columns[c] = cell.get();
      table.addColumn(std::move(cell));
    }
    for (long r = 0; r < rows; ++r) {
      columns[0]->setValue(static_cast<int>(r));
      table.insertRow(static_cast<int>(r), "Row " + std::to_string(r));
    }
    frame.CreateEx(0, "Static", "Bench", WS_POPUP | WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0);
    SetActiveWindow(frame.m_hWnd);
    HWND child = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 580,
                                380, frame.m_hWnd, nullptr, nullptr, nullptr);
    list.setTable(&table);
    list.setAllowInsert(false);
    list.SubclassWindow(child);
    list.addColumn(0, "Name", nullptr, 80);
    for (int c = 0; c < 4; ++c)
      list.addColumn(c + 1, columns[c]->title(), columns[c], 60);
    for (int r = 0; r < kSelected && r < rows; ++r)
      list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  }
  ~ReportHolder()
  {
    list.DestroyWindow();
    frame.DestroyWindow();
    KyWinDriver::instance().reset();
  }
  /// The user types a value into the first row's second cell and confirms it.
  void edit(int value)
  {
    KyWinScript().set(kEditBox, std::to_string(value)).key("Enter");
    list.editCell(0, 1);
  }
  QorUiCellTable table;
  QorUiCellInt* columns[4] = {};
  CWnd frame;
  QorUiCtrlReportListForCell list;
};

void BM_EditOfSelectedRowsWithItsUndoRecord(benchmark::State& state)
{
  ReportHolder holder(state.range(0));
  int value = 1;
  for (auto _ : state) {
    holder.edit(value++);
    state.PauseTiming();
    holder.list.clearUndo(); // one snapshot at a time in memory
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditOfSelectedRowsWithItsUndoRecord)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_UndoOfAnEdit(benchmark::State& state)
{
  ReportHolder holder(state.range(0));
  int value = 1;
  for (auto _ : state) {
    state.PauseTiming();
    holder.edit(value++);
    state.ResumeTiming();
    holder.list.undo();
    state.PauseTiming();
    holder.list.clearRedo();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoOfAnEdit)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

/// The worksheet as a deriving module makes one; the bench never opens it.
class BenchNodesSheet : public QorUiWshtNodesBays {
public:
  using QorUiWshtNodesBays::QorUiWshtNodesBays;
  void loadFromObject(KyDbObject* object) override { loadCurveOrU(object); }
  void applyToObject(KyDbObject* object) override { applyCurveOrU(object); }
};

/// A layout curve of `nodes` nodes 10 apart on a long line, and two more
/// whose nodes lie 3 and 6 further on: what the worksheet loads by turns.
struct NodesHolder {
  explicit NodesHolder(long nodes) : document(kyDocManagerPtr()->newDocument())
  {
    hostApplicationServices()->setWorkingDatabase(document->database());
    KyDbObjectId line;
    qorAppendToCurrentSpace(
        std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(20.0 * nodes, 0, 0)), line);
    for (int kind = 0; kind < 3; ++kind) {
      auto layout = std::make_unique<QorDbLayoutCurve>();
      layout->setCurve(line);
      for (long i = 0; i < nodes; ++i)
        layout->addNode(10.0 * i + 3.0 * kind);
      qorAppendToCurrentSpace(std::move(layout), curves[kind]);
    }
  }
  ~NodesHolder() { kyDocManagerPtr()->closeDocument(document); }
  KyApDocument* document;
  KyDbObjectId curves[3];
};

void BM_NodesBaysApply(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module did not load");
    return;
  }
  NodesHolder holder(state.range(0));
  BenchNodesSheet sheet(nullptr, holder.curves[0], false);
  int source = 1;
  for (auto _ : state) {
    state.PauseTiming();
    {
      KyDbOpenGuard<KyDbObject> from(holder.curves[source], KyDbOpenMode::eForRead);
      sheet.loadCurveOrU(from.get());
    }
    source = 3 - source;
    {
      KyDbOpenGuard<KyDbObject> target(holder.curves[0], KyDbOpenMode::eForWrite);
      state.ResumeTiming();
      sheet.applyCurveOrU(target.get());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NodesBaysApply)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
