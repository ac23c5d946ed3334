// QorStairRulesLocksAndChecksTest.cpp - what the calculation rules worksheet
// offers and keeps for a user: locks that would give a word no stair takes,
// the message naming the style's check a stair misses, the rule line, and the
// values of several stairs that nobody typed.
#include "KyDbUnits.h"
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorStairWorksheetTest.h"
#include "QorUiWshtStairCalculationRules.h"

namespace {

using Rules = QorUiWshtStairCalculationRules;

/// The worksheet, with which lock buttons could be used after each lock click.
class LocksObserved : public Rules {
public:
  using Rules::Rules;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    const BOOL result = Rules::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= kLocks[0] &&
        LOWORD(wParam) <= kLocks[3]) {
      std::array<bool, 4> usable{};
      for (int value = kLength; value <= kTread; ++value)
        usable[std::size_t(value)] = ::IsWindowEnabled(GetDlgItem(kLocks[value])->m_hWnd) != 0;
      usableAfterClicks.push_back(usable);
    }
    return result;
  }
  std::vector<std::array<bool, 4>> usableAfterClicks;
};

class QorStairRulesLocksAndChecksTest : public QorStairWorksheetTest {
protected:
  /// The worksheet over the stairs, a tread of 290 typed and OK clicked.
  static void typeTreadAndOk(Rules& rules)
  {
    KyWinScript()
        .window("Stair Calculation Rules")
        .set(Rules::kBoxes[Rules::kTread], "290")
        .key("Tab")
        .click(IDOK);
    ASSERT_EQ(rules.DoModal(), IDOK);
  }
  static void setStyleRule(KyDbObjectId stair, int rule, double value)
  {
    const KyDbObjectId style = KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->styleId();
    KyDbOpenGuard<QorDbStairStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->setDesignRuleValue(rule, value), Kymo::eOk);
  }
  static std::string length(double value)
  {
    std::string text;
    kydbRToS(value, -1, -1, text);
    return text;
  }
};

// With the tread an input (0x21) every lock may be turned; once the riser
// count is an input too, neither the riser height (count and height
// together) nor the straight length (length, tread and count) may join it.
TEST_F(QorStairRulesLocksAndChecksTest, ALockThatWouldGiveARefusedWordIsDisabled)
{
  const KyDbObjectId stair = addStair();
  LocksObserved rules(nullptr, {stair});
  KyWinScript()
      .window("Stair Calculation Rules")
      .click(Rules::kLocks[Rules::kCount])
      .click(Rules::kLocks[Rules::kCount])
      .click(IDCANCEL);
  ASSERT_EQ(rules.DoModal(), IDCANCEL);
  ASSERT_EQ(rules.usableAfterClicks.size(), 2u);
  EXPECT_EQ(rules.usableAfterClicks[0], (std::array<bool, 4>{false, true, false, true}))
      << "count and tread inputs";
  EXPECT_EQ(rules.usableAfterClicks[1], (std::array<bool, 4>{true, true, true, true}))
      << "the tread alone again";
}

// The check a recalculated stair misses names itself, with the style's
// range where it has one; the stair keeps what was typed.
TEST_F(QorStairRulesLocksAndChecksTest, AStairOutsideTheStylesChecksIsToldWhichOne)
{
  const struct {
    const char* name;
    int rule; // of the style, changed before the worksheet opens; 0 none
    double ruleValue;
    double tread;
    std::string message;
  } cases[] = {
      {"tread below its range", 0, 0, 240,
       "The tread lies outside the style's range of " + length(250) + " to " + length(350) + "."},
      {"tread above a narrowed range", 1, 320, 330,
       "The tread lies outside the style's range of " + length(250) + " to " + length(320) + "."},
      {"stair rule's upper bound passed", 8, 600, 300,
       "The riser height and tread don't meet the style's stair rule."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    if (c.rule != 0)
      setStyleRule(stair, c.rule, c.ruleValue);
    Rules rules(nullptr, {stair});
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    rules.loadFromObject(open.get());
    rules.box(Rules::kTread).setValue(c.tread, true);
    EXPECT_EQ(rules.calculate(), Rules::kOutsideLimits);
    EXPECT_EQ(rules.lastMessage(), c.message);
    EXPECT_DOUBLE_EQ(open->calculationRules().tread(), c.tread) << "written all the same";
    open.close();
    if (c.rule != 0)
      setStyleRule(stair, c.rule, c.rule == 1 ? 350 : 720);
  }
}

TEST_F(QorStairRulesLocksAndChecksTest, TheRuleLineShowsTheStylesRuleOrThatItIsOff)
{
  const struct {
    const char* name;
    bool ruleOff;
    std::string line;
  } cases[] = {
      {"rule applied", false, "2 x riser height + 1 x tread = " + length(2 * 3000.0 / 17 + 300)},
      {"rule off", true, "Style Standard does not apply the stair rule."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    {
      const KyDbObjectId styleId =
          KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->styleId();
      KyDbOpenGuard<QorDbStairStyle> style(styleId, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(style);
      ASSERT_EQ(style->setStairRuleOff(c.ruleOff), Kymo::eOk);
    }
    Rules rules(nullptr, {stair});
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    rules.loadFromObject(open.get());
    EXPECT_EQ(rules.ruleText(), c.line);
  }
}

// A tread typed for two stairs is written into both; what differs between
// them and was not typed stays each stair's own.
TEST_F(QorStairRulesLocksAndChecksTest, WhatDiffersBetweenStairsAndWasNotTypedIsKept)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  changeStair(b, [](QorDbStair& stair) {
    ASSERT_EQ(stair.setJustification(QorDbStair::kLeft), Kymo::eOk);
    ASSERT_EQ(stair.setTerminateWith(QorDbStair::kLanding), Kymo::eOk);
    ASSERT_EQ(stair.setWidthChecked(1400), Kymo::eOk);
  });
  const auto read = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    return std::tuple{stair->justification(), stair->terminateWith(), stair->getWidth()};
  };
  const auto wasA = read(a), wasB = read(b);
  ASSERT_NE(wasA, wasB);
  Rules rules(nullptr, {a, b});
  typeTreadAndOk(rules);
  EXPECT_EQ(read(a), wasA);
  EXPECT_EQ(read(b), wasB);
  for (KyDbObjectId id : {a, b})
    EXPECT_DOUBLE_EQ(
        KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->calculationRules().tread(), 290.0);
}

// The worksheet shows the height between the floors' offsets; what it writes
// back is the height the stair held, offsets and all.
TEST_F(QorStairRulesLocksAndChecksTest, AStairWithFloorOffsetsKeepsItsHeight)
{
  const KyDbObjectId stair = addStair();
  changeStair(stair, [](QorDbStair& open) {
    QorStairCalculationRules rules = open.calculationRules();
    ASSERT_EQ(rules.setHeightOffsets(100, 40), Kymo::eOk);
    ASSERT_EQ(open.setCalculationRules(rules), Kymo::eOk);
  });
  Rules rules(nullptr, {stair});
  typeTreadAndOk(rules);
  const QorStairCalculationRules after =
      KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->calculationRules();
  EXPECT_DOUBLE_EQ(after.height(), 3000.0);
  EXPECT_DOUBLE_EQ(after.heightOffsetA(), 100.0);
  EXPECT_DOUBLE_EQ(after.heightOffsetB(), 40.0);
  EXPECT_DOUBLE_EQ(after.tread(), 290.0);
}

} // namespace
