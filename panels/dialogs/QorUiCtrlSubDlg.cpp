// QorUiCtrlSubDlg.cpp - the child-dialog placeholder.
#include "QorUiCtrlSubDlg.h"

#include <algorithm>

namespace {

SIZE sizeOf(const RECT& r)
{
  return {r.right - r.left, r.bottom - r.top};
}

SIZE windowSize(HWND window)
{
  RECT r;
  ::GetWindowRect(window, &r);
  return sizeOf(r);
}

void resizeBy(HWND window, int dx, int dy)
{
  const SIZE now = windowSize(window);
  ::SetWindowPos(window, nullptr, 0, 0, now.cx + dx, now.cy + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

bool QorUiCtrlSubDlg::usable() const
{
  HWND parent = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : nullptr;
  if (!parent)
    return false;
  return !mChild || ::GetParent(mChild->GetSafeHwnd()) == parent;
}

RECT QorUiCtrlSubDlg::placeholderRect()
{
  if (::IsRectEmpty(&mPlaceholder) && usable()) {
    ::GetWindowRect(GetSafeHwnd(), &mPlaceholder);
    ::MapWindowPoints(nullptr, ::GetParent(GetSafeHwnd()), reinterpret_cast<POINT*>(&mPlaceholder),
                      2);
  }
  return mPlaceholder;
}

void QorUiCtrlSubDlg::setMargins(int left, int top, int right, int bottom)
{
  RECT r = placeholderRect();
  r.left += left;
  r.top += top;
  r.right -= right;
  r.bottom -= bottom;
  mPlaceholder = r;
}

void QorUiCtrlSubDlg::setSubDialog(CWnd* child)
{
  if (child == mChild)
    return;
  if (mChild && mChild->GetSafeHwnd())
    mChild->ShowWindow(SW_HIDE);
  mChild = child;
  if (mChild && mChild->GetSafeHwnd()) {
    const RECT place = placeholderRect();
    ::SetWindowPos(mChild->GetSafeHwnd(), nullptr, place.left, place.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    fit();
    mChild->ShowWindow(SW_SHOW);
    return;
  }
  fit();
}

void QorUiCtrlSubDlg::fit()
{
  if (!usable())
    return;
  if (mFitMode == kGrowHost)
    growHost();
  else if (mFitMode == kSizeChild)
    sizeChild();
}

void QorUiCtrlSubDlg::growHost()
{
  SIZE growth = {0, 0};
  if (mChild && mChild->GetSafeHwnd()) {
    const SIZE child = windowSize(mChild->GetSafeHwnd());
    const SIZE place = sizeOf(placeholderRect());
    growth = {std::max<LONG>(child.cx - place.cx, 0), std::max<LONG>(child.cy - place.cy, 0)};
  }
  if (growth.cx == mGrowth.cx && growth.cy == mGrowth.cy)
    return;
  const int dx = growth.cx - mGrowth.cx;
  const int dy = growth.cy - mGrowth.cy;
  resizeBy(::GetParent(GetSafeHwnd()), dx, dy);
  resizeBy(GetSafeHwnd(), dx, dy);
  mGrowth = growth;
}

void QorUiCtrlSubDlg::sizeChild()
{
  if (!mChild || !mChild->GetSafeHwnd())
    return;
  const SIZE place = sizeOf(placeholderRect());
  const SIZE child = windowSize(mChild->GetSafeHwnd());
  if (child.cx != place.cx || child.cy != place.cy)
    ::SetWindowPos(mChild->GetSafeHwnd(), nullptr, 0, 0, place.cx, place.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
