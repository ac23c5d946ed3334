// KyDbEllipse.h - the ellipse entity, whole or an arc of it. Its parameter is
// the parametric angle t of centre + cos t * major + sin t * minor; its angles
// are the true angles from the major axis, counter-clockwise about the normal.
#pragma once
#include "KyDbGeCurveEntity.h"

class KyDbEllipse : public KyDbGeCurveEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbEllipse)
  KyDbEllipse() = default;
  /// See set(); invalid data leaves the unit circle.
  KyDbEllipse(const KyGePoint3d& center, const KyGeVector3d& unitNormal,
              const KyGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
              double endAngle = 6.283185307179586);

  const KyGePoint3d& center() const { return mCenter; }
  Kymo::ErrorStatus setCenter(const KyGePoint3d& center);
  const KyGeVector3d& normal() const { return mNormal; }
  /// The major axis; its length is the major radius.
  const KyGeVector3d& majorAxis() const { return mMajor; }
  /// The minor axis: normal x major scaled by the radius ratio.
  KyGeVector3d minorAxis() const;
  double radiusRatio() const { return mRatio; }
  /// Within (0, 1] (eInvalidInput otherwise).
  Kymo::ErrorStatus setRadiusRatio(double ratio);
  double startAngle() const;
  double endAngle() const;
  Kymo::ErrorStatus setStartAngle(double angle);
  Kymo::ErrorStatus setEndAngle(double angle);
  /// eInvalidInput for a zero normal or major axis, a major axis past the coordinate
  /// bound, axes that aren't perpendicular,
  /// a ratio outside (0, 1] or angles that aren't finite. Equal angles make the whole ellipse.
  Kymo::ErrorStatus set(const KyGePoint3d& center, const KyGeVector3d& unitNormal,
                        const KyGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                        double endAngle = 6.283185307179586);

  bool isClosed() const override;
  bool isPeriodic() const override { return isClosed(); }
  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Every non-degenerate transform keeps an ellipse; a mirror keeps the normal
  /// the matrix gives and runs the arc the other way round.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  /// The area of the whole ellipse, or between an arc and its chord.
  Kymo::ErrorStatus getArea(double& area) const override;
  /// Onto any plane the shadow of an ellipse is an ellipse.
  Kymo::ErrorStatus getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                      std::unique_ptr<KyDbCurve>& projected) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
  void listData() const override;

private:
  /// The parameter of a true angle, and back.
  double paramOf(double angle) const;
  double angleOf(double param) const;
  /// eOk when the fields make an ellipse.
  bool isValid() const;
  KyGePoint3d mCenter;
  KyGeVector3d mNormal{0, 0, 1};
  KyGeVector3d mMajor{1, 0, 0};
  double mRatio = 1.0;
  double mStart = 0.0;
  double mEnd = 6.283185307179586;
};
