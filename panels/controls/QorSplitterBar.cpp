// QorSplitterBar.cpp - the splitter bar: attached between two windows,
// dragged within its limits, its share kept in the registry.
#include "QorSplitterBar.h"

#include <algorithm>
#include <cmath>

#include "KyAfxFrame.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorPanelsModuleState.h"
#include "QorRegistryInfo.h"

// Keeps two sibling windows on either side of a draggable bar and resizes both when it moves.
// attach stores the neighbours' handles, sets the bar on their shared edge and derives the limits,
// and layOutWindows then fits both windows to the bar. A drag runs through WindowProc: button down
// captures the mouse, track draws an inverted outline on the parent, and endDrag moves the real
// bar, lays out and notifies the parent. Moving the bar raises WM_WINDOWPOSCHANGED, which attaches
// again unless mDragging or mAttaching is set, so code that places the bar itself must hold one of
// them.
IMPLEMENT_DYNAMIC(QorSplitterBar, CWnd)

namespace {

constexpr int kHorizontalCursor = 30981;
constexpr int kVerticalCursor = 30980;

int width(const RECT& r)
{
  return r.right - r.left;
}

int height(const RECT& r)
{
  return r.bottom - r.top;
}

void moveTo(HWND window, const RECT& r)
{
  // A window pushed past the bar keeps no negative size.
  ::MoveWindow(window, r.left, r.top, std::max(width(r), 0), std::max(height(r), 0), TRUE);
}

POINT pointOf(LPARAM lParam)
{
  // The casts keep the sign: while the mouse is captured the point can lie left of or above the
  // bar, and a low word of 0xFFFB must read as -5, not 65531.
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

BOOL QorSplitterBar::create(DWORD style, const RECT& rect, CWnd* parent, UINT id, bool horizontal)
{
  // Set before CreateEx, because WM_CREATE arrives during that call and already picks the limits
  // by direction.
  mHorizontal = horizontal;
  return CreateEx(0, kyAfxWndClass(), "", style, rect, parent, id);
}

bool QorSplitterBar::bothLive() const
{
  // IsWindow is false for a null handle, so a bar never attached and one whose neighbour was
  // destroyed are treated alike.
  return ::IsWindow(mFirst) && ::IsWindow(mSecond);
}

RECT QorSplitterBar::inParent(HWND window) const
{
  RECT r;
  ::GetWindowRect(window, &r);
  // Neighbours are measured against the bar's parent, not their own; as siblings they share it, so
  // the result can go straight to MoveWindow.
  HWND parent = ::GetParent(m_hWnd);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ::ScreenToClient(parent, &corners[0]);
  ::ScreenToClient(parent, &corners[1]);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

int QorSplitterBar::attach(CWnd* first, CWnd* second)
{
  mFirst = first ? first->m_hWnd : nullptr;
  mSecond = second ? second->m_hWnd : nullptr;
  // The new handles are already stored here, but the bar and its limits stay as they were until
  // both windows exist.
  if (!bothLive())
    return mUpper;
  const RECT a = inParent(mFirst), b = inParent(mSecond);
  mAttaching = true;
  if (mHorizontal) {
    // Half the thickness goes on either side of the edge. With a metric of 4 and a first window
    // ending at 100, the bar covers 98 to 102; an odd metric of 5 gives the same 4 pixels.
    const int half = GetSystemMetrics(SM_CXFRAME) / 2;
    ::MoveWindow(m_hWnd, a.left, a.bottom - half, width(a), 2 * half, TRUE);
    mLower = a.top;
    mUpper = b.bottom;
  } else {
    const int half = GetSystemMetrics(SM_CYFRAME) / 2;
    ::MoveWindow(m_hWnd, a.right - half, a.top, 2 * half, height(a), TRUE);
    mLower = a.left;
    mUpper = b.right;
  }
  mAttaching = false;
  layOutWindows();
  return mUpper;
}

bool QorSplitterBar::hitTest(POINT screen) const
{
  RECT r;
  GetWindowRect(&r);
  return ::PtInRect(&r, screen);
}

void QorSplitterBar::layOutWindows()
{
  if (!bothLive())
    return;
  const RECT bar = inParent(m_hWnd);
  RECT a = inParent(mFirst), b = inParent(mSecond);
  // Just the facing edges change; the outer ones stay. Each window reaches one border width under
  // the bar: for a bar from 98 to 102 and a border of 1, the first ends at 99 and the second
  // starts at 101.
  if (mHorizontal) {
    a.bottom = bar.top + GetSystemMetrics(SM_CXBORDER);
    b.top = bar.bottom - GetSystemMetrics(SM_CXBORDER);
  } else {
    a.right = bar.left + GetSystemMetrics(SM_CYBORDER);
    b.left = bar.right - GetSystemMetrics(SM_CYBORDER);
  }
  moveTo(mFirst, a);
  moveTo(mSecond, b);
  ::InvalidateRect(mFirst, nullptr, TRUE);
  ::InvalidateRect(mSecond, nullptr, TRUE);
  ::InvalidateRect(::GetParent(m_hWnd), nullptr, TRUE);
}

void QorSplitterBar::invertOnParent(const RECT& screenRect) const
{
  HWND parent = ::GetParent(m_hWnd);
  POINT corners[2] = {{screenRect.left, screenRect.top}, {screenRect.right, screenRect.bottom}};
  ::ScreenToClient(parent, &corners[0]);
  ::ScreenToClient(parent, &corners[1]);
  const RECT r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  // Inverted, so that drawing it again erases it.
  HDC dc = ::GetDC(parent);
  ::InvertRect(dc, &r);
  ::ReleaseDC(parent, dc);
}

void QorSplitterBar::track(POINT screen)
{
  // Each step offsets the bar's resting rectangle rather than the last outline, so no error builds
  // up. The outline isn't held to the limits; endDrag applies them.
  mTracking = mStart;
  if (mHorizontal)
    ::OffsetRect(&mTracking, 0, screen.y - mStart.top);
  else
    ::OffsetRect(&mTracking, screen.x - mStart.left, 0);
  if (mHasDrawn)
    invertOnParent(mDrawn);
  invertOnParent(mTracking);
  mDrawn = mTracking;
  mHasDrawn = true;
}

void QorSplitterBar::endDrag(POINT screen)
{
  track(screen);
  // track has just left an outline on the parent; inverting the same rectangle once more removes
  // it before the bar moves.
  invertOnParent(mDrawn);
  mHasDrawn = false;
  POINT at = screen;
  ::ScreenToClient(::GetParent(m_hWnd), &at);
  // The bar's top or left edge goes to the cursor, held within the limits: with 0 and 300, a drop
  // at 350 lands at 300. The inner std::max is needed because std::clamp requires its lower bound
  // not to exceed its upper one.
  const RECT bar = inParent(m_hWnd);
  if (mHorizontal)
    ::MoveWindow(m_hWnd, bar.left, std::clamp<int>(at.y, mLower, std::max(mLower, mUpper)),
                 width(bar), height(bar), TRUE);
  else
    ::MoveWindow(m_hWnd, std::clamp<int>(at.x, mLower, std::max(mLower, mUpper)), bar.top,
                 width(bar), height(bar), TRUE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::ReleaseCapture();
  // Cleared only after the move. Otherwise WM_WINDOWPOSCHANGED would attach again and pull the bar
  // back to the first window's old edge.
  mDragging = false;
  layOutWindows();
  ::SendMessage(::GetParent(m_hWnd), kQorSplitterBarMoved, 0, 0);
}

void QorSplitterBar::paint()
{
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  // BeginPaint and EndPaint run even when there is nothing to draw, since they validate the
  // window; without them WM_PAINT would keep coming.
  if (!::IsRectEmpty(&ps.rcPaint)) {
    RECT client;
    GetClientRect(&client);
    const RECT right = {client.right - 1, 0, client.right, client.bottom};
    const RECT left = {0, 0, 1, client.bottom};
    ::FillRect(dc, &right, GetSysColorBrush(COLOR_BTNSHADOW));
    ::FillRect(dc, &left, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
  ::EndPaint(m_hWnd, &ps);
}

int QorSplitterBar::saveRatio(QorRegistryInfo* registry, const std::string& subKey,
                              const std::string& name)
{
  if (!registry || !bothLive())
    return 0;
  // Widths of 150 and 450 are kept as 0.25, a fraction that still fits after the parent is
  // resized.
  const int a = width(inParent(mFirst)), total = a + width(inParent(mSecond));
  // Without a width to share the fraction would be no number at all.
  if (total <= 0)
    return 0;
  registry->setDouble(subKey, name, static_cast<double>(a) / total);
  return 1;
}

int QorSplitterBar::restoreRatio(QorRegistryInfo* registry, const std::string& subKey,
                                 const std::string& name)
{
  if (!registry || !bothLive())
    return 0;
  // The 50.0 passed along lies outside 0 to 1 on purpose of the check below: if it comes back, the
  // bar stays put and the call still answers 1. The finite test is needed as well, because a NaN
  // would pass both comparisons.
  const double fraction = registry->getDouble(subKey, name, 50.0, false);
  if (!std::isfinite(fraction) || fraction < 0.0 || fraction > 1.0)
    return 1;
  const RECT a = inParent(mFirst), b = inParent(mSecond), bar = inParent(m_hWnd);
  // The share is taken of the present widths: 0.25 of 150 + 450 puts the bar's left edge 150 to
  // the right of the first window's.
  const int left = a.left + static_cast<int>((width(a) + width(b)) * fraction);
  mAttaching = true;
  ::MoveWindow(m_hWnd, left, a.top, width(bar), height(a), TRUE);
  mAttaching = false;
  layOutWindows();
  return 1;
}

LRESULT QorSplitterBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT result = Default();
    if (result == -1)
      return -1;
    // Until attach sets narrower limits, the bar may travel over the parent's whole client area.
    GetWindowRect(&mStart);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT client;
    ::GetClientRect(::GetParent(m_hWnd), &client);
    mLower = mHorizontal ? client.top : client.left;
    mUpper = mHorizontal ? client.bottom : client.right;
    return result;
  }
  case WM_NCHITTEST:
    // Calling every point client area makes presses arrive as WM_LBUTTONDOWN, even on a border the
    // style may have added.
    return HTCLIENT;
  case WM_PAINT:
    paint();
    return 0;
  case WM_SETCURSOR: {
    POINT at;
    ::GetCursorPos(&at);
    if (!hitTest(at))
      break;
    // Must come before AfxGetResourceHandle, which answers for the module state current at that
    // moment; the earlier state returns when the block is left.
    AFX_MANAGE_STATE(qorPanelsModuleState());
    ::SetCursor(::LoadCursor(AfxGetResourceHandle(),
                             MAKEINTRESOURCE(mHorizontal ? kHorizontalCursor : kVerticalCursor)));
    return TRUE;
  }
  case WM_LBUTTONDOWN: {
    POINT at = pointOf(lParam);
    ::ClientToScreen(m_hWnd, &at);
    if (hitTest(at)) {
      // Capture keeps the moves and the release coming to the bar once the cursor has left its few
      // pixels.
      SetCapture();
      mDragging = true;
      GetWindowRect(&mStart);
      // No outline exists yet, so the first track must not try to erase one.
      mHasDrawn = false;
      track(at);
    }
    break;
  }
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    // WM_LBUTTONUP is tested on its own because its wParam no longer carries MK_LBUTTON.
    if (mDragging && (message == WM_LBUTTONUP || (wParam & MK_LBUTTON))) {
      POINT at = pointOf(lParam);
      ::ClientToScreen(m_hWnd, &at);
      if (message == WM_MOUSEMOVE)
        track(at);
      else
        endDrag(at);
    }
    break;
  case WM_WINDOWPOSCHANGED: {
    const LRESULT result = Default();
    GetWindowRect(&mStart);
    // When something else moves the bar, it snaps back to the first window's edge and takes fresh
    // limits. The CWnd objects from FromHandle may be temporary, which is enough since attach
    // keeps just their handles.
    if (!mDragging && !mAttaching && bothLive())
      attach(CWnd::FromHandle(mFirst), CWnd::FromHandle(mSecond));
    return result;
  }
  default:
    break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
