// FormixCorefine.h - exact booleans of closed triangle meshes behind a plain
// interface, so that one source file alone sees CGAL.
#pragma once
#include "FormixValues.h"

#include <array>
#include <vector>

namespace Formix {

/// A closed triangle mesh; each triangle carries the number of the face it came from.
struct TriangleMesh {
  std::vector<Point3d> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> sources;
};

enum class MeshOperation { kUnion, kIntersection, kDifference };

/// a op b, computed with exact constructions and rounded to doubles; every
/// result triangle keeps the source number of the triangle it was cut from,
/// a's where the two overlap in one plane. Throws eBadBodyGeometry when an
/// operand does not bound a volume or the result is not a manifold. The
/// operands are let go as soon as they are converted.
TriangleMesh corefine(TriangleMesh a, TriangleMesh b, MeshOperation op);

/// Whether triangles of the closed mesh cross or touch other than along the
/// edges and corners they share. Throws eBadBodyGeometry for a mesh that is not closed.
bool selfIntersects(const TriangleMesh& mesh);

} // namespace Formix
