// QorRoofEdges.h - the plate outline of a roof: its edges in roof order,
// each a line or an arc in plan with the faces that rise from it. Plain
// values; setters answer a status and leave the edge as it was when they
// refuse.
#pragma once
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "QorEdifexCore.h"

class QorDbWall;
class QorStreamKymo;

/// One plane of an edge: from `height` it rises inward at `slope` radians.
struct QOR_EDIFEX_API QorRoofFaceSpec {
  double height = 0.0;
  double slope = 0.0;
  bool operator==(const QorRoofFaceSpec&) const = default;
};

/// One edge of a roof: a segment of the plate outline and its faces. Face
/// 0 starts at the plate height on the segment; face 1, of a double-slope
/// edge, starts where face 0 reaches the upper height, an absolute height.
class QOR_EDIFEX_API QorRoofEdge {
public:
  /// A right angle, within this, is a gable: the edge carries a wall's
  /// gable and no roof face.
  static constexpr double kGableTolerance = 1e-8;
  /// Arcs are cut into at most this many facets, faces into at most two.
  static constexpr int kMaxSegments = 256;
  static constexpr int kMaxFaces = 2;

  QorRoofEdge();
  /// A line from start to end.
  QorRoofEdge(const KyGePoint2d& start, const KyGePoint2d& end);
  /// An arc from start to end with `bulge`, the tangent of a quarter of its
  /// sweep, positive turning counter-clockwise.
  QorRoofEdge(const KyGePoint2d& start, const KyGePoint2d& end, double bulge);

  /// Number in its roof, from 1; 0 for an edge in no roof.
  int index() const { return mIndex; }
  void setIndex(int index) { mIndex = index; }

  const KyGePoint2d& startPoint() const { return mStart; }
  const KyGePoint2d& endPoint() const { return mEnd; }
  double bulge() const { return mBulge; }
  bool isArc() const { return mBulge != 0.0; }
  /// Refuses (eInvalidInput) points closer than `tol` or not finite.
  Kymo::ErrorStatus setSegment(const KyGePoint2d& start, const KyGePoint2d& end, double tol);
  /// Refuses a bulge that is not finite or turns a half circle or more.
  Kymo::ErrorStatus setBulge(double bulge);
  /// Longer than `tol`, finite, with faces that make sense.
  bool isValid(double tol) const;

  /// A gable when face 0 stands within 1e-8 of upright.
  bool isGable() const;
  bool isDoubleSlope() const { return faceCount() == 2; }
  int faceCount() const { return static_cast<int>(mFaces.size()); }
  /// 0 for a face the edge does not have.
  double faceHeight(int face) const;
  double faceSlope(int face) const;
  /// Refuse an index outside the faces, a height that is not finite, a
  /// slope outside 0 to a right angle, and a face 1 that would not start
  /// above face 0 or that rises steeper than face 0.
  Kymo::ErrorStatus setFace(int face, double height, double slope);
  Kymo::ErrorStatus setFaceHeight(int face, double height);
  Kymo::ErrorStatus setFaceSlope(int face, double slope);
  /// 1 or 2; a new face 1 starts one metre above face 0 at its slope halved.
  Kymo::ErrorStatus setFaceCount(int count);
  /// One upright face from the plate height.
  Kymo::ErrorStatus setGable(double plateHeight);
  /// Both faces at once, or face 0 alone when `doubleSlope` is false.
  Kymo::ErrorStatus setSlopes(double plateHeight, double plateSlope, double upperHeight,
                              double upperSlope, bool doubleSlope, double tol);
  Kymo::ErrorStatus setPlateHeight(double height) { return setFaceHeight(0, height); }
  Kymo::ErrorStatus setSlope(double slope) { return setFaceSlope(0, slope); }
  /// eNotApplicable for an edge of one face.
  Kymo::ErrorStatus setUpperHeight(double height);
  Kymo::ErrorStatus setUpperSlope(double slope);
  const std::vector<QorRoofFaceSpec>& faces() const { return mFaces; }

  /// Outward beyond the plate line, in plan; 0 or more.
  double overhang() const { return mOverhang; }
  Kymo::ErrorStatus setOverhang(double overhang);
  /// The facets an arc is drawn and roofed with; 1 to kMaxSegments.
  int segmentCount() const { return mSegmentCount; }
  Kymo::ErrorStatus setSegmentCount(int count);
  /// How far an arc's middle lies off its chord: positive for a counter-clockwise
  /// arc, whose middle lies to the right of the chord; 0 for a line.
  double getCurveDistance() const;
  /// Bends the edge through a middle point that far off its chord; less
  /// than half the chord each way.
  Kymo::ErrorStatus setCurveDistance(double distance);
  /// The plan points of the facets, start to end.
  std::vector<KyGePoint2d> facetPoints() const;
  /// Plan distance from the point to the faceted edge.
  double distanceTo(const KyGePoint2d& point) const;

  /// Takes the faces, overhang and segment count of `before`, an earlier
  /// state of this edge, and keeps its own segment.
  void updateFrom(const QorRoofEdge& before);
  /// 0 when the edge lies along the line within `tol` (and so takes nothing
  /// from it), else eNotApplicable.
  Kymo::ErrorStatus matchLine(const KyGePoint2d& start, const KyGePoint2d& end, double tol) const;
  /// The same for an arc from start to end with its bulge.
  Kymo::ErrorStatus matchArc(const KyGePoint2d& start, const KyGePoint2d& end, double bulge,
                             double tol) const;
  /// 0 when the edge lies along a face of the straight wall and took the
  /// wall's top as its plate height; eNotApplicable, unchanged, otherwise.
  Kymo::ErrorStatus matchWall(const QorDbWall& wall, double tol);

  bool operator==(const QorRoofEdge&) const = default;
  template <class F> void fields(F& f, bool& damaged);

private:
  Kymo::ErrorStatus setFaces(std::vector<QorRoofFaceSpec> faces);

  int mIndex = 0;
  KyGePoint2d mStart;
  KyGePoint2d mEnd{1.0, 0.0};
  double mBulge = 0.0;
  std::vector<QorRoofFaceSpec> mFaces;
  double mOverhang = 0.0;
  int mSegmentCount = 8;
};

/// The plate outline: a profile whose one ring holds the edges, each
/// starting where the one before ends. Closed when the last ends at the first.
class QOR_EDIFEX_API QorRoofEdges {
public:
  /// A roof outline has at most this many edges: more is a damaged record.
  static constexpr int kMaxEdges = 200000;

  QorRoofEdges() = default;
  /// The outline of a new roof: 10000 by 10000 at 30 degrees from 0.
  void setDefault();
  int count() const { return static_cast<int>(mEdges.size()); }
  /// Edge i from 0, or none.
  const QorRoofEdge* at(int i) const;
  QorRoofEdge* at(int i);
  /// The start of each edge, in order.
  std::vector<KyGePoint2d> ring() const;
  /// The end of the last edge; the origin without edges.
  KyGePoint2d lastPoint() const;
  /// Appends an edge, renumbered; it need not start at the last point
  /// until `isValid` is asked.
  void append(QorRoofEdge edge);
  Kymo::ErrorStatus removeLastEdge();
  bool hasPoints() const { return !mEdges.empty(); }
  /// Every edge valid, each starting at the end before it within `tol`,
  /// and, when `closed`, at least three with the last ending at the first
  /// and a plan area not 0.
  bool isValid(bool closed, double tol) const;
  /// An edge like `templateEdge` from the last point back to the first;
  /// nothing to do (eOk) when the outline is closed already, eInvalidInput
  /// when it has fewer than two edges or is broken.
  Kymo::ErrorStatus buildClosed(const QorRoofEdge& templateEdge, double tol);
  /// Drops edges shorter than `tol`, joins each to the one before exactly
  /// and numbers them from 1.
  void finish(double tol);
  /// The start of the first edge; the origin without edges.
  KyGePoint2d basePoint() const;
  /// Signed plan area of the faceted outline, counter-clockwise positive.
  double area() const;
  /// The plate outline at the plate height of each edge.
  void draw(QorStreamKymo& stream) const;

  const std::vector<QorRoofEdge>& edges() const { return mEdges; }
  bool operator==(const QorRoofEdges&) const = default;
  template <class F> void fields(F& f, bool& damaged);

private:
  std::vector<QorRoofEdge> mEdges;
};

template <class F> void QorRoofEdge::fields(F& f, bool& damaged)
{
  f.real(140, mStart.x);
  f.real(141, mStart.y);
  f.real(142, mEnd.x);
  f.real(143, mEnd.y);
  f.real(42, mBulge);
  f.real(43, mOverhang);
  f.integer(91, mSegmentCount);
  int count = faceCount();
  f.integer(92, count);
  if (count < 1 || count > kMaxFaces) {
    damaged = true;
    count = 1;
  }
  mFaces.resize(static_cast<std::size_t>(count));
  for (QorRoofFaceSpec& face : mFaces) {
    f.real(44, face.height);
    f.real(45, face.slope);
  }
}

template <class F> void QorRoofEdges::fields(F& f, bool& damaged)
{
  int count = this->count();
  f.integer(90, count);
  if (count < 0 || count > kMaxEdges) {
    damaged = true;
    count = 0;
  }
  mEdges.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    mEdges[static_cast<std::size_t>(i)].fields(f, damaged);
    mEdges[static_cast<std::size_t>(i)].setIndex(i + 1);
  }
}
