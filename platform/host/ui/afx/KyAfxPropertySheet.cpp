// KyAfxPropertySheet.cpp - pages, the sheet that holds them, and the wizard.
#include "KyAfxPropertySheet.h"

#include <algorithm>

// Builds a dialog template in memory to fit its pages, runs it modally or modelessly, and switches
// between pages as tabs or wizard steps. Messages reach the sheet once kyAfxSheetProc has
// subclassed the dialog window; OnNotify handles tab changes and OnCommand the buttons, and both
// end in showPage, apply or wizardStep. Page windows are made when first shown and then only
// hidden, so a page without a window has nothing to validate or apply. The sheet keeps plain
// pointers to its pages and does not delete them, so they must outlive its use of them. Flags in
// m_psh must be set before DoModal or Create, which read them to lay out the buttons.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

constexpr int kButtonWidth = 50, kButtonHeight = 14, kMargin = 7;

} // namespace

// --- Pages -----------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId, nullptr) {}

BOOL CPropertyPage::OnSetActive()
{
  return TRUE;
}

// Moves the controls' contents into the members; failed validation returns false, which keeps the
// page in front.
BOOL CPropertyPage::OnKillActive()
{
  return UpdateData(TRUE);
}

// Relies on OnKillActive having taken the data already, as apply does for the front page and a
// page change does for the others.
BOOL CPropertyPage::OnApply()
{
  OnOK();
  SetModified(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnQueryCancel()
{
  return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
  return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
  return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
  return TRUE;
}

// Sent rather than posted, so the Apply button is up to date on return. Without an open sheet the
// call has no effect.
void CPropertyPage::SetModified(BOOL changed)
{
  if (m_pSheet && m_pSheet->m_hWnd)
    ::SendMessage(m_pSheet->m_hWnd, changed ? PSM_CHANGED : PSM_UNCHANGED,
                  reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(this));
}

HINSTANCE CPropertyPage::GetResourceModule() const
{
  return AfxGetResourceHandle();
}

// Loads the template anew on each call, so it works before the page has a window; a template that
// can't be loaded gives an empty caption.
std::string CPropertyPage::GetCaption() const
{
  QorRmDialogTemplate t;
  return kyWinLoadDialogTemplate(GetResourceModule(), static_cast<int>(GetTemplateId()), t)
             ? t.caption
             : std::string();
}

// --- The sheet -------------------------------------------------------------

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : mCaption(caption ? caption : ""), mParent(parent), mStart(static_cast<int>(selectPage))
{
}

// Null and pages already present are ignored. In an open tabbed sheet the tab is added at once;
// before that there is no tab control, and onInit adds the tabs.
void CPropertySheet::AddPage(CPropertyPage* page)
{
  if (!page || GetPageIndex(page) >= 0)
    return;
  page->m_pSheet = this;
  mPages.push_back(page);
  if (HWND tabs = GetTabControl()) {
    const std::string caption = page->GetCaption();
    TCITEM tab;
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(caption.c_str());
    ::SendMessage(tabs, TCM_INSERTITEM, mPages.size() - 1, reinterpret_cast<LPARAM>(&tab));
  }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
  return index >= 0 && index < GetPageCount() ? mPages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
  const auto it = std::find(mPages.begin(), mPages.end(), page);
  return it == mPages.end() ? -1 : static_cast<int>(it - mPages.begin());
}

// Sizes are in dialog units. Pages no larger than 150 by 80 give a tabbed sheet of 150 + 14 + 8 =
// 172 by 80 + 16 + 21 + 14 + 4 = 135. Pages whose template can't be loaded don't count towards the
// size.
QorRmDialogTemplate CPropertySheet::sheetTemplate() const
{
  // As large as the largest page, with the tabs above and the buttons below.
  int cx = 150, cy = 80;
  for (const CPropertyPage* page : mPages) {
    QorRmDialogTemplate t;
    if (kyAfxChildTemplate(page->GetResourceModule(), page->GetTemplateId(), t))
      cx = std::max(cx, t.cx), cy = std::max(cy, t.cy);
  }
  const bool wizard = m_psh.dwFlags & PSH_WIZARD;
  QorRmDialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.caption = mCaption;
  const int tabsHeight = wizard ? 0 : 16;
  t.cx = cx + 2 * kMargin + (wizard ? 0 : 8);
  t.cy = cy + tabsHeight + 3 * kMargin + kButtonHeight + (wizard ? 0 : 4);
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
  if (!wizard)
    add("", AFX_IDC_TAB_CONTROL, WC_TABCONTROL, WS_TABSTOP, kMargin, kMargin, t.cx - 2 * kMargin,
        cy + tabsHeight + 4);
  const int y = t.cy - kMargin - kButtonHeight;
  // x is the right edge still free, and each button moves it left by its width and a gap of 4. In
  // a sheet 172 wide the first button starts at 172 - 7 - 50 = 115 and the next at 61.
  int x = t.cx - kMargin;
  auto button = [&](const char* text, int id, std::uint32_t style) {
    x -= kButtonWidth;
    add(text, id, WC_BUTTON, style | WS_TABSTOP, x, y, kButtonWidth, kButtonHeight);
    x -= 4;
  };
  if (wizard) {
    button("Cancel", IDCANCEL, BS_PUSHBUTTON);
    button("Finish", ID_WIZFINISH, BS_PUSHBUTTON | WS_DISABLED);
    button("&Next >", ID_WIZNEXT, BS_DEFPUSHBUTTON);
    button("< &Back", ID_WIZBACK, BS_PUSHBUTTON);
  } else {
    if (m_psh.dwFlags & PSH_HASHELP)
      button("Help", IDHELP, BS_PUSHBUTTON);
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
      button("&Apply", ID_APPLY_NOW, BS_PUSHBUTTON | WS_DISABLED);
    button("Cancel", IDCANCEL, BS_PUSHBUTTON);
    button("OK", IDOK, BS_DEFPUSHBUTTON);
  }
  // The buttons were laid out right to left; the tab order runs left to right.
  std::reverse(t.items.begin() + (wizard ? 0 : 1), t.items.end());
  return t;
}

// DoModal and Create pass the sheet as the dialog's parameter. Subclassing comes first, so that
// the sheet's own handlers already receive messages while OnInitDialog runs.
INT_PTR kyAfxSheetProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
  if (message != WM_INITDIALOG)
    return FALSE;
  auto* sheet = reinterpret_cast<CPropertySheet*>(lParam);
  if (sheet && sheet->SubclassWindow(window))
    sheet->OnInitDialog();
  return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
  onInit();
  return TRUE;
}

// A modeless sheet has no dialog loop to end, so its window is destroyed and the result is
// dropped.
void CPropertySheet::EndDialog(int result)
{
  if (m_bModeless)
    DestroyWindow();
  else
    ::EndDialog(m_hWnd, result);
}

void CPropertySheet::onInit()
{
  if (HWND tabs = GetTabControl())
    for (const CPropertyPage* page : mPages) {
      const std::string caption = page->GetCaption();
      TCITEM tab;
      tab.mask = TCIF_TEXT;
      tab.pszText = const_cast<char*>(caption.c_str());
      ::SendMessage(tabs, TCM_INSERTITEM, ::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0),
                    reinterpret_cast<LPARAM>(&tab));
    }
  // A start index past the end falls back to the last page: 5 with three pages becomes 2. The
  // inner maximum keeps the upper bound from going below 0 when there are no pages; showPage then
  // finds none and returns false.
  showPage(std::clamp(mStart, 0, std::max(GetPageCount() - 1, 0)));
}

// Does not ask the page being left; callers must have run OnKillActive first. A page that can't be
// created returns false before anything is hidden, so the old page stays visible.
bool CPropertySheet::showPage(int index)
{
  CPropertyPage* page = GetPage(index);
  if (!page)
    return false;
  if (!page->m_hWnd) {
    QorRmDialogTemplate t;
    if (!kyAfxChildTemplate(page->GetResourceModule(), page->GetTemplateId(), t) ||
        !page->CreateIndirect(t, this))
      return false;
  }
  // The page fills the tabs' display area (the sheet's top in a wizard).
  RECT area;
  // The tab control's window rectangle is turned into sheet coordinates and then shrunk to the
  // area inside the tabs. Only the position is used: the page keeps its template size.
  if (HWND tabs = GetTabControl()) {
    ::GetWindowRect(tabs, &area);
    ScreenToClient(&area);
    ::SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  } else {
    GetClientRect(&area);
  }
  ::SetWindowPos(page->m_hWnd, HWND_TOP, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  if (CPropertyPage* old = GetActivePage(); old && old != page && old->m_hWnd)
    old->ShowWindow(SW_HIDE);
  // Set before OnSetActive, so that a handler asking for the active page gets the new one.
  mActive = index;
  page->ShowWindow(SW_SHOW);
  // Setting the selection by message raises no selection notifications, so this does not come back
  // through OnNotify.
  if (HWND tabs = GetTabControl())
    ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  page->OnSetActive();
  return true;
}

// Before the window exists this only picks the start page. Afterwards the front page may refuse to
// be left. An index of -1, as for a page not in the sheet, fails at the first check.
BOOL CPropertySheet::SetActivePage(int index)
{
  if (!GetPage(index))
    return FALSE;
  if (!m_hWnd) {
    mStart = index;
    return TRUE;
  }
  if (index == mActive)
    return TRUE;
  if (CPropertyPage* old = GetActivePage(); old && old->m_hWnd && !old->OnKillActive())
    return FALSE;
  return showPage(index);
}

// The front page is validated first, then every page with a window is applied in order. When one
// refuses, the sheet tries to bring it to the front, but the pages before it have already been
// applied.
bool CPropertySheet::apply()
{
  if (CPropertyPage* front = GetActivePage(); front && front->m_hWnd && !front->OnKillActive())
    return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (page->m_hWnd && !page->OnApply()) {
      SetActivePage(i);
      return false;
    }
  }
  // Clears the marks also for pages whose own OnApply did not reset them.
  mModified.clear();
  if (HWND applyButton = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
    ::EnableWindow(applyButton, FALSE);
  return true;
}

void CPropertySheet::wizardStep(int id)
{
  CPropertyPage* page = GetActivePage();
  if (!page)
    return;
  // Finish takes the last page's data and asks that page alone; OnApply is not called for any
  // page.
  if (id == ID_WIZFINISH) {
    if (page->OnKillActive() && page->OnWizardFinish())
      EndDialog(ID_WIZFINISH);
    return;
  }
  // The step handler runs before SetActivePage calls OnKillActive, so the page's members don't yet
  // hold what the user entered unless the handler fetches it.
  const LRESULT answer = id == ID_WIZNEXT ? page->OnWizardNext() : page->OnWizardBack();
  if (answer == -1)
    return;
  // A neighbour beyond either end, such as -1 for Back on page 0, is refused by SetActivePage. An
  // answer matching no template id leaves the neighbour as target.
  int target = mActive + (id == ID_WIZNEXT ? 1 : -1);
  if (answer != 0)
    for (int i = 0; i < GetPageCount(); ++i)
      if (GetPage(i)->GetTemplateId() == static_cast<UINT>(answer))
        target = i;
  SetActivePage(target);
}

void CPropertySheet::SetTitle(const char* text)
{
  mCaption = text ? text : "";
  if (m_hWnd)
    SetWindowText(mCaption.c_str());
}

// Each call sets all three buttons: PSWIZB_BACK | PSWIZB_FINISH enables those two and disables
// Next. PSWIZB_DISABLEDFINISH wins over PSWIZB_FINISH.
void CPropertySheet::SetWizardButtons(DWORD buttons)
{
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), (buttons & PSWIZB_BACK) != 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), (buttons & PSWIZB_NEXT) != 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH),
                 (buttons & PSWIZB_FINISH) != 0 && !(buttons & PSWIZB_DISABLEDFINISH));
}

BOOL CPropertySheet::PressButton(int button)
{
  return m_hWnd && ::SendMessage(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0) != 0;
}

INT_PTR CPropertySheet::DoModal()
{
  m_bModeless = false;
  return DialogBoxIndirectParam(AfxGetResourceHandle(), sheetTemplate(),
                                mParent ? mParent->m_hWnd : nullptr, kyAfxSheetProc,
                                reinterpret_cast<LPARAM>(this));
}

// The parent given here replaces the one from the constructor, even when null. The visible style
// is added because, unlike a modal dialog, a modeless one is not shown by itself.
BOOL CPropertySheet::Create(CWnd* parent)
{
  mParent = parent;
  m_bModeless = true;
  QorRmDialogTemplate t = sheetTemplate();
  t.style |= WS_VISIBLE;
  return CreateDialogIndirectParam(AfxGetResourceHandle(), t, parent ? parent->m_hWnd : nullptr,
                                   kyAfxSheetProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  // The set holds each changed page once, so Apply stays enabled until the last of them reports
  // itself unchanged.
  case PSM_CHANGED:
  case PSM_UNCHANGED: {
    const auto* page = reinterpret_cast<const CPropertyPage*>(lParam);
    if (message == PSM_CHANGED)
      mModified.insert(page);
    else
      mModified.erase(page);
    if (HWND applyButton = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
      ::EnableWindow(applyButton, !mModified.empty());
    return 0;
  }
  case PSM_SETCURSEL:
    return SetActivePage(static_cast<int>(wParam));
  case PSM_SETWIZBUTTONS:
    SetWizardButtons(static_cast<DWORD>(lParam));
    return 0;
  case PSM_PRESSBUTTON: {
    // The order must match the PSBTN_ constants, which index this table. A negative button number
    // becomes huge as WPARAM and fails the range check.
    static const int ids[] = {ID_WIZBACK,   ID_WIZNEXT, ID_WIZFINISH, IDOK,
                              ID_APPLY_NOW, IDCANCEL,   IDHELP};
    if (wParam >= std::size(ids))
      return FALSE;
    HWND button = ::GetDlgItem(m_hWnd, ids[wParam]);
    // A missing or disabled button can't be pressed. The click is posted, so TRUE means it was
    // queued, not that its command has run.
    if (!button || !::IsWindowEnabled(button))
      return FALSE;
    ::PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ids[wParam]), BN_CLICKED),
                  reinterpret_cast<LPARAM>(button));
    return TRUE;
  }
  default:
    return CWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) != BN_CLICKED)
    return CWnd::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
  case IDOK:
    if (apply())
      EndDialog(IDOK);
    return TRUE;
  case ID_APPLY_NOW:
    apply();
    return TRUE;
  case IDCANCEL:
    // Only the front page can veto the cancel; after that every page with a window is told before
    // the sheet closes.
    if (CPropertyPage* front = GetActivePage(); front && !front->OnQueryCancel())
      return TRUE;
    for (CPropertyPage* page : mPages)
      if (page->m_hWnd)
        page->OnCancel();
    EndDialog(IDCANCEL);
    return TRUE;
  case ID_WIZBACK:
  case ID_WIZNEXT:
  case ID_WIZFINISH:
    wizardStep(LOWORD(wParam));
    return TRUE;
  default:
    return CWnd::OnCommand(wParam, lParam);
  }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->hwndFrom != GetTabControl())
    return CWnd::OnNotify(wParam, lParam, result);
  // A nonzero result makes the tab control keep its current tab.
  if (header->code == TCN_SELCHANGING) {
    // The front page may refuse to be left, its data being refused.
    CPropertyPage* front = GetActivePage();
    *result = front && front->m_hWnd && !front->OnKillActive();
    return TRUE;
  }
  if (header->code == TCN_SELCHANGE) {
    // The front page agreed during TCN_SELCHANGING, so showPage is called directly; SetActivePage
    // would validate it a second time.
    showPage(static_cast<int>(::SendMessage(GetTabControl(), TCM_GETCURSEL, 0, 0)));
    return TRUE;
  }
  return FALSE;
}
