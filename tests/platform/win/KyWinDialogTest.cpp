// KyWinDialogTest.cpp - dialogs from templates: layout in dialog units, Tab
// order and the default button as the template gives them, Enter and Escape,
// and a modal loop that never hangs.
#include "KyWinDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyWinGdi.h"
#include "QorRmDialogTemplate.h"

namespace {

// Dialog procedures are plain callbacks without a user pointer here, so the clicks go into a list
// shared by all tests; SetUp empties it before each one.
struct Commands {
  static std::vector<int>& ids()
  {
    static std::vector<int> list;
    return list;
  }
  /// Records button clicks; OK and Cancel end the dialog. The default focus is kept.
  static INT_PTR CALLBACK proc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
  {
    if (message == WM_INITDIALOG)
      return TRUE;
    // Edit controls send WM_COMMAND too, with codes such as EN_CHANGE in the high word; without
    // this filter, filling a text field could add its id to the list.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
      return FALSE;
    ids().push_back(LOWORD(wParam));
    // The id is recorded before the dialog ends, so a closing button is the last entry. For a
    // modeless dialog the tests go on using the window after this call.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
      EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
};

class KyWinDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("QOR_RESOURCE_DIR", KY_WIN_TEST_RESOURCES, 1);
    kyWinResetUser();
    Commands::ids().clear();
    module = kyWinResourceModule("QorUiTest");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null module.
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override
  {
    // Hooks set by the tests capture their local variables by reference, so they must not outlive
    // the test body.
    kyWinSetModalHooks({});
    kyWinResetUser();
  }
  HWND open(int id)
  {
    return CreateDialogParam(module, MAKEINTRESOURCE(id), nullptr, Commands::proc, 0);
  }
  // Hands a key press straight to the dialog's keyboard handling, aimed at whichever control has
  // the focus now. Nothing is queued or dispatched, so a key that the dialog doesn't take is
  // dropped.
  void key(HWND dialog, UINT vk)
  {
    MSG msg;
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    IsDialogMessage(dialog, &msg);
  }
  HINSTANCE module = nullptr;
};

TEST_F(KyWinDialogTest, ControlsArePlacedInDialogUnitsOfTheShippedFont)
{
  HWND dialog = open(100);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(kyWinText(dialog), "Wall properties");
  EXPECT_EQ(kyWinDialogTemplateId(dialog), 100);
  const LONG units = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(static_cast<std::uintptr_t>(units)), 0);
  // Position and size convert apart, as the template gives them.
  RECT r = {50, 7, 129, 12};
  MapDialogRect(dialog, &r);
  // After mapping, right and bottom still hold a width and a height. Mapping edges instead could
  // round differently: with a horizontal base unit of 7, 50 and 129 give 88 + 226 = 314, but their
  // sum 179 gives 313.
  r.right += r.left;
  r.bottom += r.top;
  RECT edit;
  GetWindowRect(GetDlgItem(dialog, 1001), &edit);
  // GetWindowRect answers in screen coordinates, while the template counts from the client area's
  // corner, below any caption.
  POINT origin = {0, 0};
  ClientToScreen(dialog, &origin);
  OffsetRect(&edit, -origin.x, -origin.y);
  EXPECT_TRUE(EqualRect(&edit, &r));
  RECT client;
  GetClientRect(dialog, &client);
  // The template's 186 by 104 units describe the client area, so the frame is left out of the
  // comparison.
  RECT size = {0, 0, 186, 104};
  MapDialogRect(dialog, &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
}

TEST_F(KyWinDialogTest, TabOrderFollowsTheTemplate)
{
  HWND dialog = open(100);
  ASSERT_NE(dialog, nullptr);
  // The first tab stop has the focus; disabled controls, statics and all but
  // the group's first radio button are skipped.
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1001);
  std::vector<int> order;
  // Five presses reach the remaining stops and the sixth wraps round to 1001. The radio button
  // 1006 doesn't appear, as only arrows reach it.
  for (int i = 0; i < 6; ++i) {
    key(dialog, VK_TAB);
    order.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ(order, (std::vector<int>{1002, 1004, 1005, IDOK, IDCANCEL, 1001}));
  // The message carries no Shift state, so the key is held down separately. It must be released
  // again, or later Tabs would run backwards.
  kyWinSetKeyDown(VK_SHIFT, true);
  key(dialog, VK_TAB);
  kyWinSetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
  // Arrows move within the radio group and check as they go.
  SetFocus(GetDlgItem(dialog, 1005));
  key(dialog, VK_RIGHT);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1006);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1006), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1005), BST_UNCHECKED);
}

TEST_F(KyWinDialogTest, EnterPressesTheTemplatesDefaultButtonAndEscapeCancels)
{
  HWND dialog = open(101);
  ASSERT_NE(dialog, nullptr);
  // The low word of the answer is the button's id and the high word the flag that there is a
  // default.
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(2002, DC_HASDEFID));
  key(dialog, VK_RETURN);
  key(dialog, VK_ESCAPE);
  EXPECT_EQ(Commands::ids(), (std::vector<int>{2002, IDCANCEL}));
  // A new default button takes the default style from the old one.
  SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
  // The button kind is a value in the low style bits, not a single flag, so it is masked out and
  // compared whole.
  EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 2002), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // Enter on a focused push button presses that button.
  SetFocus(GetDlgItem(dialog, 2002));
  // IDCANCEL is the default at this point, so 2002 as the last click shows that the focused button
  // wins.
  key(dialog, VK_RETURN);
  EXPECT_EQ(Commands::ids().back(), 2002);
}

TEST_F(KyWinDialogTest, ModalLoopWithoutAnswersEndsCancelledAndSaysWhich)
{
  std::vector<std::string> unanswered;
  // With no script as the first hook, nobody answers the dialog; the second hook is told which one
  // was left waiting.
  kyWinSetModalHooks({nullptr, [&](const std::string& what) { unanswered.push_back(what); }});
  EXPECT_EQ(DialogBoxParam(module, MAKEINTRESOURCE(100), nullptr, Commands::proc, 0), IDCANCEL);
  EXPECT_EQ(unanswered, std::vector<std::string>{"dialog 100"});
  EXPECT_EQ(GetTopWindow(nullptr), nullptr); // the dialog is gone
}

TEST_F(KyWinDialogTest, ModalLoopRunsScriptedActionsAndTimers)
{
  int step = 0;
  std::string typed;
  // Each call performs one step and returns true to say it acted. A fourth call would return false
  // and end in the failing second hook.
  kyWinSetModalHooks({[&](HWND dialog) {
                        switch (step++) {
                        case 0:
                          SetDlgItemText(dialog, 1001, "Party wall");
                          return true;
                        case 1:
                          SendDlgItemMessage(dialog, 1004, BM_CLICK, 0, 0);
                          return true;
                        case 2:
                          typed = kyWinText(GetDlgItem(dialog, 1001));
                          // Posted rather than sent, so that the modal loop fetches the key and
                          // lets the dialog turn Enter into its default button, IDOK. The text is
                          // read first, while the edit still exists.
                          PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
                          return true;
                        default:
                          return false;
                        }
                      },
                      [](const std::string& what) { FAIL() << "unanswered " << what; }});
  HWND owner = CreateWindowEx(0, WC_STATIC, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  EXPECT_EQ(DialogBoxParam(module, MAKEINTRESOURCE(100), owner, Commands::proc, 0), IDOK);
  EXPECT_EQ(typed, "Party wall");
  EXPECT_EQ(Commands::ids(), (std::vector<int>{1004, IDOK}));
  EXPECT_TRUE(IsWindowEnabled(owner)); // the owner is enabled again
}

// A prompt beside a modeless dialog pumps it only while the script acts on
// it: a line for the command line ends the pump, the dialog kept open.
TEST_F(KyWinDialogTest, APumpLeftWhenUnansweredKeepsItsWindowAndSaysNothing)
{
  int unanswered = 0;
  kyWinSetModalHooks({nullptr, [&](const std::string&) { ++unanswered; }});
  HWND dialog = open(100);
  ASSERT_NE(dialog, nullptr);
  bool cancelled = false;
  KyWinModalPump pump;
  pump.what = "dialog 100";
  // This never turns false, so only leaveWhenUnanswered can bring the pump back.
  pump.running = [] { return true; };
  pump.cancel = [&cancelled] { cancelled = true; };
  pump.leaveWhenUnanswered = true;
  kyWinPumpModal(dialog, pump);
  EXPECT_EQ(unanswered, 0);
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(IsWindow(dialog));
  DestroyWindow(dialog);
}

TEST_F(KyWinDialogTest, TimerOnlyLoopStillEnds)
{
  // A timer callback can't capture, hence a static; it is zeroed by hand because its value
  // survives a repeated run.
  static int ticks = 0;
  ticks = 0;
  int unanswered = 0;
  kyWinSetModalHooks({nullptr, [&](const std::string&) { ++unanswered; }});
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  EXPECT_EQ(DialogBoxParam(module, MAKEINTRESOURCE(101), nullptr, Commands::proc, 0), IDCANCEL);
  EXPECT_EQ(unanswered, 1);
  // Timer ticks alone don't keep the loop alive for ever: it gives up after 100 of them, about two
  // seconds at 20 ms each.
  EXPECT_EQ(ticks, 100);
}

TEST_F(KyWinDialogTest, DamagedOrMissingTemplateIsRefused)
{
  // Both refusals are reported on stderr. The capture must be fetched before the next one starts,
  // as gtest allows only one at a time.
  testing::internal::CaptureStderr();
  EXPECT_EQ(open(102), nullptr);
  EXPECT_EQ(open(999), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("102.dlg: line 2: unterminated text"), std::string::npos) << said;
  EXPECT_NE(said.find("no resource 999.dlg"), std::string::npos) << said;
  EXPECT_EQ(GetTopWindow(nullptr), nullptr);
  QorRmDialogTemplate t;
  std::string error;
  // The text itself is well formed, so parsing succeeds and the unknown class is noticed only when
  // the dialog is created.
  ASSERT_TRUE(QorRmDialogTemplate::parse(
      "7 DIALOGEX 0,0,50,20\nBEGIN\nCONTROL \"x\", 1, \"NoSuchClass\", 0, 0,0,5,5\nEND\n", t,
      error));
  testing::internal::CaptureStderr();
  EXPECT_EQ(CreateDialogIndirectParam(module, t, nullptr, nullptr, 0), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchClass"), std::string::npos);
  EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

TEST_F(KyWinDialogTest, DialogItemHelpers)
{
  HWND dialog = open(100);
  // The value travels as unsigned; the last argument TRUE makes both calls treat it as signed, so
  // -25 comes back intact.
  SetDlgItemInt(dialog, 1002, static_cast<UINT>(-25), TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 1002, &ok, TRUE)), -25);
  EXPECT_TRUE(ok);
  SetDlgItemText(dialog, 1002, "12a");
  // The returned number can't tell a failure from a real zero, so only the flag is checked.
  GetDlgItemInt(dialog, 1002, &ok, TRUE);
  EXPECT_FALSE(ok);
  CheckRadioButton(dialog, 1005, 1006, 1006);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1005), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1006), BST_CHECKED);
  EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
}

// One row types a string into a new edit and gives the expected text and the number of EN_CHANGE
// and EN_MAXTEXT notices.
struct EditCase {
  const char* name;
  DWORD extraStyle;
  std::size_t limit;
  const char* typed;
  const char* want;
  int changes;
  int maxTexts;
};

// In "limit", a and b fit and make two changes, then c is refused with one EN_MAXTEXT. In
// "backspace" the deletion counts as a third change. Characters refused by style, as in
// "numberOnly", raise neither notice.
const EditCase kEditCases[] = {
    {"plain", 0, 100, "ab1", "ab1", 3, 0},
    {"limit", 0, 2, "abc", "ab", 2, 1},
    {"numberOnly", ES_NUMBER, 100, "a1b2", "12", 2, 0},
    {"upper", ES_UPPERCASE, 100, "ab", "AB", 2, 0},
    {"readOnly", ES_READONLY, 100, "ab", "", 0, 0},
    {"backspace", 0, 100, "ab\b", "a", 3, 0},
};

TEST_F(KyWinDialogTest, EditNotifiesChangeAndLimit)
{
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    // Static because a window procedure can't capture; the list is therefore emptied for each row.
    static std::vector<WORD> codes;
    codes.clear();
    WNDCLASSEX wc;
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_COMMAND)
        codes.push_back(HIWORD(wp));
      return DefWindowProc(w, m, wp, lp);
    };
    wc.lpszClassName = "KyTestEditParent";
    RegisterClassEx(&wc);
    HWND parent = CreateWindowEx(0, "KyTestEditParent", "", WS_POPUP, 0, 0, 100, 40, nullptr,
                                 nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control id, here 5.
    HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | c.extraStyle, 0, 0, 80, 20,
                               parent, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    SendMessage(edit, EM_LIMITTEXT, c.limit, 0);
    // Drops whatever creation and the limit message raised, so that the counts cover the typed
    // characters alone.
    codes.clear();
    for (const char* p = c.typed; *p; ++p)
      SendMessage(edit, WM_CHAR, static_cast<unsigned char>(*p), 0);
    EXPECT_EQ(kyWinText(edit), c.want);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), c.changes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), c.maxTexts);
    // Each change is announced as an update first.
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == EN_CHANGE) {
        // The index test comes first, so a change at position 0 fails the check instead of reading
        // before the list.
        EXPECT_TRUE(i > 0 && codes[i - 1] == EN_UPDATE);
      }
    // Destroying the parent takes the edit with it, and the next row starts with new windows.
    DestroyWindow(parent);
  }
}

} // namespace
