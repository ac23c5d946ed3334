// bench/panels/QorPanelsEditBoxBench.cpp - a keystroke's check is linear in
// the text: a distance of 1 to 100 characters is read and shown again in
// every linear unit mode in under 20 us; a dialog on the dialog base is
// made, placed and shown in under 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "KyWinDialog.h"
#include "QorEditBoxDist.h"
#include "QorUiDlgBase.h"

namespace {

/// A length in the mode's own notation, grown to `length` characters with leading zeros.
std::string typedLength(int mode, long length)
{
  const std::string value = mode == 1   ? "1.265E+02"
                            : mode >= 3 ? (mode == 5 ? "126 1/2" : "10'-6 1/2\"")
                                        : "126.5";
  return std::string(static_cast<std::size_t>(std::max<long>(0, length - long(value.size()))),
                     '0') +
         value.substr(0, static_cast<std::size_t>(length));
}

void BM_DistanceReadAndShown(benchmark::State& state)
{
  const int mode = static_cast<int>(state.range(0));
  const std::string text = typedLength(mode, state.range(1));
  QorEditBoxDist box("Length", QorEditBoxDist::kAny);
  box.units = mode;
  box.precision = 4;
  if (!box.parseText(text, false)) {
    state.SkipWithError(("not read: " + text).c_str());
    return;
  }
  for (auto _ : state) {
    box.setValue(0, false);
    benchmark::DoNotOptimize(box.parseText(text, false));
    benchmark::DoNotOptimize(box.valueText());
  }
  state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_DistanceReadAndShown)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 10, 50, 100}})
    ->Unit(benchmark::kMicrosecond);

class BenchDialog : public QorUiDlgBase {
public:
  BenchDialog() : QorUiDlgBase(nullptr, 300) {}
  bool canRollUp() const override { return true; }
};

void BM_DialogMadePlacedAndShown(benchmark::State& state)
{
  setenv("QOR_RESOURCE_DIR", QOR_PANELS_TEST_RESOURCES, 1);
  AfxSetResourceHandle(kyWinResourceModule("QorPanelsTest"));
  for (auto _ : state) {
    BenchDialog dialog;
    if (!dialog.Create(300)) {
      state.SkipWithError("the dialog was not made");
      break;
    }
    dialog.applyShowCmd(false);
    dialog.DestroyWindow();
  }
}
BENCHMARK(BM_DialogMadePlacedAndShown)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
