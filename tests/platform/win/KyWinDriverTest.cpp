// KyWinDriverTest.cpp - the scripted user: a dialog filled and closed by a
// script, its dump and picture against goldens, strict and lenient answers,
// message boxes, file dialogs, menus, waiting and the clipboard.
#include "KyWinDriver.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KyWinClipboard.h"
#include "KyWinCommonDialogs.h"
#include "KyWinDialog.h"
#include "KyWinGolden.h"
#include "KyWinMenu.h"
#include "KyWinPaint.h"

namespace fs = std::filesystem;

namespace {

/// What the wall dialog read from its controls when OK was pressed.
struct WallValues {
  std::string name;
  UINT height = 0;
  bool bearing = false;
  bool outside = false;
  std::string dump;
};
// Filled by wallProc on OK and cleared in SetUp. After a cancel it keeps its cleared values.
WallValues gWall;

// Closes the dialog on OK or Cancel and makes the button's id the result of DialogBoxParam. Other
// button clicks are reported as handled but change nothing here.
INT_PTR CALLBACK wallProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
  if (message == WM_INITDIALOG)
    return TRUE;
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
    return FALSE;
  if (LOWORD(wParam) == IDOK) {
    // The controls have to be read now: by the time DialogBoxParam returns to the test, the dialog
    // and its controls are destroyed.
    gWall.name = kyWinText(GetDlgItem(dialog, 1001));
    // With no flag to receive success, text that isn't a number reads as 0. FALSE asks for an
    // unsigned value.
    gWall.height = GetDlgItemInt(dialog, 1002, nullptr, FALSE);
    gWall.bearing = IsDlgButtonChecked(dialog, 1004) == BST_CHECKED;
    gWall.outside = IsDlgButtonChecked(dialog, 1006) == BST_CHECKED;
  }
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
    EndDialog(dialog, LOWORD(wParam));
  return TRUE;
}

// Gives each test a fresh user state, an empty script and a list of the failures the driver
// reports, so that tests can compare their exact wording.
class KyWinDriverTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Set before the module is looked up further down, so the test resources are named by then.
    // The 1 replaces a value already in the environment.
    setenv("QOR_RESOURCE_DIR", KY_WIN_TEST_RESOURCES, 1);
    kyWinResetUser();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
    module = kyWinResourceModule("QorUiTest");
    gWall = {};
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    kyWinResetUser();
  }
  // Blocks until the dialog closes, so whatever the scripted user is to do has to be queued before
  // the call. Returns the id given to EndDialog.
  INT_PTR runWall() { return DialogBoxParam(module, MAKEINTRESOURCE(100), nullptr, wallProc, 0); }
  HINSTANCE module = nullptr;
  std::vector<std::string> failures;
};

// KyWinScript and queue() feed the same script, so the actions run in the order of these
// statements. The dump and the snapshot must come before Enter, which closes the dialog they show.
TEST_F(KyWinDriverTest, ScriptFillsAndClosesTheDialogAndItsPicturesMatchTheGoldens)
{
  const fs::path picture = fs::temp_directory_path() / "KyWinDriverTest-wall.png";
  KyWinScript()
      .dialog(100)
      .set(1001, "Party wall")
      .set(1002, "2x50")
      .check(1004)
      .click(1006)
      .key("Tab");
  KyWinDriver::instance().queue({"dump"});
  KyWinDriver::instance().queue({"snapshot", picture.string()});
  KyWinScript().key("Enter");
  // The dump is printed while runWall is running, so the capture has to start before it and end
  // after it.
  testing::internal::CaptureStdout();
  EXPECT_EQ(runWall(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  // The message is evaluated only when the check fails, and then the list has a first entry, so
  // front() is not called on an empty list.
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(gWall.name, "Party wall");
  EXPECT_EQ(gWall.height, 250u); // the number field took the digits only
  EXPECT_TRUE(gWall.bearing);
  EXPECT_TRUE(gWall.outside);
  const fs::path dumpFile = fs::temp_directory_path() / "KyWinDriverTest-wall.dump";
  // The temporary stream is closed at the end of this statement, so the file is complete when
  // kyWinGolden is given its path.
  std::ofstream(dumpFile) << dumped;
  EXPECT_EQ(dumped, kyWinReadText(kyWinGolden("wall.dump", dumpFile)));
  EXPECT_EQ(kyWinDifferingPixels(picture, kyWinGolden("wall.png", picture)), 0);
  fs::remove(dumpFile);
  fs::remove(picture);
}

// "type" types where the caret is; "set" replaces the whole text first.
TEST_F(KyWinDriverTest, TypingGoesInAtTheCaretWithoutSelectingFirst)
{
  // Home puts the caret in front of "wall", so what is typed next lands before it.
  KyWinScript().dialog(100).set(1001, "wall").key("Home");
  // The words of a type action are joined by one space: "Party" and "x" become "Party x", and in
  // front of "wall" that reads "Party xwall".
  KyWinDriver::instance().queue({"type", "Party", "x"});
  KyWinScript().key("Enter");
  EXPECT_EQ(runWall(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(gWall.name, "Party xwall");
}

// Without a script the dialog is cancelled in both modes. The difference lies in where the message
// goes: to the failure handler in strict mode, which holds after a reset, and to stderr in lenient
// mode.
TEST_F(KyWinDriverTest, StrictModeFailsAnUnansweredDialogLenientModeOnlySaysSo)
{
  EXPECT_EQ(runWall(), IDCANCEL);
  EXPECT_EQ(failures, std::vector<std::string>{"no scripted answer for dialog 100"});
  // Emptied so that the last check speaks only of the lenient run.
  failures.clear();
  KyWinDriver::instance().setStrict(false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(runWall(), IDCANCEL);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ui: no scripted answer for dialog 100"),
            std::string::npos);
  EXPECT_TRUE(failures.empty());
}

// An action that must fail and the exact message it must fail with. The name only labels a
// mismatch.
struct BadAction {
  const char* name;
  KyWinAction action;
  const char* error;
};

// All the bad actions run in one opening of the dialog. Each must be reported and then passed
// over, because the click on Cancel that ends the dialog is queued behind them.
TEST_F(KyWinDriverTest, ActionsThatCantBeDoneSayWhy)
{
  const BadAction cases[] = {
      {"disabled", {"click", "1003"}, "control 1003 is disabled"},
      {"missing", {"set", "4242", "x"}, "no control 4242 in \"Wall properties\""},
      {"notTyping", {"set", "IDOK", "x"}, "control IDOK takes no typing"},
      {"wrongDialog",
       {"dialog", "555"},
       "no dialog 555 is open (the active window is \"Wall properties\")"},
      {"badKey", {"key", "Hyper+Q"}, "unknown key Hyper+Q"},
      {"typeNothing", {"type"}, "usage: type TEXT"},
      {"badWait", {"wait", "-5"}, "a wait is 0 to 3600000 ms: -5"},
      {"badPoint", {"mouse", "1001", "3;4"}, "a point is X,Y in the control: 3;4"},
      {"noBox", {"answer", "yes"}, "no message box is waiting for an answer"},
      {"unknown", {"dance"}, "unknown action dance"},
  };
  for (const BadAction& c : cases)
    KyWinDriver::instance().queue(c.action);
  KyWinScript().click(IDCANCEL);
  EXPECT_EQ(runWall(), IDCANCEL);
  // Stops the test on a different count, since the loop below uses the index of a failure to pick
  // its case.
  ASSERT_EQ(failures.size(), std::size(cases));
  for (std::size_t i = 0; i < failures.size(); ++i)
    EXPECT_EQ(failures[i], cases[i].error) << cases[i].name;
}

TEST_F(KyWinDriverTest, MessageBoxesTakeOnlyTheirOwnButtons)
{
  // Two answers for four boxes: the first two boxes use them up and the others find the script
  // empty.
  KyWinScript().answer("yes").answer("retry");
  testing::internal::CaptureStdout();
  EXPECT_EQ(MessageBox(nullptr, "Replace the style?", "Styles", MB_YESNO | MB_ICONQUESTION), IDYES);
  // The unsuitable answer is used up all the same: the next box reports that it has no answer, not
  // that it has no button retry.
  EXPECT_EQ(MessageBox(nullptr, "Replace the style?", "Styles", MB_YESNO),
            IDNO);                                                // no Retry on it: as Escape
  EXPECT_EQ(MessageBox(nullptr, "Done.", "Styles", MB_OK), IDOK); // unanswered
  // An unanswered box gives Cancel where it has one, while the box above with OK alone gives OK.
  // Both are reported as failures.
  EXPECT_EQ(MessageBox(nullptr, "Save?", "Styles", MB_YESNOCANCEL), IDCANCEL);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("ui: message box \"Styles\": Replace the style?"), std::string::npos);
  EXPECT_EQ(failures, (std::vector<std::string>{"message box \"Styles\" has no button retry",
                                                "no scripted answer for message box \"Styles\"",
                                                "no scripted answer for message box \"Styles\""}));
}

// A prompt beside a modeless dialog pumps it; an answer next in the script
// is for the box or file dialog the command line raises after, so the pump
// leaves it there, acting on the dialog only with what comes before it.
TEST_F(KyWinDriverTest, APumpBesideADialogLeavesTheAnswersForTheBoxesToCome)
{
  // One answer for each kind of box or dialog that is raised later. The pump must stop in front of
  // all four.
  const struct {
    const char* name;
    KyWinAction answer;
  } cases[] = {{"message box", {"answer", "yes"}},
               {"file dialog", {"file", "rooms.sqlite"}},
               {"folder browser", {"folder", "/tmp"}},
               {"colour dialog", {"color", "3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = CreateDialogParam(module, MAKEINTRESOURCE(100), nullptr, wallProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    // These two actions are for the dialog and the pump carries them out. The answer queued behind
    // them is not.
    KyWinScript().dialog(100).set(1001, "Party wall");
    KyWinDriver::instance().queue(c.answer);
    KyWinModalPump pump;
    pump.what = "dialog 100";
    // The pump is told that its dialog is still running and its cancel does nothing, so neither
    // can end it. It returns because leaveWhenUnanswered lets it go when what comes next is not
    // for the dialog.
    pump.running = [] { return true; };
    pump.cancel = [] {};
    pump.leaveWhenUnanswered = true;
    kyWinPumpModal(dialog, pump);
    EXPECT_EQ(kyWinText(GetDlgItem(dialog, 1001)), "Party wall");
    // Takes the untouched answer out of the script, so the next round begins with an empty one.
    EXPECT_EQ(KyWinDriver::instance().next(), std::optional<KyWinAction>(c.answer));
    EXPECT_TRUE(IsWindow(dialog));
    // The dialog is modeless, so it is closed with DestroyWindow; EndDialog is for the modal kind.
    DestroyWindow(dialog);
  }
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(KyWinDriverTest, FileDialogsGetScriptedPaths)
{
  char buffer[64] = "";
  OPENFILENAME ofn;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  // Added to a path without an extension: "/tmp/styles" comes back as "/tmp/styles.qdf".
  ofn.lpstrDefExt = "qdf";
  ofn.lpstrTitle = "Save styles";
  KyWinScript().file("/tmp/styles").file("cancel");
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_STREQ(buffer, "/tmp/styles.qdf");
  EXPECT_FALSE(GetSaveFileName(&ofn));
  // A cancel and a failure both return FALSE; the error code 0 marks this one as a cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_TRUE(failures.empty());
  ofn.Flags = OFN_FILEMUSTEXIST;
  KyWinScript().file("/no/such/file.qdf");
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // The flag is dropped so that the next path, which need not exist, gets as far as the check of
  // its length.
  ofn.Flags = 0;
  // The path below has 23 characters and a closing null, far more than the 8 the dialog is now
  // told it may write.
  ofn.nMaxFile = 8;
  KyWinScript().file("/a/rather/long/path.qdf");
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // In order: the missing file, the path too long for the buffer and the call without an answer.
  // The wording of the second is not compared.
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0], "file dialog \"Save styles\": /no/such/file.qdf does not exist");
  EXPECT_EQ(failures[2], "no scripted answer for file dialog \"Save styles\"");
}

/// Selects the folder it is given as the browser opens, as the path browsers do.
int selectInitialFolder(HWND browser, UINT message, LPARAM, LPARAM data)
{
  if (message == BFFM_INITIALIZED)
    SendMessage(browser, BFFM_SETSELECTION, TRUE, data);
  return 0;
}

TEST_F(KyWinDriverTest, FolderBrowserTakesTheScriptedOrTheSelectedFolder)
{
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qor-browse";
  // Creates the browsed folder and "walls" in it, but not "none", which the last case asks for and
  // must be refused.
  std::filesystem::create_directories(folder / "walls");
  char name[MAX_PATH] = "";
  BROWSEINFO info;
  info.lpszTitle = "Choose the styles folder";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
  info.pszDisplayName = name;
  info.lpfn = selectInitialFolder;
  const std::string initial = folder.string();
  // Only the pointer is handed over, so the string has to live for as long as the browser is
  // opened with this structure.
  info.lParam = reinterpret_cast<LPARAM>(initial.c_str());
  struct Case {
    std::string answer;
    std::string chosen; // empty: none
  };
  // "ok" accepts what the callback selected, a path replaces that selection, and "cancel" chooses
  // nothing. The folder that doesn't exist also chooses nothing, but it is reported as a failure.
  for (const Case& c :
       {Case{"ok", initial}, Case{(folder / "walls").string(), (folder / "walls").string()},
        Case{"cancel", ""}, Case{(folder / "none").string(), ""}}) {
    KyWinScript().folder(c.answer);
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    // Starts empty on each round, so it still equals the empty expected path when no folder was
    // chosen.
    char path[MAX_PATH] = "";
    EXPECT_EQ(SHGetPathFromIDList(list, path), !c.chosen.empty()) << c.answer;
    EXPECT_EQ(path, c.chosen) << c.answer;
    // The list belongs to the caller, who has to free it.
    ILFree(list);
  }
  // The second round wrote this name, and the cancelled and refused rounds after it left it alone.
  EXPECT_STREQ(name, "walls");
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
  EXPECT_EQ(failures, (std::vector<std::string>{
                          "folder browser \"Choose the styles folder\": " +
                              (folder / "none").string() + " is no folder",
                          "no scripted answer for folder browser \"Choose the styles folder\""}));
  std::string error;
  // Outside a browser the action has nothing to act on, so it fails and gives its reason at once
  // instead of waiting in the script.
  EXPECT_FALSE(KyWinDriver::instance().perform({"folder", "ok"}, error, error));
  EXPECT_EQ(error, "no folder browser is open");
  std::filesystem::remove_all(folder);
}

struct KyWinColorAnswerCase {
  const char* name;
  const char* answer;
  bool chosen;
  COLORREF colour; // what the dialog leaves in rgbResult
};
// A colour is three parts from 0 to 255, so 10,20,256 is refused for its last part. Where the
// answer is refused, cancelled or a plain "ok", the starting colour 1,2,3 stays.
const KyWinColorAnswerCase kColorAnswerCases[] = {
    {"aColour", "10,20,255", true, RGB(10, 20, 255)},
    {"theStartColour", "ok", true, RGB(1, 2, 3)},
    {"cancelled", "cancel", false, RGB(1, 2, 3)},
    {"partOutOfRange", "10,20,256", false, RGB(1, 2, 3)},
    {"notAColour", "blue", false, RGB(1, 2, 3)},
    {"partMissing", "10,20", false, RGB(1, 2, 3)},
};

class KyWinColorDialogAnswers : public KyWinDriverTest,
                                public ::testing::WithParamInterface<KyWinColorAnswerCase> {};

TEST_P(KyWinColorDialogAnswers, TheColourDialogTakesTheScriptedColour)
{
  const KyWinColorAnswerCase& c = GetParam();
  CHOOSECOLOR dialog;
  dialog.rgbResult = RGB(1, 2, 3);
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  KyWinScript().color(c.answer);
  EXPECT_EQ(ChooseColor(&dialog) != FALSE, c.chosen);
  EXPECT_EQ(dialog.rgbResult, c.colour);
  // Both a refusal and a cancel return FALSE, but only a refusal is a failure: one message for
  // each of the last three cases and none for "cancel".
  const bool refused = !c.chosen && std::string(c.answer) != "cancel";
  EXPECT_EQ(failures.size(), refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, KyWinColorDialogAnswers, ::testing::ValuesIn(kColorAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinDriverTest, AnUnansweredColourDialogIsCancelledAndSaysSo)
{
  CHOOSECOLOR dialog;
  EXPECT_FALSE(ChooseColor(&dialog));
  EXPECT_EQ(failures, std::vector<std::string>{"no scripted answer for colour dialog"});
  std::string error;
  EXPECT_FALSE(KyWinDriver::instance().perform({"color", "ok"}, error, error));
  EXPECT_EQ(error, "no colour dialog is open");
}

// A window procedure that notes the menu messages it receives and still passes them on, so that
// the default handling, such as closing on the system command, takes place.
struct CommandLog {
  static std::vector<std::pair<UINT, WPARAM>>& seen()
  {
    static std::vector<std::pair<UINT, WPARAM>> list;
    return list;
  }
  static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
  {
    if (m == WM_COMMAND || m == WM_SYSCOMMAND || m == WM_INITMENUPOPUP)
      seen().push_back({m, m == WM_INITMENUPOPUP ? 0 : wp});
    return DefWindowProc(w, m, wp, lp);
  }
};

TEST_F(KyWinDriverTest, MenusFromTextAreChosenByIdOrPath)
{
  // A static initialiser runs once in a process, which keeps the class from being registered twice
  // if the test is repeated.
  static const ATOM atom = [] {
    WNDCLASSEX wc;
    wc.lpfnWndProc = CommandLog::proc;
    wc.lpszClassName = "KyTestFrame";
    return RegisterClassEx(&wc);
  }();
  ASSERT_NE(atom, 0);
  // The list is static and may still hold entries from an earlier run.
  CommandLog::seen().clear();
  HMENU bar = LoadMenu(module, MAKEINTRESOURCE(200));
  ASSERT_NE(bar, nullptr);
  HWND frame = CreateWindowEx(0, "KyTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              300, 200, nullptr, bar, nullptr, nullptr);
  EXPECT_EQ(GetMenuState(bar, 110, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // Positions count from 0, so this is the fourth entry of the first menu.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 3), 101u);
  std::string output, error;
  KyWinDriver& driver = KyWinDriver::instance();
  EXPECT_TRUE(driver.perform({"menu", "File>Open"}, output, error)) << error;
  EXPECT_TRUE(driver.perform({"menu", "110"}, output, error)) << error;
  EXPECT_FALSE(driver.perform({"menu", "File>Print"}, output, error));
  EXPECT_EQ(error, "menu item File>Print can't be chosen");
  EXPECT_FALSE(driver.perform({"menu", "Edit>Undo"}, output, error));
  // Choosing by id opens the popup first, just as a path does, so 100 and 110 each follow a
  // WM_INITMENUPOPUP. The two refused choices add one more opening between them and no command.
  const std::vector<std::pair<UINT, WPARAM>> wanted = {{WM_INITMENUPOPUP, 0},
                                                       {WM_COMMAND, 100},
                                                       {WM_INITMENUPOPUP, 0},
                                                       {WM_COMMAND, 110},
                                                       {WM_INITMENUPOPUP, 0}};
  EXPECT_EQ(CommandLog::seen(), wanted);
  // A popup menu answers the chosen id, or nothing when dismissed.
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 7, "&Edit style");
  AppendMenu(popup, MF_STRING | MF_GRAYED, 8, "&Delete");
  // The script gives the text without the ampersand that marks the mnemonic, so "Edit style" finds
  // "&Edit style".
  KyWinScript().menu("Edit style").menu("Delete");
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, frame, nullptr), 7);
  // Delete is greyed. The menu returns 0, as when it is dismissed, and the driver reports why.
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, frame, nullptr), 0);
  EXPECT_EQ(failures, std::vector<std::string>{"menu item Delete can't be chosen"});
  DestroyMenu(popup);
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_EQ(GetMenuItemCount(popup), -1); // a stale menu is refused
  // The system menu closes the window, and the menu bar goes with it.
  EXPECT_TRUE(driver.perform({"menu", "Close"}, output, error)) << error;
  EXPECT_FALSE(IsWindow(frame));
  // A menu bar attached to a window is destroyed along with it, so the test doesn't destroy the
  // bar itself.
  EXPECT_FALSE(IsMenu(bar));
}

// A popup menu as the user saw it: where it was tracked, its flags, and its
// items after the owner's last say on them (an owner that checks one as the
// menu opens), whatever the user then chose.
struct PopupCase {
  const char* name;
  UINT flags;
  const char* answer; // nullptr dismisses the menu
  bool ownerChecks;
  // The items as text, one line for each: the quoted title, the id and, if set, "checked".
  const char* items;
};
const PopupCase kPopupCases[] = {
    {"aChosenItemAsItWas", TPM_RETURNCMD, "Large", false, "\"Large\" id=7\n\"List\" id=8\n"},
    {"theOwnersCheckAsTheMenuOpened", TPM_RETURNCMD | TPM_RIGHTBUTTON, "List", true,
     "\"Large\" id=7\n\"List\" id=8 checked\n"},
    {"aDismissedMenuToo", TPM_RIGHTBUTTON, nullptr, false, "\"Large\" id=7\n\"List\" id=8\n"},
};
// GoogleTest finds this by its name and the type's namespace and prints the case's name instead of
// its raw bytes.
void PrintTo(const PopupCase& c, std::ostream* out)
{
  *out << c.name;
}

class KyWinPopupMenuShown : public KyWinDriverTest,
                            public ::testing::WithParamInterface<PopupCase> {};

TEST_P(KyWinPopupMenuShown, IsRememberedAsTheUserSawIt)
{
  // The window procedure below is a lambda that has to convert to a plain function pointer, so it
  // can't capture. It can read a static, which each case then sets anew.
  static bool check = false;
  static const ATOM atom = [] {
    WNDCLASSEX wc;
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // Runs as the menu opens, when the parameter is the popup's handle. The check mark set here
      // must already appear in the remembered items.
      if (m == WM_INITMENUPOPUP && check)
        CheckMenuItem(reinterpret_cast<HMENU>(wp), 8, MF_BYCOMMAND | MF_CHECKED);
      return DefWindowProc(w, m, wp, lp);
    };
    wc.lpszClassName = "KyTestPopupOwner";
    return RegisterClassEx(&wc);
  }();
  ASSERT_NE(atom, 0);
  const PopupCase& c = GetParam();
  check = c.ownerChecks;
  EXPECT_TRUE(KyWinDriver::instance().lastPopupMenu().items.empty());
  HWND owner = CreateWindowEx(0, "KyTestPopupOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                              nullptr, nullptr, nullptr, nullptr);
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 7, "Large");
  AppendMenu(popup, MF_STRING, 8, "List");
  if (c.answer)
    KyWinScript().menu(c.answer);
  // Without a scripted choice the menu is dismissed, and it has to be remembered even so.
  TrackPopupMenu(popup, c.flags, 40, 25, 0, owner, nullptr);
  // Read before the reset further down, which empties what the driver remembers.
  const KyWinDriver::ShownMenu& shown = KyWinDriver::instance().lastPopupMenu();
  EXPECT_EQ(shown.at.x, 40);
  EXPECT_EQ(shown.at.y, 25);
  EXPECT_EQ(shown.flags, c.flags);
  EXPECT_EQ(shown.items, c.items);
  DestroyMenu(popup);
  DestroyWindow(owner);
  KyWinDriver::instance().reset();
  EXPECT_TRUE(KyWinDriver::instance().lastPopupMenu().items.empty());
}

INSTANTIATE_TEST_SUITE_P(Menus, KyWinPopupMenuShown, ::testing::ValuesIn(kPopupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinDriverTest, WaitingRunsTimersOnTheVirtualClock)
{
  static int ticks = 0;
  // The initialiser above runs only once in a process, so a repeated run needs this to start from
  // 0.
  ticks = 0;
  SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  std::string output, error;
  EXPECT_TRUE(KyWinDriver::instance().perform({"wait", "1000"}, output, error));
  // A timer of 150 ms is due at 150, 300, 450, 600, 750 and 900. The seventh tick, at 1050, lies
  // beyond the 1000 waited.
  EXPECT_EQ(ticks, 6);
}

TEST_F(KyWinDriverTest, ClipboardKeepsBlocksByFormat)
{
  const UINT cell = RegisterClipboardFormat("Marvolen_Qor_Ui_Cell");
  // Format names ignore case, so the second registration gives back the first id.
  EXPECT_EQ(RegisterClipboardFormat("marvolen_qor_ui_cell"), cell);
  HGLOBAL block = GlobalAlloc(GHND, 6);
  // Six bytes are the five letters and the closing null, which fills the block exactly.
  std::memcpy(GlobalLock(block), "cell1", 6);
  GlobalUnlock(block);
  // A refused call leaves the block with the caller, so it can be offered again below.
  EXPECT_FALSE(SetClipboardData(cell, block)); // the clipboard is not open
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EmptyClipboard();
  // From here on the clipboard owns the block, and the test must not free it.
  EXPECT_EQ(SetClipboardData(cell, block), block);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(cell));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle still belongs to the clipboard: it may be read and unlocked, but it is gone once
  // the clipboard is emptied.
  HGLOBAL got = static_cast<HGLOBAL>(GetClipboardData(cell));
  EXPECT_EQ(GlobalSize(got), 6u);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "cell1");
  GlobalUnlock(got);
  EmptyClipboard(); // frees the block
  CloseClipboard();
  // The block was freed with the clipboard's contents, so the old handle is refused: no pointer
  // and a size of 0.
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  char name[64];
  EXPECT_GT(GetClipboardFormatName(cell, name, sizeof name), 0);
}

} // namespace
