// KyDbSpline.h - the spline entity: a NURBS curve (degree, knots, control
// points, weights) with the fit data it was made from. Its parameter is the
// knot parameter.
#pragma once
#include <vector>

#include "KyDbGeCurveEntity.h"

class KyDbSpline : public KyDbGeCurveEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbSpline)

  struct FitData {
    std::vector<KyGePoint3d> points;
    KyGeVector3d startTangent, endTangent;
    double tolerance = 0.0;
    bool operator==(const FitData&) const = default;
  };

  /// No weights make a non-rational spline. eInvalidInput (unchanged) for data
  /// that make no curve. A periodic spline is kept with its first `degree`
  /// control points repeated at the end.
  Kymo::ErrorStatus setNurbsData(int degree, const std::vector<KyGePoint3d>& controlPoints,
                                 const std::vector<double>& knots,
                                 const std::vector<double>& weights = {}, bool periodic = false);
  int degree() const { return mDegree; }
  bool isRational() const { return !mWeights.empty(); }
  bool isPeriodic() const override { return mPeriodic; }
  bool isClosed() const override;
  const std::vector<KyGePoint3d>& controlPoints() const { return mControlPoints; }
  const std::vector<double>& knots() const { return mKnots; }
  /// Empty for a non-rational spline.
  const std::vector<double>& weights() const { return mWeights; }
  int numControlPoints() const { return static_cast<int>(mControlPoints.size()); }
  Kymo::ErrorStatus getControlPointAt(int index, KyGePoint3d& point) const;

  /// The points the spline was fitted through; kept with the spline, not refitted.
  bool hasFitData() const { return !mFit.points.empty(); }
  const FitData& fitData() const { return mFit; }
  /// eInvalidInput for points or tangents that aren't finite or a negative tolerance.
  Kymo::ErrorStatus setFitData(const FitData& fit);

  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  bool isPlanar() const override;
  /// Every non-degenerate transform keeps a spline exactly.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
  void listData() const override;

private:
  /// Takes the data when it makes a curve (false otherwise, unchanged).
  bool install(int degree, const std::vector<KyGePoint3d>& points, const std::vector<double>& knots,
               const std::vector<double>& weights, bool periodic);
  /// Takes the cubic through the fit points (false when they make none).
  bool installFitted(const FitData& fit);
  int mDegree = 0;
  bool mPeriodic = false;
  std::vector<double> mKnots;
  std::vector<KyGePoint3d> mControlPoints;
  std::vector<double> mWeights;
  FitData mFit;
};
