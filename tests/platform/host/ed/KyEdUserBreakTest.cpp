// KyEdUserBreakTest.cpp - the user's break: posted, taken once, held back
// while breaks are off; an Escape typed meanwhile posts it, and what the
// host draws for a view stops at it.
#include "KyEdUserBreak.h"

#include <gtest/gtest.h>

#include "KyGiRecorder.h"
#include "KyWinUser.h"

namespace {

class KyEdUserBreakTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    kyedEnableUsrbrk();
    while (kyedUsrbrk()) {
    }
    MSG left;
    while (PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  static void typeKey(UINT key) { PostMessage(nullptr, WM_KEYDOWN, key, 0); }
  static bool keyWaits(UINT key)
  {
    MSG next;
    return PeekMessage(&next, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && next.wParam == key;
  }
};

TEST_F(KyEdUserBreakTest, ABreakIsTakenOnceAndOnlyWhileBreaksAreOn)
{
  EXPECT_FALSE(kyedUsrbrk()) << "none posted";
  kyedPostUsrbrk();
  EXPECT_TRUE(kyedUsrbrk());
  EXPECT_FALSE(kyedUsrbrk()) << "taken";

  kyedPostUsrbrk();
  kyedDisableUsrbrk();
  EXPECT_TRUE(kyedIsUsrbrkDisabled());
  EXPECT_FALSE(kyedUsrbrk()) << "held back while off";
  kyedEnableUsrbrk();
  EXPECT_FALSE(kyedIsUsrbrkDisabled());
  EXPECT_TRUE(kyedUsrbrk()) << "still waiting once on again";
}

TEST_F(KyEdUserBreakTest, AnEscapeTypedIsABreakOnlyWhileBreaksAreOn)
{
  typeKey(VK_ESCAPE);
  kyedDisableUsrbrk();
  EXPECT_FALSE(kyedUsrbrk());
  EXPECT_TRUE(keyWaits(VK_ESCAPE)) << "left for whoever reads keys";
  kyedEnableUsrbrk();
  EXPECT_TRUE(kyedUsrbrk());
  EXPECT_FALSE(keyWaits(VK_ESCAPE)) << "taken with the break";
  EXPECT_FALSE(kyedUsrbrk());

  typeKey('A');
  typeKey(VK_ESCAPE);
  EXPECT_FALSE(kyedUsrbrk()) << "another key typed first";
  EXPECT_TRUE(keyWaits('A'));
}

// A view's drawing stops for good at the first break it meets; other
// drawing (pictures kept with the drawing, extents) never breaks.
TEST_F(KyEdUserBreakTest, ADrawForAViewStopsAtTheBreak)
{
  for (const bool breakable : {true, false}) {
    SCOPED_TRACE(breakable ? "a view" : "other drawing");
    KyGiRecorder recorder;
    recorder.setBreakable(breakable);
    recorder.begin();
    EXPECT_FALSE(recorder.viewportDraw().regenAbort());
    typeKey(VK_ESCAPE);
    EXPECT_EQ(recorder.worldDraw().regenAbort(), breakable);
    EXPECT_EQ(recorder.viewportDraw().regenAbort(), breakable) << "and stays broken";
    recorder.end();
    EXPECT_EQ(keyWaits(VK_ESCAPE), !breakable);
  }
}

} // namespace
