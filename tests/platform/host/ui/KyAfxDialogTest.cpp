// KyAfxDialogTest.cpp - the class library's dialogs driven by the scripted
// user: data exchange into members, a refused value keeping the dialog open
// with the focus on its control, reflected notifications, and a property
// sheet whose OK applies every page.
#include <gtest/gtest.h>

#include <string>

#include "KyAfxFileDialog.h"
#include "KyAfxPropertySheet.h"
#include "KyAfxThread.h"
#include "KyWinDialogFixture.h"

namespace {

// Stands on template 105 and serves modal and modeless runs alike. It records what the exchange
// and the handlers did in plain members, so a test can still read them after the window is gone.
class KyTestHeightDialog : public CDialog {
public:
  KyTestHeightDialog() : CDialog(105) {}
  int height = 3000;
  std::string name = "Party";
  HWND focusAfterRefusal = nullptr;
  // Each check follows the exchange of its own value, because a refusal puts the focus on the
  // control exchanged last. The height goes first: 50 fails the 100 to 10000 range and the name is
  // not reached, while 2750 passes and "Fire wall", 9 characters, fits the limit of 10.
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Text(dx, 1101, height);
    DDV_MinMaxInt(dx, height, 100, 10000);
    DDX_Text(dx, 1102, name);
    DDV_MaxChars(dx, name, 10);
  }
  void OnOK() override
  {
    // A refused exchange returns before EndDialog, which is what keeps the dialog open. The focus
    // is read at once, before later input can move it.
    if (!UpdateData(TRUE)) {
      focusAfterRefusal = ::GetFocus();
      return;
    }
    EndDialog(IDOK);
  }
  int nameChanges = 0;
  WPARAM privateWord = 0;
  void OnNameChange() { ++nameChanges; }
  LRESULT OnPrivate(WPARAM wParam, LPARAM)
  {
    // Only the latest word is kept, so posts of 1 and then 2 leave 2. The fixed answer lets a
    // sender see that its message reached this handler.
    privateWord = wParam;
    return 21010;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KyTestHeightDialog, CDialog)
ON_EN_CHANGE(1102, OnNameChange)
ON_MESSAGE(WM_APP + 2, OnPrivate)
END_MESSAGE_MAP()

/// An edit that takes its own change notices back from its parent.
class KyTestReflectingEdit : public CWnd {
public:
  int changes = 0;
  void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

// The reflecting entry names no control id, since the notice is the edit's own. It is reached only
// once the object is attached to the window by SubclassDlgItem.
BEGIN_MESSAGE_MAP(KyTestReflectingEdit, CWnd)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

class KyTestLayerPage : public CPropertyPage {
public:
  KyTestLayerPage() : CPropertyPage(106) {}
  std::string layer = "A-WALL";
  int applied = 0;
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1201, layer); }
  BOOL OnInitDialog() override
  {
    // The base class runs first and fills the controls from the members. The edit is attached
    // after that, so its count comes from text changed later.
    CPropertyPage::OnInitDialog();
    edit.SubclassDlgItem(1201, this);
    return TRUE;
  }
  BOOL OnApply() override
  {
    // Counts how often the sheet asks this page to apply. The base class still decides the answer.
    ++applied;
    return CPropertyPage::OnApply();
  }
  KyTestReflectingEdit edit;
};

class KyTestDisplayPage : public CPropertyPage {
public:
  KyTestDisplayPage() : CPropertyPage(107) {}
  int visible = 0;
  int applied = 0;
  void DoDataExchange(CDataExchange* dx) override { DDX_Check(dx, 1301, visible); }
  BOOL OnApply() override
  {
    ++applied;
    return CPropertyPage::OnApply();
  }
};

class KyTestLastWizardPage : public KyTestDisplayPage {
public:
  BOOL OnSetActive() override
  {
    // Offers Finish in place of Next as soon as the page becomes active, so a script can click
    // ID_WIZFINISH after arriving here.
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TRUE;
  }
};

/// An edit that keeps Escape from its dialog before the dialog manager sees it.
class KyTestEscapeEdit : public CWnd {
public:
  int escapes = 0;
  // TRUE means the message is used up and goes no further. Everything but a pressed Escape gets
  // FALSE, so Enter typed in the same edit still reaches the dialog as OK.
  BOOL PreTranslateMessage(MSG* msg) override
  {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_ESCAPE)
      return FALSE;
    ++escapes;
    return TRUE;
  }
};

class KyTestEscapeDialog : public KyTestHeightDialog {
public:
  KyTestEscapeEdit edit;
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    // The modal loop can ask the edit's PreTranslateMessage only when an object is attached to the
    // control's window.
    edit.SubclassDlgItem(1101, this);
    return TRUE;
  }
};

/// A worker that tells a window twice and answers 7.
UINT tellTwice(void* window)
{
  // Posting returns without waiting for the window's thread. A sent message would wait for that
  // thread while it is itself blocked in Join, and neither could go on.
  PostMessage(static_cast<HWND>(window), WM_APP + 2, 1, 0);
  PostMessage(static_cast<HWND>(window), WM_APP + 2, 2, 0);
  return 7;
}

/// The wall dialog's layer as the index of its radio group.
class KyTestRadioDialog : public CDialog {
public:
  KyTestRadioDialog() : CDialog(100) {}
  int layer = 1;
  // The exchange is given the first button of the group and counts from zero: 1005 is index 0 and
  // 1006 is index 1, the starting value.
  void DoDataExchange(CDataExchange* dx) override { DDX_Radio(dx, 1005, layer); }
};

class KyAfxDialogTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    // Templates are looked up in the module set here, so this must come before a test creates its
    // dialog or sheet.
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
  }
};

TEST_F(KyAfxDialogTest, RefusedValueKeepsTheDialogOpenOnItsControl)
{
  KyTestHeightDialog dialog;
  // 50 is below the range: the user is told, the dialog stays with the height focused.
  KyWinScript()
      .dialog(105)
      .set(1101, "50")
      .click(IDOK)
      .answer("ok")
      .set(1101, "2750")
      .set(1102, "Fire wall")
      .click(IDOK);
  // The script is queued beforehand because DoModal returns only when the dialog has ended.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_NE(dialog.focusAfterRefusal, nullptr);
  EXPECT_EQ(dialog.height, 2750);
  EXPECT_EQ(dialog.name, "Fire wall");
  // "Fire wall" is typed as 9 characters, and putting "Party" into the control on opening gives
  // one more notice.
  EXPECT_EQ(dialog.nameChanges, 9 + 1) << "each typed character and the first text, by the map";
  EXPECT_EQ(dialog.m_hWnd, nullptr) << "the object lets go of its window when it ends";
}

// A group switched off, its first button too, still reads the button set.
TEST_F(KyAfxDialogTest, ARadioGroupKeepsItsIndexWhileItsButtonsAreSwitchedOff)
{
  KyTestRadioDialog dialog;
  ASSERT_TRUE(dialog.Create(100));
  EXPECT_EQ(IsDlgButtonChecked(dialog.m_hWnd, 1006), UINT(BST_CHECKED));
  for (int id : {1005, 1006})
    ::EnableWindow(::GetDlgItem(dialog.m_hWnd, id), FALSE);
  // No button gives -5, so reading 1 afterwards proves that the exchange wrote the member.
  dialog.layer = -5;
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.layer, 1);
  ::DestroyWindow(dialog.m_hWnd);
}

TEST_F(KyAfxDialogTest, RefusalsSayWhyAndFocusTheirControl)
{
  struct Case {
    const char* height;
    const char* name;
    int focused; // the control refused
  };
  // "tall" fails as a number in the height's exchange. In the second case 3000 passes, and the
  // name of 16 characters breaks the limit of 10.
  for (const Case& c : {Case{"tall", "Wall", 1101}, Case{"3000", "A very long name", 1102}}) {
    KyTestHeightDialog dialog;
    ASSERT_TRUE(dialog.Create(105));
    ::ShowWindow(dialog.m_hWnd, SW_SHOW);
    ::SetDlgItemText(dialog.m_hWnd, 1101, c.height);
    ::SetDlgItemText(dialog.m_hWnd, 1102, c.name);
    // The answer has to be waiting before OnOK, which does not return until the message box is
    // closed.
    KyWinScript().answer("ok");
    dialog.OnOK();
    EXPECT_EQ(dialog.focusAfterRefusal, ::GetDlgItem(dialog.m_hWnd, c.focused)) << c.height;
    // The starting values differ from the expected ones, so EM_GETSEL must fill both. For "tall"
    // the whole text is selected, from 0 to 4.
    DWORD start = 1, end = 0;
    ::SendMessage(dialog.focusAfterRefusal, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                  reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, std::string(c.focused == 1101 ? c.height : c.name).size());
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    EXPECT_EQ(dialog.height, 3000) << "a refused exchange leaves the members";
    EXPECT_EQ(dialog.SendMessage(WM_APP + 2, 7, 0), 21010);
    EXPECT_EQ(dialog.privateWord, 7u);
  }
}

TEST_F(KyAfxDialogTest, SheetOfTwoPagesAppliesBoth)
{
  // The pages are declared before the sheet, which is handed their addresses, so they are
  // destroyed after it.
  KyTestLayerPage layer;
  KyTestDisplayPage display;
  CPropertySheet sheet("Wall properties");
  sheet.AddPage(&layer);
  sheet.AddPage(&display);
  KyWinScript()
      .window("Wall properties")
      .set(1201, "A-WALL-EXT")
      .select(AFX_IDC_TAB_CONTROL, "Display")
      .check(1301)
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(layer.layer, "A-WALL-EXT");
  EXPECT_EQ(display.visible, BST_CHECKED);
  EXPECT_EQ(layer.applied, 1);
  EXPECT_EQ(display.applied, 1);
  EXPECT_GT(layer.edit.changes, 0) << "the edit took its change notices back";
}

TEST_F(KyAfxDialogTest, SheetButtonsTabsAndWizard)
{
  KyTestLayerPage layer;
  KyTestDisplayPage display;
  CPropertySheet sheet("Wall properties");
  sheet.AddPage(&layer);
  sheet.AddPage(&display);
  ASSERT_TRUE(sheet.Create());
  HWND apply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
  ASSERT_NE(apply, nullptr);
  EXPECT_FALSE(IsWindowEnabled(apply));
  layer.SetModified();
  EXPECT_TRUE(IsWindowEnabled(apply));
  EXPECT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
  // Gives queued messages their turn before the counts are read.
  ASSERT_TRUE(act({"wait", "0"}));
  EXPECT_EQ(layer.applied, 1);
  EXPECT_EQ(display.applied, 0) << "a page never shown is not applied";
  EXPECT_FALSE(IsWindowEnabled(apply));
  EXPECT_EQ(display.m_hWnd, nullptr);
  // Pages are numbered from zero, so 1 is the display page. Its window is made on this first
  // activation, which is why the handle was null just before.
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_NE(display.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindowVisible(layer.m_hWnd));
  EXPECT_EQ(::SendMessage(sheet.GetTabControl(), TCM_GETCURSEL, 0, 0), 1);
  ::DestroyWindow(sheet.m_hWnd);
  EXPECT_EQ(sheet.m_hWnd, nullptr);

  // A wizard walks its pages with Next; its last page enables Finish.
  KyTestLayerPage first;
  KyTestLastWizardPage second;
  CPropertySheet wizard("New wall");
  wizard.SetWizardMode();
  wizard.AddPage(&first);
  wizard.AddPage(&second);
  KyWinScript()
      .window("New wall")
      .set(1201, "A-WALL-NEW")
      .click(ID_WIZNEXT)
      .check(1301)
      .click(ID_WIZFINISH);
  EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(first.layer, "A-WALL-NEW");
  EXPECT_EQ(second.visible, BST_CHECKED);
}

TEST_F(KyAfxDialogTest, ModalLoopLetsTheWindowsPreTranslateFirst)
{
  KyTestEscapeDialog dialog;
  // Escape in the height would cancel the dialog; the edit takes it first.
  KyWinScript().dialog(105).key("Escape").set(1101, "2500").key("Enter");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.edit.escapes, 1);
  EXPECT_EQ(dialog.height, 2500);
  // Elsewhere Escape still reaches the dialog manager.
  KyTestEscapeDialog other;
  // Tab moves the focus off the height, so the edit is not asked about this Escape and its count
  // stays 0.
  KyWinScript().dialog(105).key("Tab").key("Escape");
  EXPECT_EQ(other.DoModal(), IDCANCEL);
  EXPECT_EQ(other.edit.escapes, 0);
}

TEST_F(KyAfxDialogTest, MenusTrackedForTheUserAndFreedWithTheirObject)
{
  KyTestHeightDialog owner;
  ASSERT_TRUE(owner.Create(105));
  // Kept outside the block so the handle can be tested after the menu object has been destroyed.
  HMENU held = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    held = menu.m_hMenu;
    EXPECT_FALSE(CMenu().Attach(held)) << "a menu has one object";
    menu.AppendMenu(MF_STRING, 11926, "Plan");
    menu.AppendMenu(MF_STRING | MF_CHECKED, 11927, "Section");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 11928, "*VARIES*");
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(CMenu::FromHandle(held), &menu);
    KyWinScript().menu("Section");
    // With these flags the call returns the chosen entry's id, and "Section" was appended as
    // 11927.
    EXPECT_EQ(menu.TrackPopupMenu(0x1A2, 10, 10, &owner), 11927);
    CString text;
    EXPECT_EQ(menu.GetMenuString(11927, text, MF_BYCOMMAND), 7);
    EXPECT_EQ(text, "Section");
    // An unknown id gives length 0 and also empties the text, so "Section" from the call before
    // does not linger.
    EXPECT_EQ(menu.GetMenuString(4242, text, MF_BYCOMMAND), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(menu.GetMenuState(11927, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Without returning the command, the choice reaches the owner as one.
    KyWinScript().menu("11926");
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &owner));
  }
  EXPECT_FALSE(IsMenu(held)) << "the object destroyed its menu";

  // A loaded menu's popups are reached through objects no one holds, which never destroy them.
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(200));
  CMenu* file = bar.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetMenuItemID(0), 100u);
  CString text;
  file->GetMenuString(101, text, MF_BYCOMMAND);
  EXPECT_EQ(text, "E&xit");
  const HMENU popup = file->m_hMenu;
  // Detach gives up ownership without destroying anything, so the popup is still a menu and the
  // caller must destroy the bar. DestroyMenu takes the popups with it, after which the popup's
  // handle has no object.
  const HMENU detached = bar.Detach();
  EXPECT_TRUE(IsMenu(popup));
  EXPECT_TRUE(DestroyMenu(detached));
  EXPECT_EQ(CMenu::FromHandle(popup), nullptr);
}

TEST_F(KyAfxDialogTest, ModuleStateGuardSwitchesTheResourceModule)
{
  // Undoes the handle set in SetUp, so the host's own state has no resources and creating the
  // dialog outside the guard fails.
  AfxSetResourceHandle(nullptr);
  AFX_MODULE_STATE* module = kyAfxModuleState("QorUiTest");
  EXPECT_EQ(kyAfxModuleState("QorUiTest"), module);
  KyTestHeightDialog outside;
  EXPECT_FALSE(outside.Create(105)) << "the host's own state has no such template";
  {
    // The guard lasts until the end of its block. The nested one below switches to the host's
    // state and hands this module back when it closes.
    AFX_MANAGE_STATE(module);
    EXPECT_EQ(AfxGetResourceHandle(), kyWinResourceModule("QorUiTest"));
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    KyTestHeightDialog inside;
    EXPECT_TRUE(inside.Create(105));
    {
      AFX_MANAGE_STATE(AfxGetAppModuleState());
      EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    }
    EXPECT_EQ(AfxGetModuleState(), module) << "the inner guard gave the state back";
  }
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

TEST_F(KyAfxDialogTest, WorkerThreadsOnlyPostToTheWindows)
{
  KyTestHeightDialog dialog;
  ASSERT_TRUE(dialog.Create(105));
  CWinThread* worker =
      AfxBeginThread(tellTwice, dialog.m_hWnd, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(worker, nullptr);
  // Must be set while the thread is still suspended. Otherwise the worker could delete itself on
  // finishing, before Join, Finished and the delete below use it.
  worker->m_bAutoDelete = FALSE;
  // ResumeThread returns the suspend count from before the call, 1 for a thread created suspended.
  EXPECT_EQ(worker->ResumeThread(), 1u);
  EXPECT_EQ(worker->Join(), 7u);
  EXPECT_TRUE(worker->Finished());
  delete worker;
  EXPECT_EQ(dialog.privateWord, 0u) << "nothing arrives before the window's thread takes it";
  ASSERT_TRUE(act({"wait", "0"}));
  EXPECT_EQ(dialog.privateWord, 2u) << "both arrived, in order";
  EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
}

TEST_F(KyAfxDialogTest, FileDialogsTakeTheScriptedPathAndItsDefaultExtension)
{
  CFileDialog save(FALSE, "CSV", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   "CSV(*.csv)|*.csv||");
  KyWinScript().file("/tmp/walls");
  EXPECT_EQ(save.DoModal(), IDOK);
  // The path had no extension, so the default one is added with its case as given.
  EXPECT_EQ(save.GetPathName(), "/tmp/walls.CSV");
  EXPECT_EQ(save.GetFileName(), "walls.CSV");
  EXPECT_EQ(save.GetFileExt(), "CSV");
  EXPECT_EQ(save.GetFileTitle(), "walls");
  ASSERT_NE(save.m_ofn.lpstrFilter, nullptr);
  EXPECT_STREQ(save.m_ofn.lpstrFilter, "CSV(*.csv)");
  // Each bar in the filter becomes a terminating null. "CSV(*.csv)" takes 10 characters and its
  // null one more, so the pattern starts at 11.
  EXPECT_STREQ(save.m_ofn.lpstrFilter + 11, "*.csv");
  CFileDialog open(TRUE, nullptr, "start.qdf");
  KyWinScript().file("cancel");
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  // Cancelling leaves the name the dialog was opened with.
  EXPECT_EQ(open.GetPathName(), "start.qdf");
}

} // namespace
