// KyGeCurve2d.h - base protocol of the 2d curves, the 2d form of KyGeCurve3d.
#pragma once
#include "KyErrorStatus.h"
#include "KyGe.h"
#include "KyGeBoundBlock2d.h"
#include "KyGeInterval.h"

#include <memory>
#include <vector>

class KyGeCurve3d;
class KyGeLine2d;

/// Every query answers as the 3d curve of the same kind lying in the z = 0 plane would:
/// the same parameters, tolerances and statuses. Counter-clockwise is about +z.
class KyGeCurve2d {
public:
  virtual ~KyGeCurve2d() = default;

  virtual KyGe::EntityId type() const = 0;
  virtual bool isKindOf(KyGe::EntityId kind) const
  {
    return kind == KyGe::kCurve2d || kind == KyGe::kEntity2d;
  }
  /// A new curve of the same class; the caller owns it.
  std::unique_ptr<KyGeCurve2d> copy() const { return copyCurve(); }

  void getInterval(KyGeInterval& interval) const;
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval);
  KyGePoint2d evalPoint(double param) const;
  KyGePoint2d evalPoint(double param, int numDeriv, std::vector<KyGeVector2d>& derivs) const;
  bool hasStartPoint(KyGePoint2d& point) const;
  bool hasEndPoint(KyGePoint2d& point) const;

  double paramOf(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGePoint2d closestPointTo(const KyGePoint2d& point,
                             const KyGeTol& tol = KyGeContext::gTol) const;
  double distanceTo(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint2d& point, double& param, const KyGeTol& tol = KyGeContext::gTol) const;

  double length(double fromParam, double toParam,
                double tol = KyGeContext::gTol.equalPoint()) const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = KyGeContext::gTol.equalPoint()) const;
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const;

  Kymo::ErrorStatus getSamplePoints(double fromParam, double toParam, double approxEps,
                                    std::vector<KyGePoint2d>& points,
                                    std::vector<double>* params = nullptr) const;
  Kymo::ErrorStatus getSamplePoints(double approxEps, std::vector<KyGePoint2d>& points,
                                    std::vector<double>* params = nullptr) const;
  /// The axis-aligned box around the curve.
  KyGeBoundBlock2d boundBlock() const;

  /// As KyGeCurve3d::intersectWith: tangency gives one point, overlap gives none.
  bool intersectWith(const KyGeCurve2d& other, int& count, KyGePoint2d& p1, KyGePoint2d& p2,
                     const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectWith(const KyGeCurve2d& other, std::vector<KyGePoint2d>& points,
                     const KyGeTol& tol = KyGeContext::gTol) const;

  /// eInvalidInput (unchanged) when the transform would not keep this kind of curve.
  Kymo::ErrorStatus transformBy(const KyGeMatrix2d& m);
  Kymo::ErrorStatus translateBy(const KyGeVector2d& offset);
  Kymo::ErrorStatus rotateBy(double angle, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  /// A zero or non-finite factor gives eInvalidInput.
  Kymo::ErrorStatus scaleBy(double factor, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  /// Reflection in the line.
  Kymo::ErrorStatus mirror(const KyGeLine2d& line);
  Kymo::ErrorStatus reverseParam();

protected:
  KyGeCurve2d() = default;
  KyGeCurve2d(const KyGeCurve2d&) = default;
  KyGeCurve2d& operator=(const KyGeCurve2d&) = default;

  /// The 3d curve in the z = 0 plane that does the work.
  virtual const KyGeCurve3d& twin() const = 0;
  virtual KyGeCurve3d& twin() = 0;
  virtual std::unique_ptr<KyGeCurve2d> copyCurve() const = 0;
};
