// KyUiButtons.cpp - the host's self-drawn buttons.
#include "KyUiButtons.h"

#include <algorithm>
#include <string>

#include "KyWinPaint.h"

namespace {

bool checkable(UINT kind)
{
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool radio(UINT kind)
{
  return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

} // namespace

void CNuUiOwnerDrawButton::PreSubclassWindow()
{
  mKind = GetButtonStyle() & BS_TYPEMASK;
  if (mKind != BS_OWNERDRAW)
    SetButtonStyle(BS_OWNERDRAW, FALSE);
}

BOOL CNuUiOwnerDrawButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result)
{
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    // The automatic kinds change before the dialog's handler reads them.
    if (mKind == BS_AUTOCHECKBOX)
      SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    else if (mKind == BS_AUTO3STATE)
      SetCheck((GetCheck() + 1) % 3);
    else if (mKind == BS_AUTORADIOBUTTON)
      SetCheck(BST_CHECKED);
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

void CNuUiOwnerDrawButton::DrawItem(const DRAWITEMSTRUCT* item)
{
  if (!item)
    return;
  HDC dc = item->hDC;
  RECT face = item->rcItem;
  const bool disabled = item->itemState & ODS_DISABLED;
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  RECT label = face;
  if (checkable(mKind)) {
    // The box (or circle) at the left, the text beside it.
    const int side = std::min<int>(13, face.bottom - face.top);
    RECT box = {face.left, face.top + (face.bottom - face.top - side) / 2, face.left + side,
                face.top + (face.bottom - face.top - side) / 2 + side};
    DrawFrameControl(dc, &box, DFC_BUTTON,
                     (radio(mKind) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                         (GetCheck() != BST_UNCHECKED ? DFCS_CHECKED : 0) |
                         (disabled ? DFCS_INACTIVE : 0));
    label.left = box.right + 4;
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((item->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
  }
  if (isLit())
    FrameRect(dc, &face, GetSysColorBrush(COLOR_HIGHLIGHT));
  const std::string text = kyWinText(m_hWnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawText(dc, text.c_str(), -1, &label,
           DT_SINGLELINE | DT_VCENTER | (checkable(mKind) ? DT_LEFT : DT_CENTER));
  if (item->itemState & ODS_FOCUS) {
    InflateRect(&label, -1, -1);
    DrawFocusRect(dc, &label);
  }
}

LRESULT CNuUiTrackButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if ((message == WM_MOUSEMOVE && !mHot) || (message == WM_MOUSELEAVE && mHot)) {
    mHot = message == WM_MOUSEMOVE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
  return CNuUiOwnerDrawButton::WindowProc(message, wParam, lParam);
}
