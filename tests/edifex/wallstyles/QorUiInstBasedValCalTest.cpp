// QorUiInstBasedValCalTest.cpp - the instance-based value calculator driven
// as a user drives it under a cell: the cell shows the value's text as the
// controls change, OK writes the four fields, a disabled operand is not
// checked and a division by 0 keeps it open.
#include "QorUiInstBasedValCal.h"

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorEdifexModuleTest.h"
#include "QorInstanceBasedValue.h"

namespace {

// Works the calculator through a window driver and compares three things: the text in the cell
// under it, the state of its controls, and the value it was opened on. Control changes show in the
// cell at once or when the box is left, while the value waits for OK or Enter. The fixture makes a
// frame with an edit cell, and a test sets up the value before open, since the calculator loads it
// from there. A refusal brings up a message, so its answer is queued before the click.
class QorUiInstBasedValCalTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is shared by the whole process, so what an earlier test left in it is cleared
    // first. The handler then turns a failure the driver reports into a failure of the running
    // test.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    frame = CreateWindowEx(0, "Static", "Components", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                           nullptr, nullptr, nullptr, nullptr);
    cell = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 150, 20, frame,
                          nullptr, nullptr, nullptr);
  }
  // The calculator goes first, as it refers to the cell and has the frame as its parent.
  // Destroying the frame takes the cell with it.
  void TearDown() override
  {
    calculator.reset();
    DestroyWindow(frame);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// The calculator on `value`, shown under the cell.
  void open()
  {
    // The calculator is given the address of the fixture's value, so what OK writes can be read
    // there directly.
    calculator = std::make_unique<QorUiInstBasedValCal>(cell, &value, QorEditBoxDist::kInRange);
    // The range is what makes 2000000 a refused base later on.
    calculator->baseValueBox().setRange(-1000000, 1000000);
    ASSERT_TRUE(calculator->Create(QorUiInstBasedValCal::kTemplateId, CWnd::FromHandle(frame)));
    // The lower left corner of the cell on the screen: 100 + 10 = 110 across and 100 + 10 + 20 =
    // 130 down.
    calculator->showAt(SW_SHOW, 110, 130);
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    // Cleared so that the message printed by a failed assertion belongs to this action and not to
    // an earlier one.
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  std::string cellText() const { return kyWinText(cell); }
  bool enabled(int id) const
  {
    return IsWindowEnabled(GetDlgItem(calculator->m_hWnd, id)) != FALSE;
  }
  bool shown() const { return IsWindowVisible(calculator->m_hWnd) != FALSE; }
  int selected(int list) const
  {
    return int(SendMessage(GetDlgItem(calculator->m_hWnd, list), CB_GETCURSEL, 0, 0));
  }

  HWND frame = nullptr;
  HWND cell = nullptr;
  QorInstanceBasedValue value = QorInstanceBasedValue::fixed(120);
  std::unique_ptr<QorUiInstBasedValCal> calculator;
  std::string last;
};

TEST_F(QorUiInstBasedValCalTest, TheBaseWidthSwitchesTheTermOnAndTheCellFollows)
{
  open();
  EXPECT_FALSE(enabled(QorUiInstBasedValCal::kOperationList));
  EXPECT_FALSE(enabled(QorUiInstBasedValCal::kOperandBox));
  // The driver finds a control by its id written as text: 1979 is the base width list, 1977 the
  // operation list, 1978 the operand box and 1980 the base value box.
  ASSERT_TRUE(act({"select", "1979", "Plus the base width"})) << last;
  EXPECT_TRUE(enabled(QorUiInstBasedValCal::kOperationList));
  EXPECT_TRUE(enabled(QorUiInstBasedValCal::kOperandBox));
  EXPECT_EQ(cellText(), "120.0000 + BASEWIDTH");
  ASSERT_TRUE(act({"select", "1977", "/"})) << last;
  ASSERT_TRUE(act({"set", "1978", "4"})) << last;
  // Typing alone doesn't finish the operand; leaving the box does, and the cell is checked after
  // that.
  ASSERT_TRUE(act({"key", "Tab"})) << last;
  EXPECT_EQ(cellText(), "120.0000 + BASEWIDTH / 4.0000");
  // The value itself waits for OK.
  EXPECT_EQ(value.usesBaseWidth(), 0);
  ASSERT_TRUE(act({"click", "IDOK"})) << last;
  EXPECT_FALSE(shown());
  EXPECT_EQ(value.baseValue(), 120.0);
  EXPECT_EQ(value.usesBaseWidth(), 1);
  EXPECT_EQ(value.operation(), QorInstanceBasedValue::kDivide);
  EXPECT_EQ(value.operand(), 4.0);
}

TEST_F(QorUiInstBasedValCalTest, SwitchedOffTheTermKeepsItsOperationAndOperand)
{
  value.setUsesBaseWidth(1);
  value.setOperation(QorInstanceBasedValue::kTimes);
  value.setOperand(2);
  open();
  ASSERT_TRUE(act({"select", "1979", "Fixed length"})) << last;
  EXPECT_EQ(cellText(), "120.0000");
  // A disabled box is not checked: its last good value is written.
  SetWindowText(GetDlgItem(calculator->m_hWnd, QorUiInstBasedValCal::kOperandBox), "wide");
  ASSERT_TRUE(act({"click", "IDOK"})) << last;
  EXPECT_EQ(value.usesBaseWidth(), 0);
  // Switching the term off hides it from the text but doesn't reset it, so the product with 2 is
  // still there if the term is switched on again.
  EXPECT_EQ(value.operation(), QorInstanceBasedValue::kTimes);
  EXPECT_EQ(value.operand(), 2.0);
}

TEST_F(QorUiInstBasedValCalTest, EnterInTheBaseValueBoxTakesTheNewBase)
{
  open();
  ASSERT_TRUE(act({"set", "1980", "75"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  EXPECT_EQ(cellText(), "75.0000");
  // No click on OK comes before this: Enter in the box carries the new base through to the value
  // itself.
  EXPECT_EQ(value.baseValue(), 75.0);
}

TEST_F(QorUiInstBasedValCalTest, ADivisionBy0IsRefusedAndTheCalculatorStaysOpen)
{
  // The operand is still 0, so choosing "/" below is enough to make a division by 0.
  value.setUsesBaseWidth(1);
  open();
  ASSERT_TRUE(act({"select", "1977", "/"})) << last;
  // The warning is answered; an unanswered one fails the test.
  KyWinDriver::instance().queue({"answer", "ok"});
  ASSERT_TRUE(act({"click", "IDOK"})) << last;
  EXPECT_TRUE(shown());
  EXPECT_EQ(value.operation(), QorInstanceBasedValue::kPlus);
}

TEST_F(QorUiInstBasedValCalTest, OpenedOnAProductTheListsShowItAndTheTermIsOn)
{
  value.setUsesBaseWidth(1);
  value.setOperation(QorInstanceBasedValue::kTimes);
  value.setOperand(2);
  open();
  EXPECT_EQ(selected(QorUiInstBasedValCal::kBaseWidthList), 1);
  // The list's index is compared with the operation's own number, so the entries must stand in the
  // order of those constants.
  EXPECT_EQ(selected(QorUiInstBasedValCal::kOperationList), QorInstanceBasedValue::kTimes);
  EXPECT_TRUE(enabled(QorUiInstBasedValCal::kOperationList));
  EXPECT_TRUE(enabled(QorUiInstBasedValCal::kOperandBox));
}

struct RefusedBaseCase {
  const char* name;
  const char* typed;
};

TEST_F(QorUiInstBasedValCalTest, ABaseValueTheBoxRefusesKeepsTheCalculatorOpenAndTheValue)
{
  const RefusedBaseCase cases[] = {{"notALength", "wide"}, {"outOfRange", "2000000"}};
  for (const RefusedBaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the value and the calculator are made anew for each case, so the second doesn't start
    // from what the first left.
    value = QorInstanceBasedValue::fixed(120);
    open();
    ASSERT_TRUE(act({"select", "1979", "Plus the base width"})) << last;
    // The text is set without leaving the box, so it is first checked when OK is clicked.
    SetWindowText(GetDlgItem(calculator->m_hWnd, QorUiInstBasedValCal::kBaseValueBox), c.typed);
    // The box's message is answered; an unanswered one fails the test.
    KyWinDriver::instance().queue({"answer", "ok"});
    ASSERT_TRUE(act({"click", "IDOK"})) << last;
    EXPECT_TRUE(shown());
    EXPECT_EQ(value, QorInstanceBasedValue::fixed(120));
    // The cell keeps the text of the last accepted state, with the term on, although the value is
    // still the fixed 120.
    EXPECT_EQ(cellText(), "120.0000 + BASEWIDTH");
    // Closed here because open builds the new calculator before the pointer lets go of the old
    // one, which would put two on the same cell for a moment.
    calculator.reset();
  }
}

} // namespace
