// QorCwStyleTestWalls.h - the curtain-wall styles and curtain walls that the
// style tests draw, and the cells they count on them.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

/// A curtain-wall style of `drawing` named `name` beside the standard one,
/// of the default grid; its id.
inline KyDbObjectId qorAddCurtainWallStyle(KyDbDatabase* drawing, const char* name)
{
  QorDictCurtainWallLayoutStyle styles(drawing);
  EXPECT_TRUE(styles.isValid());
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
  return id;
}

/// A curtain wall of the style in the current space of `drawing`, 6000 long
/// along x at `y` and 3000 high, laid out.
inline KyDbObjectId qorAddLaidOutCurtainWall(KyDbDatabase* drawing, KyDbObjectId style, double y)
{
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(drawing);
  wall->setStyleId(style);
  wall->setBaseline(KyGePoint3d(0, y, 0), KyGePoint3d(6000, y, 0), KyGeVector3d::kZAxis);
  wall->setBaseHeight(3000.0);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToCurrentSpace(std::move(wall), id), Kymo::eOk);
  if (KyDbOpenGuard<QorDbGridAssembly> added(id, KyDbOpenMode::eForWrite); added)
    added->updateLayout();
  return id;
}

enum class QorGridElementKind { kCurtainWall, kUnit, kWindowAssembly };

/// An element of the kind and `style` in the current space of `drawing`,
/// not laid out: a curtain wall 6000 long along x and 3000 high, a unit or a
/// window assembly 1500 wide and 2400 high.
inline KyDbObjectId qorAddGridElement(KyDbDatabase* drawing, QorGridElementKind kind,
                                      KyDbObjectId style)
{
  std::unique_ptr<QorDbGridAssembly> element;
  if (kind == QorGridElementKind::kCurtainWall) {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setBaseline(KyGePoint3d(0, 0, 0), KyGePoint3d(6000, 0, 0), KyGeVector3d::kZAxis);
    wall->setBaseHeight(3000.0);
    element = std::move(wall);
  } else {
    std::unique_ptr<QorDbSizedGridAssembly> sized;
    if (kind == QorGridElementKind::kUnit)
      sized = std::make_unique<QorDbCurtainWallUnit>();
    else
      sized = std::make_unique<QorDbWindowAssembly>();
    sized->setULength(1500.0);
    sized->setVLength(2400.0);
    element = std::move(sized);
  }
  element->setStyleId(style);
  element->setDatabaseDefaults(drawing);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToCurrentSpace(std::move(element), id), Kymo::eOk);
  return id;
}

/// The laid-out cells of a grid assembly; -1 when it can't be read.
inline int qorGridAssemblyCells(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  return assembly ? assembly->assemblyImp()->cellCount() : -1;
}
