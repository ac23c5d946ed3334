// QorUiPpStdSizeOpening.cpp - the standard-size page: the first style's
// sizes copied in and written back, the grid's events and the page's commands.
#include "QorUiPpStdSizeOpening.h"

#include "EdifexApp.h"
#include "KyDbObjectId.h"
#include "QorOpeningStyles.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"

// The page edits a private copy of the sizes, and the style is touched only in applyToObject.
// loadFromObject fills the copy and hands it to the grid together with the style's type and shape
// codes. Button clicks, menu commands and grid notifications end in calls on the grid object,
// which changes that same copy.
IMPLEMENT_DYNAMIC(QorUiPpStdSizeOpening, QorUiPpObject)

namespace {

constexpr unsigned kStdSizePageUnsuitedText = 6379;

/// The door or window style the page edits; null for another object.
QorDbOpenFillerStyle* stdSizeStyleOf(KyDbObject* object)
{
  return object ? QorDbOpenFillerStyle::cast(object) : nullptr;
}

} // namespace

QorUiPpStdSizeOpening::QorUiPpStdSizeOpening(bool door)
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0), mDoor(door),
      mWorkingCopy(std::make_unique<QorStdSizeCollection>())
{
  if (door)
    mGrid = std::make_unique<QorStdSizeDoorSpreadCtrl>();
  else
    mGrid = std::make_unique<QorStdSizeWindowSpreadCtrl>();
}

QorUiPpStdSizeOpening::~QorUiPpStdSizeOpening() = default;

void QorUiPpStdSizeOpening::disableButtons()
{
  mGrid->updateButtons(-2, -2);
}

void QorUiPpStdSizeOpening::loadFromObject(KyDbObject* object)
{
  // The cast comes first, so isFirstObjectLoad is asked only about door and window styles.
  QorDbOpenFillerStyle* style = stdSizeStyleOf(object);
  if (!style || !isFirstObjectLoad())
    return;
  KyDbObjectId sizesId;
  // If no collection is found or it does not open, the working copy stays as it was, and the type
  // and shape are still taken.
  if (style->standardSizesId(sizesId) == Kymo::eOk) {
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
    if (sizes)
      mWorkingCopy->copyFrom(sizes.get());
  }
  mTypeCode = style->type();
  mShapeCode = style->shapeCode();
  mGrid->attachCollection(mWorkingCopy.get(), mTypeCode, mShapeCode);
}

void QorUiPpStdSizeOpening::applyToObject(KyDbObject* object)
{
  QorDbOpenFillerStyle* style = stdSizeStyleOf(object);
  if (!style || !isFirstObjectApply())
    return;
  bool unsuited = false;
  // The warning does not stop the write: unsuited sizes are still copied to the style.
  mWorkingCopy->checkShape(mShapeCode, unsuited);
  if (unsuited)
    qorShowWarning(qorEdifexText(kStdSizePageUnsuitedText).c_str());
  KyDbObjectId sizesId;
  if (style->standardSizesId(sizesId) != Kymo::eOk) {
    // A style without a collection gets none for an empty copy. Where one exists, the empty copy
    // is still written, which is how removing the last size reaches the style.
    if (mWorkingCopy->count() == 0)
      return;
    if (const Kymo::ErrorStatus es = style->attachNewStandardSizes(sizesId); es != Kymo::eOk) {
      qorTraceError(es);
      return;
    }
  }
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForWrite);
  if (!sizes) {
    qorTraceError(sizes.status());
    return;
  }
  if (const Kymo::ErrorStatus es = sizes->copyFrom(mWorkingCopy.get()); es != Kymo::eOk)
    qorTraceError(es);
}

void QorUiPpStdSizeOpening::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kGrid, mSheet);
}

BOOL QorUiPpStdSizeOpening::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  // This lives to the end of the method, so the grid calls below run under it.
  QorRmResourceSwitch resources(qorEdifexAppName());
  // The grid needs the sheet and the collection before it can lay out columns and fill rows, so
  // init comes first and loadGrid after setupGrid.
  mGrid->init(&mSheet, mWorkingCopy.get(), kGrid, this);
  mGrid->setupGrid();
  mGrid->loadGrid();
  mGrid->updateButtons(-2, -2);
  return TRUE;
}

BOOL QorUiPpStdSizeOpening::OnSetActive()
{
  // setStyleType and setStyleShape change only the page's members; the grid learns of new codes
  // here, when the page is shown.
  mGrid->setTypeAndShape(mTypeCode, mShapeCode);
  return QorUiPpObject::OnSetActive();
}

BOOL QorUiPpStdSizeOpening::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const UINT id = LOWORD(wParam);
  // Menu items and button clicks both arrive with a high word of 0, so one switch serves both;
  // other notifications go to the base.
  if (HIWORD(wParam) != 0)
    return QorUiPpObject::OnCommand(wParam, lParam);
  switch (id) {
  case QorStdSizeOpeningSpreadCtrl::kAddCommand:
    mGrid->addSize();
    return TRUE;
  case QorStdSizeOpeningSpreadCtrl::kModifyButton:
  case QorStdSizeOpeningSpreadCtrl::kModifyCommand:
    mGrid->modify();
    return TRUE;
  case QorStdSizeOpeningSpreadCtrl::kRemoveButton:
    mGrid->removeSelectedRows();
    return TRUE;
  default:
    if (id >= QorStdSizeOpeningSpreadCtrl::kFirstSuggestion &&
        id <= QorStdSizeOpeningSpreadCtrl::kLastSuggestion) {
      mGrid->onSuggestionCommand(id);
      return TRUE;
    }
    return QorUiPpObject::OnCommand(wParam, lParam);
  }
}

BOOL QorUiPpStdSizeOpening::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Code and window are both checked before lParam is read as a grid event, since other controls
  // send other structures.
  if (header && header->code == QorUiSpreadSheet::kNotifyCode &&
      header->hwndFrom == mSheet.m_hWnd) {
    onGridEvent(*reinterpret_cast<const QorUiSpreadSheetEvent*>(lParam));
    *result = 0;
    return TRUE;
  }
  return QorUiPpObject::OnNotify(wParam, lParam, result);
}

void QorUiPpStdSizeOpening::onGridEvent(const QorUiSpreadSheetEvent& event)
{
  const int* a = event.args;
  switch (event.dispatchId) {
  case QorUiSpreadSheet::kAdvance:
    // A wParam of 0 moves the focus to the next control, 1 to the previous one, so a nonzero
    // argument goes forward.
    SendMessage(WM_NEXTDLGCTL, a[0] ? 0 : 1, 0);
    break;
  case QorUiSpreadSheet::kClick:
    mGrid->updateButtons(a[0], a[1]);
    break;
  case QorUiSpreadSheet::kDblClick:
    // The arguments are column, then row. With 5 data rows, a double click in row 6 does nothing.
    if (mWorkingCopy->count() > 0 && mGrid->isColumnEnabled(a[0]) && a[1] <= mSheet.GetDataRowCnt())
      mGrid->modify();
    break;
  case QorUiSpreadSheet::kLeaveCell:
    mGrid->updateButtons(a[2], a[3]);
    break;
  case QorUiSpreadSheet::kRightClick:
    mGrid->showContextMenu(a[0], a[1], a[2], a[3], a[4]);
    break;
  case QorUiSpreadSheet::kKeyDown:
    onGridKey(a[0]);
    break;
  default:
    break;
  }
}

void QorUiPpStdSizeOpening::onGridKey(int key)
{
  CWnd* sheet = GetParent();
  switch (key) {
  case VK_ESCAPE:
    // Posted, not sent, so that the grid's key handler returns before the sheet closes.
    if (sheet)
      sheet->PostMessage(WM_CLOSE);
    return;
  case VK_TAB:
  case VK_RETURN:
    if (sheet)
      sheet->SendMessage(WM_CHAR, static_cast<WPARAM>(key));
    return;
  case VK_SHIFT:
  case VK_CONTROL:
  case VK_MENU:
    // Held for a selection with the mouse, not typed.
    return;
  default:
    // Any other key opens the dialog instead of typing into the cell.
    if (mGrid->isEditableCell(mSheet.GetActiveCol(), mSheet.GetActiveRow()))
      mGrid->modify();
  }
}
