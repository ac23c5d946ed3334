// KyDbGeCurveEntity.h - the implementation base of curves whose queries run on
// their geometry as a ge curve (polylines, ellipses, splines). Not a class of
// its own at run time: the classes built on it derive from KyDbCurve there.
#pragma once
#include <memory>

#include "KyDbEntity.h"

class KyGeCurve3d;

class KyDbGeCurveEntity : public KyDbCurve {
public:
  Kymo::ErrorStatus getStartParam(double& param) const override;
  Kymo::ErrorStatus getEndParam(double& param) const override;
  Kymo::ErrorStatus getPointAtParam(double param, KyGePoint3d& point) const override;
  /// eInvalidInput for a point off the curve.
  Kymo::ErrorStatus getParamAtPoint(const KyGePoint3d& point, double& param) const override;
  Kymo::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Kymo::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kymo::ErrorStatus getFirstDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getSecondDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                      bool extend = false) const override;
  using KyDbCurve::getClosestPointTo;
  /// The geometry as a ge curve in world coordinates and the entity's own
  /// parameters, for callers asking many queries at once; eNotApplicable
  /// while the entity has no geometry.
  Kymo::ErrorStatus getKyGeCurve(std::unique_ptr<KyGeCurve3d>& curve) const;
  /// The area a closed planar curve encloses (0 for an open one).
  Kymo::ErrorStatus getArea(double& area) const override;

protected:
  /// The geometry in world coordinates; null when the entity has none yet.
  virtual std::unique_ptr<KyGeCurve3d> geCurve() const = 0;
  /// The box of the geometry (eNotApplicable without one).
  Kymo::ErrorStatus getCurveExtents(KyDbExtents& extents) const;

private:
  /// The curve and its parameter range, or eNotApplicable.
  Kymo::ErrorStatus curveAndRange(std::unique_ptr<KyGeCurve3d>& curve, double& lower,
                                  double& upper) const;
  /// The curve and its start parameter, checking that the parameter lies on it
  /// (eInvalidInput otherwise).
  Kymo::ErrorStatus curveAt(double param, std::unique_ptr<KyGeCurve3d>& curve, double& lower) const;
};
