// QorRoofSkeletonTest.cpp - the straight skeleton of the moving outline
// against the one of exact predicates, face by face: on outlines whose
// events meet at one point or along one line, and on random ones.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "QorRoofFaces.h"

namespace {

using RoofCells = std::vector<std::vector<QorRoofSkeletonPoint>>;
using RoofOutline = std::vector<KyGePoint2d>;

double cellArea(const std::vector<QorRoofSkeletonPoint>& cell)
{
  double twice = 0.0;
  for (std::size_t k = 0; k < cell.size(); ++k) {
    const KyGePoint2d& p = cell[k].point;
    const KyGePoint2d& q = cell[(k + 1) % cell.size()].point;
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2.0;
}

double cellTop(const std::vector<QorRoofSkeletonPoint>& cell)
{
  double top = 0.0;
  for (const QorRoofSkeletonPoint& p : cell)
    top = std::max(top, p.depth);
  return top;
}

RoofOutline regularOutline(int n, double radius)
{
  RoofOutline corners;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return corners;
}

/// n / 4 teeth 1000 wide and 3000 long on a back 1000 deep: every event
/// of it happens at once, half a tooth's width in.
RoofOutline combOutline(int n)
{
  RoofOutline corners;
  for (int t = 0; t < n / 4; ++t) {
    const double x = 2000.0 * t;
    corners.insert(corners.end(), {{x, 0}, {x + 1000, 0}, {x + 1000, 3000}, {x + 2000, 3000}});
  }
  corners.back() = {2000.0 * (n / 4) - 1000, 4000};
  corners.emplace_back(0, 4000);
  return corners;
}

/// n corners at random angles and radii round the origin: inward corners
/// in general position.
RoofOutline starOutline(int n, unsigned seed)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.3, 1.0);
  RoofOutline corners;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * (i + 0.5 * unit(random)) / n;
    const double radius = 1000.0 * unit(random);
    corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return corners;
}

struct SkeletonCase {
  std::string name;
  RoofOutline outline;
};

std::vector<SkeletonCase> skeletonCases()
{
  std::vector<SkeletonCase> cases = {
      {"Rectangle", {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}},
      {"Square", {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}},
      {"LShape", {{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}}},
      {"TShape",
       {{0, 0},
        {9000, 0},
        {9000, 3000},
        {6000, 3000},
        {6000, 8000},
        {3000, 8000},
        {3000, 3000},
        {0, 3000}}},
      {"PlusOfEqualArms",
       {{3000, 0},
        {6000, 0},
        {6000, 3000},
        {9000, 3000},
        {9000, 6000},
        {6000, 6000},
        {6000, 9000},
        {3000, 9000},
        {3000, 6000},
        {0, 6000},
        {0, 3000},
        {3000, 3000}}},
      {"EdgesInOneLine", {{0, 0}, {4000, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}},
      {"StepOfEqualWidths",
       {{0, 0}, {6000, 0}, {6000, 6000}, {3000, 6000}, {3000, 3000}, {0, 3000}}},
      // The tab's foot closes into an inward corner that lives on.
      {"DovetailTab",
       {{0, 0},
        {4000, 0},
        {3000, -2000},
        {7000, -2000},
        {6000, 0},
        {10000, 0},
        {10000, 6000},
        {0, 6000}}},
      {"Regular12", regularOutline(12, 1e5)},
      {"Regular100", regularOutline(100, 1e5)},
      {"Comb40", combOutline(40)},
      {"Comb400", combOutline(400)},
  };
  for (unsigned seed = 1; seed <= 24; ++seed)
    cases.push_back({"Random" + std::to_string(seed), starOutline(8 + 5 * int(seed), seed)});
  return cases;
}

class QorRoofSkeletonTest : public ::testing::TestWithParam<SkeletonCase> {};

TEST_P(QorRoofSkeletonTest, EachFaceHasTheAreaAndTopOfTheExactOne)
{
  const RoofOutline& outline = GetParam().outline;
  RoofCells moving, exact;
  ASSERT_TRUE(qorRoofWavefront(outline, moving));
  ASSERT_TRUE(qorRoofExactSkeleton(outline, exact));
  ASSERT_EQ(moving.size(), outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    SCOPED_TRACE("face " + std::to_string(i));
    // Each face starts with its own edge, as the faces' users take it.
    EXPECT_EQ(moving[i][0].point, outline[i]);
    EXPECT_EQ(moving[i][1].point, outline[(i + 1) % outline.size()]);
    const double area = cellArea(exact[i]), top = cellTop(exact[i]);
    EXPECT_NEAR(cellArea(moving[i]), area, 1e-9 * std::max(1.0, area));
    EXPECT_NEAR(cellTop(moving[i]), top, 1e-9 * std::max(1.0, top));
  }
}

INSTANTIATE_TEST_SUITE_P(Outlines, QorRoofSkeletonTest, ::testing::ValuesIn(skeletonCases()),
                         [](const auto& info) { return info.param.name; });

TEST(QorRoofSkeleton, OutlinesWithoutASkeletonAreRefused)
{
  RoofCells cells{{}};
  const RoofOutline bowTie{{0, 0}, {4000, 4000}, {4000, 0}, {0, 4000}};
  const RoofOutline clockwise{{0, 0}, {0, 6000}, {8000, 6000}, {8000, 0}};
  const RoofOutline twoPoints{{0, 0}, {8000, 0}};
  EXPECT_FALSE(qorRoofSkeleton(bowTie, cells));
  EXPECT_FALSE(qorRoofSkeleton(clockwise, cells));
  EXPECT_FALSE(qorRoofSkeleton(twoPoints, cells));
  EXPECT_FALSE(qorRoofWavefront(twoPoints, cells));
  EXPECT_TRUE(cells.empty());
  // A corner twice gives an edge of no length: no direction to move it in.
  EXPECT_FALSE(qorRoofWavefront({{0, 0}, {8000, 0}, {8000, 0}, {0, 6000}}, cells));
}

TEST(QorRoofSkeleton, TheRectanglesRidgeIsItsFacesTop)
{
  RoofCells cells;
  ASSERT_TRUE(qorRoofSkeleton({{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}, cells));
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].size(), 4u); // trapezoids on the long sides
  EXPECT_EQ(cells[1].size(), 3u); // triangles on the short ones
  EXPECT_NEAR(cellArea(cells[0]), (8000.0 + 2000.0) / 2.0 * 3000.0, 1e-6);
  EXPECT_NEAR(cellArea(cells[1]), 6000.0 * 3000.0 / 2.0, 1e-6);
  for (const auto& cell : cells)
    EXPECT_NEAR(cellTop(cell), 3000.0, 1e-9);
}

} // namespace
