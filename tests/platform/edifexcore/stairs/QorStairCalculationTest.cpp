// QorStairCalculationTest.cpp - risers, risers' heights and treads from a
// height under a style's limits; which limit a result breaks; refusals that
// leave the rule set as it was.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "QorStairCalculation.h"

namespace {

using Rules = QorStairCalculationRules;

// Checks the stair calculation through its public calls: the inputs go in through setters,
// recalculate() derives riser count, riser height and tread under a set of limits, and the results
// are read back. Three tables drive the parameterized tests for results, broken limits and flag
// words, and plain tests cover the rest. Setters must come before recalculate(), since the flags
// only tell it which stored values count as inputs. Refusals are checked by comparing the rule set
// with a copy taken beforehand.
struct CalculationCase {
  const char* name;
  double height;
  double offsetA;
  double offsetB;
  std::int32_t flags;
  int riserCountInput;
  double riserInput;
  double runInput;
  double treadInput;
  int wantCount;
  double wantRiser;
  double wantTread;
};

// The default limits: risers 100-180, treads 250-350, 2R + T in 550-720.
const CalculationCase kCalculationCases[] = {
    {"ThreeMetresAtMost180", 3000, 0, 0, Rules::kBase, 0, 0, 0, 0, 17, 176.4706, 282.0588},
    {"ExactlyTwentyOf180", 3600, 0, 0, Rules::kBase, 0, 0, 0, 0, 20, 180.0, 275.0},
    {"RiserCountInput", 3000, 0, 0, Rules::kBase | Rules::kRiserCountInput, 18, 0, 0, 0, 18,
     166.6667, 301.6667},
    {"OffsetALengthensTheClimb", 3000, 100, 0, Rules::kBase, 0, 0, 0, 0, 18, 172.2222, 290.5556},
    {"OffsetBShortensTheClimb", 3000, 0, 120, Rules::kBase, 0, 0, 0, 0, 16, 180.0, 275.0},
    {"RiserHeightInput", 3000, 0, 0, Rules::kBase | Rules::kRiserHeightInput, 0, 150, 0, 0, 20,
     150.0, 335.0},
    {"RiserHeightInputRoundsUp", 3000, 0, 0, Rules::kRiserHeightInput, 0, 170, 0, 0, 18, 166.6667,
     301.6667},
    {"TreadInput", 3000, 0, 0, Rules::kBase | Rules::kTreadInput, 0, 0, 0, 300, 17, 176.4706,
     300.0},
    {"StraightLengthInput", 3000, 0, 0, Rules::kBase | Rules::kStraightLengthInput, 0, 0, 4000, 0,
     17, 176.4706, 250.0},
    {"LengthAndTreadGiveTheCount", 3000, 0, 0,
     Rules::kBase | Rules::kStraightLengthInput | Rules::kTreadInput, 0, 0, 4200, 300, 15, 200.0,
     300.0},
};

class QorStairCalculationTest : public testing::TestWithParam<CalculationCase> {};

// The climb is height + offsetA - offsetB, and the count is rounded up so that no riser exceeds
// its maximum: 3000 / 180 = 16.67 gives 17 risers of 176.4706. Without a tread or length input the
// tread is 635 - 2R, 635 being the middle of 550-720: 635 - 352.9412 = 282.0588.
TEST_P(QorStairCalculationTest, CountRiserAndTreadFollowTheInputs)
{
  const CalculationCase& c = GetParam();
  Rules rules;
  ASSERT_EQ(rules.setHeight(c.height), Kymo::eOk);
  ASSERT_EQ(rules.setHeightOffsets(c.offsetA, c.offsetB), Kymo::eOk);
  // A 0 in the table means no input. The setters refuse 0, so calling them regardless would fail
  // the case.
  if (c.riserCountInput > 0) {
    ASSERT_EQ(rules.setRiserCount(c.riserCountInput), Kymo::eOk);
  }
  if (c.riserInput > 0) {
    ASSERT_EQ(rules.setRiserHeight(c.riserInput), Kymo::eOk);
  }
  // A flight has one tread fewer than risers: a run of 4000 with 17 risers gives 4000 / 16 = 250,
  // and a run of 4200 with treads of 300 gives 14 treads, so 15 risers.
  if (c.runInput > 0) {
    ASSERT_EQ(rules.setRunLength(c.runInput), Kymo::eOk);
  }
  if (c.treadInput > 0) {
    ASSERT_EQ(rules.setTread(c.treadInput), Kymo::eOk);
  }
  QorStairLimits limits;
  // The last case climbs 200 a riser: only relaxed limits keep it.
  limits.relaxed = c.wantRiser > limits.maximumRiser;
  // No expected result is -1, so a call that never writes the bits fails the check below.
  std::int32_t bits = -1;
  ASSERT_EQ(rules.recalculate(limits, c.flags, &bits), Kymo::eOk);
  EXPECT_EQ(rules.riserCount(), c.wantCount);
  // The table holds four decimals, so half a unit of the last one is the tolerance.
  EXPECT_NEAR(rules.riserHeight(), c.wantRiser, 5e-5);
  EXPECT_NEAR(rules.tread(), c.wantTread, 5e-5);
  // The riser height is the climb shared out evenly, so a typed height is only a target: 170
  // becomes 3000 / 18 = 166.6667.
  EXPECT_NEAR(rules.riserCount() * rules.riserHeight(), rules.climbedHeight(), 1e-9);
  // With no length input the run is a result: 16 treads of 282.0588 make about 4512.94.
  if (!(c.flags & Rules::kStraightLengthInput)) {
    EXPECT_NEAR(rules.runLength(), (c.wantCount - 1) * rules.tread(), 1e-6);
  }
  // A successful recalculate() also stores the flags it was given.
  EXPECT_EQ(rules.calculationFlags(), c.flags);
  // In the relaxed case only the riser is out of range: its tread of 300 fits, and 2 * 200 + 300 =
  // 700 stays under 720.
  EXPECT_EQ(bits, limits.relaxed ? Rules::kRiserRange : 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, QorStairCalculationTest, testing::ValuesIn(kCalculationCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
  const char* name;
  double height;
  int riserCount; // an input when above 0
  double tread;   // an input when above 0
  std::int32_t wantBits;
};

// Each row is picked for the exact bits it sets. A tread of 355 leaves 2R + T at 707.9, so only
// the tread range breaks; 25 risers of 120 with treads of 260 make 500, under 550. For 15 risers
// of 200 the rule asks for 235, which is held to the minimum of 250, so no tread bit appears.
const LimitCase kLimitCases[] = {
    {"WithinEveryLimit", 3000, 0, 0, 0},
    {"OnTheTreadMaximum", 3000, 0, 350, 0},
    {"TreadPastTheSecondRange", 3000, 0, 355, Rules::kTreadRange},
    {"TreadBelowTheSecondRange", 3000, 0, 240, Rules::kTreadRange},
    {"RuleBrokenBelow", 3000, 25, 260, Rules::kStairRule},
    {"RisersTooHigh", 3000, 15, 0, Rules::kRiserRange},
    {"RisersTooLow", 3000, 40, 300, Rules::kRiserRange | Rules::kStairRule},
};

class QorStairLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(QorStairLimitTest, TheBitsNameTheLimitBrokenAndARefusalChangesNothing)
{
  const LimitCase& c = GetParam();
  Rules rules;
  ASSERT_EQ(rules.setHeight(c.height), Kymo::eOk);
  std::int32_t flags = Rules::kBase;
  if (c.riserCount > 0) {
    ASSERT_EQ(rules.setRiserCount(c.riserCount), Kymo::eOk);
    flags |= Rules::kRiserCountInput;
  }
  if (c.tread > 0) {
    ASSERT_EQ(rules.setTread(c.tread), Kymo::eOk);
    flags |= Rules::kTreadInput;
  }
  // Taken after the setters, so the comparison below covers only what recalculate() changes.
  const Rules before = rules;
  std::int32_t bits = -1;
  QorStairLimits limits;
  const Kymo::ErrorStatus es = rules.recalculate(limits, flags, &bits);
  // The bits are written even when the call is refused, so a caller can tell which limit was
  // broken.
  EXPECT_EQ(bits, c.wantBits);
  EXPECT_EQ(es, c.wantBits == 0 ? Kymo::eOk : Kymo::eOutOfRange);
  if (c.wantBits != 0) {
    EXPECT_EQ(rules, before);
    // Relaxed limits keep the result and still say what it breaks.
    limits.relaxed = true;
    // Reset, because the refused call already left the expected value here.
    bits = -1;
    EXPECT_EQ(rules.recalculate(limits, flags, &bits), Kymo::eOk);
    EXPECT_EQ(bits, c.wantBits);
    // checkLimits() works from the stored result and ignores the relaxed switch.
    EXPECT_EQ(rules.checkLimits(limits), c.wantBits);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, QorStairLimitTest, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStairRuleTest, TheStairRuleIsNotCheckedWhenOff)
{
  Rules rules;
  ASSERT_EQ(rules.setRiserCount(25), Kymo::eOk);
  ASSERT_EQ(rules.setTread(260), Kymo::eOk);
  QorStairLimits limits;
  limits.ruleOff = true;
  // The bits argument may be left out.
  EXPECT_EQ(rules.recalculate(limits, Rules::kRiserCountInput | Rules::kTreadInput), Kymo::eOk);
  EXPECT_EQ(rules.checkLimits(limits), 0);
  // Off, the rule gives no tread either: the tread range's optimum does.
  EXPECT_EQ(rules.recalculate(limits, Rules::kBase), Kymo::eOk);
  // Compared exactly, as the optimum is taken over without arithmetic.
  EXPECT_EQ(rules.tread(), limits.optimumTread);
}

TEST(QorStairRuleTest, TheRulesOptimumTreadStaysWithinTheTreadRange)
{
  // For a riser of 100 the rule asks for 635 - 200 = 435, which is held to 350; for 180 it asks
  // for 275, inside the range.
  QorStairLimits limits;
  // A low riser asks the rule for a long tread: the range's maximum takes it.
  EXPECT_EQ(limits.optimumTreadFor(100), limits.maximumTread);
  EXPECT_NEAR(limits.optimumTreadFor(180), 635 - 360, 1e-12);
}

struct FlagCase {
  const char* name;
  std::int32_t flags;
  bool valid;
};

// Words that over-determine the stair are invalid: with the climb known, count and riser height
// fix each other, and length with tread already fixes the count.
const FlagCase kFlagCases[] = {
    {"NoInputs", 0, true},
    {"Base", Rules::kBase, true},
    {"CreationDefault", 0x21, true},
    {"CountAndTread", Rules::kRiserCountInput | Rules::kTreadInput, true},
    {"LengthAndTread", Rules::kStraightLengthInput | Rules::kTreadInput, true},
    {"CountAndRiser", Rules::kRiserCountInput | Rules::kRiserHeightInput, false},
    {"LengthTreadAndCount",
     Rules::kStraightLengthInput | Rules::kTreadInput | Rules::kRiserCountInput, false},
    {"LengthTreadAndRiser",
     Rules::kStraightLengthInput | Rules::kTreadInput | Rules::kRiserHeightInput, false},
    {"UnknownBit", 2, false},
    {"HighBit", 0x40, false},
};

class QorStairFlagTest : public testing::TestWithParam<FlagCase> {};

TEST_P(QorStairFlagTest, AWordIsTakenOnlyWhenItCanBeCalculated)
{
  const FlagCase& c = GetParam();
  Rules rules;
  EXPECT_EQ(Rules::validateCalculationFlags(c.flags), c.valid);
  EXPECT_EQ(rules.setCalculationFlags(c.flags), c.valid ? Kymo::eOk : Kymo::eInvalidInput);
  // A refused word leaves the flags of a new rule set, kBase, in place.
  EXPECT_EQ(rules.calculationFlags(), c.valid ? c.flags : Rules::kBase);
  if (!c.valid) {
    // recalculate() checks the word itself, so skipping setCalculationFlags() does not get a bad
    // one through.
    EXPECT_EQ(rules.recalculate(QorStairLimits(), c.flags), Kymo::eInvalidInput);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, QorStairFlagTest, testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN compares false with everything, so a plain "value <= 0" test would let it pass; infinity
// passes a "greater than 0" test.
constexpr double kStairNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kStairInfinity = std::numeric_limits<double>::infinity();

TEST(QorStairRefusalTest, BadValuesAreRefusedAndTheRulesKept)
{
  Rules rules;
  const Rules before = rules;
  EXPECT_EQ(rules.setHeight(kStairNaN), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setHeight(0), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setHeight(-3000), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setHeight(kStairInfinity), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setTread(0), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setTread(-280), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setRiserCount(0), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setRiserCount(Rules::kMaximumRiserCount + 1), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setRiserHeight(0), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setRunLength(-1), Kymo::eInvalidInput);
  EXPECT_EQ(rules.setHeightOffsets(kStairNaN, 0), Kymo::eInvalidInput);
  // One comparison at the end covers all the refused calls above, since none of them may leave a
  // trace.
  EXPECT_EQ(rules, before);
}

TEST(QorStairRefusalTest, AClimbOfNothingOrLimitsOutOfOrderAreNotCalculated)
{
  Rules rules;
  // The setter accepts an offset that uses up the whole default height; only recalculate() sees
  // that no climb is left.
  ASSERT_EQ(rules.setHeightOffsets(0, 3000), Kymo::eOk);
  const Rules before = rules;
  EXPECT_EQ(rules.recalculate(QorStairLimits(), Rules::kBase), Kymo::eInvalidInput);
  EXPECT_EQ(rules, before);
  // Restores a climb, so that the refusal below can come only from the limits.
  ASSERT_EQ(rules.setHeightOffsets(0, 0), Kymo::eOk);
  QorStairLimits outOfOrder;
  // Puts the optimum above the maximum, which breaks the order the limits must keep.
  outOfOrder.optimumRiser = outOfOrder.maximumRiser + 1;
  EXPECT_EQ(rules.recalculate(outOfOrder, Rules::kBase), Kymo::eInvalidInput);
}

} // namespace
