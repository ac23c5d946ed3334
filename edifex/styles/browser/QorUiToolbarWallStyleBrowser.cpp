// QorUiToolbarWallStyleBrowser.cpp - the wall style browser's toolbar.
#include "QorUiToolbarWallStyleBrowser.h"

#include "EdifexApp.h"
#include "KyWinResources.h"

int QorUiToolbarWallStyleBrowser::create(CWnd* parent, bool ownId)
{
  mParent = parent;
  mOwnId = ownId;
  return createBar();
}

int QorUiToolbarWallStyleBrowser::createBar()
{
  setResourceModule(qorEdifexAppName().c_str());
  const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP;
  if (!Create(mParent, style, mOwnId ? kToolbar : AFX_IDW_TOOLBAR) || !LoadToolBar(kToolbar))
    return -1;
  ModifyStyle(0, TBSTYLE_FLAT);
  loadImages();
  for (const UINT plain : {kOpen, kCopy})
    if (const int index = CommandToIndex(plain); index >= 0)
      SetButtonStyle(index, 0);
  for (const UINT button : kModeButtons)
    if (const int index = CommandToIndex(button); index >= 0)
      SetButtonStyle(index, GetButtonStyle(index) | BTNS_DROPDOWN);
  showViewModeButton();
  return 1;
}

void QorUiToolbarWallStyleBrowser::loadImages()
{
  // The module's strip of 16 x 16 pictures on the mask grey, in button order.
  constexpr int kSize = 16;
  QorRmResourceSwitch resources(resourceModule());
  SetSizes({kSize + 7, kSize + 7}, {kSize, kSize});
  mImages.Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, 0, 6);
  if (HBITMAP strip = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kImages)))) {
    mImages.Add(strip, RGB(192, 192, 192));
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
  if (mViewMode < 0 || mViewMode > 3)
    mViewMode = 0;
  if (!GetSafeHwnd())
    return;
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
