// QorUiCheckListBox.cpp - the check list's own handling of clicks.
#include "QorUiCheckListBox.h"

void QorUiCheckListBox::OnLButtonDown(UINT flags, POINT point)
{
  BOOL inCheck = FALSE;
  const int item = CheckFromPoint(point, inCheck);
  // Returning before the base class is called keeps a disabled item from being selected as well as
  // from being toggled.
  if (item >= 0 && !IsEnabled(item))
    return;
  if (item >= 0 && inCheck) {
    // Every state other than clear becomes clear, a third state included.
    SetCheck(item, GetCheck(item) == 0 ? 1 : 0);
    const int height = GetItemHeight(0);
    // Rows count from the first visible item: with item 3 on top and a height of 16, item 5 covers
    // 32 to 48.
    const RECT box = {0, (item - GetTopIndex()) * height, kKyWinCheckBoxWidth,
                      (item - GetTopIndex() + 1) * height};
    ::InvalidateRect(m_hWnd, &box, TRUE);
    // SendMessage returns after the parent has handled the notification, so the item is known
    // throughout that call.
    mToggledItem = item;
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                          reinterpret_cast<LPARAM>(m_hWnd));
    mToggledItem = -1;
    // The window system's list checks boxes itself: past the box the press only selects.
    point.x = kKyWinCheckBoxWidth;
  }
  CCheckListBox::WindowProc(mMessage, flags, MAKELPARAM(point.x, point.y));
}

LRESULT QorUiCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // Stored first, so that a double click reaches the base class as one.
    mMessage = message;
    OnLButtonDown(static_cast<UINT>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
  }
  return CCheckListBox::WindowProc(message, wParam, lParam);
}
