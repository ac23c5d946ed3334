// QorAttributesTest.cpp - attributes filled from their definitions.
#include <gtest/gtest.h>

#include <memory>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "QorAttributes.h"
#include "QorModelTestDrawing.h"

namespace {

// A tilted definition with every value away from its default.
KyDbObjectId definition(KyDbDatabase& db)
{
  // The definition has to belong to the database before it has an id to open. Write access is held
  // only inside this helper, so the tests can open the same id for reading.
  const KyDbObjectId id = qorTestAppend(db, std::make_unique<KyDbAttributeDefinition>());
  KyDbOpenGuard<KyDbAttributeDefinition> d(id, KyDbOpenMode::eForWrite);
  d->setTag("ROOM");
  d->setTextString("101");
  d->setInvisible(true);
  d->setFieldLength(6);
  d->setHorizontalMode(KyDbText::kTextCenter);
  d->setVerticalMode(KyDbText::kTextVertMid);
  d->setPosition(KyGePoint3d(1, 2, 3));
  // The two points differ in every coordinate, so an attribute that took one for the other would
  // show up.
  d->setAlignmentPoint(KyGePoint3d(4, 5, 6));
  d->setThickness(0.5);
  d->setOblique(0.1);
  d->setRotation(0.3);
  d->setHeight(2.5);
  d->mirrorInX(true);
  d->setWidthFactor(0.8);
  // The normal lies along X instead of the usual Z. The tests then expect both points back
  // unchanged, which would fail if they were converted between the tilted plane and world
  // coordinates.
  d->setNormal(KyGeVector3d(1, 0, 0));
  KyCmColor red;
  red.setColorIndex(1);
  d->setColor(red);
  return id;
}

TEST(QorAttributesTest, NewAttributeTakesEverythingWhereTheDefinitionIs)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbAttributeDefinition> d(definition(db), KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbAttribute> a(qorTestAppend(db, std::make_unique<KyDbAttribute>()),
                                 KyDbOpenMode::eForWrite);
  ASSERT_EQ(qorSetAttributeFromDefinition(*d, *a), Kymo::eOk);
  EXPECT_EQ(a->tag(), "ROOM");
  EXPECT_EQ(a->textString(), "101");
  EXPECT_TRUE(a->isInvisible());
  EXPECT_EQ(a->fieldLength(), 6);
  EXPECT_EQ(a->color().colorIndex(), 1);
  EXPECT_EQ(a->horizontalMode(), KyDbText::kTextCenter);
  EXPECT_EQ(a->verticalMode(), KyDbText::kTextVertMid);
  // A tilted definition's points are world points: they stay where they are.
  EXPECT_EQ(a->position(), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(a->alignmentPoint(), KyGePoint3d(4, 5, 6));
  // Doubles are compared exactly here and below: the values must arrive as they were set, with no
  // rounding from a conversion on the way.
  EXPECT_EQ(a->thickness(), 0.5);
  EXPECT_EQ(a->oblique(), 0.1);
  EXPECT_EQ(a->rotation(), 0.3);
  EXPECT_EQ(a->height(), 2.5);
  // The helper sets no text style, so the definition's own value is the reference.
  EXPECT_EQ(a->textStyle(), d->textStyle());
  EXPECT_TRUE(a->isMirroredInX());
  EXPECT_EQ(a->widthFactor(), 0.8);
  EXPECT_EQ(a->normal(), KyGeVector3d(1, 0, 0));
}

TEST(QorAttributesTest, UpdateKeepsTagTextAndStylingUnlessAsked)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbAttributeDefinition> d(definition(db), KyDbOpenMode::eForRead);
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all);
    // Each pass gets a fresh attribute, so nothing taken over in one pass can satisfy the other.
    KyDbOpenGuard<KyDbAttribute> a(qorTestAppend(db, std::make_unique<KyDbAttribute>()),
                                   KyDbOpenMode::eForWrite);
    // Both strings differ from the definition's "ROOM" and "101", so an overwrite would be
    // noticed.
    a->setTag("KEPT");
    a->setTextString("kept");
    ASSERT_EQ(qorUpdateAttributeFromDefinition(*d, *a, all), Kymo::eOk);
    EXPECT_EQ(a->tag(), "KEPT");
    EXPECT_EQ(a->textString(), "kept");
    EXPECT_EQ(a->position(), KyGePoint3d(1, 2, 3));
    EXPECT_EQ(a->height(), 2.5);
    // Without the flag these three stay as a new attribute has them: oblique 0.0, not mirrored,
    // width factor 1.0. Position and height above are taken either way.
    EXPECT_EQ(a->oblique(), all ? 0.1 : 0.0);
    EXPECT_EQ(a->isMirroredInX(), all);
    EXPECT_EQ(a->widthFactor(), all ? 0.8 : 1.0);
  }
}

} // namespace
