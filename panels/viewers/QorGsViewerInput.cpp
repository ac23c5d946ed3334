// QorGsViewerInput.cpp - the viewer's side of the user: keys and buttons
// choosing what a drag does, drags and the wheel moving the camera, the
// cursor, and the context menu with its commands.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "KyAfxMenu.h"
#include "KyGsManager.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinMenu.h"
#include "KyWinMouse.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorEdVars.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"
#include "QorWinHelpers.h"

namespace {

// Turns window messages into camera moves, view commands and cursor choices. WindowProc hands each
// input message to its handler. What a left press means depends first on the top of the action
// stack: 0 drags the camera, 1 picks a zoom window in two clicks, 2 recentres on release. Under
// action 0, mInteractionMode selects the kind of drag, set for a while by Shift, Ctrl or the
// middle button, or lastingly by a menu command. mDownPoint and mLastPoint carry the pointer from
// one message to the next, for the drag, the zoom frame and the cursor alike. Menu choices and
// WM_COMMAND both end in runCommand.
constexpr UINT kContextMenu = 23012;
constexpr unsigned kSaveImageTitle = 23623;
/// The orbit constraints the commands toggle one at a time.
constexpr int kOrbitBits =
    QorGsViewer::kOrbitHorizontal | QorGsViewer::kOrbitVertical | QorGsViewer::kOrbitNone;

/// The direction, render-mode and interaction-mode items: command, value.
struct GsValueItem {
  UINT command;
  int value;
};
constexpr GsValueItem kDirectionItems[] = {
    {23734, 2}, {23706, 3}, {23713, 4}, {23725, 5},  {23710, 6},
    {23705, 7}, {23731, 8}, {23733, 9}, {23716, 10}, {23717, 11},
};
constexpr GsValueItem kRenderItems[] = {{23737, 0}, {23712, 1}, {23732, 2}, {23722, 3}};

// The casts to short keep the sign. With the mouse captured, a pointer left of or above the window
// gives negative coordinates: a low word of 0xFFFF becomes -1, not 65535.
QorGsPixel gsPixel(LPARAM lParam)
{
  return {short(LOWORD(std::uintptr_t(lParam))), short(HIWORD(std::uintptr_t(lParam)))};
}

bool gsKeyHeld(int key)
{
  // The high bit says the key is down; the low bit is only the toggle state and must be masked
  // off.
  return (::GetKeyState(key) & 0x8000) != 0;
}

UINT gsTick(bool on)
{
  return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
}

UINT gsEnable(bool on)
{
  return MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED);
}

/// The latest image file name of the process: where the next one starts.
std::string& gsLastImageFile()
{
  static std::string name;
  return name;
}

} // namespace

LRESULT QorGsViewer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const QorGsPixel at = gsPixel(lParam);
  switch (message) {
  case WM_CREATE: {
    // The base class goes first, and its -1, which makes window creation fail, is passed on
    // without running OnCreate.
    const LRESULT made = CWnd::WindowProc(message, wParam, lParam);
    return made == -1 ? -1 : OnCreate();
  }
  case WM_SIZE: {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    OnSize(UINT(wParam), LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam)));
    return result;
  }
  case WM_PAINT:
    OnPaint();
    return 0;
  case WM_KEYDOWN:
    OnKeyDown(UINT(wParam));
    return 0;
  case WM_KEYUP:
    OnKeyUp(UINT(wParam));
    return 0;
  case WM_LBUTTONDOWN:
    OnLButtonDown(at.x, at.y);
    return 0;
  case WM_LBUTTONUP:
    OnLButtonUp(at.x, at.y);
    return 0;
  case WM_MBUTTONDOWN:
    OnMButtonDown(at.x, at.y);
    return 0;
  case WM_MBUTTONUP:
    OnMButtonUp(at.x, at.y);
    return 0;
  case WM_MBUTTONDBLCLK:
    OnMButtonDblClk();
    return 0;
  case WM_RBUTTONDOWN:
    CWnd::WindowProc(message, wParam, lParam);
    OnRButtonDown();
    return 0;
  case WM_RBUTTONUP:
    CWnd::WindowProc(message, wParam, lParam);
    OnRButtonUp(at.x, at.y);
    return 0;
  case WM_MOUSEMOVE:
    CWnd::WindowProc(message, wParam, lParam);
    OnMouseMove(at.x, at.y);
    return 0;
  case WM_MOUSEWHEEL:
    // The high word is read as a signed short, since turning the wheel backwards gives a negative
    // delta.
    return OnMouseWheel(LOWORD(wParam), short(HIWORD(wParam))) ? 1 : 0;
  case WM_SETCURSOR:
    OnSetCursor();
    // TRUE ends the handling here; the default processing would put the window class's cursor
    // back.
    return TRUE;
  case WM_CONTEXTMENU:
    return 0; // the menu opens on the right button's release
  case WM_COMMAND:
    // Only ids that runCommand recognises stop here; the rest go on to the base class.
    if (runCommand(LOWORD(wParam)))
      return 0;
    break;
  default:
    break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void QorGsViewer::OnKeyDown(UINT key)
{
  // A mode above 2 was chosen by a command and outlasts key presses, so Shift and Ctrl change only
  // the plain orbit mode and the two held modes. A pending action blocks them too.
  if (action() != 0 || mInteractionMode > kPanHeld)
    return;
  if (key == VK_SHIFT)
    setInteractionMode(kPanHeld);
  else if (key == VK_CONTROL)
    setInteractionMode(kZoomHeld);
  OnSetCursor();
}

void QorGsViewer::OnKeyUp(UINT key)
{
  if (action() != 0 || mInteractionMode > kPanHeld)
    return;
  // Releasing one key falls back to the other if that is still held: with both down, letting go of
  // Shift leaves zoom, and letting go of Ctrl then returns to orbit.
  if (key == VK_SHIFT)
    setInteractionMode(gsKeyHeld(VK_CONTROL) ? kZoomHeld : kOrbit);
  else if (key == VK_CONTROL)
    setInteractionMode(gsKeyHeld(VK_SHIFT) ? kPanHeld : kOrbit);
  OnSetCursor();
}

// The zoom window steps mClickCount through 0, 1, 2, 3: first press 1, its release 2, second press
// 3, its release back to 0. Presses and releases share the counter, so a change to one handler
// must keep the other in step.
void QorGsViewer::OnLButtonDown(int x, int y)
{
  mButtonDown = true;
  // Capture keeps moves and the release coming here when the pointer leaves the window; focus
  // brings the Shift and Ctrl messages.
  if (m_hWnd) {
    ::SetCapture(m_hWnd);
    ::SetFocus(m_hWnd);
  }
  if (!mMainView)
    return;
  const QorGsPixel click{x, y};
  if (action() == 0) {
    // The view is remembered before the drag changes the camera, so one undo takes back the whole
    // drag.
    rememberView();
    mDownPoint = mLastPoint = click;
    setInteractive(true);
  } else if (action() == 1 && mClickCount == 0) {
    mDownPoint = mLastPoint = click;
    // Draws a one-pixel frame at the first corner, so that the first move has something to take
    // off.
    invertZoomFrame(click);
    mClickCount = 1;
  } else if (action() == 1 && mClickCount == 2) {
    // The frame on screen was last drawn to mLastPoint, not to this click, so that is the corner
    // that removes it. The rectangle is then ordered by min and max, which lets the user pick the
    // corners in either direction.
    invertZoomFrame(mLastPoint);
    zoomWindow(RECT{std::min(mDownPoint.x, x), std::min(mDownPoint.y, y), std::max(mDownPoint.x, x),
                    std::max(mDownPoint.y, y)});
    mClickCount = 3;
  }
}

void QorGsViewer::OnLButtonUp(int x, int y)
{
  ::ReleaseCapture();
  if (mMainView) {
    if (action() == 0) {
      setInteractive(false);
    } else if (action() == 2) {
      centreAt(x, y);
      popAction();
    } else if (action() == 1 && mClickCount == 1) {
      mClickCount = 2;
    } else if (action() == 1 && mClickCount == 3) {
      // The action stays on the stack until this release, so the second click's own moves and
      // release are not taken for a camera drag.
      popAction();
      mClickCount = 0;
    }
  }
  mButtonDown = false;
}

// Acts as Shift plus the left button, so from plain orbit a middle drag pans. In a mode chosen by
// command the simulated key is ignored and the drag does what that mode says.
void QorGsViewer::OnMButtonDown(int x, int y)
{
  OnKeyDown(VK_SHIFT);
  OnLButtonDown(x, y);
}

void QorGsViewer::OnMButtonUp(int x, int y)
{
  // The drag ends before the simulated Shift is let go, the reverse of the press, so the mode does
  // not change under a running drag.
  OnLButtonUp(x, y);
  OnKeyUp(VK_SHIFT);
}

void QorGsViewer::OnMButtonDblClk()
{
  fitToExtents();
}

void QorGsViewer::OnRButtonDown()
{
  if (m_hWnd)
    ::SetFocus(m_hWnd);
  mRightButtonDown = true;
}

void QorGsViewer::OnRButtonUp(int x, int y)
{
  // The menu opens only when the press was also seen here. Both flags are cleared afterwards,
  // which also covers the early returns of showContextMenu that leave mMenuOpen set.
  if (mRightButtonDown)
    showContextMenu(x, y);
  mMenuOpen = false;
  mRightButtonDown = false;
}

// Moves the camera by one step, from mLastPoint to the new point. The branches are ordered: zoom
// wins over pan, pan over the orbit constraints, and those over dolly.
void QorGsViewer::drag(const QorGsPixel& to)
{
  const std::unique_ptr<QorGsManipulator> camera = manipulator();
  const int mode = mInteractionMode;
  if (mode == kZoomHeld || (mode & kZoom)) {
    camera->zoomDrag(mLastPoint, to);
  } else if (mode == kPanHeld || (mode & kPan)) {
    camera->panDrag(mLastPoint, to);
  } else if (mode & kOrbitBits) {
    // Packs the constraint bits into the kind orbitDrag takes: 32 gives 4, 64 gives 2 and 128
    // gives 1.
    const int kind = (mode & kOrbitHorizontal ? 4 : 0) + (mode & kOrbitVertical ? 2 : 0) +
                     (mode & kOrbitNone ? 1 : 0);
    camera->orbitDrag(mLastPoint, to, mArcBall.radius(), kind);
  } else if (mode & kDolly) {
    camera->dollyDrag(mLastPoint, to);
    mLastPoint = to;
    refreshViews(camera.get(), mMainView.get());
    return;
  } else if (mode == kOrbit) {
    // The handle is looked up at the down point, not the current one, so a drag keeps the
    // constraint it started with. Handle 0 gives kind 4, handle 1 kind 2, anything else 7.
    const int handle = mArcBall.hitHandle(mDownPoint.x, mDownPoint.y);
    camera->orbitDrag(mLastPoint, to, mArcBall.radius(), handle == 0 ? 4 : handle == 1 ? 2 : 7);
  }
  mLastPoint = to;
  refreshViews(camera.get(), mMainView.get());
}

void QorGsViewer::OnMouseMove(int x, int y)
{
  if (mChangingInteractivity || !mMainView)
    return;
  OnSetCursor();
  const QorGsPixel at{x, y};
  // The frame follows the pointer both during the first press and after its release. Inverting at
  // the old corner erases it, and inverting at the new one draws it again.
  if (action() == 1 && (mClickCount == 1 || mClickCount == 2)) {
    invertZoomFrame(mLastPoint);
    invertZoomFrame(at);
    mLastPoint = at;
    return;
  }
  if (action() != 0)
    return;
  if (mInteractionMode == 0 && !mButtonDown && !mRightButtonDown) {
    // With no button down the down point follows the pointer, because cursorId tests the arc ball
    // there. Once the button is pressed it stays put and the cursor keeps matching the drag.
    mDownPoint = mLastPoint = at;
    return;
  }
  if (mButtonDown)
    drag(at);
}

void QorGsViewer::invertZoomFrame(const QorGsPixel& corner) const
{
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (!dc)
    return;
  const int left = std::min(mDownPoint.x, corner.x), right = std::max(mDownPoint.x, corner.x);
  const int top = std::min(mDownPoint.y, corner.y), bottom = std::max(mDownPoint.y, corner.y);
  // Both corners are included, and each pixel must be inverted just once or it would cancel
  // itself. From (10,10) to (14,12) the frame is 5 by 3: two full rows, then sides of height 1
  // that leave out the corner pixels. The tests on height and width stop flat frames from drawing
  // the same line twice.
  const int width = right - left + 1, height = bottom - top + 1;
  ::PatBlt(dc, left, top, width, 1, DSTINVERT);
  if (height > 1)
    ::PatBlt(dc, left, bottom, width, 1, DSTINVERT);
  if (height > 2) {
    ::PatBlt(dc, left, top + 1, 1, height - 2, DSTINVERT);
    if (width > 1)
      ::PatBlt(dc, right, top + 1, 1, height - 2, DSTINVERT);
  }
  ::ReleaseDC(m_hWnd, dc);
}

bool QorGsViewer::OnMouseWheel(UINT keys, short delta)
{
  // The wheel is ignored while the middle button alone is held, so it does not zoom during a
  // middle drag.
  if (keys == MK_MBUTTON || delta == 0)
    return false;
  int percent = 60;
  qorGetSysVarInt("ZOOMFACTOR", &percent);
  // A ZOOMFACTOR of 60 gives 1.6 for one notch of 120. Forward zooms by 1.6, backward by 120 /
  // (1.6 * 120) = 0.625, its inverse, so one notch each way cancels out.
  const double z = (percent + 100) * 0.01;
  zoom(delta > 0 ? z * delta / 120.0 : 120.0 / (z * -delta));
  return true;
}

// The order is the priority: busy, open menu, pending action, then interaction mode. System
// cursors come back negated so that OnSetCursor can tell them from the panel module's ids.
int QorGsViewer::cursorId() const
{
  if (mBusy)
    return -int(std::uintptr_t(IDC_WAIT));
  if (mMenuOpen)
    return -int(std::uintptr_t(IDC_ARROW));
  if (action() == 1)
    return 22844;
  if (action() != 0)
    return -int(std::uintptr_t(action() == 2 ? IDC_CROSS : IDC_ARROW));
  const int mode = mInteractionMode;
  if (mode == 0) {
    const int handle = mArcBall.hitHandle(mDownPoint.x, mDownPoint.y);
    // Handles 0 and 1 show the same cursors as the horizontal and vertical constraints. For 2 the
    // cursor depends on whether the point lies inside the arc ball.
    if (handle != 2)
      return handle == 0 ? 22841 : 22839;
    return mArcBall.isInside(mDownPoint.x, mDownPoint.y) ? 22838 : 22840;
  }
  if (mode == kZoomHeld || (mode & kZoom))
    return 22843;
  if (mode == kPanHeld || (mode & kPan))
    return 22842;
  if (mode == kOrbitHorizontal)
    return 22841;
  if (mode == kOrbitVertical)
    return 22839;
  if (mode == kOrbitNone)
    return 22840;
  if (mode & kOrbitBits)
    return 22838;
  if (mode & kDolly)
    return 22837;
  return -int(std::uintptr_t(IDC_ARROW));
}

void QorGsViewer::OnSetCursor()
{
  const int id = cursorId();
  if (id < 0) {
    ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(-id)));
    return;
  }
  // A cursor the resource library lacks leaves the one shown.
  if (HCURSOR cursor =
          ::LoadCursor(kyWinResourceModule(qorPanelsAppName().c_str()), MAKEINTRESOURCE(id)))
    ::SetCursor(cursor);
}

void QorGsViewer::prepareMenu(CMenu& menu) const
{
  menu.CheckMenuItem(23704, gsTick(mArcBallOn));
  menu.CheckMenuItem(23707, gsTick(mCompassOn));
  for (const GsValueItem& item : kDirectionItems)
    menu.CheckMenuItem(item.command, gsTick(mDirection == item.value));
  for (const GsValueItem& item : kRenderItems)
    menu.CheckMenuItem(item.command, gsTick(mRenderMode == item.value));
  const bool perspective = isPerspective();
  menu.CheckMenuItem(23719, gsTick(!perspective));
  menu.CheckMenuItem(23720, gsTick(perspective));
  // Without a main view the grid counts as clipped. In render modes 1 and 3 a clipped view greys
  // the grid item and unticks it, even though mGridOn keeps its value.
  const bool clipped = !mMainView || mMainView->isFrontClipped() || mMainView->isBackClipped();
  const bool gridBlocked = (mRenderMode == 1 || mRenderMode == 3) && clipped;
  menu.EnableMenuItem(23711, gsEnable(!gridBlocked));
  menu.CheckMenuItem(23711, gsTick(!gridBlocked && mGridOn));
  menu.EnableMenuItem(23715, gsEnable(perspective));
  menu.CheckMenuItem(23715, gsTick(mInteractionMode & kDolly));
  menu.CheckMenuItem(23718, gsTick(mInteractionMode & kPan));
  menu.CheckMenuItem(23738, gsTick(mInteractionMode & kZoom));
  menu.CheckMenuItem(23726, gsTick(mInteractionMode & kOrbitHorizontal));
  menu.CheckMenuItem(23727, gsTick(mInteractionMode & kOrbitVertical));
  menu.CheckMenuItem(23728, gsTick(mInteractionMode & kOrbitNone));
  // The held modes 1 and 2 still tick the orbit item, as they last only while a key or the middle
  // button is down.
  menu.CheckMenuItem(23735, gsTick(mInteractionMode <= kPanHeld));
  menu.EnableMenuItem(23736, gsEnable(!mUndo.isEmpty()));
  menu.EnableMenuItem(23721, gsEnable(!mRedo.isEmpty()));
  menu.EnableMenuItem(23724, gsEnable(mInitialView != nullptr));
  menu.EnableMenuItem(23730, gsEnable(mApplyToViewportAllowed));
  menu.EnableMenuItem(23744, gsEnable(!perspective));
  menu.EnableMenuItem(23709, gsEnable(mOwnerCommandAllowed));
}

void QorGsViewer::showContextMenu(int x, int y)
{
  mMenuOpen = true;
  CMenu menu;
  {
    // The resource switch covers only the loading of the menu and ends with this block, before the
    // menu is shown.
    QorRmResourceSwitch resources(qorPanelsAppName());
    if (!menu.LoadMenu(kContextMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  if (!mOwnerCommandPresent) {
    popup->DeleteMenu(23709, MF_BYCOMMAND);
    // The separator that followed the owner's command is first now.
    popup->DeleteMenu(0, MF_BYPOSITION);
  }
  prepareMenu(*popup);
  // The hook runs after the ticks and greying are set, so an override has the last word on the
  // menu.
  contextMenuHook(popup);
  POINT at{x, y};
  if (m_hWnd)
    ::ClientToScreen(m_hWnd, &at);
  // TPM_RETURNCMD gives the chosen id back instead of sending WM_COMMAND; 0 means nothing was
  // chosen.
  const int chosen = popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, this);
  mMenuOpen = false;
  if (chosen > 0)
    runCommand(UINT(chosen));
}

void QorGsViewer::toggleOrbitBit(int bit)
{
  // Replaces the whole mode, so constraints set here do not add up: from 32, bit 64 gives 64, and
  // a second call with 64 gives 0, plain orbit.
  setInteractionMode(mInteractionMode & bit ? 0 : bit);
}

// True means the id is known, not that something changed: dolly in a parallel view is ignored and
// still gives true. The conditions are tested here as well as in prepareMenu, because WM_COMMAND
// arrives without passing through the menu's greying.
bool QorGsViewer::runCommand(UINT id)
{
  for (const GsValueItem& item : kDirectionItems)
    if (item.command == id) {
      setViewDirection(item.value);
      return true;
    }
  for (const GsValueItem& item : kRenderItems)
    if (item.command == id) {
      setRenderMode(item.value);
      return true;
    }
  switch (id) {
  case 23704:
    mArcBallOn = !mArcBallOn;
    // The setting flips in any mode, but the ball is drawn only in plain orbit, mode 0.
    setOverlayShown(mArcBall, mArcBallOn && mInteractionMode == 0);
    return true;
  case 23707:
    setCompassVisible(!mCompassOn);
    return true;
  case 23711:
    setGridVisible(!mGridOn);
    return true;
  case 23709:
    notifyOwner(kOwnerCommand);
    return true;
  case 23715:
    if (isPerspective())
      setInteractionMode(kDolly);
    return true;
  case 23718:
    setInteractionMode(kPan);
    return true;
  case 23738:
    setInteractionMode(kZoom);
    return true;
  case 23735:
    setInteractionMode(kOrbit);
    return true;
  case 23726:
  case 23727:
  case 23728:
    toggleOrbitBit(id == 23726 ? kOrbitHorizontal : id == 23727 ? kOrbitVertical : kOrbitNone);
    return true;
  case 23719:
  case 23720:
    setPerspective(id == 23720);
    return true;
  case 23736:
    undoView();
    return true;
  case 23721:
    redoView();
    return true;
  case 23724:
    resetView();
    return true;
  case 23729:
    saveImageAs();
    return true;
  case 23730:
    applyToHostViewport(false);
    return true;
  case 23739:
    // A finishing click pops one action, so pushing the same one twice would leave the viewer
    // waiting for another click.
    if (action() != 2)
      pushAction(2);
    return true;
  case 23740:
    fitToExtents();
    return true;
  case 23742:
    zoom(mZoomStep);
    return true;
  // The reciprocal undoes a zoom in: a step of 2 gives factors 2 and 0.5.
  case 23743:
    zoom(1.0 / mZoomStep);
    return true;
  case 23744:
    if (!isPerspective() && action() != 1)
      pushAction(1);
    return true;
  default:
    return false;
  }
}

void QorGsViewer::saveImageAs()
{
  std::string chosen;
  const std::string folder = std::filesystem::path(gsLastImageFile()).parent_path().string();
  // A result other than 0 leaves without saving and keeps the remembered name.
  if (qorAskSaveFileName(qorPanelsText(kSaveImageTitle).c_str(), folder.c_str(), "PNG;JPG;BMP;TIF",
                         chosen, 0, 0) != 0)
    return;
  gsLastImageFile() = chosen;
  // The ball is hidden for the picture and shown again only if it was on, whatever saveImage
  // answers.
  const bool arcBall = mArcBallOn;
  if (arcBall)
    setArcBallVisible(false);
  saveImage(chosen);
  if (arcBall)
    setArcBallVisible(true);
}
