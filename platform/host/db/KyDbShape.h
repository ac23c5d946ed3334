// KyDbShape.h - a shape of a shape file placed by position, size and rotation
// in the plane of a normal.
#pragma once
#include <string>

#include "KyDbEntity.h"

class KyDbShape : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbShape)

  const KyGePoint3d& position() const { return mPosition; }
  Kymo::ErrorStatus setPosition(const KyGePoint3d& point);
  double size() const { return mSize; }
  /// Positive sizes only (eInvalidInput).
  Kymo::ErrorStatus setSize(double size);
  const std::string& name() const { return mName; }
  /// Names are not empty (eInvalidInput).
  Kymo::ErrorStatus setName(const std::string& name);
  double rotation() const { return mRotation; }
  Kymo::ErrorStatus setRotation(double angle);
  double widthFactor() const { return mWidthFactor; }
  /// Positive factors only (eInvalidInput).
  Kymo::ErrorStatus setWidthFactor(double factor);
  double oblique() const { return mOblique; }
  Kymo::ErrorStatus setOblique(double angle);
  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// eInvalidInput for a transform that would shear the shape.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of size by size times the width factor, turned by the rotation.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  bool isValid() const;
  /// The unit x direction of the shape in world coordinates.
  KyGeVector3d xDirection() const;
  KyGePoint3d mPosition;
  double mSize = 1.0;
  std::string mName = "SHAPE";
  double mRotation = 0.0, mWidthFactor = 1.0, mOblique = 0.0;
  KyGeVector3d mNormal{0, 0, 1};
  double mThickness = 0.0;
};
