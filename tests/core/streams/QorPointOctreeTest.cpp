// QorPointOctreeTest.cpp - the point index: its box, its splits and
// matches within a third of the point tolerance, across splitting planes.
#include <gtest/gtest.h>

#include <random>

#include "KyGeContext.h"
#include "QorPointOctree.h"

namespace {

const double kT = KyGeContext::gTol.equalPoint() * 0.333333;

/// Appends the point and indexes it, as the snap stream does.
std::int32_t add(std::vector<KyGePoint3d>& points, QorPointOctree& tree, const KyGePoint3d& p)
{
  points.push_back(p);
  tree.insert(std::int32_t(points.size() - 1));
  return std::int32_t(points.size() - 1);
}

TEST(QorPointOctreeTest, FirstPointMakesTheBoxAroundIt)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 0);
  EXPECT_EQ(tree.capacity(), 64);
  EXPECT_EQ(tree.find(KyGePoint3d(1, 2, 3)), -1) << "empty";
  add(points, tree, KyGePoint3d(1, 2, 3));
  EXPECT_TRUE(tree.minimum().isEqualTo(KyGePoint3d(-49, -48, -47)));
  EXPECT_TRUE(tree.maximum().isEqualTo(KyGePoint3d(51, 52, 53)));
  EXPECT_TRUE(tree.centre().isEqualTo(KyGePoint3d(1, 2, 3)));
  // A point beyond moves only the bound it passes.
  add(points, tree, KyGePoint3d(100, 0, 0));
  EXPECT_DOUBLE_EQ(tree.maximum().x, 150);
  EXPECT_DOUBLE_EQ(tree.minimum().x, -49);
  EXPECT_DOUBLE_EQ(tree.centre().x, 50.5);
  EXPECT_EQ(tree.setCapacity(-3), 64);
  EXPECT_EQ(tree.setCapacity(8), 64);
  EXPECT_EQ(tree.capacity(), 8);
}

TEST(QorPointOctreeTest, MatchesWithinAThirdOfTheToleranceStrictly)
{
  std::vector<KyGePoint3d> points{{0, 0, 0}, {5, 5, 5}};
  const QorPointOctree tree(&points, 64);
  struct Case {
    const char* name;
    KyGePoint3d query;
    std::int32_t want;
  };
  const Case cases[] = {
      {"same point", {5, 5, 5}, 1},
      {"just inside on every axis", {kT * 0.99, -kT * 0.99, kT * 0.99}, 0},
      {"exactly the tolerance on one axis", {kT, 0, 0}, -1},
      {"beyond on z only", {0, 0, -kT * 1.01}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tree.find(c.query), c.want);
  }
}

TEST(QorPointOctreeTest, FindsAcrossSplittingPlanes)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 4);
  // Spread points so the root splits at its centre (0, 0, 0) and the cells
  // beside it split again.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-40, 40);
  for (int i = 0; i < 400; ++i)
    add(points, tree, KyGePoint3d(spread(random), spread(random), spread(random)));
  ASSERT_TRUE(tree.hasChildren());
  const KyGePoint3d centre = tree.centre();
  // Stored just above every plane through the centre, asked just below.
  const std::int32_t stored = add(points, tree, centre + KyGeVector3d(kT / 4, kT / 4, kT / 4));
  EXPECT_EQ(tree.find(centre - KyGeVector3d(kT / 4, kT / 4, kT / 4)), stored);
  // Across one plane, far from the plane of the child that holds the point.
  const KyGePoint3d side(centre.x + kT / 4, centre.y + 17.3, centre.z - 23.1);
  const std::int32_t beside = add(points, tree, side);
  EXPECT_EQ(tree.find(side - KyGeVector3d(kT / 2, 0, 0)), beside);
  // Every stored point finds itself, and no other index answers first.
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(tree.find(points[i]), std::int32_t(i));
}

TEST(QorPointOctreeTest, ACellNoWiderThanTheToleranceDoesNotSplit)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 64);
  tree.setBox(0, 0, 0, 10, 10, kT);
  // The root's box only grows to take a point, so the thin z extent stays.
  for (int i = 0; i < 70; ++i)
    add(points, tree, KyGePoint3d(1, 1, 0));
  EXPECT_FALSE(tree.hasChildren());
  EXPECT_EQ(tree.find(KyGePoint3d(1, 1, 0)), 0);

  // With room on every axis the 65th point splits it.
  std::vector<KyGePoint3d> spread;
  QorPointOctree wide(&spread, 64);
  for (int i = 0; i < 64; ++i)
    add(spread, wide, KyGePoint3d(i, 0, 0));
  EXPECT_FALSE(wide.hasChildren());
  add(spread, wide, KyGePoint3d(64, 0, 0));
  ASSERT_TRUE(wide.hasChildren());
  // Child 4 lies on the high side in x: from the centre to the maximum.
  EXPECT_DOUBLE_EQ(wide.child(4)->minimum().x, wide.centre().x);
  EXPECT_DOUBLE_EQ(wide.child(4)->maximum().x, wide.maximum().x);
  EXPECT_DOUBLE_EQ(wide.child(4)->maximum().y, wide.centre().y);
}

TEST(QorPointOctreeTest, BuildsOverAnArrayAndWalksItsPoints)
{
  std::vector<KyGePoint3d> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const QorPointOctree tree(&points, 2);
  for (std::int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(tree.find(points[i]), i);
  int calls = 0;
  auto count = [](const KyGePoint3d&, void* data) {
    ++*static_cast<int*>(data);
    return 1;
  };
  EXPECT_EQ(tree.forEachPoint(count, &calls), 1);
  EXPECT_EQ(calls, 3);
  calls = 0;
  auto stop = [](const KyGePoint3d&, void* data) {
    ++*static_cast<int*>(data);
    return 0;
  };
  EXPECT_EQ(tree.forEachPoint(stop, &calls), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tree.forEachPoint(nullptr, nullptr), 1);
  QorPointOctree none;
  EXPECT_EQ(none.find(KyGePoint3d()), -1);
}

TEST(QorPointOctreeTest, ClearDropsThePointsAndChildrenButKeepsTheBox)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 2);
  for (int i = 0; i < 5; ++i)
    add(points, tree, KyGePoint3d(i, 0, 0));
  ASSERT_TRUE(tree.hasChildren());
  const KyGePoint3d low = tree.minimum();
  const KyGePoint3d high = tree.maximum();
  tree.clear();
  EXPECT_FALSE(tree.hasChildren());
  EXPECT_EQ(tree.find(KyGePoint3d(0, 0, 0)), -1);
  EXPECT_EQ(tree.forEachPoint([](const KyGePoint3d&, void*) { return 0; }, nullptr), 1)
      << "nothing left to walk";
  EXPECT_TRUE(tree.minimum().isEqualTo(low));
  EXPECT_TRUE(tree.maximum().isEqualTo(high));
  // The cleared tree takes points again.
  EXPECT_EQ(tree.find(points[add(points, tree, KyGePoint3d(3, 0, 0))]), 5);
}

TEST(QorPointOctreeTest, GrowingARootWithChildrenMovesTheBoundsOnThatSideOnly)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 2);
  for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 1), KyGePoint3d(-1, -1, -1)})
    add(points, tree, p);
  ASSERT_TRUE(tree.hasChildren());
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(tree.child(k)->capacity(), 2) << "child " << k << " splits as its parent does";

  // Beyond the maximum x: children 4 to 7 reach out, childless ones recentre.
  add(points, tree, KyGePoint3d(200, 0, 0));
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("child " + std::to_string(k));
    EXPECT_DOUBLE_EQ(tree.child(k)->maximum().x, k & 4 ? 250 : 0);
  }
  EXPECT_DOUBLE_EQ(tree.centre().x, 0) << "a cell with children keeps its centre";
  EXPECT_DOUBLE_EQ(tree.child(4)->centre().x, 125);
  // Child 7 split around its grown box when the point reached it.
  ASSERT_TRUE(tree.child(7)->hasChildren());
  EXPECT_TRUE(tree.child(7)->centre().isEqualTo(KyGePoint3d(125, 25, 25)));

  // Below the minimum y: children 0, 1, 4 and 5.
  add(points, tree, KyGePoint3d(0, -300, 0));
  for (int k = 0; k < 8; ++k)
    EXPECT_DOUBLE_EQ(tree.child(k)->minimum().y, k & 2 ? 0 : -350) << "child " << k;
  // Beyond the maximum z: children 1, 3, 5 and 7, and inside 7 its own high z children.
  add(points, tree, KyGePoint3d(0, 0, 400));
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("child " + std::to_string(k));
    EXPECT_DOUBLE_EQ(tree.child(k)->maximum().z, k & 1 ? 450 : 0);
    EXPECT_DOUBLE_EQ(tree.child(7)->child(k)->maximum().z, k & 1 ? 450 : 25);
  }
  EXPECT_TRUE(tree.child(7)->centre().isEqualTo(KyGePoint3d(125, 25, 25)));
  add(points, tree, KyGePoint3d(-100, 0, 0));
  EXPECT_DOUBLE_EQ(tree.child(0)->minimum().x, -150);
  EXPECT_DOUBLE_EQ(tree.child(0)->centre().x, -75);
  EXPECT_DOUBLE_EQ(tree.child(4)->minimum().x, 0);
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(tree.find(points[i]), std::int32_t(i));
}

TEST(QorPointOctreeTest, WalksChildrenInOctantOrderAndEachCellInInsertionOrder)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 2);
  tree.setBox(-10, -10, -10, 10, 10, 10);
  // The third point splits the root at (0, 0, 0); the last lies on the
  // centre, which belongs to the high side.
  for (const KyGePoint3d& p : {KyGePoint3d(5, 5, 5), KyGePoint3d(-5, -5, -5), KyGePoint3d(5, -5, 5),
                               KyGePoint3d(-6, -6, -6), KyGePoint3d(0, 0, 0)})
    add(points, tree, p);
  ASSERT_TRUE(tree.hasChildren());
  std::vector<KyGePoint3d> walked;
  auto keep = [](const KyGePoint3d& p, void* data) {
    static_cast<std::vector<KyGePoint3d>*>(data)->push_back(p);
    return 1;
  };
  EXPECT_EQ(tree.forEachPoint(keep, &walked), 1);
  const std::vector<KyGePoint3d> want = {points[1], points[3], points[2], points[0], points[4]};
  ASSERT_EQ(walked.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(walked[i].isEqualTo(want[i])) << "point " << i;

  // A stop in a later child ends the whole walk with its answer.
  int calls = 0;
  auto stopThird = [](const KyGePoint3d&, void* data) {
    return ++*static_cast<int*>(data) == 3 ? 7 : 1;
  };
  EXPECT_EQ(tree.forEachPoint(stopThird, &calls), 7);
  EXPECT_EQ(calls, 3);
}

TEST(QorPointOctreeTest, OfTwoMatchingPointsTheFirstStoredAnswers)
{
  std::vector<KyGePoint3d> points;
  QorPointOctree tree(&points, 64);
  add(points, tree, KyGePoint3d(kT / 2, 0, 0));
  add(points, tree, KyGePoint3d(0, 0, 0));
  EXPECT_EQ(tree.find(KyGePoint3d(kT / 4, 0, 0)), 0);
  EXPECT_EQ(tree.find(KyGePoint3d(-kT * 0.6, 0, 0)), 1) << "only the second is near enough";
}

} // namespace
