// QorTestRectangleProfile.h - a profile definition of a rectangle in the
// drawing, for the tests of what edits profiles in place.
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"

/// A definition of a rectangle of the size under the name, its insertion
/// point at the middle; its id.
inline KyDbObjectId qorAddTestRectangleProfile(KyDbDatabase* drawing, const char* name,
                                               double width, double height)
{
  QorGeProfile shape;
  EXPECT_EQ(qorAddRectangleRing(width, height, 0.0, KyGeVector2d(), shape), Kymo::eOk);
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(drawing);
  EXPECT_EQ(definition->setProfile(shape, true, shape.averageRingCentroid()), Kymo::eOk);
  QorDictProfileDef definitions(drawing);
  EXPECT_TRUE(definitions.isValid(false));
  KyDbObjectId id;
  EXPECT_EQ(definitions.setAt(name, std::move(definition), &id), Kymo::eOk);
  return id;
}
