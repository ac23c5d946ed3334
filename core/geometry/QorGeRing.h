// QorGeRing.h - a closed composite curve bounding one region of a profile:
// exact signed area, centroid, orientation (counter-clockwise solid,
// clockwise hole), point classification, ring-in-ring test and the
// position codes of its segments.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "QorGeCompCurve2d.h"

namespace Formix {
class Body;
class Point3d;
class PolygonVertexData;
} // namespace Formix

/// The outline the modeller takes: one point per segment start (z = 0),
/// circle data on those that start an arc, the first point repeated last; a
/// full circle is one point with circle data. The data is owned here.
struct QorGeFormixPolygon {
  std::vector<Formix::Point3d> points;
  std::vector<std::unique_ptr<Formix::PolygonVertexData>> data;
  /// The data in step with the points, as the modeller reads it.
  std::vector<const Formix::PolygonVertexData*> dataPointers() const;
  QorGeFormixPolygon();
  ~QorGeFormixPolygon();
};

/// Area and centroid are cached and fall stale with every change of the curve.
class QorGeRing : public QorGeCompCurve2d {
public:
  KYRX_DECLARE_MEMBERS(QorGeRing)

  /// Codes of `classifyPoint`.
  enum Classification { kOnCcwBoundary = 2, kOnCwBoundary = 3, kInside = 4, kOutside = 5 };

  QorGeRing() = default;
  /// Lines through the points, closed back to the first point when needed.
  explicit QorGeRing(const std::vector<KyGePoint2d>& points);

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The curve's items, then the signed area.
  void describe(QorDesc& list) const override;
  void updateCache() const override;
  std::unique_ptr<QorGeCompCurve2d> createEmpty() const override;

  /// Signed: positive counter-clockwise; exact for lines and circular arcs.
  double area() const;
  /// Of the facetted ring.
  KyGePoint2d centroid() const;
  /// An area of 0 counts as counter-clockwise.
  bool isClockwise() const { return area() < 0.0; }
  /// 0 counter-clockwise, 1 clockwise; reverses when it differs. Other values do nothing.
  Kymo::ErrorStatus setOrientation(int clockwise);
  bool isCircle() const;
  /// 2 or 3 on the boundary (by orientation), 4 inside, 5 outside.
  int classifyPoint(const KyGePoint2d& point) const;
  /// Every midpoint inside or on the other ring, decided by the first that is not on it.
  bool isInsideRing(const QorGeRing& other) const;
  /// Whether the segment kinds agree up to a cyclic shift; the smallest shift.
  bool matchSegmentKinds(const QorGeRing& other, int& offset) const;

  /// Position codes by side of a box (scheme 0, 1 or 2; others give 0).
  void assignPositions(int scheme, bool onlyUnassigned);
  void assignPositionsInBox(const KyGePoint2d& corner, const KyGePoint2d& opposite, int scheme,
                            bool onlyUnassigned);
  void replacePosition(int from, int to);
  void convertPositions(int fromScheme, int toScheme);
  /// Exchanges 2 and 3, 4 and 5, 6 and 7.
  void swapPositions();
  void dump() const;
  /// False for a ring without segments. A deviation at or below 0 takes 0.5
  /// and 128 facets per circle.
  bool getFormixPolygon(double deviation, int maxFacets, QorGeFormixPolygon& polygon) const;
  /// The body becomes the ring swept along the vector; false (body
  /// untouched) when there is no polygon.
  bool makeExtrusionBody(Formix::Body& body, const KyGeVector3d& vector, double deviation,
                         int maxFacets) const;
  /// A new face of the body (which owns it) facing +z; false when there is
  /// no polygon or the modeller refuses it (reported).
  bool makeFormixFace(Formix::Body& body, double deviation, int maxFacets) const;

  /// The ring moved sideways by one distance per segment (positive: lines to
  /// the right of their direction, counter-clockwise arcs grow), split into
  /// simple rings; appended to `rings`, nothing when the offset fails. A
  /// segment that is neither line nor circular arc, or a count that is not
  /// one per segment, fails it.
  void offsetSegments(const std::vector<double>& distances,
                      std::vector<std::unique_ptr<QorGeRing>>& rings) const;
  void offset(double distance, std::vector<std::unique_ptr<QorGeRing>>& rings) const;

private:
  static constexpr std::uint8_t kCentroidStale = 4, kAreaStale = 8;
  double computeArea() const;
  KyGePoint2d computeCentroid() const;
  friend class QorGeRingLocator;
  using RayCast = std::function<std::optional<int>(const KyGeVector2d&)>;
  /// The classification with the boundary test's answer and the rays handed in.
  int classifyBy(bool onBoundary, const RayCast& cast) const;
  /// `isInsideRing` with the other ring's extents and classification handed in.
  bool isInsideBy(const QorGeExtents2d& otherExtents,
                  const std::function<int(const KyGePoint2d&)>& classify) const;
  /// One ray's verdict; nothing when it passed through a vertex or touched
  /// ambiguously. `only` names, in ring order, the segments the ray's line
  /// can meet, when none of them is a line along it.
  std::optional<int> castRay(const KyGePoint2d& point, const KyGeVector2d& direction,
                             const std::vector<int>* only = nullptr) const;

  mutable KyGePoint2d mCentroid;
  mutable double mArea = 0.0;
};

/// A new ring of the run-time class (a null or non-ring class gives QorGeRing).
std::unique_ptr<QorGeRing> qorCreateRingOfClass(const KyRxClass* ringClass);
