// QorUiFvPaneFixture.h - a parameter pane of the component editor driven as
// the user drives it: through the UI driver's set, key, click and select,
// with the pane's controls read back from their windows.
#pragma once
#include <string>

#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorUiDocGaCompFixture.h"

namespace {

class QorUiFvPaneTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    host.ShowWindow(SW_SHOW);
    roomForTheLowerPane();
    failedBefore = KyWinDriver::instance().failures();
  }
  void TearDown() override
  {
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore) << last;
    QorUiDocGaPanesTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    const bool done = KyWinDriver::instance().perform(action, output, last);
    EXPECT_TRUE(done) << last;
    return done;
  }
  /// Typed into the box and committed with Enter.
  void type(int box, const std::string& text)
  {
    act({"set", std::to_string(box), text});
    act({"key", "Enter"});
  }
  /// Typed, committed and refused with a message, then given up with Escape.
  void typeRefused(int box, const std::string& text)
  {
    KyWinDriver::instance().queue({"answer", "ok"});
    type(box, text);
    act({"key", "Escape"});
  }
  void click(int id) { act({"click", std::to_string(id)}); }
  /// The middle of a list line's label, `down` pixels lower, as the driver's "X,Y".
  static std::string labelMiddle(HWND list, int line, int down = 0)
  {
    RECT r{};
    r.left = LVIR_LABEL;
    ::SendMessage(list, LVM_GETITEMRECT, WPARAM(line), reinterpret_cast<LPARAM>(&r));
    return std::to_string(r.left + 4) + "," + std::to_string((r.top + r.bottom) / 2 + down);
  }
  HWND item(int id) const { return ::GetDlgItem(pane(2)->m_hWnd, id); }
  std::string text(int id) const { return pane(2)->GetDlgItemText(id); }
  bool enabled(int id) const { return ::IsWindowEnabled(item(id)); }
  bool visible(int id) const { return ::IsWindowVisible(item(id)); }
  bool checked(int id) const { return ::SendMessage(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  /// The hints the recording view heard since the last `forget`.
  void forget() { view.heard_.clear(); }
  bool heard(int hint) const
  {
    return std::any_of(view.heard_.begin(), view.heard_.end(),
                       [&](const HeardHint& h) { return h.hint == hint; });
  }
  int failedBefore = 0;
  std::string last;
};

} // namespace
