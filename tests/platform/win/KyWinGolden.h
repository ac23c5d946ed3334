// KyWinGolden.h - pictures and texts checked against the goldens kept beside
// the tests; QOR_UPDATE_GOLDEN=1 rewrites them (look at them before keeping).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string kyWinReadText(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Pixels that differ between two pictures; -1 when sizes differ or one is unreadable.
inline long kyWinDifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b)
{
  cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
  long count = -1;
  if (cairo_surface_status(sa) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(sb) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(sa) == cairo_image_surface_get_width(sb) &&
      cairo_image_surface_get_height(sa) == cairo_image_surface_get_height(sb)) {
    count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(sa); ++y) {
      const auto* ra = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(sa) + y * cairo_image_surface_get_stride(sa));
      const auto* rb = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(sb) + y * cairo_image_surface_get_stride(sb));
      for (int x = 0; x < cairo_image_surface_get_width(sa); ++x)
        count += ra[x] != rb[x];
    }
  }
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return count;
}

/// The golden file of a name; with QOR_UPDATE_GOLDEN set, `made` replaces it first.
inline std::filesystem::path kyWinGolden(const std::string& name, const std::filesystem::path& made)
{
  const std::filesystem::path golden = std::filesystem::path(KY_WIN_TEST_GOLDEN) / name;
  if (std::getenv("QOR_UPDATE_GOLDEN"))
    std::filesystem::copy_file(made, golden, std::filesystem::copy_options::overwrite_existing);
  return golden;
}
