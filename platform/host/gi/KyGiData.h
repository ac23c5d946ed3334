// KyGiData.h - the data objects a drawable hands to the graphics interfaces:
// per-edge, per-face and per-vertex attributes of meshes and shells, text
// styles, clip boundaries and material mappers, plus the fixed numbers
// (regeneration, deviation, fill and arc types) drawing code tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

/// Why the host asks for graphics; the numbers are the host's.
enum KyGiRegenType : int {
  kKyGiStandardDisplay = 2,
  kKyGiHideOrShadeCommand = 3,
  kKyGiShadedDisplay = 4,
  kKyGiSaveWorldDrawForProxy = 6,
};

/// Which tessellation tolerance a deviation query asks for.
enum KyGiDeviationType : int {
  kKyGiMaxDevForCircle = 0,
  kKyGiMaxDevForCurve = 1,
  kKyGiMaxDevForBoundary = 2,
  kKyGiMaxDevForIsoline = 3,
  kKyGiMaxDevForFacet = 4,
};

enum KyGiFillType : int { kKyGiFillAlways = 1, kKyGiFillNever = 2 };

/// How an arc is closed: not at all, through its centre, or by its chord.
enum KyGiArcType : int { kKyGiArcSimple = 0, kKyGiArcSector = 1, kKyGiArcChord = 2 };

/// Edge visibility values of edge data.
enum KyGiVisibility : std::uint8_t { kKyGiInvisible = 0, kKyGiVisible = 1, kKyGiSilhouette = 2 };

/// Per-edge attributes of a mesh or shell. The arrays belong to the caller and
/// must hold one entry per edge while the primitive is drawn; null means "none".
class KyGiEdgeData {
public:
  virtual ~KyGiEdgeData() = default;
  void setColors(const std::int16_t* colors) { mColors = colors; }
  void setTrueColors(const KyCmEntityColor* colors) { mTrueColors = colors; }
  void setLayers(const KyDbObjectId* layers) { mLayers = layers; }
  void setLineTypes(const KyDbObjectId* linetypes) { mLinetypes = linetypes; }
  void setSelectionMarkers(const std::intptr_t* markers) { mMarkers = markers; }
  void setVisibility(const std::uint8_t* visibility) { mVisibility = visibility; }
  const std::int16_t* colors() const { return mColors; }
  const KyCmEntityColor* trueColors() const { return mTrueColors; }
  const KyDbObjectId* layerIds() const { return mLayers; }
  const KyDbObjectId* linetypeIds() const { return mLinetypes; }
  const std::intptr_t* selectionMarkers() const { return mMarkers; }
  const std::uint8_t* visibility() const { return mVisibility; }

private:
  const std::int16_t* mColors = nullptr;
  const KyCmEntityColor* mTrueColors = nullptr;
  const KyDbObjectId* mLayers = nullptr;
  const KyDbObjectId* mLinetypes = nullptr;
  const std::intptr_t* mMarkers = nullptr;
  const std::uint8_t* mVisibility = nullptr;
};

/// Per-face attributes of a mesh or shell; arrays as for edge data, one entry per face.
class KyGiFaceData {
public:
  virtual ~KyGiFaceData() = default;
  void setColors(const std::int16_t* colors) { mColors = colors; }
  void setTrueColors(const KyCmEntityColor* colors) { mTrueColors = colors; }
  void setLayers(const KyDbObjectId* layers) { mLayers = layers; }
  void setNormals(const KyGeVector3d* normals) { mNormals = normals; }
  void setSelectionMarkers(const std::intptr_t* markers) { mMarkers = markers; }
  void setVisibility(const std::uint8_t* visibility) { mVisibility = visibility; }
  const std::int16_t* colors() const { return mColors; }
  const KyCmEntityColor* trueColors() const { return mTrueColors; }
  const KyDbObjectId* layerIds() const { return mLayers; }
  const KyGeVector3d* normals() const { return mNormals; }
  const std::intptr_t* selectionMarkers() const { return mMarkers; }
  const std::uint8_t* visibility() const { return mVisibility; }

private:
  const std::int16_t* mColors = nullptr;
  const KyCmEntityColor* mTrueColors = nullptr;
  const KyDbObjectId* mLayers = nullptr;
  const KyGeVector3d* mNormals = nullptr;
  const std::intptr_t* mMarkers = nullptr;
  const std::uint8_t* mVisibility = nullptr;
};

/// Per-vertex normals of a mesh or shell, one per vertex.
class KyGiVertexData {
public:
  virtual ~KyGiVertexData() = default;
  void setNormals(const KyGeVector3d* normals) { mNormals = normals; }
  const KyGeVector3d* normals() const { return mNormals; }

private:
  const KyGeVector3d* mNormals = nullptr;
};

/// A text style as drawing code passes it with a text.
class KyGiTextStyle {
public:
  virtual ~KyGiTextStyle() = default;
  const std::string& fileName() const { return mFont; }
  void setFileName(const std::string& font) { mFont = font; }
  const std::string& bigFontFileName() const { return mBigFont; }
  void setBigFontFileName(const std::string& font) { mBigFont = font; }
  double textSize() const { return mSize; }
  void setTextSize(double size) { mSize = size; }
  double xScale() const { return mXScale; }
  void setXScale(double factor) { mXScale = factor; }
  double obliquingAngle() const { return mOblique; }
  void setObliquingAngle(double angle) { mOblique = angle; }
  bool isVertical() const { return mVertical; }
  void setVertical(bool on) { mVertical = on; }
  bool isBackward() const { return mBackward; }
  void setBackward(bool on) { mBackward = on; }
  bool isUpsideDown() const { return mUpsideDown; }
  void setUpsideDown(bool on) { mUpsideDown = on; }
  /// Loads the fonts: this host draws every font with its own stroke font, so
  /// loading always succeeds (answers 1).
  virtual int loadStyleRec() const { return 1; }

private:
  std::string mFont = "txt", mBigFont;
  double mSize = 1.0, mXScale = 1.0, mOblique = 0.0;
  bool mVertical = false, mBackward = false, mUpsideDown = false;
};

/// A clip boundary: a closed 2d polygon in clip space, with optional front and
/// back planes along the clip-space z axis.
struct KyGiClipBoundary {
  KyGeVector3d normal{0, 0, 1};
  KyGePoint3d point;
  std::vector<KyGePoint2d> points;
  /// Model coordinates to clip space.
  KyGeMatrix3d xToClipSpace;
  /// The inverse of the block-reference transform the boundary was made for.
  KyGeMatrix3d xInverseBlockRefXForm;
  bool clippingFront = false;
  bool clippingBack = false;
  double frontClipZ = 0.0;
  double backClipZ = 0.0;
  bool drawBoundary = false;
};

/// A material mapper set on the traits.
class KyGiMapper {
public:
  enum Projection : int { kPlanar = 0, kBox = 1, kCylinder = 2, kSphere = 3 };
  enum AutoTransform : int { kNone = 1, kObject = 2, kModel = 4 };
  enum Tiling : int { kTile = 1, kCrop = 2, kClamp = 3 };
  virtual ~KyGiMapper() = default;
  Tiling tiling() const { return mTiling; }
  void setTiling(Tiling tiling) { mTiling = tiling; }
  Projection projection() const { return mProjection; }
  void setProjection(Projection projection) { mProjection = projection; }
  AutoTransform autoTransform() const { return mAutoTransform; }
  void setAutoTransform(AutoTransform value) { mAutoTransform = value; }
  const KyGeMatrix3d& transform() const { return mTransform; }
  void setTransform(const KyGeMatrix3d& transform) { mTransform = transform; }
  bool operator==(const KyGiMapper& other) const;

private:
  Projection mProjection = kPlanar;
  AutoTransform mAutoTransform = kNone;
  Tiling mTiling = kTile;
  KyGeMatrix3d mTransform;
};
