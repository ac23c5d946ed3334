// QorCategoryBench.cpp - the category control as its items grow, 1k to 100k:
// items in 100 categories added and shown in both views (10k in under
// 300 ms), and a collapsed category of 1k items expanded (under 20 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QorCategoryCtrl.h"
#include "QorUiTreeCtrlCat.h"

namespace {

/// A category control under a parent window.
struct BenchControl {
  BenchControl()
  {
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorCategoryBenchParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorCategoryBenchParent";
      RegisterClassEx(&wc);
    }
    parent.CreateEx(0, "QorCategoryBenchParent", "", WS_OVERLAPPED, RECT{0, 0, 600, 400}, nullptr,
                    0);
    control.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 580, 380}, &parent, 77);
  }
  ~BenchControl()
  {
    control.DestroyWindow();
    parent.DestroyWindow();
  }
  /// Items in scrambled order; one label in `shared` is another item's too,
  /// so duplicate marks are found and their rows rewritten as well.
  void fill(int items, int categories, int shared)
  {
    for (int i = 0; i < items; ++i) {
      const int scrambled = (i * 7919) % items;
      const int label = scrambled % shared == 1 ? scrambled - 1 : scrambled;
      control.addItem(CCategoryData(("Category " + std::to_string(scrambled % categories)).c_str(),
                                    ("Item " + std::to_string(label)).c_str(), CComVariant(i)));
    }
  }
  CWnd parent;
  CCategoryCtrl control;
};

} // namespace

// n items in 100 categories added to a fresh control: both views show them.
// One label in ten (second argument 10) or every second label (2) is shared.
static void BM_AddItemsInHundredCategories(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const int shared = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<BenchControl>();
    state.ResumeTiming();
    bench->fill(n, 100, shared);
    benchmark::DoNotOptimize(bench->control.getItemCount());
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_AddItemsInHundredCategories)
    ->ArgsProduct({{1000, 10000, 100000}, {10, 2}})
    ->Unit(benchmark::kMillisecond);

// A collapsed category of n items expanded in the tree, and collapsed again
// untimed.
static void BM_ExpandCategory(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  BenchControl bench;
  bench.fill(n, 1, 10);
  QorUiTreeCtrlCat& tree = *bench.control.controller().treeView();
  const int row = tree.findCategory("Category 0");
  for (auto _ : state) {
    state.PauseTiming();
    tree.expandCategory(row, false);
    state.ResumeTiming();
    tree.expandCategory(row, true);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ExpandCategory)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
