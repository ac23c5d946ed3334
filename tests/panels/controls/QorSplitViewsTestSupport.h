// QorSplitViewsTestSupport.h - the panel module loaded, the test's own
// templates, the scripted user, and a dialog of the test's own holding a
// placeholder and two notes one above the other.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "KyAfxFrame.h"
#include "KyWinDriver.h"
#include "KyWinResources.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"

inline constexpr int kSplitTemplate = 420;
inline constexpr UINT kPlaceholder = 4201;
inline constexpr UINT kAbove = 4202;
inline constexpr UINT kBelow = 4203;

/// The test's dialog, modeless; it records the messages the test watches.
class SplitTestDialog : public CDialog {
public:
  SplitTestDialog() : CDialog(kSplitTemplate) {}
  ~SplitTestDialog() override
  {
    if (GetSafeHwnd())
      DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (onMessage)
      onMessage(message);
    return CDialog::WindowProc(message, wParam, lParam);
  }
  std::function<void(UINT)> onMessage;
};

class QorSplitViewsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    KyAfxResourceScope scope(kyWinResourceModule("QorPanelsTest"));
    ASSERT_TRUE(dialog.Create(kSplitTemplate));
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    if (dialog.GetSafeHwnd())
      dialog.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  /// Performs a scripted action on the test's dialog.
  bool act(const KyWinAction& action)
  {
    std::string output, error;
    const bool done = KyWinDriver::instance().perform({"window", "Split test"}, output, error) &&
                      KyWinDriver::instance().perform(action, output, error);
    EXPECT_EQ(error, "");
    return done;
  }
  /// A window's rectangle in the dialog's client coordinates.
  RECT inDialog(HWND window) const
  {
    RECT r;
    ::GetWindowRect(window, &r);
    dialog.ScreenToClient(&r);
    return r;
  }
  RECT inDialog(UINT id) const
  {
    return inDialog(::GetDlgItem(dialog.m_hWnd, static_cast<int>(id)));
  }
  static int width(const RECT& r) { return r.right - r.left; }
  static int height(const RECT& r) { return r.bottom - r.top; }

  QorPanelsResourceDir mResources;
  SplitTestDialog dialog;
};
