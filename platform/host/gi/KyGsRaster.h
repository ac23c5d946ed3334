// KyGsRaster.h - the host's software renderer: faces, triangles and lines in
// eye coordinates painted with a depth buffer into an image of exact colours,
// without anti-aliasing, so a colour read back is the colour drawn.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

/// A point on the picture: pixels (x right, y down, pixel centres at halves)
/// and its nearness, larger nearer the viewer; nearness is affine in pixels
/// on any plane, so it interpolates across a face without correction.
struct KyGsScreenPoint {
  double x = 0.0, y = 0.0, q = 0.0;
};

/// How eye coordinates (x right, y up, z towards the viewer) land on pixels.
class KyGsCamera {
public:
  /// A parallel projection: `scale` pixels a unit, the eye's origin at the
  /// pixel (originX, originY). Depths within `tolerance` units are one.
  static KyGsCamera parallel(double scale, double originX, double originY, double tolerance);
  /// A perspective from the eye's origin looking down -z, `focal` pixels a
  /// unit at distance 1; nothing nearer than `nearDistance` (above 0) shows.
  static KyGsCamera perspective(double focal, double originX, double originY, double nearDistance);

  bool isPerspective() const { return mPerspective; }
  double nearDistance() const { return mNear; }
  /// Whether the eye point lies beyond the near plane (always for parallel).
  bool sees(const KyGePoint3d& eye) const { return !mPerspective || -eye.z >= mNear; }
  KyGsScreenPoint project(const KyGePoint3d& eye) const;
  /// The ray through a point of the picture, in eye coordinates; for a
  /// parallel view it starts far behind the viewer's back.
  void rayThrough(double x, double y, KyGePoint3d& origin, KyGeVector3d& direction) const;
  /// Nearnesses closer than this to `q` are the same depth.
  double tolerance(double q) const;

private:
  bool mPerspective = false;
  double mScale = 1.0, mOriginX = 0.0, mOriginY = 0.0;
  double mNear = 0.0, mTolerance = 0.0;
};

/// What finding the pixel spans of a face works in: kept by the raster from
/// face to face, so that filling one allocates nothing once they have grown.
struct KyGsSpanScratch {
  /// An edge of a ring crossing rows, from its upper end down.
  struct Edge {
    double x0, y0, y1, slope;
  };
  std::vector<Edge> edges;
  std::vector<const Edge*> active;
  std::vector<double> crossings;
};

/// An image with a depth buffer. Every pixel remembers the owner (a drawable
/// or entity number) of what shows there: a line lying on a face of its own
/// owner shows over it; drawn after a face of another owner it must be
/// nearer to show, while a face drawn after a line must be nearer to hide it.
class KyGsRaster {
public:
  KyGsRaster(int width, int height, std::uint32_t background);

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  /// Paints every pixel the colour and forgets all depths.
  void clear(std::uint32_t background);
  /// Forgets all depths, keeping the colours: what is drawn next goes over
  /// everything drawn so far.
  void clearDepths();
  void setCamera(const KyGsCamera& camera) { mCamera = camera; }
  /// Paints only what lies between the nearnesses (clip planes across the
  /// line of sight): faces and lines are cut pixel by pixel where they
  /// cross one, and what is behind shows through the cut.
  void setDepthRange(double nearest, double farthest)
  {
    mNearest = nearest;
    mFarthest = farthest;
  }
  const KyGsCamera& camera() const { return mCamera; }
  /// Paints only where the mask (one byte a pixel, row after row) is not 0;
  /// null paints everywhere. The mask must outlive its use.
  void setMask(const std::vector<std::uint8_t>* mask) { mMask = mask; }
  /// The mask of the rings (pixels), filled even-odd.
  std::vector<std::uint8_t> maskOf(std::span<const KyGsScreenPoint> points,
                                   std::span<const std::size_t> ringStarts) const;

  /// A planar face of eye points in one colour: rings from each start (the
  /// first at 0 left out), outer then holes, filled even-odd.
  void fillFace(std::span<const KyGePoint3d> eye, std::span<const std::size_t> ringStarts,
                std::uint32_t rgb, std::uint32_t owner);
  /// A triangle of eye points whose colour runs smoothly between its corners'.
  void fillTriangle(const KyGePoint3d eye[3], const std::uint32_t rgb[3], std::uint32_t owner);
  /// A line between eye points, `width` pixels wide. `dashes` (pixels, on
  /// and off from an "on") start `phase` pixels in; empty for a solid line.
  /// Answers how far along the pattern the line ends, for the next segment.
  double drawLine(const KyGePoint3d& from, const KyGePoint3d& to, std::uint32_t rgb,
                  std::uint32_t owner, int width = 1, std::span<const double> dashes = {},
                  double phase = 0.0);
  /// A round dot of the diameter (pixels) at an eye point.
  void drawDot(const KyGePoint3d& at, double diameter, std::uint32_t rgb, std::uint32_t owner);
  /// A line in pixels over everything, whatever its depth.
  void drawOverlayLine(double x0, double y0, double x1, double y1, std::uint32_t rgb,
                       int width = 1);

  /// The colour of a pixel as 0xRRGGBB.
  std::uint32_t at(int x, int y) const { return mColor[index(x, y)]; }
  /// The owner of what shows at a pixel; 0 for the background.
  std::uint32_t ownerAt(int x, int y) const { return mOwner[index(x, y)] & ~kLineBit; }
  const std::uint32_t* row(int y) const { return mColor.data() + std::size_t(y) * mWidth; }

private:
  static constexpr std::uint32_t kLineBit = 0x80000000u;
  /// A value affine in pixels over a face: a x + b y + c.
  struct Plane {
    double a = 0.0, b = 0.0, c = 0.0;
    double at(double x, double y) const { return a * x + b * y + c; }
  };
  /// What colours a face's pixels: one colour, or three planes of channels.
  struct Paint {
    std::uint32_t rgb = 0;
    bool smooth = false;
    Plane channels[3];
  };

  std::size_t index(int x, int y) const { return std::size_t(y) * mWidth + std::size_t(x); }
  bool masked(std::size_t i) const { return mMask && !(*mMask)[i]; }
  bool clipped(double q) const { return q > mNearest || q < mFarthest; }
  /// Clips each ring to the near plane and projects it; rings left empty drop.
  void projectRings(std::span<const KyGePoint3d> eye, std::span<const std::size_t> ringStarts,
                    std::span<const std::uint32_t> colors);
  /// Fills what projectRings left, with the paint.
  void fillProjected(std::uint32_t owner, bool smoothColors);
  /// Whether a face's pixel at nearness q covers what shows at pixel i.
  bool covers(std::size_t i, double q, float slope, std::uint32_t owner) const;
  void plotLine(KyGsScreenPoint a, KyGsScreenPoint b, std::uint32_t rgb, std::uint32_t owner,
                int width, std::span<const double> dashes, double phase, bool overlay);
  void plot(int x, int y, double q, std::uint32_t rgb, std::uint32_t owner, bool overlay);

  int mWidth, mHeight;
  std::vector<std::uint32_t> mColor;
  std::vector<double> mDepth;
  /// How much nearness changes across a pixel of the face showing there: a
  /// line's pixel centre can be that far off the line it stands for.
  std::vector<float> mSlope;
  std::vector<std::uint32_t> mOwner;
  const std::vector<std::uint8_t>* mMask = nullptr;
  KyGsCamera mCamera = KyGsCamera::parallel(1.0, 0.0, 0.0, 1e-9);
  double mNearest = std::numeric_limits<double>::infinity();
  double mFarthest = -std::numeric_limits<double>::infinity();
  /// The face being filled: projected points, ring starts, corner colours.
  std::vector<KyGsScreenPoint> mScreen;
  std::vector<std::size_t> mStarts;
  std::vector<std::uint32_t> mCornerColors;
  std::vector<KyGePoint3d> mClipped;
  mutable KyGsSpanScratch mSpanScratch;
};
