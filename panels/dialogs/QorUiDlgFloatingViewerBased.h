// QorUiDlgFloatingViewerBased.h - a dialog of the family with a floating 3D
// viewer beside it showing the object being edited: the viewer's
// visibility, place, view direction and display configuration are kept in
// the dialog's settings, and derived dialogs fill the viewer.
#pragma once
#include <string>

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
  void showViewer(bool shown) { mViewer.setShown(shown); }
  void setViewerShownAndCheck(bool shown) { mViewer.setShownAndNotify(shown); }
  void updateViewer(bool zoom) { mViewer.updateViewer(zoom); }
  /// Hides (true) or shows again an open viewer window.
  void showViewerWindow(bool hide) { mViewer.showDialogWindow(hide); }
  void setViewDirection(int direction) { mViewer.setDefaultDirection(direction); }
  int getViewDirection() const { return mViewer.direction(); }
  QorUiFloatingViewerWindow* getViewer() const { return mViewer.dialog(); }
  bool isViewerShown() const { return mViewer.isShown(); }
  const std::string& getConfigName() const { return mViewer.configurationName(); }
  void setConfigName(const std::string& name) { mViewer.setConfigurationName(name); }

  bool getRestoreViewerPosition() const { return mViewer.remembersPosition(); }
  void setRestoreViewerPosition(bool on) { mViewer.setRememberPosition(on); }
  bool getRestoreViewerSize() const { return mViewer.remembersSize(); }
  void setRestoreViewerSize(bool on) { mViewer.setRememberSize(on); }
  bool getRememberViewerConfig() const { return mViewer.remembersConfigurationName(); }
  void setRememberViewerConfig(bool on) { mViewer.setRememberConfigurationName(on); }
  bool getRememberViewerDirection() const { return mViewer.remembersDirection(); }
  void setRememberViewerDirection(bool on) { mViewer.setRememberDirection(on); }
  /// True when there is a viewer to show: one is registered and the dialog wants it.
  bool getViewerEnabled() const { return mViewer.isEnabled(); }
  void setViewerEnabled(bool on) { mViewer.setEnabled(on); }
  bool getUseCommonViewerSettings() const { return mViewer.sharesPosition(); }
  void setUseCommonViewerSettings(bool on) { mViewer.setSharedPosition(on); }
  /// The viewer's rectangle: x, y, width, height.
  const int* getViewerRect() const { return mViewer.rect(); }
  UINT getViewerSwpFlags() const { return mViewer.flags(); }

  /// Enables (or disables) a control of the dialog with the named application's resources current.
  void enableControlOf(const char* application, int id, bool enable);
  /// Hides (or shows) a control of the dialog with the named application's resources current.
  void hideControlOf(const char* application, int id, bool hide);

private:
  QorUiFloatingViewer mViewer;
};
