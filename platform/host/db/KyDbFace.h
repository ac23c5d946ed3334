// KyDbFace.h - the 3d face: four corners in space (the last two may coincide
// for a triangle) and which of its four edges are invisible.
#pragma once
#include <array>

#include "KyDbEntity.h"

class KyDbFace : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbFace)
  KyDbFace() = default;
  KyDbFace(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& p2,
           const KyGePoint3d& p3)
      : mCorners{p0, p1, p2, p3}
  {
  }

  /// Corners 0..3 (eInvalidIndex otherwise).
  Kymo::ErrorStatus getVertexAt(int index, KyGePoint3d& point) const;
  Kymo::ErrorStatus setVertexAt(int index, const KyGePoint3d& point);
  /// Edge i runs from corner i to corner i + 1 (the last back to corner 0).
  Kymo::ErrorStatus isEdgeVisibleAt(int index, bool& visible) const;
  Kymo::ErrorStatus makeEdgeInvisibleAt(int index);
  Kymo::ErrorStatus makeEdgeVisibleAt(int index);

  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  Kymo::ErrorStatus setEdgeVisibility(int index, bool visible);
  std::array<KyGePoint3d, 4> mCorners;
  std::uint8_t mInvisibleEdges = 0;
};
