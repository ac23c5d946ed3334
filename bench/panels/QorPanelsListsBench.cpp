// bench/panels/QorPanelsListsBench.cpp - the family's lists as they grow
// from 1k to 100k entries: an object combo filled from a name and id list
// (10k styles in under 100 ms), a themed list of n rows painting its first
// page (100k rows in under 200 ms) and one scroll step, which stays flat in n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KyUiTheme.h"
#include "KyWinCommCtrl.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiListCtrl.h"

namespace {

std::string numberedName(const char* stem, long i)
{
  char name[64];
  std::snprintf(name, sizeof name, "%s %06ld", stem, i);
  return name;
}

/// A top-level window holding one control of a class, bound to its object.
template <class Control> struct Holder {
  Holder(const char* className, DWORD style)
  {
    frame = CreateWindowEx(0, "Static", "Bench", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                           nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 580, 380,
                                frame, nullptr, nullptr, nullptr);
    control.SubclassWindow(child);
  }
  ~Holder()
  {
    control.DestroyWindow();
    DestroyWindow(frame);
  }
  HWND frame;
  Control control;
};

void BM_ObjectComboFilled(benchmark::State& state)
{
  setenv("QOR_RESOURCE_DIR", QOR_SOURCE_RESOURCES, 1);
  QorStrObjIdList names;
  for (long i = 0; i < state.range(0); ++i)
    names.append(numberedName("Style", i).c_str(), KyDbObjectId(1, KyDbHandle(0x100 + i)));
  Holder<QorUiComboExObject> box(WC_COMBOBOXEX, CBS_DROPDOWNLIST);
  for (auto _ : state) {
    box.control.fillFromList(names, static_cast<int>(state.range(0) - 1));
    benchmark::DoNotOptimize(box.control.currentSelection());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ObjectComboFilled)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

/// A themed list of n rows of two columns.
struct ThemedList : Holder<QorUiListCtrl> {
  explicit ThemedList(long rows) : Holder(WC_LISTVIEW, LVS_REPORT)
  {
    control.InsertColumn(0, "Name", LVCFMT_LEFT, 200);
    control.InsertColumn(1, "Kind", LVCFMT_LEFT, 100);
    for (long i = 0; i < rows; ++i) {
      const int row = control.InsertItem(static_cast<int>(i), numberedName("Row", i).c_str());
      control.SetItemText(row, 1, "style");
    }
    control.setTheme(CNuUiThemeManager::Instance().GetTheme("PropertyPalette"));
  }
  void paint() const
  {
    InvalidateRect(control.m_hWnd, nullptr, TRUE);
    UpdateWindow(control.m_hWnd);
  }
};

void BM_ThemedListFirstPagePainted(benchmark::State& state)
{
  ThemedList list(state.range(0));
  for (auto _ : state)
    list.paint();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ThemedListFirstPagePainted)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ThemedListScrollStep(benchmark::State& state)
{
  ThemedList list(state.range(0));
  const int last = static_cast<int>(state.range(0)) - 1;
  int row = 0;
  for (auto _ : state) {
    row = row >= last ? 0 : row + 1;
    list.control.EnsureVisible(row + list.control.GetCountPerPage(), FALSE);
    list.paint();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ThemedListScrollStep)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
