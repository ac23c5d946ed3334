// QorGaBenchWall.h - the curtain wall the grid-assembly benchmarks work on:
// a standard one, or one of at least a given number of panels laid out,
// and the marker indices of its panels.
#pragma once
#include <memory>
#include <vector>

#include "KyDbDatabase.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorSpaces.h"

/// A curtain wall of the standard style with the drawing's defaults, not
/// yet in it; null when the drawing has no curtain-wall styles.
inline std::unique_ptr<QorDbCurtainWallLayout> qorBenchStandardWall(KyDbDatabase* database)
{
  QorDictCurtainWallLayoutStyle styles(database);
  if (!styles.isValid())
    return nullptr;
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(database);
  wall->setStyleId(styles.getStandardRecordId());
  return wall;
}

/// A standard curtain wall of at least `panels` panels (ten rows of bays
/// of 1500), laid out; its id.
inline KyDbObjectId qorBenchAddWall(KyDbDatabase* database, std::int64_t panels)
{
  std::unique_ptr<QorDbCurtainWallLayout> wall = qorBenchStandardWall(database);
  if (!wall)
    return {};
  const double bays = static_cast<double>(panels / 10 + 1);
  wall->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(1500.0 * bays, 0, 0), KyGeVector3d::kZAxis);
  wall->setBaseHeight(12500.0);
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  // Laid out in the drawing, among its styles.
  if (KyDbOpenGuard<QorDbGridAssembly> added(id, KyDbOpenMode::eForWrite); added)
    added->updateLayout();
  return id;
}

/// The indices of the wall's cells that hold a panel (those of its nested grids).
inline std::vector<int> qorBenchPanels(KyDbObjectId id)
{
  std::vector<int> panels;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  for (int i = 0; wall && i < wall->assemblyImp()->cellCount(); ++i)
    if (wall->assemblyImp()->cellAt(i)->indexPath().size() == 3)
      panels.push_back(i);
  return panels;
}
