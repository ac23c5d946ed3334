// QorGeExtents.h - axis-aligned boxes that start empty and grow by points;
// segments build their boxes in them and the intersection searches use
// their overlap test as a pre-test.
#pragma once
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"

class KyGeBoundBlock3d;
class KyGeMatrix3d;

/// Minimum and maximum corners; empty is (1e300, 1e300)-(-1e300, -1e300).
class QorGeExtents2d {
public:
  QorGeExtents2d() = default;
  QorGeExtents2d(const KyGePoint2d& minimum, const KyGePoint2d& maximum)
      : mMin(minimum), mMax(maximum)
  {
  }

  void set(double minX, double minY, double maxX, double maxY);
  void setEmpty();
  QorGeExtents2d& addPoint(const KyGePoint2d& point);
  /// Apart by more than the global equal-point value in either axis: false.
  bool overlaps(const QorGeExtents2d& other) const;
  /// Corners in the order (min, min), (min, max), (max, max), (max, min);
  /// a later one wins only when strictly nearer (farther).
  void nearestCorner(KyGePoint2d& corner, const KyGePoint2d& point) const;
  void farthestCorner(KyGePoint2d& corner, const KyGePoint2d& point) const;

  const KyGePoint2d& minPoint() const { return mMin; }
  const KyGePoint2d& maxPoint() const { return mMax; }

private:
  KyGePoint2d mMin{1e300, 1e300};
  KyGePoint2d mMax{-1e300, -1e300};
};

/// The same in 3d; valid when the minimum is nowhere above the maximum.
class QorGeExtents3d {
public:
  QorGeExtents3d() = default;
  QorGeExtents3d(const KyGePoint3d& minimum, const KyGePoint3d& maximum)
      : mMin(minimum), mMax(maximum)
  {
  }

  /// A coordinate that is not a number changes nothing.
  QorGeExtents3d& addPoint(const KyGePoint3d& point);
  /// Grows by the block's eight corners, slanted blocks included.
  QorGeExtents3d& addBoundBlock(const KyGeBoundBlock3d& block);
  bool isValid() const;
  /// Grows a new box around the eight transformed corners; an invalid box stays.
  void transformBy(const KyGeMatrix3d& matrix);
  /// The four bottom corners as in 2d, then the same four at the top.
  void nearestCorner(KyGePoint3d& corner, const KyGePoint3d& point) const;
  void farthestCorner(KyGePoint3d& corner, const KyGePoint3d& point) const;

  const KyGePoint3d& minPoint() const { return mMin; }
  const KyGePoint3d& maxPoint() const { return mMax; }

private:
  KyGePoint3d mMin{1e300, 1e300, 1e300};
  KyGePoint3d mMax{-1e300, -1e300, -1e300};
};
