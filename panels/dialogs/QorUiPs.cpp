// QorUiPs.cpp - the property-sheet bases.
#include "QorUiPs.h"

#include <algorithm>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbTransactionManager.h"
#include "QorAppKpx.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchor.h"
#include "QorDbGeo.h"
#include "QorDocumentLock.h"
#include "QorRegDefs.h"
#include "QorRegDefsPs.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiDlgBase.h"
#include "QorUiPp.h"

// Lays out a resizable property sheet and, on top of it, edits drawing objects through the sheet's
// pages. Pages are added first, then `DoModal` or `Create` opens the sheet, and `OnInitDialog`
// places it and loads them. A modal sheet applies its pages after OK and ends its transaction, or
// aborts it otherwise; a modeless sheet applies them while its window is destroyed, unless Cancel
// was pressed. The objects come as one pointer or as a list of ids, and loading and applying
// branch on `mObject`. The layout shares `mPageEntry` and `mLinkedPages`, which let the pages fill
// the same space.
IMPLEMENT_DYNAMIC(QorUiPs, CPropertySheet)
IMPLEMENT_DYNAMIC(QorUiPsObject, QorUiPs)

namespace {

constexpr const char* kPlacementValue = "PropShtPos";
constexpr const char* kCommonPositionValue = "UseCommonPosForSimilarPropShts";
constexpr int kWizardDivider = 0x3026;

// The two numbers say how a control follows the sheet: 1 stretches, 2 keeps to the far edge. When
// the sheet grows by 40 across and 30 down, OK moves by 40 and 30, the tab control grows by as
// much, and the divider widens by 40 and moves down 30.
struct SheetControl {
  int id, horizontal, vertical;
};
// The buttons follow the far edges, the tabs stretch, the wizard's divider spans the width.
constexpr SheetControl kSheetControls[] = {
    {ID_WIZNEXT, 2, 2},    {ID_WIZFINISH, 2, 2}, {ID_WIZBACK, 2, 2}, {IDOK, 2, 2},
    {IDCANCEL, 2, 2},      {ID_APPLY_NOW, 2, 2}, {IDHELP, 2, 2},     {AFX_IDC_TAB_CONTROL, 1, 1},
    {kWizardDivider, 1, 2}};

KyDbDatabase* workingDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

// Null when there is no working database, so callers must test it before starting a transaction.
KyDbTransactionManager* workingTransactions()
{
  KyDbDatabase* database = workingDatabase();
  return database ? database->transactionManager() : nullptr;
}

// An object in no database has no manager to hold it and gives false. The pointer itself must not
// be null.
bool isTransactionResident(const KyDbObject* object)
{
  KyDbTransactionManager* transactions =
      object->database() ? object->database()->transactionManager() : nullptr;
  return transactions && transactions->isHeld(object);
}

} // namespace

// --- QorUiPs ------------------------------------------------------------------

QorUiPs::QorUiPs(const std::string& resourceModule, int captionId, CWnd* parent, UINT selectPage,
                 int resizable, bool showSizeGrip)
    : QorRmCPropertySheet(resourceModule.c_str(), static_cast<UINT>(captionId), parent, selectPage),
      mResizable(resizable), mShowSizeGrip(showSizeGrip), mParentWindow(parent),
      mDocLock(std::make_unique<QorDocLockWrite>()), mToolTip(std::make_unique<QorUiCtrlToolTip>())
{
  mDocLock->makeCurrent(workingDatabase(), true);
}

QorUiPs::~QorUiPs()
{
  destroyDynamicControls();
}

void QorUiPs::addPage(QorUiPp* page)
{
  AddPage(page);
  page->setSheet(this);
}

BOOL QorUiPs::OnInitDialog()
{
  return initLayout(0, mResizable, mShowSizeGrip);
}

BOOL QorUiPs::initLayout(int initialSizePercent, int resizable, bool showSizeGrip)
{
  // The window stays hidden while its controls are created and registered.
  ShowWindow(SW_HIDE);
  const BOOL result = QorRmCPropertySheet::OnInitDialog();
  ::SetWindowLong(m_hWnd, GWL_STYLE, ::GetWindowLong(m_hWnd, GWL_STYLE) | WS_CLIPSIBLINGS);
  initDynamicControls(this, resizable, showSizeGrip, nullptr);
  removeSizeMenuItems();
  // The entry and the list belong to an earlier window if the sheet is opened again, so they start
  // empty.
  mPageEntry = nullptr;
  mLinkedPages.clear();
  // Just the front page is registered here, over the full 0 to 100 range both ways; the others
  // join its entry in `linkFrontPage` once they come to the front with a window.
  if (CPropertyPage* front = GetActivePage(); front && front->GetSafeHwnd()) {
    mPageEntry = addDynamicControl(front, 0, 100, 0, 100);
    mLinkedPages.push_back(front);
  }
  for (const SheetControl& control : kSheetControls)
    if (CWnd* item = GetDlgItem(control.id))
      addDynamicControl(item, control.horizontal, control.vertical);
  if (initialSizePercent != 0)
    resizeByPercent(this, initialSizePercent);
  mToolTip->Create(this, TTS_ALWAYSTIP);
  return result;
}

// Gives a page that has come to the front the same layout entry as the first one. With pages A, B
// and C, A is registered at the start; B is linked at the first layout after it is shown, and
// `mLinkedPages` keeps it from being linked twice.
void QorUiPs::linkFrontPage()
{
  CPropertyPage* front = GetActivePage();
  if (!mPageEntry || !front || !front->GetSafeHwnd() ||
      std::find(mLinkedPages.begin(), mLinkedPages.end(), front) != mLinkedPages.end())
    return;
  mPageEntry->linkControl(front);
  mLinkedPages.push_back(front);
}

void QorUiPs::relayout()
{
  if (!window() || !window()->GetSafeHwnd())
    return;
  // Linked first, so a page just brought to the front is laid out in this same pass.
  linkFrontPage();
  RECT outer, client;
  GetWindowRect(&outer);
  GetClientRect(&client);
  layoutDynamicControls(outer, client.left, client.top, client.right, client.bottom, true);
}

void QorUiPs::pressButton(int button)
{
  SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

BOOL QorUiPs::DestroyWindow()
{
  // The layout entries go before the windows they refer to. `mPageEntry` points to one of them and
  // must not be used after this.
  destroyDynamicControls();
  mPageEntry = nullptr;
  mLinkedPages.clear();
  return CWnd::DestroyWindow();
}

LRESULT QorUiPs::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT result = QorRmCPropertySheet::WindowProc(message, wParam, lParam);
    // A result of -1 means the window was not created, so there is no style to change.
    if (result != -1 && mResizable)
      ::SetWindowLong(m_hWnd, GWL_STYLE,
                      ::GetWindowLong(m_hWnd, GWL_STYLE) | WS_THICKFRAME | WS_SYSMENU);
    return result;
  }
  case WM_SIZE: {
    const LRESULT result = QorRmCPropertySheet::WindowProc(message, wParam, lParam);
    // The base has resized the sheet by now; the page is linked before the layout runs, and after
    // that it arranges its own controls within its new size.
    linkFrontPage();
    onDynamicSize(static_cast<int>(wParam));
    if (auto* page = dynamic_cast<QorUiPp*>(GetActivePage()); page && page->window())
      page->onDynamicSize(static_cast<int>(wParam));
    return result;
  }
  case WM_GETMINMAXINFO: {
    const LRESULT result = QorRmCPropertySheet::WindowProc(message, wParam, lParam);
    onDynamicGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    return result;
  }
  case WM_NCHITTEST: {
    const LRESULT hit = QorRmCPropertySheet::WindowProc(message, wParam, lParam);
    // The macros keep the sign of the coordinates, which are negative on a screen left of or above
    // the main one.
    return onDynamicHitTest(hit, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  }
  case WM_CLOSE:
    // Closing is turned into a press of Cancel, and returning 0 without the base keeps the window
    // from being closed any other way.
    pressButton(PSBTN_CANCEL);
    return 0;
  default:
    return QorRmCPropertySheet::WindowProc(message, wParam, lParam);
  }
}

// --- QorUiPsObject ------------------------------------------------------------

QorUiPsObject::QorUiPsObject(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                             const KyDbObjectIdArray& ids, int resizable)
    : QorUiPs(app ? app->appName() : std::string(), captionId, parent, 0, resizable, false),
      mObjectIds(ids), mSheetName(sheetName ? sheetName : ""), mApplication(app)
{
  initSettings();
}

QorUiPsObject::QorUiPsObject(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                             KyDbObject* object, int resizable)
    : QorUiPs(app ? app->appName() : std::string(), captionId, parent, 0, resizable, false),
      mObject(object), mSheetName(sheetName ? sheetName : ""), mApplication(app)
{
  initSettings();
}

QorUiPsObject::~QorUiPsObject()
{
  // The pages go with their windows before the sheet's own.
  if (GetSafeHwnd())
    DestroyWindow();
}

void QorUiPsObject::initSettings()
{
  computeCommonClasses();
}

void QorUiPsObject::computeCommonClasses()
{
  // Null stands for no common class. Classes are compared exactly, so a derived class counts as
  // different. For opened objects of classes X, X, Y, X the value goes X, X, null, null: once null
  // it matches no later class.
  mCommonClass = mCommonAnchorClass = nullptr;
  auto anchorClassOf = [](KyDbObject* object) -> const KyRxClass* {
    auto* geo = QorDbGeo::cast(object);
    if (!geo)
      return nullptr;
    const KyRxClass* cls = nullptr;
    // The anchor is open just long enough to read its class and must be closed again before the
    // object is.
    if (const QorDbAnchor* anchor = geo->openAnchor()) {
      cls = anchor->isA();
      geo->closeAnchor();
    }
    return cls;
  };
  if (mObject) {
    mCommonClass = mObject->isA();
    mCommonAnchorClass = anchorClassOf(mObject);
    return;
  }
  bool classSeen = false, anchorSeen = false;
  for (const KyDbObjectId& id : mObjectIds) {
    KyDbObject* object = nullptr;
    if (kydbOpenKyDbObject(object, id, KyDbOpenMode::eForRead) != Kymo::eOk) {
      // An object that can't be looked at counts as a different one.
      mCommonClass = nullptr;
      mCommonAnchorClass = nullptr;
      continue;
    }
    const KyRxClass* anchor = anchorClassOf(object);
    if (!classSeen)
      mCommonClass = object->isA();
    else if (mCommonClass != object->isA())
      mCommonClass = nullptr;
    if (!anchorSeen)
      mCommonAnchorClass = anchor;
    else if (mCommonAnchorClass != anchor)
      mCommonAnchorClass = nullptr;
    classSeen = true;
    anchorSeen = anchorSeen || anchor;
    object->close();
  }
}

int QorUiPsObject::addObjectPage(QorUiPpObject* page)
{
  // The sheet owns the page from here on, so the caller must not delete it. The owner sheet is set
  // before `onAddedToSheet`, so the page can reach it there.
  mPages.emplace_back(page);
  addPage(page);
  page->setOwnerSheet(this);
  page->onAddedToSheet();
  return 1;
}

void QorUiPsObject::addCustomPages()
{
  // `OnInitDialog` reports an error when this is not set, even if no plug-in has pages to add.
  mCustomPagesAdded = 1;
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  for (QorAppOvx* app : apps)
    if (auto* plugIn = dynamic_cast<QorAppKpx*>(app))
      for (const auto& group : plugIn->commandGroups())
        group->addPropertyPages(this);
}

bool QorUiPsObject::isNewObject() const
{
  // A sheet built from ids has no `mObject` and so is not on a new object.
  return mObject && !mObject->database();
}

KyDbObject* QorUiPsObject::reopenedObject(KyDbOpenMode mode)
{
  // An object held by a transaction is opened again through it in the mode wanted; if that fails,
  // the pointer held so far is kept. Any other object is returned as the caller opened it.
  if (mObject && isTransactionResident(mObject)) {
    KyDbObject* reopened = nullptr;
    if (qorOpenObjectInTransaction(reopened, mObject->objectId(), mode) == Kymo::eOk)
      mObject = reopened;
  }
  return mObject;
}

void QorUiPsObject::loadPages()
{
  if (mObject) {
    KyDbObject* object = reopenedObject(KyDbOpenMode::eForRead);
    for (const auto& page : mPages) {
      page->setLoadCount(0);
      page->loadFromObject(object);
      page->setLoadCount(1);
    }
    afterLoad(object, 0);
    return;
  }
  // A read-only sheet opens its objects for read, so looking at them does not need write access.
  const KyDbOpenMode mode = mReadOnly ? KyDbOpenMode::eForRead : KyDbOpenMode::eForWrite;
  int number = 0;
  for (const KyDbObjectId& id : mObjectIds) {
    KyDbObject* object = nullptr;
    if (const Kymo::ErrorStatus status = qorOpenObjectInTransaction(object, id, mode);
        status != Kymo::eOk) {
      qorTraceErrorStatus(status);
      continue;
    }
    for (const auto& page : mPages) {
      // A load count of 0 tells a page that this is the first object, so it can set its values
      // rather than compare them. Objects that fail to open don't count: with three ids and the
      // second failing, the pages see 0 and 1 and end at 2, and `afterLoad` gets 0 and 1.
      if (number == 0)
        page->setLoadCount(0);
      page->loadFromObject(object);
      page->setLoadCount(page->getLoadCount() + 1);
    }
    afterLoad(object, number++);
  }
}

void QorUiPsObject::applyPages()
{
  if (mObject) {
    KyDbObject* object = reopenedObject(KyDbOpenMode::eForWrite);
    for (const auto& page : mPages) {
      page->setApplyCount(0);
      page->applyToObject(object);
      page->setApplyCount(1);
    }
    afterApply(object, 0);
    return;
  }
  int number = 0;
  for (const KyDbObjectId& id : mObjectIds) {
    KyDbObject* object = nullptr;
    if (const Kymo::ErrorStatus status =
            qorOpenObjectInTransaction(object, id, KyDbOpenMode::eForWrite);
        status != Kymo::eOk) {
      qorTraceErrorStatus(status);
      continue;
    }
    // A page never shown writes nothing it never displayed.
    for (const auto& page : mPages) {
      if (!page->isInitialized())
        continue;
      // The count works as in `loadPages`: 0 for the first object that opened, one more after each
      // applied.
      if (number == 0)
        page->setApplyCount(0);
      page->applyToObject(object);
      page->setApplyCount(page->getApplyCount() + 1);
    }
    afterApply(object, number++);
  }
}

BOOL QorUiPsObject::OnInitDialog()
{
  if (!mCustomPagesAdded)
    qorShowError("ERROR: must call QorUiPsObject::addCustomPages() first!");
  loadOrSavePosition(true, 0);
  // `DoModal` clears both flags, so a modal sheet is centred; `Create` sets both, and a modeless
  // sheet keeps its remembered place.
  if (!mRememberPosition && !mApplyOnDestroy)
    CenterWindow();
  loadPages();
  return QorUiPs::OnInitDialog();
}

INT_PTR QorUiPsObject::DoModal()
{
  // The lock lives until this method returns, so it also covers applying the pages. Without it the
  // sheet is not opened and the caller sees a cancel.
  QorDocLockWrite lock(workingDatabase());
  if (lock.lock(true) != Kymo::eOk)
    return IDCANCEL;
  if (!mHasApplyButton)
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
  mTransactionStarted = 0;
  KyDbTransactionManager* transactions = workingTransactions();
  // Ids are opened through a transaction, and so is an object already held by one. A new object,
  // or one opened in another way, gets none, so an abort can't take back changes to it.
  if (transactions && (!mObject || isTransactionResident(mObject))) {
    transactions->startTransaction();
    mTransactionStarted = 1;
  }
  mApplyOnDestroy = 0;
  mRememberPosition = 0;
  restoreActivePage();
  const INT_PTR result = QorUiPs::DoModal();
  // OK on a read-only sheet applies nothing and takes the abort branch, if a transaction was
  // started.
  if (result == IDOK && !mReadOnly) {
    applyPages();
    if (mTransactionStarted)
      transactions->endTransaction();
  } else if (mTransactionStarted) {
    // Cancel takes back whatever was written while the sheet was open.
    transactions->abortTransaction();
  }
  mTransactionStarted = 0;
  return result;
}

BOOL QorUiPsObject::Create(CWnd* parent)
{
  // This lock ends when the method returns, while the sheet stays open; the applying in
  // `WindowProc` takes a lock of its own.
  QorDocLockWrite lock(workingDatabase());
  if (lock.lock(true) != Kymo::eOk)
    return FALSE;
  if (!mHasApplyButton)
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
  mTransactionStarted = 0;
  mApplyOnDestroy = 1;
  mRememberPosition = 1;
  mCancelled = false;
  restoreActivePage();
  return QorUiPs::Create(parent);
}

LRESULT QorUiPsObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Noted before the base handles the click, because that may destroy the window, and the destroy
  // branch below reads the flag.
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED)
    mCancelled = true;
  if (message != WM_DESTROY)
    return QorUiPs::WindowProc(message, wParam, lParam);
  // The active page is saved before the base handles the message, while the sheet still has its
  // tabs.
  if (m_bModeless)
    QorRegDefsPs::saveActivePage(this, mApplication);
  const LRESULT result = QorUiPs::WindowProc(message, wParam, lParam);
  if (mApplyOnDestroy && !mCancelled) {
    QorDocLockWrite lock(workingDatabase());
    lock.lock(true); // the pages are applied whether or not the lock was granted
    if (!mReadOnly)
      applyPages();
    mTransactionStarted = 0;
  }
  return result;
}

void QorUiPsObject::restoreActivePage()
{
  if (mRememberActivePage)
    QorRegDefsPs::restoreActivePage(this, mApplication);
}

std::string QorUiPsObject::defaultSectionName() const
{
  // This is the class named by the runtime class macros, so a derived sheet without its own macros
  // shares the section of its nearest base that has them.
  return GetRuntimeClass()->m_lpszClassName;
}

std::string QorUiPsObject::placementSection()
{
  if (mUseCommonPosition) {
    // Whether similar sheets share one place is the user's choice, read each time.
    const QorRegDefsUiCommon common(workingDatabase(), "Settings");
    mUseCommonPosition = common.getInt(kCommonPositionValue, mUseCommonPosition);
  }
  return mUseCommonPosition ? sectionName() : defaultSectionName();
}

std::unique_ptr<QorRegDefsUi> QorUiPsObject::placementSettings()
{
  // This call must come first: it may change `mUseCommonPosition`, which picks the kind of
  // settings below.
  const std::string section = placementSection();
  if (!workingDatabase() || section.empty())
    return nullptr;
  if (mUseCommonPosition)
    return std::make_unique<QorRegDefsUiCommon>(workingDatabase(), section);
  return std::make_unique<QorRegDefsUi>(workingDatabase(), mApplication, section);
}

bool QorUiPsObject::readPlacement()
{
  const auto settings = placementSettings();
  WINDOWPLACEMENT placement{};
  if (!settings || !settings->getWindowPlacement(kPlacementValue, placement))
    return false;
  // Swapped edges are put in order, then kept as left, top, width and height: left 300, top 100,
  // right 100, bottom 400 becomes 100, 100, 200, 300.
  RECT r = placement.rcNormalPosition;
  if (r.left > r.right)
    std::swap(r.left, r.right);
  if (r.top > r.bottom)
    std::swap(r.top, r.bottom);
  mSaved[0] = r.left;
  mSaved[1] = r.top;
  mSaved[2] = r.right - r.left;
  mSaved[3] = r.bottom - r.top;
  return true;
}

void QorUiPsObject::savePlacement()
{
  WINDOWPLACEMENT placement{};
  // Windows requires the length to be set before `GetWindowPlacement`. The rectangle stored is the
  // restored one, even if the window is minimized or maximized.
  placement.length = sizeof(placement);
  if (const auto settings = placementSettings(); settings && GetWindowPlacement(&placement))
    settings->setWindowPlacement(kPlacementValue, placement);
}

void QorUiPsObject::loadOrSavePosition(bool load, int)
{
  if (!load) {
    // The placement is saved just when place or size is remembered, the active page in either
    // case.
    if (mRememberPosition || mRememberSize)
      savePlacement();
    QorRegDefsPs::saveActivePage(this, mApplication);
    return;
  }
  if (!(mRememberPosition || mRememberSize) || !readPlacement())
    return;
  // Four zeros count as nothing stored, and the window stays where it is.
  if (std::all_of(std::begin(mSaved), std::end(mSaved), [](int v) { return v == 0; }))
    return;
  // What is not remembered is masked out: place alone leaves the size as it is, size alone leaves
  // the place.
  const UINT flags = mRememberPosition && mRememberSize ? SWP_NOZORDER
                     : mRememberPosition                ? SWP_NOSIZE | SWP_NOZORDER
                                                        : SWP_NOMOVE | SWP_NOZORDER;
  RECT now;
  GetWindowRect(&now);
  int x = 0, y = 0;
  // `x` and `y` receive a corner that fits the screen, since the stored one may lie on a screen
  // that is gone. A missing width or height is replaced by the present one for this fitting.
  QorUiDlgBase::fitRectToScreen(mSaved[0], mSaved[1],
                                mSaved[2] > 0 ? mSaved[2] : now.right - now.left,
                                mSaved[3] > 0 ? mSaved[3] : now.bottom - now.top, x, y);
  SetWindowPos(nullptr, x, y, mSaved[2], mSaved[3], flags);
}

void QorUiPsObject::saveSettings(int reason)
{
  loadOrSavePosition(false, reason);
  // Pages that were not initialized have no settings of this session to save and are passed over.
  for (const auto& page : mPages)
    if (page->isInitialized())
      page->savePageSettings(reason);
}

QorUiPpObject* QorUiPsObject::findPage(const char* pageClassName) const
{
  // A null or empty name finds nothing. Otherwise the first page whose class name matches without
  // regard to case is returned, still owned by the sheet.
  if (!pageClassName || !*pageClassName)
    return nullptr;
  for (const auto& page : mPages)
    if (strcasecmp(page->GetRuntimeClass()->m_lpszClassName, pageClassName) == 0)
      return page.get();
  return nullptr;
}

bool QorUiPsObject::setPageHelpId(const char* pageClassName, UINT helpId)
{
  QorUiPpObject* page = findPage(pageClassName);
  if (page)
    page->setHelpId(helpId);
  return page != nullptr;
}

bool QorUiPsObject::getPageHelpId(const char* pageClassName, UINT* helpId) const
{
  const QorUiPpObject* page = findPage(pageClassName);
  // `helpId` may be null when the caller just asks whether the page exists; it is left unchanged
  // when the page is not found.
  if (page && helpId)
    *helpId = page->getHelpId();
  return page != nullptr;
}

int QorUiPsObject::anyPageHasVaryingValues(int query) const
{
  // Stops at the first page that says yes, so later pages may not be asked; a sheet without pages
  // gives 0.
  return std::any_of(mPages.begin(), mPages.end(),
                     [query](const auto& page) { return page->hasVaryingValues(query); })
             ? 1
             : 0;
}
