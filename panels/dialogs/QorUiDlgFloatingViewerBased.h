// QorUiDlgFloatingViewerBased.h - a dialog of the family with a floating 3D
// viewer beside it showing the object being edited: the viewer's
// visibility, place, view direction and display configuration are kept in
// the dialog's settings, and derived dialogs fill the viewer.
#pragma once
#include <memory>
#include <string>

#include "QorStrObjIdList.h"
#include "QorUiDlgBase.h"
#include "QorUiFloatingViewer.h"

class QorStreamKymo;

class QorUiDlgFloatingViewerBased : public QorUiDlgBase {
public:
  QorUiDlgFloatingViewerBased(QorAppKpx* application, UINT templateId, CWnd* parent = nullptr);
  ~QorUiDlgFloatingViewerBased() override;

  void defaultSectionName(std::string& out) const override { out = "DefFltViewerDlg"; }
  void sectionName(std::string& out) const override { out = "ViewerBasedDialog"; }
  void loadOrSavePosition(bool load, int reason) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Derived dialogs set their viewer toggle.
  virtual void setViewerCheck(bool) {}
  /// Derived dialogs add what the viewer shows.
  virtual void fillViewer(QorUiFloatingView*) {}
  /// Derived dialogs draw what they edit into the viewer's stream.
  virtual void drawInViewer(QorStreamKymo*) {}

  /// Opens or closes the viewer window; nothing for a dialog without a viewer.
  void showViewer(bool shown);
  void setViewerShownAndCheck(bool shown);
  void updateViewer(bool zoom);
  /// Hides (true) or shows again an open viewer window.
  void showViewerWindow(bool hide);
  void setViewDirection(int direction) { mViewDirection = direction; }
  int getViewDirection() const { return mViewDirection; }
  QorUiFloatingViewerWindow* getViewer() const { return mViewer.get(); }
  bool isViewerShown() const { return mViewerShown; }
  const std::string& getConfigName() const { return mConfigName; }
  void setConfigName(const std::string& name) { mConfigName = name; }

  bool getRestoreViewerPosition() const { return mRestoreViewerPosition; }
  void setRestoreViewerPosition(bool on) { mRestoreViewerPosition = on; }
  bool getRestoreViewerSize() const { return mRestoreViewerSize; }
  void setRestoreViewerSize(bool on) { mRestoreViewerSize = on; }
  bool getRememberViewerConfig() const { return mRememberViewerConfig; }
  void setRememberViewerConfig(bool on) { mRememberViewerConfig = on; }
  bool getRememberViewerDirection() const { return mRememberViewerDirection; }
  void setRememberViewerDirection(bool on) { mRememberViewerDirection = on; }
  /// True when there is a viewer to show: one is registered and the dialog wants it.
  bool getViewerEnabled() const { return mViewerEnabled; }
  void setViewerEnabled(bool on) { mViewerEnabled = on; }
  bool getUseCommonViewerSettings() const { return mUseCommonViewerSettings; }
  void setUseCommonViewerSettings(bool on) { mUseCommonViewerSettings = on; }
  /// The viewer's rectangle: x, y, width, height.
  const int* getViewerRect() const { return mViewerRect; }
  UINT getViewerSwpFlags() const { return mViewerSwpFlags; }

  /// Enables (or disables) a control of the dialog with the named application's resources current.
  void enableControlOf(const char* application, int id, bool enable);
  /// Hides (or shows) a control of the dialog with the named application's resources current.
  void hideControlOf(const char* application, int id, bool hide);

private:
  void loadViewerSettings();
  void saveViewerSettings();
  void takeViewerPlacement(const WINDOWPLACEMENT& placement);
  WINDOWPLACEMENT viewerPlacementToSave() const;
  /// The open viewer's direction and place become the dialog's, for the next viewer.
  void keepViewerState();
  void destroyViewer();
  void onViewerClosed();
  void applyConfiguration(QorUiFloatingView* view);

  int mViewerRect[4] = {0, 0, 300, 300};
  UINT mViewerSwpFlags = 4;
  WINDOWPLACEMENT mViewerPlacement{};
  bool mRestoreViewerPosition = true;
  bool mRestoreViewerSize = true;
  bool mRememberViewerConfig = true;
  bool mRememberViewerDirection = true;
  QorStrObjIdList mConfigIds;
  std::string mConfigName;
  int mViewDirection = 2;
  bool mViewerShown = false;
  bool mViewerEnabled = true;
  bool mUseCommonViewerSettings = false;
  // A new viewer, the first one too, is turned to the stored direction on its first update.
  bool mReinitPending = true;
  std::unique_ptr<QorUiFloatingViewerWindow> mViewer;
};
