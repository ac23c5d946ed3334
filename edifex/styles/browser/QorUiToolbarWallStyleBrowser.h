// QorUiToolbarWallStyleBrowser.h - the wall style browser's toolbar: open a
// drawing, copy, and one view-mode button with a drop-down arrow, the one
// of the style list's current mode (large icons, small icons, list, details).
#pragma once
#include "QorRmWindows.h"

class QorUiToolbarWallStyleBrowser : public QorRmCToolBar {
public:
  static constexpr UINT kToolbar = 6832, kImages = 7207;
  static constexpr UINT kOpen = 6924, kCopy = 6919;
  /// The view-mode buttons of modes 0 to 3.
  static constexpr UINT kModeButtons[4] = {6922, 6925, 6923, 6920};

  /// 1 when the bar is made, -1 when its layout can't be loaded.
  int create(CWnd* parent, bool ownId);
  /// Shows the button of the mode; a mode outside 0 to 3 shows mode 0's and becomes 0.
  void setViewMode(int mode);
  int viewMode() const { return mViewMode; }
  void enableViewModeButtons(bool enable);
  int fixedWidth();

private:
  int createBar();
  void showViewModeButton();
  void loadImages();

  CWnd* mParent = nullptr;
  bool mOwnId = false;
  int mViewMode = 0;
  CImageList mImages;
};
