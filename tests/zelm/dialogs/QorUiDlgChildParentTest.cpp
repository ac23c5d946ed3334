// QorUiDlgChildParentTest.cpp - a child dialog and the window it sits in: a
// child shown in one page moves into another page that prepares it, hidden;
// the menu key and the system hot key hand the keyboard to the parent while
// other system commands leave it in the child; Escape pressed in a child
// ends the product dialog hosting it, with 0.
#include <vector>

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorTazmirApp.h"
#include "QorUiDlgChild.h"
#include "QorZelmModuleTest.h"

namespace {

constexpr UINT kSmallTemplate = 28658;

class SmallChild : public QorUiDlgChild {
public:
  SmallChild() : QorUiDlgChild(qorTazmirApp(), kSmallTemplate) {}
};

/// A product dialog that shows a child as it opens and presses Escape in it.
class EscapedHost : public QorUiDlgBase {
public:
  explicit EscapedHost(CWnd* parent) : QorUiDlgBase(qorTazmirApp(), kSmallTemplate, parent) {}
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    QorUiChildHandler handler(this, nullptr);
    if (handler.prepareChild(&child)) {
      child.ShowWindow(SW_SHOW);
      kyWinSetKeyDown(VK_ESCAPE, true);
      // The child looks at the keyboard as it draws its static controls.
      child.SendMessage(WM_CTLCOLORSTATIC, 0, 0);
      kyWinSetKeyDown(VK_ESCAPE, false);
    }
    return TRUE;
  }
  SmallChild child;
};

class QorUiDlgChildParentTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    KyWinDriver::instance().reset();
    for (CWnd* page : {&mPage, &mOtherPage})
      ASSERT_TRUE(
          page->CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 300}, nullptr, 0));
  }
  void TearDown() override
  {
    mPage.DestroyWindow();
    mOtherPage.DestroyWindow();
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  CWnd mPage;
  CWnd mOtherPage;
};

TEST_F(QorUiDlgChildParentTest, AChildShownInOnePageMovesHiddenIntoThePageThatPreparesIt)
{
  SmallChild child;
  QorUiChildHandler first(&mPage, nullptr), second(&mOtherPage, nullptr);
  ASSERT_TRUE(first.prepareChild(&child));
  child.ShowWindow(SW_SHOW);
  ASSERT_TRUE(second.prepareChild(&child));
  EXPECT_EQ(child.GetParent(), &mOtherPage);
  EXPECT_TRUE(IsChild(mOtherPage.m_hWnd, child.m_hWnd));
  EXPECT_FALSE(IsChild(mPage.m_hWnd, child.m_hWnd));
  EXPECT_FALSE(child.IsWindowVisible());
  child.DestroyWindow();
}

TEST_F(QorUiDlgChildParentTest, ReparentingAnswersTheWindowTheChildLeft)
{
  SmallChild child;
  EXPECT_EQ(QorUiChildHandler::setParentWindow(&child, &mPage), nullptr) << "no window yet";
  QorUiChildHandler handler(&mPage, nullptr);
  ASSERT_TRUE(handler.prepareChild(&child));
  EXPECT_EQ(QorUiChildHandler::setParentWindow(&child, &mOtherPage), &mPage);
  EXPECT_EQ(child.GetParent(), &mOtherPage);
  EXPECT_EQ(QorUiChildHandler::setParentWindow(nullptr, &mPage), nullptr);
  child.DestroyWindow();
}

TEST_F(QorUiDlgChildParentTest, TheMenuKeyAndTheHotKeyHandTheKeyboardToThePage)
{
  const struct {
    const char* name;
    UINT command;
    bool pageHasKeyboard;
  } commands[] = {
      {"the menu key", SC_KEYMENU, true},
      {"the system hot key", SC_HOTKEY, true},
      {"restoring the window", SC_RESTORE, false},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    SmallChild child;
    QorUiChildHandler handler(&mPage, nullptr);
    ASSERT_TRUE(handler.prepareChild(&child));
    child.ShowWindow(SW_SHOW);
    child.SetFocus();
    child.SendMessage(WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(GetFocus() == mPage.m_hWnd, c.pageHasKeyboard);
    child.DestroyWindow();
  }
}

TEST_F(QorUiDlgChildParentTest, EscapeInAChildEndsTheHostingProductDialogWithZero)
{
  EscapedHost host(&mPage);
  // Were the child to leave the host open, it would be cancelled here.
  KyWinScript().key("Escape");
  EXPECT_EQ(host.DoModal(), 0);
}

} // namespace
