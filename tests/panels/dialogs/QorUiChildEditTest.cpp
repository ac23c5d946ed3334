// QorUiChildEditTest.cpp - the edit a list edits a label in, as the user
// types in it: Enter and Esc hand the focus back to the list and change
// nothing, every other key edits as in any edit control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorPanelsModuleTest.h"
#include "QorUiChildEdit.h"

namespace {

// Keys are sent through KyWinDriver to an edit whose parent is a captioned popup, and GetFocus and
// the edit's text are then compared with the expected outcome. One parameterised test runs the key
// sequences of a table against the fixture's windows; a second test builds an edit with no parent.
// The driver is a singleton shared by the whole process, so the fixture resets it on both sides of
// each test.
constexpr int kChildEditId = 6101;

class QorUiChildEditTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // What the driver reports by itself becomes a non-fatal failure of the running test, so the
    // test goes on to its own checks.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // A plain Static plays the list, since the edit needs no more than a parent window that can
    // take the focus. Its caption is what the "window" action looks for.
    ASSERT_TRUE(list.CreateEx(0, "Static", "Labels", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                              {60, 60, 360, 260}, nullptr, 0));
    ASSERT_TRUE(edit.CreateEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 160, 30},
                              &list, kChildEditId));
  }
  void TearDown() override
  {
    // The edit goes first: destroying the parent would take the child's window with it.
    edit.DestroyWindow();
    list.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    // Cleared before each action, so that the text an assertion prints belongs to the action that
    // just failed.
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  CWnd list;
  QorUiChildEdit edit;
  std::string last;
};

// After typing "abc": the keys pressed, who has the keyboard then, the text left.
struct QorChildEditCase {
  const char* name;
  std::vector<std::string> keys;
  bool focusInEdit;
  const char* text;
};
// The caret stands after "abc" when the keys start. Home and Delete therefore remove the "a" and
// leave "bc"; Left and Delete remove the "c" and leave "ab", which Enter then keeps.
const QorChildEditCase kChildEditCases[] = {
    {"enterHandsTheFocusToTheList", {"Enter"}, false, "abc"},
    {"escapeHandsTheFocusToTheList", {"Escape"}, false, "abc"},
    {"otherKeysEditAsUsual", {"Home", "Delete"}, true, "bc"},
    {"editingGoesOnUntilEnter", {"Left", "Delete", "Enter"}, false, "ab"},
};

class QorUiChildEditKeys : public QorUiChildEditTest,
                           public ::testing::WithParamInterface<QorChildEditCase> {};

TEST_P(QorUiChildEditKeys, TheKeyEndsOrEditsAsTheUserExpects)
{
  const QorChildEditCase& c = GetParam();
  ASSERT_TRUE(act({"window", "Labels"})) << last;
  ASSERT_TRUE(act({"set", std::to_string(kChildEditId), "abc"})) << last;
  for (const std::string& key : c.keys)
    ASSERT_TRUE(act({"key", key})) << last;
  EXPECT_EQ(GetFocus(), c.focusInEdit ? edit.m_hWnd : list.m_hWnd);
  EXPECT_EQ(kyWinText(edit.m_hWnd), c.text);
}

INSTANTIATE_TEST_SUITE_P(Keys, QorUiChildEditKeys, ::testing::ValuesIn(kChildEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiChildEditTest, WithoutAParentEnterLeavesTheFocusWhereItIs)
{
  QorUiChildEdit alone;
  ASSERT_TRUE(alone.CreateEx(0, "Edit", "alone", WS_POPUP | WS_VISIBLE | WS_BORDER,
                             {400, 60, 560, 80}, nullptr, 0));
  // The focus is set directly because the fixture's own windows are open too, and the key goes to
  // the window that has the keyboard.
  alone.SetFocus();
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  EXPECT_EQ(GetFocus(), alone.m_hWnd);
  EXPECT_EQ(kyWinText(alone.m_hWnd), "alone");
  alone.DestroyWindow();
}

} // namespace
