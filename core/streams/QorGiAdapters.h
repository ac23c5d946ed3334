// QorGiAdapters.h - a stream presented as the host's graphics interfaces,
// so host drawables and entities draw into it like into the host.
#pragma once
#include <memory>

#include "KyGiDrawable.h"

class QorStreamKymo;
class QorStreamKyGi;

/// Lets the drawable draw into the stream: its world draw, and its viewport
/// draw when the world draw asks for it. With `setAttributes` the drawable
/// first sets its traits, which replace the tops of the stream's stacks.
void qorDrawThroughAdapters(QorStreamKymo& stream, KyGiDrawable& drawable, bool setAttributes);

/// Trait changes become replacements of the tops of the stream's stacks;
/// queries answer the stream's current values.
class QorGiSubEntityTraits : public KyGiDrawableTraits {
public:
  KYRX_DECLARE_MEMBERS(QorGiSubEntityTraits)
  explicit QorGiSubEntityTraits(QorStreamKymo& stream) : mStream(stream) {}
  void setColor(std::uint16_t colorIndex) override;
  void setTrueColor(const KyCmEntityColor& color) override;
  void setLayer(KyDbObjectId layer) override;
  void setLineType(KyDbObjectId linetype) override;
  /// Taken only for a host hatch being drawn while the hatch-marker switch is on.
  void setSelectionMarker(std::intptr_t marker) override;
  void setFillType(KyGiFillType fill) override;
  void setLineWeight(KyDb::LineWeight weight) override;
  void setLineTypeScale(double scale) override;
  void setThickness(double thickness) override;
  void setPlotStyleName(KyDb::PlotStyleNameType type, KyDbObjectId id) override;
  void setMaterial(KyDbObjectId) override {}
  std::uint16_t color() const override;
  KyCmEntityColor trueColor() const override;
  KyDbObjectId layerId() const override;
  KyDbObjectId lineTypeId() const override;
  KyGiFillType fillType() const override;
  KyDb::LineWeight lineWeight() const override;
  double lineTypeScale() const override;
  double thickness() const override;
  KyDb::PlotStyleNameType getPlotStyleNameId(KyDbObjectId& id) const override;
  KyDbObjectId materialId() const override { return {}; }
  const KyGiMapper* mapper() const override;

private:
  QorStreamKymo& mStream;
};

/// The context queries a drawable asks while drawing into a stream.
class QorGiContext : public KyGiContext {
public:
  KYRX_DECLARE_MEMBERS(QorGiContext)
  explicit QorGiContext(QorStreamKymo& stream) : mStream(stream) {}
  bool isPlotGeneration() const override { return false; }
  KyDbDatabase* database() const override;
  bool isNesting() const override { return true; }

private:
  QorStreamKymo& mStream;
};

/// The viewport that answers when a stream draws for no host viewport.
class QorGiViewport : public KyGiViewport {
public:
  KYRX_DECLARE_MEMBERS(QorGiViewport)
  void getModelToEyeTransform(KyGeMatrix3d& matrix) const override { matrix.setToIdentity(); }
  void getEyeToModelTransform(KyGeMatrix3d& matrix) const override { matrix.setToIdentity(); }
  void getWorldToEyeTransform(KyGeMatrix3d& matrix) const override { matrix.setToIdentity(); }
  void getEyeToWorldTransform(KyGeMatrix3d& matrix) const override { matrix.setToIdentity(); }
  bool isPerspective() const override { return false; }
  bool doPerspective(KyGePoint3d&) const override { return false; }
  bool doInversePerspective(KyGePoint3d&) const override { return false; }
  void getNumPixelsInUnitSquare(const KyGePoint3d&, KyGePoint2d&, bool) const override {}
  void getCameraLocation(KyGePoint3d& location) const override { location = KyGePoint3d(0, 1, 2); }
  void getCameraTarget(KyGePoint3d& target) const override { target = KyGePoint3d::kOrigin; }
  void getCameraUpVector(KyGeVector3d& up) const override { up = KyGeVector3d(1, 1, 1); }
  std::uint32_t viewportId() const override { return 0; }
  std::int16_t windowId() const override { return 0; }
  void getViewportDcCorners(KyGePoint2d&, KyGePoint2d&) const override {}
  bool getFrontAndBackClipValues(bool&, bool&, double&, double&) const override { return false; }
  double linetypeScaleMultiplier() const override { return 1.0; }
  double linetypeGenerationCriteria() const override { return 1.0; }
};

/// The material mapper the traits answer.
class QorGiMapper : public KyGiMapper {};

/// Geometry calls turned into the stream's host-style calls. `Base` is the
/// host's world or viewport geometry.
template <class Base> class QorGiGeometryOf : public Base {
public:
  explicit QorGiGeometryOf(QorStreamKymo& stream) : mStream(stream) {}
  void getModelToWorldTransform(KyGeMatrix3d& matrix) const override;
  void getWorldToModelTransform(KyGeMatrix3d& matrix) const override;
  bool pushModelTransform(const KyGeMatrix3d& matrix) override;
  bool pushModelTransform(const KyGeVector3d& normal) override;
  bool popModelTransform() override;
  bool circle(const KyGePoint3d& center, double radius, const KyGeVector3d& normal) override;
  bool circle(const KyGePoint3d& first, const KyGePoint3d& second,
              const KyGePoint3d& third) override;
  bool circularArc(const KyGePoint3d& center, double radius, const KyGeVector3d& normal,
                   const KyGeVector3d& startVector, double sweepAngle,
                   KyGiArcType arcType) override;
  bool circularArc(const KyGePoint3d& start, const KyGePoint3d& point, const KyGePoint3d& end,
                   KyGiArcType arcType) override;
  bool polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d* normal,
                std::intptr_t marker) override;
  bool polygon(std::uint32_t count, const KyGePoint3d* points) override;
  bool mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
            const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
            const KyGiVertexData* vertexData) override;
  bool shell(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t faceListSize,
             const std::int32_t* faceList, const KyGiEdgeData* edgeData,
             const KyGiFaceData* faceData, const KyGiVertexData* vertexData,
             const resbuf* extraData) override;
  bool text(const KyGePoint3d& position, const KyGeVector3d& normal, const KyGeVector3d& direction,
            const char* message, std::int32_t length, bool raw,
            const KyGiTextStyle& style) override;
  bool text(const KyGePoint3d& position, const KyGeVector3d& normal, const KyGeVector3d& direction,
            double height, double width, double oblique, const char* message) override;
  bool xline(const KyGePoint3d& first, const KyGePoint3d& second) override;
  bool ray(const KyGePoint3d& base, const KyGePoint3d& through) override;
  bool pline(const KyDbPolyline& polyline, std::uint32_t fromIndex,
             std::uint32_t segmentCount) override;
  bool draw(KyGiDrawable* drawable) const override;
  bool pushClipBoundary(const KyGiClipBoundary* boundary) override;
  void popClipBoundary() override;

protected:
  /// The marker a polyline passes on: the world geometry keeps it.
  virtual std::intptr_t passedMarker(std::intptr_t marker) const { return marker; }
  QorStreamKymo& mStream;
};

class QorGiWorldGeometry : public QorGiGeometryOf<KyGiWorldGeometry> {
public:
  KYRX_DECLARE_MEMBERS(QorGiWorldGeometry)
  using QorGiGeometryOf::QorGiGeometryOf;
  void setExtents(const KyGePoint3d*) const override {}
};

/// Eye and display coordinates go straight to the host's viewport geometry
/// when the stream draws for a host viewport; otherwise they draw nothing.
class QorGiViewportGeometry : public QorGiGeometryOf<KyGiViewportGeometry> {
public:
  KYRX_DECLARE_MEMBERS(QorGiViewportGeometry)
  QorGiViewportGeometry(QorStreamKymo& stream, KyGiViewportGeometry* host)
      : QorGiGeometryOf(stream), mHost(host)
  {
  }
  bool polylineEye(std::uint32_t count, const KyGePoint3d* points) const override;
  bool polygonEye(std::uint32_t count, const KyGePoint3d* points) const override;
  bool polylineDc(std::uint32_t count, const KyGePoint3d* points) const override;
  bool polygonDc(std::uint32_t count, const KyGePoint3d* points) const override;
  bool rasterImageDc(const KyGePoint3d& origin, const KyGeVector3d& u, const KyGeVector3d& v,
                     std::uint32_t width, std::uint32_t height,
                     const std::uint32_t* pixels) const override;

protected:
  /// The viewport geometry never passes a marker.
  std::intptr_t passedMarker(std::intptr_t) const override { return -1; }

private:
  KyGiViewportGeometry* mHost;
};

/// The queries both draw adapters answer from the stream.
template <class Base> class QorGiCommonDrawOf : public Base {
public:
  explicit QorGiCommonDrawOf(QorStreamKymo& stream)
      : mStream(stream), mTraits(stream), mContext(stream)
  {
  }
  KyGiRegenType regenType() const override;
  bool regenAbort() const override;
  KyGiSubEntityTraits& subEntityTraits() const override { return mTraits; }
  bool isDragging() const override;
  double deviation(KyGiDeviationType type, const KyGePoint3d& point) const override;
  std::uint32_t numberOfIsolines() const override;
  KyGiContext* context() override { return &mContext; }

protected:
  QorStreamKymo& mStream;
  mutable QorGiSubEntityTraits mTraits;
  QorGiContext mContext;
};

class QorGiWorldDraw : public QorGiCommonDrawOf<KyGiWorldDraw> {
public:
  KYRX_DECLARE_MEMBERS(QorGiWorldDraw)
  explicit QorGiWorldDraw(QorStreamKymo& stream) : QorGiCommonDrawOf(stream), mGeometry(stream) {}
  KyGiGeometry* rawGeometry() const override { return &mGeometry; }
  KyGiWorldGeometry& geometry() const override { return mGeometry; }

private:
  mutable QorGiWorldGeometry mGeometry;
};

/// Answers for the stream's host viewport when it draws for one, else for
/// the default viewport.
class QorGiViewportDraw : public QorGiCommonDrawOf<KyGiViewportDraw> {
public:
  KYRX_DECLARE_MEMBERS(QorGiViewportDraw)
  explicit QorGiViewportDraw(QorStreamKymo& stream);
  KyGiGeometry* rawGeometry() const override { return &mGeometry; }
  KyGiViewport& viewport() const override;
  KyGiViewportGeometry& geometry() const override { return mGeometry; }
  std::uint32_t sequenceNumber() const override;
  bool isValidId(std::uint32_t id) const override;
  KyDbObjectId viewportObjectId() const override;

private:
  KyGiViewportDraw* mHost;
  mutable QorGiViewportGeometry mGeometry;
  mutable QorGiViewport mDefaultViewport;
};
