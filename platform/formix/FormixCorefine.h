// FormixCorefine.h - exact booleans of closed bodies as triangle meshes behind
// a plain interface, so that one source file alone sees CGAL.
#pragma once
#include "FormixValues.h"

#include <array>
#include <vector>

namespace Formix {

class Body;
class Face;

/// A triangle mesh; each triangle carries the number of the face it came from.
struct TriangleMesh {
  std::vector<Point3d> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> sources;
};

enum class MeshOperation { kUnion, kIntersection, kDifference };

/// a op b, the shells' faces triangulated straight into the exact meshes and
/// the result rounded to doubles. sources gets the faces of a, then of b, and
/// every result triangle keeps the number there of the face it was cut from,
/// a's where the two overlap in one plane. Throws eBadBodyGeometry when an
/// operand does not bound a volume or the result is not a manifold.
TriangleMesh corefine(const Body& a, const Body& b, MeshOperation op,
                      std::vector<const Face*>& sources);

/// Whether triangles of the closed body's faces cross or touch other than
/// along the edges and corners they share. Throws eBadBodyGeometry for a body that is not closed.
bool selfIntersects(const Body& body);

} // namespace Formix
