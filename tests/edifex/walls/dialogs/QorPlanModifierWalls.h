// QorPlanModifierWalls.h - walls holding plan modifiers for the tests of the
// plan modifiers worksheet, and the modifiers a wall holds.
#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "QorDbAccessUtils.h"
#include "QorDbWall.h"

/// A wall of the style, 9000 along x, holding a modifier of the modifier
/// style on component 4 at each offset from the start.
inline std::unique_ptr<QorDbWall> qorWallWithPlanModifiers(KyDbDatabase* drawing,
                                                           KyDbObjectId style,
                                                           KyDbObjectId modifierStyle,
                                                           const std::vector<double>& offsets)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing);
  EXPECT_EQ(wall->setLine({0, 0, 0}, {9000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
  for (const double offset : offsets) {
    QorWallPlanModifier modifier;
    modifier.componentId = 4;
    modifier.styleId = modifierStyle;
    modifier.startOffset = offset;
    EXPECT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
  }
  return wall;
}

/// Copies of the wall's plan modifiers, in order.
inline std::vector<QorWallModifier> qorPlanModifiersOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  std::vector<QorWallModifier> out;
  for (int i = 0; wall && i < wall->wallModifiers().count(); ++i)
    out.push_back(*wall->wallModifiers().at(i));
  return out;
}
