// KyAfxListBench.cpp - a report list of 1k to 100k rows through the list
// control class: inserting every row, sorting on a column, painting the
// first page and one scroll step, which paints only the rows in view.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "KyWinPaint.h"

namespace {

/// A visible top-level window holding a report list of `rows` rows.
struct ReportList {
  explicit ReportList(int rows)
  {
    const RECT frame = {0, 0, 640, 480};
    owner.CreateEx(0, kyAfxWndClass(), "Rows", WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame, nullptr, 0);
    const RECT area = {0, 0, 600, 440};
    list.CreateEx(0, WC_LISTVIEW, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, area, &owner, 1);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 200);
    list.InsertColumn(1, "Length", LVCFMT_LEFT, 200);
    fill(rows);
  }
  void fill(int rows)
  {
    for (int i = 0; i < rows; ++i) {
      // Names out of order, so that the sort has work to do.
      const int key = (i * 7919) % rows;
      list.InsertItem(i, ("Wall " + std::to_string(key)).c_str());
      list.SetItemData(i, static_cast<DWORD_PTR>(key));
    }
  }
  CWnd owner;
  CListCtrl list;
};

int CALLBACK byKey(LPARAM a, LPARAM b, LPARAM)
{
  return a < b ? -1 : a > b ? 1 : 0;
}

void insertRows(benchmark::State& state)
{
  for (auto _ : state) {
    ReportList rows(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(rows.list.GetItemCount());
  }
  state.SetComplexityN(state.range(0));
}

void sortRows(benchmark::State& state)
{
  ReportList rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rows.list.SortItems(byKey, 0);
    state.PauseTiming();
    rows.list.DeleteAllItems();
    rows.fill(static_cast<int>(state.range(0)));
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void paintFirstPage(benchmark::State& state)
{
  ReportList rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    InvalidateRect(rows.list.m_hWnd, nullptr, TRUE);
    UpdateWindow(rows.list.m_hWnd);
  }
  state.SetComplexityN(state.range(0));
}

void scrollStep(benchmark::State& state)
{
  ReportList rows(static_cast<int>(state.range(0)));
  int row = 0;
  for (auto _ : state) {
    row = (row + 1) % static_cast<int>(state.range(0));
    rows.list.EnsureVisible(row, FALSE);
    UpdateWindow(rows.list.m_hWnd);
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(insertRows)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(sortRows)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(paintFirstPage)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);
BENCHMARK(scrollStep)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);

BENCHMARK_MAIN();
