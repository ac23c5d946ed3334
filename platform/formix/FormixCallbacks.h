// FormixCallbacks.h - what the modeller hands out while it triangulates a body.
#pragma once

namespace Formix {

class Edge;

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

} // namespace Formix
