// QorUiDlgWorksheet.h - the family's worksheets: small resizable modal
// dialogs that open at their remembered place and size; and the worksheet
// bound to drawing objects, which loads itself from each object as it opens
// and, after OK, applies itself to each inside one transaction that Cancel
// undoes; and the worksheet bound to an automation object, which loads from
// it as it opens and applies to it after OK.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyUiWorksheet.h"
#include "QorUiCtrlToolTip.h"

class KyDbDatabase;
class KyDbObject;
class KyRxClass;
struct IUnknown;
class QorAppKpx;

class QorUiListCtrl;

class QorUiDlgWorksheet : public CNuUiDialogWorksheet {
public:
  QorUiDlgWorksheet(QorAppKpx* application, UINT templateId, CWnd* parent = nullptr);

  /// Worksheets are modal only: nothing is shown.
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HINSTANCE AppResourceInstance() const override;
  /// The host's product key, as the family's dialogs keep theirs.
  std::string AppRootKey() const override;

  virtual void defaultSectionName(std::string& out) const { out = "WorksheetDefault"; }
  virtual void sectionName(std::string& out) const { out = "Worksheet"; }
  /// Loads the remembered place (and size) or saves the present one, with
  /// the show state of a worksheet that can be minimized or maximized.
  virtual void loadOrSavePosition(bool load, int reason);
  /// Help on a control (F1): the context-help file's topic of the control's id.
  virtual int showContextHelp(HELPINFO* info);
  /// Reads (`load`) or writes the list's column widths under the default
  /// section; nothing without a section or before the list has a window.
  void storeColumnWidths(QorUiListCtrl& list, bool load) const;

  KyDbDatabase* getDatabase() const { return mDatabase; }
  void setDatabase(KyDbDatabase* database) { mDatabase = database; }
  QorAppKpx* getApp() const { return mApplication; }
  bool getRestorePosition() const { return mRestorePosition; }
  void setRestorePosition(bool on) { mRestorePosition = on; }
  bool getRestoreSize() const { return mRestoreSize; }
  void setRestoreSize(bool on) { mRestoreSize = on; }
  /// Whether the template's size is the smallest the user can drag it to;
  /// else the system's smallest window.
  bool getKeepTemplateMinSize() const { return mKeepTemplateMinSize; }
  void setKeepTemplateMinSize(bool on) { mKeepTemplateMinSize = on; }
  int getHelpContextId() const { return mHelpContextId; }
  void setHelpContextId(int id) { mHelpContextId = id; }
  UINT getTemplateId() const { return mTemplateId; }
  int getShowCmd() const { return mShowCmd; }
  /// Shows the worksheet as it was left: minimized or maximized, or normal
  /// unless `skipNormal`.
  void applyShowCmd(bool skipNormal);
  /// The worksheet's tooltip, whose window is made as the worksheet opens.
  QorUiCtrlToolTip* getToolTip() { return &mToolTip; }

private:
  void centre();
  /// The Help button: the application's help file at the topic of the help context.
  void OnHelp();
  KyDbDatabase* mDatabase;
  QorAppKpx* mApplication;
  QorUiCtrlToolTip mToolTip;
  UINT mTemplateId;
  int mHelpContextId;
  int mShowCmd = SW_SHOWNORMAL;
  bool mRestorePosition = true;
  bool mRestoreSize = true;
  bool mKeepTemplateMinSize = true;
};

class QorUiDlgWorksheetObject : public QorUiDlgWorksheet {
public:
  QorUiDlgWorksheetObject(QorAppKpx* application, UINT templateId, CWnd* parent,
                          const std::vector<KyDbObjectId>& ids);
  /// On an object the caller holds open (for write, to be applied to), in
  /// a drawing or not yet.
  QorUiDlgWorksheetObject(QorAppKpx* application, UINT templateId, CWnd* parent,
                          KyDbObject* object);

  virtual void loadFromObject(KyDbObject* object) = 0;
  virtual void applyToObject(KyDbObject* object) = 0;
  /// What the worksheet hands back as text; the base has none (false).
  virtual bool getCommandString(std::string& out) const
  {
    out.clear();
    return false;
  }

  /// Locks the drawing, runs the worksheet in a transaction, applies after
  /// OK (unless read-only) and commits; anything else undoes it all.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  bool isFirstObjectLoad() const { return mLoadCount == 0; }
  bool isFirstObjectApply() const { return mApplyCount == 0; }
  int getLoadCount() const { return mLoadCount; }
  int getApplyCount() const { return mApplyCount; }
  /// The class all objects share; null when they differ.
  const KyRxClass* getCommonClass() const { return mCommonClass; }
  const std::vector<KyDbObjectId>& getIds() const { return mIds; }
  KyDbObject* getSingleObject() const { return mSingleObject; }
  bool isSingleObject() const { return mSingleObject || mIds.size() == 1; }
  /// The worksheet is on an object not yet in a drawing.
  bool isNewObject() const;
  void setReadOnly(bool on) { mReadOnly = on; }
  bool isReadOnly() const { return mReadOnly; }
  /// "Edit object" or "Edit objects" and what they are.
  std::string buildTitle() const;

private:
  /// Each object that opens, handed on; those that don't are traced and skipped.
  int forEachObject(bool forWrite, void (QorUiDlgWorksheetObject::*step)(KyDbObject*));
  std::vector<KyDbObjectId> mIds;
  KyDbObject* mSingleObject = nullptr;
  const KyRxClass* mCommonClass = nullptr;
  int mLoadCount = 0;
  int mApplyCount = 0;
  bool mReadOnly = false;
};

class QorUiDlgWorksheetInterface : public QorUiDlgWorksheet {
public:
  /// Holds a reference to the target (none for a null one) until it goes.
  QorUiDlgWorksheetInterface(QorAppKpx* application, UINT templateId, CWnd* parent,
                             IUnknown* target, int data);
  ~QorUiDlgWorksheetInterface() override;
  QorUiDlgWorksheetInterface(const QorUiDlgWorksheetInterface&) = delete;
  QorUiDlgWorksheetInterface& operator=(const QorUiDlgWorksheetInterface&) = delete;

  virtual void loadFromInterface(IUnknown* target, int data) = 0;
  virtual void applyToInterface(IUnknown* target, int data) = 0;
  /// What the worksheet hands back as text; the base has none (false).
  virtual bool getCommandString(std::string& out) const
  {
    out.clear();
    return false;
  }

  /// Applies to the target after OK unless told to skip it.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  /// The target with a reference added for the caller; null without one.
  IUnknown* getTarget() const;
  bool isFirstLoad() const { return mLoadCount == 0; }
  bool isFirstApply() const { return mApplyCount == 0; }
  int getLoadCount() const { return mLoadCount; }
  int getApplyCount() const { return mApplyCount; }
  void setSkipApply(bool on) { mSkipApply = on; }
  bool getSkipApply() const { return mSkipApply; }
  /// "Edit object" and the word for objects of any kind.
  std::string buildTitle() const;

private:
  IUnknown* mTarget = nullptr;
  int mData;
  int mLoadCount = 0;
  int mApplyCount = 0;
  bool mSkipApply = false;
};
