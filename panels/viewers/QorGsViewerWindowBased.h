// QorGsViewerWindowBased.h - ready-made hosts of the embedded viewer: a frame
// window with the viewer as its view, an optional bar choosing the display
// configuration and an optional viewer toolbar; its form for one entity; the
// viewer the frame makes as its view; and a viewer offering the drawing's
// configurations in its context menu.
#pragma once
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "QorGsViewer.h"
#include "QorStrObjIdList.h"

class KyDbEntity;
class QorAppOvx;
class QorStreamKymo;
class QorUiToolbarViewerCommon;

class QorGsViewerWindowBased : public CFrameWnd {
public:
  static constexpr UINT kDialogBar = 22865;
  static constexpr int kConfigurationCombo = 22830;
  QorGsViewerWindowBased();
  ~QorGsViewerWindowBased() override;

  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  /// In place of the parent's dialog item, which goes; false without them.
  BOOL createInPlaceOf(DWORD style, CWnd* parent, int itemId);
  void setDatabase(KyDbDatabase* database);
  KyDbDatabase* database() const { return mDatabase; }
  /// The chosen configuration applied again; nothing without a database.
  void refresh(bool fit);
  void setDrawable(QorGsDrawable* drawable);
  void setViewDirection(int id);
  int viewDirection() const;
  void setRenderMode(int mode);
  void setGridVisible(bool on);
  bool isCommandEnabled() const { return mViewer && mViewer->isCommandEnabled(); }
  void setWithDialogBar(bool on) { mWithDialogBar = on; }
  void setWithToolbar(bool on) { mWithToolbar = on; }
  void setConfigurationName(const std::string& name) { mConfigurationName = name; }
  const std::string& configurationName() const { return mConfigurationName; }
  int configurationIndex() const { return mConfigurationIndex; }
  /// "ViewerDir" and "ViewerViewConfigName" of the dialog's settings.
  void saveSettings(KyDbDatabase* database, QorAppOvx* application, const std::string& dialog);
  void loadSettings(KyDbDatabase* database, QorAppOvx* application, const std::string& dialog);

  /// What the window shows; nothing here.
  virtual void drawInViewer(QorStreamKymo*) {}
  /// The render mode of the window's viewer: 0 wireframe, 1 to 3 shaded.
  virtual int viewerRenderMode() const { return mViewer ? mViewer->renderMode() : 0; }

  QorGsViewer* viewer() const { return mViewer; }
  QorUiToolbarViewerCommon* toolbar() const { return mToolbar.get(); }
  CComboBox& configurationCombo() { return mCombo; }
  int OnCreate(CREATESTRUCT* cs) override;
  BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The window being made, for the view it makes.
  static QorGsViewerWindowBased* windowBeingCreated();

private:
  /// The index of the configuration name; the drawing's configuration when
  /// the name is not listed, else the first.
  void findIndex();
  void onDestroy();
  void onConfigurationSelected();
  bool hasBarWindow() const { return mWithDialogBar && mBar.GetSafeHwnd(); }

  std::string mConfigurationName;
  int mDirection = 2;
  QorStrObjIdList mConfigurations;
  int mConfigurationIndex = 0;
  std::unique_ptr<QorUiToolbarViewerCommon> mToolbar;
  CDialogBar mBar;
  CComboBox mCombo;
  bool mFirstRefresh = true;
  QorGsViewer* mViewer = nullptr;
  KyDbDatabase* mDatabase = nullptr;
  bool mWithDialogBar = true;
  bool mWithToolbar = true;
};

/// A window-based viewer showing one entity, not owned.
class QorGsEntityViewerWindow : public QorGsViewerWindowBased {
public:
  /// Nothing for no entity.
  void setEntity(KyDbEntity* entity, KyDbDatabase* database);
  void setEntity(KyDbEntity* entity);
  KyDbEntity* entity() const { return mEntity; }
  void drawInViewer(QorStreamKymo* stream) override;

private:
  KyDbEntity* mEntity = nullptr;
};

/// The view a window-based viewer makes; it deletes itself with its window.
class QorGsObjectViewer : public QorGsViewer {
  DECLARE_DYNCREATE(QorGsObjectViewer)
public:
  QorGsObjectViewer();
  void PostNcDestroy() override { delete this; }
};

/// A viewer that knows its drawing's display configurations and offers them
/// in its context menu.
class QorGsViewerControl : public QorGsViewer {
public:
  static constexpr UINT kFirstConfigurationCommand = 57344;
  static constexpr UINT kLastConfigurationCommand = 57600;
  explicit QorGsViewerControl(CWnd* owner);
  ~QorGsViewerControl() override;

  void loadConfigurations(KyDbDatabase* database);
  void applyConfiguration(bool fit);
  void setDatabase(KyDbDatabase* database) override;
  void contextMenuHook(CMenu* menu) override;
  bool runCommand(UINT id) override;
  int configurationIndex() const { return mIndex; }
  const QorStrObjIdList& configurations() const { return mConfigurations; }
  void setInitialDirection(int direction) { mInitialDirection = direction; }

private:
  QorStrObjIdList mConfigurations;
  int mIndex = 0;
  int mInitialDirection = 2;
};
