// KyUiDialogTest.cpp - the host's dialog bases: position and size kept under
// the dialog name in the current profile and restored when persistency is on,
// and controls that follow the dialog's size by their rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "KyDbHostApplicationServices.h"
#include "KyUiDialog.h"
#include "KyUiOptionsDialog.h"
#include "KyUiWorksheet.h"
#include "KyWinDialogFixture.h"
#include "KyWinRegistry.h"

namespace {

namespace fs = std::filesystem;

// Runs dialog windows against a registry store in a fresh temporary directory, so stored positions
// can be read back and one test cannot see another's. Each test opens its dialogs from template
// 105, or a missing one, and acts as the user through act() or a queued KyWinScript. It then
// compares window rectangles, or the values under PixelDataKey(), with what was there before. The
// worksheet classes record their own measurements and notifications, because a modal window can no
// longer be measured once DoModal has returned. The last tests cover theme lookup and the table of
// extended tabs, which need no open window.
class KyUiDialogTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and pattern holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "KyUiDialogTest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mDir = pattern;
    setenv("QOR_REGISTRY_DIR", mDir.c_str(), 1);
    // The reload comes after the variable is set, so that the registry takes up the new directory;
    // TearDown likewise clears the variable first and then reloads, before the directory is
    // deleted.
    kyRegReload();
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
  }
  void TearDown() override
  {
    unsetenv("QOR_REGISTRY_DIR");
    kyRegReload();
    fs::remove_all(mDir);
    KyWinDialogFixture::TearDown();
  }
  static std::string root() { return hostApplicationServices()->userProductRootKey(); }
  // Makes name the current profile by writing it as the unnamed value of the Profiles key. The
  // byte count includes the terminating zero, as REG_SZ data requires, so an empty name is stored
  // as one byte.
  static void setProfile(const char* name)
  {
    HKEY key = nullptr;
    ASSERT_EQ(
        kyRegCreateKey(HKEY_CURRENT_USER, (root() + "\\Profiles").c_str(), KEY_ALL_ACCESS, &key),
        ERROR_SUCCESS);
    kyRegSetValue(key, nullptr, REG_SZ, reinterpret_cast<const BYTE*>(name),
                  static_cast<DWORD>(std::strlen(name) + 1));
    kyRegCloseKey(key);
  }
  static DWORD stored(const std::string& key, const char* value)
  {
    HKEY open = nullptr;
    DWORD data = 0, size = sizeof data;
    // 0xDEAD marks a key that cannot be opened; it differs from the coordinates the tests expect,
    // so a missing key cannot pass for a stored position.
    if (kyRegOpenKey(HKEY_CURRENT_USER, key.c_str(), KEY_READ, &open) != ERROR_SUCCESS)
      return 0xDEAD;
    kyRegQueryValue(open, value, nullptr, reinterpret_cast<BYTE*>(&data), &size);
    kyRegCloseKey(open);
    return data;
  }
  /// Opens dialog 105 modeless, moves it, and closes it with OK as the user does.
  void openMoveAndClose(CNuUiDialog& dialog, int x, int y)
  {
    ASSERT_TRUE(dialog.Create(105));
    dialog.ShowWindow(SW_SHOW);
    // SWP_NOSIZE makes the two zeros for width and height ignored; only the position changes.
    dialog.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(act({"window", "Wall height"})) << last;
    // OK on a modeless dialog leaves the window in existence, so callers can still measure it and
    // must destroy it themselves.
    ASSERT_TRUE(act({"click", "IDOK"})) << last;
  }
  fs::path mDir;
};

TEST_F(KyUiDialogTest, PositionIsKeptUnderTheDialogNameInTheCurrentProfile)
{
  setProfile("Drafting");
  CKyUiDialog first(105);
  first.SetDialogName("QorUiTest-Height");
  EXPECT_EQ(first.PixelDataKey(), root() + "\\Profiles\\Drafting\\Dialogs\\QorUiTest-Height");
  openMoveAndClose(first, 100, 120);
  const std::string key = first.PixelDataKey();
  EXPECT_EQ(stored(key, "X"), 100u);
  EXPECT_EQ(stored(key, "Y"), 120u);
  RECT r;
  first.GetWindowRect(&r);
  // The width is compared with the live window and not with a constant, because it comes from the
  // template and the move did not touch it.
  EXPECT_EQ(stored(key, "Width"), static_cast<DWORD>(r.right - r.left));
  ::DestroyWindow(first.m_hWnd);

  // The next dialog of that name opens where the last one was left.
  CKyUiDialog second(105);
  // The name goes in before Create, since the stored place is looked up under it and the window is
  // already expected there when Create returns.
  second.SetDialogName("QorUiTest-Height");
  ASSERT_TRUE(second.Create(105));
  second.GetWindowRect(&r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  ::DestroyWindow(second.m_hWnd);

  // Without persistency it neither restores nor stores.
  CKyUiDialog plain(105);
  plain.SetDialogName("QorUiTest-Height");
  plain.SetPersistency(false);
  openMoveAndClose(plain, 300, 10);
  plain.GetWindowRect(&r);
  EXPECT_EQ(r.left, 300);
  // The plain dialog was closed at 300 under the same name, yet the stored X is still the 100 left
  // by the first one.
  EXPECT_EQ(stored(key, "X"), 100u);
  ::DestroyWindow(plain.m_hWnd);

  // Another profile keeps its own; the shared library's dialog keeps nothing at all.
  setProfile("Modelling");
  CKyUiDialog other(105);
  other.SetDialogName("QorUiTest-Height");
  // The profile is part of the key, so the same dialog name finds nothing under Modelling.
  EXPECT_FALSE(other.GetPixelData(&r));
  CNuUiDialog shared(105);
  shared.SetDialogName("QorUiTest-Height");
  ASSERT_TRUE(shared.Create(105));
  // Even with a name set, the base class reports failure for both storing and reading; keeping the
  // place is left to CKyUiDialog.
  EXPECT_FALSE(shared.StorePixelData());
  EXPECT_FALSE(shared.GetPixelData(&r));
  ::DestroyWindow(shared.m_hWnd);
  setProfile("");
  CKyUiDialog unnamed(105);
  // With neither a profile nor a dialog name the key ends at Profiles, with no empty parts or
  // trailing separators.
  EXPECT_EQ(unnamed.PixelDataKey(), root() + "\\Profiles");
}

TEST_F(KyUiDialogTest, ControlsFollowTheDialogsSizeByTheirRules)
{
  CKyUiDialog dialog(105);
  ASSERT_TRUE(dialog.Create(105));
  // Rectangles are taken in client coordinates, so they change only when the control moves inside
  // the dialog.
  auto rectOf = [&](int id) {
    RECT r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
  };
  const RECT ok = rectOf(IDOK), cancel = rectOf(IDCANCEL), name = rectOf(1102);
  EXPECT_TRUE(dialog.SetControlProperty(IDOK, NUUI_MOVE_X | NUUI_MOVE_Y));
  // The 50 is a percentage of the growth: 40 wider and 20 taller move Cancel by 20 and 10, while
  // OK, given no percentage, moves by the full 40 and 20.
  EXPECT_TRUE(dialog.SetControlProperty(IDCANCEL, NUUI_MOVE_X | NUUI_MOVE_Y, 50));
  EXPECT_TRUE(dialog.SetControlProperty(1102, NUUI_SIZE_X));
  // No control has the id 4242, so the rule is refused.
  EXPECT_FALSE(dialog.SetControlProperty(4242, NUUI_MOVE_X));
  RECT w;
  dialog.GetWindowRect(&w);
  dialog.SetWindowPos(nullptr, 0, 0, w.right - w.left + 40, w.bottom - w.top + 20,
                      SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(rectOf(IDOK).left, ok.left + 40);
  EXPECT_EQ(rectOf(IDOK).top, ok.top + 20);
  // A move rule alone leaves the width as it was.
  EXPECT_EQ(rectOf(IDOK).right - rectOf(IDOK).left, ok.right - ok.left);
  EXPECT_EQ(rectOf(IDCANCEL).left, cancel.left + 20);
  EXPECT_EQ(rectOf(IDCANCEL).top, cancel.top + 10);
  EXPECT_EQ(rectOf(1102).left, name.left);
  EXPECT_EQ(rectOf(1102).right, name.right + 40);
  EXPECT_EQ(rectOf(1102).top, name.top);
  // Shrinking far below the first size never turns a control inside out.
  dialog.SetWindowPos(nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_GE(rectOf(1102).right, rectOf(1102).left);
  ::DestroyWindow(dialog.m_hWnd);
}

/// A worksheet that notes its size and its OK button's place when OK ends it.
class SizedWorksheet : public CNuUiDialogWorksheet {
public:
  SizedWorksheet() : CNuUiDialogWorksheet(105) {}
  BOOL OnInitDialog() override
  {
    const BOOL result = CNuUiDialogWorksheet::OnInitDialog();
    SetControlProperty(IDOK, NUUI_MOVE_X | NUUI_MOVE_Y);
    SetControlProperty(1102, NUUI_SIZE_X);
    GetWindowRect(&opened);
    // Taken while the dialog still has its first size, so later differences equal the distance
    // dragged.
    okAtOpen = okRect();
    return result;
  }
  void OnOK() override
  {
    // Measured before the base class ends the dialog, since the window is gone once DoModal
    // returns.
    GetWindowRect(&ended);
    okAtEnd = okRect();
    CNuUiDialogWorksheet::OnOK();
  }
  RECT okRect() const
  {
    RECT r;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDOK), &r);
    ScreenToClient(&r);
    return r;
  }
  RECT opened{}, ended{}, okAtOpen{}, okAtEnd{};
};

TEST_F(KyUiDialogTest, WorksheetDraggedByItsGripFollowsItsRulesAndKeepsItsOpeningSize)
{
  const std::string grip = std::to_string(NUUI_IDC_SIZE_GRIP);
  SizedWorksheet sheet;
  ASSERT_TRUE(sheet.Create(105));
  sheet.ShowWindow(SW_SHOW);
  EXPECT_TRUE(sheet.GetStyle() & WS_THICKFRAME);
  EXPECT_FALSE(sheet.GetStyle() & DS_MODALFRAME);
  auto clientRectOf = [&](int id) {
    RECT r;
    ::GetWindowRect(::GetDlgItem(sheet.m_hWnd, id), &r);
    sheet.ScreenToClient(&r);
    return r;
  };
  const RECT name = clientRectOf(1102);
  // The points are relative to the grip, so going from 2,2 to 42,32 makes the window 40 wider and
  // 30 taller.
  ASSERT_TRUE(act({"drag", grip, "2,2", "42,32"})) << last;
  RECT w;
  sheet.GetWindowRect(&w);
  EXPECT_EQ(w.right - w.left, sheet.opened.right - sheet.opened.left + 40);
  EXPECT_EQ(w.bottom - w.top, sheet.opened.bottom - sheet.opened.top + 30);
  EXPECT_EQ(sheet.okRect().left, sheet.okAtOpen.left + 40);
  EXPECT_EQ(sheet.okRect().top, sheet.okAtOpen.top + 30);
  EXPECT_EQ(clientRectOf(1102).right, name.right + 40);
  EXPECT_EQ(clientRectOf(1102).left, name.left);
  // The grip stays in the corner.
  RECT client;
  sheet.GetClientRect(&client);
  EXPECT_EQ(clientRectOf(NUUI_IDC_SIZE_GRIP).right, client.right);
  EXPECT_EQ(clientRectOf(NUUI_IDC_SIZE_GRIP).bottom, client.bottom);

  // Dragged far inwards it stops at the size it opened with.
  ASSERT_TRUE(act({"drag", grip, "2,2", "-400,-400"})) << last;
  // The drag asks for 402 less each way, but without SetMinTrackSize the opening size is the lower
  // limit.
  sheet.GetWindowRect(&w);
  EXPECT_EQ(w.right - w.left, sheet.opened.right - sheet.opened.left);
  EXPECT_EQ(w.bottom - w.top, sheet.opened.bottom - sheet.opened.top);
  EXPECT_EQ(sheet.okRect().left, sheet.okAtOpen.left);
  // A smaller least size lets it shrink further.
  sheet.SetMinTrackSize({60, 40});
  ASSERT_TRUE(act({"drag", grip, "2,2", "-400,-400"})) << last;
  sheet.GetWindowRect(&w);
  // The requested least width of 60 gives way to the system's own minimum, SM_CXMINTRACK, while
  // the height goes down to the requested 40.
  EXPECT_EQ(w.right - w.left, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(w.bottom - w.top, 40);
  ::DestroyWindow(sheet.m_hWnd);
}

TEST_F(KyUiDialogTest, ModalWorksheetIsResizedByTheScriptedUser)
{
  SizedWorksheet sheet;
  // The steps are queued beforehand because DoModal does not return until the dialog ends. The
  // drag adds 20 to the width and 10 to the height.
  KyWinScript().dialog(105).drag(NUUI_IDC_SIZE_GRIP, {2, 2}, {22, 12}).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.ended.right - sheet.ended.left, sheet.opened.right - sheet.opened.left + 20);
  EXPECT_EQ(sheet.okAtEnd.top, sheet.okAtOpen.top + 10);
}

/// A worksheet counting the theme changes it is told of.
class ThemedWorksheet : public CNuUiDialogWorksheet {
public:
  ThemedWorksheet() : CNuUiDialogWorksheet(105) {}
  void ThemeModified() override
  {
    ++told;
    CNuUiDialogWorksheet::ThemeModified();
  }
  int told = 0;
};

TEST_F(KyUiDialogTest, ThemesAreFoundByNameAndAWorksheetIsToldOfANewOne)
{
  CNuUiThemeManager& themes = CNuUiThemeManager::Instance();
  CNuUiTheme* palette = themes.GetTheme("PropertyPalette");
  ASSERT_NE(palette, nullptr);
  // Theme names are matched without regard to case and give the same object, so pointers can be
  // compared.
  EXPECT_EQ(themes.GetTheme("propertypalette"), palette);
  EXPECT_EQ(themes.GetTheme("Sketch"), nullptr);
  EXPECT_EQ(themes.GetTheme(nullptr), nullptr);
  EXPECT_EQ(palette->GetColor(35), RGB(255, 255, 255));
  EXPECT_EQ(palette->GetColor(33), RGB(0, 0, 0));
  EXPECT_EQ(palette->GetColor(NUUI_THEME_ELEMENTS), GetSysColor(COLOR_WINDOW));
  // An index of -1 falls back to the window colour, as NUUI_THEME_ELEMENTS does, so GetColor needs
  // no error result; GetFont instead returns false for an index without a font, such as 5.
  EXPECT_EQ(palette->GetColor(-1), GetSysColor(COLOR_WINDOW));
  LOGFONT font;
  ASSERT_TRUE(palette->GetFont(7, font));
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  ASSERT_TRUE(palette->GetFont(6, font));
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(palette->GetFont(5, font));

  ThemedWorksheet sheet;
  EXPECT_EQ(sheet.GetTheme(), nullptr);
  sheet.SetTheme(palette);
  sheet.SetTheme(palette);
  EXPECT_EQ(sheet.GetTheme(), palette);
  // Setting the theme already in place is no change, so two calls notify once; going back to null
  // does count, which makes two.
  EXPECT_EQ(sheet.told, 1);
  sheet.SetTheme(nullptr);
  EXPECT_EQ(sheet.told, 2);
}

TEST_F(KyUiDialogTest, WorksheetOfAMissingTemplateIsNeitherRunNorMade)
{
  CNuUiDialogWorksheet missing(9999);
  // DoModal reports a dialog that could not be created with -1, which no button id can be mistaken
  // for.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_FALSE(missing.Create(9999));
  EXPECT_EQ(missing.m_hWnd, nullptr);
}

TEST_F(KyUiDialogTest, ModulesExtendAHostDialogOnceByNameWhateverTheCase)
{
  // A tab keeps no place of its own: the host dialog places it.
  EXPECT_FALSE(CKyUiTabChildDialog().GetPersistency());
  EXPECT_FALSE(kyedRegisterExtendedTab(nullptr, "OptionsDialog"));
  EXPECT_FALSE(kyedRegisterExtendedTab("", "OptionsDialog"));
  EXPECT_FALSE(kyedRegisterExtendedTab("QorTabs.kpx", ""));
  EXPECT_FALSE(kyedRegisterExtendedTab("QorTabs.kpx", nullptr));
  EXPECT_TRUE(kyedRegisterExtendedTab("QorTabs.kpx", "OptionsDialog"));
  // QorTabs and QorTabs.kpx name the same module, so this second call succeeds without adding an
  // entry. The single removal below therefore clears it, and the next removal finds nothing.
  EXPECT_TRUE(kyedRegisterExtendedTab("QorTabs", "OptionsDialog"));
  // The module by any of its names, the dialog in any case; once only.
  EXPECT_TRUE(kyedRemoveExtendedTab("libQorTabs.so", "optionsdialog"));
  EXPECT_FALSE(kyedRemoveExtendedTab("QorTabs.kpx", "OptionsDialog"));
  EXPECT_FALSE(kyedRemoveExtendedTab(nullptr, "OptionsDialog"));
  EXPECT_FALSE(kyedRemoveExtendedTab("QorTabs.kpx", nullptr));
}

} // namespace
