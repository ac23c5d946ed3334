// KyDbLeader.h - the leader: a line through vertices from an arrowhead to an
// annotation, in the plane of a normal.
#pragma once
#include <vector>

#include "KyDbGeCurveEntity.h"

class KyDbLeader : public KyDbGeCurveEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbLeader)

  int numVertices() const { return static_cast<int>(mVertices.size()); }
  /// Vertices 0..numVertices-1 (eInvalidIndex otherwise).
  Kymo::ErrorStatus vertexAt(int index, KyGePoint3d& point) const;
  Kymo::ErrorStatus setVertexAt(int index, const KyGePoint3d& point);
  Kymo::ErrorStatus appendVertex(const KyGePoint3d& point);
  /// eNotApplicable on a leader without vertices.
  Kymo::ErrorStatus removeLastVertex();
  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  bool hasArrowHead() const { return mArrowHead; }
  Kymo::ErrorStatus enableArrowHead() { return setField(mArrowHead, true); }
  Kymo::ErrorStatus disableArrowHead() { return setField(mArrowHead, false); }

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// eNotApplicable without vertices.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
  /// Null with fewer than two vertices.
  std::unique_ptr<KyGeCurve3d> geCurve() const override;

private:
  std::vector<KyGePoint3d> mVertices;
  KyGeVector3d mNormal{0, 0, 1};
  bool mArrowHead = true;
};
