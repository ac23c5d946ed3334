// FormixCorefine.h - exact booleans of closed bodies as triangle meshes behind
// a plain interface, so that one source file alone sees CGAL.
#pragma once
#include "FormixValues.h"

#include <array>
#include <memory>
#include <optional>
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

/// a op b as corefine() gives it, with only the faces of either operand whose
/// boxes meet a face of the other corefined: cut holds the kept triangles of
/// those, and whole marks each other face that is kept as it is (1) or turned
/// round (2, b's in a difference). Every patch of the faces, joined across
/// shared edges and to the pieces the cuts leave, is judged inside or outside
/// the other operand by one point. Nothing where that does not pay (most
/// faces near the other operand, a complement) or can't be settled (a point
/// on an edge of the other operand, an operand that is not closed):
/// corefine() answers then.
struct NearMesh {
  TriangleMesh cut;
  std::vector<char> whole;
};
std::optional<NearMesh> corefineNear(const Body& a, const Body& b, MeshOperation op,
                                     std::vector<const Face*>& sources);

/// The exact corefinement alone, on the very meshes corefine() makes of two
/// bodies: what a boolean spends in CGAL without the conversions on either
/// side, for timing beside the whole boolean. The operands are converted once;
/// a corefinement changes its inputs, so each run works on fresh copies.
class CorefineOperands {
public:
  /// Throws eBadBodyGeometry where corefine() would for these operands.
  CorefineOperands(const Body& a, const Body& b);
  ~CorefineOperands();
  CorefineOperands(const CorefineOperands&) = delete;
  CorefineOperands& operator=(const CorefineOperands&) = delete;

  /// Copies of the operands for the next run.
  void prepare();
  /// a op b on the copies prepare() made: the result's number of triangles,
  /// or -1 where CGAL refuses the operands or the result is not a manifold.
  long run(MeshOperation op);

private:
  struct Meshes;
  std::unique_ptr<Meshes> mMeshes;
};

/// Whether triangles of the closed body's faces cross or touch other than
/// along the edges and corners they share. Throws eBadBodyGeometry for a body that is not closed.
bool selfIntersects(const Body& body);

} // namespace Formix
