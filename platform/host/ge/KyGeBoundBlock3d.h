// KyGeBoundBlock3d.h - a bounding box, or a parallelepiped that follows transforms exactly.
#pragma once
#include "KyGeMatrix3d.h"

/// Either an axis-aligned box (the default form) or a parallelepiped given by a base
/// corner and three side vectors. A box stays a box under transformBy (it becomes the box
/// around the transformed corners); a parallelepiped is transformed exactly.
class KyGeBoundBlock3d {
public:
  /// A box of zero size at the origin.
  KyGeBoundBlock3d() = default;
  /// The box spanned by two opposite corners, in any order.
  KyGeBoundBlock3d(const KyGePoint3d& point1, const KyGePoint3d& point2);
  /// The parallelepiped base + a*side1 + b*side2 + c*side3, a, b, c in [0, 1].
  KyGeBoundBlock3d(const KyGePoint3d& base, const KyGeVector3d& side1, const KyGeVector3d& side2,
                   const KyGeVector3d& side3);

  void getMinMaxPoints(KyGePoint3d& minPoint, KyGePoint3d& maxPoint) const;
  void get(KyGePoint3d& base, KyGeVector3d& side1, KyGeVector3d& side2, KyGeVector3d& side3) const;
  KyGeBoundBlock3d& set(const KyGePoint3d& point1, const KyGePoint3d& point2);
  KyGeBoundBlock3d& set(const KyGePoint3d& base, const KyGeVector3d& side1,
                        const KyGeVector3d& side2, const KyGeVector3d& side3);

  /// Grows to take in the point (a parallelepiped grows along its own sides).
  KyGeBoundBlock3d& extend(const KyGePoint3d& point);
  /// Grows to take in every corner of the other block.
  KyGeBoundBlock3d& extend(const KyGeBoundBlock3d& other);
  /// Moves every face outwards by the distance.
  KyGeBoundBlock3d& swell(double distance);
  KyGeBoundBlock3d& transformBy(const KyGeMatrix3d& m);

  bool isBox() const { return mIsBox; }
  /// true: becomes the box around the current block; false: keeps the geometry and
  /// becomes a parallelepiped, so that later transforms are exact.
  KyGeBoundBlock3d& setToBox(bool toBox);

  bool contains(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  /// No common point; blocks that touch within the equal-point value are not disjoint.
  bool isDisjoint(const KyGeBoundBlock3d& other, const KyGeTol& tol = KyGeContext::gTol) const;

private:
  void corners(KyGePoint3d out[8]) const;

  KyGePoint3d mBase;
  KyGeVector3d mSide[3];
  bool mIsBox = true;
};
