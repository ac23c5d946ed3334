// bench/panels/QorPanelsPictureBench.cpp - reading an image file into a
// picture and turning a bitmap by a right angle are linear in its pixels: a
// 4-megapixel JPEG should read in under 150 ms and a 4-megapixel 32-bit
// bitmap turn in under 40 ms. Sizes from 0.25 to 16 megapixels, 4:3.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "KyWinGdi.h"
#include "KyWinTestImages.h"
#include "QorUiDrawHelpers.h"
#include "QorUiPicture.h"

namespace {

/// Width and height of a 4:3 picture of that many thousand pixels.
std::pair<int, int> sideLengths(long kilopixels)
{
  const double height = std::sqrt(kilopixels * 1000.0 * 3.0 / 4.0);
  return {static_cast<int>(height * 4.0 / 3.0), static_cast<int>(height)};
}

template <typename Make> void readPicture(benchmark::State& state, Make make, const char* suffix)
{
  const auto [width, height] = sideLengths(state.range(0));
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::string("qor-bench-picture.") + suffix))
          .string();
  kyTestWriteFile(path, make(width, height));
  for (auto _ : state) {
    QorUiPicture picture;
    benchmark::DoNotOptimize(picture.load(path.c_str()));
    if (!picture.hasPicture())
      state.SkipWithError("the picture did not read");
  }
  std::filesystem::remove(path);
  state.SetComplexityN(static_cast<long>(width) * height);
  state.counters["megapixels"] = width * double(height) / 1e6;
}

void BM_ReadJpegPicture(benchmark::State& state)
{
  readPicture(state, kyTestJpeg, "jpg");
}
void BM_ReadPngPicture(benchmark::State& state)
{
  readPicture(state, kyTestPng, "png");
}
void BM_ReadBmpPicture(benchmark::State& state)
{
  readPicture(
      state, [](int w, int h) { return kyTestBmp(w, h); }, "bmp");
}

void BM_RotateBitmap90(benchmark::State& state)
{
  const auto [width, height] = sideLengths(state.range(0));
  HBITMAP source = CreateBitmap(width, height, 1, 32, nullptr);
  for (auto _ : state) {
    HBITMAP turned = qorRotateBitmap(source, 90);
    if (!turned)
      state.SkipWithError("the bitmap did not turn");
    DeleteObject(turned);
  }
  DeleteObject(source);
  state.SetComplexityN(static_cast<long>(width) * height);
  state.counters["megapixels"] = width * double(height) / 1e6;
}

} // namespace

BENCHMARK(BM_RotateBitmap90)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ReadJpegPicture)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ReadPngPicture)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ReadBmpPicture)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
