// KyGiRenderer.h - pictures of a drawing: display lists drawn in a named
// view, fitted to their extents, into a PNG, SVG or PDF file.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGiDisplayList.h"
#include "KyGiRecorder.h"

class KyDbDatabase;
class KyGsRaster;

enum class KyGiNamedView {
  kTop,
  kBottom,
  kFront,
  kBack,
  kLeft,
  kRight,
  kSWIso,
  kSEIso,
  kNEIso,
  kNWIso
};

/// Wire draws every edge; hidden fills faces with the background and shaded
/// fills them flat-shaded, so nearer faces hide what is behind: pixel by pixel
/// through the depth buffer in a PNG, farthest face first in a vector picture.
enum class KyGiRenderMode { kWire, kHidden, kShaded };

/// The box of what is drawn in eye coordinates; empty while min > max.
struct KyGiEyeBox {
  double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
  double maxX = -std::numeric_limits<double>::max(), maxY = -std::numeric_limits<double>::max();
};

struct KyGiRenderOptions {
  KyGiNamedView view = KyGiNamedView::kTop;
  /// A view direction (target to eye), such as the drawing's current view;
  /// when given it stands in for `view`.
  std::optional<KyGeVector3d> direction;
  int width = 800, height = 600;
  KyGiRenderMode mode = KyGiRenderMode::kWire;
  /// Draws each entity in place of its class's own drawing; null for those.
  KyGiEntityDrawFunction entityDraw = nullptr;
  /// Grips of this many pixels drawn over each entity; 0 for none.
  int gripSize = 0;
  /// The grip of this index of the entity is drawn as the one picked hot.
  KyDbObjectId hotGripEntity;
  int hotGripIndex = -1;
  /// Entities of no block drawn over the drawing, such as the dimensions
  /// shown beside a hot grip; they stay the caller's.
  std::vector<const KyDbEntity*> overlay;
  /// The part of the view the picture shows, in eye coordinates; the whole
  /// drawing when not given.
  std::optional<KyGiEyeBox> window;
  /// Seen from straight above, the drawing is a plan cut at this height:
  /// what stands higher against it draws over what stands lower.
  double planCutHeight = 1400.0;
};

/// What a picture of a drawing holds: how many entities drew, and how many
/// could not, by the reason they gave.
struct KyGiRenderReport {
  std::size_t drawn = 0;
  std::map<std::string, std::size_t> notDrawn;
  /// Why the file was not written (its system's words), empty when it was.
  std::string writeFailure;
  std::size_t notDrawnCount() const;
};

/// "top", "bottom", "front", "back", "left", "right", "swiso", "seiso", "neiso",
/// "nwiso" (any case); nothing for another text.
std::optional<KyGiNamedView> kygiParseView(std::string_view text);
/// "wire", "hidden", "shaded" (any case).
std::optional<KyGiRenderMode> kygiParseMode(std::string_view text);
/// "WxH" with both between 1 and 8192; false for anything else.
bool kygiParseSize(std::string_view text, int& width, int& height);
/// The camera of a named view: direction from the target to the eye, and up.
KyGiViewParams kygiNamedViewParams(KyGiNamedView view);
/// The camera the options ask for: their direction, else their named view.
KyGiViewParams kygiViewParams(const KyGiRenderOptions& options);

/// How world points land on the picture: the view fitted to the extents.
class KyGiPictureFit {
public:
  KyGiPictureFit(const std::vector<KyGiDisplayList>& lists, const KyGiRenderOptions& options);
  KyGiPictureFit(const KyGiEyeBox& box, const KyGiRenderOptions& options);
  /// Pixel coordinates (x right, y down) of a world point; inline, as every
  /// point drawn passes through it.
  KyGePoint2d toPixel(const KyGePoint3d& world) const
  {
    return {mToPixel[0][0] * world.x + mToPixel[0][1] * world.y + mToPixel[0][2] * world.z +
                mToPixel[0][3],
            mToPixel[1][0] * world.x + mToPixel[1][1] * world.y + mToPixel[1][2] * world.z +
                mToPixel[1][3]};
  }
  /// World to eye (x right, y up, z towards the viewer).
  const KyGeMatrix3d& worldToEye() const { return mWorldToEye; }
  /// Pixels per drawing unit.
  double scale() const { return mScale; }
  double width() const { return mWidth; }
  double height() const { return mHeight; }

private:
  void setPixelTransform();
  KyGeMatrix3d mWorldToEye;
  double mScale = 1.0;
  double mCenterX = 0.0, mCenterY = 0.0;
  double mWidth, mHeight;
  /// World to pixels, two rows of an affine map.
  double mToPixel[2][4];
};

/// Draws the lists into the file; the format follows the extension (.png,
/// .svg, .pdf, any case). The drawing resolves by-layer traits and hides
/// entities on layers that are off or frozen. A name without one of these
/// extensions gives eInvalidInput, a file that can't be written eCantOpenFile;
/// in both cases nothing is written.
Kymo::ErrorStatus kygiRenderToFile(const std::vector<KyGiDisplayList>& lists,
                                   const KyDbDatabase* database, const std::string& fileName,
                                   const KyGiRenderOptions& options);
/// Records the model space of the drawing and renders it; the report, when
/// given, tells what the picture holds.
Kymo::ErrorStatus kygiRenderDatabase(KyDbDatabase* database, const std::string& fileName,
                                     const KyGiRenderOptions& options,
                                     KyGiRenderReport* report = nullptr);

/// How the depth buffer paints: wire (faces left unfilled), hidden (faces
/// the background colour) or shaded, whether the visible edges of meshes and
/// shells are drawn, and whether shaded meshes and shells blend their light
/// between the normals at their corners (smooth) or light each face as one.
struct KyGiDepthStyle {
  KyGiRenderMode mode = KyGiRenderMode::kHidden;
  bool faceEdges = true;
  bool smooth = false;
  std::uint32_t background = 0xFFFFFF;
};
/// Paints the lists into the raster through its camera, with the depth
/// buffer: world points come into the eye by `worldToEye`, linetypes scale
/// at `pixelsPerUnit`. By-layer traits resolve against the drawing (none: the
/// defaults).
void kygiPaintDepth(const std::vector<KyGiDisplayList>& lists, const KyDbDatabase* database,
                    const KyGeMatrix3d& worldToEye, double pixelsPerUnit,
                    const KyGiDepthStyle& style, KyGsRaster& raster);
