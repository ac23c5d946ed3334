// QorSplitterBar.h - a bar between two sibling windows that the user drags
// to share the space between them; the share can be kept in the registry.
#pragma once
#include <string>

#include "KyAfxWnd.h"

class QorRegistryInfo;

/// Sent to the bar's parent once a drag has laid the two windows out again.
inline constexpr UINT kQorSplitterBarMoved = WM_USER + 1000;

/// A horizontal bar lies between a window above and one below and moves
/// up and down; a vertical one lies between a left and a right window.
class QorSplitterBar : public CWnd {
  DECLARE_DYNAMIC(QorSplitterBar)
public:
  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id, bool horizontal);
  /// Puts the bar on the first window's far edge between the two; answers
  /// the upper limit of the bar's position (the second window's far edge).
  int attach(CWnd* first, CWnd* second);
  /// Whether a screen point lies on the bar.
  bool hitTest(POINT screen) const;
  /// The first window's share of both widths, in the registry; 0 without
  /// both windows, a registry or a width to share.
  int saveRatio(QorRegistryInfo* registry, const std::string& subKey, const std::string& name);
  /// Puts the bar at the share kept; a share not kept (or not between 0 and
  /// 1) leaves the bar where it is. 0 without both windows or a registry.
  int restoreRatio(QorRegistryInfo* registry, const std::string& subKey, const std::string& name);
  bool horizontal() const { return mHorizontal; }
  int lowerLimit() const { return mLower; }
  int upperLimit() const { return mUpper; }
  bool dragging() const { return mDragging; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  bool bothLive() const;
  /// A window's rectangle in the parent's client coordinates.
  RECT inParent(HWND window) const;
  /// Moves the windows' facing edges to the bar's.
  void layOutWindows();
  /// Draws the tracking rectangle with its top (or left) at the screen
  /// point, erasing the one drawn before.
  void track(POINT screen);
  void invertOnParent(const RECT& screenRect) const;
  void endDrag(POINT screen);
  void paint();

  bool mHorizontal = true;
  HWND mFirst = nullptr;
  HWND mSecond = nullptr;
  int mLower = 0;
  int mUpper = 0;
  RECT mStart = {0, 0, 0, 0};
  RECT mTracking = {0, 0, 0, 0};
  RECT mDrawn = {0, 0, 0, 0};
  bool mHasDrawn = false;
  bool mDragging = false;
  // The bar placing itself (attached, or at a share kept) must not be attached again.
  bool mAttaching = false;
};
