// QorUiDynamicControlsManager.cpp - anchored controls, size limits, the size
// grip and saved placements of resizable windows.
#include "QorUiDynamicControlsManager.h"

#include <algorithm>

#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "KyWinMenu.h"
#include "KyWinPaint.h"
#include "QorRegistryInfo.h"

namespace {

RECT windowRectOf(const CWnd& window)
{
  // Zeroed first, so a call that fills in nothing yields an empty rectangle, not stray values. The
  // result is in screen coordinates for a top-level window and for a child alike.
  RECT rect{};
  window.GetWindowRect(&rect);
  return rect;
}

RECT clientRectOf(const CWnd& window)
{
  RECT rect{};
  window.GetClientRect(&rect);
  return rect;
}

int widthOf(const RECT& rect)
{
  return rect.right - rect.left;
}

int heightOf(const RECT& rect)
{
  return rect.bottom - rect.top;
}

/// A control's rectangle in its parent's client coordinates.
RECT rectInParent(const CWnd& control)
{
  // Children are moved in their parent's client coordinates, so the screen rectangle is converted
  // before it is stored. A window without a parent keeps its screen coordinates.
  RECT rect = windowRectOf(control);
  if (CWnd* parent = control.GetParent())
    parent->ScreenToClient(&rect);
  return rect;
}

// A share of the growth, truncated toward zero as integer division does: a
// control must land on the same pixel whichever way the window was sized.
int share(int percent, int growth)
{
  // The product is formed before the division, so small growths still count: 50 % of 5 gives 250 /
  // 100 = 2, and 50 % of -5 gives -2.
  return percent * growth / 100;
}

/// The pair of edge percentages an anchor code stands for.
std::pair<int, int> anchorPercentages(int anchor)
{
  // The first number moves the left or top edge, the second the right or bottom edge. For a
  // control from 10 to 60 in a window grown by 40, kStretch gives 10 to 100, kFollowFarEdge 50 to
  // 100 and kKeepCentred 30 to 80. kStay and unknown codes leave both edges fixed.
  switch (anchor) {
  case QorUiDynamicControlsManager::kStretch:
    return {0, 100};
  case QorUiDynamicControlsManager::kFollowFarEdge:
    return {100, 100};
  case QorUiDynamicControlsManager::kKeepCentred:
    return {50, 50};
  default:
    return {0, 0};
  }
}

/// The change that brings a size into [minimum, maximum].
int changeIntoRange(int size, int minimum, int maximum)
{
  // The result is a signed difference to add to the size: 500 with a maximum of 400 gives -100,
  // and 100 with a minimum of 150 gives 50.
  if (size > maximum)
    return maximum - size;
  if (size < minimum)
    return minimum - size;
  return 0;
}

constexpr const char* kValidValue = "(valid)";

} // namespace

// ---- the size grip ----

BOOL QorUiCSizeCtrl::create(CWnd* parent, int id)
{
  if (!parent || !parent->GetSafeHwnd())
    return FALSE;
  // The system's size box: a scroll bar's width square, in the corner.
  const RECT client = clientRectOf(*parent);
  const RECT corner{client.right - GetSystemMetrics(SM_CXVSCROLL),
                    client.bottom - GetSystemMetrics(SM_CYHSCROLL), client.right, client.bottom};
  // Created without WS_VISIBLE, so the grip stays hidden until ShowWindow is called on it.
  return CreateEx(0, "ScrollBar", "", WS_CHILD | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, corner,
                  parent, static_cast<UINT>(id));
}

// ---- registered controls ----

QorUiDynamicControlsManager::QorUiControlData::QorUiControlData(CWnd* control, int left, int right,
                                                                int top, int bottom,
                                                                const RECT& rect)
    : mChain{control}, mLeft(left), mRight(right), mTop(top), mBottom(bottom), mRect(rect)
{
}

void QorUiDynamicControlsManager::QorUiControlData::linkControl(CWnd* other)
{
  if (!other)
    return;
  // The chain keeps a bare pointer, so the linked CWnd must outlive this entry. It should share
  // the control's parent, because the same client coordinates are used for both.
  mChain.push_back(other);
  SetWindowPos(other->GetSafeHwnd(), nullptr, mRect.left, mRect.top, widthOf(mRect),
               heightOf(mRect), SWP_NOZORDER | SWP_NOACTIVATE);
}

void QorUiDynamicControlsManager::QorUiControlData::place(const RECT& rect) const
{
  // Windows already destroyed are skipped, but each CWnd object is still read to get its handle,
  // so a control must be removed before its object is deleted.
  for (CWnd* window : mChain)
    if (window && IsWindow(window->GetSafeHwnd()))
      SetWindowPos(window->GetSafeHwnd(), nullptr, rect.left, rect.top, widthOf(rect),
                   heightOf(rect), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// ---- the manager ----

QorUiDynamicControlsManager::~QorUiDynamicControlsManager()
{
  destroyDynamicControls();
}

QorUiDynamicControlsManager::QorUiControlData*
QorUiDynamicControlsManager::addDynamicControl(CWnd* control, int leftPct, int rightPct, int topPct,
                                               int bottomPct)
{
  if (!control || !IsWindow(control->GetSafeHwnd()))
    return nullptr;
  // The control's position at this moment becomes the base of its later placements, so it should
  // be registered while the client area has the reference size. The list owns the entry; the
  // returned pointer is good until the control is removed or destroyDynamicControls runs.
  // Registering a control twice makes two entries.
  mControls.push_front(std::make_unique<QorUiControlData>(control, leftPct, rightPct, topPct,
                                                          bottomPct, rectInParent(*control)));
  return mControls.front().get();
}

QorUiDynamicControlsManager::QorUiControlData*
QorUiDynamicControlsManager::addDynamicControl(CWnd* control, int horizontal, int vertical)
{
  const auto [left, right] = anchorPercentages(horizontal);
  const auto [top, bottom] = anchorPercentages(vertical);
  // Forwards to the virtual overload, so a derived class that overrides that one sees controls
  // registered by anchor code too.
  return addDynamicControl(control, left, right, top, bottom);
}

bool QorUiDynamicControlsManager::removeDynamicControl(const CWnd* control)
{
  // Compares just the head of each chain: a window added through linkControl is not found here,
  // and goes when the entry of its head control goes.
  return std::erase_if(mControls, [control](const std::unique_ptr<QorUiControlData>& entry) {
           return entry->control() == control;
         }) > 0;
}

void QorUiDynamicControlsManager::initDynamicControls(CWnd* window, int resizeMode,
                                                      bool withSizeGrip, const SIZE* minClientSize)
{
  mResizeMode = resizeMode;
  // Stored before the null check: with a null window the manager stays inert, since the message
  // handlers test mWindow first.
  mWindow = window;
  if (!window)
    return;
  const RECT outer = windowRectOf(*window);
  const RECT client = clientRectOf(*window);
  if (minClientSize) {
    mReferenceWidth = minClientSize->cx;
    mReferenceHeight = minClientSize->cy;
    // The minimum is kept as an outer size, as WM_GETMINMAXINFO needs it, so the frame's thickness
    // is added. With an outer width of 316 and a client width of 300, a minimum client width of
    // 200 gives 200 + 316 - 300 = 216.
    mMinWidth = minClientSize->cx + widthOf(outer) - widthOf(client);
    mMinHeight = minClientSize->cy + heightOf(outer) - heightOf(client);
  } else {
    mReferenceWidth = widthOf(client);
    mReferenceHeight = heightOf(client);
    mMinWidth = widthOf(outer);
    mMinHeight = heightOf(outer);
  }
  // Zero stands for "no maximum" in onDynamicGetMinMaxInfo and enforceSizeLimits; setSizeLimits
  // sets a real one.
  mMaxWidth = mMaxHeight = 0;
  if (!withSizeGrip)
    return;
  mSizeGrip = std::make_unique<QorUiCSizeCtrl>();
  if (!mSizeGrip->create(window, kSizeGripId)) {
    // A grip whose window could not be made is dropped, and the window goes on working without
    // one.
    mSizeGrip.reset();
    return;
  }
  addDynamicControl(mSizeGrip.get(), 100, 100, 100, 100);
  mSizeGrip->ShowWindow(SW_SHOW);
}

void QorUiDynamicControlsManager::layoutDynamicControls(const RECT& windowRect, int clientLeft,
                                                        int clientTop, int clientRight,
                                                        int clientBottom, bool redraw)
{
  int width = clientRight - clientLeft;
  int height = clientBottom - clientTop;
  // A window smaller than its minimum is laid out as if it had the minimum size, so controls don't
  // slide over each other. With a minimum outer width of 316, an outer width of 300 and a client
  // width of 284, the layout uses 284 + 16 = 300.
  if (widthOf(windowRect) < mMinWidth)
    width += mMinWidth - widthOf(windowRect);
  if (heightOf(windowRect) < mMinHeight)
    height += mMinHeight - heightOf(windowRect);
  // Growth is measured from the reference size, not from the last layout, so rounding never adds
  // up over many resizes. It is negative when the client area is smaller than the reference.
  const int dx = width - mReferenceWidth;
  const int dy = height - mReferenceHeight;
  for (const auto& entry : mControls) {
    const RECT& r = entry->registered();
    const int x = share(entry->left(), dx) + r.left;
    const int y = share(entry->top(), dy) + r.top;
    const int right = share(entry->right(), dx) + r.right;
    const int bottom = share(entry->bottom(), dy) + r.bottom;
    entry->place({x, y, right, bottom});
  }
  if (redraw && mWindow && mWindow->IsWindowVisible()) {
    InvalidateRect(mWindow->GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow(mWindow->GetSafeHwnd());
  }
}

void QorUiDynamicControlsManager::onDynamicSize(int sizeType)
{
  // A minimised window's rectangles say nothing about its layout, so the controls keep their
  // places until it is restored.
  if (!mWindow || !IsWindow(mWindow->GetSafeHwnd()) || sizeType == int(SIZE_MINIMIZED))
    return;
  const RECT client = clientRectOf(*mWindow);
  layoutDynamicControls(windowRectOf(*mWindow), client.left, client.top, client.right,
                        client.bottom, true);
}

void QorUiDynamicControlsManager::onDynamicGetMinMaxInfo(MINMAXINFO* info) const
{
  if (!mWindow || !info)
    return;
  info->ptMinTrackSize = {mMinWidth, mMinHeight};
  // A direction that can't be resized gets its maximum pinned to the minimum. For a resizable
  // direction without a maximum, the value already in the structure stands.
  if (!(mResizeMode & kHorizontal))
    info->ptMaxTrackSize.x = mMinWidth;
  else if (mMaxWidth)
    info->ptMaxTrackSize.x = mMaxWidth;
  if (!(mResizeMode & kVertical))
    info->ptMaxTrackSize.y = mMinHeight;
  else if (mMaxHeight)
    info->ptMaxTrackSize.y = mMaxHeight;
}

LRESULT QorUiDynamicControlsManager::onDynamicHitTest(LRESULT hitCode, POINT point) const
{
  if (!mWindow)
    return hitCode;
  // The window rectangle is in screen coordinates, so the point must be too, as WM_NCHITTEST
  // delivers it. The right and bottom edges are exclusive, hence the >= tests below.
  const RECT outer = windowRectOf(*mWindow);
  const int frameWidth = GetSystemMetrics(SM_CXFRAME);
  const int frameHeight = GetSystemMetrics(SM_CYFRAME);
  const bool nearLeft = point.x < outer.left + frameWidth;
  const bool nearRight = point.x >= outer.right - frameWidth;
  const bool nearTop = point.y < outer.top + frameHeight;
  const bool nearBottom = point.y >= outer.bottom - frameHeight;
  if (mResizeMode == kHorizontal) {
    switch (hitCode) {
    case HTTOP:
    case HTBOTTOM:
      return HTNOWHERE;
    case HTTOPLEFT:
    // Corner zones reach along the frame beyond its thickness. In a corner, a point on the side
    // frame becomes a plain side edge, and one that lies only on the top or bottom frame offers no
    // resizing.
    case HTBOTTOMLEFT:
      return nearLeft ? HTLEFT : HTNOWHERE;
    case HTTOPRIGHT:
    case HTBOTTOMRIGHT:
      return nearRight ? HTRIGHT : HTNOWHERE;
    default:
      return hitCode;
    }
  }
  if (mResizeMode == kVertical) {
    switch (hitCode) {
    case HTLEFT:
    case HTRIGHT:
      return HTNOWHERE;
    case HTTOPLEFT:
    case HTTOPRIGHT:
      return nearTop ? HTTOP : HTNOWHERE;
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      return nearBottom ? HTBOTTOM : HTNOWHERE;
    default:
      return hitCode;
    }
  }
  return hitCode;
}

void QorUiDynamicControlsManager::removeSizeMenuItems()
{
  if (mResizeMode == kFixed || !mWindow)
    return;
  if (CMenu* menu = mWindow->GetSystemMenu(FALSE))
    for (UINT command : {UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE), UINT(SC_RESTORE)})
      DeleteMenu(menu->GetSafeHmenu(), command, MF_BYCOMMAND);
}

void QorUiDynamicControlsManager::showSizeGrip()
{
  if (mSizeGrip && IsWindow(mSizeGrip->GetSafeHwnd()))
    mSizeGrip->ShowWindow(SW_SHOW);
}

void QorUiDynamicControlsManager::hideSizeGrip()
{
  if (mSizeGrip && IsWindow(mSizeGrip->GetSafeHwnd()))
    mSizeGrip->ShowWindow(SW_HIDE);
}

bool QorUiDynamicControlsManager::setSizeLimits(SIZE minSize, SIZE maxSize, bool apply)
{
  // Tested before anything is stored, so refused limits leave the old ones in force. Zero is
  // refused because it would read as "no maximum".
  if (maxSize.cx < minSize.cx || maxSize.cy < minSize.cy || maxSize.cx == 0 || maxSize.cy == 0)
    return false;
  mMinWidth = minSize.cx;
  mMinHeight = minSize.cy;
  mMaxWidth = maxSize.cx;
  mMaxHeight = maxSize.cy;
  if (apply)
    enforceSizeLimits();
  return true;
}

bool QorUiDynamicControlsManager::enforceSizeLimits()
{
  if (!mWindow)
    return false;
  const SIZE size = windowSize(mWindow);
  // Without a maximum, the present size serves as the upper bound, so that direction can grow to
  // the minimum but is not shrunk.
  const SIZE change{changeIntoRange(size.cx, mMinWidth, mMaxWidth ? mMaxWidth : size.cx),
                    changeIntoRange(size.cy, mMinHeight, mMaxHeight ? mMaxHeight : size.cy)};
  if (change.cx == 0 && change.cy == 0)
    return false;
  resizeCentered(mWindow, change);
  return true;
}

void QorUiDynamicControlsManager::destroyDynamicControls()
{
  // The entries go before the grip, because one of them points to it. The grip's window may
  // already have gone with its parent, hence the IsWindow test. Clearing mWindow makes later size
  // messages do nothing, and a second call is harmless.
  mControls.clear();
  if (mSizeGrip && IsWindow(mSizeGrip->GetSafeHwnd()))
    mSizeGrip->DestroyWindow();
  mSizeGrip.reset();
  mWindow = nullptr;
}

// ---- dialog bar ----

LRESULT QorUiDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Done before the base class handles the message, so the entries are dropped while the bar's
  // child windows still exist.
  if (message == WM_DESTROY)
    destroyDynamicControls();
  const LRESULT result = CDialogBar::WindowProc(message, wParam, lParam);
  // The base class handles creation first, so the window's size can be read as reference and
  // minimum. A result of -1 means creation failed and nothing is set up.
  if (message == WM_CREATE && result != -1)
    initDynamicControls(this, kBoth, false, nullptr);
  else if (message == WM_SIZE)
    onDynamicSize(static_cast<int>(wParam));
  return result;
}

// ---- free functions ----

SIZE windowSize(CWnd* window)
{
  if (!window)
    return {};
  const RECT outer = windowRectOf(*window);
  return {widthOf(outer), heightOf(outer)};
}

void resizeCentered(CWnd* window, SIZE delta)
{
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!window || !window->GetWindowPlacement(&placement))
    return;
  RECT& r = placement.rcNormalPosition;
  // The far edge takes what the halving leaves over, so odd changes are kept whole: a delta of 5
  // moves the left edge by -2 and the right edge by 3.
  const int halfX = delta.cx / 2;
  const int halfY = delta.cy / 2;
  const RECT grown{r.left - halfX, r.top - halfY, r.right + (delta.cx - halfX),
                   r.bottom + (delta.cy - halfY)};
  // A shrink that would leave no width or height is dropped entirely, and the window keeps its
  // size.
  if (widthOf(grown) <= 0 || heightOf(grown) <= 0)
    return;
  r = grown;
  window->SetWindowPlacement(&placement);
}

void resizeByPercent(CWnd* window, int percent)
{
  const SIZE size = windowSize(window);
  // The percentage is the change, not the new size: 10 takes a width of 400 to 440, and -25 takes
  // it to 300. A null window gives a zero size and is then ignored by resizeCentered.
  resizeCentered(window, {share(percent, size.cx), share(percent, size.cy)});
}

bool saveWindowPlacement(CWnd* window, QorRegistryInfo& where, const std::string& subKey)
{
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!window || !window->GetWindowPlacement(&placement))
    return false;
  // The normal position is saved even while the window is minimised or maximised, so a later
  // restore knows the size to return to. State holds 0 for minimised, 1 for maximised and -1
  // otherwise.
  const RECT& r = placement.rcNormalPosition;
  const int state = placement.showCmd == SW_SHOWMINIMIZED   ? 0
                    : placement.showCmd == SW_SHOWMAXIMIZED ? 1
                                                            : -1;
  // "(valid)" brackets the values: a save cut short leaves it 0.
  const std::pair<const char*, int> values[] = {
      {kValidValue, 0}, {"Left", r.left},     {"Right", r.right},
      {"Top", r.top},   {"Bottom", r.bottom}, {"Visibility", window->IsWindowVisible() ? 1 : 0},
      {"State", state}, {kValidValue, 1},
  };
  // The table's order is the order of writing, and all_of stops at the first failure, so the
  // closing 1 is written only after all the other values succeeded.
  return std::all_of(std::begin(values), std::end(values), [&](const auto& value) {
    return where.setDword(subKey, value.first, value.second);
  });
}

bool restoreWindowPlacement(CWnd* window, QorRegistryInfo& where, const std::string& subKey,
                            int flags)
{
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!window || !window->GetWindowPlacement(&placement) ||
      where.getDword(subKey, kValidValue, 0, false) != 1)
    return false;
  const int state = where.getDword(subKey, "State", -1, false);
  RECT& r = placement.rcNormalPosition;
  // An edge missing from the registry falls back to the window's present one. The swaps below put
  // reversed edges in order.
  RECT stored{where.getDword(subKey, "Left", r.left, false),
              where.getDword(subKey, "Top", r.top, false),
              where.getDword(subKey, "Right", r.right, false),
              where.getDword(subKey, "Bottom", r.bottom, false)};
  if (stored.left > stored.right)
    std::swap(stored.left, stored.right);
  if (stored.top > stored.bottom)
    std::swap(stored.top, stored.bottom);
  // A stored rectangle without area can't hold the window: keep it where it is.
  if (widthOf(stored) == 0 || heightOf(stored) == 0)
    return false;
  r = stored;
  // The rectangle is applied in the normal state first; maximising or minimising afterwards then
  // keeps it as the position to return to.
  placement.showCmd = SW_SHOWNORMAL;
  window->SetWindowPlacement(&placement);
  if ((flags & kQorRestoreState) && state == 1)
    window->ShowWindow(SW_SHOWMAXIMIZED);
  if ((flags & kQorRestoreState) && state == 0)
    window->ShowWindow(SW_SHOWMINIMIZED);
  // Comes last because SW_SHOWNORMAL above shows the window, so a stored hidden state has to be
  // applied after it. A missing or unknown value changes nothing.
  if (flags & kQorRestoreVisibility) {
    const int visibility = where.getDword(subKey, "Visibility", -1, false);
    if (visibility == 1 || visibility == 0)
      window->ShowWindow(visibility ? SW_SHOW : SW_HIDE);
  }
  return true;
}
