// KyGeBoundBlock2d.h - a 2d bounding box, or a parallelogram that follows transforms exactly.
#pragma once
#include "KyGeMatrix2d.h"

/// The 2d counterpart of KyGeBoundBlock3d: a box by default, a parallelogram (base corner
/// and two sides) after set(base, side1, side2) or setToBox(false).
class KyGeBoundBlock2d {
public:
  KyGeBoundBlock2d() = default;
  KyGeBoundBlock2d(const KyGePoint2d& point1, const KyGePoint2d& point2);
  KyGeBoundBlock2d(const KyGePoint2d& base, const KyGeVector2d& side1, const KyGeVector2d& side2);

  void getMinMaxPoints(KyGePoint2d& minPoint, KyGePoint2d& maxPoint) const;
  void get(KyGePoint2d& base, KyGeVector2d& side1, KyGeVector2d& side2) const;
  KyGeBoundBlock2d& set(const KyGePoint2d& point1, const KyGePoint2d& point2);
  KyGeBoundBlock2d& set(const KyGePoint2d& base, const KyGeVector2d& side1,
                        const KyGeVector2d& side2);

  KyGeBoundBlock2d& extend(const KyGePoint2d& point);
  KyGeBoundBlock2d& swell(double distance);
  KyGeBoundBlock2d& transformBy(const KyGeMatrix2d& m);

  bool isBox() const { return mIsBox; }
  KyGeBoundBlock2d& setToBox(bool toBox);

  bool contains(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isDisjoint(const KyGeBoundBlock2d& other, const KyGeTol& tol = KyGeContext::gTol) const;

private:
  void corners(KyGePoint2d out[4]) const;

  KyGePoint2d mBase;
  KyGeVector2d mSide[2];
  bool mIsBox = true;
};
