// QorOpeningPlacement.h - where a door or window being placed goes along its
// wall or a space boundary's edge: the free span the neighbouring openings
// leave around the cursor, and the thirds rule that puts it at the insert
// offset from a span end or centred. Lengths are distances along the wall's
// baseline, or along the edge, from its start.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "KyGePoint3d.h"

class QorBoundaryEdge;
class QorDbGeo;
class QorDbSpaceBoundary;
class QorDbWall;

/// A neighbour of the opening being placed: its centre and its width along
/// the wall (the measured width of a door or window framed inside).
struct QorSpanNeighbour {
  double centre = 0.0;
  double width = 0.0;
};

/// A stretch of the wall's baseline.
struct QorOpeningSpan {
  double lo = 0.0;
  double hi = 0.0;
  double length() const { return hi - lo; }
};

/// The span [lo, hi] narrowed to the neighbours around `cursor`: each
/// neighbour's near edge bounds the side of the cursor it stands on. A
/// neighbour whose centre lies at a span end (within 1e-8) is ignored, and a
/// span that would shrink to nothing stays as it was.
QorOpeningSpan qorLimitToFreeSpan(QorOpeningSpan span, double cursor,
                                  std::span<const QorSpanNeighbour> neighbours);

/// The neighbours of an opening placed in the wall between heights `bottom`
/// and `top` above the wall's baseline plane: the openings the drawing keeps
/// in the wall (never the drawing's other objects) that overlap that range.
std::vector<QorSpanNeighbour> qorWallSpanNeighbours(const QorDbWall& wall, double bottom,
                                                    double top);

/// Where the thirds rule puts an opening `width` wide in a span `length`
/// long with the cursor `cursor` from the span's start: `location` from the
/// span's start to the opening's start side, the anchor's justification
/// along the wall (1 start side, 2 end side, 0 middle) and whether the cursor
/// is at or beyond the opening's centre.
struct QorThirdsPlacement {
  double location = 0.0;
  int justification = 0;
  bool pastCentre = true;
};
/// In the first third the opening stands `offset` from the start, in the
/// last third `offset` from the end, in the middle third (its bounds
/// included) centred.
QorThirdsPlacement qorPlaceByThirds(double length, double cursor, double width, double offset);

/// How far in from its outer side a door or window measured inside a frame
/// of its own starts: its frame width; 0 for anything else (a style's frame
/// is drawn inside the width).
double qorFrameInset(const QorDbGeo& insert);

/// The distance along the wall's baseline of the point nearest to `point`.
double qorDistanceAlongWall(const QorDbWall& wall, const KyGePoint3d& point);

/// The id of the boundary's edge nearest to `point` (world), the first of
/// equally near ones, as seen in the boundary's plane; 0 without edges.
int qorNearestBoundaryEdge(const QorDbSpaceBoundary& boundary, const KyGePoint3d& point);

/// The boundary's edges by their extents in its plane, for finding the one
/// nearest a point in O(log e) at each sample: built once, O(e log e), for a
/// boundary (by its id and count of edges), while the boundary stays as it is.
class QorBoundaryEdgeIndex {
public:
  QorBoundaryEdgeIndex();
  ~QorBoundaryEdgeIndex();
  QorBoundaryEdgeIndex(const QorBoundaryEdgeIndex&) = delete;
  QorBoundaryEdgeIndex& operator=(const QorBoundaryEdgeIndex&) = delete;
  /// The edge nearest to `point` as `qorNearestBoundaryEdge` finds it, the
  /// index built first unless it is the boundary's.
  int nearestEdge(const QorDbSpaceBoundary& boundary, const KyGePoint3d& point);

private:
  struct Tree;
  std::unique_ptr<Tree> mTree;
};

/// The distance along the edge, from its start, of its point nearest to
/// `point` (world) in the boundary's plane.
double qorDistanceAlongEdge(const QorDbSpaceBoundary& boundary, const QorBoundaryEdge& edge,
                            const KyGePoint3d& point);

/// The neighbours of an opening placed on the boundary's edge `edgeId`: the
/// doors, windows and openings anchored to that edge, found among the
/// objects that refer to the boundary (never the drawing's others). An edge
/// has no height to share, so every one of them counts.
std::vector<QorSpanNeighbour> qorBoundarySpanNeighbours(const QorDbSpaceBoundary& boundary,
                                                        int edgeId);

/// The span narrowed to the gap the wall's openings leave around `point`
/// (world): every door, window, opening and window assembly in the wall, at
/// any height, the one being moved too.
QorOpeningSpan qorLimitCurveToOpeningGap(const QorDbWall& wall, QorOpeningSpan span,
                                         const KyGePoint3d& point);
