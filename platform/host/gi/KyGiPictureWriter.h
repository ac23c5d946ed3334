// KyGiPictureWriter.h - where the renderer's paths go: a PNG painted by
// cairo, or an SVG or PDF file written out path by path as it is drawn, so a
// vector picture of a large drawing is never held whole in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>

#include "KyErrorStatus.h"

/// A colour, each channel from 0 to 1.
struct KyGiRgb {
  double red = 0.0, green = 0.0, blue = 0.0;
  bool operator==(const KyGiRgb&) const = default;
};

/// How a path is stroked; lengths in pixels. Joins are always round.
struct KyGiPen {
  KyGiRgb color;
  double width = 1.0;
  /// On and off lengths from an "on"; empty for a solid line.
  std::span<const double> dashes;
  bool roundCap = false;
};

/// Takes a picture's paths in pixels (x right, y down) on a white page and
/// writes the picture to a stream once it is finished. The path being built is
/// painted by `fill`, `stroke`, `clip` or dropped by `clear`.
class KyGiPictureWriter {
public:
  enum class Format { kPng, kSvg, kPdf };
  /// A writer of the format for a page of the size; null when cairo can't
  /// make the page (out of memory). Vector formats write to `out` as they go.
  /// `paths` is about how many paths the picture will hold: a PNG of many is
  /// painted on several threads, each with an image of the page.
  static std::unique_ptr<KyGiPictureWriter> create(Format format, int width, int height,
                                                   std::ostream& out, std::size_t paths = 0);
  virtual ~KyGiPictureWriter() = default;

  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void closePath() = 0;
  /// Fills the path even-odd and keeps it for a stroke or a clear.
  virtual void fill(const KyGiRgb& color) = 0;
  /// Strokes the path and ends it.
  virtual void stroke(const KyGiPen& pen) = 0;
  /// Ends the path without stroking it.
  virtual void clear() = 0;
  /// Narrows what is painted to the path until the matching `restore`; ends the path.
  virtual void clip() = 0;
  virtual void save() = 0;
  virtual void restore() = 0;
  /// Ends the picture and writes what is left of it: eOk, eOutOfMemory when
  /// cairo failed, eCantOpenFile when the stream refused the bytes.
  virtual Kymo::ErrorStatus finish() = 0;
};

/// Writes an image of 0xRRGGBB pixels, its rows from `rowAt` top down, as an
/// 8-bit RGB PNG: eOk, eOutOfMemory when zlib failed, eCantOpenFile when the
/// stream refused the bytes.
Kymo::ErrorStatus kygiWritePngImage(int width, int height,
                                    const std::function<const std::uint32_t*(int)>& rowAt,
                                    std::ostream& out);
