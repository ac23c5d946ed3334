// QorGeCustomGrid.h - a freely drawn grid: 2d line and arc segments from
// which a rebuild derives nodes (segment ends and crossings) and cells (the
// regions the segments bound, with their boundary loops), each kept with an
// id that is never reused. Between a rebuild and the release of its derived
// data the grid also keeps the planar structure the layout reads: each
// segment's pieces, the piece ends around each node and each cell's pieces.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeSegment2d.h"
#include "QorLayoutPlaces.h"

class KyGeMatrix3d;
class QorCustomGridCell;
class QorCustomGridNode;
class QorGeCustomGridSegment;
class QorGeProfile;
struct QorCustomGridPiece;

/// One end of a piece, registered around the node where it lies.
struct QorCustomGridPieceEnd {
  QorCustomGridPiece* piece = nullptr;
  QorCustomGridNode* node = nullptr;
  /// Leaves the node along the piece.
  KyGeVector2d direction;
  /// Of the direction, counter-clockwise from +X in [0, 2pi).
  double angle = 0.0;
  bool atStart = true;
};

/// The part of a segment between two neighbouring split parameters.
struct QorCustomGridPiece {
  QorGeCustomGridSegment* segment = nullptr;
  /// Left and right of the piece walked from start to end.
  QorCustomGridCell* cells[2] = {nullptr, nullptr};
  double params[2] = {0.0, 0.0};
  QorCustomGridPieceEnd ends[2];

  QorCustomGridNode* startNode() const { return ends[0].node; }
  QorCustomGridNode* endNode() const { return ends[1].node; }
  /// The segment's curve cut to the piece's interval.
  std::unique_ptr<KyGeCurve2d> curve() const;
};

class QorGeCustomGridSegment : public QorGeSegment2d {
public:
  KYRX_DECLARE_MEMBERS(QorGeCustomGridSegment)

  QorGeCustomGridSegment() = default;
  explicit QorGeCustomGridSegment(std::unique_ptr<KyGeCurve2d> curve);
  ~QorGeCustomGridSegment() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  std::uint32_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint32_t id) { return qorSetGridValue(*this, mId, id); }
  /// In the order they were made; only between a rebuild and its release.
  const std::vector<std::unique_ptr<QorCustomGridPiece>>& pieces() const { return mPieces; }
  std::vector<std::unique_ptr<QorCustomGridPiece>>& pieces() { return mPieces; }

private:
  std::uint32_t mId = 0;
  std::vector<std::unique_ptr<QorCustomGridPiece>> mPieces;
};

class QorCustomGridNode : public QorLayoutNode {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorCustomGridNode)
  /// At the start (0) or end (1) of its segment, or on several (2).
  enum Kind : int { kStart = 0, kEnd = 1, kOnSegments = 2 };

  int kind() const { return (mFlags & 3) == 3 ? kOnSegments : (mFlags & 3); }
  /// Clears the flag word, then stores 1 or 2 (anything else leaves 0).
  Kymo::ErrorStatus setKind(int kind);
  /// The first segment id, 0 without one.
  std::uint32_t segmentId() const { return mSegmentIds.empty() ? 0 : mSegmentIds.front(); }
  Kymo::ErrorStatus setSegmentId(std::uint32_t id);
  void getSegments(std::vector<std::uint32_t>& ids, std::vector<double>& params) const;
  Kymo::ErrorStatus setSegments(const std::vector<std::uint32_t>& ids,
                                const std::vector<double>& params);
  std::uint16_t flags() const { return mFlags; }

  /// Only between a rebuild and its release.
  const std::optional<KyGePoint2d>& location() const { return mLocation; }
  void setLocation(const std::optional<KyGePoint2d>& point) { mLocation = point; }
  /// Sorted counter-clockwise by angle; equal angles in order of arrival.
  std::vector<QorCustomGridPieceEnd*>& ends() { return mEnds; }
  const std::vector<QorCustomGridPieceEnd*>& ends() const { return mEnds; }
  void insertEnd(QorCustomGridPieceEnd* end);
  void removeEnd(const QorCustomGridPieceEnd* end);
  /// The neighbour counter-clockwise (+1) or clockwise (-1), cyclically.
  QorCustomGridPieceEnd* neighbour(const QorCustomGridPieceEnd* end, int turn) const;
  /// The layout's own record for the node; cleared with the derived data.
  void* layoutLink = nullptr;

private:
  std::vector<std::uint32_t> mSegmentIds;
  std::vector<double> mParams;
  std::uint16_t mFlags = 0;
  std::optional<KyGePoint2d> mLocation;
  std::vector<QorCustomGridPieceEnd*> mEnds;
};

class QorCustomGridCell : public QorLayoutCell {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorCustomGridCell)
  /// Flag bit 0: a traced region that is no bounded face.
  static constexpr std::uint16_t kNotAFace = 1;
  /// Above this many loop entries a cell is not filed.
  static constexpr std::size_t kMaxLoopEntries = 0xFFFF;

  std::uint16_t flags() const { return mFlags; }
  void setFlags(std::uint16_t flags) { mFlags = flags; }
  /// Per loop a signed count (positive outer, negative hole) and that many node ids.
  const std::vector<std::int32_t>& loops() const { return mLoops; }
  std::vector<std::int32_t>& loops() { return mLoops; }
  /// The sum of |n| over the loop counts.
  int loopVertexCount() const;
  /// Whether the counts walk the array exactly (no loop runs past its end).
  static bool loopsAreWhole(const std::vector<std::int32_t>& loops);

  /// The pieces bounding the cell (not owned); only between a rebuild and its release.
  std::vector<QorCustomGridPiece*> pieces;
  void* layoutLink = nullptr;

private:
  std::uint16_t mFlags = 0;
  std::vector<std::int32_t> mLoops;
};

class QorGeCustomGrid : public QorGeGridAssemblyDef {
public:
  KYRX_DECLARE_MEMBERS(QorGeCustomGrid)
  static constexpr std::uint32_t kNeedsRebuild = 1, kKeepsNodes = 2;

  QorGeCustomGrid();
  ~QorGeCustomGrid() override;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  bool needsRebuild() const { return mFlags & kNeedsRebuild; }
  Kymo::ErrorStatus setNeedsRebuild(bool on)
  {
    return qorSetGridFlag(*this, mFlags, kNeedsRebuild, on);
  }
  bool keepsNodes() const { return mFlags & kKeepsNodes; }
  Kymo::ErrorStatus setKeepsNodes(bool on)
  {
    return qorSetGridFlag(*this, mFlags, kKeepsNodes, on);
  }
  std::uint32_t flags() const { return mFlags; }
  std::uint32_t nextSegmentId() const { return mNextIds[0]; }
  std::uint32_t nextNodeId() const { return mNextIds[1]; }
  std::uint32_t nextCellId() const { return mNextIds[2]; }

  /// Gives the segment the next id and marks the grid for a rebuild.
  Kymo::ErrorStatus addSegment(std::unique_ptr<QorGeCustomGridSegment> segment);
  Kymo::ErrorStatus insertSegmentAt(int index, std::unique_ptr<QorGeCustomGridSegment> segment);
  Kymo::ErrorStatus removeSegmentAt(int index);
  int segmentCount() const;
  QorGeCustomGridSegment* segmentAt(int index) const;
  QorGeCustomGridSegment* segmentById(std::uint32_t id) const;
  int nodeCount() const;
  QorCustomGridNode* nodeAt(int index) const;
  QorCustomGridNode* nodeById(std::uint32_t id) const;
  int cellCount() const;
  QorCustomGridCell* cellAt(int index) const;
  QorCustomGridCell* cellById(std::uint32_t id) const;
  /// The first node located at the point (host point tolerance).
  QorCustomGridNode* nodeAtLocation(const KyGePoint2d& point) const;
  void getNodeIds(std::vector<std::uint32_t>& ids) const;
  void getCellIds(std::vector<std::uint32_t>& ids) const;

  /// 22 for an unknown node, 3 when its segment is gone; outputs untouched then.
  Kymo::ErrorStatus nodePoint(std::uint32_t id, KyGePoint3d& point) const;
  Kymo::ErrorStatus nodeCoordSystem(std::uint32_t id, KyGeMatrix3d& matrix) const;
  /// The cell's loops as rings added to the profile, moved to their average
  /// centroid, which the matrix places; 22 unknown cell, 3 no loops.
  Kymo::ErrorStatus cellProfile(std::uint32_t id, QorGeProfile& profile,
                                KyGeMatrix3d& matrix) const;

  /// Nodes, cells and the planar structure from the segments; nothing while
  /// no rebuild is needed (the flag stays as it is).
  void rebuild();
  void releaseDerivedData();
  /// The unbounded region of the last rebuild.
  QorCustomGridCell* outsideCell() const { return mOutside.get(); }

private:
  friend class QorCustomGridBuilder;
  enum List { kSegments, kNodes, kCells };
  QorImpArray& list(List which) const { return *mLists[which]; }

  std::unique_ptr<QorImpArray> mLists[3];
  std::uint32_t mNextIds[3] = {1, 1, 1};
  std::uint32_t mFlags = 0;
  std::unique_ptr<QorCustomGridCell> mOutside;
};

class QorGeCustomAssemblyDef : public QorGeGridAssemblyDef {
public:
  KYRX_DECLARE_MEMBERS(QorGeCustomAssemblyDef)

  QorGeCustomAssemblyDef();
  ~QorGeCustomAssemblyDef() override;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  QorGeCustomGrid* customGrid() const { return mGrid.get(); }
  Kymo::ErrorStatus setCustomGrid(std::unique_ptr<QorGeCustomGrid> grid);

private:
  std::unique_ptr<QorGeCustomGrid> mGrid;
};
