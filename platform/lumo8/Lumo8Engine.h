// Lumo8Engine.h - the hidden-line engine behind the "hlr8.zjv" renderer:
// segments and occluding polygons in window coordinates in, seen and hidden
// pieces of the segments out, with the lines where polygons pierce each other.
#pragma once
#include <cstdint>
#include <vector>

namespace Lumo8 {

/// A point of the device window: x and y in pixels, z the depth (smaller nearer).
struct WindowPoint {
  double x, y, z;
};

/// The index of lines that come from no primitive (polygons piercing each other).
constexpr std::uint32_t kNoPrimitive = 0xffffff;

struct Segment {
  WindowPoint a, b;
  std::uint32_t index;
};

/// A plane polygon that hides what lies behind it; its edges are not lines
/// of their own.
struct Polygon {
  std::vector<WindowPoint> points;
  std::uint32_t index;
};

struct Line {
  WindowPoint a, b;
  std::uint32_t index;
  bool hidden;
};

struct EngineOptions {
  /// Hidden pieces come out too (flagged), else they are dropped.
  bool keepHidden = false;
  /// Hidden pieces keep their primitive's index, else they get kNoPrimitive.
  bool retainHiddenIndex = false;
  /// The lines where two polygons pierce each other come out, as kNoPrimitive.
  bool intersections = false;
};

/// For each polygon, whether it is turned away from the viewer on a closed
/// shell: polygons that meet exactly in pairs along every side, each side run
/// once each way, and enclose a volume. The shell's own near side covers
/// such a polygon wherever it could hide anything, so it can be left out of
/// the occluders. Polygons of an open surface are never marked.
std::vector<bool> turnedAwayOnClosedShells(const std::vector<Polygon>& polygons);

/// Splits every segment where it crosses the outline of a polygon over it and
/// judges each piece by depth. Polygons are found through an index of their
/// window boxes, so the cost grows with the lines and faces, not their product.
std::vector<Line> removeHiddenLines(const std::vector<Segment>& segments,
                                    const std::vector<Polygon>& polygons,
                                    const EngineOptions& options);

} // namespace Lumo8
