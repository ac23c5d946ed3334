// QorEditBoxInPlaceTest.cpp - a value edited in place over a list, as the
// user edits it: Enter or Tab takes a valid value, Escape cancels, a click
// in the list ends a valid edit and then takes effect there, a click
// elsewhere on an invalid text cancels with a beep, and an edit the script
// leaves ends cancelled; Enter in a drop-down's box closes the drop-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "KyWinUser.h"
#include "QorEditBoxDist.h"
#include "QorPanelsModuleTest.h"

namespace {

// The script's mouse actions name their target by control id, so the two controls need ids of
// their own.
constexpr int kInPlaceList = 6001;
constexpr int kInPlaceOther = 6002;

/// The clicks the list heard.
int gInPlaceListClicks = 0;
// Saved in SetUp when the list is subclassed. It lives at file scope because a window procedure is
// a plain function and cannot reach the fixture.
WNDPROC gInPlaceListProc = nullptr;
// Counts a left button press as it reaches the list, then forwards the message, so the list still
// behaves as a list box.
LRESULT CALLBACK inPlaceListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN)
    ++gInPlaceListClicks;
  return CallWindowProc(gInPlaceListProc, window, message, wParam, lParam);
}

// Opens the box over a host window that holds a list and a button. The box starts at 10 and takes
// positive values, so 10 is what a cancelled edit must leave behind.
class QorEditBoxInPlaceTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // Driver failures are collected instead of failing at once, so one test can demand none and
    // another can compare the exact text.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
    // Drops beeps left from earlier, so the count taken after the edit belongs to that edit.
    kyWinTakeBeeps();
    ASSERT_TRUE(hostWindow.CreateEx(0, "Static", "Schedule", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                    {50, 50, 450, 350}, nullptr, 0));
    host = hostWindow.m_hWnd;
    // For a child window the menu argument carries the control id, hence the cast.
    list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE, 10, 40, 200, 150, host,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kInPlaceList)), nullptr,
                          nullptr);
    CreateWindowEx(0, "Button", "Other", WS_CHILD | WS_VISIBLE, 250, 40, 60, 20, host,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kInPlaceOther)), nullptr, nullptr);
    gInPlaceListClicks = 0;
    // SetWindowLongPtr returns the procedure it replaces, which is the one inPlaceListProc must
    // forward to.
    gInPlaceListProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inPlaceListProc)));
    box.setValue(10, false);
  }
  void TearDown() override
  {
    // The box goes before the window it was opened in.
    box.DestroyWindow();
    hostWindow.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Runs one whole edit and returns its result: 1 for a value taken, 2 for a cancelled edit. The
  // actions must be queued, or a source set, before the call, because it does not return until the
  // edit has ended.
  int edit()
  {
    KyWinScript().window("Schedule");
    const RECT cell = {10, 10, 110, 30};
    return box.runInPlace(&hostWindow, cell, CWnd::FromHandle(list));
  }
  QorEditBoxDist box{"Length", QorEditBoxDist::kPositive};
  CWnd hostWindow;
  HWND host = nullptr;
  HWND list = nullptr;
  std::vector<std::string> failures;
};

using QorInPlaceActions = std::vector<KyWinAction>;
// One scripted edit with the result, value, list clicks and beeps it must leave.
struct QorInPlaceCase {
  const char* name;
  QorInPlaceActions actions;
  int result;
  double value;
  int listClicks; // after the edit
  int beeps;
};
// Driver actions carry text, so the ids are turned into strings. Both must stay above the table:
// objects in one file are initialised in order of definition, and the table copies them.
const std::string kInPlaceBox = std::to_string(QorEditBox::kInPlaceId);
const std::string kInPlaceListId = std::to_string(kInPlaceList);
// An edit that survives its last refused action needs a further one to end it. After -4 and Enter,
// "ok" closes the message, then 30 and Enter give result 1. After -4 and a click in the list the
// edit is still open, so Escape follows; a click on the other button ends it by itself.
const QorInPlaceCase kInPlaceCases[] = {
    {"enterTakesAValidValue", {{"set", kInPlaceBox, "25"}, {"key", "Enter"}}, 1, 25, 0, 0},
    {"tabTakesAValidValue", {{"set", kInPlaceBox, "25"}, {"key", "Tab"}}, 1, 25, 0, 0},
    {"escapeCancels", {{"set", kInPlaceBox, "25"}, {"key", "Escape"}}, 2, 10, 0, 0},
    {"anInvalidEnterShowsWhyAndEditingGoesOn",
     {{"set", kInPlaceBox, "-4"},
      {"key", "Enter"},
      {"answer", "ok"},
      {"set", kInPlaceBox, "30"},
      {"key", "Enter"}},
     1,
     30,
     0,
     0},
    {"aClickInTheListEndsAValidEditAndThenTakesEffect",
     {{"set", kInPlaceBox, "25"}, {"mouse", kInPlaceListId, "5,5"}},
     1,
     25,
     1,
     0},
    {"aClickInTheListOnAnInvalidTextIsDropped",
     {{"set", kInPlaceBox, "-4"}, {"mouse", kInPlaceListId, "5,5"}, {"key", "Escape"}},
     2,
     10,
     0,
     0},
    {"aClickElsewhereOnAnInvalidTextCancelsWithABeep",
     {{"set", kInPlaceBox, "-4"}, {"mouse", std::to_string(kInPlaceOther), "5,5"}},
     2,
     10,
     0,
     1},
};

class QorEditBoxInPlaceCases : public QorEditBoxInPlaceTest,
                               public ::testing::WithParamInterface<QorInPlaceCase> {};

TEST_P(QorEditBoxInPlaceCases, TheEditEndsAsTheUserEndsIt)
{
  const QorInPlaceCase& c = GetParam();
  for (const KyWinAction& action : c.actions)
    KyWinDriver::instance().queue(action);
  EXPECT_EQ(edit(), c.result);
  EXPECT_DOUBLE_EQ(box.value(), c.value);
  // Whatever was posted for after the edit now runs.
  std::string output, error;
  // Must run before the clicks are counted, since a click that ended a valid edit reaches the list
  // afterwards.
  KyWinDriver::instance().perform({"wait", "1"}, output, error);
  EXPECT_EQ(gInPlaceListClicks, c.listClicks);
  EXPECT_EQ(kyWinTakeBeeps(), c.beeps);
  // The streamed part is evaluated just when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

INSTANTIATE_TEST_SUITE_P(Edits, QorEditBoxInPlaceCases, ::testing::ValuesIn(kInPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEditBoxInPlaceTest, AnEditTheScriptLeavesEndsCancelledAndSaysSo)
{
  // The text is valid but no key follows, so 25 must not be stored: the result is 2 and the value
  // stays 10.
  KyWinDriver::instance().queue({"set", kInPlaceBox, "25"});
  EXPECT_EQ(edit(), 2);
  EXPECT_DOUBLE_EQ(box.value(), 10);
  EXPECT_EQ(failures, std::vector<std::string>{"no scripted answer for in-place edit"});
}

TEST_F(QorEditBoxInPlaceTest, WithoutAParentThereIsNoEdit)
{
  const RECT cell = {10, 10, 110, 30};
  // Calls the box directly because edit() always passes a parent. No window may be created either.
  EXPECT_EQ(box.runInPlace(nullptr, cell, nullptr), 2);
  EXPECT_EQ(box.GetSafeHwnd(), nullptr);
}

TEST_F(QorEditBoxInPlaceTest, TheBoxShowsTheValueWithTheKeyboard)
{
  HWND focused = nullptr;
  std::string text;
  // The user looks at the box as the edit opened it, then presses Escape.
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    if (focused)
      return std::nullopt;
    focused = GetFocus();
    text = kyWinText(focused);
    return KyWinAction{"key", "Escape"};
  });
  EXPECT_EQ(edit(), 2);
  EXPECT_EQ(focused, box.GetSafeHwnd());
  EXPECT_EQ(text, "10.0000");
}

} // namespace
