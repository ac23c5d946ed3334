// KyGiTestPicture.h - a PNG read back for tests: pixel probes and the box of
// what is drawn.
#pragma once
#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

/// A PNG read back, for probing.
class Picture {
public:
  explicit Picture(const std::string& fileName)
      : mSurface(cairo_image_surface_create_from_png(fileName.c_str()), cairo_surface_destroy)
  {
  }
  bool ok() const { return cairo_surface_status(mSurface.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(mSurface.get()); }
  int height() const { return cairo_image_surface_get_height(mSurface.get()); }
  /// The pixel's colour; white outside the picture.
  std::uint32_t at(int x, int y) const
  {
    if (x < 0 || y < 0 || x >= width() || y >= height())
      return 0xFFFFFF;
    const auto* row = cairo_image_surface_get_data(mSurface.get()) +
                      y * cairo_image_surface_get_stride(mSurface.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  /// At a point with x and y in pixels.
  template <class Point> std::uint32_t at(const Point& p) const { return at(int(p.x), int(p.y)); }
  bool isInk(int x, int y) const { return at(x, y) != 0xFFFFFF; }
  /// True when a pixel within one of the point shows the colour over white,
  /// at least 40% covered (anti-aliased edges blend with the background).
  template <class Point> bool hasColorNear(const Point& p, std::uint32_t rgb) const
  {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (shows(at(int(p.x) + dx, int(p.y) + dy), rgb))
          return true;
    return false;
  }
  static bool shows(std::uint32_t pixel, std::uint32_t rgb)
  {
    auto channel = [](std::uint32_t c, int shift) { return double(c >> shift & 0xFF); };
    int strongest = 0;
    for (int shift : {8, 16})
      if (channel(rgb, shift) < channel(rgb, strongest))
        strongest = shift;
    const double span = 255.0 - channel(rgb, strongest);
    if (span == 0.0)
      return pixel == rgb;
    const double t = (255.0 - channel(pixel, strongest)) / span;
    if (t < 0.4)
      return false;
    for (int shift : {0, 8, 16})
      if (std::abs(255.0 - t * (255.0 - channel(rgb, shift)) - channel(pixel, shift)) > 16)
        return false;
    return true;
  }
  /// The box of every pixel that is not white: minX, minY, maxX, maxY.
  std::array<int, 4> inkBox() const
  {
    std::array<int, 4> box{width(), height(), -1, -1};
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (isInk(x, y))
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                 std::max(box[3], y)};
    return box;
  }

private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> mSurface;
};
