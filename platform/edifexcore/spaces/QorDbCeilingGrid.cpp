// QorDbCeilingGrid.cpp - ceiling grids: the class, the copy from a layout
// grid, clipping to a space's outline, and their representations.
#include "QorDbCeilingGrid.h"

#include <vector>

#include "KyDbTransactionManager.h"
#include "QorCeilingGridAutomation.h"
#include "QorDbDispRepLayoutGrid.h"
#include "QorDbSpace.h"
#include "QorDispRepMgr.h"
#include "QorEdifexClassDefs.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"

// Registers the ceiling grid and its display representation and supplies what sets them apart from
// the layout grid classes they derive from. getBoundaryProfile asks spaceRingInGrid for the
// outline of the space at boundaryId() and falls back to the base class's profile when there is
// none. The two functions at the end enter the representation in the manager under Plan and Model
// and take it out again.
QOR_EDIFEX_DEFINE_CLASS(QorDbCeilingGrid, QorDbLayoutGrid2d, 893, "QOR_CEILING_GRID")

namespace {

/// The space's outer ring in the grid's coordinates; null for no space.
std::unique_ptr<QorGeRing> spaceRingInGrid(KyDbObjectId id, const KyGeMatrix3d& toGrid)
{
  // The space and its ring belong to the object this guard holds open, so the points are copied
  // out before it goes out of scope.
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  const auto* space = QorDbSpace::cast(entity.get());
  const QorGeRing* ring = space ? space->outerRing() : nullptr;
  if (!ring)
    return nullptr;
  KyGeMatrix3d spaceEcs;
  space->getEcs(spaceEcs);
  // Applied right to left: from the space's coordinates to the world, then from the world to the
  // grid.
  const KyGeMatrix3d placing = toGrid * spaceEcs;
  std::vector<KyGePoint2d> points;
  for (int i = 0; i < ring->numSegments(); ++i) {
    const KyGePoint2d start = ring->segmentAt(i)->startPoint();
    const KyGePoint3d at = KyGePoint3d(start.x, start.y, 0.0).transformBy(placing);
    // Dropping z projects the outline into the grid's plane: with both unrotated, a space at z 0
    // under a grid at z 2700 gives points at z -2700, of which x and y are kept.
    points.emplace_back(at.x, at.y);
  }
  return std::make_unique<QorGeRing>(points);
}

} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepCeilingGrid, QorDbDispRepLayoutGrid2d, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepCeilingGrid; }, "QOR_DISP_REP_CEILING_GRID",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepCeilingGrid, QorDbDispRepLayoutGrid2d, gQorEdifexCoreModule, -1, -1);

const KyRxClass* QorDbDispRepCeilingGrid::objectClass() const
{
  return QorDbCeilingGrid::desc();
}

const GUID& qorCeilingGridClassId()
{
  return qorCeilingGridAutomationClass().classId();
}

QorDbCeilingGrid::QorDbCeilingGrid() = default;

Kymo::ErrorStatus QorDbCeilingGrid::copyGeometryFrom(const QorDbLayoutGrid2d& grid)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = gridImp()->copyFrom(grid.gridImp()); es != Kymo::eOk)
    return es;
  // The copy brings the other grid's boundary and holes along, so the references reported for this
  // grid have changed too.
  setReferencesChanged();
  return Kymo::eOk;
}

std::unique_ptr<QorGeProfile> QorDbCeilingGrid::getBoundaryProfile() const
{
  KyGeMatrix3d toGrid;
  getInverseEcs(toGrid);
  std::unique_ptr<QorGeRing> ring = spaceRingInGrid(boundaryId(), toGrid);
  if (!ring)
    return QorDbLayoutGrid2d::getBoundaryProfile();
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  // The layout grid finds no polyline at a space: what it gives are the holes.
  if (std::unique_ptr<QorGeProfile> holes = QorDbLayoutGrid2d::getBoundaryProfile())
    profile->takeRings(*holes);
  return profile;
}

Kymo::ErrorStatus QorDbCeilingGrid::getClassID(GUID& classId) const
{
  classId = qorCeilingGridClassId();
  return Kymo::eOk;
}

std::string& QorDbCeilingGrid::defaultLayerKey(std::string& key) const
{
  key = "CEILGRID";
  return key;
}

void qorRegisterCeilingGridDisplay()
{
  QorDispRepMgr::registerDispRep(QorDbDispRepCeilingGrid::desc(),
                                 std::vector<std::string>{"Plan", "Model"});
}

void qorUnregisterCeilingGridDisplay()
{
  QorDispRepMgr::unregisterDispRep(QorDbDispRepCeilingGrid::desc());
}
