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

/// The source pixels and weights of one output pixel.
struct BicubicTaps {
  int first = 0;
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
    taps.first = first;
    int total = 0;
    std::size_t largest = 0;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      taps.weights.push_back(static_cast<int>(std::lround(raw[k] / sum * kBicubicOne)));
      total += taps.weights.back();
      if (taps.weights[k] > taps.weights[largest])
        largest = k;
    }
    taps.weights[largest] += kBicubicOne - total;
  }
  return all;
}

int clampIndex(int i, int length)
{
  return std::clamp(i, 0, length - 1);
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
  std::vector<std::int32_t> rows(std::size_t(outW) * inH * 4);
  for (int y = 0; y < inH; ++y)
    for (int x = 0; x < outW; ++x) {
      const BicubicTaps& taps = across[static_cast<std::size_t>(x)];
      std::int32_t sum[4] = {};
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const std::uint8_t* p = source.at(clampIndex(taps.first + int(k), inW), y);
        for (int c = 0; c < 4; ++c)
          sum[c] += p[c] * taps.weights[k];
      }
      std::copy(sum, sum + 4, &rows[(std::size_t(y) * outW + x) * 4]);
    }
  constexpr std::int64_t kHalf = std::int64_t(1) << (2 * kBicubicShift - 1);
  for (int y = 0; y < outH; ++y) {
    const BicubicTaps& taps = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < outW; ++x) {
      std::int64_t sum[4] = {};
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const std::int32_t* p =
            &rows[(std::size_t(clampIndex(taps.first + int(k), inH)) * outW + x) * 4];
        for (int c = 0; c < 4; ++c)
          sum[c] += std::int64_t(p[c]) * taps.weights[k];
      }
      std::uint8_t* out = target.at(x, y);
      const auto toByte = [&](std::int64_t v, std::int64_t high) {
        return static_cast<std::uint8_t>(
            std::clamp<std::int64_t>((v + kHalf) >> (2 * kBicubicShift), 0, high));
      };
      out[3] = toByte(sum[3], 255);
      // Premultiplied colours never exceed their alpha: the kernel's lobes
      // would otherwise make colour out of nothing at a transparent edge.
      for (int c = 0; c < 3; ++c)
        out[c] = toByte(sum[c], out[3]);
    }
  }
}
