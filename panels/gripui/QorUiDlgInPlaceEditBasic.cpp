// QorUiDlgInPlaceEditBasic.cpp - the floating dialog of an in-place edit and
// its place in the document's packet.
#include "QorUiDlgInPlaceEditBasic.h"

#include "KyAfxMenu.h"
#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyResBuf.h"
#include "KyUiHostWindows.h"
#include "KyWinPaint.h"
#include "QorCommandSending.h"
#include "QorDocumentData.h"
#include "QorInplaceEditor.h"
#include "QorPanelsApp.h"
#include "QorVerbixServices.h"

namespace {

// Null comes back for a null database or when no services instance exists, so callers test the
// packet before they touch its tool window.
QorDocumentDataQorVerbix* packetOf(const KyDbDatabase* database)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services && database ? services->documentDataOf(database) : nullptr;
}

/// The ids as the host's pick-first selection.
void selectObjects(const KyDbObjectIdArray& ids)
{
  ads_name set{};
  for (KyDbObjectId id : ids) {
    ads_name entity{};
    // An id that yields no entity name is skipped. While set[0] is still zero there is no set, so
    // the first entity goes in with a null set; later ones join the set it made.
    if (kydbGetAdsName(entity, id) == Kymo::eOk)
      kyedSSAdd(entity, set[0] ? set : nullptr, set);
  }
  // When no id resolved, null is passed rather than the zeroed name, and the free below is skipped
  // because no set was made.
  kyedSSSetFirst(nullptr, set[0] ? set : nullptr);
  if (set[0])
    kyedSSFree(set);
}

} // namespace

QorUiDlgInPlaceEditBasic::QorUiDlgInPlaceEditBasic(CWnd* parent)
    : QorUiDlgBase(qorPanelsApp(), kTemplate, parent)
{
}

bool QorUiDlgInPlaceEditBasic::createModeless()
{
  return Create(kTemplate, CWnd::FromHandle(kyedGetKymoQdfView())) != FALSE;
}

void QorUiDlgInPlaceEditBasic::loadOrSavePosition(bool load, int reason)
{
  // The default place is stored before the base class does its loading. The quarter is taken of
  // the frame's extent and added to its corner: a frame from x = -1600 to 0 gives -1600 + 400 =
  // -1200, so negative screen coordinates work too.
  if (load)
    if (CFrameWnd* frame = kyedGetKymoFrame()) {
      RECT r;
      frame->GetWindowRect(&r);
      setStoredPosition(r.left + (r.right - r.left) / 4, r.top + (r.bottom - r.top) / 4);
    }
  QorUiDlgBase::loadOrSavePosition(load, reason);
}

BOOL QorUiDlgInPlaceEditBasic::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  const HINSTANCE resources = AppResourceInstance();
  const struct {
    QorUiButtonIcon& button;
    int id;
    UINT bitmap;
    unsigned tip;
  } buttons[] = {{mSave, kSave, kSaveBitmap, kSaveTip},
                 {mDiscard, kDiscard, kDiscardBitmap, kDiscardTip},
                 {mSelect, kSelect, kSelectBitmap, kSelectTip}};
  for (const auto& b : buttons) {
    // The button objects must be attached to their controls before the icons and tooltips are set,
    // and before narrow() uses their windows.
    b.button.SubclassDlgItem(b.id, this);
    b.button.setIconFromResource(resources, b.bitmap);
    if (QorUiCtrlToolTip* tips = getToolTip(); tips && tips->GetSafeHwnd())
      tips->AddTool(&b.button, qorPanelsText(b.tip).c_str());
  }
  // This runs inside Create, so `expanded` has to be set before createModeless(); changing it on
  // an open dialog does not alter its width.
  if (!expanded)
    narrow();
  return TRUE;
}

// Save takes over discard's place and the window loses the distance between the two. With discard
// at x = 10, save at 40 and a window 120 wide, save moves to 10 and the window becomes 90 wide.
void QorUiDlgInPlaceEditBasic::narrow()
{
  RECT discard, save, window;
  mDiscard.GetWindowRect(&discard);
  mSave.GetWindowRect(&save);
  GetWindowRect(&window);
  // The step is measured while both rectangles are in screen coordinates; the next line turns
  // discard's into client coordinates, which moving a child window needs.
  const int buttonStep = save.left - discard.left;
  ScreenToClient(&discard);
  mSave.SetWindowPos(nullptr, discard.left, discard.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(nullptr, 0, 0, window.right - window.left - buttonStep, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER);
  loadOrSavePosition(true, kAtInit);
  mDiscard.ShowWindow(SW_HIDE);
}

BOOL QorUiDlgInPlaceEditBasic::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // Other notifications go to the base class, as do clicks with ids not handled below.
  if (HIWORD(wParam) != BN_CLICKED)
    return QorUiDlgBase::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
  case kSave:
    typeCommand(kSaveCommand);
    return TRUE;
  case kDiscard:
    typeCommand(kDiscardCommand);
    return TRUE;
  case kSelect:
    selectComponents();
    return TRUE;
  default:
    return QorUiDlgBase::OnCommand(wParam, lParam);
  }
}

void QorUiDlgInPlaceEditBasic::typeCommand(const char* command)
{
  // The place is saved before the command goes out, since save and discard end the edit this
  // dialog belongs to.
  savePosition(kAtInit);
  // A command waiting on the command line is cancelled first, so that the
  // text reaches the command prompt.
  qorCancelCommand(false);
  qorSendStringToExecute(command, true);
}

void QorUiDlgInPlaceEditBasic::selectComponents()
{
  qorCancelCommand(false);
  KyDbDatabase* database = getDatabase();
  KyDbOpenGuard<QorDbInplaceEditor> editor(qorFirstInplaceEditor(database), KyDbOpenMode::eForRead);
  // Without an editor the selection stays as it was, though the running command has already been
  // cancelled.
  if (!editor)
    return;
  KyDbObjectIdArray ids;
  editor->componentObjectIds(ids);
  // The ids are in a local array by now, so the editor is closed before the selection changes.
  editor.close();
  selectObjects(ids);
}

QorUiDlgInPlaceEditBasic* qorInplaceEditDialog(const KyDbDatabase* database)
{
  QorDocumentDataQorVerbix* packet = packetOf(database);
  // The packet's tool window may be of another class; the cast then gives null, as it does for an
  // empty slot.
  return packet ? dynamic_cast<QorUiDlgInPlaceEditBasic*>(packet->toolWindow.get()) : nullptr;
}

void qorSettleInplaceEditDialog(KyDbObjectId editedId, bool wished, bool expanded)
{
  QorDocumentDataQorVerbix* packet = packetOf(editedId.database());
  if (!packet)
    return;
  QorUiDlgInPlaceEditBasic* shown = qorInplaceEditDialog(editedId.database());
  // A tool window of another class goes as well, even when no dialog is wished. The test of
  // `shown` must precede the read of its `expanded`. After the reset `shown` may dangle, so it is
  // used below only while the packet still holds a window, which also means it is not null.
  if (packet->toolWindow && (!shown || !wished || shown->expanded != expanded))
    packet->toolWindow.reset();
  if (packet->toolWindow) {
    shown->loadOrSavePosition(true, QorUiDlgBase::kAtInit);
    shown->ShowWindow(SW_SHOW);
    return;
  }
  if (!wished)
    return;
  auto dialog = std::make_unique<QorUiDlgInPlaceEditBasic>();
  // OnInitDialog reads this during createModeless(), so it cannot be set later.
  dialog->expanded = expanded;
  dialog->setDatabase(editedId.database());
  // On failure the local pointer destroys the dialog and the packet's slot stays empty; ownership
  // passes to the packet only at the end.
  if (!dialog->createModeless())
    return;
  dialog->ShowWindow(SW_SHOW);
  RedrawWindow(dialog->m_hWnd, nullptr, nullptr, 0);
  packet->toolWindow = std::move(dialog);
}

void qorCloseInplaceEditDialog(KyDbDatabase* database)
{
  if (QorDocumentDataQorVerbix* packet = packetOf(database))
    packet->toolWindow.reset();
}

void qorPrepareInplaceEditMenuItem(CMenu* menu, KyDbObjectId objectId, bool shown, UINT itemId)
{
  if (!menu)
    return;
  if (!shown) {
    menu->RemoveMenu(itemId, MF_BYCOMMAND);
    return;
  }
  const KyDbDatabase* database = objectId.database();
  const KyApDocument* document = kyDocManagerPtr()->document(database);
  // Either reason is enough. The document is tested first because the drawing may have none, and
  // then only its in-place edits count.
  const bool busy =
      qorHasInplaceEdits(database) ||
      (document && !kyapLongTransactionManagerPtr()->currentLongTransactionFor(document).isNull());
  // The item is only ever greyed here; for a drawing that is not busy it keeps the state it came
  // with.
  if (busy)
    menu->EnableMenuItem(itemId, MF_BYCOMMAND | MF_GRAYED);
}
