// KyDbLine.h - the line entity: a segment in space with thickness along a normal.
#pragma once
#include <memory>

#include "KyDbEntity.h"

class KyDbLine : public KyDbCurve {
public:
  KYRX_DECLARE_MEMBERS(KyDbLine)
  KyDbLine() = default;
  KyDbLine(const KyGePoint3d& start, const KyGePoint3d& end) : mStart(start), mEnd(end) {}

  const KyGePoint3d& startPoint() const { return mStart; }
  const KyGePoint3d& endPoint() const { return mEnd; }
  Kymo::ErrorStatus setStartPoint(const KyGePoint3d& point) { return setField(mStart, point); }
  Kymo::ErrorStatus setEndPoint(const KyGePoint3d& point) { return setField(mEnd, point); }
  const KyGeVector3d& normal() const;
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const;
  Kymo::ErrorStatus setThickness(double thickness);

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus getStartParam(double& param) const override;
  Kymo::ErrorStatus getEndParam(double& param) const override;
  Kymo::ErrorStatus getPointAtParam(double param, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getParamAtPoint(const KyGePoint3d& point, double& param) const override;
  Kymo::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Kymo::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kymo::ErrorStatus getFirstDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getSecondDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                      bool extend = false) const override;
  /// Seen along the direction, the nearest point of the line (or of its
  /// continuation with `extend`).
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, const KyGeVector3d& direction,
                                      KyGePoint3d& closest, bool extend = false) const override;
  /// Both ends projected: any plane and direction across it.
  Kymo::ErrorStatus getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                      std::unique_ptr<KyDbCurve>& projected) const override;
  /// Beside the line in the plane of its own normal.
  Kymo::ErrorStatus getOffsetCurves(double distance, KyDbCurves& curves) const override;
  /// Beside the line, square to it and to the normal (eInvalidInput for a
  /// normal along the line).
  Kymo::ErrorStatus getOffsetCurvesGivenPlaneNormal(const KyGeVector3d& normal, double distance,
                                                    KyDbCurves& curves) const override;
  using KyDbCurve::getSplitCurves;
  Kymo::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                   KyDbCurves& curves) const override;
  /// A parameter before 0 moves the start, one past the length the end.
  Kymo::ErrorStatus extend(double newParam) override;
  Kymo::ErrorStatus extend(bool extendStart, const KyGePoint3d& toPoint) override;
  Kymo::ErrorStatus getArea(double& area) const override;
  /// The spline of degree 1 between the ends, with the line's parameter
  /// (eInvalidInput for a line without length).
  Kymo::ErrorStatus getSpline(std::unique_ptr<KyDbSpline>& spline) const override;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  /// Normal and thickness; most lines lie flat in the world plane and carry none.
  struct Extrusion {
    KyGeVector3d normal{0, 0, 1};
    double thickness = 0.0;
  };
  void setExtrusion(const KyGeVector3d& normal, double thickness);

  KyGePoint3d mStart, mEnd;
  std::unique_ptr<Extrusion> mExtrusion;
};
