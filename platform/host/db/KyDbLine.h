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
  Kymo::ErrorStatus getArea(double& area) const override;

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
