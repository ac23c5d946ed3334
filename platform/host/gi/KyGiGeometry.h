// KyGiGeometry.h - the geometry interface through which drawables draw:
// model transforms, curves, polylines, meshes, shells, text, infinite lines,
// nested drawables and clip boundaries; world and viewport flavours.
#pragma once
#include <cstdint>
#include <string>

#include "KyGiData.h"
#include "KyRxObject.h"

class KyDbPolyline;
class KyGiDrawable;
struct resbuf;

/// Sums the |n| of a face list of `shell` (its edges) and counts its faces;
/// -1 when it is malformed (a count of zero, an entry running past the end,
/// or an index outside the vertices).
long kygiFaceListEdges(std::uint32_t vertexCount, std::uint32_t size, const std::int32_t* faces,
                       long& faceCount);

/// The drawing calls. Every call answers true when the drawable should stop
/// drawing (the host was interrupted), false to go on; a push of a clip
/// boundary answers true when it was taken. Slot order is the host's.
class KyGiGeometry : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyGiGeometry)

  virtual void getModelToWorldTransform(KyGeMatrix3d& matrix) const = 0;
  virtual void getWorldToModelTransform(KyGeMatrix3d& matrix) const = 0;
  /// Composes the matrix onto the current model transform until the matching pop.
  virtual bool pushModelTransform(const KyGeMatrix3d& matrix) = 0;
  /// Pushes the plane coordinate system of the normal (origin at zero).
  virtual bool pushModelTransform(const KyGeVector3d& normal) = 0;
  virtual bool popModelTransform() = 0;
  virtual bool circle(const KyGePoint3d& center, double radius, const KyGeVector3d& normal) = 0;
  virtual bool circle(const KyGePoint3d& first, const KyGePoint3d& second,
                      const KyGePoint3d& third) = 0;
  virtual bool circularArc(const KyGePoint3d& center, double radius, const KyGeVector3d& normal,
                           const KyGeVector3d& startVector, double sweepAngle,
                           KyGiArcType arcType = kKyGiArcSimple) = 0;
  virtual bool circularArc(const KyGePoint3d& start, const KyGePoint3d& point,
                           const KyGePoint3d& end, KyGiArcType arcType = kKyGiArcSimple) = 0;
  virtual bool polyline(std::uint32_t count, const KyGePoint3d* points,
                        const KyGeVector3d* normal = nullptr, std::intptr_t marker = -1) = 0;
  virtual bool polygon(std::uint32_t count, const KyGePoint3d* points) = 0;
  /// rows x columns vertices, row after row.
  virtual bool mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                    const KyGiEdgeData* edgeData = nullptr, const KyGiFaceData* faceData = nullptr,
                    const KyGiVertexData* vertexData = nullptr) = 0;
  /// The face list holds, per face, a count n and |n| vertex indices; a negative
  /// n marks a hole of the face before it.
  virtual bool shell(std::uint32_t vertexCount, const KyGePoint3d* points,
                     std::uint32_t faceListSize, const std::int32_t* faceList,
                     const KyGiEdgeData* edgeData = nullptr, const KyGiFaceData* faceData = nullptr,
                     const KyGiVertexData* vertexData = nullptr,
                     const resbuf* extraData = nullptr) = 0;
  /// Text in a style; `length` -1 means up to the end of the string; `raw`
  /// draws control sequences as they are.
  virtual bool text(const KyGePoint3d& position, const KyGeVector3d& normal,
                    const KyGeVector3d& direction, const char* message, std::int32_t length,
                    bool raw, const KyGiTextStyle& style) = 0;
  virtual bool text(const KyGePoint3d& position, const KyGeVector3d& normal,
                    const KyGeVector3d& direction, double height, double width, double oblique,
                    const char* message) = 0;
  virtual bool xline(const KyGePoint3d& first, const KyGePoint3d& second) = 0;
  virtual bool ray(const KyGePoint3d& base, const KyGePoint3d& through) = 0;
  /// Segments of a lightweight polyline, from a vertex index; count 0 means all.
  virtual bool pline(const KyDbPolyline& polyline, std::uint32_t fromIndex = 0,
                     std::uint32_t segmentCount = 0) = 0;
  /// Lets a nested drawable draw through this geometry.
  virtual bool draw(KyGiDrawable* drawable) const = 0;
  virtual bool pushClipBoundary(const KyGiClipBoundary* boundary) = 0;
  virtual void popClipBoundary() = 0;
  /// A line given in world coordinates: brought into model space, then drawn
  /// as a two-point polyline.
  virtual bool worldLine(const KyGePoint3d points[2]);
};

/// Geometry of a world draw.
class KyGiWorldGeometry : public KyGiGeometry {
public:
  KYRX_DECLARE_MEMBERS(KyGiWorldGeometry)
  /// Tells the host the extents of what follows, so it needn't compute them.
  virtual void setExtents(const KyGePoint3d* extents) const = 0;
  /// Starts a new attribute segment of a cached display; nothing by default.
  virtual void startAttributesSegment() {}
};

/// Geometry of a viewport draw: also in eye and display coordinates.
class KyGiViewportGeometry : public KyGiGeometry {
public:
  KYRX_DECLARE_MEMBERS(KyGiViewportGeometry)
  virtual bool polylineEye(std::uint32_t count, const KyGePoint3d* points) const = 0;
  virtual bool polygonEye(std::uint32_t count, const KyGePoint3d* points) const = 0;
  virtual bool polylineDc(std::uint32_t count, const KyGePoint3d* points) const = 0;
  virtual bool polygonDc(std::uint32_t count, const KyGePoint3d* points) const = 0;
  /// An image of width x height RGBA pixels (row after row, top row first)
  /// spanning u and v from the origin, in display coordinates.
  virtual bool rasterImageDc(const KyGePoint3d& origin, const KyGeVector3d& u,
                             const KyGeVector3d& v, std::uint32_t width, std::uint32_t height,
                             const std::uint32_t* pixels) const = 0;
  /// Drawing by a window-system callback; this host has none, so false.
  virtual bool ownerDrawDc(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           const void*) const
  {
    return false;
  }
};
