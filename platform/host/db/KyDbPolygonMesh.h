// KyDbPolygonMesh.h - the meshes whose vertices are objects of their own (filed
// as POLYLINE and VERTEX records, like the old polylines): what they share, and
// the polygon mesh, a grid of M rows of N vertices, open or closed each way.
#pragma once
#include <vector>

#include "KyDb2dPolyline.h"

class KyDbPolygonMeshVertex : public KyDbWorldVertex {
public:
  KYRX_DECLARE_MEMBERS(KyDbPolygonMeshVertex)
  KyDbPolygonMeshVertex() = default;
  explicit KyDbPolygonMeshVertex(const KyGePoint3d& position) : KyDbWorldVertex(position) {}
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

/// What the meshes share: the vertices (and faces) they own, which move and
/// are erased with them.
class KyDbVertexMesh : public KyDbEntity, public KyDbOwnedEntities {
public:
  /// Moves every vertex; eInvalidInput for a singular transform.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the vertices; eNotApplicable without any.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus subErase(bool erasing) override;

protected:
  KyDbVertexMesh() : KyDbOwnedEntities(static_cast<KyDbEntity&>(*this)) {}
  /// The DXF groups of the POLYLINE head that every kind writes.
  static void dxfOutHead(KyDbDxfFiler* filer, int flags);

private:
  const KyDbOwnedEntities* ownedSequence() const override { return this; }
};

class KyDbPolygonMesh : public KyDbVertexMesh {
public:
  KYRX_DECLARE_MEMBERS(KyDbPolygonMesh)
  enum PolyMeshType : std::uint8_t {
    kSimpleMesh = 0,
    kQuadSurfaceMesh = 1,
    kCubicSurfaceMesh = 2,
    kBezierSurfaceMesh = 3
  };
  /// Sizes and densities are 0..kMaxCount (DXF keeps them in 16 bits).
  static constexpr int kMaxCount = 32767;

  KyDbPolygonMesh() = default;
  /// Sizes out of range are taken as 0 (an empty grid).
  KyDbPolygonMesh(PolyMeshType type, int mSize, int nSize, bool mClosed = false,
                  bool nClosed = false);
  Kymo::ErrorStatus appendVertex(KyDbObjectId& id, std::unique_ptr<KyDbPolygonMeshVertex> vertex);
  bool takes(const KyDbEntity& item) const override { return KyDbPolygonMeshVertex::cast(&item); }
  PolyMeshType polyMeshType() const { return mType; }
  Kymo::ErrorStatus setPolyMeshType(PolyMeshType type);
  int mSize() const { return mM; }
  int nSize() const { return mN; }
  /// eInvalidInput for sizes out of range.
  Kymo::ErrorStatus setSize(int mSize, int nSize);
  int mSurfaceDensity() const { return mDensityM; }
  int nSurfaceDensity() const { return mDensityN; }
  Kymo::ErrorStatus setSurfaceDensity(int mDensity, int nDensity);
  bool isMClosed() const { return mClosedM; }
  bool isNClosed() const { return mClosedN; }
  Kymo::ErrorStatus setMClosed(bool closed) { return setField(mClosedM, closed); }
  Kymo::ErrorStatus setNClosed(bool closed) { return setField(mClosedN, closed); }
  /// The M x N control points row after row (fit vertices left out); empty
  /// when the vertices don't fill the grid, as in a damaged drawing.
  std::vector<KyGePoint3d> grid() const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  bool hasValidCounts() const;
  PolyMeshType mType = kSimpleMesh;
  int mM = 0, mN = 0, mDensityM = 0, mDensityN = 0;
  bool mClosedM = false, mClosedN = false;
};
