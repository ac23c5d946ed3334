// FormixTopology.h - vertices, half-edges and faces of a body. A face has one
// loop; holes hang on it through pairs of bridge edges. All are owned by
// their body and live as long as it is not changed.
#pragma once
#include "FormixEntity.h"
#include "FormixValues.h"

#include <cstdint>
#include <vector>

namespace Formix {

class Body;
class OutputTriangleCallback;
class Curve;
class Edge;
class Face;
class Surface;

class Vertex : public Entity {
public:
  const Point3d& point() const { return mPoint; }
  /// Next in the body's circular vertex list.
  Vertex* next() const { return mNext; }

private:
  friend class Body;
  friend class BodyBuilder;
  friend class BodyImage;
  Point3d mPoint;
  Vertex* mNext = nullptr;
};

/// A directed edge of one face's loop, from its vertex to the next edge's vertex.
class Edge : public Entity {
public:
  /// Marks both halves of an edge joining a hole to the loop around it.
  static constexpr std::uint32_t kBridgeFlag = 0x1;
  /// Set with kBridgeFlag; callers clear it on bridges that came to join two faces.
  static constexpr std::uint32_t kBridgeMarkFlag = 0x2;
  /// Set by Body::setAEFAndBEFFlags on edges between facets of one smooth surface.
  static constexpr std::uint32_t kApproxFlag = 0x4;

  Edge* next() const { return mNext; }
  Edge* prev() const { return mPrev; }
  /// The edge of the neighbouring face running the other way; null until stitched.
  Edge* partner() const { return mPartner; }
  /// Makes this and e partners of each other (either may be null to unlink).
  void setPartner(Edge* e);
  Face* face() const { return mFace; }
  /// Start vertex.
  Vertex* vertex() const { return mVertex; }
  const Point3d& point() const;
  /// From the start to the end point.
  Vector3d vector() const;
  Vector3d unitVector() const { return vector().unit(); }
  const Plane& plane() const;
  Curve* curve() const { return mCurve; }
  /// The curve must belong to the same body (or be null).
  void setCurve(Curve* curve) { mCurve = curve; }
  /// The circle the edge lies on; false when its curve is not a circle.
  bool circle(Circle3d& circle) const;
  int color() const { return mColor; }
  void setColor(int color) { mColor = color; }
  bool isBridge() const { return hasFlag(kBridgeFlag); }
  /// True between two facets of one smooth surface that are not coplanar.
  bool isApprox() const;
  /// Where more than two faces meet along this edge's segment (solids
  /// touching along an edge), pairs the edges there again so that each edge's
  /// partner is the next face round the segment on the side of its material.
  /// The edges are found around the start vertex through partners. Throws
  /// eBadBodyGeometry when the faces there do not alternate in direction.
  void orderPartnerEdgesAroundEulerEdge();

private:
  friend class Body;
  friend class BodyBuilder;
  friend class BodyImage;
  Vertex* mVertex = nullptr;
  Edge* mNext = nullptr;
  Edge* mPrev = nullptr;
  Edge* mPartner = nullptr;
  Face* mFace = nullptr;
  Curve* mCurve = nullptr;
  int mColor = 0;
};

class Face : public Entity {
public:
  Face() = default;
  /// A face of body looping over the points, owned by the body from then on,
  /// so it must be made with new. Repeated points are dropped and arcs in data
  /// faceted; a normal turns the loop to face it whatever its winding. The tag
  /// is the face's; with checkPlanar, points off one plane throw eNonPlanarPolygon.
  Face(Body* body, const Point3d* points, int count, int tag, bool checkPlanar);
  Face(Body* body, const Point3d* points, const PolygonVertexData* const* data, int count, int tag,
       bool checkPlanar);
  Face(Body* body, const Point3d* points, const PolygonVertexData* const* data, int count,
       const Vector3d& normal, int tag, bool checkPlanar);

  /// Next in the body's circular face list.
  Face* next() const { return mNext; }
  /// The first edge of the face's one loop.
  Edge* edgeLoop() const { return mLoop; }
  int edgeCount() const;
  /// Outward plane of the face.
  const Plane& plane() const { return mPlane; }
  /// True when every vertex lies within eps of the plane.
  bool isPlanar(double eps) const;
  /// The face's area and centroid, each worked out only when asked for;
  /// holes count against the outer loop.
  void massProperties(double& area, Point3d& centroid, bool withArea, bool withCentroid) const;
  Surface* surface() const { return mSurface; }
  /// The surface must belong to the same body (or be null).
  void setSurface(Surface* surface) { mSurface = surface; }
  /// A word of caller data, wide enough for a pointer.
  std::uintptr_t attrib() const { return mAttrib; }
  void setAttrib(std::uintptr_t attrib) { mAttrib = attrib; }
  int color() const { return mColor; }
  void setColor(int color) { mColor = color; }
  /// The outer loop and each hole as edges of the face's loop, bridges left
  /// out, the outer loop first.
  std::vector<std::vector<Edge*>> extractAllLoops() const;
  /// Hands the face out in pieces of its loop edges: type 0 gives triangles,
  /// type 1 triangles and quadrilaterals. Other types throw eBadInput. With
  /// strips a convex face without holes goes out as one strip instead.
  void triangulate(OutputTriangleCallback& callback, int type, bool strips = false) const;

private:
  friend class Body;
  friend class BodyBuilder;
  friend class BodyImage;
  Face(Body* body, const Point3d* points, const PolygonVertexData* const* data, int count,
       const Vector3d* normal, int tag, bool checkPlanar);

  Edge* mLoop = nullptr;
  Face* mNext = nullptr;
  Plane mPlane;
  Surface* mSurface = nullptr;
  std::uintptr_t mAttrib = 0;
  int mColor = 0;
};

} // namespace Formix
