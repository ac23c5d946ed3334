// QorDbLayoutGrid.h - the 2d and 3d layout grids: entities that lay nodes,
// cells (and volumes) out on their grid geometry for anchors to hold, and
// bring that geometry up to date whenever they close after a change. A 2d
// grid may be bounded by a closed polyline and have polylines cut out of it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyComBase.h"
#include "QorDbLayoutTool.h"
#include "QorGeGridUV.h"

class QorGeCustomGrid;

class QorImpLayoutGrid2d : public QorImpCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpLayoutGrid2d)
  enum Shape : int { kRectangular = 0, kRadial = 1, kCustom = 3 };

  QorImpLayoutGrid2d();
  ~QorImpLayoutGrid2d() override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Bad boundary or hole references are printed, counted and, when
  /// fixing, dropped.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Bit 1 keeps the U length, bit 2 the V length; a side of 1e-11 or less
  /// refuses the call (eInvalidInput).
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;

  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                   KyGeMatrix3d& placing) const override;

  /// A new empty grid of the shape (a custom one keeping its nodes and
  /// cells); another shape is refused (eNotApplicable) with the grid kept.
  Kymo::ErrorStatus setShapeType(int shape);
  int shapeType() const;
  /// Null unless the shape is rectangular or radial.
  QorGeGridUV* gridUV();
  const QorGeGridUV* gridUV() const;
  /// Null unless the shape is custom.
  QorGeCustomGrid* customGrid();
  const QorGeCustomGrid* customGrid() const;
  /// A UV grid's layout, or a custom grid's rebuild.
  Kymo::ErrorStatus updateGrid();

  KyDbObjectId boundaryId() const { return mBoundary; }
  /// eInvalidInput for an entity that depends on this grid.
  Kymo::ErrorStatus setBoundary(KyDbObjectId id);
  int holeCount() const { return static_cast<int>(mHoles.size()); }
  KyDbObjectId holeAt(int index) const { return mHoles[index]; }
  Kymo::ErrorStatus addHole(KyDbObjectId id);
  Kymo::ErrorStatus removeHole(KyDbObjectId id);

  /// The node nearest to the world point and the side it lies on: 0 last U
  /// line, pi/2 last V line, pi first U line, 3pi/2 first V line, pi/4 inside.
  /// False when the grid has no node. The side is left as the caller set it
  /// unless a node is found: callers initialise it.
  bool findNodeAndSide(const KyGePoint3d& point, std::uint32_t& node, double& side) const;
  /// The node across the grid from a node on its side, and that node's side.
  bool findOppositeNode(std::uint32_t node, double side, std::uint32_t& opposite,
                        double& oppositeSide) const;

private:
  bool dependsOnThis(KyDbObjectId candidate) const;
  void describePlaces(QorDesc& list) const;
  bool findCustomNodeAndSide(const KyGePoint3d& point, std::uint32_t& node, double& side) const;
  bool findCustomOppositeNode(std::uint32_t node, double side, std::uint32_t& opposite,
                              double& oppositeSide) const;

  /// A rectangular or radial QorGeGridUV, or a QorGeCustomGrid.
  std::unique_ptr<QorImpObj> mGrid;
  KyDbObjectId mBoundary;
  std::vector<KyDbObjectId> mHoles;
};

class QorDbLayoutGrid2d : public QorDbCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbLayoutGrid2d)

  /// A rectangular grid 350 by 500 in repeat layout, updated once.
  QorDbLayoutGrid2d();
  const KyRxClass* impBaseClass() const override { return QorImpLayoutGrid2d::desc(); }
  QorImpLayoutGrid2d* gridImp() { return static_cast<QorImpLayoutGrid2d*>(imp()); }
  const QorImpLayoutGrid2d* gridImp() const
  {
    return static_cast<const QorImpLayoutGrid2d*>(imp());
  }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;
  /// A closing change brings the grid up to date.
  Kymo::ErrorStatus subClose() override;
  /// An erased boundary or hole leaves the grid.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  QorGeGridUV* gridUV() { return gridImp()->gridUV(); }
  const QorGeGridUV* gridUV() const { return gridImp()->gridUV(); }
  QorGeCustomGrid* customGrid() { return gridImp()->customGrid(); }
  const QorGeCustomGrid* customGrid() const { return gridImp()->customGrid(); }
  int shapeType() const { return gridImp()->shapeType(); }
  Kymo::ErrorStatus setShapeType(int shape) { return gridImp()->setShapeType(shape); }
  KyDbObjectId boundaryId() const { return gridImp()->boundaryId(); }
  virtual Kymo::ErrorStatus setBoundary(KyDbObjectId id) { return gridImp()->setBoundary(id); }
  int holeCount() const { return gridImp()->holeCount(); }
  KyDbObjectId holeAt(int index) const { return gridImp()->holeAt(index); }
  Kymo::ErrorStatus addHole(KyDbObjectId id) { return gridImp()->addHole(id); }
  Kymo::ErrorStatus removeHole(KyDbObjectId id) { return gridImp()->removeHole(id); }
  /// The boundary ring (counter-clockwise) and the hole rings (clockwise) in
  /// grid coordinates; null when none is a closed lightweight polyline.
  virtual std::unique_ptr<QorGeProfile> getBoundaryProfile() const;
  virtual bool findNodeAndSide(const KyGePoint3d& point, std::uint32_t& node, double& side) const
  {
    return gridImp()->findNodeAndSide(point, node, side);
  }
  virtual bool findOppositeNode(std::uint32_t node, double side, std::uint32_t& opposite,
                                double& oppositeSide) const
  {
    return gridImp()->findOppositeNode(node, side, opposite, oppositeSide);
  }

  static Kymo::ErrorStatus open(QorDbLayoutGrid2d*& grid, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbLayoutGrid2d*& grid, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbLayoutGrid2d(bool noImp) : QorDbCellLayoutTool(noImp) {}
};

class QorImpLayoutGrid3d : public QorImpVolumeLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpLayoutGrid3d)
  static constexpr int kShape = 2;

  QorImpLayoutGrid3d();
  ~QorImpLayoutGrid3d() override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Bits 1, 2 and 4 keep the U, V and W lengths; eInvalidInput unless
  /// |U|, |V| and W itself exceed 1e-11.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;

  // Without a grid the queries answer eNotApplicable.
  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                   KyGeMatrix3d& placing) const override;
  Kymo::ErrorStatus getVolumeIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getVolumeBody(std::uint32_t id, Formix::Body& body,
                                  KyGeMatrix3d& placing) const override;
  Kymo::ErrorStatus getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getVolumeBox(std::uint32_t id, double& xSize, double& ySize, double& zSize,
                                 KyGeMatrix3d& ecs) const override;

  /// Shape 2 gives a new empty grid; any other leaves none.
  Kymo::ErrorStatus setShapeType(int shape);
  QorGeGridUVW* grid() { return mGrid.get(); }
  const QorGeGridUVW* grid() const { return mGrid.get(); }
  Kymo::ErrorStatus updateGrid();

private:
  void describePlaces(QorDesc& list) const;

  std::unique_ptr<QorGeGridUVW> mGrid;
};

class QorDbLayoutGrid3d : public QorDbVolumeLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbLayoutGrid3d)

  /// A grid 350 by 500 by 150 in repeat layout, updated once.
  QorDbLayoutGrid3d();
  const KyRxClass* impBaseClass() const override { return QorImpLayoutGrid3d::desc(); }
  QorImpLayoutGrid3d* gridImp() { return static_cast<QorImpLayoutGrid3d*>(imp()); }
  const QorImpLayoutGrid3d* gridImp() const
  {
    return static_cast<const QorImpLayoutGrid3d*>(imp());
  }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;
  Kymo::ErrorStatus subClose() override;

  QorGeGridUVW* grid() { return gridImp()->grid(); }
  const QorGeGridUVW* grid() const { return gridImp()->grid(); }
  Kymo::ErrorStatus setShapeType(int shape) { return gridImp()->setShapeType(shape); }

  static Kymo::ErrorStatus open(QorDbLayoutGrid3d*& grid, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbLayoutGrid3d*& grid, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbLayoutGrid3d(bool noImp) : QorDbVolumeLayoutTool(noImp) {}
};

/// Gives the 2d grid a new grid of the shape; rectangular and radial ones
/// get their default sizes and are updated. E_POINTER for a null grid or
/// when no UV grid results.
HRESULT qorSetLayoutGrid2dShape(QorDbLayoutGrid2d* grid, int shape);
/// True when the object opens as a 2d layout grid of custom shape.
bool qorIsCustomLayoutGrid2d(KyDbObjectId id);
bool qorHasCustomLayoutGrid2d(const std::vector<KyDbObjectId>& ids);

// The property setters: E_POINTER for a null grid or one without a UV grid,
// E_INVALIDARG for a value out of range (lengths and bays above 0, offsets
// from 0), S_FALSE when another setting had to change with the value. None
// updates the grid.
HRESULT qorSetLayoutGridULength(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridVLength(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridUBaySize(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridVBaySize(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridUStartOffset(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridVStartOffset(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridUEndOffset(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridVEndOffset(QorDbLayoutGrid2d* grid, const double* value);
HRESULT qorSetLayoutGridULength(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridVLength(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridWLength(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridUBaySize(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridVBaySize(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridWBaySize(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridUStartOffset(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridVStartOffset(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridWStartOffset(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridUEndOffset(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridVEndOffset(QorDbLayoutGrid3d* grid, const double* value);
HRESULT qorSetLayoutGridWEndOffset(QorDbLayoutGrid3d* grid, const double* value);
