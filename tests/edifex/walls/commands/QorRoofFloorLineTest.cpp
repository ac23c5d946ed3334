// QorRoofFloorLineTest.cpp - the chain a polyline drawn in elevation gives a
// wall's roof or floor line, and the line made of it: ordered, trimmed and cut
// at the wall's ends, and stepping from the default level where it stops short.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "KyDbLine.h"
#include "KyGeMatrix3d.h"
#include "QorRoofFloorLine.h"
#include "QorWallRecords.h"

namespace {

constexpr double kLength = 8000.0;
constexpr double kBaseHeight = 2500.0;

/// Points of the wall's elevation (along, height) as world points of a wall
/// from the origin along X: its own frame is the world's.
std::vector<KyGePoint3d> elevation(std::initializer_list<std::pair<double, double>> points)
{
  std::vector<KyGePoint3d> out;
  for (const auto& [along, height] : points)
    out.emplace_back(along, 0.0, height);
  return out;
}

std::vector<KyGePoint2d> chainOf(const std::vector<KyGePoint3d>& points, bool closed, bool roof)
{
  std::vector<KyGePoint2d> chain;
  EXPECT_TRUE(qorCutLineChain(points, closed, KyGeMatrix3d::kIdentity, kLength, roof, chain));
  return chain;
}

/// The line's points on the wall: (along, height from the bottom).
std::vector<QorWallCutLine::Point> placed(const std::vector<KyGePoint2d>& chain, bool roof)
{
  return qorCutLineFromChain(chain, roof, kBaseHeight, kLength)->evaluate(kBaseHeight, kLength);
}

void expectPoints(const std::vector<QorWallCutLine::Point>& got,
                  const std::vector<QorWallCutLine::Point>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].along, want[i].along, 1e-9) << "point " << i;
    EXPECT_NEAR(got[i].height, want[i].height, 1e-9) << "point " << i;
  }
}

TEST(QorRoofFloorLineTest, APolylineDrawnEitherWayGivesTheSameLine)
{
  const auto forwards = elevation({{0, 2700}, {4000, 5000}, {8000, 2700}});
  const auto backwards = elevation({{8000, 2700}, {4000, 5000}, {0, 2700}});
  expectPoints(placed(chainOf(backwards, false, true), true),
               placed(chainOf(forwards, false, true), true));
  expectPoints(placed(chainOf(forwards, false, true), true),
               {{0, 2700}, {4000, 5000}, {8000, 2700}});
}

TEST(QorRoofFloorLineTest, APolylineRunningPastBothEndsIsCutExactlyAtThem)
{
  // 1 m past either end, two points out there on each side.
  const auto points =
      elevation({{-2000, 2700}, {-1000, 2700}, {4000, 5200}, {9000, 2700}, {9500, 2000}});
  const auto chain = chainOf(points, false, true);
  ASSERT_EQ(chain.size(), 3u);
  expectPoints(placed(chain, true), {{0, 3200}, {4000, 5200}, {8000, 3200}});
}

TEST(QorRoofFloorLineTest, APolylineOverTheMiddleStepsFromTheDefaultLevelAtBothItsEnds)
{
  const auto chain = chainOf(elevation({{2000, 3000}, {6000, 3000}}), false, true);
  expectPoints(placed(chain, true),
               {{0, 2500}, {2000, 2500}, {2000, 3000}, {6000, 3000}, {6000, 2500}, {8000, 2500}});
  // A floor line at its own default level takes no step where it starts.
  expectPoints(placed(chainOf(elevation({{2000, 0}, {6000, -300}}), false, false), false),
               {{0, 0}, {2000, 0}, {6000, -300}, {6000, 0}, {8000, 0}});
}

TEST(QorRoofFloorLineTest, AClosedOutlineGivesItsLowerSideToTheRoofAndItsUpperSideToTheFloor)
{
  // A roof's section: low at the eaves, its underside a ridge at 4000.
  const auto outline =
      elevation({{0, 2700}, {4000, 5000}, {8000, 2700}, {8000, 3000}, {4000, 5300}, {0, 3000}});
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    auto points = outline;
    if (reversed)
      std::reverse(points.begin(), points.end());
    expectPoints(placed(chainOf(points, true, true), true),
                 {{0, 2700}, {4000, 5000}, {8000, 2700}});
    expectPoints(placed(chainOf(points, true, false), false),
                 {{0, 3000}, {4000, 5300}, {8000, 3000}});
  }
}

TEST(QorRoofFloorLineTest, ChainsThatGiveNoLineAreRefused)
{
  const struct {
    const char* name;
    std::vector<KyGePoint3d> points;
  } cases[] = {
      {"all before the start", elevation({{-3000, 2700}, {-1000, 3000}})},
      {"all past the end", elevation({{9000, 2700}, {9500, 3000}})},
      {"one point", elevation({{1000, 2700}})},
      {"upright", elevation({{1000, 2700}, {1000, 3000}})},
      {"not finite", elevation({{1000, 2700}, {std::numeric_limits<double>::quiet_NaN(), 3000}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyGePoint2d> chain;
    EXPECT_FALSE(qorCutLineChain(c.points, false, KyGeMatrix3d::kIdentity, kLength, true, chain));
  }
}

TEST(QorRoofFloorLineTest, ABaselineIsSampledByLengthWithAtLeastOneStep)
{
  const KyDbLine baseline({0, 0, 0}, {kLength, 0, 0});
  std::vector<KyGePoint3d> points;
  ASSERT_TRUE(qorSampleWallBaseline(baseline, {}, kLength, 0.5, points));
  EXPECT_EQ(points.size(), 2u);
  // Another curve is sampled by its length: a tiny one still gives a step.
  ASSERT_TRUE(qorSampleWallBaseline(baseline, {QorBaselineShape::kOther}, 1.0, 1000.0, points));
  EXPECT_GE(points.size(), 2u);
  EXPECT_TRUE(points.back().isEqualTo({kLength, 0, 0}));
  for (double bad :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(qorSampleWallBaseline(baseline, {QorBaselineShape::kOther}, kLength, bad, points));
    EXPECT_FALSE(qorSampleWallBaseline(baseline, {QorBaselineShape::kOther}, bad, 0.5, points));
    EXPECT_TRUE(points.empty());
  }
}

} // namespace
