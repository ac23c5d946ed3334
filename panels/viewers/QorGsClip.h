// QorGsClip.h - clipping of homogeneous segments against the six planes of
// the view volume, before the division by w, and the integer rectangle of
// pixels that viewports and fills use.
#pragma once
#include <cstdint>

#include "QorGsMatrix.h"

/// Left, top, width and height in pixels; the right column is left + width
/// - 1, the bottom row top + height - 1.
class QorRectangle {
public:
  QorRectangle() = default;
  QorRectangle(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h)
      : left(l), top(t), width(w), height(h)
  {
  }
  virtual ~QorRectangle() = default;
  QorRectangle(const QorRectangle&) = default;
  QorRectangle& operator=(const QorRectangle&) = default;
  bool operator==(const QorRectangle&) const = default;

  std::int32_t right() const { return left + width - 1; }
  std::int32_t bottom() const { return top + height - 1; }
  bool isEmpty() const { return width == 0 || height == 0; }
  bool contains(std::int32_t x, std::int32_t y) const;
  /// What the two share; empty (start 0, size 0 on that axis) when nothing.
  static QorRectangle intersection(const QorRectangle& a, const QorRectangle& b);

  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

/// Outcode bits of the six planes.
enum QorGsClipPlane : int {
  kQorClipLeft = 1,
  kQorClipRight = 2,
  kQorClipBottom = 4,
  kQorClipTop = 8,
  kQorClipNear = 16,
  kQorClipFar = 32,
  kQorClipAll = 63,
};

/// Stateless: each operation works on the points it is given. The visible
/// volume is -w <= x, y <= w and -w <= z <= 0 (near at 0, far at -w); the
/// near and far planes count only when switched on.
class QorGsClip {
public:
  virtual ~QorGsClip() = default;

  /// A bit for each plane the point lies outside of.
  static int outcode(const QorGsPoint4d& p, bool nearOn, bool farOn);
  /// Cuts the segment to the planes of the mask, in place: 0 when
  /// something of it is visible, 1 when it is rejected (then untouched).
  static int clipSegment(QorGsPoint4d& p0, QorGsPoint4d& p1, bool nearOn, bool farOn,
                         int mask = kQorClipAll);
  /// The same leaving the ends alone: `out` gets the exit point when p1 was
  /// outside and then the entry point when p0 was, so the entry wins.
  static int clipSegmentPoint(const QorGsPoint4d& p0, const QorGsPoint4d& p1, bool nearOn,
                              bool farOn, int mask, QorGsPoint4d& out);
  /// The region code of a pixel: 1 left of, else 2 right of; 4 below (y <
  /// bottom), else 8 above (y > top).
  static int outcode2d(int left, int right, int top, int bottom, int x, int y);
};
