// QorUiStatusBarPvkViewer.h - the status bar under an embedded viewer: a
// message, the lens length, the zoom step and a bitmap telling whether the
// viewer is busy.
#pragma once
#include <string>

#include "KyAfxControls.h"

class QorGsViewer;

class QorUiStatusBarPvkViewer : public CStatusBarCtrl {
public:
  static constexpr UINT kControlId = 500;
  static constexpr UINT kBusyBitmap = 22710;
  static constexpr UINT kIdleBitmap = 22711;
  QorUiStatusBarPvkViewer() = default;
  ~QorUiStatusBarPvkViewer() override;

  /// False when the bar could not be made.
  bool create(CWnd* parent, QorGsViewer* viewer);
  void setText(const std::string& text);
  void showLensLength();
  void showZoomStep();
  /// The previous flag; part 3 is redrawn.
  bool setState(bool busy);
  bool state() const { return mState; }
  bool bitmapsLoaded() const { return mBitmapsLoaded; }
  /// Along the bottom of a client area of `width` by `height`.
  void layoutParts(int width, int height);
  void onViewerNotify(int code);
  /// Part 3's bitmap, stretched into `rect`; nothing without both bitmaps.
  void drawState(HDC dc, const RECT& rect) const;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void freeBitmaps();
  QorGsViewer* mViewer = nullptr;
  bool mState = false;
  HBITMAP mBusy = nullptr, mIdle = nullptr;
  bool mBitmapsLoaded = false;
};
