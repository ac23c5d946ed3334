// QorGroupedListBench.cpp - the grouped list as its rows grow, 1k to 100k:
// a sort by a header click, the selected rows copied, a click on a cell, a
// scroll step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"

namespace {
/// A list under a parent window, with a text column and `rows` rows in
/// scrambled order (no sort style, so they stay as they went in).
struct BenchList {
  explicit BenchList(int rows)
  {
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorGroupedListBenchParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorGroupedListBenchParent";
      RegisterClassEx(&wc);
    }
    parent.CreateEx(0, "QorGroupedListBenchParent", "", WS_OVERLAPPED, RECT{0, 0, 600, 400},
                    nullptr, 0);
    list.create(WS_CHILD | WS_VISIBLE | GLS_MULTISELECT, RECT{0, 0, 580, 380}, &parent, 77);
    column = list.addColumn("Name", 120, nullptr, VT_BSTR);
    list.SendMessage(GLM_LOCKLAYOUT, 1);
    for (int i = 0; i < rows; ++i)
      list.insertRow("Element " + std::to_string((i * 7919) % rows), -1);
    list.SendMessage(GLM_LOCKLAYOUT, 0);
  }
  ~BenchList()
  {
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  CWnd parent;
  CGroupedListCtrl list;
  CListGroup* column = nullptr;
};

LPARAM point(int x, int y)
{
  return MAKELPARAM(x, y);
}
} // namespace

// The title heading clicked as the user clicks it (press, release) and the
// window repainted: every row sorted by the locale's collation.
static void BM_SortByTitleClick(benchmark::State& state)
{
  BenchList bench(static_cast<int>(state.range(0)));
  // Shown and painted once, so that the first click paints only what it changes.
  ::ShowWindow(bench.parent.m_hWnd, SW_SHOW);
  ::UpdateWindow(bench.list.m_hWnd);
  // Set once the rows are in: with it each insertion would sort them all again.
  bench.list.ModifyStyle(0, GLS_SORTHEADER);
  const LPARAM heading = point(10, 5);
  for (auto _ : state) {
    ::PostMessage(bench.list.m_hWnd, WM_LBUTTONUP, 0, heading);
    bench.list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, heading);
    ::UpdateWindow(bench.list.m_hWnd);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortByTitleClick)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Every row selected and copied to the clipboard as text.
static void BM_CopySelectedRows(benchmark::State& state)
{
  BenchList bench(static_cast<int>(state.range(0)));
  for (int row = 0; row < bench.list.getRowCount(); ++row)
    bench.list.setItemText(bench.column, row, "12'-6\"");
  bench.list.selectRow(0);
  kyWinSetKeyDown(VK_SHIFT, true);
  bench.list.selectRow(bench.list.getRowCount() - 1);
  kyWinSetKeyDown(VK_SHIFT, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(bench.list.copyRowsToClipboard(true));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopySelectedRows)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A click on a visible cell: should not grow with the rows.
static void BM_ClickCell(benchmark::State& state)
{
  BenchList bench(static_cast<int>(state.range(0)));
  RECT cell;
  bench.list.getCellRect(bench.column, 3, cell);
  for (auto _ : state) {
    bench.list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point(cell.left + 3, cell.top + 2));
    bench.list.SendMessage(WM_LBUTTONUP, 0, point(cell.left + 3, cell.top + 2));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClickCell)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// One line down and back: flat in the rows.
static void BM_ScrollStep(benchmark::State& state)
{
  BenchList bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    bench.list.SendMessage(WM_VSCROLL, SB_LINEUP);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScrollStep)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

BENCHMARK_MAIN();
