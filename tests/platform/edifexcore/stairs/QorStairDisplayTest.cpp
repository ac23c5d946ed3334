// QorStairDisplayTest.cpp - what a stair draws in plan: the outlines of its
// flights and landings, one nosing line per tread and the walking line with
// its arrow at the top, the break at the cut height with the part above
// drawn as the look says, and riser numbers only when switched on; and in
// the model steps, landings, sectors and stringers of the volumes they hold.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "FormixBody.h"
#include "QorDbStair.h"
#include "QorStairDisplay.h"
#include "QorStairTestLines.h"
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

// The break at the cut height. The straight stair has 17 risers of 176.47
// and treads of 250 along +X; a cut at 1200 breaks it at riser 7, x = 1750.

KyGePoint2d reflectionMiddle(const KyGePoint2d& a, const KyGePoint2d& b)
{
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

/// The middle of a polyline's bounding box.
KyGePoint2d boxMiddleOf(const std::vector<KyGePoint2d>& points)
{
  KyGePoint2d low = points.front(), high = points.front();
  for (const KyGePoint2d& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {(low.x + high.x) / 2, (low.y + high.y) / 2};
}

/// The area a closed outline encloses.
double enclosedArea(const std::vector<KyGePoint2d>& closedOutline)
{
  double twice = 0.0;
  for (std::size_t i = 0; i + 1 < closedOutline.size(); ++i)
    twice +=
        closedOutline[i].x * closedOutline[i + 1].y - closedOutline[i + 1].x * closedOutline[i].y;
  return std::abs(twice) / 2;
}

struct StairBreakCase {
  const char* name;
  double cutHeight;
  int aboveCut;
  bool walkingLineAbove;
  std::size_t outlines, treads;
  double walkEnd;   // x where the walking line and its arrow end
  double breakAt;   // x of the break line, NaN for none
  double belowArea; // of the first outline
};

const StairBreakCase kStairBreakCases[] = {
    {"AboveInFull", 1200, kQorStairAboveInFull, true, 2, 16, 4000, 1750, 1750.0 * 1000},
    {"AboveInOutline", 1200, kQorStairAboveOutline, true, 2, 6, 4000, 1750, 1750.0 * 1000},
    {"OutlineAndTheWalkingLineStops", 1200, kQorStairAboveOutline, false, 2, 6, 1750, 1750,
     1750.0 * 1000},
    {"AboveLeftOut", 1200, kQorStairAboveLeftOut, true, 1, 6, 1750, 1750, 1750.0 * 1000},
    // 1235.3 is riser 7's foot: a cut just below it still breaks there.
    {"JustBelowARisersFoot", 7 * kStairRiser - 1e-6, kQorStairAboveLeftOut, true, 1, 6, 1750, 1750,
     1750.0 * 1000},
    {"AtARisersFootBreaksAtTheNext", 7 * kStairRiser + 1e-6, kQorStairAboveLeftOut, true, 1, 7,
     2000, 2000, 2000.0 * 1000},
    {"BelowTheBaseBreaksAtTheFirstNosing", -50, kQorStairAboveLeftOut, true, 1, 0, 250, 250,
     250.0 * 1000},
    {"OverTheTopDoesNotBreak", 3000, kQorStairAboveLeftOut, true, 1, 16, 4000,
     std::numeric_limits<double>::quiet_NaN(), 4000.0 * 1000},
};

class QorStairBreakTest : public ::testing::TestWithParam<StairBreakCase> {};

TEST_P(QorStairBreakTest, ThePartAboveTheCutDrawsAsTheLookSays)
{
  const StairBreakCase& c = GetParam();
  const std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  QorStairPlanLook look;
  look.cutHeight = c.cutHeight;
  look.aboveCut = c.aboveCut;
  look.walkingLineAbove = c.walkingLineAbove;
  const QorStairPlanLines plan = qorStairPlanLines(*stair, look);
  ASSERT_EQ(plan.outlines.size(), c.outlines);
  EXPECT_NEAR(enclosedArea(plan.outlines.front()), c.belowArea, 1e-3);
  if (c.outlines == 2) {
    EXPECT_NEAR(enclosedArea(plan.outlines.back()), 4000.0 * 1000 - c.belowArea, 1e-3);
  }
  EXPECT_EQ(plan.treads.size(), c.treads);
  for (const QorStairLine& tread : plan.treads)
    if (c.aboveCut != kQorStairAboveInFull && !std::isnan(c.breakAt)) {
      EXPECT_LT(tread.left.x, c.breakAt + 1e-6) << "no tread is drawn above the cut";
    }
  ASSERT_FALSE(plan.walkingLine.empty());
  EXPECT_NEAR(plan.walkingLine.back().x, c.walkEnd, 1e-6);
  ASSERT_FALSE(plan.arrow.empty());
  EXPECT_NEAR(plan.arrow.front().x, c.walkEnd, 1e-6) << "the arrow sits where the line ends";
  if (std::isnan(c.breakAt)) {
    EXPECT_TRUE(plan.breakLine.empty());
    return;
  }
  ASSERT_EQ(plan.breakLine.size(), 2u) << "no mark: a straight line";
  expectNear(plan.breakLine.front(), {c.breakAt, 500}, "break's left end");
  expectNear(plan.breakLine.back(), {c.breakAt, -500}, "break's right end");
}

INSTANTIATE_TEST_SUITE_P(Cuts, QorStairBreakTest, ::testing::ValuesIn(kStairBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StairMarkCase {
  const char* name;
  int shape;
  double size;
  std::size_t points;
  double reachAcross; // how far the mark leaves the line, along the stair
  double markHalf;    // half the mark's length across the stair
};

const StairMarkCase kStairMarkCases[] = {
    {"None", kQorStairMarkNone, 150, 2, 0, 0},
    {"Curved", kQorStairMarkCurved, 150, 19, 75, 150},
    {"Zigzag", kQorStairMarkZigzag, 150, 7, 75, 150},
    {"Block", kQorStairMarkBlock, 150, 2, 0, 0},
    {"ZigzagNoBiggerThanTheLine", kQorStairMarkZigzag, 2000, 7, 250, 500},
    {"ZigzagOfNoSize", kQorStairMarkZigzag, 0, 2, 0, 0},
};

class QorStairMarkTest : public ::testing::TestWithParam<StairMarkCase> {};

TEST_P(QorStairMarkTest, TheMarkSitsInTheMiddleOfTheBreakAtItsSize)
{
  const StairMarkCase& c = GetParam();
  const std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  QorStairPlanLook look;
  look.cutHeight = 1200;
  look.markShape = c.shape;
  look.markSize = c.size;
  const QorStairPlanLines plan = qorStairPlanLines(*stair, look);
  ASSERT_EQ(plan.breakLine.size(), c.points);
  double reach = 0.0, spread = 0.0;
  for (const KyGePoint2d& p : plan.breakLine) {
    reach = std::max(reach, std::abs(p.x - 1750));
    if (std::abs(p.x - 1750) > 1e-9)
      spread = std::max(spread, std::abs(p.y));
  }
  EXPECT_NEAR(reach, c.reachAcross, 1e-9);
  EXPECT_LE(spread, c.markHalf + 1e-9) << "the mark leaves the line within its size";
  expectNear(plan.breakMiddle, {1750, 0}, "the break's middle");
  expectNear(boxMiddleOf(plan.breakLine), {1750, 0}, "the mark is centred");
  // Each half turns the other way: the line is the same turned half round
  // its middle.
  const std::size_t n = plan.breakLine.size();
  for (std::size_t i = 0; i < n; ++i)
    expectNear(reflectionMiddle(plan.breakLine[i], plan.breakLine[n - 1 - i]), {1750, 0},
               "point and its mirror about the middle");
}

INSTANTIATE_TEST_SUITE_P(Marks, QorStairMarkTest, ::testing::ValuesIn(kStairMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStairBreak, ATurnedBreakLineTurnsAboutItsMiddle)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  QorStairPlanLook look;
  look.cutHeight = 1200;
  look.breakAngle = std::atan2(1.0, 1.0);
  const QorStairPlanLines plan = qorStairPlanLines(*stair, look);
  ASSERT_EQ(plan.breakLine.size(), 2u);
  const double half = 500 / std::sqrt(2.0);
  expectNear(plan.breakLine.front(), {1750 - half, half}, "turned left end");
  expectNear(plan.breakLine.back(), {1750 + half, -half}, "turned right end");
}

struct StairNumberCase {
  const char* name;
  bool shown;
  int first;
  int aboveCut;
  bool numbersAbove;
  std::size_t count;
  const char* firstText;
  const char* lastText;
};

const StairNumberCase kStairNumberCases[] = {
    {"SwitchedOff", false, 1, kQorStairAboveInFull, true, 0, "", ""},
    {"EveryRiser", true, 1, kQorStairAboveInFull, true, 17, "1", "17"},
    {"CountingFromTheFirstNumber", true, -3, kQorStairAboveInFull, true, 17, "-3", "13"},
    {"OnlyBelowTheCut", true, 1, kQorStairAboveInFull, false, 7, "1", "7"},
    {"NoneAboveWhatIsLeftOut", true, 1, kQorStairAboveLeftOut, true, 7, "1", "7"},
    // Above the cut in outline the numbers still follow their own switch.
    {"AboveAnOutlineToo", true, 1, kQorStairAboveOutline, true, 17, "1", "17"},
    {"NotAboveAnOutlineSwitchedOff", true, 1, kQorStairAboveOutline, false, 7, "1", "7"},
};

class QorStairNumberTest : public ::testing::TestWithParam<StairNumberCase> {};

TEST_P(QorStairNumberTest, RisersAreNumberedOnlyWhenSwitchedOn)
{
  const StairNumberCase& c = GetParam();
  const std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  QorStairPlanLook look;
  look.cutHeight = 1200;
  look.numbersShown = c.shown;
  look.firstNumber = c.first;
  look.aboveCut = c.aboveCut;
  look.numbersAbove = c.numbersAbove;
  look.numberOffset = {40, 90};
  const QorStairPlanLines plan = qorStairPlanLines(*stair, look);
  ASSERT_EQ(plan.numbers.size(), c.count);
  if (c.count == 0)
    return;
  EXPECT_EQ(plan.numbers.front().text, c.firstText);
  EXPECT_EQ(plan.numbers.back().text, c.lastText);
  // Riser i's middle is (250 i, 0); x of the offset runs along the riser
  // (towards the right side, -Y), y up the stair.
  for (std::size_t i = 0; i < plan.numbers.size(); ++i)
    expectNear(plan.numbers[i].at, {250.0 * double(i) + 90, -40}, "number's place");
  EXPECT_NEAR(plan.numbers.front().direction.y, -1, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Numbers, QorStairNumberTest, ::testing::ValuesIn(kStairNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStairBreak, AUStairBrokenOnItsSecondFlightKeepsTheLandingBelow)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(uShapeWithHalfLanding());
  QorStairPlanLook look;
  // Riser 12 is the second flight's fourth: the nosings of its risers 1 and
  // 2 lie below the break.
  look.cutHeight = 11.5 * kStairRiser;
  look.aboveCut = kQorStairAboveLeftOut;
  const QorStairPlanLines plan = qorStairPlanLines(*stair, look);
  ASSERT_EQ(plan.outlines.size(), 3u) << "the first flight, the landing, the second's foot";
  EXPECT_EQ(plan.treads.size(), 8u + 2u);
  ASSERT_EQ(plan.breakLine.size(), 2u);
  QorStairLine riser12;
  ASSERT_TRUE(qorStairLineEnds(stair->riserLine(12), riser12));
  expectNear(plan.breakLine.front(), riser12.left, "the break lies on riser 12");
  expectNear(plan.walkingLine.back(), middleOf(riser12), "the walking line stops there");
}

/// A straight path of three flights of 1500 with two landings of 1000
/// between them: 17 risers share out as 6, 6 and 5.
std::unique_ptr<QorStairShape> twoLandingPath()
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath({{{0, 0}, kQorStairPlain},
                           {{1500, 0}, kQorStairLandingStart},
                           {{2500, 0}, kQorStairLandingEnd},
                           {{4000, 0}, kQorStairLandingStart},
                           {{5000, 0}, kQorStairLandingEnd},
                           {{6500, 0}, kQorStairPlain}}),
            Kymo::eOk);
  return path;
}

TEST(QorStairModel, EachLandingLiesAtTheHeightTheFlightBeforeItReaches)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(twoLandingPath());
  // The plates are the bodies that lie on the landings, between the flights.
  std::vector<std::pair<double, double>> plates; // x from, top
  for (const Formix::Body& body : qorStairModelBodies(*stair)) {
    const auto box = body.interval();
    if (box.upper.x - box.lower.x > 999)
      plates.push_back({box.lower.x, box.upper.z});
  }
  ASSERT_EQ(plates.size(), 2u);
  EXPECT_NEAR(plates[0].first, 1500, 1e-6);
  EXPECT_NEAR(plates[0].second, 6 * kStairRiser, 1e-6);
  EXPECT_NEAR(plates[1].first, 4000, 1e-6);
  EXPECT_NEAR(plates[1].second, 12 * kStairRiser, 1e-6) << "the second landing is on flight two";
}

// The model with stringers: the straight flight of 16 treads of 250 x 1000.

QorStairStringer stairStringer(int anchor, double width, double waist)
{
  QorStairStringer stringer;
  EXPECT_EQ(stringer.setAnchorType(anchor), Kymo::eOk);
  EXPECT_EQ(stringer.setWidth(width), Kymo::eOk);
  EXPECT_EQ(stringer.setWaistThicknessA(waist), Kymo::eOk);
  EXPECT_EQ(stringer.setWaistThicknessB(waist), Kymo::eOk);
  return stringer;
}

/// A stringer's band beside the flight: from the line of the nosings (0 at
/// the foot, 16 risers up at 4000) down by its waist, cut off at the base.
double stringerSection(double waist)
{
  const double length = 4000, rise = 16 * kStairRiser;
  const double base = waist * length / rise; // where its underside leaves the base
  return waist * (length - base / 2);
}

struct StairStringerCase {
  const char* name;
  std::vector<QorStairStringer> stringers;
  std::size_t bodies;
  double volume;
};

const StairStringerCase kStairStringerCases[] = {
    // Steps 200 below their risers' feet: r + 2r + 14 (r + 200).
    {"NoStringers", {}, 16, 250.0 * 1000 * (17 * kStairRiser + 2800)},
    // A slab below carries the steps 300 deep: r + 2r + 14 (r + 300).
    {"ASlabBelowDeepensTheWaist",
     {stairStringer(QorStairStringer::kAnchorBelow, 1000, 300)},
     16,
     250.0 * 1000 * (17 * kStairRiser + 4200)},
    // Two bands of 50 beside steps of the plain waist.
    {"AStringerOnEachSide",
     {stairStringer(QorStairStringer::kAnchorLeft, 50, 250),
      stairStringer(QorStairStringer::kAnchorRight, 50, 250)},
     18,
     250.0 * 1000 * (17 * kStairRiser + 2800) + 2 * 50 * stringerSection(250)},
};

class QorStairStringerTest : public ::testing::TestWithParam<StairStringerCase> {};

TEST_P(QorStairStringerTest, AStraightFlightHoldsItsStepsAndStringers)
{
  const StairStringerCase& c = GetParam();
  const std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  QorStairModelLook look;
  look.stringers = c.stringers;
  const std::vector<Formix::Body> bodies = qorStairModelBodies(*stair, look);
  ASSERT_EQ(bodies.size(), c.bodies);
  double volume = 0.0;
  for (const Formix::Body& body : bodies)
    volume += body.volume();
  EXPECT_NEAR(volume, c.volume, 1e-6 * c.volume);
}

INSTANTIATE_TEST_SUITE_P(Stringers, QorStairStringerTest, ::testing::ValuesIn(kStairStringerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStairModel, AStringerLiesAtItsOffsetFromItsSide)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  QorStairModelLook look;
  look.stringers = {stairStringer(QorStairStringer::kAnchorRight, 40, 250)};
  ASSERT_EQ(look.stringers[0].setOffset(30), Kymo::eOk);
  look.stringers.push_back(stairStringer(QorStairStringer::kAnchorCenter, 60, 250));
  ASSERT_EQ(look.stringers[1].setOffset(-100), Kymo::eOk);
  const std::vector<Formix::Body> bodies = qorStairModelBodies(*stair, look);
  ASSERT_EQ(bodies.size(), 18u);
  // The right side of a stair climbing +X lies at y = -500.
  EXPECT_NEAR(bodies[16].interval().lower.y, -500 + 30, 1e-6);
  EXPECT_NEAR(bodies[16].interval().upper.y, -500 + 70, 1e-6);
  // A centred one at -100 lies 100 to the left of the middle (+Y).
  EXPECT_NEAR(bodies[17].interval().lower.y, 70, 1e-6);
  EXPECT_NEAR(bodies[17].interval().upper.y, 130, 1e-6);
  EXPECT_NEAR(bodies[17].interval().upper.z, 16 * kStairRiser, 1e-6);
}

TEST(QorStairModel, AStringerOnAnUpperFlightHangsItsWaistBelowThatFlightsFoot)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(uShapeWithHalfLanding());
  QorStairModelLook look;
  look.stringers = {stairStringer(QorStairStringer::kAnchorLeft, 50, 250)};
  const std::vector<Formix::Body> bodies = qorStairModelBodies(*stair, look);
  // 8 steps, the first flight's stringer, the landing, 7 steps and the
  // second flight's stringer.
  ASSERT_EQ(bodies.size(), 18u);
  EXPECT_NEAR(bodies[8].interval().lower.z, 0, 1e-6) << "the first stands on the base";
  EXPECT_NEAR(bodies[17].interval().lower.z, 9 * kStairRiser - 250, 1e-6);
  EXPECT_NEAR(bodies[17].interval().upper.z, 16 * kStairRiser, 1e-6);
}

TEST(QorStairModel, ASpiralsTreadsAreSectorsOfItsArc)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  ASSERT_EQ(spiral->setArcAngle(std::numbers::pi), Kymo::eOk);
  ASSERT_EQ(spiral->setArcConstraint(QorStairShapeSpiral::kFixedArcAngle), Kymo::eOk);
  const std::unique_ptr<QorDbStair> stair = laidOutStair(std::move(spiral));
  const std::vector<Formix::Body> bodies = qorStairModelBodies(*stair);
  ASSERT_EQ(bodies.size(), 16u);
  // Radii 500 and 1500, 16 treads over half a turn: chords would hold
  // sin(pi / 16) / (pi / 16) of it, 0.6% less.
  const double sector = std::numbers::pi / 32 * (1500.0 * 1500 - 500.0 * 500);
  for (const Formix::Body& body : bodies) {
    const double height = body.interval().upper.z - body.interval().lower.z;
    EXPECT_NEAR(body.volume() / height, sector, 1e-3 * sector);
  }
}

TEST(QorStairModel, ASpiralsStringersFollowItsArcBetweenTheirRadii)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  ASSERT_EQ(spiral->setArcAngle(std::numbers::pi), Kymo::eOk);
  ASSERT_EQ(spiral->setArcConstraint(QorStairShapeSpiral::kFixedArcAngle), Kymo::eOk);
  const std::unique_ptr<QorDbStair> stair = laidOutStair(std::move(spiral));
  // Turning counter-clockwise its left side is inside, at radius 500: a
  // band of 100 from each side, 300 above the line of the nosings and none
  // below it.
  QorStairModelLook look;
  for (int anchor : {QorStairStringer::kAnchorLeft, QorStairStringer::kAnchorRight}) {
    QorStairStringer stringer = stairStringer(anchor, 100, 0);
    ASSERT_EQ(stringer.setTotalThicknessA(300), Kymo::eOk);
    ASSERT_EQ(stringer.setTotalThicknessB(300), Kymo::eOk);
    look.stringers.push_back(stringer);
  }
  const std::vector<Formix::Body> steps = qorStairModelBodies(*stair);
  const std::vector<Formix::Body> bodies = qorStairModelBodies(*stair, look);
  ASSERT_GT(bodies.size(), steps.size() + 2 * 16 - 1) << "at least a piece a tread each";
  double inside = 0.0, outside = 0.0, top = 0.0;
  for (std::size_t i = steps.size(); i < bodies.size(); ++i) {
    const auto box = bodies[i].interval();
    const double reach = std::max({std::abs(box.lower.x), std::abs(box.upper.x),
                                   std::abs(box.lower.y), std::abs(box.upper.y)});
    (reach < 1000 ? inside : outside) += bodies[i].volume();
    EXPECT_GE(box.lower.z, -1e-9) << "not below the base";
    top = std::max(top, box.upper.z);
  }
  // Each a half turn of its ring 300 thick; its chords' pieces twist a
  // little off the helix.
  const double ring = std::numbers::pi / 2 * 300;
  EXPECT_NEAR(inside, ring * (600.0 * 600 - 500.0 * 500), 0.01 * inside);
  EXPECT_NEAR(outside, ring * (1500.0 * 1500 - 1400.0 * 1400), 0.01 * outside);
  EXPECT_NEAR(top, 16 * kStairRiser + 300, 1e-6) << "300 above the top nosing";
}

TEST(QorStairModel, TheModelIsMadeOncePerChangeAndShared)
{
  std::unique_ptr<QorDbStair> stair = laidOutStair(straightShape());
  const QorStairModelLook look;
  const auto first = qorStairModelFor(*stair, look);
  ASSERT_EQ(first->bodies.size(), 16u);
  EXPECT_EQ(qorStairModelFor(*stair, look), first) << "drawn again unchanged: the same bodies";
  QorStairModelLook finer = look;
  finer.facetDeviation = 0.1;
  const auto faceted = qorStairModelFor(*stair, finer);
  EXPECT_NE(faceted, first) << "other facet settings make their own";
  QorStairModelLook slab = look;
  slab.stringers = {stairStringer(QorStairStringer::kAnchorBelow, 1000, 300)};
  const auto deeper = qorStairModelFor(*stair, slab);
  EXPECT_NE(deeper, faceted) << "a style's changed stringers make a new model";
  ASSERT_EQ(stair->setWidthChecked(1200), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  const auto wider = qorStairModelFor(*stair, slab);
  ASSERT_NE(wider, deeper) << "a changed stair makes a new model";
  EXPECT_NEAR(wider->bodies.front().volume(), 250.0 * 1200 * kStairRiser, 1e-3);
  // What was handed out before stays as it was.
  EXPECT_NEAR(deeper->bodies.front().volume(), 250.0 * 1000 * kStairRiser, 1e-3);
}
} // namespace
