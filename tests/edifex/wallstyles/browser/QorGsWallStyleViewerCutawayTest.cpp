// QorGsWallStyleViewerCutawayTest.cpp - what the preview's cutaway shows
// under the drawing's model display set: seen from the side the sample
// wall is cut open, its cut faces drawn and the part cut away left out,
// while the reference lines and labels beside the wall stay whole; seen
// from the top the wall is drawn whole. The stream gets its own set back.
#include "QorWallStyleCutawayFixture.h"

namespace {

TEST_F(PreviewCutaway, FromTheSideTheWallShowsCutOpenAndItsAnnotationsWhole)
{
  SectionRecorder side(drawing());
  draw(side);
  ASSERT_FALSE(side.bodies.empty());
  // The wall is three base heights long; a quarter base height in from its
  // start and short of two base heights the cut faces close what is left.
  const Reach reach = reachOf(side.bodies);
  const double q = height / 4.0;
  EXPECT_NEAR(reach.low, q, 1e-6);
  EXPECT_NEAR(reach.high, 2.0 * height - q, 1e-6);
  EXPECT_TRUE(reach.cutFace);
  // Four reference lines and two marks at the wall's start, outside what is
  // kept, with their six labels.
  EXPECT_EQ(side.linesAtTheStart(), 6);
  EXPECT_EQ(side.labels.size(), 6u);
}

TEST_F(PreviewCutaway, FromTheTopTheWallIsDrawnWhole)
{
  SectionRecorder top(drawing());
  top.looking = KyGeVector3d(0, 0, 1);
  draw(top);
  ASSERT_FALSE(top.bodies.empty());
  const Reach reach = reachOf(top.bodies);
  EXPECT_NEAR(reach.low, 0.0, 1e-6);
  EXPECT_NEAR(reach.high, 3.0 * height, 1e-6);
  EXPECT_FALSE(reach.cutFace);
  EXPECT_TRUE(top.labels.empty());
}

} // namespace
