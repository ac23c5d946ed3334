// KyDbPolyFaceMesh.h - the polyface mesh: vertices, then face records naming up
// to four of them by number (1 is the first vertex; 0 leaves a corner unused).
// An edge is drawn unless its face record marks it invisible.
#pragma once
#include <array>

#include "KyDbPolygonMesh.h"

class KyDbPolyFaceMeshVertex : public KyDbWorldVertex {
public:
  KYRX_DECLARE_MEMBERS(KyDbPolyFaceMeshVertex)
  KyDbPolyFaceMeshVertex() = default;
  explicit KyDbPolyFaceMeshVertex(const KyGePoint3d& position) : KyDbWorldVertex(position) {}
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

class KyDbFaceRecord : public KyDbVertex {
public:
  KYRX_DECLARE_MEMBERS(KyDbFaceRecord)
  KyDbFaceRecord() = default;
  /// Vertex numbers of the corners; negative ones are taken as 0.
  KyDbFaceRecord(int first, int second, int third, int fourth = 0);
  /// Corners 0..3 (eInvalidIndex otherwise).
  Kymo::ErrorStatus getVertexAt(int corner, std::int16_t& vertex) const;
  /// eInvalidInput for a negative number.
  Kymo::ErrorStatus setVertexAt(int corner, std::int16_t vertex);
  /// The edge from the corner to the next.
  Kymo::ErrorStatus isEdgeVisibleAt(int corner, bool& visible) const;
  Kymo::ErrorStatus makeEdgeVisibleAt(int corner) { return setEdgeVisible(corner, true); }
  Kymo::ErrorStatus makeEdgeInvisibleAt(int corner) { return setEdgeVisible(corner, false); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  Kymo::ErrorStatus setEdgeVisible(int corner, bool visible);
  std::array<std::int16_t, 4> mVertices{};
  std::uint8_t mInvisibleEdges = 0; // bit i: the edge from corner i
};

class KyDbPolyFaceMesh : public KyDbVertexMesh {
public:
  KYRX_DECLARE_MEMBERS(KyDbPolyFaceMesh)
  /// Vertices go before the first face record.
  Kymo::ErrorStatus appendVertex(KyDbObjectId& id, std::unique_ptr<KyDbPolyFaceMeshVertex> vertex);
  Kymo::ErrorStatus appendFaceRecord(KyDbObjectId& id, std::unique_ptr<KyDbFaceRecord> face);
  bool takes(const KyDbEntity& item) const override;
  std::size_t numVertices() const;
  std::size_t numFaces() const;
  /// The mesh as a shell: the vertices' points, a face list (per face its
  /// corner count and indices into the points) and the visibility of each
  /// face's edges in order. Faces naming vertices the mesh lacks, or fewer than
  /// three corners, are left out and answered with eInvalidIndex.
  Kymo::ErrorStatus getShell(std::vector<KyGePoint3d>& points, std::vector<std::int32_t>& faceList,
                             std::vector<std::uint8_t>& edgeVisibility) const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
};
