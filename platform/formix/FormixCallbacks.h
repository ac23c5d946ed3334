// FormixCallbacks.h - what the modeller hands out while it triangulates a
// body or draws its hidden-line display.
#pragma once

namespace Formix {

class Circle3d;
class Edge;
class Point3d;

/// Receives the pieces of triangulated faces as loop edges of the face: side
/// k of a piece runs from edges[k]'s start point to edges[k + 1]'s, so a side
/// is a real edge of the face exactly when edges[k]->next() is edges[k + 1].
class OutputTriangleCallback {
public:
  virtual ~OutputTriangleCallback() = default;
  /// One piece of three or four edges.
  virtual void outputTriangle(Edge* const* edges, int count) = 0;
  /// A strip of triangles over the edges, asked for by triangulating with
  /// strips: triangle k has the corners of edges k, k + 1 and k + 2, every
  /// second one wound the other way round as strips are.
  virtual void outputTriStrip(Edge* const* edges, int count) = 0;
};

/// Receives the pieces of a hidden-line display (Body::hideDisplay).
class OutputPolylineCallback {
public:
  virtual ~OutputPolylineCallback() = default;
  /// A polyline of count world points: point k lies on edges[k] (the edge of
  /// the stretch from it to the next point; the last point shares the last
  /// stretch's edge) at the fraction data[k] of the way from that edge's
  /// start to its end. With closed it returns from its last point to its
  /// first; visible tells whether the view sees it or faces hide it.
  virtual void outputPolyline(Edge* const* edges, const Point3d* points, const double* data,
                              int count, bool closed, bool visible) = 0;
  /// An arc of a circle. This modeller's edges are straight facets, so it
  /// hands arcs out as polylines and never calls this.
  virtual void outputArc(Edge* edge, const Circle3d& circle, const Point3d& start,
                         const Point3d& end, bool visible) = 0;
};

} // namespace Formix
