// QorDbDispRepLayoutGrid.h - how 2d and 3d layout grids show: their lines
// along each axis, circles at the nodes and in the middle of the cells, each
// under a display component of its own, clipped to a 2d grid's boundary and
// holes; the nodes as snap points.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"
#include "QorNodeRadius.h"

class QorDbLayoutGrid2d;
class QorDbLayoutGrid3d;

/// Node, cell, U-line and V-line components and the radius of node and cell circles.
class QorDbDispPropsLayoutGrid2d : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsLayoutGrid2d)
  static constexpr std::int16_t kCurrentVersion = 40;
  enum Component : int { kNode = 0, kCell = 1, kULine = 2, kVLine = 3 };

  QorDbDispPropsLayoutGrid2d();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// The components' defaults, then the radius from the "LayoutGridDispProps" defaults.
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* nodeComponent() const { return component(kNode); }
  QorDispCompEnt* cellComponent() const { return component(kCell); }
  QorDispCompEnt* uLineComponent() const { return component(kULine); }
  QorDispCompEnt* vLineComponent() const { return component(kVLine); }
  double nodeRadius() const { return mNodeRadius.value(); }
  /// eInvalidInput, nothing changed, for a radius not above 0 or within the
  /// equal-point tolerance of the current one.
  Kymo::ErrorStatus setNodeRadius(double radius);

protected:
  QorDispCompEnt* component(int index) const;
  /// Older records kept the two line components the other way round.
  void swapLineComponents();

private:
  std::unique_ptr<QorImpArray> mComponents;
  QorNodeRadius mNodeRadius;
};

/// Adds the W-line component in an array of its own.
class QorDbDispPropsLayoutGrid3d : public QorDbDispPropsLayoutGrid2d {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsLayoutGrid3d)

  QorDbDispPropsLayoutGrid3d();
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* wLineComponent() const;

private:
  std::unique_ptr<QorImpArray> mWComponents;
};

/// What one draw of a layout grid gathers; the 3d grid's fields stay null for a 2d one.
class QorDispRepTDataLayoutGrid2d : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataLayoutGrid2d)
  const QorDbLayoutGrid2d* grid = nullptr;
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* uLineComponent = nullptr;
  QorDispCompEnt* vLineComponent = nullptr;
  QorDispCompEnt* nodeComponent = nullptr;
  QorDispCompEnt* cellComponent = nullptr;
  double nodeRadius = 0.0;
  /// Empties the fields, keeping what the base keeps.
  void clearFields()
  {
    grid = nullptr;
    props = nullptr;
    uLineComponent = vLineComponent = nodeComponent = cellComponent = nullptr;
    nodeRadius = 0.0;
  }
};

class QorDispRepTDataLayoutGrid3d : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataLayoutGrid3d)
  const QorDbLayoutGrid3d* grid = nullptr;
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* uLineComponent = nullptr;
  QorDispCompEnt* vLineComponent = nullptr;
  QorDispCompEnt* wLineComponent = nullptr;
  QorDispCompEnt* nodeComponent = nullptr;
  QorDispCompEnt* cellComponent = nullptr;
  double nodeRadius = 0.0;
  void clearFields()
  {
    grid = nullptr;
    props = nullptr;
    uLineComponent = vLineComponent = wLineComponent = nodeComponent = cellComponent = nullptr;
    nodeRadius = 0.0;
  }
};

class QorDbDispRepLayoutGrid2d : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepLayoutGrid2d)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataLayoutGrid2d::desc(); }
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Node snaps: the nodes and the cells' origins; centre snaps: the volumes' origins.
  Kymo::ErrorStatus getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points,
                                   std::vector<int>& geometryIds) override;

  /// Rectangular grids: the four corners, then both ends of each interior
  /// line of a manual axis. Radial grids: the centre, or both ends of the
  /// inner arc; both ends of the outer arc (the first on the first angle),
  /// then both ends of each interior line of a manual axis. Custom grids:
  /// each segment's start, middle and end. None for others.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// eZeroLength for no move; indices outside the grip list are ignored.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// Custom grids: a stretch moves the ends of the segments it takes, keeps
  /// the middles of lines and bends arcs through moved middles; other grids
  /// move their grips.
  Kymo::ErrorStatus moveStretchPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                        const KyGeVector3d& offset) override;
  /// Moves the dragged lines, grows the grid and moves it so that the lines
  /// not dragged stay; nodes within the tolerance of a moved line go along.
  virtual Kymo::ErrorStatus moveRectangularGripsAt(QorDbLayoutGrid2d& grid,
                                                   const std::vector<int>& indices,
                                                   const KyGeVector3d& offset);
  /// A grip dragged nearer its circle than its ray turns its angle lines,
  /// else moves its radii; the centre grip moves the whole grid. The grid
  /// turns so that the first angle goes where it was dragged.
  virtual Kymo::ErrorStatus moveRadialGripsAt(QorDbLayoutGrid2d& grid,
                                              const std::vector<int>& indices,
                                              const KyGeVector3d& offset);
  /// eOk with nothing to draw for an object of another class.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The lines clipped to the boundary and holes, then nodes and cells: 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;

private:
  static Kymo::ErrorStatus getCustomGripPoints(const QorDbLayoutGrid2d& grid,
                                               std::vector<KyGePoint3d>& points);
  /// The grid is marked for a rebuild, which its close then makes.
  static void moveCustomGripsAt(QorDbLayoutGrid2d& grid, const std::vector<int>& indices,
                                const KyGeVector3d& offset, bool stretch);
};

class QorDbDispRepLayoutGrid3d : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepLayoutGrid3d)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataLayoutGrid3d::desc(); }
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Every node of the grid, for any snap mode.
  Kymo::ErrorStatus getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points,
                                   std::vector<int>& geometryIds) override;
  /// Box grids: the eight corners, then the four ends of each interior
  /// line of a manual axis; none for other kinds.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// eZeroLength for no move; indices outside the grip list are ignored.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// The rectangular move with W added.
  virtual Kymo::ErrorStatus moveRectangularGripsAt(QorDbLayoutGrid3d& grid,
                                                   const std::vector<int>& indices,
                                                   const KyGeVector3d& offset);

  /// eInvalidInput for an object of another class.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// Each level's U and V lines and the W lines joining them, then nodes and cells.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
};
