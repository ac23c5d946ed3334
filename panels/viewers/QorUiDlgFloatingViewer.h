// QorUiDlgFloatingViewer.h - the floating viewer: a small resizable window
// beside a dialog, page or sheet with an embedded viewer of what it edits,
// the common viewer toolbar and the drawing's display configurations. The
// last configuration, direction and place of any floating viewer are kept
// for the next one.
#pragma once
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgBase.h"
#include "QorUiFloatingViewerWindow.h"
#include "QorUiToolbarViewer.h"

class QorGsViewer;

class QorUiDlgFloatingViewer : public QorUiDlgBase, public QorUiFloatingViewerWindow {
public:
  static constexpr UINT kTemplate = 22862;
  static constexpr int kConfigurationList = 23060;
  static constexpr int kViewerFrame = 23224;

  QorUiDlgFloatingViewer(CWnd* owner, const std::string& configurationName);
  ~QorUiDlgFloatingViewer() override;

  /// Opens the modeless window; any of the four values not 0 places it with
  /// `flags`, all four 0 at the viewers' shared default place.
  virtual bool createAt(int x, int y, int width, int height, UINT flags);
  virtual bool createAtStoredPosition();
  /// The owner's drawable: it draws what the owner edits.
  virtual void attachDrawable(QorGsViewer* viewer, CWnd* owner);

  // What the dialogs ask of a floating viewer.
  bool create(const int rect[4], UINT swpFlags) override;
  void setOwnerWindow(HWND owner) override { setNotifyWindow(owner); }
  std::string configName() const override { return rememberedConfigurationName(); }
  QorUiFloatingView* view() override;
  HWND window() const override { return m_hWnd; }

  void setNotifyWindow(HWND window);
  void enableConfigurationList(bool on);
  static std::string rememberedConfigurationName();
  QorGsViewer* viewer() const { return mViewer.get(); }
  QorUiToolbarViewerCommon& toolbar() { return mToolbar; }
  int selectedConfiguration() const { return mSelected; }

  /// The section of the shared default place of every floating viewer.
  void defaultSectionName(std::string& out) const override { out = "FloatingViewer"; }
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  class View;
  void placeToolbar();
  void selectConfiguration();
  void onConfigurationSelected();
  void onViewerNotification(int code);
  void relayoutViewer(int width, int height);
  void savePlacement();
  /// The selected configuration and the viewer's direction, for the next viewer.
  void rememberState();
  bool answerToolTip(NMHDR* header);
  void notifyOwner(WPARAM code) const;

  CComboBox mConfigurations;
  std::unique_ptr<QorGsViewer> mViewer;
  std::unique_ptr<View> mView;
  QorUiToolbarViewerCommon mToolbar;
  HWND mNotifyWindow = nullptr;
  int mRect[4] = {0, 0, 0, 0};
  int mBottomMargin = 0, mRightMargin = 0;
  UINT mFlags = SWP_NOZORDER;
  QorStrObjIdList mConfigIds;
  int mSelected = 0;
  CWnd* mOwner = nullptr;
  // Set while the owner destroys the window: the object is the owner's to delete.
  bool mOwnerDestroys = false;
};

/// Makes the floating viewers the dialogs open from now on.
void qorRegisterFloatingViewer();
