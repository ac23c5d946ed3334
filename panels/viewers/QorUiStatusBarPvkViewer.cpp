// QorUiStatusBarPvkViewer.cpp - the viewer's status bar.
#include "QorUiStatusBarPvkViewer.h"

#include <cstdio>

#include "KyWinCommCtrl.h"
#include "KyWinPaint.h"
#include "KyWinGdi.h"
#include "QorGsViewer.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"

namespace {

constexpr unsigned kLensLengthText = 23788;
constexpr unsigned kZoomStepText = 23789;
// The last of four parts; 0 holds the message, 1 the lens length and 2 the zoom step.
constexpr int kStatePart = 3;
constexpr int kBarHeight = 10;
// Room the bar keeps between its parts' contents and their edges.
constexpr int kHorizontalSpacing = 2;
constexpr int kVerticalBorder = 1;

// The resource text serves as the printf format, so it must take exactly one double. Results
// longer than 255 characters are cut.
std::string formatted(unsigned textId, double value)
{
  char text[256];
  std::snprintf(text, sizeof text, qorPanelsText(textId).c_str(), value);
  return text;
}

// A null or unreadable bitmap counts as 0 by 0, so layoutParts still works when loading failed.
SIZE bitmapSize(HBITMAP bitmap)
{
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info))
    return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

} // namespace

QorUiStatusBarPvkViewer::~QorUiStatusBarPvkViewer()
{
  freeBitmaps();
}

void QorUiStatusBarPvkViewer::freeBitmaps()
{
  // Each handle is nulled as it is deleted, so create and the destructor can both call this
  // without deleting a bitmap twice.
  for (HBITMAP* bitmap : {&mBusy, &mIdle})
    if (*bitmap)
      DeleteObject(std::exchange(*bitmap, nullptr));
  mBitmapsLoaded = false;
}

bool QorUiStatusBarPvkViewer::create(CWnd* parent, QorGsViewer* viewer)
{
  mViewer = viewer;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | SBARS_SIZEGRIP;
  if (!parent || !CreateEx(0, STATUSCLASSNAME, "", style, RECT{0, 0, 0, 0}, parent, kControlId))
    return false;
  // These are right edges, and -1 runs to the bar's end. They serve until layoutParts sets edges
  // that fit the real width.
  const int edges[] = {100, 200, 300, -1};
  SetParts(4, edges);
  for (int part = 0; part < kStatePart; ++part)
    SetText("", part);
  // An owner-drawn part makes the control send WM_DRAWITEM to its parent, which comes back through
  // OnChildNotify and ends in drawState.
  SetText("", kStatePart, SBT_OWNERDRAW);
  freeBitmaps();
  const QorRmResourceSwitch resources(qorPanelsAppName());
  mBusy = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kBusyBitmap)));
  mIdle = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kIdleBitmap)));
  mBitmapsLoaded = mBusy && mIdle;
  showLensLength();
  showZoomStep();
  return true;
}

void QorUiStatusBarPvkViewer::setText(const std::string& text)
{
  SetText(text.c_str(), 0);
}

void QorUiStatusBarPvkViewer::showLensLength()
{
  if (mViewer)
    SetText(formatted(kLensLengthText, mViewer->lensLength()).c_str(), 1);
}

void QorUiStatusBarPvkViewer::showZoomStep()
{
  if (mViewer)
    SetText(formatted(kZoomStepText, mViewer->zoomStep()).c_str(), 2);
}

bool QorUiStatusBarPvkViewer::setState(bool busy)
{
  // The flag changes even before the window exists; the first painting then shows it.
  const bool old = std::exchange(mState, busy);
  RECT part{};
  if (GetSafeHwnd() && GetRect(kStatePart, &part))
    ::InvalidateRect(m_hWnd, &part, TRUE);
  return old;
}

void QorUiStatusBarPvkViewer::layoutParts(int width, int height)
{
  MoveWindow(0, height - kBarHeight, width, kBarHeight);
  RECT client{};
  GetClientRect(&client);
  const int bar = client.bottom - client.top;
  // With width 800, a bar client height of 20 and a bitmap 16 wide, e is 800 - 20 - 16 - 151 =
  // 613. The middle edges are 688 and 763, and a frame of 4 puts the last at 785. The bar is moved
  // first because its client height enters the sum.
  const int e = width - bar - bitmapSize(mBusy).cx - 151;
  const int edges[] = {e, e + 75, e + 150, width - bar + GetSystemMetrics(SM_CXFRAME) + 1};
  SetParts(4, edges);
}

void QorUiStatusBarPvkViewer::onViewerNotify(int code)
{
  if (!mViewer)
    return;
  if (code == QorGsViewer::kBusyChanged)
    setState(mViewer->isBusy());
  else if (code == QorGsViewer::kViewsRefreshed)
    showLensLength();
  else if (code == QorGsViewer::kZoomStepChanged)
    showZoomStep();
}

void QorUiStatusBarPvkViewer::drawState(HDC dc, const RECT& rect) const
{
  if (!GetSafeHwnd() || !mBitmapsLoaded)
    return;
  // The busy bitmap's size is used as the source size for both pictures, so the two must have
  // equal dimensions.
  const SIZE full = bitmapSize(mBusy);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, mState ? mBusy : mIdle);
  StretchBlt(dc, rect.left + kHorizontalSpacing, rect.top + kVerticalBorder,
             rect.right - rect.left - 2 * kHorizontalSpacing,
             rect.bottom - rect.top - 2 * kVerticalBorder, memory, 0, 0, full.cx, full.cy, SRCCOPY);
  // The bitmap has to leave the memory context before that is deleted, since one still selected
  // cannot be deleted by freeBitmaps.
  SelectObject(memory, old);
  DeleteDC(memory);
}

BOOL QorUiStatusBarPvkViewer::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* result)
{
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // The message is tested before the item is read, because lParam points to a DRAWITEMSTRUCT only
  // for WM_DRAWITEM.
  if (message != WM_DRAWITEM || !item || int(item->itemID) != kStatePart)
    return CStatusBarCtrl::OnChildNotify(message, wParam, lParam, result);
  drawState(item->hDC, item->rcItem);
  return TRUE;
}
