// QorUiDlgChildTest.cpp - children shown over a placeholder as a page shows
// them: prepared hidden as tab stops of the page, switched with their data
// handed over (saved, hidden, shown and reloaded, also for the child shown
// already), made again after their window went, refreshed without a new
// one; and the keyboard and commands of a child inside a page and inside a
// product dialog.
#include <string>
#include <vector>

#include "KyWinUser.h"
#include "QorTazmirApp.h"
#include "QorUiDlgChild.h"
#include "QorZelmModuleTest.h"

namespace {

/// A child of a small template, counting its data exchanges: "save" or "load".
class CountingChild : public QorUiDlgChild {
public:
  explicit CountingChild(UINT templateId = 28658) : QorUiDlgChild(qorTazmirApp(), templateId) {}
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgChild::DoDataExchange(dx);
    exchanges.push_back(dx->m_bSaveAndValidate ? "save" : "load");
  }
  std::vector<std::string> exchanges;
};

/// A product dialog hosting children, counting what its children make it save.
class CountingHost : public QorUiDlgBase {
public:
  CountingHost() : QorUiDlgBase(qorTazmirApp(), 28658) {}
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgBase::DoDataExchange(dx);
    saves += dx->m_bSaveAndValidate ? 1 : 0;
  }
  int saves = 0;
};

class QorUiDlgChildTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    ASSERT_TRUE(
        mPage.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}, nullptr, 0));
    ASSERT_TRUE(
        mPlaceholder.CreateEx(0, "Static", "", WS_CHILD, RECT{100, 20, 400, 220}, &mPage, 28706));
  }
  void TearDown() override
  {
    mPage.DestroyWindow();
    QorZelmModuleTest::TearDown();
  }
  /// The child's rectangle in the page.
  RECT placeOf(CWnd& child) const
  {
    RECT r;
    child.GetWindowRect(&r);
    mPage.ScreenToClient(&r);
    return r;
  }
  /// The parent or one of its own controls has the keyboard (a dialog hands
  /// it on to its first control), none of the child's.
  static bool parentHasKeyboard(const CWnd& parent, const CWnd& child)
  {
    const HWND focus = GetFocus();
    return (focus == parent.m_hWnd || IsChild(parent.m_hWnd, focus)) && focus != child.m_hWnd &&
           !IsChild(child.m_hWnd, focus);
  }
  CWnd mPage;
  CWnd mPlaceholder;
  QorUiChildHandler mHandler{&mPage, &mPlaceholder};
};

TEST_F(QorUiDlgChildTest, APreparedChildIsAHiddenTabStopOfThePage)
{
  CountingChild child;
  EXPECT_FALSE(mHandler.prepareChild(nullptr));
  CountingChild noTemplate(0);
  EXPECT_FALSE(mHandler.prepareChild(&noTemplate));
  EXPECT_EQ(noTemplate.m_hWnd, nullptr) << "left uncreated";
  ASSERT_TRUE(mHandler.prepareChild(&child));
  ASSERT_NE(child.m_hWnd, nullptr);
  EXPECT_FALSE(child.IsWindowVisible());
  EXPECT_EQ(child.GetParent(), &mPage);
  EXPECT_TRUE(child.GetStyle() & WS_TABSTOP);
  child.DestroyWindow();
  ASSERT_TRUE(mHandler.prepareChild(&child)) << "made again after its window went";
  EXPECT_NE(child.m_hWnd, nullptr);
  child.DestroyWindow();
}

TEST_F(QorUiDlgChildTest, SwitchingHandsTheDataOverAndShowsTheNewChildAtThePlaceholder)
{
  CountingChild first, second;
  const RECT place = {100, 20, 400, 220};
  const struct {
    const char* name;
    CountingChild* from;
    CountingChild* to;
    bool answer;
    std::vector<std::string> firstExchanges, secondExchanges;
    bool firstShown, secondShown;
  } steps[] = {
      // A child made now loads its controls as it opens, then once shown.
      {"the first shown", nullptr, &first, true, {"load", "load"}, {}, true, false},
      {"on to the second", &first, &second, true, {"save"}, {"load", "load"}, false, true},
      {"the shown one again", &second, &second, true, {}, {"save", "load"}, false, true},
      {"no new one: the old one refreshed", &second, nullptr, false, {}, {"load"}, false, true},
      {"neither", nullptr, nullptr, false, {}, {}, false, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    first.exchanges.clear();
    second.exchanges.clear();
    EXPECT_EQ(mHandler.switchChild(s.from, s.to), s.answer);
    EXPECT_EQ(first.exchanges, s.firstExchanges);
    EXPECT_EQ(second.exchanges, s.secondExchanges);
    EXPECT_EQ(first.m_hWnd && first.IsWindowVisible(), s.firstShown);
    EXPECT_EQ(second.m_hWnd && second.IsWindowVisible(), s.secondShown);
    if (s.to) {
      const RECT at = placeOf(*s.to);
      EXPECT_EQ(at.left, place.left);
      EXPECT_EQ(at.top, place.top);
      EXPECT_EQ(at.right, place.right);
      EXPECT_EQ(at.bottom, place.bottom);
    }
  }
  first.DestroyWindow();
  second.DestroyWindow();
}

TEST_F(QorUiDlgChildTest, InAPageOnlyTheFocusMovesAndInAProductDialogCommandsSaveIt)
{
  CountingHost host;
  ASSERT_TRUE(host.Create(28658, &mPage));
  const struct {
    const char* name;
    CWnd* parent;
    int saves;
  } hosts[] = {{"a page", &mPage, 0}, {"a product dialog", &host, 1}};
  for (const auto& h : hosts) {
    SCOPED_TRACE(h.name);
    CountingChild child;
    QorUiChildHandler handler(h.parent, nullptr);
    ASSERT_TRUE(handler.prepareChild(&child));
    child.ShowWindow(SW_SHOW);
    host.saves = 0;
    child.SendMessage(WM_COMMAND, MAKEWPARAM(28617, BN_CLICKED), 0);
    EXPECT_EQ(host.saves, h.saves) << "a command in the child";
    child.SetFocus();
    child.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_TRUE(parentHasKeyboard(*h.parent, child)) << "Alt gives the parent the keyboard";
    child.SetFocus();
    kyWinSetKeyDown(VK_CONTROL, true);
    kyWinSetKeyDown(VK_TAB, true);
    child.SendMessage(WM_CTLCOLORSTATIC, 0, 0);
    kyWinSetKeyDown(VK_CONTROL, false);
    kyWinSetKeyDown(VK_TAB, false);
    EXPECT_TRUE(parentHasKeyboard(*h.parent, child)) << "Ctrl+Tab leaves the child";
    child.DestroyWindow();
  }
  host.DestroyWindow();
}

} // namespace
