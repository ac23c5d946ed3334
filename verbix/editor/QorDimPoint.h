// QorDimPoint.h - points to be dimensioned along one reference line or arc,
// kept in order along it and turned into a chain of dimensions: rotated
// ones along a line, three-point angular ones along an arc.
#pragma once
#include <memory>
#include <vector>

#include "KyAfxArchive.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbDimStyleTableRecord;
class KyGeCurve3d;

class QorDimPoint : public CObject {
  DECLARE_DYNAMIC(QorDimPoint)
public:
  double param() const { return mParam; }
  void setParam(double param) { mParam = param; }
  int kind() const { return mKind; }
  void setKind(int kind) { mKind = kind; }
  const KyGePoint3d& point() const { return mPoint; }
  void setPoint(const KyGePoint3d& point) { mPoint = point; }
  /// Kinds 2, 3 and 4 lie between the main points (kinds 0, 1 and 5).
  bool isIntermediate() const { return mKind >= 2 && mKind <= 4; }

private:
  double mParam = 0.0;
  int mKind = 0;
  KyGePoint3d mPoint;
};

class QorDimPointList : public CObject {
  DECLARE_DYNAMIC(QorDimPointList)
public:
  QorDimPointList();
  ~QorDimPointList() override;

  /// Takes the curve, dropping the one held before.
  void setCurve(std::unique_ptr<KyGeCurve3d> curve, const KyGeVector3d& normal);
  const KyGeCurve3d* curve() const { return mCurve.get(); }
  /// Takes the point and puts it in order of parameter. Of two points of one
  /// parameter and kind only the one nearer the curve stays.
  void add(std::unique_ptr<QorDimPoint> point);
  /// Takes every point of the other list, which is left empty.
  void addAll(QorDimPointList& other);
  int count() const { return static_cast<int>(mPoints.size()); }
  QorDimPoint* at(int index) const;
  bool hasIntermediatePoints() const;
  void clear() { mPoints.clear(); }

  /// The chain in the current space of the working drawing, on the positive
  /// side of the curve or the other: a row through every point when some are
  /// intermediate, a row through the main points and, with more than two of
  /// them, one overall dimension.
  void createDimensions(bool positiveSide);
  /// One dimension from a to b, offset from the curve; a scale of 0 keeps
  /// the style's. Nothing for points of one parameter.
  Kymo::ErrorStatus createDimension(const QorDimPoint& a, const QorDimPoint& b, double offset,
                                    double dimScale, int linearUnits, int angularUnits,
                                    KyDbDimStyleTableRecord* style);

private:
  std::unique_ptr<KyGeCurve3d> mCurve;
  KyGeVector3d mNormal{0, 0, 1};
  std::vector<std::unique_ptr<QorDimPoint>> mPoints;
};
