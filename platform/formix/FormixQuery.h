// FormixQuery.h - the box tree over a body's triangles that point, segment
// and body queries search, and the convex hull of points; the only other
// file besides the corefinement that sees CGAL.
#pragma once
#include "FormixValues.h"

#include <array>
#include <memory>
#include <vector>

namespace Formix {

/// Triangles of faces, each with the number of the face it covers.
class FaceTree {
public:
  using Triangle = std::array<Point3d, 3>;
  FaceTree(std::vector<Triangle> triangles, std::vector<int> faces);
  ~FaceTree();
  FaceTree(const FaceTree&) = delete;
  FaceTree& operator=(const FaceTree&) = delete;

  /// Face numbers of the triangles whose boxes come within margin of p, each once.
  std::vector<int> facesNear(const Point3d& p, double margin) const;
  /// Parameters in (0, 1) along a to b where the segment meets a triangle;
  /// a piece lying in a triangle gives both its ends.
  std::vector<double> crossings(const Point3d& a, const Point3d& b) const;
  /// Whether a triangle of the tree meets the given one (touching counts).
  bool meets(const Triangle& t) const;
  /// Whether p, off every triangle, is enclosed by them: an odd number of
  /// crossings of a ray. False with certain when no ray finds a clean way.
  bool encloses(const Point3d& p, bool& certain) const;

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

/// Corners and triangles (counter-clockwise seen from outside) of the
/// convex hull of the points; throws eAtLeast4NonCoplanarPointsRequired when
/// they span no volume.
void convexHull(const std::vector<Point3d>& points, std::vector<Point3d>& corners,
                std::vector<std::array<int, 3>>& triangles);

} // namespace Formix
