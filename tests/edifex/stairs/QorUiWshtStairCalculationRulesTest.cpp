// QorUiWshtStairCalculationRulesTest.cpp - the calculation rules of stairs
// in their worksheet: which values are inputs, what a typed value or a lock
// recalculates, the style's checks, and the per-stair record behind it.
#include <cmath>

#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexDialogTest.h"
#include "QorStairParameter.h"
#include "QorUiWshtStairCalculationRules.h"

namespace {

using Rules = QorUiWshtStairCalculationRules;

/// The worksheet, with what its controls showed as it opened and the tread
/// it held after each lock was clicked.
class ObservedRules : public Rules {
public:
  using Rules::Rules;
  // The base class runs first, so the arrays record the controls after the sheet has filled and
  // enabled them. The loop relies on kLength to kTread being consecutive and usable as indexes 0
  // to 3.
  BOOL OnInitDialog() override
  {
    const BOOL result = Rules::OnInitDialog();
    for (int value = kLength; value <= kTread; ++value) {
      boxOpen[std::size_t(value)] = ::IsWindowEnabled(GetDlgItem(kBoxes[value])->m_hWnd) != 0;
      lockChecked[std::size_t(value)] = IsDlgButtonChecked(kLocks[value]) == BST_CHECKED;
    }
    return result;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // The sheet handles the click before the tread is read, so each recorded value already
    // includes any recalculation that click caused.
    const BOOL result = Rules::OnCommand(wParam, lParam);
    // The range test needs the four lock ids to ascend without other buttons between them. OK and
    // Cancel fall outside it and add no entry.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= kLocks[0] && LOWORD(wParam) <= kLocks[3])
      treadsAfterClicks.push_back(records().front()->calculationRules()->tread());
    return result;
  }
  std::array<bool, 4> boxOpen{}, lockChecked{};
  std::vector<double> treadsAfterClicks;
};

class QorUiWshtStairCalculationRulesTest : public QorEdifexDialogTest {
protected:
  /// A straight stair 3000 high drawn as a user draws one: its tread an input.
  KyDbObjectId addStair(double tread = 300)
  {
    const std::string said =
        runCommand("-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "Tread",
                                    std::to_string(tread), "0,0", "4000,0", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    KyDbObjectId found;
    // The loop keeps the last stair it meets, so with several stairs in the space the result is
    // the newest one when the iterator runs in order of adding.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        found = it.objectId();
    EXPECT_FALSE(found.isNull()) << said;
    return found;
  }
  static QorStairCalculationRules rulesOf(KyDbObjectId id)
  {
    // The result is returned by value and copied before the temporary guard closes the stair, so
    // it stays usable afterwards.
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->calculationRules();
  }
  /// The stair's style with one design rule changed.
  static void setStyleRule(KyDbObjectId stair, int rule, double value)
  {
    // The stair is open only for this statement and is closed again before its style is opened for
    // writing.
    const KyDbObjectId style = KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->styleId();
    KyDbOpenGuard<QorDbStairStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->setDesignRuleValue(rule, value), Kymo::eOk);
  }
};

TEST_F(QorUiWshtStairCalculationRulesTest, ANewStairsFlagWordMakesOnlyTheTreadAnInput)
{
  const KyDbObjectId stair = addStair();
  ASSERT_EQ(rulesOf(stair).calculationFlags(), 0x21);
  ObservedRules rules(nullptr, {stair});
  // The script is set up before DoModal(), which does not return until the scripted click has
  // closed the dialog.
  KyWinScript().window("Stair Calculation Rules").click(IDCANCEL);
  EXPECT_EQ(rules.DoModal(), IDCANCEL);
  // The elements run from kLength to kTread, so the last one is the tread: its lock is checked and
  // its box can be typed in, while the derived values are disabled.
  EXPECT_EQ(rules.boxOpen, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_EQ(rules.lockChecked, (std::array<bool, 4>{false, false, false, true}));
}

TEST_F(QorUiWshtStairCalculationRulesTest, TurningALockOffRecalculatesAtOnceAndOnDoesNot)
{
  const KyDbObjectId stair = addStair(300);
  ObservedRules rules(nullptr, {stair});
  // The riser count made an input, then the tread a derived value.
  KyWinScript()
      .window("Stair Calculation Rules")
      .click(Rules::kLocks[Rules::kCount])
      .click(Rules::kLocks[Rules::kTread])
      .click(IDOK);
  ASSERT_EQ(rules.DoModal(), IDOK);
  // Two lock clicks give two entries: the tread after the count was locked and after the tread was
  // unlocked.
  ASSERT_EQ(rules.treadsAfterClicks.size(), 2u);
  EXPECT_DOUBLE_EQ(rules.treadsAfterClicks[0], 300.0) << "turned on: nothing recalculated";
  EXPECT_NE(rules.treadsAfterClicks[1], 300.0) << "turned off: the tread derived at once";
  // Starting from 0x21, locking the riser count adds 0x08 and unlocking the tread removes 0x20,
  // which leaves 0x09.
  EXPECT_EQ(rulesOf(stair).calculationFlags(), 0x9);
}

TEST_F(QorUiWshtStairCalculationRulesTest, ARiserCountTypedIsWrittenWholeAndTheRisersFollow)
{
  // The count is cut to a whole number, not rounded: 12.7 gives 12 risers of 3000 / 12 = 250.
  const struct {
    const char* name;
    double typed;
    int count;
  } cases[] = {{"18 risers", 18, 18}, {"12.7 is 12", 12.7, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    Rules rules(nullptr, {stair});
    // The worksheet is used here without being shown: the stair is opened for writing, loaded into
    // it, and calculate() writes straight to that open object.
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    rules.loadFromObject(open.get());
    // A new stair derives its riser count, so the lock must be turned on before a typed count can
    // drive the calculation.
    rules.toggleLock(Rules::kCount);
    ASSERT_TRUE(rules.isInput(Rules::kCount));
    rules.box(Rules::kCount).setValue(c.typed, true);
    rules.calculate();
    EXPECT_EQ(open->calculationRules().riserCount(), c.count) << rules.lastMessage();
    EXPECT_NEAR(open->calculationRules().riserHeight(), 3000.0 / c.count, 1e-9);
    EXPECT_NEAR(rules.box(Rules::kRiserHeight).value(), 3000.0 / c.count, 1e-9) << "shown";
  }
}

TEST_F(QorUiWshtStairCalculationRulesTest,
       AStyleRangeEndingBelowItsStartIsReportedAndNothingWritten)
{
  const struct {
    const char* name;
    int rule; // the range's maximum
    double value;
    int status;
    unsigned message;
  } cases[] = {{"the riser range", 6, 90, Rules::kFirstRangeReversed, 6629},
               {"the tread range", 1, 200, Rules::kSecondRangeReversed, 6630}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    // Taken before the style is changed, so the final comparison holds only if the rule is put
    // back to its starting value.
    const std::string before = dxf();
    setStyleRule(stair, c.rule, c.value);
    const QorStairCalculationRules was = rulesOf(stair);
    {
      Rules rules(nullptr, {stair});
      KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
      rules.loadFromObject(open.get());
      // The tread is an input, so 290 would reach the stair if the range check did not stop the
      // calculation first.
      rules.box(Rules::kTread).setValue(290, true);
      EXPECT_EQ(rules.calculate(), c.status);
      EXPECT_EQ(rules.lastMessage(), qorEdifexText(c.message));
    }
    // The block above has ended, so the stair is read afresh here after the writing guard has
    // closed.
    EXPECT_EQ(rulesOf(stair), was) << "the stair is left as it was";
    // Puts the maximum back, 180 for the riser range and 350 for the tread range; a different
    // value would show up in the DXF comparison.
    setStyleRule(stair, c.rule, c.rule == 6 ? 180 : 350);
    EXPECT_EQ(dxf(), before);
  }
}

TEST_F(QorUiWshtStairCalculationRulesTest, ARiserHeightOutsideTheStylesRangeIsReportedButKept)
{
  const KyDbObjectId stair = addStair();
  Rules rules(nullptr, {stair});
  KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
  rules.loadFromObject(open.get());
  rules.toggleLock(Rules::kCount);
  rules.box(Rules::kCount).setValue(12, true);
  // 12 risers on a height of 3000 are 250 each, above the style's maximum of 180. Unlike a
  // reversed range this is only reported, and the count is still written.
  EXPECT_EQ(rules.calculate(), Rules::kOutsideLimits);
  EXPECT_NE(rules.lastMessage().find("riser height"), std::string::npos) << rules.lastMessage();
  EXPECT_EQ(open->calculationRules().riserCount(), 12) << "written all the same";
}

TEST_F(QorUiWshtStairCalculationRulesTest, CancelLeavesTheDrawingAsItWas)
{
  const KyDbObjectId stair = addStair();
  const std::string before = dxf();
  Rules rules(nullptr, {stair});
  // The Tab moves the focus out of the box after 18 is typed, so Cancel has a completed entry to
  // discard and not just unfinished text.
  KyWinScript()
      .window("Stair Calculation Rules")
      .click(Rules::kLocks[Rules::kCount])
      .set(Rules::kBoxes[Rules::kCount], "18")
      .key("Tab")
      .click(IDCANCEL);
  EXPECT_EQ(rules.DoModal(), IDCANCEL);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorUiWshtStairCalculationRulesTest, TwoStairsOfDifferentHeightsShowTheirRiserHeightVarying)
{
  const KyDbObjectId first = addStair();
  const KyDbObjectId second = addStair();
  {
    KyDbOpenGuard<QorDbStair> open(second, KyDbOpenMode::eForWrite);
    // The height is changed on a copy that is then set back; recalculate() with the same flags
    // keeps the tread an input and derives the risers anew for 2800.
    QorStairCalculationRules changed = open->calculationRules();
    ASSERT_EQ(changed.setHeight(2800), Kymo::eOk);
    ASSERT_EQ(open->setCalculationRules(changed), Kymo::eOk);
    ASSERT_EQ(open->recalculate(changed.calculationFlags()), Kymo::eOk);
  }
  Rules rules(nullptr, {first, second});
  KyDbOpenGuard<QorDbStair> a(first, KyDbOpenMode::eForWrite), b(second, KyDbOpenMode::eForWrite);
  rules.loadFromObject(a.get());
  // Loading a second stair compares it with what is already in the boxes. The riser heights differ
  // and are marked as varying, while both treads are 300 and are not.
  rules.loadFromObject(b.get());
  EXPECT_TRUE(rules.box(Rules::kRiserHeight).varies);
  EXPECT_FALSE(rules.box(Rules::kTread).varies);
  EXPECT_NE(rules.ruleText().find("*VARIES*"), std::string::npos) << rules.ruleText();
}

TEST(QorStairParameterTest, ANewRecordHasNoRuleSetAndItsDefaults)
{
  QorStairParameter record;
  EXPECT_EQ(record.calculationFlags(), 1);
  // Without a rule set the flags have nowhere to be stored: the call has no effect and the getter
  // keeps answering 1.
  record.setCalculationFlags(0x21);
  EXPECT_EQ(record.calculationFlags(), 1) << "nothing to set it on";
  EXPECT_DOUBLE_EQ(record.width(), 2.3);
  EXPECT_DOUBLE_EQ(record.realValue5(), 45.0);
  ASSERT_EQ(record.items().size(), 2u);
  const QorStairParameterItem& second = *record.items()[1];
  EXPECT_EQ(second.firstCode(), 2);
  EXPECT_EQ(second.secondCode(), 2);
  EXPECT_DOUBLE_EQ(second.firstValueA(), 0.4);
  EXPECT_DOUBLE_EQ(second.firstValueB(), 1.3);
  EXPECT_DOUBLE_EQ(second.secondValueA(), 2.5);
  EXPECT_DOUBLE_EQ(second.secondValueB(), 0.3);
}

TEST(QorStairParameterTest, RecordsAreEqualOnlyWhenTheyShareTheirRuleSet)
{
  QorStairParameter a, b;
  a.setCalculationRules(std::make_unique<QorStairCalculationRules>());
  b.setCalculationRules(std::make_unique<QorStairCalculationRules>());
  EXPECT_TRUE(a == a);
  // Both rule sets are default-constructed with the same contents, yet the records differ, so
  // equality depends on holding the same rule set object and not on its values.
  EXPECT_FALSE(a == b) << "each holds its own copy";
  // Now that a rule set is present the flags are kept, in contrast to the empty record of the
  // previous test.
  a.setCalculationFlags(0x29);
  EXPECT_EQ(a.calculationFlags(), 0x29);
  // A result of 0 means the combination is refused. The count already determines the riser height,
  // as 3000 / 12 = 250, so the two cannot both be inputs.
  EXPECT_EQ(a.checkCalculationFlags(0x1c), 0) << "count and riser height together";
}

} // namespace
