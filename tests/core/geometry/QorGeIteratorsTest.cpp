// QorGeIteratorsTest.cpp - ring and segment cursors: ends, wrapping and
// owners that change under them.
#include <gtest/gtest.h>

#include "QorGeCurveTestSetUp.h"
#include "QorGeIterators.h"

namespace {

TEST(QorGeIterators, SegmentsForwardsBackwardsAndWrapping)
{
  qorGeTestSetUp();
  QorGeRing ring({{0, 0}, {1, 0}, {0, 1}});
  QorGeSegmentIterator it(ring);
  EXPECT_EQ(it.reset(), 2);
  EXPECT_TRUE(it.setIndex(2));
  EXPECT_FALSE(it.setIndex(3));
  EXPECT_EQ(it.current(), ring.segmentAt(2));
  it.next(true);
  EXPECT_EQ(it.index(), 0);
  it.setIndex(2);
  it.next(false);
  EXPECT_EQ(it.index(), 3);
  EXPECT_TRUE(it.isDone());
  EXPECT_EQ(it.current(), nullptr);
  it.setIndex(0);
  it.prev(false);
  EXPECT_EQ(it.index(), -1);
  EXPECT_TRUE(it.isDone());
  it.setIndex(0);
  it.prev(true);
  EXPECT_EQ(it.index(), 2);

  // Away from the ends wrapping changes nothing; a refused index keeps the place.
  it.setIndex(1);
  it.next(true);
  EXPECT_EQ(it.index(), 2);
  it.prev(true);
  it.prev(true);
  EXPECT_EQ(it.index(), 0);
  EXPECT_FALSE(it.setIndex(-1));
  EXPECT_EQ(it.index(), 0);
  EXPECT_EQ(it.current(), ring.segmentAt(0));

  // The ring shrinks under the cursor: no item past what it holds now.
  it.setIndex(2);
  ring.removeSegment(2);
  EXPECT_FALSE(it.isDone());
  EXPECT_EQ(it.current(), nullptr);
}

TEST(QorGeIterators, RingsOfEmptyAndFilledProfiles)
{
  qorGeTestSetUp();
  QorGeProfile profile;
  QorGeRingIterator empty(profile);
  EXPECT_TRUE(empty.isDone());
  EXPECT_EQ(empty.current(), nullptr);
  EXPECT_EQ(empty.reset(), 0);
  EXPECT_TRUE(empty.setIndex(0));
  EXPECT_TRUE(empty.isDone());
  profile.addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1, 0}, {0, 1}}));
  profile.addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{5, 0}, {6, 0}, {5, 1}}));
  QorGeRingIterator it(profile);
  int visited = 0;
  for (; !it.isDone(); it.next(false))
    EXPECT_EQ(it.current(), profile.ringAt(visited++));
  EXPECT_EQ(visited, 2);

  // The cursor counts what the profile held at its last reset.
  EXPECT_TRUE(empty.isDone());
  EXPECT_EQ(empty.reset(), 1);
  EXPECT_FALSE(empty.isDone());
  EXPECT_EQ(empty.current(), profile.ringAt(0));
  empty.next(true);
  EXPECT_EQ(empty.current(), profile.ringAt(1));
  empty.next(true);
  EXPECT_EQ(empty.current(), profile.ringAt(0));
}

} // namespace
