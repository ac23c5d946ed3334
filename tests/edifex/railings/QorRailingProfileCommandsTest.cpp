// QorRailingProfileCommandsTest.cpp - the rectangles that railing posts,
// balusters and rails take as profiles: where each justification puts the
// insertion point, and the sizes and names that make none.
#include "QorRailingProfileCommands.h"
#include "QorDbProfileDef.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"

namespace {

using QorRailingProfileCommandsTest = QorEdifexDocumentTest;

// A rectangle 50 across and 100 high, its box from the origin once stored.
TEST_F(QorRailingProfileCommandsTest, TheJustificationPlacesTheInsertionPoint)
{
  struct Case {
    const char* name;
    bool rail;
    int justification;
    KyGePoint2d insertion;
  };
  const Case cases[] = {
      {"a post's 0 is the upper left corner", false, 0, {0, 100}},
      {"a post's 8 the lower right", false, 8, {50, 0}},
      {"a post's 1 the middle of the top", false, 1, {25, 100}},
      {"a post's 5 the middle of the right side", false, 5, {50, 50}},
      {"a rail's 0 is the lower right corner", true, 0, {50, 0}},
      {"a rail's 8 the upper left", true, 8, {0, 100}},
      {"a rail's 3 the middle of the right side", true, 3, {50, 50}},
      {"9 is the middle", false, 9, {25, 50}},
      {"4 is the middle of a rail too", true, 4, {25, 50}},
      {"another code the rectangle's own origin, its middle", false, 12, {25, 50}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Rectangle " + std::to_string(++n);
    KyDbObjectId id;
    const bool made = c.rail ? qorCreateRailRectangleProfileDef(drawing(), 50, 100, c.justification,
                                                                name.c_str(), id)
                             : qorCreateRectangleProfileDef(drawing(), 50, 100, c.justification,
                                                            name.c_str(), id);
    ASSERT_TRUE(made);
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(c.insertion))
        << definition->insertionPoint().x << "," << definition->insertionPoint().y;
    KyGePoint2d upperLeft, lowerRight;
    definition->profile()->getExtents(upperLeft, lowerRight);
    EXPECT_NEAR(lowerRight.x - upperLeft.x, 50.0, 1e-9);
    EXPECT_NEAR(upperLeft.y - lowerRight.y, 100.0, 1e-9);
  }
}

TEST_F(QorRailingProfileCommandsTest, AFlatSizeOrATakenNameMakesNone)
{
  struct Case {
    const char* name;
    double sizeX, sizeY;
    const char* said;
  };
  const Case cases[] = {{"no width across", 0.0, 100.0, "width across must be above 0"},
                        {"a negative width across", -5.0, 100.0, "width across must be above 0"},
                        {"no height", 50.0, 1e-12, "height must be above 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId id;
    EXPECT_FALSE(qorCreateRectangleProfileDef(drawing(), c.sizeX, c.sizeY, 9, "Flat", id));
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    EXPECT_TRUE(id.isNull());
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid(false));
    EXPECT_FALSE(definitions.has("Flat"));
  }
  KyDbObjectId first, second;
  ASSERT_TRUE(qorCreateRectangleProfileDef(drawing(), 50, 50, 9, "Square", first));
  mOutput.take();
  EXPECT_FALSE(qorCreateRailRectangleProfileDef(drawing(), 40, 40, 9, "Square", second));
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(mOutput.take(), "") << "a refused name says nothing";
}

} // namespace
