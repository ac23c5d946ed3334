// FormixPolygonTest.cpp - triangulation of plane rings: convex rings as
// strips, rings with dents and flat corners by ear clipping.
#include "FormixPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace Formix::Polygon;

namespace {

std::vector<Point2d> circle(int n, double radius)
{
  std::vector<Point2d> ring;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    ring.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return ring;
}

/// A square with points along its sides, exactly in line with its corners.
std::vector<Point2d> dottedSquare(int perSide)
{
  const Point2d corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Point2d> ring;
  for (int s = 0; s < 4; ++s) {
    const Point2d &a = corners[s], &b = corners[(s + 1) % 4];
    for (int k = 0; k < perSide; ++k) {
      const double t = static_cast<double>(k) / perSide;
      ring.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
  }
  return ring;
}

/// A comb: teeth dent its bottom, points lie along its straight top.
std::vector<Point2d> comb(int teeth)
{
  std::vector<Point2d> ring;
  for (int k = 0; k <= 2 * teeth; ++k)
    ring.push_back({static_cast<double>(k), 0.5 * (k % 2)});
  for (int k = 2 * teeth; k >= 0; --k)
    ring.push_back({static_cast<double>(k), 2.0});
  return ring;
}

struct Case {
  std::string name;
  std::vector<Point2d> ring;
};

class TriangulateRing : public testing::TestWithParam<Case> {};

TEST_P(TriangulateRing, CoversTheRingWithLeftTurningTriangles)
{
  const std::vector<Point2d>& ring = GetParam().ring;
  const auto triangles = triangulate(ring, 1e-6);
  ASSERT_EQ(triangles.size(), ring.size() - 2);
  double area = 0.0;
  for (const auto& t : triangles) {
    for (int i : t)
      ASSERT_TRUE(i >= 0 && i < static_cast<int>(ring.size()));
    const double twice = cross(ring[t[0]], ring[t[1]], ring[t[2]]);
    ASSERT_GT(twice, 0.0);
    area += twice / 2.0;
  }
  EXPECT_NEAR(area, signedArea(ring), 1e-9 * signedArea(ring));
}

INSTANTIATE_TEST_SUITE_P(
    Rings, TriangulateRing,
    // A fan from a corner of the dotted square would make triangles of no area.
    testing::Values(Case{"Triangle", {{0, 0}, {1, 0}, {0, 1}}},
                    // Corners of the small cap stand out by far less than the tolerance.
                    Case{"Cap", circle(20000, 1.0)}, Case{"FlatCap", circle(20000, 0.005)},
                    Case{"DottedSquare", dottedSquare(50)}, Case{"Comb", comb(40)}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

struct AreaCase {
  const char* name;
  std::vector<Point2d> ring;
  double area;
};

TEST(SignedArea, CountsEverySideWhereverTheRingLies)
{
  const AreaCase cases[] = {
      {"unit square away from the origin, counter-clockwise",
       {{2, 3}, {3, 3}, {3, 4}, {2, 4}},
       1.0},
      {"the same square clockwise", {{2, 3}, {2, 4}, {3, 4}, {3, 3}}, -1.0},
      {"triangle round the origin", {{-1, -1}, {2, -1}, {-1, 3}}, 6.0},
  };
  for (const AreaCase& c : cases)
    EXPECT_DOUBLE_EQ(signedArea(c.ring), c.area) << c.name;
}

TEST(Triangulate, TooFewPointsGiveNoTriangles)
{
  EXPECT_TRUE(triangulate({}, 1e-6).empty());
  EXPECT_TRUE(triangulate({{0, 0}, {1, 0}}, 1e-6).empty());
}

} // namespace
