// KyGeNurbCurve3d.h - a non-uniform rational B-spline curve given by its degree, knots,
// control points and weights.
#pragma once
#include "KyGeSplineEnt3d.h"

/// A periodic curve may be given in either of two forms: n control points with n + 1
/// knots (one period; the curve wraps round), or n + degree control points whose last
/// degree repeat the first, with n + 2 degree + 1 knots. Either way it is kept in the
/// second form, which the queries report.
class KyGeNurbCurve3d : public KyGeSplineEnt3d {
public:
  /// The straight segment from the origin to (1, 0, 0), degree 1.
  KyGeNurbCurve3d() = default;
  /// See set(); invalid data leaves the default curve.
  KyGeNurbCurve3d(int degree, const KyGeKnotVector& knots,
                  const std::vector<KyGePoint3d>& controlPoints,
                  const std::vector<double>& weights = {}, bool isPeriodic = false);

  KyGe::EntityId type() const override { return KyGe::kNurbCurve3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kNurbCurve3d || KyGeSplineEnt3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeNurbCurve3d> copy() const { return std::make_unique<KyGeNurbCurve3d>(*this); }

  /// No weights make a non-rational curve. eInvalidInput (unchanged) for data that make
  /// no curve (see KyGeSplineEnt3d::setSpline), and for a periodic curve in the repeated
  /// form whose ends do not meet within the global equal-point value.
  Kymo::ErrorStatus set(int degree, const KyGeKnotVector& knots,
                        const std::vector<KyGePoint3d>& controlPoints,
                        const std::vector<double>& weights = {}, bool isPeriodic = false);

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
};
