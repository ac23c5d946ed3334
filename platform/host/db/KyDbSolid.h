// KyDbSolid.h - the filled four-cornered shapes: the 2d solid and the trace.
// Corners are world points (the last two coincide for a triangle), raised by a
// thickness along the normal.
#pragma once
#include <array>

#include "KyDbEntity.h"

/// The shared data and protocol of the two; not a class of its own at run time.
class KyDbQuadEntity : public KyDbEntity {
public:
  /// Corners 0..3 (eInvalidIndex otherwise).
  Kymo::ErrorStatus getPointAt(int index, KyGePoint3d& point) const;
  Kymo::ErrorStatus setPointAt(int index, const KyGePoint3d& point);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);
  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);

  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

protected:
  KyDbQuadEntity() = default;
  KyDbQuadEntity(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& p2,
                 const KyGePoint3d& p3)
      : mCorners{p0, p1, p2, p3}
  {
  }
  void listData() const override;
  Kymo::ErrorStatus dxfOutQuad(KyDbDxfFiler* filer, const char* subclass) const;
  Kymo::ErrorStatus dxfInQuad(KyDbDxfFiler* filer, const char* subclass);

private:
  std::array<KyGePoint3d, 4> mCorners;
  KyGeVector3d mNormal{0, 0, 1};
  double mThickness = 0.0;
};

class KyDbSolid : public KyDbQuadEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbSolid)
  KyDbSolid() = default;
  KyDbSolid(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& p2,
            const KyGePoint3d& p3)
      : KyDbQuadEntity(p0, p1, p2, p3)
  {
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

class KyDbTrace : public KyDbQuadEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbTrace)
  KyDbTrace() = default;
  KyDbTrace(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& p2,
            const KyGePoint3d& p3)
      : KyDbQuadEntity(p0, p1, p2, p3)
  {
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};
