// QorUiPs.h - the bases of the family's property sheets: a resizable sheet
// on its module's resources that holds a write lock of the document while it
// lives; and the object sheet, which loads its object pages from every edited
// object when it opens and applies them when the user confirms, modally in one
// transaction that Cancel takes back, or modelessly, remembering its place
// and its last page.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "QorRmWindows.h"
#include "QorUiDynamicControlsManager.h"

class KyDbObject;
class KyRxClass;
class QorAppOvx;
class QorDocLockWrite;
class QorRegDefsUi;
class QorUiCtrlToolTip;
class QorUiPp;
class QorUiPpObject;

class QorUiPs : public QorRmCPropertySheet, public QorUiDynamicControlsManager {
  DECLARE_DYNAMIC(QorUiPs)
public:
  /// `resizable`: 0 fixed, 1 width only, 2 height only, else both.
  QorUiPs(const std::string& resourceModule, int captionId, CWnd* parent, UINT selectPage,
          int resizable, bool showSizeGrip);
  ~QorUiPs() override;

  void addPage(QorUiPp* page);
  BOOL initLayout(int initialSizePercent, int resizable, bool showSizeGrip);
  void pressButton(int button);
  /// Lays the sheet out again for its present size, the front page with it.
  void relayout();
  QorUiCtrlToolTip* toolTip() const { return mToolTip.get(); }
  CWnd* parentWindow() const { return mParentWindow; }
  int resizable() const { return mResizable; }

  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void linkFrontPage();
  int mResizable;
  bool mShowSizeGrip;
  CWnd* mParentWindow;
  std::unique_ptr<QorDocLockWrite> mDocLock;
  std::unique_ptr<QorUiCtrlToolTip> mToolTip;
  QorUiControlData* mPageEntry = nullptr;
  std::vector<CWnd*> mLinkedPages;
};

class QorUiPsObject : public QorUiPs {
  DECLARE_DYNAMIC(QorUiPsObject)
public:
  QorUiPsObject(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                const KyDbObjectIdArray& ids, int resizable);
  QorUiPsObject(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                KyDbObject* object, int resizable);
  ~QorUiPsObject() override;

  /// The sheet owns the page from here on.
  int addObjectPage(QorUiPpObject* page);
  /// Lets every loaded plug-in's command groups add their pages.
  void addCustomPages();
  void setCustomPagesAdded() { mCustomPagesAdded = 1; }
  /// IDOK or IDCANCEL; IDCANCEL at once when the document can't be locked.
  INT_PTR DoModal() override;
  /// Modeless; FALSE when the document can't be locked.
  BOOL Create(CWnd* parent = nullptr) override;

  virtual int isGenericSheet() { return 0; }
  virtual bool getEditButtonText(std::string& /*text*/) { return false; }
  virtual bool canEditDefinition(const KyDbObjectId& /*id*/) { return false; }
  virtual void editDefinition(const KyDbObjectId& /*id*/) {}
  virtual void afterLoad(KyDbObject* /*object*/, int /*index*/) {}
  virtual void afterApply(KyDbObject* /*object*/, int /*index*/) {}
  /// Each sheet class keeps its place under its own class name.
  virtual std::string defaultSectionName() const;
  virtual void loadOrSavePosition(bool load, int reason);
  virtual std::string sectionName() const { return "ObjectProps"; }

  bool setPageHelpId(const char* pageClassName, UINT helpId);
  bool getPageHelpId(const char* pageClassName, UINT* helpId) const;
  int anyPageHasVaryingValues(int query) const;
  void saveSettings(int reason);
  void persistPosition(int reason) { loadOrSavePosition(false, reason); }

  const KyRxClass* commonClass() const { return mCommonClass; }
  const KyRxClass* commonAnchorClass() const { return mCommonAnchorClass; }
  const KyDbObjectIdArray& objectIds() const { return mObjectIds; }
  KyDbObject* object() const { return mObject; }
  bool hasObject() const { return mObject != nullptr; }
  bool isNewObject() const;
  const std::string& sheetName() const { return mSheetName; }
  QorAppOvx* application() const { return mApplication; }
  const std::vector<std::unique_ptr<QorUiPpObject>>& pages() const { return mPages; }

  void setApplyButton(int on) { mHasApplyButton = on; }
  int isReadOnly() const { return mReadOnly; }
  void setReadOnly(int on) { mReadOnly = on; }
  int isTransactionStarted() const { return mTransactionStarted; }
  int useCommonPosition() const { return mUseCommonPosition; }
  void setUseCommonPosition(int on) { mUseCommonPosition = on; }
  int appliesOnDestroy() const { return mApplyOnDestroy; }
  void setRememberSize(int on) { mRememberSize = on; }
  void setRememberActivePage(int on) { mRememberActivePage = on; }

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  /// Every page (or only the shown ones for listed objects) applied to every edited object.
  void applyPages();
  /// The object opened through the top transaction when it is held by one.
  KyDbObject* reopenedObject(KyDbOpenMode mode);

private:
  void initSettings();
  void computeCommonClasses();
  void loadPages();
  void restoreActivePage();
  std::string placementSection();
  std::unique_ptr<QorRegDefsUi> placementSettings();
  bool readPlacement();
  void savePlacement();
  QorUiPpObject* findPage(const char* pageClassName) const;

  const KyRxClass* mCommonClass = nullptr;
  const KyRxClass* mCommonAnchorClass = nullptr;
  KyDbObject* mObject = nullptr;
  KyDbObjectIdArray mObjectIds;
  std::vector<std::unique_ptr<QorUiPpObject>> mPages;
  std::string mSheetName;
  int mHasApplyButton = 0;
  int mTransactionStarted = 0;
  int mCustomPagesAdded = 0;
  int mReadOnly = 0;
  int mSaved[4] = {0, 0, 0, 0};
  int mRememberActivePage = 1;
  int mRememberPosition = 1;
  int mRememberSize = 0;
  QorAppOvx* mApplication;
  int mUseCommonPosition = 0;
  int mApplyOnDestroy = 1;
  /// A modeless sheet closed with Cancel keeps the objects as they were.
  bool mCancelled = false;
};
