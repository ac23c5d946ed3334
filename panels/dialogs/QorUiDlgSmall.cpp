// QorUiDlgSmall.cpp - the folder chooser and the progress window.
#include "QorUiDlgSmall.h"

#include <algorithm>
#include <utility>

#include "KyWinCommonDialogs.h"
#include "KyWinDialog.h"
#include "QorPanelsApp.h"

namespace {

// The browser's callback selects the folder the chooser starts at.
int selectBrowserInitialFolder(HWND browser, UINT message, LPARAM, LPARAM data)
{
  // data is the address of the chooser's mInitialPath, passed through lParam. An empty path sends
  // no selection, so the browser opens at its own default place.
  const auto* path = reinterpret_cast<const std::string*>(data);
  if (message == BFFM_INITIALIZED && path && !path->empty())
    SendMessage(browser, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(path->c_str()));
  return 0;
}

} // namespace

QorUiDlgPathBrowser::QorUiDlgPathBrowser(CWnd* owner, const char* title)
    : mOwner(owner), mTitle(title ? title : "")
{
}

void QorUiDlgPathBrowser::setInitialPath(const std::string& path)
{
  // Works on a copy so the caller's string stays as it is. "D:\Work\\" is kept as "D:\Work", while
  // the size test leaves a lone "\" alone instead of emptying it.
  std::string kept = path;
  while (kept.size() > 1 && (kept.back() == '\\' || kept.back() == '/'))
    kept.pop_back();
  // Cut to MAX_PATH - 1 characters, which leaves room for the terminating null in a MAX_PATH
  // buffer.
  mInitialPath = kept.substr(0, MAX_PATH - 1);
}

int QorUiDlgPathBrowser::DoModal()
{
  BROWSEINFO info;
  char name[MAX_PATH] = "";
  info.hwndOwner = mOwner ? mOwner->GetSafeHwnd() : nullptr;
  info.pszDisplayName = name;
  info.lpszTitle = mTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
  info.lpfn = selectBrowserInitialFolder;
  // The callback reads the string while the browser is open, so the pointer must stay valid until
  // SHBrowseForFolder returns. A member of this object does.
  info.lParam = reinterpret_cast<LPARAM>(&mInitialPath);
  LPITEMIDLIST chosen = SHBrowseForFolder(&info);
  if (!chosen)
    return IDCANCEL;
  char path[MAX_PATH] = "";
  const BOOL found = SHGetPathFromIDList(chosen, path);
  // The shell allocates the item list and the caller has to free it. It is freed before the result
  // is tested, so both ways out release it.
  ILFree(chosen);
  // An item without a file system path counts as no choice. mPath is written only on success, so a
  // cancelled run leaves the folder of an earlier one in getPath.
  if (!found)
    return IDCANCEL;
  mPath = path;
  return IDOK;
}

QorUiDlgProgressCancel::QorUiDlgProgressCancel()
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate)
{
}

QorUiDlgProgressCancel::~QorUiDlgProgressCancel()
{
  // During destruction the call resolves to this class's DestroyWindow, so an owner that is still
  // disabled gets enabled again even when the caller never closed the window.
  if (GetSafeHwnd())
    DestroyWindow();
}

void QorUiDlgProgressCancel::setRange(int upper)
{
  mLower = 0;
  mUpper = upper;
}

bool QorUiDlgProgressCancel::create(CWnd* parent)
{
  HWND owner = parent ? ::GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
  // The owner is recorded only if it was enabled. One that something else had already disabled is
  // left out of mDisabledOwner, so closing this window doesn't enable it too early.
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    mDisabledOwner = owner;
  }
  if (Create(kTemplate, parent))
    return true;
  // The exchange clears the handle as it enables the owner, so a later DestroyWindow won't enable
  // it a second time.
  if (mDisabledOwner)
    ::EnableWindow(std::exchange(mDisabledOwner, nullptr), TRUE);
  return false;
}

BOOL QorUiDlgProgressCancel::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  if (!mBar.GetSafeHwnd())
    mBar.SubclassDlgItem(kBar, this);
  mBar.SetRange(static_cast<short>(mLower & 0xFFFF), static_cast<short>(mUpper & 0xFFFF));
  mBar.SetStep(mStep);
  mBar.SetPos(mLower);
  RECT r;
  GetWindowRect(&r);
  // Centres on the primary screen: on one 1920 wide, a window 400 wide gets x = (1920 - 400) / 2 =
  // 760.
  SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  return result;
}

void QorUiDlgProgressCancel::setCaption(const char* text)
{
  if (text && GetSafeHwnd())
    SetWindowText(text);
}

void QorUiDlgProgressCancel::setText(const char* text)
{
  if (GetSafeHwnd())
    SetDlgItemText(kText, text ? text : "");
}

void QorUiDlgProgressCancel::setPosition(int value)
{
  // Equal limits would make the division below divide by zero, and without its window the bar
  // can't take a position.
  if (mUpper == mLower || !mBar.GetSafeHwnd())
    return;
  // A value past either end shows the bar empty or full, never wrapped round.
  const int percent = (value - mLower) * 100 / (mUpper - mLower);
  mBar.SetPos(std::clamp(percent, 0, 100));
}

void QorUiDlgProgressCancel::pump()
{
  // The long operation runs on the window's own thread, so no message loop runs meanwhile. This
  // one empties the queue and returns at once when nothing waits.
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // IsDialogMessage provides the keyboard handling, such as Tab and Escape. The handle is tested
    // for each message because one of them may destroy the window.
    if (GetSafeHwnd() && ::IsDialogMessage(m_hWnd, &msg))
      continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

void QorUiDlgProgressCancel::stepTo(int value)
{
  pump();
  setPosition(value);
}

bool QorUiDlgProgressCancel::isCancelled()
{
  // A click on Cancel may still be waiting in the queue, so it is dispatched before the flag is
  // read.
  pump();
  // Reading clears the flag: one Cancel is answered true once, so the caller has to act on that
  // answer or keep it.
  return std::exchange(mCancelled, false);
}

BOOL QorUiDlgProgressCancel::DestroyWindow()
{
  // The owner is enabled before the window goes. While it is disabled, Windows can't activate it
  // and would hand the activation to some other window.
  if (mDisabledOwner)
    ::EnableWindow(std::exchange(mDisabledOwner, nullptr), TRUE);
  return QorRmCDialog::DestroyWindow();
}

// Drop-down pop-up ------------------------------------------------------

namespace {

constexpr WPARAM kDropdownF4 = 0x73;

std::string dropdownClassOf(HWND window)
{
  // The buffer starts empty, so a null window gives "", which matches none of the class names
  // compared below.
  char name[64] = "";
  if (window)
    GetClassName(window, name, sizeof name);
  return name;
}

/// A combo box, or its edit, handles Alt+Down and F4 itself.
bool dropdownKeyForCombo(HWND target)
{
  const std::string kind = dropdownClassOf(target);
  return kind == "ComboBox" || (kind == "Edit" && dropdownClassOf(GetParent(target)) == "ComboBox");
}

} // namespace

QorUiDlgDropdown::QorUiDlgDropdown() : QorRmCDialog(qorPanelsAppName().c_str(), 0) {}

QorUiDlgDropdown::QorUiDlgDropdown(HWND owner, UINT templateId, const char* resourceModule)
    : QorRmCDialog(resourceModule ? resourceModule : qorPanelsAppName().c_str(), templateId),
      mOwner(owner)
{
}

void QorUiDlgDropdown::setOwnerText(const char* text)
{
  if (mOwner)
    ::SetWindowText(mOwner, text ? text : "");
}

void QorUiDlgDropdown::showAt(int showCmd, int x, int y)
{
  // Stored before ShowWindow, because the WM_SHOWWINDOW it sends makes keepOnScreen read mX and
  // mY.
  mX = x;
  mY = y;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  if (HWND first = GetNextDlgTabItem(m_hWnd, nullptr, FALSE))
    ::SetFocus(first);
  ShowWindow(showCmd);
}

void QorUiDlgDropdown::hidePopup()
{
  if (m_hWnd)
    ShowWindow(SW_HIDE);
}

BOOL QorUiDlgDropdown::createForCombo(CWnd* combo)
{
  if (!combo || !combo->m_hWnd)
    return FALSE;
  // Calling this again with a window already made only changes the owner and hides the pop-up.
  mOwner = combo->m_hWnd;
  // Owned by the combo; hidden until the combo drops it down.
  if (!m_hWnd && !Create(m_nIDTemplate, combo))
    return FALSE;
  hidePopup();
  return TRUE;
}

void QorUiDlgDropdown::keepOnScreen()
{
  RECT popup, owner = {0, 0, 0, 0};
  GetWindowRect(&popup);
  if (mOwner)
    ::GetWindowRect(mOwner, &owner);
  // With a button from 1800 to 1880, a pop-up 200 wide and a screen 1920 wide, 1800 + 200 is too
  // far, so x becomes 1800 + 80 - 200 = 1680 and the pop-up ends at 1880.
  const int width = popup.right - popup.left;
  // Past the screen's right edge it lines up with the button's right edge.
  if (mX + width > GetSystemMetrics(SM_CXSCREEN))
    mX += (owner.right - owner.left) - width;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, mX, mY, 0, 0, SWP_NOSIZE);
}

bool QorUiDlgDropdown::closesOnKey(const MSG& msg) const
{
  // With Alt held, Down arrives as WM_SYSKEYDOWN, not WM_KEYDOWN.
  const bool altDown = msg.message == WM_SYSKEYDOWN && msg.wParam == VK_DOWN;
  const bool f4 = msg.message == WM_KEYDOWN && msg.wParam == kDropdownF4;
  return (altDown || f4) && !dropdownKeyForCombo(msg.hwnd);
}

BOOL QorUiDlgDropdown::PreTranslateMessage(MSG* msg)
{
  if (!msg || !m_hWnd || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
    return QorRmCDialog::PreTranslateMessage(msg);
  // Escape, like Alt+Down and F4, closes the pop-up and gives the button back the
  // keyboard; the button itself stays.
  const bool escape = msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
  if (escape || closesOnKey(*msg)) {
    // Posted rather than sent, so the close is handled after this key is finished with.
    PostMessage(WM_CLOSE);
    if (mOwner)
      ::SetFocus(mOwner);
    return TRUE;
  }
  return QorRmCDialog::PreTranslateMessage(msg);
}

void QorUiDlgDropdown::OnOK()
{
  // The base OnOK isn't called: the pop-up is only hidden, and its window stays for the next time.
  if (mOwner)
    ::PostMessage(mOwner, WM_CHAR, VK_RETURN, 0);
  hidePopup();
}

void QorUiDlgDropdown::onActivate(WPARAM state, HWND other)
{
  if (LOWORD(state) != WA_INACTIVE) {
    // The window the pop-up hangs from keeps its caption active.
    if (HWND parent = ::GetParent(m_hWnd))
      ::PostMessage(parent, WM_NCACTIVATE, TRUE, 0);
    return;
  }
  // Here other is the window being activated. The owner is exempt, so going back to the button
  // doesn't close the pop-up from here, and a hidden pop-up is not asked to close.
  if (IsWindowVisible() && other != mOwner && !::IsChild(m_hWnd, other) && other != m_hWnd)
    PostMessage(WM_CLOSE);
}

LRESULT QorUiDlgDropdown::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // A non-zero wParam means the window is being shown. The base handles that first, then the
  // position is corrected.
  if (message == WM_SHOWWINDOW && wParam) {
    const LRESULT result = QorRmCDialog::WindowProc(message, wParam, lParam);
    keepOnScreen();
    return result;
  }
  if (message == WM_ACTIVATE)
    onActivate(wParam, reinterpret_cast<HWND>(lParam));
  return QorRmCDialog::WindowProc(message, wParam, lParam);
}
