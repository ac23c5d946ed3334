// FormixOcclusion.h - what hides a stretch of a segment in the picture:
// triangles in front of it, found through an R-tree of their picture boxes,
// with the hidden stretches joined into alternating pieces. The modeller's
// hidden-line display and the hidden-line renderer share it, so both judge
// outlines and depth with one tolerance.
#pragma once
#include "FormixValues.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Formix {

/// A triangle in picture coordinates (x, y on the picture, z growing towards
/// the viewer), counter-clockwise. A side on the outline of what the
/// occluders cover draws in by the tolerance (positive inset); a side inside
/// it reaches out (negative inset), so a segment seen along an inner side is
/// covered from one side or the other while one on the outline stays seen.
struct Occluder {
  Point3d corners[3];
  double inset[3];
  /// What the triangle belongs to; a query may pass over its own owners.
  const void* owner;
};

/// A stretch of a segment, by parameter from 0 to 1, seen or hidden.
struct Piece {
  double from, to;
  bool visible;
};

/// Joins hidden parameter intervals (sorted in place) into pieces alternating
/// over [0, 1].
std::vector<Piece> piecesOf(std::vector<std::pair<double, double>>& hidden);

/// The occluders of one picture, indexed by their boxes.
class OcclusionIndex {
public:
  /// epsXY is the outline tolerance the insets were made with (the boxes
  /// grow by it); epsZ how much nearer a triangle must be to hide.
  OcclusionIndex(std::vector<Occluder> occluders, double epsXY, double epsZ);
  ~OcclusionIndex();
  OcclusionIndex(const OcclusionIndex&) = delete;
  OcclusionIndex& operator=(const OcclusionIndex&) = delete;

  const std::vector<Occluder>& occluders() const { return mOccluders; }
  /// Indices of the occluders whose boxes meet the box of a to b.
  void near(const Point3d& a, const Point3d& b, std::vector<std::size_t>& out) const;
  /// The parameters of a to b that occluder i covers: strictly inside it in
  /// the picture and nearer the viewer by more than epsZ.
  std::optional<std::pair<double, double>> hiddenBy(std::size_t i, const Point3d& a,
                                                    const Point3d& b) const;
  /// The pieces of a to b hidden by every occluder but those of the two
  /// owners given (null passes over none).
  std::vector<Piece> pieces(const Point3d& a, const Point3d& b, const void* ownA = nullptr,
                            const void* ownB = nullptr) const;

private:
  struct Tree;
  /// What every query of an occluder needs, worked out once.
  struct Prepared {
    double inverseSide[3];
    /// The nearest corner's z: nothing nearer than it is hidden.
    double nearest;
  };
  std::vector<Occluder> mOccluders;
  std::vector<Prepared> mPrepared;
  double mEpsZ;
  std::unique_ptr<Tree> mTree;
};

} // namespace Formix
