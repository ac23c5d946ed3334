// QorStorageShell.h - the shell kind of stored graphics: vertices, a face
// list in the host's shell convention and optional per-edge and per-face
// attributes, all owned by the record.
#pragma once
#include <optional>

#include "KyGeVector3d.h"
#include "QorGraphicsStorage.h"

/// Per-edge attributes; an empty array means the shell has none of that kind.
struct QorShellEdgeData {
  std::vector<std::uint8_t> visibility;
  std::vector<std::int16_t> colors;
  std::vector<std::intptr_t> markers;
  KyDbObjectIdArray linetypes;
  KyDbObjectIdArray layers;
  bool operator==(const QorShellEdgeData&) const = default;
};

/// Per-face attributes; an empty array means the shell has none of that kind.
struct QorShellFaceData {
  std::vector<std::int16_t> colors;
  std::vector<std::uint8_t> visibility;
  std::vector<std::intptr_t> markers;
  std::vector<KyGeVector3d> normals;
  KyDbObjectIdArray layers;
  bool operator==(const QorShellFaceData&) const = default;
};

/// Faces and edges of a face list: each entry n (a negative n opens a hole
/// loop) is one face of |n| edges followed by |n| vertex indices, so hole
/// loops count as faces.
struct QorShellCounts {
  int faces = 0;
  int edges = 0;
};

/// A shell of faces. The face list's loops always fit the list and index
/// existing vertices, and every attribute array has one entry per face or edge.
class QorStorageShell : public QorGraphicsStorage {
public:
  KYRX_DECLARE_MEMBERS(QorStorageShell)

  /// The counts of a face list over `vertexCount` vertices; nullopt when a
  /// loop runs past the list's end or names a vertex that isn't there.
  static std::optional<QorShellCounts> countFaceList(std::span<const std::int32_t> faceList,
                                                     std::size_t vertexCount);

  const std::vector<KyGePoint3d>& vertices() const { return mVertices; }
  const std::vector<std::int32_t>& faceList() const { return mFaceList; }
  /// Null when the shell has no such data.
  const QorShellFaceData* faceData() const { return mFaceData ? &*mFaceData : nullptr; }
  const QorShellEdgeData* edgeData() const { return mEdgeData ? &*mEdgeData : nullptr; }
  QorShellCounts counts() const { return mCounts; }

  /// Replaces the whole shell; a face list that doesn't fit the vertices or
  /// attribute arrays of the wrong length are refused (eInvalidInput), and
  /// the shell is kept then.
  Kymo::ErrorStatus setShell(std::vector<KyGePoint3d> vertices, std::vector<std::int32_t> faceList,
                             std::optional<QorShellFaceData> faceData = std::nullopt,
                             std::optional<QorShellEdgeData> edgeData = std::nullopt);
  Kymo::ErrorStatus setFaceData(std::optional<QorShellFaceData> faceData);
  Kymo::ErrorStatus setEdgeData(std::optional<QorShellEdgeData> edgeData);

  Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::vector<KyGePoint3d> mVertices;
  std::vector<std::int32_t> mFaceList;
  std::optional<QorShellFaceData> mFaceData;
  std::optional<QorShellEdgeData> mEdgeData;
  QorShellCounts mCounts;
};
