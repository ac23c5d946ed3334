// KyDbPoint.h - the point entity: a position with a normal, a thickness along
// it and the angle of its x axis in its plane.
#pragma once
#include "KyDbEntity.h"

class KyDbPoint : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbPoint)
  KyDbPoint() = default;
  explicit KyDbPoint(const KyGePoint3d& position) : mPosition(position) {}

  const KyGePoint3d& position() const { return mPosition; }
  Kymo::ErrorStatus setPosition(const KyGePoint3d& position);
  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);
  double ecsRotation() const { return mRotation; }
  Kymo::ErrorStatus setEcsRotation(double angle);

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  /// The node: the position.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  KyGePoint3d mPosition;
  KyGeVector3d mNormal{0, 0, 1};
  double mThickness = 0.0;
  double mRotation = 0.0;
};
