// QorUiDlgBase.h - the base of the family's dialogs: place, size and show
// state remembered under "Dialogs\<application>-<word>", modal dialogs
// centred and modeless ones back where they were left, modeless dialogs that
// roll up to their caption while the mouse is elsewhere (unless pinned), help
// on the Help button and on controls, one tooltip each and text colours
// shared by all.
#pragma once
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "KyUiDialog.h"
#include "QorUiCtrlToolTip.h"

class KyDbDatabase;
class QorAppKpx;
class QorUiTextColors;

class QorUiDlgBase : public CKyUiDialog {
  DECLARE_DYNAMIC(QorUiDlgBase)
public:
  /// Why the place is saved: the dialog opens, ends with OK or with Cancel.
  enum PositionReason { kAtInit = 0, kAtOk = 1, kAtCancel = 2 };
  static constexpr UINT kRollTimer = 81;
  static constexpr UINT kRollInterval = 750;
  static constexpr UINT kPinCommand = 23632;
  static constexpr UINT kReapplyRoll = WM_USER + 0x50;
  static constexpr UINT kKeepFocusQuery = 0x7101;

  QorUiDlgBase(QorAppKpx* application, UINT templateId, CWnd* parent = nullptr);
  ~QorUiDlgBase() override;

  INT_PTR DoModal() override;
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  HINSTANCE AppResourceInstance() const override;
  HWND AppMainWindow() const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Help on a control (F1): the context-help file's topic of the control's id.
  virtual int showContextHelp(HELPINFO* info);
  /// The dialog's own settings word.
  virtual void defaultSectionName(std::string& out) const { out = "DialogDefault"; }
  virtual void loadOrSavePosition(bool load, int reason);
  /// The family-wide settings word, used with common settings on.
  virtual void sectionName(std::string& out) const { out = "Dialog"; }
  /// A modeless dialog that answers true gets the pin and rolls up.
  virtual bool canRollUp() const { return false; }

  QorAppKpx* getApp() const { return mApplication; }
  KyDbDatabase* getDatabase() const { return mDatabase; }
  void setDatabase(KyDbDatabase* database) { mDatabase = database; }
  bool getRestorePosition() const { return mRestorePosition; }
  void setRestorePosition(bool on) { mRestorePosition = on; }
  bool getRestoreSize() const { return mRestoreSize; }
  void setRestoreSize(bool on) { mRestoreSize = on; }
  bool getAutoDelete() const { return mAutoDelete; }
  void setAutoDelete(bool on) { mAutoDelete = on; }
  bool isModeless() const { return mModeless; }
  bool getUseCommonSettings() const { return mUseCommonSettings; }
  void setUseCommonSettings(bool on) { mUseCommonSettings = on; }
  int getHelpContextId() const { return mHelpContextId; }
  void setHelpContextId(int id) { mHelpContextId = id; }
  UINT getTemplateId() const { return GetTemplateId(); }
  bool isPinned() const { return mPinned; }
  bool isRolledUp() const { return !IsRectEmpty(&mRollRect); }
  int getShowCmd() const { return mShowCmd; }
  bool getKeepTemplateMinSize() const { return mKeepTemplateMinSize; }
  void setKeepTemplateMinSize(bool keep) { mKeepTemplateMinSize = keep; }
  QorUiCtrlToolTip* getToolTip() const { return mToolTip.get(); }
  /// The colours every dialog of the process shares; null while no dialog lives.
  static QorUiTextColors* getTextColors();
  void savePosition(int reason) { loadOrSavePosition(false, reason); }
  /// Shows the dialog in its remembered state: minimized, maximized, or
  /// (unless skipped) normal.
  void applyShowCmd(bool skipNormal);
  /// A place kept on the primary screen: a negative x or y becomes 0, one
  /// beyond the screen's width or height comes back by the window's size; a
  /// window whose left edge is on the screen stays.
  static void fitRectToScreen(int x, int y, int width, int height, int& outX, int& outY);
  void redrawControl(int id);
  /// Theme drawing is not available: the classic look.
  bool isThemed() const { return false; }
  /// The Help button: the application's help file at the topic of the template id.
  void OnHelp();

  /// The pin drawn in the caption, in window coordinates; empty when there is none.
  RECT pinRect() const;

protected:
  /// Where a dialog opens that remembers no place of its own yet.
  void setStoredPosition(int x, int y)
  {
    mStoredRect[0] = x;
    mStoredRect[1] = y;
  }
  /// Rolls the dialog up to its caption (true) or back (false); false when nothing changed.
  bool rollUp(bool roll);

private:
  void applyDialogName(bool alternative);
  /// Family-wide settings stay on only while the command module allows them.
  void reviewCommonSettings();
  std::string settingsWord(bool alternative) const;
  void loadSettings();
  void saveSettings();
  void writeRolledPixelData() const;
  void fitStoredPlace();
  void centre();
  void addPinMenuItem();
  void onRollTimer();
  void onReapplyRoll();
  bool onPinClick(POINT at);
  void drawPin();
  bool hasPin() const;
  int rolledWidth() const;
  void stopRollDefault();

  int mStoredRect[4] = {0, 0, 0, 0};
  int mShowCmd = SW_SHOWNORMAL;
  bool mRestorePosition = true;
  bool mRestoreSize = false;
  KyDbDatabase* mDatabase = nullptr;
  QorAppKpx* mApplication = nullptr;
  bool mModeless = false;
  bool mAutoDelete = false;
  bool mUseCommonSettings = false;
  bool mActivatedByClick = false;
  bool mKeepTemplateMinSize = true;
  bool mPinMenu = false;
  RECT mRollRect = {0, 0, 0, 0};
  bool mPinned = true;
  bool mInSizeMove = false;
  bool mTrackingMouse = false;
  std::unique_ptr<QorUiCtrlToolTip> mToolTip;
  int mHelpContextId = 0;
};
