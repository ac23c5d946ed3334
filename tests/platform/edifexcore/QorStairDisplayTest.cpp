// QorStairDisplayTest.cpp - what a stair draws in plan: the outlines of its
// flights and landings, one nosing line per tread and the walking line with
// its arrow at the top.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "FormixBody.h"
#include "QorDbStair.h"
#include "QorStairDisplay.h"
#include "gtest/gtest.h"

namespace {

/// A stair of the shape, calculated for 3000 by the default limits and laid out.
std::unique_ptr<QorDbStair> laidOutStair(std::unique_ptr<QorStairShape> shape)
{
  auto stair = std::make_unique<QorDbStair>();
  EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
  QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(rules.setHeight(3000), Kymo::eOk);
  EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  return stair;
}

std::unique_ptr<QorStairShape> straightShape()
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPathPoints({{0, 0}, {4000, 0}}), Kymo::eOk);
  return path;
}

std::unique_ptr<QorStairShape> uShapeWithHalfLanding()
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setStartPoint({0, 0}), Kymo::eOk);
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  EXPECT_EQ(u->setTurnType(QorStairShapeU::kHalfLanding), Kymo::eOk);
  return u;
}

KyGePoint2d middleOf(const QorStairLine& line)
{
  return {(line.left.x + line.right.x) / 2, (line.left.y + line.right.y) / 2};
}

void expectNear(const KyGePoint2d& got, const KyGePoint2d& want, const char* what)
{
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
}

struct StairPlanCase {
  const char* name;
  std::function<std::unique_ptr<QorStairShape>()> shape;
  std::size_t outlines;
  std::size_t treads;
  KyGePoint2d firstNosing, lastNosing;
  double treadWidth;
  KyGePoint2d walkStart, arrowTip, arrowBase;
};

/// The tread "Standard" gives 17 risers of 176.47.
constexpr double kUTread = 282.0588235294118;

// Widths are 1000 by default, so the arrow is 200 long up the last flight.
const StairPlanCase kStairPlanCases[] = {
    // 17 risers on 4000: 16 treads of 250, the last nosing at the top.
    {"Straight", straightShape, 1, 16, {250, 0}, {4000, 0}, 1000, {0, 0}, {4000, 0}, {3800, 0}},
    // 9 risers down the first flight from the start, 8 back up the second
    // beside it: 8 + 7 treads, the top one tread short of the start.
    {"UWithHalfLanding",
     uShapeWithHalfLanding,
     3,
     15,
     {0, -kUTread},
     {1200, -kUTread},
     1000,
     {0, 0},
     {1200, -kUTread},
     {1200, -kUTread - 200}},
};

class QorStairPlanLinesTest : public ::testing::TestWithParam<StairPlanCase> {};

TEST_P(QorStairPlanLinesTest, OneNosingPerTreadAndTheArrowAtTheTop)
{
  const StairPlanCase& c = GetParam();
  const std::unique_ptr<QorDbStair> stair = laidOutStair(c.shape());
  const QorStairPlanLines plan = qorStairPlanLines(*stair);
  EXPECT_EQ(stair->treadCount(), int(c.treads));
  EXPECT_EQ(plan.outlines.size(), c.outlines);
  for (const auto& outline : plan.outlines) {
    ASSERT_GE(outline.size(), 4u);
    expectNear(outline.back(), outline.front(), "an outline is closed");
  }
  ASSERT_EQ(plan.treads.size(), c.treads);
  expectNear(middleOf(plan.treads.front()), c.firstNosing, "first nosing");
  expectNear(middleOf(plan.treads.back()), c.lastNosing, "last nosing");
  for (const QorStairLine& tread : plan.treads)
    EXPECT_NEAR(tread.left.distanceTo(tread.right), c.treadWidth, 1e-6);
  ASSERT_GE(plan.walkingLine.size(), 2u);
  expectNear(plan.walkingLine.front(), c.walkStart, "walking line's start");
  ASSERT_EQ(plan.arrow.size(), 4u);
  expectNear(plan.arrow.front(), c.arrowTip, "arrow's tip");
  expectNear(plan.arrow.back(), c.arrowTip, "arrow closed");
  const KyGePoint2d base((plan.arrow[1].x + plan.arrow[2].x) / 2,
                         (plan.arrow[1].y + plan.arrow[2].y) / 2);
  expectNear(base, c.arrowBase, "arrow's base");
}

INSTANTIATE_TEST_SUITE_P(Shapes, QorStairPlanLinesTest, ::testing::ValuesIn(kStairPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr double kStairRiser = 3000.0 / 17;

struct StairModelCase {
  const char* name;
  std::function<std::unique_ptr<QorStairShape>()> shape;
  std::size_t bodies;
  double volume;
};

// A block reaches 200 below its riser's foot but not below the base: the
// first two stand on it, the rest are riser + 200 deep.
const StairModelCase kStairModelCases[] = {
    // 16 treads of 250 x 1000: r + 2r + 14 (r + 200) = 17r + 2800.
    {"Straight", straightShape, 16, 250.0 * 1000 * (17 * kStairRiser + 2800)},
    // 8 treads (9r + 1200), the landing 2200 x 1000 x 200 at 9r, and the
    // second flight's 7 treads, each riser + 200 deep.
    {"UWithHalfLanding", uShapeWithHalfLanding, 16,
     kUTread * 1000 * (9 * kStairRiser + 1200 + 7 * (kStairRiser + 200)) + 2200.0 * 1000 * 200},
};

class QorStairModelBodiesTest : public ::testing::TestWithParam<StairModelCase> {};

TEST_P(QorStairModelBodiesTest, StepsAndLandingsHoldTheirVolume)
{
  const StairModelCase& c = GetParam();
  const std::unique_ptr<QorDbStair> stair = laidOutStair(c.shape());
  const std::vector<Formix::Body> bodies = qorStairModelBodies(*stair);
  ASSERT_EQ(bodies.size(), c.bodies);
  double volume = 0.0, top = 0.0;
  for (const Formix::Body& body : bodies) {
    volume += body.volume();
    top = std::max(top, body.interval().upper.z);
  }
  EXPECT_NEAR(volume, c.volume, 1e-6 * c.volume);
  // The top tread lies one riser below the floor the stair climbs to.
  EXPECT_NEAR(top, 16 * kStairRiser, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Shapes, QorStairModelBodiesTest, ::testing::ValuesIn(kStairModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStairPlanLines, AStairNotLaidOutDrawsNothing)
{
  const QorDbStair stair;
  const QorStairPlanLines plan = qorStairPlanLines(stair);
  EXPECT_TRUE(plan.outlines.empty());
  EXPECT_TRUE(plan.treads.empty());
  EXPECT_TRUE(plan.walkingLine.empty());
  EXPECT_TRUE(plan.arrow.empty());
  EXPECT_TRUE(qorStairModelBodies(stair).empty());
}

} // namespace
