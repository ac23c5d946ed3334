// KyDbCircle.h - circles and circular arcs in the plane of their normal.
// Angles run from the plane's arbitrary-axis x direction.
#pragma once
#include "KyDbEntity.h"

class KyDbArc;

/// A circle; its parameter is the angle, 0 to 2 pi.
class KyDbCircle : public KyDbCurve {
public:
  KYRX_DECLARE_MEMBERS(KyDbCircle)
  KyDbCircle() = default;
  KyDbCircle(const KyGePoint3d& center, const KyGeVector3d& normal, double radius);

  const KyGePoint3d& center() const { return mCenter; }
  Kymo::ErrorStatus setCenter(const KyGePoint3d& center) { return setField(mCenter, center); }
  double radius() const { return mRadius; }
  /// Positive radii only (eInvalidInput).
  Kymo::ErrorStatus setRadius(double radius);
  const KyGeVector3d& normal() const { return mNormal; }
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);

  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  bool isPlanar() const override { return true; }
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Uniform scales, rotations, moves and mirrors only (eInvalidInput otherwise).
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
  using KyDbCurve::getClosestPointTo;
  /// The centre, the quadrants and the tangent points from the last point (those on
  /// the arc for an arc) besides a curve's snaps.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  Kymo::ErrorStatus getArea(double& area) const override;
  /// Onto a plane at a slant: an ellipse (or an arc of one).
  Kymo::ErrorStatus getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                      std::unique_ptr<KyDbCurve>& projected) const override;
  /// The radius grows by the distance (eDegenerateGeometry when it would not stay positive).
  Kymo::ErrorStatus getOffsetCurves(double distance, KyDbCurves& curves) const override;
  using KyDbCurve::getSplitCurves;
  /// The arcs between the cuts, round the circle: two cuts at least (eInvalidInput).
  Kymo::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                   KyDbCurves& curves) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
  /// An arc of this circle with its properties.
  std::unique_ptr<KyDbArc> arcBetween(double from, double to) const;
  /// The angle of a point in the circle's plane, 0 to 2 pi.
  double angleOf(const KyGePoint3d& point) const;
  /// The start and end angle; the circle's are 0 and 2 pi.
  virtual double startAngleOf() const { return 0.0; }
  virtual double endAngleOf() const;

private:
  /// The points where lines from `from` (in the circle's coordinates) touch it, placed.
  void addTangents(const KyGePoint3d& from, std::vector<KyGePoint3d>& points,
                   const KyGeMatrix3d& insertion) const;

private:
  KyGePoint3d mCenter;
  KyGeVector3d mNormal{0, 0, 1};
  double mRadius = 1.0;
  double mThickness = 0.0;
};

/// An arc counter-clockwise from its start to its end angle; its parameter is the
/// angle, from the start angle to the end angle (above it by up to 2 pi).
class KyDbArc : public KyDbCircle {
public:
  KYRX_DECLARE_MEMBERS(KyDbArc)
  KyDbArc() = default;
  KyDbArc(const KyGePoint3d& center, const KyGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  double startAngle() const { return mStart; }
  double endAngle() const { return mEnd; }
  /// Angles are taken modulo 2 pi; non-finite ones give eInvalidInput.
  Kymo::ErrorStatus setStartAngle(double angle);
  Kymo::ErrorStatus setEndAngle(double angle);
  bool isClosed() const override { return false; }
  bool isPeriodic() const override { return false; }
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                      bool extend = false) const override;
  /// The area between the arc and its chord.
  Kymo::ErrorStatus getArea(double& area) const override;
  using KyDbCurve::getClosestPointTo;
  using KyDbCurve::getSplitCurves;
  Kymo::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                   KyDbCurves& curves) const override;
  /// An angle before the start moves the start, one past the end the end;
  /// eInvalidInput when the arc would close.
  Kymo::ErrorStatus extend(double newParam) override;
  /// The point must lie on the circle off the arc.
  Kymo::ErrorStatus extend(bool extendStart, const KyGePoint3d& toPoint) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
  double startAngleOf() const override { return mStart; }
  double endAngleOf() const override;

private:
  double mStart = 0.0;
  double mEnd = 0.0;
};
