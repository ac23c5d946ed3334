// QorUiFloatingViewer.h - the controller an owner (a dialog, page or sheet)
// embeds for its floating viewer: it opens and closes the viewer window,
// redraws it under the chosen display configuration, takes over what a
// viewer the user closed leaves, and keeps the viewer's visibility,
// direction, configuration and place in the owner's registry settings.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "QorStrObjIdList.h"
#include "QorUiFloatingViewerWindow.h"

class CWnd;
class KyDbDatabase;
class QorAppOvx;
class QorRegDefsUi;

class QorUiFloatingViewer {
public:
  /// Gives the viewer what the owner shows; called on every update, once the
  /// configuration is set.
  using DrawCallback = std::function<void(QorUiFloatingView*)>;
  /// Tells the owner whether the viewer is shown, so that its toggle follows.
  using ShowCallback = std::function<int(bool shown)>;

  /// The drawing's display configurations are looked up in the working drawing.
  QorUiFloatingViewer();
  /// An open viewer goes with its controller, unsaved.
  virtual ~QorUiFloatingViewer();
  QorUiFloatingViewer(const QorUiFloatingViewer&) = delete;
  QorUiFloatingViewer& operator=(const QorUiFloatingViewer&) = delete;

  /// Names the registry sections (an empty name keeps the one held). False
  /// without an owner, a database or an application; otherwise an enabled
  /// controller tells the show callback its shown flag.
  bool initialize(CWnd* owner, KyDbDatabase* database, QorAppOvx* application,
                  const std::string& dialogName, const std::string& commonName, DrawCallback draw,
                  ShowCallback show);

  bool remembersPosition() const { return mRememberPosition; }
  void setRememberPosition(bool on) { mRememberPosition = on; }
  bool remembersSize() const { return mRememberSize; }
  void setRememberSize(bool on) { mRememberSize = on; }
  bool remembersConfigurationName() const { return mRememberName; }
  void setRememberConfigurationName(bool on) { mRememberName = on; }
  bool remembersDirection() const { return mRememberDirection; }
  void setRememberDirection(bool on) { mRememberDirection = on; }
  /// A disabled controller ignores showing, saving and updating.
  bool isEnabled() const { return mEnabled; }
  void setEnabled(bool on) { mEnabled = on; }
  /// The place is kept in the common section of the common name, not the dialog's.
  bool sharesPosition() const { return mSharedPosition; }
  void setSharedPosition(bool on) { mSharedPosition = on; }
  /// The direction the next viewer is turned to.
  void setDefaultDirection(int direction) { mDirection = direction; }
  int direction() const { return mDirection; }
  const std::string& configurationName() const { return mName; }
  void setConfigurationName(const std::string& name) { mName = name; }
  bool isShown() const { return mShown; }
  /// Where the next viewer opens: x, y, width, height; all 0 for nowhere remembered.
  const int* rect() const { return mRect; }
  /// `SetWindowPos` flags for the rectangle: 4 place and size, 5 place only, 6 size only.
  UINT flags() const { return mFlags; }
  /// Null while no viewer is open.
  QorUiFloatingViewerWindow* dialog() const { return mDialog.get(); }

  /// "ViewerShow", "ViewerDir", "ViewerViewConfigName" and "ViewerPos" in
  /// the dialog's section; nothing without a database or a dialog name.
  void loadOrSaveSettings(bool load);
  /// The direction, configuration name and place, as the remember flags say.
  void saveViewSettings(const QorRegDefsUi& settings);
  /// The open viewer's normal place becomes the rectangle; without a viewer
  /// the placement is built from the rectangle.
  void syncPlacement();
  void setShown(bool shown);
  /// `setShown`, then the show callback hears it.
  void setShownAndNotify(bool shown);
  /// The show callback's answer to the shown flag; 0 without a callback.
  int notifyShown();
  /// Opens the viewer when shown and there is none, saves and closes it when hidden.
  void showOrHideDialog();
  void saveAll();
  void destroyDialog();
  /// Hides (true) or shows again the open viewer's window.
  void showDialogWindow(bool hide);
  /// Hides (true) or shows a control of the owner window.
  void showOwnerControl(int id, bool hide);
  /// What the viewer told its owner: 0 redraw, 1 it has gone. Answers 1.
  int onDialogNotify(int code);
  /// Redraws the open viewer under the configuration its list shows.
  void updateViewer(bool zoom);

private:
  bool remembersPlace() const { return mRememberPosition || mRememberSize; }
  bool hasSettings() const { return mEnabled && mDatabase && !mDialogName.empty(); }
  /// The section the place is kept in: the common one or the dialog's.
  std::unique_ptr<QorRegDefsUi> placeSettings() const;
  /// A stored or left placement becomes where the next viewer opens; false,
  /// and nothing taken, for one without area.
  bool takePlacement(const WINDOWPLACEMENT& placement);
  /// What the user did in the open viewer is kept for the settings saved later.
  void keepDialogState();
  void openDialog();
  void applyConfiguration(QorUiFloatingView& view);

  CWnd* mOwner = nullptr;
  KyDbDatabase* mDatabase = nullptr;
  QorAppOvx* mApplication = nullptr;
  std::string mDialogName, mCommonName;
  DrawCallback mDraw;
  ShowCallback mShow;
  int mRect[4] = {0, 0, 0, 0};
  UINT mFlags = 4;
  WINDOWPLACEMENT mPlacement{};
  bool mRememberPosition = true, mRememberSize = true, mRememberName = true,
       mRememberDirection = true;
  QorStrObjIdList mConfigurations;
  std::string mName;
  int mDirection = 2;
  bool mShown = false;
  bool mEnabled = true;
  bool mSharedPosition = false;
  // A new viewer, the first one too, is turned to the stored direction on its first update.
  bool mFresh = true;
  std::unique_ptr<QorUiFloatingViewerWindow> mDialog;
};
