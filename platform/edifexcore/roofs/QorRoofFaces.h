// QorRoofFaces.h - the faces a roof's edges make, and the ridges, hips and
// valleys between them. Computed from the edges, never filed.
#pragma once
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorEdifexCore.h"

class QorRoofEdges;

/// Where one face of an edge lies: its height rises at `rise` per unit
/// inward from `origin` along the unit plan vector `inward`.
struct QOR_EDIFEX_API QorRoofPlane {
  KyGePoint2d origin;
  KyGeVector2d inward;
  double height = 0.0;
  double rise = 0.0;

  double heightAt(const KyGePoint2d& p) const
  {
    return height + rise * (p - origin).dotProduct(inward);
  }
};

/// One face: a planar polygon, counter-clockwise seen from above, where
/// the roof's underside lies; the plate height is the height of that
/// underside on the plate line, where the roof bears on the wall.
struct QOR_EDIFEX_API QorRoofFace {
  enum Kind { kLevel = 0, kSloped = 1 };
  /// How a plate's eave is cut: straight up, or square to the face.
  enum EdgeCut { kPlumbCut = 0, kSquareCut = 1 };
  /// The edge it rises from, from 0 in roof order, and which of its faces.
  int edge = 0;
  int face = 0;
  double slope = 0.0;
  QorRoofPlane plane;
  std::vector<KyGePoint3d> points;
  /// How far the eave lies out beyond the plane's origin line; face 0 only
  /// has an eave.
  double overhang = 0.0;

  int kind() const { return slope > 0.0 ? kSloped : kLevel; }
  /// The bottom polygon (the face itself) or the top one, `thickness`
  /// square to the face above it. Cut plumb, both have the same plan
  /// outline; cut square, the top's eave corners lie square above the
  /// bottom's eave line, out where the sides beside them run on.
  std::vector<KyGePoint3d> polygon(bool upperSide, double thickness, int edgeCut = kPlumbCut) const;
  /// Whether corner k lies on the eave line: a sloped face 0 only.
  bool isEaveCorner(std::size_t k, double tol) const;
  /// Up the slope, in the face; straight up for a level face.
  KyGeVector3d slopeDirection() const;
  /// Plan area.
  double area() const;
};

/// A line where two faces meet; a break where the two faces of one
/// double-slope edge meet.
struct QOR_EDIFEX_API QorRoofLine {
  enum Kind { kRidge, kHip, kValley, kBreak };
  KyGePoint3d from;
  KyGePoint3d to;
  int kind = kRidge;
};

struct QOR_EDIFEX_API QorRoofGeometry {
  std::vector<QorRoofFace> faces;
  std::vector<QorRoofLine> lines;
  /// The outline grown by the overhangs, at the eave heights.
  std::vector<KyGePoint3d> eaves;
};

/// The faces of a closed outline. When every edge has one face of one slope
/// from one plate height with one overhang they come from the straight
/// skeleton; otherwise each face is a plane and the roof is the lowest of
/// them, which holds only over a convex outline: a non-convex one is
/// refused with eInvalidInput, as is an outline with nothing to roof.
QOR_EDIFEX_API Kymo::ErrorStatus qorRoofFaces(const QorRoofEdges& edges, double tol,
                                              QorRoofGeometry& geometry);

/// One corner of a skeleton face: a plan point and how far it lies inward
/// of its face's edge line.
struct QorRoofSkeletonPoint {
  KyGePoint2d point;
  double depth = 0.0;
};
/// The interior straight skeleton of a simple counter-clockwise polygon, as
/// one face per polygon edge (edge i from vertex i, counter-clockwise from
/// vertex i); false when it cannot be built. By the moving outline, or
/// where that misses an event, by exact predicates.
QOR_EDIFEX_API bool qorRoofSkeleton(const std::vector<KyGePoint2d>& polygon,
                                    std::vector<std::vector<QorRoofSkeletonPoint>>& faces);
/// The same by moving the outline's edges inward in time order: fast, but
/// false (faces cleared) when its faces fail to tile the polygon.
QOR_EDIFEX_API bool qorRoofWavefront(const std::vector<KyGePoint2d>& polygon,
                                     std::vector<std::vector<QorRoofSkeletonPoint>>& faces);
/// Whether the polygon's sides meet only at its corners, each two sides
/// at one, and it runs counter-clockwise.
QOR_EDIFEX_API bool qorRoofIsSimpleCounterClockwise(const std::vector<KyGePoint2d>& polygon);
/// The same with the geometry library's exact predicates: sound in every
/// case, but its cost grows as the square of the edges. Kept apart: only
/// its own file sees that library.
QOR_EDIFEX_API bool qorRoofExactSkeleton(const std::vector<KyGePoint2d>& polygon,
                                         std::vector<std::vector<QorRoofSkeletonPoint>>& faces);

/// For planes z = c + a x + b y given as (a, b, c): the planes each one
/// meets on the lowest surface of them all, from the lower convex hull of
/// the points; a plane that is nowhere lowest has none. False when the
/// points span no volume. Kept apart with the skeleton.
bool qorRoofEnvelopeNeighbours(const std::vector<KyGePoint3d>& planes,
                               std::vector<std::vector<int>>& neighbours);
