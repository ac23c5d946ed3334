// QorUiDlgCheckListTest.cpp - the check list driven as the user drives it:
// the marks given shown, the marks left at OK answered, the notifications a
// changed selection or mark sends in their order, and the confirming variant
// answering at once once told not to ask, unless Shift is held.
#include <gtest/gtest.h>

#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorStrList.h"
#include "QorUiDlgCheckList.h"

namespace {

/// The check list, keeping the notifications its list sends, in order.
class HeardCheckList : public QorUiDlgCheckListBox {
public:
  using QorUiDlgCheckListBox::QorUiDlgCheckListBox;
  // Notes the notification before the base class handles it, so `heard` keeps the order of
  // sending. For WM_COMMAND the low word of wParam is the control id and the high word the code;
  // other controls' messages pass on unrecorded.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_COMMAND && LOWORD(wParam) == kList)
      heard.push_back(HIWORD(wParam));
    return QorUiDlgCheckListBox::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> heard;
};

class QorUiDlgCheckListTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // Turns whatever the driver reports as failed into a test failure, without stopping the run at
    // that point.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The marks are indices into this order: {0, 2} means Brick and Steel, so clearing Brick
    // leaves {2}.
    for (const char* name : {"Brick", "Timber", "Steel"})
      mNames.add(name);
  }
  void TearDown() override
  {
    // Released here too, because a failed ASSERT in a test that holds Shift returns before the
    // test's own release, and the key would still count as down in the next test.
    kyWinSetKeyDown(VK_SHIFT, false);
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Writes the user setting the confirming variant goes by: 1 lets it answer without showing, 0
  // makes it ask.
  static void setDontAsk(int value)
  {
    QorRegDefsUser(nullptr, qorPanelsApp(), "Dialogs", "CheckListBoxEx")
        .setInt("ConfirmationCheck", value);
  }
  QorPanelsResourceDir mResources;
  QorStrListUnsorted mNames;
};

struct SequenceCase {
  const char* name;
  std::vector<KyWinAction> actions;
  std::vector<UINT> heard;
  // Row indices in ascending order, whatever order the marks were set in: marking row 1 when 0 and
  // 2 are marked gives {0, 1, 2}.
  std::vector<int> marked;
};
// The list has the focus from the start (it comes first) and loses it to OK.
const SequenceCase kCheckListSequences[] = {
    {"nothingDone", {}, {LBN_SETFOCUS, LBN_KILLFOCUS}, {0, 2}},
    {"aRowSelected",
     {{"select", "22985", "Timber"}},
     {LBN_SETFOCUS, LBN_SELCHANGE, LBN_KILLFOCUS},
     {0, 2}},
    {"theSameRowSelectedTwice",
     {{"select", "22985", "Timber"}, {"select", "22985", "Timber"}},
     {LBN_SETFOCUS, LBN_SELCHANGE, LBN_KILLFOCUS},
     {0, 2}},
    {"aMarkSetLeavesTheSelection",
     {{"check", "22985", "Timber", "on"}},
     {LBN_SETFOCUS, CLBN_CHKCHANGE, LBN_KILLFOCUS},
     {0, 1, 2}},
    {"aMarkCleared",
     {{"check", "22985", "Brick", "off"}},
     {LBN_SETFOCUS, CLBN_CHKCHANGE, LBN_KILLFOCUS},
     {2}},
    {"selectedThenMarked",
     {{"select", "22985", "Steel"}, {"check", "22985", "Steel", "off"}},
     {LBN_SETFOCUS, LBN_SELCHANGE, CLBN_CHKCHANGE, LBN_KILLFOCUS},
     {0}},
};

class QorUiDlgCheckListSequences : public QorUiDlgCheckListTest,
                                   public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(QorUiDlgCheckListSequences, TheListTellsEachChangeOnceInOrder)
{
  const SequenceCase& c = GetParam();
  HeardCheckList dialog(nullptr, mNames, {0, 2}, "Purge", "Styles to purge");
  KyWinScript().dialog(QorUiDlgCheckListBox::kTemplate);
  // Scripts and direct calls to queue() feed the same driver, so the order of these statements is
  // the order of the user's actions. All of it must be queued before DoModal, which returns only
  // when the dialog has ended.
  for (const KyWinAction& action : c.actions)
    KyWinDriver::instance().queue(action);
  KyWinScript().click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.heard, c.heard);
  EXPECT_EQ(dialog.getMarked(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(Actions, QorUiDlgCheckListSequences,
                         ::testing::ValuesIn(kCheckListSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgCheckListTest, CancelAnswersTheMarksGiven)
{
  QorUiDlgCheckListBox dialog(nullptr, mNames, {1}, "Purge", "Styles to purge");
  KyWinScript().dialog(QorUiDlgCheckListBox::kTemplate);
  // Brick is marked before Cancel, so an answer of {0, 1} would show that the change had leaked
  // out.
  KyWinDriver::instance().queue({"check", "22985", "Brick", "on"});
  KyWinScript().click(IDCANCEL);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.getMarked(), std::vector<int>{1});
}

TEST_F(QorUiDlgCheckListTest, TheTitleAndLabelAreTheCallers)
{
  QorUiDlgCheckListBox dialog(nullptr, mNames, {}, "Purge Wall Styles", "Styles to purge");
  // Finds the dialog by its caption instead of its template, which is what checks the title.
  KyWinScript().window("Purge Wall Styles").click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.getMarked().empty());
}

TEST_F(QorUiDlgCheckListTest, ToldNotToAskItAnswersAtOnceWithTheMarksGiven)
{
  // Nothing is scripted on purpose: the IDOK has to come without a dialog being shown.
  setDontAsk(1);
  QorUiDlgCheckListBoxEx dialog(nullptr, mNames, {0, 1}, "Purge", "Styles to purge");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getMarked(), (std::vector<int>{0, 1}));
}

TEST_F(QorUiDlgCheckListTest, HoldingShiftAsksAllTheSameAndOkKeepsTheBoxAsLeft)
{
  setDontAsk(1);
  kyWinSetKeyDown(VK_SHIFT, true);
  QorUiDlgCheckListBoxEx dialog(nullptr, mNames, {0}, "Purge", "Styles to purge");
  KyWinScript()
      .dialog(QorUiDlgCheckListBoxEx::kTemplate)
      .check(QorUiDlgCheckListBoxEx::kDontAsk, false)
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  kyWinSetKeyDown(VK_SHIFT, false);
  // The default of -1 tells a setting that was never written from the 0 stored by clearing the
  // box.
  EXPECT_EQ(QorRegDefsUser(nullptr, qorPanelsApp(), "Dialogs", "CheckListBoxEx")
                .getInt("ConfirmationCheck", -1),
            0);
}

TEST_F(QorUiDlgCheckListTest, WithoutTheSettingItAsks)
{
  setDontAsk(0);
  QorUiDlgCheckListBoxEx dialog(nullptr, mNames, {0}, "Purge", "Styles to purge");
  // Cancel proves the dialog was shown, since answering at once gives IDOK.
  KyWinScript().dialog(QorUiDlgCheckListBoxEx::kTemplate).click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
