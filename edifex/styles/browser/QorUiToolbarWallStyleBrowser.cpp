// QorUiToolbarWallStyleBrowser.cpp - the wall style browser's toolbar.
#include "QorUiToolbarWallStyleBrowser.h"

#include "EdifexApp.h"
#include "KyWinResources.h"

// Builds the browser's toolbar, whose four view-mode buttons share one place: `showViewModeButton`
// hides all but the button of the current mode. `create` stores its arguments and `createBar` does
// the work, giving 1, or -1 when the window or its resource fails. The mode may be set before the
// window exists; it is kept and shown once the bar is made. Tooltip requests are answered here
// first and go to the base only when no text is found.
int QorUiToolbarWallStyleBrowser::create(CWnd* parent, bool ownId)
{
  mParent = parent;
  mOwnId = ownId;
  return createBar();
}

int QorUiToolbarWallStyleBrowser::createBar()
{
  // Must come before `LoadToolBar`, which looks for the bar in this module, and before
  // `loadImages`, which switches to it.
  setResourceModule(qorEdifexAppName().c_str());
  const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP;
  if (!Create(mParent, style, mOwnId ? kToolbar : AFX_IDW_TOOLBAR) || !LoadToolBar(kToolbar))
    return -1;
  SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  ModifyStyle(0, TBSTYLE_FLAT);
  // With this style an arrow beside the button sends `TBN_DROPDOWN` and the button itself still
  // sends its command. The dialog relies on both: the arrow opens the mode menu, a click goes on
  // to the next mode.
  SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  loadImages();
  for (const UINT plain : {kOpen, kCopy})
    if (const int index = CommandToIndex(plain); index >= 0)
      SetButtonStyle(index, 0);
  for (const UINT button : kModeButtons)
    if (const int index = CommandToIndex(button); index >= 0)
      SetButtonStyle(index, GetButtonStyle(index) | BTNS_DROPDOWN);
  // Comes after the styles and pictures are set, and does nothing when there is no parent.
  setParent(mParent);
  showViewModeButton();
  return 1;
}

void QorUiToolbarWallStyleBrowser::setParent(CWnd* parent)
{
  if (parent && GetSafeHwnd())
    ::SetParent(m_hWnd, parent->GetSafeHwnd());
}

void QorUiToolbarWallStyleBrowser::toggleToolTips()
{
  const DWORD tips = CBRS_TOOLTIPS | CBRS_FLYBY;
  SetBarStyle(IsWindowVisible() ? GetBarStyle() & ~tips : GetBarStyle() | tips);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL QorUiToolbarWallStyleBrowser::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) != kToolbar)
    return QorRmCToolBar::OnCommand(wParam, lParam);
  toggleToolTips();
  return TRUE;
}

BOOL QorUiToolbarWallStyleBrowser::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  auto* request = reinterpret_cast<NMHDR*>(lParam);
  if (request && (request->code == TTN_NEEDTEXTA || request->code == TTN_NEEDTEXTW) &&
      onToolTipText(request, result))
    return TRUE;
  return QorRmCToolBar::OnNotify(wParam, lParam, result);
}

bool QorUiToolbarWallStyleBrowser::onToolTipText(NMHDR* request, LRESULT* result)
{
  QorRmResourceSwitch resources(resourceModule());
  if (!mToolTip.answerTipById(request, [](UINT id) { return qorEdifexText(id); }))
    return false;
  if (result)
    *result = 0;
  // Above every other window, where the tooltip put it.
  ::SetWindowPos(request->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

void QorUiToolbarWallStyleBrowser::loadImages()
{
  // The module's strip of 16 x 16 pictures on the mask grey, in button order.
  constexpr int kSize = 16;
  QorRmResourceSwitch resources(resourceModule());
  // MFC wants a button at least 7 pixels wider and 6 higher than its picture, so 16 gives 23 x 23.
  SetSizes({kSize + 7, kSize + 7}, {kSize, kSize});
  mImages.Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, 0, 6);
  if (HBITMAP strip = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kImages)))) {
    mImages.Add(strip, RGB(192, 192, 192));
    // The image list has copied the pictures, so the bitmap is this method's to delete.
    DeleteObject(strip);
  }
  SetImageList(&mImages);
}

void QorUiToolbarWallStyleBrowser::setViewMode(int mode)
{
  mViewMode = mode;
  showViewModeButton();
}

void QorUiToolbarWallStyleBrowser::showViewModeButton()
{
  // A mode out of range falls back to 0, since otherwise all four buttons would be hidden.
  if (mViewMode < 0 || mViewMode > 3)
    mViewMode = 0;
  if (!GetSafeHwnd())
    return;
  // The message's last argument says whether to hide, so the current mode's button gets `FALSE`.
  for (int mode = 0; mode < 4; ++mode)
    SendMessage(TB_HIDEBUTTON, kModeButtons[mode], mode == mViewMode ? FALSE : TRUE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QorUiToolbarWallStyleBrowser::enableViewModeButtons(bool enable)
{
  if (!GetSafeHwnd())
    return;
  for (const UINT button : kModeButtons)
    SendMessage(TB_ENABLEBUTTON, button, enable ? TRUE : FALSE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int QorUiToolbarWallStyleBrowser::fixedWidth()
{
  return CalcFixedLayout(FALSE, TRUE).cx;
}
