// KyGiPlanarFillTest.cpp - bulged segments, wide outlines and clipped lines.
#include "KyGiPlanarFill.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

TEST(KyGiPlanarFillTest, BulgesTurnTheWayTheirSignSays)
{
  KyGePoint2d center;
  double radius = 0, start = 0, sweep = 0;
  // A quarter bulge (tan 22.5 degrees) from (1,0) to (0,1): the unit circle, counter-clockwise.
  ASSERT_TRUE(kygiBulgeArc({1, 0}, {0, 1}, 0.41421356237, center, radius, start, sweep));
  EXPECT_TRUE(center.isEqualTo({0, 0}));
  EXPECT_NEAR(radius, 1.0, 1e-9);
  EXPECT_NEAR(sweep, std::numbers::pi / 2, 1e-9);
  // The same bulge negated runs clockwise round (1,1).
  ASSERT_TRUE(kygiBulgeArc({1, 0}, {0, 1}, -0.41421356237, center, radius, start, sweep));
  EXPECT_TRUE(center.isEqualTo({1, 1}));
  EXPECT_NEAR(sweep, -std::numbers::pi / 2, 1e-9);
  EXPECT_FALSE(kygiBulgeArc({1, 0}, {1, 0}, 1.0, center, radius, start, sweep));
  EXPECT_FALSE(kygiBulgeArc({1, 0}, {0, 1}, 0.0, center, radius, start, sweep));
  // Every point of a sampled arc lies on it, the ends exactly where they were given.
  const auto points = kygiBulgePoints({1, 0}, {0, 1}, 0.41421356237, 1e-3);
  EXPECT_GT(points.size(), 8u);
  EXPECT_EQ(points.back(), KyGePoint2d(0, 1));
  for (const auto& p : points)
    EXPECT_NEAR((p - KyGePoint2d(0, 0)).length(), 1.0, 1e-9);
}

TEST(KyGiPlanarFillTest, SharpCornersAndClosingSegmentsOfWideOutlines)
{
  // A hairpin: a mitre would reach far beyond the width, so the ends stay square.
  const auto hairpin =
      kygiWideSegmentOutlines({{{0, 0}, 0, 1, 1}, {{10, 0}, 0, 1, 1}, {{0, 0.1}}}, false, 0.1);
  ASSERT_EQ(hairpin.size(), 2u);
  EXPECT_EQ(hairpin[0][1], KyGePoint2d(10, 0.5));
  // A closed square of width 2 has four outlines meeting in mitres at every corner.
  const std::vector<KyGiWideVertex> square = {
      {{0, 0}, 0, 2, 2}, {{10, 0}, 0, 2, 2}, {{10, 10}, 0, 2, 2}, {{0, 10}, 0, 2, 2}};
  const auto outlines = kygiWideSegmentOutlines(square, true, 0.1);
  ASSERT_EQ(outlines.size(), 4u);
  EXPECT_EQ(outlines[0].front(), KyGePoint2d(1, 1));
  EXPECT_EQ(outlines[0].back(), KyGePoint2d(-1, -1));
  EXPECT_EQ(outlines[3][1], KyGePoint2d(1, 1));
  // Without widths, or with fewer than two vertices, there is nothing to fill.
  EXPECT_TRUE(kygiWideSegmentOutlines({{{0, 0}}, {{1, 0}}}, false, 0.1)[0].empty());
  EXPECT_TRUE(kygiWideSegmentOutlines({{{0, 0}, 0, 1, 1}}, true, 0.1).empty());
}

TEST(KyGiPlanarFillTest, LinesAreClippedByTheEvenOddRule)
{
  // A 10 square with a 2..8 hole: the line y = 5 shows twice, y = 1 once.
  const std::vector<std::vector<KyGePoint2d>> loops = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                       {{2, 2}, {8, 2}, {8, 8}, {2, 8}}};
  const auto pieces = kygiClipLineFamily(loops, {0.0, {0, 1}, 4.0}, 100);
  const std::vector<KyGePoint2d> expected = {{0, 1}, {10, 1}, {0, 5}, {2, 5},
                                             {8, 5}, {10, 5}, {0, 9}, {10, 9}};
  EXPECT_EQ(pieces, expected);
  // Too many lines draw none; so does a spacing that is not positive.
  EXPECT_TRUE(kygiClipLineFamily(loops, {0.0, {0, 0}, 0.001}, 100).empty());
  EXPECT_TRUE(kygiClipLineFamily(loops, {0.0, {0, 0}, 0.0}, 100).empty());
  EXPECT_TRUE(kygiClipLineFamily(loops, {0.0, {0, 0}, -1.0}, 100).empty());
}

} // namespace
