// QorUiDlgDropdownTest.cpp - the pop-up of a drop-down button driven as the
// user drives it: shown top-most where asked and kept on the screen, closed
// by its keys (but not those a combo box takes), by OK, which tells the
// button, and by another window taking over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "KyWinUser.h"
#include "QorEditBoxDist.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorUiDlgSmall.h"

namespace {

constexpr int kDropdownName = 4001;
constexpr int kDropdownKind = 4002;

/// The characters the drop-down button was sent.
std::vector<WPARAM> gDropdownOwnerChars;
WNDPROC gDropdownButtonProc = nullptr;
LRESULT CALLBACK dropdownOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CHAR)
    gDropdownOwnerChars.push_back(wParam);
  return CallWindowProc(gDropdownButtonProc, window, message, wParam, lParam);
}

class QorTestDropdown : public QorUiDlgDropdown {
public:
  QorTestDropdown(HWND owner) : QorUiDlgDropdown(owner, 402) {}
  /// The template is the test's own.
  BOOL Create(UINT templateId, CWnd* parent) override
  {
    QorRmResourceSwitch resources("QorPanelsTest");
    return CDialog::Create(templateId, parent);
  }
};

class QorUiDlgDropdownTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    frame = CreateWindowEx(0, "Static", "Walls", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    button = CreateWindowEx(0, "Button", "Kind", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 150,
                            20, frame, nullptr, nullptr, nullptr);
    gDropdownOwnerChars.clear();
    gDropdownButtonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dropdownOwnerProc)));
    popup = std::make_unique<QorTestDropdown>(button);
    ASSERT_TRUE(popup->Create(402, CWnd::FromHandle(frame)));
  }
  void TearDown() override
  {
    popup.reset();
    DestroyWindow(frame);
    KyWinDriver::instance().reset();
    QorPanelsModuleTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  RECT place() const
  {
    RECT r;
    ::GetWindowRect(popup->m_hWnd, &r);
    return r;
  }
  bool shown() const { return IsWindowVisible(popup->m_hWnd) != FALSE; }

  QorPanelsResourceDir mResources;
  HWND frame = nullptr;
  HWND button = nullptr;
  std::unique_ptr<QorTestDropdown> popup;
  std::string last;
};

TEST_F(QorUiDlgDropdownTest, ItOpensTopMostWhereAskedWithTheFocusOnItsFirstControl)
{
  popup->showAt(SW_SHOW, 110, 130);
  EXPECT_TRUE(shown());
  EXPECT_EQ(place().left, 110);
  EXPECT_EQ(place().top, 130);
  EXPECT_TRUE(GetWindowLong(popup->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetFocus(), GetDlgItem(popup->m_hWnd, kDropdownName));
}

TEST_F(QorUiDlgDropdownTest, PastTheScreensRightEdgeItLinesUpWithTheButtonsRightEdge)
{
  const int x = GetSystemMetrics(SM_CXSCREEN) - 50;
  popup->showAt(SW_SHOW, x, 130);
  const int width = place().right - place().left;
  EXPECT_EQ(place().left, x + 150 - width);
}

struct QorDropdownKeyCase {
  const char* name;
  int focus; // the control that has the keyboard
  const char* key;
  bool closes;
};
const QorDropdownKeyCase kDropdownKeyCases[] = {
    {"escape", kDropdownName, "Escape", true},
    {"altDown", kDropdownName, "Alt+Down", true},
    {"f4", kDropdownName, "F4", true},
    {"f4InTheComboBox", kDropdownKind, "F4", false},
    {"altDownInTheComboBox", kDropdownKind, "Alt+Down", false},
    {"down", kDropdownName, "Down", false},
};

class QorUiDlgDropdownKeys : public QorUiDlgDropdownTest,
                             public ::testing::WithParamInterface<QorDropdownKeyCase> {};

TEST_P(QorUiDlgDropdownKeys, ItsKeysCloseItAndGiveTheButtonTheKeyboard)
{
  const QorDropdownKeyCase& c = GetParam();
  popup->showAt(SW_SHOW, 110, 130);
  SetFocus(GetDlgItem(popup->m_hWnd, c.focus));
  ASSERT_TRUE(act({"key", c.key})) << last;
  EXPECT_EQ(shown(), !c.closes);
  if (c.closes) {
    EXPECT_EQ(GetFocus(), button);
  }
  // The button itself stays.
  EXPECT_TRUE(IsWindow(button));
}

INSTANTIATE_TEST_SUITE_P(Keys, QorUiDlgDropdownKeys, ::testing::ValuesIn(kDropdownKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgDropdownTest, OkTellsTheButtonWithAnEnterAndCloses)
{
  popup->showAt(SW_SHOW, 110, 130);
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_FALSE(shown());
  EXPECT_EQ(gDropdownOwnerChars, std::vector<WPARAM>{VK_RETURN});
}

TEST_F(QorUiDlgDropdownTest, AnotherWindowTakingOverClosesItButTheButtonDoesNot)
{
  popup->showAt(SW_SHOW, 110, 130);
  popup->SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(button));
  ASSERT_TRUE(act({"wait", "10"})) << last;
  EXPECT_TRUE(shown());
  HWND other = CreateWindowEx(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                              nullptr, nullptr, nullptr);
  popup->SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other));
  ASSERT_TRUE(act({"wait", "10"})) << last;
  EXPECT_FALSE(shown());
  DestroyWindow(other);
}

TEST_F(QorUiDlgDropdownTest, EnterInItsLengthBoxClosesItWithOk)
{
  QorEditBoxDist length("Length", QorEditBoxDist::kAny);
  ASSERT_TRUE(length.SubclassDlgItem(kDropdownName, popup.get()));
  popup->showAt(SW_SHOW, 110, 130);
  ASSERT_TRUE(act({"set", std::to_string(kDropdownName), "25"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  EXPECT_FALSE(shown());
  EXPECT_DOUBLE_EQ(length.value(), 25);
  EXPECT_EQ(gDropdownOwnerChars, std::vector<WPARAM>{VK_RETURN});
  length.UnsubclassWindow();
}

TEST_F(QorUiDlgDropdownTest, TheButtonShowsTheTextItIsGiven)
{
  popup->setOwnerText("Party wall");
  EXPECT_EQ(kyWinText(button), "Party wall");
}

} // namespace
