// QorGeProfile.h - a planar shape of closed rings (counter-clockwise solid,
// clockwise holes) as building objects carry their cross-sections: ring
// management, cached extents, transforms, measures, classification,
// validity and filing. The profile enforces no nesting; QorGeProfileInfo
// derives it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorGeRing.h"
#include "QorImpArray.h"

class KyGeLinearEnt2d;
class KyGeMatrix2d;
class QorStreamKymo;

class QorGeProfile : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeProfile)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// Codes of `classifyPoint`.
  enum Classification { kInside = 0, kOutside = 1, kOnCcwBoundary = 2, kOnCwBoundary = 3 };
  /// Codes of `ringRelation`.
  enum Relation { kRingInside = 6, kOnCcwBoundaries = 7, kOnCwBoundaries = 8, kRingOutside = 9 };

  QorGeProfile();
  ~QorGeProfile() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A unit change: the base's part, then the record's x and y factors.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& info) override;

  int numRings() const { return mRings.count(); }
  /// Null for an index out of range.
  QorGeRing* ringAt(int index);
  const QorGeRing* ringAt(int index) const;
  Kymo::ErrorStatus addRing(std::unique_ptr<QorGeRing> ring);
  /// The caller owns the ring; null for an index out of range.
  std::unique_ptr<QorGeRing> removeRing(int index);
  /// eInvalidIndex out of range.
  Kymo::ErrorStatus removeRingAt(int index);
  Kymo::ErrorStatus deleteRings();
  int indexOfRing(const QorGeRing* ring) const;
  /// Copies of the other's rings, in order; the other is unchanged.
  Kymo::ErrorStatus appendRingCopies(const QorGeProfile& other);
  /// Moves the other's rings over in order, leaving it empty.
  Kymo::ErrorStatus takeRings(QorGeProfile& other);

  /// Upper-left corner first, lower-right second; they keep their last
  /// values while the profile has no rings.
  void getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const;
  virtual void updateCache() const;
  /// After rings were changed in place: the extents are found again when next asked.
  void markExtentsStale() { setStale(); }
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix);
  Kymo::ErrorStatus transformBy2d(const KyGeMatrix2d& matrix);
  Kymo::ErrorStatus translateBy(const KyGeVector2d& offset);
  Kymo::ErrorStatus scaleBy(double xFactor, double yFactor);
  /// eInvalidInput, and no change, for a profile without width or height.
  Kymo::ErrorStatus scaleToSize(double width, double height);

  Kymo::ErrorStatus mergeSegments();
  /// Each ring starts at its segment nearest to the point.
  Kymo::ErrorStatus setStartNearest(const KyGePoint2d& point);
  /// Each ring starts at its segment nearest to its own upper-left corner.
  void normalizeRingStarts();
  /// Gaps between consecutive segments of all rings; join closes them.
  int countGaps(bool join);

  /// Signed: holes subtract.
  double area() const;
  double perimeter() const;
  /// The plain mean of the ring centroids, not weighted by area.
  KyGePoint2d averageRingCentroid() const;
  /// The ring, segment and parameter nearest to the point; nothing is
  /// written when no ring has a segment (callers preset ring to -1).
  void getClosestSegment(const KyGePoint2d& point, int& ring, int& segment, double& param) const;
  /// Appends every ring's vertices; the array's count.
  int getVertices(std::vector<std::unique_ptr<QorGeCompCurve2dVertex>>& vertices);
  /// Rings pairwise of the same kinds up to a cyclic shift; the shifts are
  /// appended as rings match.
  bool matchRingShapes(const QorGeProfile& other, std::vector<int>& shifts) const;
  /// Position codes from the profile's extents box.
  void assignPositions(int scheme);
  void replacePosition(int from, int to);
  void convertPositions(int fromScheme, int toScheme);
  void swapPositions();
  /// 0 inside an odd number of rings, 1 outside, 2 or 3 on a ring's boundary.
  int classifyPoint(const KyGePoint2d& point) const;
  /// 6 inside, 7 on counter-clockwise boundaries, 8 on clockwise ones, 9 outside or mixed.
  int ringRelation(const QorGeRing& ring) const;
  /// Strict rings have more than one segment and are continuous; every ring
  /// is closed and simple, and no two rings cross.
  bool isValid(bool strict) const;
  bool isSimpleRing(const QorGeRing& ring) const;
  bool ringsCross() const;
  void list() const;
  void describe(QorDesc& list) const override;
  /// The visible segments of every ring; the last ring's status.
  Kymo::ErrorStatus draw(QorStreamKymo& stream) const;
  /// One filled shell with the holes as its inner loops; a leading hole is
  /// skipped. visibility 1 draws every edge, other values go to every edge.
  void drawShell(QorStreamKymo& stream, int visibility) const;
  /// That shell's vertices and face list, each ring sampled with the
  /// settings' deviation and maximum facets.
  void getShellLoops(const QorGeSampleRequest& settings, std::vector<KyGePoint3d>& vertices,
                     std::vector<std::int32_t>& faces) const;
  /// The profile swept along the vector into the body (emptied first):
  /// nesting for more than two rings with holes, several solids and a
  /// nesting depth above 1, plain otherwise. A deviation at or below 0 takes
  /// the default facet settings.
  Kymo::ErrorStatus extrude(Formix::Body& body, const KyGeVector3d& vector, double deviation,
                            int maxFacets) const;

  // Set operations. The operands stay as they are; the tolerance is the
  // global one while the operation runs. Null when nothing is left.
  std::unique_ptr<QorGeProfile> unionWith(const QorGeProfile& other, const KyGeTol& tol) const;
  /// The union of them all; null when nothing results. Profiles that tile
  /// the plan (one ring each, meeting only along edges they share end for
  /// end) are joined by dropping those edges; any others pairwise.
  static std::unique_ptr<QorGeProfile> unionOfAll(std::vector<std::unique_ptr<QorGeProfile>> profiles,
                                                  const KyGeTol& tol);
  /// Null also when the extents are apart.
  std::unique_ptr<QorGeProfile> intersectWith(const QorGeProfile& other, const KyGeTol& tol) const;
  std::unique_ptr<QorGeProfile> subtract(const QorGeProfile& other, const KyGeTol& tol) const;
  /// The part on the left of the line, seen along its direction; null when
  /// nothing is left or the extents are a point.
  std::unique_ptr<QorGeProfile> sliceByLine(const KyGeLinearEnt2d& line) const;
  /// Every ring offset by the distance (positive grows the solid); null when no ring results.
  std::unique_ptr<QorGeProfile> offset(double distance) const;

private:
  std::unique_ptr<QorGeProfile> combine(const QorGeProfile& other, const KyGeTol& tol,
                                        int operation) const;
  void setStale() { mFlags |= 1; }
  /// Asserts write access, changes every ring, marks the extents stale.
  template <class Change> Kymo::ErrorStatus forEachRing(Change change);

  QorImpArray mRings;
  mutable std::uint16_t mFlags = 0;
  mutable KyGePoint2d mUpperLeft;
  mutable KyGePoint2d mLowerRight;
};

/// Removes segments no longer (an arc: nor of larger radius) than the
/// minimum, then bridges the gaps left with lines carrying the attributes
/// of the segment before.
void qorRemoveShortSegments(QorGeCompCurve2d& curve, double minimum);
/// Replaces crossing rings by the solids minus the united holes.
void qorResolveCrossingRings(QorGeProfile* profile);
/// One profile per solid ring with the other rings that start inside it;
/// appended, owned by the caller.
void qorSplitProfileByOuterRings(const QorGeProfile* profile,
                                 std::vector<std::unique_ptr<QorGeProfile>>& profiles);
/// Rings traced from loose curves (taken over, the array is emptied): with
/// orient all counter-clockwise, with nesting only holes inside solids and
/// solids inside none. Null when no ring closes.
std::unique_ptr<QorGeProfile>
qorCreateProfileFromCurves(std::vector<std::unique_ptr<KyGeCurve2d>>& curves, bool orient,
                           bool nesting);

/// Deletes the ring of the smallest signed area (a hole goes first); false for no rings.
bool qorRemoveSmallestRing(QorGeProfile& profile);
