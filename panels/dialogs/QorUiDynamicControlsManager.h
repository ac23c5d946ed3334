// QorUiDynamicControlsManager.h - resizable windows of the family: each
// registered control follows a share of the window's growth with each of its
// edges, the window stays between a minimum and a maximum size, a size grip
// sits in the bottom-right corner, and the window's placement is saved and
// restored.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "KyWinSizing.h"

class QorRegistryInfo;

/// The size grip: a size-box scroll bar in the window's bottom-right corner.
class QorUiCSizeCtrl : public CScrollBar {
public:
  BOOL create(CWnd* parent, int id);
};

/// A mix-in of resizable windows; inert until `initDynamicControls`.
class QorUiDynamicControlsManager {
public:
  class QorUiControlPosition {
  public:
    virtual ~QorUiControlPosition() = default;
  };
  /// One registered control: its rectangle at registration and the share
  /// (0-100 %) of the growth each edge follows; linked windows move with it.
  class QorUiControlData : public QorUiControlPosition {
  public:
    QorUiControlData(CWnd* control, int left, int right, int top, int bottom, const RECT& rect);
    /// Puts another window in the chain and moves it to the registered
    /// rectangle at once.
    virtual void linkControl(CWnd* other);
    /// Moves every window of the chain to the rectangle.
    void place(const RECT& rect) const;
    const RECT& registered() const { return mRect; }
    /// The control registered, first of the chain.
    CWnd* control() const { return mChain.front(); }
    int left() const { return mLeft; }
    int right() const { return mRight; }
    int top() const { return mTop; }
    int bottom() const { return mBottom; }

  private:
    std::list<CWnd*> mChain; // the control first, not owned
    int mLeft, mRight, mTop, mBottom;
    RECT mRect;
  };

  /// Bit 0 allows horizontal resizing, bit 1 vertical.
  enum ResizeMode { kFixed = 0, kHorizontal = 1, kVertical = 2, kBoth = 3 };
  /// Anchor codes for `addDynamicControl(control, horizontal, vertical)`.
  enum Anchor { kStay = 0, kStretch = 1, kFollowFarEdge = 2, kKeepCentred = 3 };
  static constexpr int kSizeGripId = 77772;

  QorUiDynamicControlsManager() = default;
  virtual ~QorUiDynamicControlsManager();
  QorUiDynamicControlsManager(const QorUiDynamicControlsManager&) = delete;
  QorUiDynamicControlsManager& operator=(const QorUiDynamicControlsManager&) = delete;

  /// The percentages come left, right, top, bottom; null for a control that
  /// is no window or a window not yet managed.
  virtual QorUiControlData* addDynamicControl(CWnd* control, int leftPct, int rightPct, int topPct,
                                              int bottomPct);
  QorUiControlData* addDynamicControl(CWnd* control, int horizontal, int vertical);
  /// The control's entries go, so that a control about to be destroyed is
  /// never placed again; false when it had none.
  bool removeDynamicControl(const CWnd* control);

  /// Without `minClientSize` the window's present size is its minimum.
  void initDynamicControls(CWnd* window, int resizeMode, bool withSizeGrip,
                           const SIZE* minClientSize);
  /// Places every control for the window's rectangles; an effective client
  /// size never below the minimum's.
  void layoutDynamicControls(const RECT& windowRect, int clientLeft, int clientTop, int clientRight,
                             int clientBottom, bool redraw);
  /// For WM_SIZE; nothing while minimised.
  void onDynamicSize(int sizeType);
  /// For WM_GETMINMAXINFO.
  void onDynamicGetMinMaxInfo(MINMAXINFO* info) const;
  /// For WM_NCHITTEST: a window resizable one way offers no edge the other way.
  LRESULT onDynamicHitTest(LRESULT hitCode, POINT point) const;
  void removeSizeMenuItems();
  void showSizeGrip();
  void hideSizeGrip();
  /// Refused (false, nothing stored) unless max >= min both ways and no part
  /// of max is 0; with `apply` the window is brought within the limits.
  bool setSizeLimits(SIZE minSize, SIZE maxSize, bool apply);
  /// False when the window is within its limits already.
  bool enforceSizeLimits();
  void destroyDynamicControls();

  CWnd* window() const { return mWindow; }
  SIZE minSize() const { return {mMinWidth, mMinHeight}; }
  SIZE maxSize() const { return {mMaxWidth, mMaxHeight}; }
  int resizeMode() const { return mResizeMode; }
  QorUiCSizeCtrl* sizeGrip() const { return mSizeGrip.get(); }

private:
  std::list<std::unique_ptr<QorUiControlData>> mControls; // newest first
  CWnd* mWindow = nullptr;
  int mReferenceWidth = 0, mReferenceHeight = 0;
  int mMinWidth = 0, mMinHeight = 0;
  int mMaxWidth = 0, mMaxHeight = 0;
  int mResizeMode = kBoth;
  std::unique_ptr<QorUiCSizeCtrl> mSizeGrip;
};

/// A control bar made from a dialog template whose registered controls
/// follow its size; its size at creation is the reference, and its minimum.
class QorUiDialogBar : public CDialogBar, public QorUiDynamicControlsManager {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

/// The window's outer size.
SIZE windowSize(CWnd* window);
/// Grows the window's normal position by `delta` around its centre.
void resizeCentered(CWnd* window, SIZE delta);
void resizeByPercent(CWnd* window, int percent);

/// Writes "(valid)" 0, the normal position's edges, "Visibility", "State"
/// and "(valid)" 1 under the sub-key; false at the first write that fails.
bool saveWindowPlacement(CWnd* window, QorRegistryInfo& where, const std::string& subKey);
/// Flags of `restoreWindowPlacement`: the stored state and visibility.
inline constexpr int kQorRestoreState = 1;
inline constexpr int kQorRestoreVisibility = 2;
/// False, changing nothing, unless a complete save is stored.
bool restoreWindowPlacement(CWnd* window, QorRegistryInfo& where, const std::string& subKey,
                            int flags);
