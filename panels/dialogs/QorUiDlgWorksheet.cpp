// QorUiDlgWorksheet.cpp - worksheets and the worksheets bound to objects
// and to automation objects.
#include "QorUiDlgWorksheet.h"

#include <algorithm>
#include <cctype>

#include "KyComBase.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyWinDialog.h"
#include "QorAppKpx.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorDocumentLock.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorTextUtils.h"
#include "QorUiDlgBase.h"
#include "QorUiHelp.h"
#include "QorUiListCtrl.h"

namespace {

enum QorUiDlgWorksheetText : unsigned {
  kWorksheetMixedObjects = 23568,
  kWorksheetEditObjects = 23569,
  kWorksheetEditObject = 23570,
  kWorksheetPlural = 23856
};

constexpr UINT kWorksheetHelpCommand = 57670;
constexpr const char* kWorksheetSettingsKey = "Dialogs";

bool hasMinMaxBox(DWORD style)
{
  // Either box is enough. Windows without them have no show state worth keeping, and
  // loadOrSavePosition skips it for them.
  return (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
}

const KyRxClass* commonClassOf(const std::vector<KyDbObjectId>& ids)
{
  // Compares the exact classes, so two different classes with a common base count as mixed. Null
  // is the answer for mixed classes, for an empty list and when no object could be opened; objects
  // that can't be opened are skipped.
  const KyRxClass* common = nullptr;
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      continue;
    if (common && common != object->isA())
      return nullptr;
    common = object->isA();
  }
  return common;
}

} // namespace

QorUiDlgWorksheet::QorUiDlgWorksheet(QorAppKpx* application, UINT templateId, CWnd* parent)
    : CNuUiDialogWorksheet(templateId, parent), mDatabase(qorWorkingDatabase()),
      mApplication(application), mTemplateId(templateId),
      mHelpContextId(static_cast<int>(templateId))
{
}

BOOL QorUiDlgWorksheet::Create(UINT, CWnd*)
{
  // Creating a worksheet without DoModal is refused.
  return FALSE;
}

HINSTANCE QorUiDlgWorksheet::AppResourceInstance() const
{
  // Without an application, or when its resource module isn't found, the base class decides where
  // the resources come from.
  if (mApplication)
    if (HINSTANCE module = kyWinResourceModule(mApplication->appName().c_str()))
      return module;
  return CNuUiDialogWorksheet::AppResourceInstance();
}

std::string QorUiDlgWorksheet::AppRootKey() const
{
  KyDbHostApplicationServices* services = hostApplicationServices();
  return services ? services->userProductRootKey() : std::string();
}

BOOL QorUiDlgWorksheet::OnInitDialog()
{
  std::string word;
  defaultSectionName(word);
  const std::string application = mApplication ? mApplication->appName() : qorPanelsAppName();
  // The name has to be set before anything is loaded, because GetDialogName is part of the key the
  // settings are kept under. It joins the application and the section, as in "App-SymbolName" for
  // an application called App.
  SetDialogName((application + "-" + word).c_str());
  const BOOL result = CNuUiDialogWorksheet::OnInitDialog();
  // Lets the user shrink the window down to the system's minimum, unless the worksheet asked to
  // keep the minimum size of its template.
  if (!mKeepTemplateMinSize)
    SetMinTrackSize({GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)});
  loadOrSavePosition(true, QorUiDlgBase::kAtInit);
  mToolTip.Create(this, TTS_ALWAYSTIP);
  return result;
}

void QorUiDlgWorksheet::loadOrSavePosition(bool load, int)
{
  // The show state needs a database to be kept in and a window that can be minimized or maximized.
  const bool showState = mDatabase && hasMinMaxBox(GetStyle());
  if (!load) {
    StorePixelData();
    if (!showState)
      return;
    const QorRegDefsUser settings(mDatabase, mApplication, kWorksheetSettingsKey, GetDialogName());
    WINDOWPLACEMENT placement;
    GetWindowPlacement(&placement);
    settings.setInt("ShowCmd", static_cast<int>(placement.showCmd));
    // Minimized or maximized, the window's own rectangle isn't the one to come back to.
    if (placement.showCmd != SW_SHOWNORMAL) {
      const RECT& r = placement.rcNormalPosition;
      settings.setInt("X", r.left);
      settings.setInt("Y", r.top);
      settings.setInt("Width", r.right - r.left);
      settings.setInt("Height", r.bottom - r.top);
    }
    return;
  }
  // Only remembered here; applyShowCmd is what puts it into effect.
  if (showState)
    mShowCmd = QorRegDefsUser(mDatabase, mApplication, kWorksheetSettingsKey, GetDialogName())
                   .getInt("ShowCmd", SW_SHOWNORMAL);
  RECT stored;
  // A stored rectangle without width or height counts as none, and the window is centred instead.
  if (!mRestorePosition || !GetPixelData(&stored) || stored.right <= stored.left ||
      stored.bottom <= stored.top) {
    centre();
    return;
  }
  RECT now;
  GetWindowRect(&now);
  // When the size isn't restored, the window's present size is used to fit the stored position to
  // the screen.
  const int width = mRestoreSize ? stored.right - stored.left : now.right - now.left;
  const int height = mRestoreSize ? stored.bottom - stored.top : now.bottom - now.top;
  int x = 0, y = 0;
  // fitRectToScreen returns the corner to use in x and y.
  QorUiDlgBase::fitRectToScreen(stored.left, stored.top, width, height, x, y);
  SetWindowPos(nullptr, x, y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | (mRestoreSize ? 0 : SWP_NOSIZE));
}

void QorUiDlgWorksheet::centre()
{
  RECT now;
  GetWindowRect(&now);
  SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - (now.right - now.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (now.bottom - now.top)) / 2, 0, 0,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void QorUiDlgWorksheet::OnOK()
{
  // Saved before the base ends the dialog, while the window can still be asked for its placement.
  loadOrSavePosition(false, QorUiDlgBase::kAtOk);
  CNuUiDialogWorksheet::OnOK();
}

void QorUiDlgWorksheet::OnCancel()
{
  loadOrSavePosition(false, QorUiDlgBase::kAtCancel);
  // Goes straight to CDialog and so passes over the OnCancel of CNuUiDialogWorksheet. The position
  // is kept after Cancel as well as after OK.
  CDialog::OnCancel();
}

void QorUiDlgWorksheet::applyShowCmd(bool skipNormal)
{
  // Other values are ignored, so a stored SW_HIDE, for instance, can't make the window vanish. A
  // caller whose window is already shown normally passes skipNormal to avoid showing it again.
  if (mShowCmd == SW_SHOWMINIMIZED || mShowCmd == SW_SHOWMAXIMIZED ||
      (mShowCmd == SW_SHOWNORMAL && !skipNormal))
    ShowWindow(mShowCmd);
}

void QorUiDlgWorksheet::OnHelp()
{
  qorShowApplicationHelp(mApplication, static_cast<unsigned>(mHelpContextId));
}

void QorUiDlgWorksheet::storeColumnWidths(QorUiListCtrl& list, bool load) const
{
  std::string section;
  defaultSectionName(section);
  // Widths are kept under the worksheet's section name, so without a name, or before the list has
  // its window, there is nothing to load or save.
  if (section.empty() || !list.GetSafeHwnd())
    return;
  const QorRegDefsUi settings(getDatabase(), getApp(), section);
  if (load)
    list.loadColumnWidths(settings);
  else
    list.saveColumnWidths(settings);
}

int QorUiDlgWorksheet::showContextHelp(HELPINFO* info)
{
  // When there is no help for the control, the help of the whole worksheet is shown. Either way
  // the message counts as handled.
  if (!qorShowControlHelp(mApplication, info))
    OnHelp();
  return TRUE;
}

LRESULT QorUiDlgWorksheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && LOWORD(wParam) == kWorksheetHelpCommand) {
    OnHelp();
    return 0;
  }
  if (message == WM_HELP)
    return showContextHelp(reinterpret_cast<HELPINFO*>(lParam));
  return CNuUiDialogWorksheet::WindowProc(message, wParam, lParam);
}

QorUiDlgWorksheetObject::QorUiDlgWorksheetObject(QorAppKpx* application, UINT templateId,
                                                 CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheet(application, templateId, parent), mIds(ids),
      mCommonClass(commonClassOf(ids))
{
}

QorUiDlgWorksheetObject::QorUiDlgWorksheetObject(QorAppKpx* application, UINT templateId,
                                                 CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheet(application, templateId, parent), mSingleObject(object),
      mCommonClass(object ? object->isA() : nullptr)
{
}

bool QorUiDlgWorksheetObject::isNewObject() const
{
  // An object that isn't in a database yet has a null id.
  return mSingleObject && mSingleObject->objectId().isNull();
}

int QorUiDlgWorksheetObject::forEachObject(bool forWrite,
                                           void (QorUiDlgWorksheetObject::*step)(KyDbObject*))
{
  if (mSingleObject) {
    (this->*step)(mSingleObject);
    (step == &QorUiDlgWorksheetObject::loadFromObject ? mLoadCount : mApplyCount) = 1;
    return 1;
  }
  int handled = 0;
  for (const KyDbObjectId& id : mIds) {
    KyDbObject* object = nullptr;
    const Kymo::ErrorStatus status = qorOpenObjectInTransaction(
        object, id, forWrite ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
    // An object that can't be opened is traced and skipped, and the others still get their turn.
    // It isn't counted either, so the first object that does open is the one treated as first.
    if (status != Kymo::eOk || !object) {
      qorTraceErrorStatus(status);
      continue;
    }
    (this->*step)(object);
    // Counted after the step, so a step sees the number handled before it: 0 for the first object,
    // 1 for the second.
    ++handled;
    // The counters tell a derived worksheet the first object from the others.
    if (step == &QorUiDlgWorksheetObject::loadFromObject)
      mLoadCount = handled;
    else
      mApplyCount = handled;
  }
  return handled;
}

BOOL QorUiDlgWorksheetObject::OnInitDialog()
{
  mLoadCount = 0;
  // The objects are read before the base sets up the window, so the controls don't exist yet and
  // loadFromObject can only fill members. Objects are opened for writing already here unless the
  // worksheet is read-only.
  forEachObject(!mReadOnly, &QorUiDlgWorksheetObject::loadFromObject);
  return QorUiDlgWorksheet::OnInitDialog();
}

INT_PTR QorUiDlgWorksheetObject::DoModal()
{
  QorDocLockWrite lock;
  // Without the lock or a transaction manager the dialog isn't shown at all, and the caller gets
  // the same answer as after Cancel.
  if (lock.lockDatabase(getDatabase(), true) != Kymo::eOk)
    return IDCANCEL;
  KyDbTransactionManager* transactions =
      getDatabase() ? getDatabase()->transactionManager() : nullptr;
  if (!transactions)
    return IDCANCEL;
  // Started before the dialog, because OnInitDialog opens the objects within this transaction.
  transactions->startTransaction();
  const INT_PTR answer = QorUiDlgWorksheet::DoModal();
  if (answer == IDOK && !mReadOnly) {
    // The window is already gone at this point, so applyToObject has to work from values the
    // worksheet stored in members, not from its controls.
    mApplyCount = 0;
    forEachObject(true, &QorUiDlgWorksheetObject::applyToObject);
    transactions->endTransaction();
  } else {
    // Also reached after OK in a read-only worksheet: whatever was changed in the transaction
    // while the dialog was open is undone.
    transactions->abortTransaction();
  }
  return answer;
}

std::string QorUiDlgWorksheetObject::buildTitle() const
{
  std::string title =
      qorPanelsText(isSingleObject() ? kWorksheetEditObject : kWorksheetEditObjects) + " ";
  if (!mCommonClass)
    return title + qorPanelsText(kWorksheetMixedObjects);
  std::string name;
  // A class without a display name is shown under its own class name.
  if (qorClassDisplayName(mCommonClass, name) != Kymo::eOk)
    name = mCommonClass->name();
  // tolower is undefined for negative values, so each character is taken as unsigned char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The plural text follows the name without a space, so it has to be an ending rather than a
  // word.
  return title + name + (isSingleObject() ? "" : qorPanelsText(kWorksheetPlural));
}

QorUiDlgWorksheetInterface::QorUiDlgWorksheetInterface(QorAppKpx* application, UINT templateId,
                                                       CWnd* parent, IUnknown* target, int data)
    : QorUiDlgWorksheet(application, templateId, parent), mData(data)
{
  // QueryInterface adds a reference of the worksheet's own, which the destructor releases, so the
  // target outlives the caller's reference.
  if (target)
    target->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mTarget));
}

QorUiDlgWorksheetInterface::~QorUiDlgWorksheetInterface()
{
  if (mTarget)
    mTarget->Release();
}

BOOL QorUiDlgWorksheetInterface::OnInitDialog()
{
  if (mTarget) {
    // The count is 0 while loading and 1 afterwards. Without a target nothing is loaded, but the
    // dialog still opens.
    mLoadCount = 0;
    loadFromInterface(mTarget, mData);
    mLoadCount = 1;
  }
  return QorUiDlgWorksheet::OnInitDialog();
}

INT_PTR QorUiDlgWorksheetInterface::DoModal()
{
  const INT_PTR answer = QorUiDlgWorksheet::DoModal();
  // Applied once the dialog has closed, so applyToInterface must rely on members rather than
  // controls. mSkipApply lets OK end the dialog without changing the target.
  if (answer == IDOK && !mSkipApply && mTarget) {
    mApplyCount = 0;
    applyToInterface(mTarget, mData);
    mApplyCount = 1;
  }
  return answer;
}

IUnknown* QorUiDlgWorksheetInterface::getTarget() const
{
  // The caller gets a reference of its own and must release it; without a target the answer is
  // null.
  if (mTarget)
    mTarget->AddRef();
  return mTarget;
}

std::string QorUiDlgWorksheetInterface::buildTitle() const
{
  return qorPanelsText(kWorksheetEditObject) + " " + qorPanelsText(kWorksheetMixedObjects);
}
