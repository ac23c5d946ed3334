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

class QorUiDlgWorksheet : public CNuUiDialogWorksheet {
public:
  QorUiDlgWorksheet(QorAppKpx* application, UINT templateId, CWnd* parent = nullptr);

  /// Worksheets are modal only: nothing is shown.
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  HINSTANCE AppResourceInstance() const override;
  /// The host's product key, as the family's dialogs keep theirs.
  std::string AppRootKey() const override;

  virtual void defaultSectionName(std::string& out) const { out = "WorksheetDefault"; }
  virtual void sectionName(std::string& out) const { out = "Worksheet"; }
  /// Loads the remembered place (and size) or saves the present one.
  virtual void loadOrSavePosition(bool load, int reason);

  KyDbDatabase* getDatabase() const { return mDatabase; }
  void setDatabase(KyDbDatabase* database) { mDatabase = database; }
  QorAppKpx* getApp() const { return mApplication; }
  bool getRestorePosition() const { return mRestorePosition; }
  void setRestorePosition(bool on) { mRestorePosition = on; }
  bool getRestoreSize() const { return mRestoreSize; }
  void setRestoreSize(bool on) { mRestoreSize = on; }
  /// The worksheet's tooltip, whose window is made as the worksheet opens.
  QorUiCtrlToolTip* getToolTip() { return &mToolTip; }

private:
  void centre();
  KyDbDatabase* mDatabase;
  QorAppKpx* mApplication;
  QorUiCtrlToolTip mToolTip;
  bool mRestorePosition = true;
  bool mRestoreSize = true;
};

class QorUiDlgWorksheetObject : public QorUiDlgWorksheet {
public:
  QorUiDlgWorksheetObject(QorAppKpx* application, UINT templateId, CWnd* parent,
                          const std::vector<KyDbObjectId>& ids);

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
  bool isSingleObject() const { return mIds.size() == 1; }
  void setReadOnly(bool on) { mReadOnly = on; }
  bool isReadOnly() const { return mReadOnly; }
  /// "Edit object" or "Edit objects" and what they are.
  std::string buildTitle() const;

private:
  /// Each object that opens, handed on; those that don't are traced and skipped.
  int forEachObject(bool forWrite, void (QorUiDlgWorksheetObject::*step)(KyDbObject*));
  std::vector<KyDbObjectId> mIds;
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
