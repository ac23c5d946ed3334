// QorUiDlgObjDialogs.cpp - the modeless create and modify dialogs.
#include "QorUiDlgObjDialogs.h"

#include <utility>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyEdTextCmdLine.h"
#include "KyGiGeometry.h"
#include "KyRxHost.h"
#include "KyUiHostWindows.h"
#include "QorAppKpx.h"
#include "QorCommandSending.h"
#include "QorDbAccessUtils.h"
#include "QorDocumentLock.h"
#include "QorEditBox.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"

namespace {

// A modify dialog cancelled gives the prompt at most this many Escapes to end.
constexpr int kObjDialogMostEscapes = 5;

/// Opens the dialog under the drawing view and keeps the user in this drawing
/// while it lives; `switchingDisabled` tells whether switching was turned off.
/// A dialog already open is not opened twice: a second window would be left
/// without its object and the drawings locked for good.
bool objDialogCreate(QorUiDlgBase& dialog, bool& switchingDisabled)
{
  if (dialog.GetSafeHwnd())
    return false;
  if (!dialog.Create(dialog.getTemplateId(), CWnd::FromHandle(kyedGetKymoQdfView())))
    return false;
  switchingDisabled = kyDocManagerPtr()->disableDocumentActivation() == Kymo::eOk;
  return switchingDisabled;
}

void objDialogEnableSwitching(bool& switchingDisabled)
{
  if (std::exchange(switchingDisabled, false))
    kyDocManagerPtr()->enableDocumentActivation();
}

/// Wakes the prompt waiting beside the dialog: it reads the apply mode then.
void objDialogWakePrompt()
{
  qorSendStringToExecute(kQorDialogWakeWord, true);
}

/// The buttons' tooltips: the owning application's text of the button's id, when it has one.
void objDialogAddTips(QorUiDlgBase& dialog, std::initializer_list<int> buttons)
{
  QorUiCtrlToolTip* tips = dialog.getToolTip();
  if (!tips || !tips->GetSafeHwnd() || !dialog.getApp())
    return;
  for (const int id : buttons) {
    std::string text;
    CWnd* button = dialog.GetDlgItem(id);
    if (button &&
        QorResourceManager::loadString(text, dialog.getApp()->appName(), static_cast<unsigned>(id)))
      tips->AddTool(button, text.c_str());
  }
}

/// A viewer left open last time opens again with the dialog.
void objDialogReopenViewer(QorUiDlgFloatingViewerBased& dialog)
{
  if (dialog.getViewerEnabled() && dialog.isViewerShown())
    dialog.showViewer(true);
}

/// The toggle shows whether the viewer is open; without a viewer it is disabled.
void objDialogSetToggle(QorUiDlgFloatingViewerBased& dialog, int& check, bool shown)
{
  check = shown ? 1 : 0;
  if (CWnd* toggle = dialog.GetDlgItem(kQorObjViewerToggle)) {
    ::SendMessage(toggle->m_hWnd, BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
    toggle->EnableWindow(dialog.getViewerEnabled());
  }
}

void objDialogExchangeToggle(CDataExchange* dx, CWnd& dialog, int& check)
{
  if (dialog.GetDlgItem(kQorObjViewerToggle))
    DDX_Check(dx, kQorObjViewerToggle, check);
}

void objDialogToggleViewer(QorUiDlgFloatingViewerBased& dialog, int& check)
{
  if (CWnd* toggle = dialog.GetDlgItem(kQorObjViewerToggle))
    check = ::SendMessage(toggle->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  dialog.showViewer(check != 0);
}

/// Opens the object the dialog edits through the top transaction; null (traced) when it can't.
KyDbObject* objDialogOpen(KyDbObjectId id, KyDbOpenMode mode)
{
  KyDbObject* object = nullptr;
  const Kymo::ErrorStatus es = qorOpenObjectInTransaction(object, id, mode);
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  return object;
}

/// A transaction of its own when the drawing has none open, ended with the scope.
class QorObjDialogTransaction {
public:
  explicit QorObjDialogTransaction(KyDbDatabase* database)
      : mManager(database ? database->transactionManager() : nullptr)
  {
    if (mManager && mManager->numActiveTransactions() == 0)
      mStarted = mManager->startTransaction() != nullptr;
  }
  ~QorObjDialogTransaction()
  {
    if (mStarted)
      mManager->endTransaction();
  }
  QorObjDialogTransaction(const QorObjDialogTransaction&) = delete;
  QorObjDialogTransaction& operator=(const QorObjDialogTransaction&) = delete;

private:
  KyDbTransactionManager* mManager;
  bool mStarted = false;
};

} // namespace

// Create dialog ---------------------------------------------------------

QorUiDlgObjCreate::QorUiDlgObjCreate(QorAppKpx* application, UINT templateId, int owner)
    : QorUiDlgFloatingViewerBased(application, templateId), mOwner(owner)
{
  setAutoDelete(true);
}

QorUiDlgObjCreate::~QorUiDlgObjCreate()
{
  objDialogEnableSwitching(mSwitchingDisabled);
}

bool QorUiDlgObjCreate::createModeless()
{
  return objDialogCreate(*this, mSwitchingDisabled);
}

INT_PTR QorUiDlgObjCreate::DoModal()
{
  kyrx_abort("QorUiDlgObjCreate::DoModal() call is illegal!");
}

BOOL QorUiDlgObjCreate::OnInitDialog()
{
  QorUiDlgFloatingViewerBased::OnInitDialog();
  objDialogReopenViewer(*this);
  objDialogSetToggle(*this, mViewerCheck, getViewerEnabled() && isViewerShown());
  objDialogAddTips(*this, {kQorObjHelpButton, kQorObjPickButton, kQorObjActionButton,
                           kQorObjViewerToggle, kQorObjCreateSecondAction});
  return TRUE;
}

void QorUiDlgObjCreate::setViewerCheck(bool shown)
{
  objDialogSetToggle(*this, mViewerCheck, shown);
}

void QorUiDlgObjCreate::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgFloatingViewerBased::DoDataExchange(dx);
  objDialogExchangeToggle(dx, *this, mViewerCheck);
}

void QorUiDlgObjCreate::setApplyMode(int mode)
{
  *mApplyMode = mode;
  objDialogWakePrompt();
}

void QorUiDlgObjCreate::onPick()
{
  applyToPrompt();
  if (pickInDrawing() != 1)
    return;
  loadFromPrompt();
  enableControls();
  updateViewer(true);
}

BOOL QorUiDlgObjCreate::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kQorObjPickButton:
      onPick();
      return TRUE;
    case kQorObjActionButton:
      setApplyMode(1);
      return TRUE;
    case kQorObjCreateSecondAction:
      setApplyMode(2);
      return TRUE;
    case kQorObjViewerToggle:
      objDialogToggleViewer(*this, mViewerCheck);
      return TRUE;
    default:
      break;
    }
  }
  return QorUiDlgFloatingViewerBased::OnCommand(wParam, lParam);
}

void QorUiDlgObjCreate::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  // The mode is set while the dialog still lives: OK may delete it.
  setApplyMode(0);
  QorUiDlgFloatingViewerBased::OnOK();
}

void QorUiDlgObjCreate::OnCancel()
{
  QorUiDlgFloatingViewerBased::OnCancel();
  // The dialog may be gone: the waiting prompt is cancelled without it.
  qorCancelCommand(false);
}

void QorUiDlgObjCreate::PostNcDestroy()
{
  objDialogEnableSwitching(mSwitchingDisabled);
  QorUiDlgFloatingViewerBased::PostNcDestroy();
}

// Modify dialog ---------------------------------------------------------

QorUiDlgObjModify::QorUiDlgObjModify(QorAppKpx* application, UINT templateId,
                                     const KyDbObjectIdArray& ids)
    : QorUiDlgFloatingViewerBased(application, templateId), mIds(ids)
{
  setAutoDelete(true);
}

QorUiDlgObjModify::~QorUiDlgObjModify()
{
  objDialogEnableSwitching(mSwitchingDisabled);
}

bool QorUiDlgObjModify::createModeless()
{
  return objDialogCreate(*this, mSwitchingDisabled);
}

INT_PTR QorUiDlgObjModify::DoModal()
{
  kyrx_abort("QorUiDlgObjModify::DoModal() call is illegal!");
}

BOOL QorUiDlgObjModify::OnInitDialog()
{
  QorUiDlgFloatingViewerBased::OnInitDialog();
  if (askAtOpening(1) == 1)
    setViewDirection(2);
  objDialogReopenViewer(*this);
  objDialogSetToggle(*this, mViewerCheck, getViewerEnabled() && isViewerShown());
  objDialogAddTips(
      *this, {kQorObjHelpButton, kQorObjPickButton, kQorObjActionButton, kQorObjViewerToggle});
  setModified(mModified);
  return TRUE;
}

void QorUiDlgObjModify::setViewerCheck(bool shown)
{
  objDialogSetToggle(*this, mViewerCheck, shown);
}

void QorUiDlgObjModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgFloatingViewerBased::DoDataExchange(dx);
  objDialogExchangeToggle(dx, *this, mViewerCheck);
}

void QorUiDlgObjModify::setApplyMode(int mode)
{
  *mApplyMode = mode;
  objDialogWakePrompt();
}

void QorUiDlgObjModify::setModified(bool modified)
{
  mModified = modified;
  if (CWnd* apply = GetSafeHwnd() ? GetDlgItem(kQorObjApplyButton) : nullptr)
    apply->EnableWindow(modified);
}

void QorUiDlgObjModify::applyToObjects()
{
  QorDocLockWrite lock(getDatabase());
  if (lock.lock(true) != Kymo::eOk)
    return;
  const QorObjDialogTransaction transaction(getDatabase());
  mApplyCount = 0;
  for (const KyDbObjectId& id : mIds)
    if (KyDbObject* object = objDialogOpen(id, KyDbOpenMode::eForWrite)) {
      applyToObject(object);
      ++mApplyCount;
    }
}

void QorUiDlgObjModify::loadFromObjects()
{
  const QorObjDialogTransaction transaction(getDatabase());
  mLoadCount = 0;
  for (const KyDbObjectId& id : mIds)
    if (KyDbObject* object = objDialogOpen(id, KyDbOpenMode::eForRead)) {
      loadFromObject(object);
      ++mLoadCount;
    }
}

int QorUiDlgObjModify::editOnPalette()
{
  const int took = editInPropertyPalette();
  if (took == 1) {
    loadFromObjects();
    initControls();
    enableControls();
    updateViewer(true);
    // The dialog shows what the objects hold now: nothing of its own to apply.
    setModified(false);
  }
  return took;
}

void QorUiDlgObjModify::onPick()
{
  applyToObjects();
  showViewerWindow(true);
  if (pickInDrawing() == 1) {
    loadFromObjects();
    enableControls();
    updateViewer(true);
    setModified(true);
  }
  showViewerWindow(false);
}

void QorUiDlgObjModify::onApply()
{
  if (!UpdateData(TRUE))
    return;
  setApplyMode(2);
  setModified(false);
}

BOOL QorUiDlgObjModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kQorObjPickButton:
      onPick();
      return TRUE;
    case kQorObjActionButton:
      setApplyMode(3);
      return TRUE;
    case kQorObjApplyButton:
      onApply();
      return TRUE;
    case kQorObjViewerToggle:
      objDialogToggleViewer(*this, mViewerCheck);
      return TRUE;
    default:
      break;
    }
  }
  return QorUiDlgFloatingViewerBased::OnCommand(wParam, lParam);
}

void QorUiDlgObjModify::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  // The mode is set while the dialog still lives: OK may delete it.
  setApplyMode(0);
  QorUiDlgFloatingViewerBased::OnOK();
}

void QorUiDlgObjModify::OnCancel()
{
  QorUiDlgFloatingViewerBased::OnCancel();
  // The dialog may be gone now; the prompt still waiting ends by Escapes.
  HWND commandLine = kyedGetKymoTextCmdLine();
  for (int i = 0; i < kObjDialogMostEscapes && !kyDocManagerPtr()->isQuiescent(); ++i)
    ::SendMessage(commandLine, WM_CHAR, VK_ESCAPE, 0);
}

void QorUiDlgObjModify::PostNcDestroy()
{
  objDialogEnableSwitching(mSwitchingDisabled);
  QorUiDlgFloatingViewerBased::PostNcDestroy();
}

void QorUiDlgObjModify::drawMultipleMarker(KyGiGeometry* geometry)
{
  if (geometry)
    geometry->text(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0), 10, 1, 0,
                   qorVariesText);
}
