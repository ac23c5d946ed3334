// KyGeCubicSplineCurve3d.h - the C2 cubic spline through fit points.
#pragma once
#include "KyGeSplineEnt3d.h"

/// The parameter is the chord length: fit point i lies at the summed distances of the
/// fit points before it, so the spline runs at about unit speed. A given end tangent
/// fixes the direction the spline leaves or arrives in (at unit speed); a missing (zero)
/// one leaves that end natural, with no curvature there.
class KyGeCubicSplineCurve3d : public KyGeSplineEnt3d {
public:
  /// The straight spline from the origin to (1, 0, 0).
  KyGeCubicSplineCurve3d();
  /// Natural ends. See set(); invalid data leaves the default curve.
  explicit KyGeCubicSplineCurve3d(const std::vector<KyGePoint3d>& fitPoints,
                                  const KyGeTol& tol = KyGeContext::gTol);
  KyGeCubicSplineCurve3d(const std::vector<KyGePoint3d>& fitPoints,
                         const KyGeVector3d& startTangent, const KyGeVector3d& endTangent,
                         const KyGeTol& tol = KyGeContext::gTol);

  KyGe::EntityId type() const override { return KyGe::kCubicSplineCurve3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kCubicSplineCurve3d || KyGeSplineEnt3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeCubicSplineCurve3d> copy() const
  {
    return std::make_unique<KyGeCubicSplineCurve3d>(*this);
  }

  /// eInvalidInput (unchanged) for fewer than two fit points, a point that is not finite,
  /// or two consecutive points equal within tol's equal-point value.
  Kymo::ErrorStatus set(const std::vector<KyGePoint3d>& fitPoints,
                        const KyGeVector3d& startTangent = KyGeVector3d::kIdentity,
                        const KyGeVector3d& endTangent = KyGeVector3d::kIdentity,
                        const KyGeTol& tol = KyGeContext::gTol);

  /// The knots and control points set() gives the spline through the fit points,
  /// checked as a spline checks them, without making one; its status.
  static Kymo::ErrorStatus interpolate(const std::vector<KyGePoint3d>& fitPoints,
                                       const KyGeVector3d& startTangent,
                                       const KyGeVector3d& endTangent, KyGeKnotVector& knots,
                                       std::vector<KyGePoint3d>& points,
                                       const KyGeTol& tol = KyGeContext::gTol);

  int numFitPoints() const { return static_cast<int>(mFitPoints.size()); }
  KyGePoint3d fitPointAt(int index) const { return mFitPoints[index]; }

  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;
  Kymo::ErrorStatus reverseParam() override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }

  std::vector<KyGePoint3d> mFitPoints;
};
