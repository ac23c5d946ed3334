// KyDbRay.h - the unbounded straight curves: the ray (from a base point along a
// direction) and the construction line (through a base point both ways).
#pragma once
#include "KyDbGeCurveEntity.h"

/// The shared data and protocol of the two; not a class of its own at run time.
class KyDbUnboundedLine : public KyDbGeCurveEntity {
public:
  const KyGePoint3d& basePoint() const { return mBase; }
  Kymo::ErrorStatus setBasePoint(const KyGePoint3d& point);
  /// Always unit length.
  const KyGeVector3d& unitDir() const { return mDirection; }
  /// A zero direction is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setUnitDir(const KyGeVector3d& direction);

  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// eNotApplicable: the curve has no finite box.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

protected:
  KyDbUnboundedLine() = default;
  KyDbUnboundedLine(const KyGePoint3d& base, const KyGeVector3d& direction);
  void listData() const override;
  Kymo::ErrorStatus dxfOutLine(KyDbDxfFiler* filer, const char* subclass) const;
  Kymo::ErrorStatus dxfInLine(KyDbDxfFiler* filer, const char* subclass);

private:
  KyGePoint3d mBase;
  KyGeVector3d mDirection{1, 0, 0};
};

class KyDbRay : public KyDbUnboundedLine {
public:
  KYRX_DECLARE_MEMBERS(KyDbRay)
  KyDbRay() = default;
  KyDbRay(const KyGePoint3d& base, const KyGeVector3d& direction)
      : KyDbUnboundedLine(base, direction)
  {
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
};

class KyDbXline : public KyDbUnboundedLine {
public:
  KYRX_DECLARE_MEMBERS(KyDbXline)
  KyDbXline() = default;
  KyDbXline(const KyGePoint3d& base, const KyGeVector3d& direction)
      : KyDbUnboundedLine(base, direction)
  {
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
};
