// QorUiToolbarViewer.h - the toolbars around an embedded viewer: they offer
// the viewer's commands, hand every command to the viewer before their own
// handlers and mirror the viewer's state from its notifications.
#pragma once
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"

class QorGsViewer;

class QorUiToolbarViewerBase : public CToolBar {
public:
  /// How the bar is made: a standard control bar, or a child bar known by its resource id.
  enum CreationMode : int { kControlBar = 0, kChildBar = 1 };

  /// -1 when the bar could not be made; it then stays uncreated.
  int create(CWnd* parent, QorGsViewer* viewer, int mode);
  /// Only a viewer given replaces the one held.
  void setViewer(QorGsViewer* viewer);
  /// Lets go of the viewer, which is about to be replaced.
  void detachViewer() { mViewer = nullptr; }
  QorGsViewer* viewer() const { return mViewer; }
  UINT resourceId() const { return mResourceId; }
  /// The width of the bar's fixed horizontal layout.
  virtual int barWidth();
  /// A command of the bar's buttons: the viewer's first, then the bar's own;
  /// false when neither took it.
  bool onCommand(UINT id);
  /// The viewer's notification code, mirrored on the buttons.
  virtual void onViewerNotify(int code) = 0;
  /// Tool tips and fly-by help off while the bar is shown, on otherwise.
  void toggleToolTips();
  /// Commands of the bar's buttons, taken back from the parent.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  /// `layout`: the buttons of a child bar; none for the resource's layout in both modes.
  QorUiToolbarViewerBase(UINT resourceId, UINT secondImages, std::vector<UINT> layout);
  /// The style a button of the layout gets: a plain button here.
  virtual BYTE styleOf(UINT) const { return BTNS_BUTTON; }
  /// What the bar sets up once its buttons are there.
  virtual void prepareButtons() {}
  /// Every button brought to the viewer's state.
  virtual void updateButtons() = 0;
  virtual bool ownCommand(UINT id);
  void checkButton(UINT id, bool on);
  void enableButton(UINT id, bool on);
  bool isChecked(UINT id) const;
  /// The direction buttons checked by the viewer's direction; another leaves them.
  void updateDirectionButtons();
  static BYTE directionStyleOf(UINT id);
  void editLensLength();
  void editZoomStep();
  CWnd* parentWindow() const { return mParent; }

private:
  bool createBar(CWnd* parent, int mode);
  /// The buttons of the mode's layout, each with its style.
  bool addButtons(int mode);
  bool loadImages();
  QorGsViewer* mViewer = nullptr;
  CWnd* mParent = nullptr;
  UINT mResourceId;
  UINT mSecondImages;
  std::vector<UINT> mLayout;
  CImageList mImages, mSecondList;
};

/// Render modes, drag modes and the direction list: the bar of the floating
/// viewer and of window-based viewers.
class QorUiToolbarViewerCommon : public QorUiToolbarViewerBase {
public:
  static constexpr UINT kResourceId = 23693;
  static constexpr int kDirectionList = 23689;
  QorUiToolbarViewerCommon();
  ~QorUiToolbarViewerCommon() override;

  int barWidth() override;
  void onViewerNotify(int code) override;
  /// The list's entry becomes the viewer's direction; no selection does nothing.
  void onDirectionSelected();
  void updateRenderButtons();
  void updateDirectionList();
  void updateInteractionButtons();
  void updatePerspectiveAction();
  /// A tool's text: the resource string of its id (a window is taken by its control id).
  static bool toolTipText(UINT_PTR tool, bool isWindow, CString& text);
  CComboBox& directionList() { return mDirections; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  BYTE styleOf(UINT id) const override;
  void prepareButtons() override;
  void updateButtons() override;

private:
  void createDirectionList();
  CComboBox mDirections;
  HFONT mFont = nullptr;
};

/// Projection, lens length, zooms and apply-to-viewport.
class QorUiToolbarViewerControls : public QorUiToolbarViewerBase {
public:
  static constexpr UINT kResourceId = 23690;
  QorUiToolbarViewerControls();
  void onViewerNotify(int code) override;
  void updatePerspectiveButtons();

protected:
  BYTE styleOf(UINT id) const override;
  void updateButtons() override { updatePerspectiveButtons(); }
  bool ownCommand(UINT id) override;
};

/// The ten directions, zooms and apply-to-viewport.
class QorUiToolbarViewerDisplay : public QorUiToolbarViewerBase {
public:
  static constexpr UINT kResourceId = 23691;
  QorUiToolbarViewerDisplay();
  void onViewerNotify(int code) override;
  void updateZoomWindowButton();

protected:
  BYTE styleOf(UINT id) const override { return directionStyleOf(id); }
  void updateButtons() override;
  bool ownCommand(UINT id) override;
};

/// The ten directions only.
class QorUiToolbarViewerViewMode : public QorUiToolbarViewerBase {
public:
  static constexpr UINT kResourceId = 23692;
  QorUiToolbarViewerViewMode();
  void onViewerNotify(int code) override;

protected:
  BYTE styleOf(UINT id) const override { return directionStyleOf(id); }
  void updateButtons() override { updateDirectionButtons(); }
};
