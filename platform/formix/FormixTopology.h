// FormixTopology.h - vertices, half-edges and faces of a body. A face has one
// loop; holes hang on it through pairs of bridge edges. All are owned by
// their body and live as long as it is not changed.
#pragma once
#include "FormixEntity.h"
#include "FormixValues.h"

#include <cstdint>

namespace Formix {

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
  friend class BodyImage;
  Point3d mPoint;
  Vertex* mNext = nullptr;
};

/// A directed edge of one face's loop, from its vertex to the next edge's vertex.
class Edge : public Entity {
public:
  /// Marks both halves of an edge joining a hole to the loop around it.
  static constexpr std::uint32_t kBridgeFlag = 0x1;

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
  /// The circle the edge lies on; false when its curve is not a circle.
  bool circle(Circle3d& circle) const;
  int color() const { return mColor; }
  void setColor(int color) { mColor = color; }
  bool isBridge() const { return hasFlag(kBridgeFlag); }
  /// True between two facets of one smooth surface that are not coplanar.
  bool isApprox() const;

private:
  friend class Body;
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
  /// Next in the body's circular face list.
  Face* next() const { return mNext; }
  /// The first edge of the face's one loop.
  Edge* edgeLoop() const { return mLoop; }
  int edgeCount() const;
  /// Outward plane of the face.
  const Plane& plane() const { return mPlane; }
  /// True when every vertex lies within eps of the plane.
  bool isPlanar(double eps) const;
  Surface* surface() const { return mSurface; }
  /// The surface must belong to the same body (or be null).
  void setSurface(Surface* surface) { mSurface = surface; }
  /// A word of caller data, wide enough for a pointer.
  std::uintptr_t attrib() const { return mAttrib; }
  void setAttrib(std::uintptr_t attrib) { mAttrib = attrib; }
  int color() const { return mColor; }
  void setColor(int color) { mColor = color; }

private:
  friend class Body;
  friend class BodyImage;
  Edge* mLoop = nullptr;
  Face* mNext = nullptr;
  Plane mPlane;
  Surface* mSurface = nullptr;
  std::uintptr_t mAttrib = 0;
  int mColor = 0;
};

} // namespace Formix
