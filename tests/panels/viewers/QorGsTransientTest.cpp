// QorGsTransientTest.cpp - the viewer's overlays: the arc ball's layout and
// hit tests, the grid's lines and spacing as the zoom changes, the sampled
// circle and the arrow mesh.
#include "QorGsTransient.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "KyGiRecorder.h"
#include "KyGsManager.h"

namespace {

// The smaller side of 200 by 100 is 100, so the radius is 100 * 2 / 5 = 40 about the middle (100,
// 50). That puts the handles at (140, 50), (60, 50), (100, 90) and (100, 10).
TEST(QorGsViewerArcBall, LaysOutFourHandlesOnACircleOfTwoFifthsOfTheSmallerSide)
{
  QorGsViewerArcBall ball;
  ball.setRectangle(0, 0, 200, 100);
  ball.setHandleRadius(11);
  ball.layout();
  EXPECT_EQ(ball.radius(), 40);
  struct Hit {
    int x, y, handle;
  };
  const Hit hits[] = {
      {140, 50, 0}, {60, 50, 0},  {150, 50, 0}, // right and left, within the handle radius
      {100, 90, 1}, {100, 10, 1},               // lower and upper
      {100, 50, 2}, {152, 50, 2},               // the middle; just beyond a handle
  };
  // hitHandle gives 0 for the left and right pair, 1 for the upper and lower and 2 for no handle.
  // (150, 50) is 10 pixels from the right handle, within its radius of 11; (152, 50) is 12 away
  // and misses.
  for (const Hit& h : hits)
    EXPECT_EQ(ball.hitHandle(h.x, h.y), h.handle) << h.x << "," << h.y;
  EXPECT_TRUE(ball.isInside(100, 49));
  // (139, 49) lies about 39.01 pixels from the middle, just inside the radius of 40; (145, 49)
  // lies about 45.01 away, outside.
  EXPECT_TRUE(ball.isInside(139, 49));
  EXPECT_FALSE(ball.isInside(145, 49));
  EXPECT_FALSE(ball.isInside(10, 10));
}

TEST(QorGsViewerArcBall, DrawsItsCircleAndHandlesInPixels)
{
  QorGsViewerArcBall ball;
  ball.setRectangle(0, 0, 200, 100);
  ball.setHandleRadius(5);
  KyGiRecorder recorder;
  KyGiViewParams view;
  view.pixelsPerUnit = 4;
  recorder.setView(view);
  const KyGiDisplayList list = recorder.record(ball);
  ASSERT_EQ(list.primitives.size(), 5u) << "the circle and four handles";
  const KyGiPrimitive& circle = list.primitives[0];
  EXPECT_EQ(circle.points.size(), 65u) << "64 points, closed";
  // The recorded points are in the primitive's own coordinates, so its transform has to be applied
  // before anything is measured.
  KyGePoint3d far = circle.points[0];
  far.transformBy(circle.transform);
  EXPECT_NEAR(far.asVector().length(), 40.0 / 4, 1e-9) << "40 pixels at 4 pixels a unit";
  KyGePoint3d handle = list.primitives[1].points[0];
  handle.transformBy(list.primitives[1].transform);
  // The handle's centre is 40 pixels left and its first point 5 pixels right of that centre: -35
  // pixels, or -8.75 units at 4 pixels a unit.
  EXPECT_NEAR(handle.x, (-40.0 + 5) / 4, 1e-9) << "the first handle sits left";
}

/// What the grid draws at some pixels a unit.
KyGiDisplayList drawAt(QorGsViewerGrid& grid, double pixelsPerUnit)
{
  // The recorder lasts for one call, but the grid keeps the spacing it worked out, so a caller
  // reads spacing() after the draw and a second call starts from the first one's result.
  KyGiRecorder recorder;
  KyGiViewParams view;
  view.pixelsPerUnit = pixelsPerUnit;
  recorder.setView(view);
  return recorder.record(grid);
}

TEST(QorGsViewerGrid, MajorLinesFallOnTheUnitAndMinorOnATenth)
{
  QorGsViewerGrid grid;
  grid.setLimits({0, 0}, {10, 10});
  grid.setGridUnit({1, 1});
  grid.show();
  // A unit spans 60 of the host's deviations (half pixels): no doubling.
  const KyGiDisplayList list = drawAt(grid, 30);
  // Positions are kept as whole tenths, so that a major line on top of a minor one counts once and
  // rounding in 0.1 steps makes no extra entries.
  std::set<long> xs;
  for (const KyGiPrimitive& p : list.primitives)
    if (p.points.size() == 2 && p.points[0].x == p.points[1].x)
      xs.insert(std::lround(p.points[0].x * 10));
  EXPECT_EQ(grid.spacing().x, 1);
  // Minor at every tenth from 0.1 to 10, majors on the units among them:
  // none at 0, where the limits' outline lies.
  EXPECT_EQ(xs.size(), 100u);
  EXPECT_EQ(*xs.begin(), 1);
  EXPECT_EQ(*xs.rbegin(), 100);
  EXPECT_EQ(QorGsViewerGrid::linePositions(0, 10, 1),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The range leaves out its start and takes in its end: 0 to 10 gives 1 to 10, and -2.5 to 3
  // starts at the first whole multiple, -2.
  EXPECT_EQ(QorGsViewerGrid::linePositions(-2.5, 3, 1), (std::vector<double>{-2, -1, 0, 1, 2, 3}));
  EXPECT_TRUE(QorGsViewerGrid::linePositions(0, 10, 0).empty());
}

TEST(QorGsViewerGrid, SpacingDoublesWhenZoomedOutAndNeverFallsBelowTheUnit)
{
  QorGsViewerGrid grid;
  grid.setLimits({0, 0}, {100, 100});
  grid.setGridUnit({1, 1});
  grid.show();
  // Spacing 1 spans 20 half pixels, 2 spans 40 and 4 spans 80, where the doubling stops.
  drawAt(grid, 10); // a unit 20 half pixels: doubled to 4 (80)
  EXPECT_EQ(grid.spacing().x, 4);
  drawAt(grid, 1000);
  EXPECT_EQ(grid.spacing().x, 1) << "halved back to the unit, no further";
}

TEST(QorGsViewerGrid, TakesUnitsBySizeAndIsDirtyOnlyWhenAValueChanges)
{
  QorGsViewerGrid grid;
  // The sign is dropped, so -2 becomes 2, and a zero unit becomes 0.5.
  grid.setGridUnit({0, -2});
  EXPECT_EQ(grid.gridUnit().x, 0.5);
  EXPECT_EQ(grid.gridUnit().y, 2);
  grid.show();
  drawAt(grid, 10);
  EXPECT_FALSE(grid.isDirty());
  // Negative zero also becomes 0.5, which the grid has already; the calls below repeat values it
  // holds without having been given them here.
  grid.setGridUnit({-0.0, 2});
  grid.setLimits({0, 0}, {1, 1});
  grid.setElevation(0);
  grid.setSnap(0, {0, 0});
  grid.setPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  EXPECT_FALSE(grid.isDirty()) << "the same values again";
  grid.setElevation(2);
  EXPECT_TRUE(grid.isDirty());
}

TEST(QorGsViewerGrid, ARotatedGridKeepsItsLinesInsideTheLimits)
{
  QorGsViewerGrid grid;
  grid.setLimits({0, 0}, {10, 10});
  grid.setGridUnit({1, 1});
  grid.setSnap(0.5, {0, 0});
  grid.show();
  const KyGiDisplayList list = drawAt(grid, 30);
  // Guards the loop below, which would pass on an empty list.
  ASSERT_GT(list.primitives.size(), 10u);
  for (const KyGiPrimitive& p : list.primitives)
    for (KyGePoint3d point : p.points) {
      point.transformBy(p.transform);
      EXPECT_GE(point.x, -1e-9);
      EXPECT_LE(point.x, 10 + 1e-9);
      EXPECT_GE(point.y, -1e-9);
      EXPECT_LE(point.y, 10 + 1e-9);
    }
}

TEST(QorGsSampledCircle, ClosesOnItself)
{
  QorGsSampledCircle circle({1, 2, 0}, {0, 0, 1}, 3);
  // 64 steps give 65 points, since the first is repeated at the end.
  circle.samplePoints(64);
  ASSERT_EQ(circle.points().size(), 65u);
  EXPECT_TRUE(circle.points().front().isEqualTo(circle.points().back()));
  for (const KyGePoint3d& p : circle.points())
    EXPECT_NEAR(p.distanceTo({1, 2, 0}), 3, 1e-9);
  circle.samplePoints(0);
  EXPECT_EQ(circle.points().size(), 65u) << "no count: the points stay";
  // Chords that stay within 0.01 of a circle of radius 3 span about 0.163 radians each, so some 39
  // go round, well over the 20 asked for below.
  circle.sampleByDeviation(0.01);
  EXPECT_EQ(circle.points().size(), circle.parameters().size());
  EXPECT_GT(circle.points().size(), 20u);
}

TEST(QorGsArrowMesh, BuildsARingOfSidesAFanAndATip)
{
  QorGsArrowMesh arrow(8);
  arrow.build();
  // With n = 8 there are two rings of 8 vertices, the middle of the bottom (16) and the tip (17).
  // Each triangle takes four numbers, a leading 3 and three indices: 16 side triangles make 64,
  // the 8 of the bottom and the 8 of the tip 32 each.
  EXPECT_EQ(arrow.vertexCount(), 18);
  EXPECT_EQ(arrow.side().size(), 64u);
  EXPECT_EQ(arrow.bottom().size(), 32u);
  EXPECT_EQ(arrow.tip().size(), 32u);
  EXPECT_TRUE(arrow.vertices()[17].isEqualTo({0, 0, 1.25}));
  EXPECT_TRUE(arrow.vertices()[15].isEqualTo({1, 0, 1})) << "vertex 2n-1 is above vertex 0";
  // The first side triangle: (0, 1, 15).
  EXPECT_EQ(std::vector<int>(arrow.side().begin(), arrow.side().begin() + 4),
            (std::vector<int>{3, 0, 1, 15}));
  EXPECT_EQ(std::vector<int>(arrow.bottom().begin(), arrow.bottom().begin() + 4),
            (std::vector<int>{3, 0, 16, 1}));
  QorGsArrowMesh flat(2);
  flat.build();
  EXPECT_EQ(flat.vertexCount(), 0) << "fewer than three sides make no mesh";
}

} // namespace
