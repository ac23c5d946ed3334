// QorCommonArt.h - the pictures of the object library's resource folder
// (shared icons, bitmaps and image-list strips), drawn by code so that every
// one of them can be made again; QorCommonArtWrite writes them as PNG files.
#pragma once
#include <cairo.h>
#include <filesystem>
#include <vector>

/// One picture of the resource folder: "<id>.png", width by height pixels.
struct QorCommonArtPicture {
  int id = 0;
  int width = 16;
  int height = 16;
};

/// Every picture the library's tables name, in id order.
const std::vector<QorCommonArtPicture>& qorCommonArtPictures();

/// Draws picture `id` on a new ARGB surface; null for an id without a picture.
/// The caller destroys the surface.
cairo_surface_t* qorCommonArtDraw(int id);

/// Writes every picture into `folder`; false when one can't be written.
bool qorCommonArtWrite(const std::filesystem::path& folder);
