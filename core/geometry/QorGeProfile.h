// QorGeProfile.h - a planar shape of closed rings (counter-clockwise solid,
// clockwise holes) as building objects carry their cross-sections: ring
// management, cached extents, transforms, measures, classification,
// validity and filing. The profile enforces no nesting; QorGeProfileInfo
// derives it.
#pragma once
#include <cstdint>
#include <memory>

#include "QorGeRing.h"
#include "QorImpArray.h"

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
  using QorImpObj::scaleBy;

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

  /// Upper-left corner first, lower-right second; they keep their last
  /// values while the profile has no rings.
  void getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const;
  virtual void updateCache() const;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix);
  Kymo::ErrorStatus translateBy(const KyGeVector2d& offset);
  Kymo::ErrorStatus scaleBy(double xFactor, double yFactor);
  /// eInvalidInput, and no change, for a profile without width or height.
  Kymo::ErrorStatus scaleToSize(double width, double height);

  /// Signed: holes subtract.
  double area() const;
  double perimeter() const;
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
  /// The profile swept along the vector into the body (emptied first):
  /// nesting for more than two rings with holes, several solids and a
  /// nesting depth above 1, plain otherwise. A deviation at or below 0 takes
  /// the default facet settings.
  Kymo::ErrorStatus extrude(Formix::Body& body, const KyGeVector3d& vector, double deviation,
                            int maxFacets) const;

private:
  void setStale() { mFlags |= 1; }

  QorImpArray mRings;
  mutable std::uint16_t mFlags = 0;
  mutable KyGePoint2d mUpperLeft;
  mutable KyGePoint2d mLowerRight;
};

/// Deletes the ring of the smallest signed area (a hole goes first); false for no rings.
bool qorRemoveSmallestRing(QorGeProfile& profile);
