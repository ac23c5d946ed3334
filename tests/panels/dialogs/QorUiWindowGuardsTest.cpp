// QorUiWindowGuardsTest.cpp - modal safety puts windows back once; modeless
// references are cleared only where they still point at the dialog; the wait
// cursor shows for its scope, nested ones too, and the cursor before it
// comes back.
#include <gtest/gtest.h>

#include "KyUiHostWindows.h"
#include "KyWinDialogFixture.h"
#include "KyWinResources.h"
#include "QorUiWindowGuards.h"

namespace {

class QorUiWindowGuardsTest : public KyWinDialogFixture {
protected:
  HWND openWindow(const char* caption)
  {
    HWND window = CreateWindowEx(0, "#32770", caption, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    return window;
  }
};

TEST_F(QorUiWindowGuardsTest, TheActiveWindowIsDisabledForTheScopeAndRestoredOnce)
{
  HWND palette = openWindow("Palette");
  ASSERT_NE(palette, nullptr);
  SetActiveWindow(palette);
  HWND frame = kyedGetKymoFrame()->GetSafeHwnd();
  const BOOL frameEnabled = IsWindowEnabled(frame);
  {
    QorKymoModalSafety safety;
    EXPECT_FALSE(IsWindowEnabled(palette));
    // The dialog's own code disables the frame and activates itself meanwhile.
    EnableWindow(frame, FALSE);
    HWND dialog = openWindow("Dialog");
    SetActiveWindow(dialog);
    safety.restore();
    EXPECT_TRUE(IsWindowEnabled(palette));
    EXPECT_EQ(GetActiveWindow(), palette);
    EXPECT_EQ(IsWindowEnabled(frame), frameEnabled);
    // A second restore changes nothing.
    EnableWindow(palette, FALSE);
    safety.restore();
    EXPECT_FALSE(IsWindowEnabled(palette));
    DestroyWindow(dialog);
  }
  EXPECT_FALSE(IsWindowEnabled(palette)) << "the destructor does not restore again";
  DestroyWindow(palette);
}

TEST_F(QorUiWindowGuardsTest, WithoutAnActiveWindowOnlyTheMainFrameIsRestored)
{
  SetActiveWindow(nullptr);
  HWND frame = kyedGetKymoFrame()->GetSafeHwnd();
  const BOOL frameEnabled = IsWindowEnabled(frame);
  {
    QorKymoModalSafety safety;
    EnableWindow(frame, !frameEnabled);
  }
  EXPECT_EQ(IsWindowEnabled(frame), frameEnabled);
}

TEST(QorUiModelessDlgRefGuardTest, OnlyReferencesToTheDialogAreCleared)
{
  CWnd dialog, other;
  CWnd* kept = &dialog;
  CWnd* changed = &dialog;
  CWnd* alsoKept = &dialog;
  {
    QorUiModelessDlgRefGuard guard(&dialog);
    guard.addReference(&kept);
    guard.addReference(&changed);
    changed = &other;
  }
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(changed, &other) << "changed to another dialog: left alone";
  EXPECT_EQ(alsoKept, &dialog) << "never registered";
}

TEST(QorWaitCursorTest, TheWaitCursorShowsForItsScopeAndTheOneBeforeComesBack)
{
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand, wait);
  EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), hand) << "system cursors are shared";
  const HCURSOR before = SetCursor(hand);
  {
    QorWaitCursor outer;
    EXPECT_EQ(GetCursor(), wait);
    {
      QorWaitCursor inner;
      EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), wait) << "each waiter puts back what it found";
  }
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(before);
}

} // namespace
