// QorUiToolbarWallStyleBrowser.h - the wall style browser's toolbar: open a
// drawing, copy, and one view-mode button with a drop-down arrow, the one
// of the style list's current mode (large icons, small icons, list, details).
// Its buttons' tips are the tip lines of their texts.
#pragma once
#include "QorRmWindows.h"
#include "QorUiCtrlToolTip.h"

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
  void setParent(CWnd* parent);
  /// Tips and fly-by texts off while the bar shows, on while it is hidden.
  void toggleToolTips();

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  int createBar();
  void showViewModeButton();
  void loadImages();
  /// A button's tip from the module's texts; false leaves the request to the bar's parent.
  bool onToolTipText(NMHDR* request, LRESULT* result);

  CWnd* mParent = nullptr;
  bool mOwnId = false;
  QorUiCtrlToolTip mToolTip;
  int mViewMode = 0;
  CImageList mImages;
};
