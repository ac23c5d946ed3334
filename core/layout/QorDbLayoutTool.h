// QorDbLayoutTool.h - the layout tool levels: entities that hand out numbered
// places (nodes; nodes and cells; nodes, cells and volumes) for anchors to
// hold by id. The concrete tools (layout curve, layout grids, clip volume,
// slice, grid assembly) derive from these levels and define the places.
#pragma once
#include <cstdint>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorDbGeo.h"

namespace Formix {
class Body;
}
class QorGeProfile;

/// Ids are the tool's own, stable while it changes; 0 names no place.
class QorImpLayoutTool : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImpLayoutTool)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Appends every node id once, in the tool's order (which breaks ties).
  virtual Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const;
  /// The node whose position is nearest; the earliest of equals; 0 for none.
  std::uint32_t nearestNode(const KyGePoint3d& point) const;
  /// World position; the point stays as it was when the tool has no such node.
  virtual Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const;
  /// World frame of the node; eKeyNotFound tells an anchor that the node is gone.
  virtual Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const;
};

class QorImpCellLayoutTool : public QorImpLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpCellLayoutTool)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  virtual Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const;
  /// The cell whose frame origin is nearest; the earliest of equals; 0 for none.
  std::uint32_t nearestCell(const KyGePoint3d& point) const;
  /// The profile in the cell's plane and the matrix placing that plane;
  /// eNotImplemented at this level.
  virtual Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                           KyGeMatrix3d& placing) const;
  /// The placing axes at the mean of the profile's ring centroids; eOk even
  /// when the profile query failed (the world frame then).
  Kymo::ErrorStatus getCellEcs(std::uint32_t id, KyGeMatrix3d& ecs) const;
};

class QorImpVolumeLayoutTool : public QorImpCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpVolumeLayoutTool)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  virtual Kymo::ErrorStatus getVolumeIds(std::vector<std::uint32_t>& ids) const;
  /// The volume whose frame origin is nearest; the earliest of equals; 0 for none.
  std::uint32_t nearestVolume(const KyGePoint3d& point) const;
  /// The body in the volume's own coordinates and the matrix placing it;
  /// eNotImplemented at this level.
  virtual Kymo::ErrorStatus getVolumeBody(std::uint32_t id, Formix::Body& body,
                                          KyGeMatrix3d& placing) const;
  /// The placing axes at the body's centroid; eOk even when the body query failed.
  virtual Kymo::ErrorStatus getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const;
  /// Sizes along the box's axes; eNotImplemented at this level.
  virtual Kymo::ErrorStatus getVolumeBox(std::uint32_t id, double& xSize, double& ySize,
                                         double& zSize, KyGeMatrix3d& ecs) const;
};

/// A tool with nodes; forwards the protocol to its implementation object.
class QorDbLayoutTool : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbLayoutTool)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbLayoutTool();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpLayoutTool::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  const QorImpLayoutTool* toolImp() const { return static_cast<const QorImpLayoutTool*>(imp()); }

  virtual Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const
  {
    return toolImp()->getNodeIds(ids);
  }
  virtual std::uint32_t nearestNode(const KyGePoint3d& point) const
  {
    return toolImp()->nearestNode(point);
  }
  virtual Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const
  {
    return toolImp()->getNodePosition(id, point);
  }
  virtual Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
  {
    return toolImp()->getNodeEcs(id, ecs);
  }

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbLayoutTool*& tool, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// Through the top transaction: 16 null id, 3 without transactions, 46 another class.
  static Kymo::ErrorStatus openInTransaction(QorDbLayoutTool*& tool, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  /// For derived classes, which supply their own implementation object.
  explicit QorDbLayoutTool(bool noImp) : QorDbGeo(noImp) {}
};

/// A tool with nodes and cells.
class QorDbCellLayoutTool : public QorDbLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbCellLayoutTool)

  QorDbCellLayoutTool();
  const KyRxClass* impBaseClass() const override { return QorImpCellLayoutTool::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  const QorImpCellLayoutTool* cellImp() const
  {
    return static_cast<const QorImpCellLayoutTool*>(imp());
  }

  virtual Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const
  {
    return cellImp()->getCellIds(ids);
  }
  virtual std::uint32_t nearestCell(const KyGePoint3d& point) const
  {
    return cellImp()->nearestCell(point);
  }
  virtual Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                           KyGeMatrix3d& placing) const
  {
    return cellImp()->getCellProfile(id, profile, placing);
  }
  virtual Kymo::ErrorStatus getCellEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
  {
    return cellImp()->getCellEcs(id, ecs);
  }

  static Kymo::ErrorStatus open(QorDbCellLayoutTool*& tool, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbCellLayoutTool*& tool, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbCellLayoutTool(bool noImp) : QorDbLayoutTool(noImp) {}
};

/// A tool with nodes, cells and volumes.
class QorDbVolumeLayoutTool : public QorDbCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbVolumeLayoutTool)

  QorDbVolumeLayoutTool();
  const KyRxClass* impBaseClass() const override { return QorImpVolumeLayoutTool::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  const QorImpVolumeLayoutTool* volumeImp() const
  {
    return static_cast<const QorImpVolumeLayoutTool*>(imp());
  }

  virtual Kymo::ErrorStatus getVolumeIds(std::vector<std::uint32_t>& ids) const
  {
    return volumeImp()->getVolumeIds(ids);
  }
  virtual std::uint32_t nearestVolume(const KyGePoint3d& point) const
  {
    return volumeImp()->nearestVolume(point);
  }
  virtual Kymo::ErrorStatus getVolumeBody(std::uint32_t id, Formix::Body& body,
                                          KyGeMatrix3d& placing) const
  {
    return volumeImp()->getVolumeBody(id, body, placing);
  }
  virtual Kymo::ErrorStatus getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
  {
    return volumeImp()->getVolumeEcs(id, ecs);
  }
  virtual Kymo::ErrorStatus getVolumeBox(std::uint32_t id, double& xSize, double& ySize,
                                         double& zSize, KyGeMatrix3d& ecs) const
  {
    return volumeImp()->getVolumeBox(id, xSize, ySize, zSize, ecs);
  }

  static Kymo::ErrorStatus open(QorDbVolumeLayoutTool*& tool, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbVolumeLayoutTool*& tool, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbVolumeLayoutTool(bool noImp) : QorDbCellLayoutTool(noImp) {}
};
