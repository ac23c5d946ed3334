// QorPanelsStatusBarPanesTest.cpp - the label and configuration panes on a
// drawing's status bar: their order against other panes of the family, the
// texts an update changes, and what clicks on the bar do, through the
// scripted user.
#include <gtest/gtest.h>

#include "KyEdStatusBar.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorDispRepMgr.h"
#include "QorDocumentDataQorPanels.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsStatusBarPanes.h"

namespace {

// Checks the two panes the module puts on a drawing's status bar, a label and a pop-up showing the
// display configuration. The panes come from the document's own data and the bar from the host, so
// a test can change a text on one side and look for the result on the other. Text refreshes are
// set off by a direct update, a notification or a change of active drawing. Clicks go through the
// window driver to the bar's control, and a queued command shows as a document manager that is no
// longer quiescent.
class QorPanelsStatusBarPanesTest : public QorPanelsDocumentTest {
protected:
  QorPanelsStatusBarPanes& panes() const
  {
    return *services().documentData(mDocument)->statusBarPanes();
  }
  KyApStatusBar& bar() const { return *kyedDrawingStatusBar(mDocument); }
  // Returns an assertion result instead of a bool, so a failed action reports the driver's error
  // at the line that asked for it.
  static ::testing::AssertionResult user(const KyWinAction& action)
  {
    std::string output, error;
    if (KyWinDriver::instance().perform(action, output, error))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
  }
};

/// A pane of the family with an order of its own.
QorPane* orderedPane(int order)
{
  // The caller owns the pane; the test below wraps each one in a unique_ptr.
  auto* pane = new QorPane;
  pane->setOrder(order);
  return pane;
}

TEST_F(QorPanelsStatusBarPanesTest, PanesKeepTheirOrderAmongTheFamilysPanes)
{
  QorPane* label = panes().pane(0);
  QorPane* popup = panes().pane(1);
  ASSERT_TRUE(label && popup);
  // The two panes have the indices 0 and 1; an index beyond either end gives null.
  EXPECT_EQ(panes().pane(2), nullptr);
  EXPECT_EQ(panes().pane(-1), nullptr);
  EXPECT_EQ(label->order(), 60);
  EXPECT_EQ(popup->order(), 70);
  // The label, the pop-up and one inner pane of order 80 that the panes object does not hand out.
  ASSERT_EQ(bar().GetPaneCount(), 3);
  EXPECT_EQ(static_cast<QorPane*>(bar().GetPane(2))->order(), 80) << "the inner pane";
  EXPECT_EQ(bar().GetPane(2)->GetMaxWidth(), 1);
  EXPECT_EQ(label->GetStyle(), kKyPaneNoBorders);
  EXPECT_EQ(popup->GetStyle(), kKyPanePopUp);
  EXPECT_EQ(popup->ToolTipText(), "Choose the display configuration");

  // Where panes of other orders go: before the first of a higher order,
  // else after the last of the family.
  std::unique_ptr<QorPane> early(orderedPane(10)), between(orderedPane(65)), late(orderedPane(99));
  // The bar holds the orders 60, 70 and 80. Order 10 goes before 60 at index 0, 65 before 70 at
  // index 1, and 99 finds no higher order and goes to the end at 3.
  EXPECT_EQ(qorPaneInsertionIndex(*early, bar()), 0);
  EXPECT_EQ(qorPaneInsertionIndex(*between, bar()), 1);
  EXPECT_EQ(qorPaneInsertionIndex(*late, bar()), 3);
  // The inserted pane takes index 1 and moves the pop-up from 1 to 2; deleting it moves the pop-up
  // back.
  EXPECT_EQ(between->insertInto(bar()), 1);
  EXPECT_EQ(bar().GetPane(2), popup);
  between.reset();
  EXPECT_EQ(bar().GetPane(1), popup) << "a deleted pane left its bar";
  KyPane foreign;
  // A plain pane at index 0 pushes the label to 1. The early pane belongs before the label, so its
  // index becomes 1 and not 0.
  bar().Insert(0, &foreign);
  EXPECT_EQ(qorPaneInsertionIndex(*early, bar()), 1) << "panes of others don't count";
  // The pane is a local whose address was given to the bar, so it is taken off before it goes out
  // of scope.
  bar().Remove(&foreign);
}

TEST_F(QorPanelsStatusBarPanesTest, AnUpdateChangesOnlyThePopUpPanesText)
{
  QorPane* label = panes().pane(0);
  auto* popup = dynamic_cast<QorDisplayConfigurationPopupPane*>(panes().pane(1));
  ASSERT_NE(popup, nullptr);
  // Kept for comparison, so the test does not depend on which configuration name is shown.
  const std::string shown = popup->GetText();
  EXPECT_TRUE(popup->hasText(shown));
  EXPECT_FALSE(popup->hasText(shown + " "));
  label->SetText("changed");
  popup->SetText("changed");
  panes().update(mDocument);
  EXPECT_EQ(label->GetText(), "changed") << "the label is written once";
  EXPECT_EQ(popup->GetText(), shown);
  EXPECT_EQ(bar().GetPaneCount(), 3) << "nothing inserted twice";
  // The pop-up returns 1 with a document, even though its text is already right, and -1 without
  // one. The label's update returns -1 even with a document.
  EXPECT_EQ(popup->update(mDocument, false, 0), 1);
  EXPECT_EQ(popup->update(nullptr, false, 0), -1);
  EXPECT_EQ(label->update(mDocument, false, 0), -1);
}

TEST_F(QorPanelsStatusBarPanesTest, TheConfigurationInForceIsShownOnceItIsAnnounced)
{
  auto* popup = dynamic_cast<QorDisplayConfigurationPopupPane*>(panes().pane(1));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetText(), "None") << "a new drawing has no configurations yet";
  QorCoreServices* core = QorCoreServices::instance();
  KyDbDatabase* db = mDocument->database();
  // From here on the drawing has a configuration in force, yet the pane still says "None": it does
  // not poll, and the notification below is what refreshes it.
  ASSERT_FALSE(core->dispRepMgr(db)->drawingConfigurationId().isNull());
  EXPECT_EQ(popup->GetText(), "None") << "nothing told the pane yet";
  core->notificationDispatcher().notify(db, "qordisplay|configsetonobj", false, true);
  EXPECT_EQ(popup->GetText(), "Standard");
  const std::string shown = KyWinDriver::instance().dump(bar().window());
  EXPECT_NE(shown.find("Standard"), std::string::npos) << "the bar was redrawn: " << shown;
}

TEST_F(QorPanelsStatusBarPanesTest, ADrawingMadeActiveRefreshesItsPopUpPane)
{
  QorPane* popup = panes().pane(1);
  const std::string shown = popup->GetText();
  KyApDocument* other = kyDocManagerPtr()->newDocument("section.qdf");
  // Both pop-up panes get a text that no refresh would write, so a refresh shows as a change and
  // its absence as "stale".
  popup->SetText("stale");
  QorPane* otherPopup = services().documentData(other)->statusBarPanes()->pane(1);
  otherPopup->SetText("stale");
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(popup->GetText(), shown);
  EXPECT_EQ(otherPopup->GetText(), "stale") << "only the drawing made active";
}

// What a click on the bar does, by where and how: only a left click on the
// pop-up pane queues the configuration command.
struct PaneClickCase {
  const char* name;
  int pane; // the bar's part clicked
  const char* button;
  bool queued;
};
// A null button means a plain left click. A double click on the pop-up queues the command as well;
// the label queues nothing with either button.
const PaneClickCase kPaneClickCases[] = {
    {"leftOnPopUp", 1, nullptr, true},    {"rightOnPopUp", 1, "right", false},
    {"doubleOnPopUp", 1, "double", true}, {"leftOnLabel", 0, nullptr, false},
    {"rightOnLabel", 0, "right", false},
};

class QorPanelsPaneClicks : public QorPanelsStatusBarPanesTest,
                            public ::testing::WithParamInterface<PaneClickCase> {};

TEST_P(QorPanelsPaneClicks, OnlyALeftClickOnThePopUpPaneAsksForAConfiguration)
{
  const PaneClickCase& c = GetParam();
  int edges[4] = {};
  // SB_GETPARTS fills in the right edge of each part. Part 0 starts at 0 and part 1 at edges[0],
  // so with a first edge of 120 a click on the pop-up lands at x = 123, three pixels inside.
  ASSERT_GE(SendMessage(bar().control(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
  const int x = (c.pane == 0 ? 0 : edges[0]) + 3;
  // The manager must be idle before the click, or a busy state afterwards would prove nothing
  // about it.
  ASSERT_TRUE(kyDocManagerPtr()->isQuiescent());
  ASSERT_TRUE(user({"window", "plan.qdf"}));
  KyWinAction click{"mouse", std::to_string(kKyDrawingStatusBarId), std::to_string(x) + ",5"};
  // The button is an optional last word of the action and is left out for a plain left click.
  if (c.button)
    click.push_back(c.button);
  ASSERT_TRUE(user(click));
  EXPECT_EQ(!kyDocManagerPtr()->isQuiescent(), c.queued);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPanelsPaneClicks, ::testing::ValuesIn(kPaneClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPanelsStatusBarPanesTest, AClickWhileACommandRunsQueuesNothing)
{
  // The queued command makes the document busy before the click arrives.
  ASSERT_EQ(kyDocManagerPtr()->sendStringToExecute(mDocument, "LINE\n", false), Kymo::eOk);
  auto* popup = panes().pane(1);
  popup->OnLButtonDown(1, {3, 5});
  // Only the command queued before: the document was not idle.
  EXPECT_FALSE(kyDocManagerPtr()->isQuiescent());
}

} // namespace
