// KyWinListControlsTest.cpp - list boxes and combo boxes: items, finding,
// sorting and data, and the notifications a user's choice sends, in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyWinDialogFixture.h"
#include "KyWinGolden.h"

namespace {

struct Notice {
  int id;
  WORD code;
  std::string text; // the control's own text when the notice came
  LRESULT current;  // the combo's selection when the notice came
};

std::vector<Notice> gNotices;

INT_PTR CALLBACK stylesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    for (const char* style : {"Brick", "Stud", "Block", "Curtain"})
      SendDlgItemMessage(dialog, 3001, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    for (int id : {3002, 3003})
      for (const char* layer : {"A-WALL", "A-WALL-FIRE", "A-GLAZ"})
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(layer));
    SendDlgItemMessage(dialog, 3002, CB_SETITEMDATA, 2, 2024);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) >= 3001 && LOWORD(wParam) <= 3003) {
    const WORD code = HIWORD(wParam);
    if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS &&
        !(LOWORD(wParam) == 3001 && code >= LBN_SETFOCUS))
      gNotices.push_back({LOWORD(wParam), code, kyWinText(reinterpret_cast<HWND>(lParam)),
                          SendMessage(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0)});
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

class KyWinListControlsTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    gNotices.clear();
    dialog = open(103, stylesProc);
    ASSERT_NE(dialog, nullptr);
  }
  HWND dialog = nullptr;
};

TEST_F(KyWinListControlsTest, ComboChoiceChangesTheSelectionBeforeItIsConfirmed)
{
  ShowWindow(dialog, SW_SHOW);
  ASSERT_TRUE(act({"select", "3002", "A-GLAZ"})) << last;
  // Whoever hears the confirmation reads the chosen item as the selection:
  // pages that listen only to CBN_SELENDOK depend on it.
  struct Expected {
    WORD code;
    LRESULT current;
  };
  const std::vector<Expected> expected = {
      {CBN_DROPDOWN, -1}, {CBN_SELCHANGE, 2}, {CBN_SELENDOK, 2}, {CBN_CLOSEUP, 2}};
  ASSERT_EQ(gNotices.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gNotices[i].code, expected[i].code) << i;
    EXPECT_EQ(gNotices[i].current, expected[i].current) << i;
  }
  EXPECT_EQ(SendDlgItemMessage(dialog, 3002, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(dialog, 3002, CB_GETITEMDATA, 2, 0), 2024);
  EXPECT_EQ(kyWinText(GetDlgItem(dialog, 3002)), "A-GLAZ");
  // Choosing the same item again confirms it but changes nothing.
  gNotices.clear();
  ASSERT_TRUE(act({"select", "3002", "#2"}));
  for (const Notice& n : gNotices)
    EXPECT_NE(n.code, CBN_SELCHANGE);
  // A drop-down's own text follows only after the selection-change notice.
  gNotices.clear();
  ASSERT_TRUE(act({"select", "3003", "A-WALL-FIRE"}));
  for (const Notice& n : gNotices)
    if (n.code == CBN_SELCHANGE) {
      EXPECT_EQ(n.text, "");
    }
  EXPECT_EQ(kyWinText(GetDlgItem(dialog, 3003)), "A-WALL-FIRE");
  // The dialog as it looks now: the list's and the combos' choices shown.
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / "KyWinListControlsTest-styles.png";
  ASSERT_TRUE(act({"select", "3001", "Block"}));
  ASSERT_TRUE(act({"snapshot", picture.string()})) << last;
  EXPECT_EQ(kyWinDifferingPixels(picture, kyWinGolden("styles.png", picture)), 0);
  std::filesystem::remove(picture);
}

TEST_F(KyWinListControlsTest, ProgramSelectionIsSilentUserSelectionIsNot)
{
  ShowWindow(dialog, SW_SHOW);
  HWND list = GetDlgItem(dialog, 3001);
  // Sorted insertion: the list has LBS_NOTIFY but no LBS_SORT, so items keep their order.
  char text[32];
  SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Block");
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
  EXPECT_TRUE(gNotices.empty());
  ASSERT_TRUE(act({"select", "3001", "Curtain"})) << last;
  ASSERT_EQ(gNotices.size(), 1u);
  EXPECT_EQ(gNotices[0].code, LBN_SELCHANGE);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 9, 0), LB_ERR); // out of range clears the selection
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_FALSE(act({"select", "3001", "Glass"}));
  EXPECT_EQ(last, "control 3001 has no item Glass");
  EXPECT_FALSE(act({"select", "IDOK", "#0"}));
  EXPECT_EQ(last, "control IDOK has no items");
}

struct FindCase {
  const char* name;
  UINT message;
  int start;
  const char* text;
  LRESULT want;
};

const FindCase kFinds[] = {
    {"prefix", LB_FINDSTRING, -1, "b", 0},
    {"prefixAfterStart", LB_FINDSTRING, 0, "b", 2},
    {"wrapsAround", LB_FINDSTRING, 2, "b", 0},
    {"caseless", LB_FINDSTRING, -1, "CUR", 3},
    {"exactNeedsWhole", LB_FINDSTRINGEXACT, -1, "Stu", LB_ERR},
    {"exact", LB_FINDSTRINGEXACT, -1, "stud", 1},
    {"none", LB_FINDSTRING, -1, "Z", LB_ERR},
};

TEST_F(KyWinListControlsTest, FindingItemsByText)
{
  HWND list = GetDlgItem(dialog, 3001);
  for (const FindCase& c : kFinds) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendMessage(list, c.message, static_cast<WPARAM>(c.start),
                          reinterpret_cast<LPARAM>(c.text)),
              c.want);
  }
}

TEST_F(KyWinListControlsTest, SortedListsInsertInOrderAndDumpShowsItems)
{
  HWND sorted = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | LBS_SORT, 0, 0, 50, 50,
                               dialog, reinterpret_cast<HMENU>(77), nullptr, nullptr);
  for (const char* t : {"beta", "Alpha", "gamma"})
    SendMessage(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Beta2")), 2);
  EXPECT_EQ(SendMessage(sorted, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(sorted, LB_DELETESTRING, 7, 0), LB_ERR);
  SendMessage(sorted, LB_SETCURSEL, 0, 0);
  const std::string dump = KyWinDriver::instance().dump(dialog);
  EXPECT_NE(
      dump.find(
          "  ListBox id=77 (0,0)-(50,50) \"\"\n    item 0 \"beta\" selected\n    item 1 \"Beta2\"\n"
          "    item 2 \"gamma\"\n"),
      std::string::npos)
      << dump;
  // A closed drop-down combo shows one line, whatever the template's height.
  RECT r;
  GetWindowRect(GetDlgItem(dialog, 3002), &r);
  EXPECT_EQ(r.bottom - r.top, 21);
}

TEST_F(KyWinListControlsTest, DropDownComboKeepsItsTextWhenTheDialogSelectsItAndTypingReplacesIt)
{
  HWND combo = GetDlgItem(dialog, 3003);
  SetWindowText(combo, "A-WALL-NEW");
  // Tabbing onto it selects all its text, which stays until something is typed.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
  EXPECT_EQ(kyWinText(combo), "A-WALL-NEW");
  SendMessage(combo, WM_CHAR, 'X', 0);
  EXPECT_EQ(kyWinText(combo), "X");
  SendMessage(combo, WM_CHAR, 'Y', 0);
  EXPECT_EQ(kyWinText(combo), "XY");
  SendMessage(combo, EM_SETSEL, 0, -1);
  SendMessage(combo, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(kyWinText(combo), "");
}

} // namespace
