// KyWinBicubic.cpp - scaling with the cubic convolution kernel (a = -0.5) in
// fixed point: the weights of each output pixel are computed once, rounded
// to 14 bits and made to add up exactly, so a flat area keeps its colour
// exactly and no floating-point rounding reaches the pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "KyWinGdiplus.h"

namespace {

constexpr int kBicubicShift = 14;
constexpr int kBicubicOne = 1 << kBicubicShift;

double cubicWeight(double distance)
{
  constexpr double a = -0.5;
  const double x = std::abs(distance);
  if (x <= 1)
    return ((a + 2) * x - (a + 3)) * x * x + 1;
  if (x < 2)
    return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
  return 0;
}

/// The source pixels (clamped to the picture) and weights of one output
/// pixel; taps whose weight rounds to nothing are left out.
struct BicubicTaps {
  std::vector<int> index;
  std::vector<int> weights;
};

/// For each of `outLength` pixels, the taps over `inLength` source pixels;
/// on reduction the kernel widens to cover each pixel's whole source area.
std::vector<BicubicTaps> bicubicTaps(int inLength, int outLength)
{
  const double scale = double(inLength) / outLength;
  const double stretch = std::max(scale, 1.0);
  const double radius = 2 * stretch;
  std::vector<BicubicTaps> all(static_cast<std::size_t>(outLength));
  for (int o = 0; o < outLength; ++o) {
    const double centre = (o + 0.5) * scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - radius)) + 1;
    const int last = static_cast<int>(std::floor(centre + radius));
    std::vector<double> raw;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
      raw.push_back(cubicWeight((i - centre) / stretch));
      sum += raw.back();
    }
    BicubicTaps& taps = all[static_cast<std::size_t>(o)];
    int total = 0;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const int weight = static_cast<int>(std::lround(raw[k] / sum * kBicubicOne));
      if (weight == 0)
        continue;
      taps.index.push_back(std::clamp(first + static_cast<int>(k), 0, inLength - 1));
      taps.weights.push_back(weight);
      total += weight;
    }
    // The centre tap always carries weight, so there is one to correct.
    *std::max_element(taps.weights.begin(), taps.weights.end()) += kBicubicOne - total;
  }
  return all;
}

} // namespace

void kyGdiplusResampleBicubic(const KyPicturePixels& source, KyPicturePixels& target)
{
  const int inW = source.width, inH = source.height, outW = target.width, outH = target.height;
  if (inW < 1 || inH < 1 || outW < 1 || outH < 1)
    return;
  const std::vector<BicubicTaps> across = bicubicTaps(inW, outW);
  const std::vector<BicubicTaps> down = bicubicTaps(inH, outH);
  // Rows scaled across first, kept at 14 more bits.
  const std::size_t rowLength = std::size_t(outW) * 4;
  std::vector<std::int32_t> rows(rowLength * inH);
  for (int y = 0; y < inH; ++y) {
    const std::uint8_t* in = source.at(0, y);
    std::int32_t* out = &rows[rowLength * y];
    for (int x = 0; x < outW; ++x, out += 4) {
      const BicubicTaps& taps = across[static_cast<std::size_t>(x)];
      std::int32_t b = 0, g = 0, r = 0, a = 0;
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const std::uint8_t* p = in + taps.index[k] * 4;
        const std::int32_t w = taps.weights[k];
        b += p[0] * w;
        g += p[1] * w;
        r += p[2] * w;
        a += p[3] * w;
      }
      out[0] = b;
      out[1] = g;
      out[2] = r;
      out[3] = a;
    }
  }
  constexpr std::int64_t kHalf = std::int64_t(1) << (2 * kBicubicShift - 1);
  std::vector<std::int64_t> sums(rowLength);
  for (int y = 0; y < outH; ++y) {
    const BicubicTaps& taps = down[static_cast<std::size_t>(y)];
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t k = 0; k < taps.weights.size(); ++k) {
      const std::int32_t* row = &rows[rowLength * taps.index[k]];
      const std::int64_t w = taps.weights[k];
      for (std::size_t i = 0; i < rowLength; ++i)
        sums[i] += row[i] * w;
    }
    std::uint8_t* out = target.at(0, y);
    for (std::size_t i = 0; i < rowLength; i += 4) {
      const auto toByte = [](std::int64_t v, std::int64_t high) {
        return static_cast<std::uint8_t>(
            std::clamp<std::int64_t>((v + kHalf) >> (2 * kBicubicShift), 0, high));
      };
      out[i + 3] = toByte(sums[i + 3], 255);
      // Premultiplied colours never exceed their alpha: the kernel's lobes
      // would otherwise make colour out of nothing at a transparent edge.
      for (std::size_t c = 0; c < 3; ++c)
        out[i + c] = toByte(sums[i + c], out[i + 3]);
    }
  }
}
