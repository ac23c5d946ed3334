// QorStreamKyGi.h - the output stream that draws into the host's world or
// viewport draw, sending traits only when they change.
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "KyGiDrawable.h"
#include "QorStreamKymo.h"

class OrvDrawableTraits;

/// The colour indices with every 0 (by block) replaced by the index; none
/// when no entry is 0 or there is no array.
std::optional<std::vector<std::int16_t>>
qorReplaceByBlockColors(std::uint32_t count, const std::int16_t* colors, std::int16_t index);
/// The ids with every one equal to `from` replaced by `to`; none when no id
/// is equal or there is no array.
std::optional<std::vector<KyDbObjectId>> qorReplaceObjectIds(std::uint32_t count,
                                                             const KyDbObjectId* ids,
                                                             KyDbObjectId from, KyDbObjectId to);

/// Draws for a database into a host draw context. The pooled streams of a
/// drawing are re-targeted to each host draw call; others are made around
/// one draw context and live for that call.
class QorStreamKyGi : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamKyGi)
  QorStreamKyGi();
  /// The pool's stream: layers that are off are skipped, by-block resolved.
  explicit QorStreamKyGi(KyDbDatabase* database);
  /// Streams around one draw call: layers that are off are drawn.
  QorStreamKyGi(KyDbDatabase* database, KyGiWorldDraw* worldDraw);
  QorStreamKyGi(KyDbDatabase* database, KyGiViewportDraw* viewportDraw);

  /// Resets the stream and draws into the world draw from now on.
  void setWorldDraw(KyGiWorldDraw* worldDraw);
  /// Resets the stream and draws into the viewport draw; a plot resolves by layer.
  void setViewportDraw(KyGiViewportDraw* viewportDraw);
  KyGiWorldDraw* worldDraw() const { return mWorldDraw; }
  KyGiViewportDraw* viewportDraw() const { return mViewportDraw; }
  /// The camera's up vector of a viewport draw, else the y axis.
  KyGeVector3d upVector() const;
  /// Whether the viewport is shaded or rendered.
  virtual bool usesRenderMaterials() const { return mShaded; }
  /// Sends the traits that changed since the last primitive; 0 to draw.
  virtual int applyTraits();

  /// The display rectangle (lower, upper corner) a caller gave for the
  /// viewport drawn for; nothing when none was given.
  using Rect = std::pair<KyGePoint2d, KyGePoint2d>;
  const std::optional<Rect>& viewportDisplayRect() const { return mViewportRect; }
  void attachViewport(const Rect& displayRect) { mViewportRect = displayRect; }
  void detachViewport() { mViewportRect.reset(); }

  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override;
  void textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                     const KyGeVector3d& direction, const char* message, std::int32_t length,
                     bool raw, const KyGiTextStyle& style) override;
  void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                     const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                     const KyGiVertexData* vertexData) override;
  void plinePrimitive(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                      std::uint32_t segmentCount) override;
  void xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through) override;
  bool wantsMappedOutput() const override;
  bool isPerspective() const override;
  /// The viewport draw's camera; false without one.
  bool viewportCamera(KyGePoint3d& location, KyGePoint3d& target, KyGeVector3d& up) const override;
  /// While a host entity draws, the next primitive sends every trait again.
  bool pushSelectionMarker(std::intptr_t marker) override;
  void viewDirection(KyGeVector3d& direction) const override;
  int regenType() const override;
  bool regenAbort() const override;
  /// Never 0 or less: such an answer of the host becomes 0.5.
  double deviation(KyGiDeviationType type, const KyGePoint3d& point) const override;
  std::uint32_t numberOfIsolines() const override;
  bool isDragging() const override;
  bool isPlotGeneration() const override;
  double circleDeviation(const KyGePoint3d& point) const override;
  double facetDeviation(const KyGePoint3d& point) const override;
  void pushClipBoundary(const KyGiClipBoundary* boundary) override;
  void popClipBoundary() override;
  bool collectsSolids() const override { return cutsBodies(); }
  int bodyDisplayMode() const override { return mBodyDisplayMode; }
  bool drawsBodiesInPlace() const override { return true; }
  /// The host extrudes by the thickness trait unless the stream clips.
  bool handlesThickness() const override { return !isClipping(); }
  /// Whether the draw context's traits are the visualisation host's.
  bool hasRenderTraits() const override { return mRenderTraits != nullptr; }
  /// Only the outermost object names itself.
  void setRenderTraitsOwnerName(const char* name, const char* value) override;
  void setRenderTraitsBlockName(const char* name, const char* value) override;
  void setDrawingMaterialBody(bool on) override;

protected:
  KyGiGeometry* geometry() const;
  /// The traits to send and compare, as the stream holds them now.
  struct Traits {
    std::intptr_t marker = -1;
    KyDbObjectId layer;
    KyCmColor color;
    KyDbObjectId linetype;
    int fill = kKyGiFillNever;
    int lineWeight = KyDb::kLnWtByLwDefault;
    double linetypeScale = 0.0;
    int plotStyleType = KyDb::kPlotStyleNameByBlock;
    KyDbObjectId plotStyle;
    bool operator==(const Traits&) const = default;
  };
  Traits currentTraits() const;
  /// The host's traits being drawn with (null before a draw context is set).
  KyGiSubEntityTraits* subEntityTraits() const { return mTraits; }
  /// The traits last sent.
  Traits& sentTraits() { return mLast; }

private:
  void attach(KyGiWorldDraw* worldDraw, KyGiViewportDraw* viewportDraw);
  void takeViewportBodyDisplayMode();
  const KyGiCommonDraw* context() const;

  KyGiWorldDraw* mWorldDraw = nullptr;
  KyGiViewportDraw* mViewportDraw = nullptr;
  KyGiSubEntityTraits* mTraits = nullptr;
  OrvDrawableTraits* mRenderTraits = nullptr;
  Traits mLast;
  bool mShaded = false;
  int mBodyDisplayMode = 1;
  std::optional<Rect> mViewportRect;
  /// The face list and edge flags of the last polygon, kept for the next.
  std::vector<std::int32_t> mPolygonFaces;
  std::vector<std::uint8_t> mPolygonEdges;
  /// The points of the last closed outline, its first point again at its end.
  std::vector<KyGePoint3d> mOutline;
};

/// Draws a host entity through the drawing's pooled host stream into the
/// host's world draw, as the host draws an entity; the host program finds
/// it by name in the loaded module. Always done (true).
extern "C" __attribute__((visibility("default"))) bool
qorStreamDrawEntity(const KyDbEntity& entity, KyGiWorldDraw& worldDraw);
