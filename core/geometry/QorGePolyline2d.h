// QorGePolyline2d.h - the composite curve used for open outlines and paths
// (wall baselines, stair paths): cuts of a head or a tail and trims in
// place against a crossing curve.
#pragma once
#include "QorGeCompCurve2d.h"

/// Adds no data. The cuts hand back new polylines (owned by the caller) and
/// leave this one as it is; null when the position does not exist.
class QorGePolyline2d : public QorGeCompCurve2d {
public:
  KYRX_DECLARE_MEMBERS(QorGePolyline2d)

  std::unique_ptr<QorGeCompCurve2d> createEmpty() const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  std::unique_ptr<QorGeCompCurve2d> getHeadToParam(int index, double param) const;
  std::unique_ptr<QorGeCompCurve2d> getHeadToPoint(const KyGePoint2d& point) const;
  std::unique_ptr<QorGeCompCurve2d> getHeadToDistance(double distance) const;
  std::unique_ptr<QorGeCompCurve2d> getHeadToCrossing(const KyGeCurve2d& curve) const;
  std::unique_ptr<QorGeCompCurve2d> getTailFromParam(int index, double param) const;
  std::unique_ptr<QorGeCompCurve2d> getTailFromDistance(double distance) const;
  std::unique_ptr<QorGeCompCurve2d> getTailFromPoint(const KyGePoint2d& point) const;
  std::unique_ptr<QorGeCompCurve2d> getTailFromCrossing(const KyGeCurve2d& curve) const;

  Kymo::ErrorStatus removeEndSegment(bool atEnd);
  /// Cuts away what lies before the first (after the last) crossing; no
  /// change when the curve is not met.
  Kymo::ErrorStatus trimStartAt(const KyGeCurve2d& curve);
  Kymo::ErrorStatus trimEndAt(const KyGeCurve2d& curve);

private:
  double lowerOf(int index) const;
  double upperOf(int index) const;
};
