// bench/ui/KyWinPictureBench.cpp - picture files written and read in each
// format at 64, 512 and 4096 pixels a side: linear in the pixels, a 4096
// square PNG written in under 0.5 s; and the tool picture's reduction, 192 to
// 64 pixels through a colour key with bicubic scaling, in under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "KyWinGdiplus.h"
#include "KyWinImageFile.h"

namespace {

/// A picture as a viewer renders one: a shaded background with a few flat
/// faces and lines across it.
KyPicturePixels benchPicture(int side)
{
  KyPicturePixels pixels;
  pixels.resize(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      std::uint8_t* p = pixels.at(x, y);
      // Adding 1 keeps both divisors above zero for small sides. At side 64 the cells are 9 by 11
      // pixels, and a cell is a face when its column and row add up to a multiple of three: pixel
      // (20, 12) gives 2 + 1 = 3, so it lies on one.
      const bool face = (x / (side / 8 + 1) + y / (side / 6 + 1)) % 3 == 0;
      const bool line = (x + y) % 97 == 0;
      // A line wins over a face where both hold, as at (0, 0). Since y stays below side, the
      // quotient is at most 254 and fits a byte.
      p[0] = line ? 0 : face ? 180 : static_cast<std::uint8_t>(255 * y / side);
      p[1] = line ? 0 : face ? 120 : static_cast<std::uint8_t>(255 * x / side);
      p[2] = line ? 0 : face ? 60 : 200;
      // Faces and lines are opaque and the background is fully transparent, so the four-channel
      // formats get an alpha that varies.
      p[3] = face || line ? 255 : 0;
    }
  return pixels;
}

struct BenchFormat {
  KyPictureFormat format;
  int channels;
  const char* suffix;
};
// A row's index is the first benchmark argument, so the count in formatsAndSides must match the
// rows here.
constexpr BenchFormat kBenchFormats[] = {
    {KyPictureFormat::Png, 4, "png"},
    {KyPictureFormat::Jpeg, 3, "jpg"},
    {KyPictureFormat::Bmp, 3, "bmp"},
    {KyPictureFormat::Tiff, 4, "tif"},
};

// The name depends on the suffix alone: the write and read benchmarks of one format share a path,
// and each removes the file after its loop.
std::string benchPath(const char* suffix)
{
  return (std::filesystem::temp_directory_path() / (std::string("ky-picture-bench.") + suffix))
      .string();
}

void BM_WritePicture(benchmark::State& state)
{
  const BenchFormat& f = kBenchFormats[state.range(0)];
  const int side = static_cast<int>(state.range(1));
  const KyPicturePixels pixels = benchPicture(side);
  const std::string path = benchPath(f.suffix);
  for (auto _ : state)
    if (kyPictureWriteFile(path, pixels, f.format, f.channels) != KyPictureError::None)
      state.SkipWithError("the picture was not written");
  std::filesystem::remove(path);
  state.SetLabel(f.suffix);
  state.counters["megapixels"] = side * double(side) / 1e6;
}

void BM_ReadPicture(benchmark::State& state)
{
  const BenchFormat& f = kBenchFormats[state.range(0)];
  const int side = static_cast<int>(state.range(1));
  const std::string path = benchPath(f.suffix);
  // Written once ahead of the loop, so the timing covers reading only.
  kyPictureWriteFile(path, benchPicture(side), f.format, f.channels);
  for (auto _ : state) {
    KyPicturePixels pixels;
    if (kyPictureReadFile(path, pixels) != KyPictureError::None)
      state.SkipWithError("the picture did not read");
    benchmark::DoNotOptimize(pixels.bgra.data());
  }
  std::filesystem::remove(path);
  state.SetLabel(f.suffix);
  state.counters["megapixels"] = side * double(side) / 1e6;
}

void BM_KeyedBicubicReduction(benchmark::State& state)
{
  std::uintptr_t token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  {
    // The bitmaps, the attributes and the surface live in this block so that they are destroyed
    // before GdiplusShutdown, which GDI+ objects must not outlive.
    Gdiplus::Bitmap source(192, 192, Gdiplus::PixelFormat32bppARGB);
    source.pixels() = benchPicture(192);
    Gdiplus::ImageAttributes key;
    // The low and high bounds are equal, so the key covers a single colour, white. The third
    // channel from benchPicture never exceeds 200, so no source pixel matches it.
    key.SetColorKey(Gdiplus::Color(0, 255, 255, 255), Gdiplus::Color(0, 255, 255, 255));
    for (auto _ : state) {
      Gdiplus::Bitmap picture(64, 64, Gdiplus::PixelFormat32bppARGB);
      Gdiplus::Graphics surface(&picture);
      // Source copy replaces the target's pixels, alpha included, instead of blending with them.
      surface.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
      surface.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
      surface.DrawImage(&source, Gdiplus::Rect{0, 0, 64, 64}, 0, 0, 192, 192, Gdiplus::UnitPixel,
                        &key);
      benchmark::DoNotOptimize(picture.pixels().bgra.data());
    }
  }
  Gdiplus::GdiplusShutdown(token);
}

void formatsAndSides(benchmark::internal::Benchmark* bench)
{
  // Four formats by three sides make twelve runs; range(0) is the format index and range(1) the
  // side.
  for (int format = 0; format < 4; ++format)
    for (int side : {64, 512, 4096})
      bench->Args({format, side});
}

} // namespace

BENCHMARK(BM_WritePicture)->Apply(formatsAndSides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPicture)->Apply(formatsAndSides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyedBicubicReduction)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
