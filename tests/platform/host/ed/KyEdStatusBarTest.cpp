// KyEdStatusBarTest.cpp - drawing status bars: panes in order, shown as the
// parts of the bar's control, clicked by the scripted user, hidden together.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdStatusBar.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"

namespace {

/// A pane that writes down what it hears.
class RecordingPane : public KyPane {
public:
  RecordingPane(const char* text, int style = 0)
  {
    SetText(text);
    SetStyle(style);
  }
  void OnLButtonDown(UINT flags, POINT point) override { note("click", flags, point); }
  void OnRButtonDown(UINT flags, POINT point) override { note("right", flags, point); }
  void OnLButtonDblClk(UINT flags, POINT point) override { note("double", flags, point); }
  void OnDelete() override { heard.push_back("deleted"); }
  std::vector<std::string> heard;

private:
  void note(const char* what, UINT flags, POINT point)
  {
    heard.push_back(std::string(what) + " " + std::to_string(flags) + " " +
                    std::to_string(point.x));
  }
};

class KyEdStatusBarTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mManager->closeAll();
    mDoc = mManager->newDocument("plan.qdf");
  }
  void TearDown() override
  {
    mManager->closeAll();
    kyedShowDrawingStatusBars(true);
  }
  /// The scripted user's action; false with the reason on failure.
  static ::testing::AssertionResult user(const KyWinAction& action)
  {
    std::string output, error;
    if (KyWinDriver::instance().perform(action, output, error))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
  }
  KyApDocManager* mManager = kyDocManagerPtr();
  KyApDocument* mDoc = nullptr;
};

TEST_F(KyEdStatusBarTest, PanesKeepTheirPlacesAndAClickReachesThePaneUnderTheMouse)
{
  KyApStatusBar* bar = kyedDrawingStatusBar(mDoc);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(kyedDrawingStatusBar(mDoc), bar);
  EXPECT_EQ(kyedDrawingStatusBar(nullptr), nullptr);
  RecordingPane label("Display:", kKyPaneNoBorders), shown("Standard", kKyPanePopUp), hidden("x");
  hidden.SetVisible(false);
  EXPECT_EQ(bar->Insert(0, &shown), 0);
  EXPECT_EQ(bar->Insert(0, &hidden), 0);
  EXPECT_EQ(bar->Insert(-5, &label), 0) << "an index before the first puts it first";
  EXPECT_EQ(bar->Insert(99, &shown), -1) << "a pane is on the bar once";
  EXPECT_EQ(bar->Insert(0, nullptr), -1);
  ASSERT_EQ(bar->GetPaneCount(), 3);
  EXPECT_EQ(bar->GetPane(0), &label);
  EXPECT_EQ(bar->GetPane(1), &hidden);
  EXPECT_EQ(bar->GetPane(2), &shown);
  EXPECT_EQ(bar->GetPane(3), nullptr);
  EXPECT_EQ(bar->GetPane(-1), nullptr);
  bar->Update();

  // The hidden pane takes no part: the second part is the pop-up pane, just
  // past the label's 8 characters (7 pixels each and 10 of margins) and a gap.
  int edges[4] = {};
  ASSERT_EQ(SendMessage(bar->control(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 66);
  EXPECT_EQ(edges[1], 132);
  const std::string dump = KyWinDriver::instance().dump(bar->window());
  EXPECT_NE(dump.find("Display:"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Standard"), std::string::npos) << dump;
  ASSERT_TRUE(user({"window", "plan.qdf"}));
  const std::string id = std::to_string(kKyDrawingStatusBarId);
  EXPECT_TRUE(user({"mouse", id, "70,5"}));
  EXPECT_TRUE(user({"mouse", id, "72,5", "right"}));
  EXPECT_TRUE(user({"mouse", id, "5,5"}));
  EXPECT_TRUE(user({"mouse", id, "700,5"})) << "past the last part";
  EXPECT_EQ(shown.heard, (std::vector<std::string>{"click 1 70", "right 2 72"}));
  EXPECT_EQ(label.heard, (std::vector<std::string>{"click 1 5"}));
  EXPECT_TRUE(hidden.heard.empty());
  // A double click is a click, the double click and the release that ends it.
  shown.heard.clear();
  EXPECT_TRUE(user({"mouse", id, "75,5", "double"}));
  EXPECT_EQ(shown.heard, (std::vector<std::string>{"click 1 75", "double 1 75", "click 1 75"}));

  // Shown again, the pane takes its part back and the parts behind it move on.
  hidden.SetVisible(true);
  bar->Update();
  shown.heard.clear();
  hidden.heard.clear();
  EXPECT_TRUE(user({"mouse", id, "70,5"}));
  EXPECT_EQ(hidden.heard, (std::vector<std::string>{"click 1 70"}));
  EXPECT_TRUE(shown.heard.empty());
  for (RecordingPane* pane : {&label, &hidden, &shown})
    bar->Remove(pane);
}

TEST_F(KyEdStatusBarTest, APaneTakenOffOrLeftOnAClosingDrawingHearsItOnce)
{
  KyApStatusBar* bar = kyedDrawingStatusBar(mDoc);
  RecordingPane kept("kept"), taken("taken");
  bar->Insert(0, &kept);
  bar->Insert(1, &taken);
  bar->Update();
  EXPECT_TRUE(bar->Remove(&taken));
  EXPECT_FALSE(bar->Remove(&taken));
  EXPECT_EQ(taken.heard, std::vector<std::string>{"deleted"});
  EXPECT_EQ(bar->GetPaneCount(), 1);
  ASSERT_TRUE(user({"window", "plan.qdf"}));
  EXPECT_TRUE(user({"mouse", std::to_string(kKyDrawingStatusBarId), "60,5"}))
      << "where the taken pane was";
  EXPECT_TRUE(taken.heard.size() == 1 && kept.heard.size() == 0);
  const HWND window = bar->window();
  ASSERT_EQ(mManager->closeDocument(mDoc), Kymo::eOk);
  EXPECT_EQ(kept.heard, std::vector<std::string>{"deleted"});
  EXPECT_FALSE(IsWindow(window)) << "the bar goes with its drawing";
}

TEST_F(KyEdStatusBarTest, DrawingStatusBarsHideAndShowTogether)
{
  EXPECT_TRUE(kyedDrawingStatusBarsVisible());
  KyApStatusBar* first = kyedDrawingStatusBar(mDoc);
  EXPECT_TRUE(IsWindowVisible(first->window()));
  kyedShowDrawingStatusBars(false);
  EXPECT_FALSE(kyedDrawingStatusBarsVisible());
  EXPECT_FALSE(IsWindowVisible(first->window()));
  KyApDocument* second = mManager->newDocument("section.qdf");
  EXPECT_FALSE(IsWindowVisible(kyedDrawingStatusBar(second)->window()))
      << "a new drawing's bar is hidden like the others";
  kyedShowDrawingStatusBars(true);
  EXPECT_TRUE(IsWindowVisible(first->window()));
  EXPECT_TRUE(IsWindowVisible(kyedDrawingStatusBar(second)->window()));
}

// A host that never closed its drawing ends with its bar and window still
// there: they end before the window system, so the program exits cleanly.
TEST(KyEdStatusBarExitTest, ADrawingLeftOpenAtExitEndsCleanly)
{
  // A fresh program, whose statics are made in this test's order alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static RecordingPane pane("kept");
        KyApDocument* doc = kyDocManagerPtr()->newDocument("left.qdf");
        kyedDrawingStatusBar(doc)->Insert(0, &pane);
        kyedDrawingStatusBar(doc)->Update();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KyStatusBarItem, TheHostKeepsNoIntegersAndNoSettingsForAnItem)
{
  KyPane pane;
  pane.SetFirstInteger(3);
  pane.SetSecondInteger(4);
  EXPECT_EQ(pane.FirstInteger(), 0);
  EXPECT_EQ(pane.SecondInteger(), 0);
  EXPECT_FALSE(pane.ShowTraySettingsDialog());
  EXPECT_TRUE(pane.IsVisible());
  pane.SetToolTipText("Display configuration");
  EXPECT_EQ(pane.ToolTipText(), "Display configuration");
}

} // namespace
