// QorDimRemovePointsTest.cpp - which extension lines a window, a crossing and
// a fence meet when points are removed.
#include <gtest/gtest.h>

#include "QorDimRemovePoints.h"

namespace {

using MeetTest = QorUiPrCallbackHandlerMarkRemovedPoints::Test;

struct MeetCase {
  const char* name;
  MeetTest test;
  KyGePoint2d a, b;
  bool meets;
};

TEST(QorDimRemovePointsTest, ExtensionLinesMeetBoxesAndFences)
{
  // The box or fence from (0,0) to (10,10).
  const KyGePoint2d first(0, 0), second(10, 10);
  const MeetCase cases[] = {
      {"a line wholly inside a window", MeetTest::kInside, {2, 2}, {2, 8}, true},
      {"a line leaving a window", MeetTest::kInside, {2, 2}, {2, 20}, false},
      {"a line on a window's edge", MeetTest::kInside, {0, 2}, {0, 8}, true},
      {"a line leaving a crossing", MeetTest::kTouching, {2, 2}, {2, 20}, true},
      {"a line through a crossing", MeetTest::kTouching, {5, -5}, {5, 20}, true},
      {"a line beside a crossing", MeetTest::kTouching, {12, -5}, {12, 20}, false},
      {"a line across the fence", MeetTest::kFence, {0, 10}, {10, 0}, true},
      {"a line inside the box misses the fence", MeetTest::kFence, {6, 1}, {9, 4}, false},
  };
  for (const MeetCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorDimSegmentMeets(c.test, c.a, c.b, first, second), c.meets);
    // The box is the same from either corner.
    if (c.test != MeetTest::kFence)
      EXPECT_EQ(qorDimSegmentMeets(c.test, c.a, c.b, second, first), c.meets);
  }
}

} // namespace
