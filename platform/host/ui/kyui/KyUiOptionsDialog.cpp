// KyUiOptionsDialog.cpp - the host's Options dialog and the modules that extend it.
#include "KyUiOptionsDialog.h"

#include <algorithm>
#include <strings.h>
#include <utility>

#include "KyAfxPropertySheet.h"
#include "KyRxDynamicLinker.h"
#include "KyWinCommCtrl.h"
#include "KyWinDialog.h"

IMPLEMENT_DYNAMIC(CKyUiOptionsDialog, CKyUiDialog)

namespace {

constexpr int kButtonWidth = 50, kButtonHeight = 14, kMargin = 7, kTabsHeight = 16;

/// Module and dialog names of the extended tabs, in the order modules asked.
std::vector<std::pair<std::string, std::string>>& extensions()
{
  static std::vector<std::pair<std::string, std::string>> registered;
  return registered;
}

auto extension(const std::string& app, const char* dialogName)
{
  return std::find_if(extensions().begin(), extensions().end(), [&](const auto& entry) {
    return entry.first == app && strcasecmp(entry.second.c_str(), dialogName) == 0;
  });
}

} // namespace

bool kyedRegisterExtendedTab(const char* appName, const char* dialogName)
{
  if (!appName || !dialogName || !*dialogName || kyrxAppNameOfFile(appName).empty())
    return false;
  const std::string app = kyrxAppNameOfFile(appName);
  // A module that asks again is still told once.
  if (extension(app, dialogName) == extensions().end())
    extensions().emplace_back(app, dialogName);
  return true;
}

bool kyedRemoveExtendedTab(const char* appName, const char* dialogName)
{
  if (!appName || !dialogName)
    return false;
  const auto it = extension(kyrxAppNameOfFile(appName), dialogName);
  if (it == extensions().end())
    return false;
  extensions().erase(it);
  return true;
}

CKyUiOptionsDialog::CKyUiOptionsDialog(CWnd* parent) : CKyUiDialog(0, parent)
{
  // Cancel leaves the settings as they were, the dialog's place among them.
  SetPersistency(false);
}

BOOL CKyUiOptionsDialog::AddTab(HINSTANCE resources, UINT templateId, const char* tabName,
                                CNuUiTabChildDialog* page)
{
  QorRmDialogTemplate t;
  if (mRunning || !page || !kyAfxChildTemplate(resources, templateId, t))
    return FALSE;
  page->SetTemplate(resources, templateId);
  mTabs.push_back({resources, templateId, tabName ? tabName : "", page});
  return TRUE;
}

void CKyUiOptionsDialog::tellModules(int message)
{
  KyRxDynamicLinker* linker = kyrxDynamicLinker();
  const auto registered = extensions(); // a module may register while it is told
  for (const auto& [app, dialog] : registered)
    if (strcasecmp(dialog.c_str(), GetDialogName()) == 0)
      if (void* id = linker->appId(app))
        linker->sendMessage(id, static_cast<KyRx::AppMsgCode>(message),
                            static_cast<CKyUiTabExtension*>(this));
}

QorRmDialogTemplate CKyUiOptionsDialog::dialogTemplate() const
{
  // As large as the largest tab, with the tabs above and the buttons below.
  int cx = 200, cy = 100;
  for (const Tab& tab : mTabs) {
    QorRmDialogTemplate t;
    if (kyAfxChildTemplate(tab.resources, tab.templateId, t))
      cx = std::max(cx, t.cx), cy = std::max(cy, t.cy);
  }
  QorRmDialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.caption = "Options";
  t.cx = cx + 2 * kMargin + 8;
  t.cy = cy + kTabsHeight + 3 * kMargin + kButtonHeight + 4;
  auto add = [&](const char* text, int id, const char* cls, std::uint32_t style, int x, int y,
                 int w, int h) {
    QorRmDialogItem item;
    item.text = text;
    item.id = id;
    item.className = cls;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x, item.y = y, item.cx = w, item.cy = h;
    t.items.push_back(item);
  };
  add("", AFX_IDC_TAB_CONTROL, WC_TABCONTROL, WS_TABSTOP, kMargin, kMargin, t.cx - 2 * kMargin,
      cy + kTabsHeight + 4);
  const int y = t.cy - kMargin - kButtonHeight;
  const int right = t.cx - kMargin;
  add("OK", IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, right - 3 * kButtonWidth - 8, y,
      kButtonWidth, kButtonHeight);
  add("Cancel", IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, right - 2 * kButtonWidth - 4, y,
      kButtonWidth, kButtonHeight);
  add("&Apply", ID_APPLY_NOW, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
      right - kButtonWidth, y, kButtonWidth, kButtonHeight);
  return t;
}

INT_PTR CKyUiOptionsDialog::DoModal()
{
  mTabs.clear();
  mActive = -1;
  tellModules(KyRx::kInitDialogMsg);
  mRunning = true;
  const INT_PTR result = DialogBoxIndirectParam(AfxGetResourceHandle(), dialogTemplate(),
                                                m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr,
                                                kyAfxDlgProc, reinterpret_cast<LPARAM>(this));
  mRunning = false;
  // The tabs' windows went with the dialog's; the modules may now delete their pages.
  tellModules(KyRx::kEndDialogMsg);
  mTabs.clear();
  mActive = -1;
  return result;
}

BOOL CKyUiOptionsDialog::OnInitDialog()
{
  const BOOL result = CKyUiDialog::OnInitDialog();
  HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  for (const Tab& tab : mTabs) {
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(tab.name.c_str());
    ::SendMessage(tabs, TCM_INSERTITEM, ::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0),
                  reinterpret_cast<LPARAM>(&item));
  }
  showTab(0);
  return result;
}

bool CKyUiOptionsDialog::showTab(int index)
{
  if (index < 0 || index >= GetTabCount())
    return false;
  Tab& tab = mTabs[static_cast<std::size_t>(index)];
  if (!tab.page->m_hWnd) {
    const KyAfxResourceScope resources(tab.resources);
    QorRmDialogTemplate t;
    if (!kyAfxChildTemplate(tab.resources, tab.templateId, t) || !tab.page->CreateIndirect(t, this))
      return false;
  }
  // The tab fills the tab control's display area.
  HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  RECT area;
  ::GetWindowRect(tabs, &area);
  ScreenToClient(&area);
  ::SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  ::SetWindowPos(tab.page->m_hWnd, HWND_TOP, area.left, area.top, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
  if (mActive >= 0 && mActive != index)
    if (CNuUiTabChildDialog* old = mTabs[static_cast<std::size_t>(mActive)].page; old->m_hWnd)
      old->ShowWindow(SW_HIDE);
  mActive = index;
  tab.page->ShowWindow(SW_SHOW);
  ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  return true;
}

bool CKyUiOptionsDialog::apply()
{
  for (int i = 0; i < GetTabCount(); ++i) {
    CNuUiTabChildDialog* page = mTabs[static_cast<std::size_t>(i)].page;
    if (page->m_hWnd && !page->OnMainDialogOK()) {
      showTab(i);
      return false;
    }
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
  return true;
}

BOOL CKyUiOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) != BN_CLICKED)
    return CKyUiDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
  case IDOK:
    if (apply())
      EndDialog(IDOK);
    return TRUE;
  case ID_APPLY_NOW:
    apply();
    return TRUE;
  case IDCANCEL:
    for (const Tab& tab : mTabs)
      if (tab.page->m_hWnd)
        tab.page->OnMainDialogCancel();
    EndDialog(IDCANCEL);
    return TRUE;
  default:
    return CKyUiDialog::OnCommand(wParam, lParam);
  }
}

BOOL CKyUiOptionsDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  if (!header || header->hwndFrom != tabs)
    return CKyUiDialog::OnNotify(wParam, lParam, result);
  if (header->code == TCN_SELCHANGING) {
    // The front tab may refuse to be left.
    *result = mActive >= 0 && !mTabs[static_cast<std::size_t>(mActive)].page->OnTabChanging();
    return TRUE;
  }
  if (header->code == TCN_SELCHANGE) {
    showTab(static_cast<int>(::SendMessage(tabs, TCM_GETCURSEL, 0, 0)));
    return TRUE;
  }
  return FALSE;
}

LRESULT CKyUiOptionsDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == PSM_CHANGED || message == PSM_UNCHANGED) {
    const bool dirty =
        std::any_of(mTabs.begin(), mTabs.end(), [](const Tab& tab) { return tab.page->IsDirty(); });
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), dirty);
    return 0;
  }
  return CKyUiDialog::WindowProc(message, wParam, lParam);
}
