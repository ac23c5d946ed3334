// QorUiWshtSweep.cpp - a wall's sweeps edited in a worksheet.
#include "QorUiWshtSweep.h"

#include "EdifexApp.h"
#include "QorDbWall.h"
#include "QorRegDefs.h"
#include "QorRmWindows.h"

namespace {

// Edits the sweeps of one wall in a category list and writes the listed rows to each wall the
// worksheet is applied to. loadFromObject only keeps the wall's pointer; OnInitDialog attaches the
// view to the list controller and then fills it from that pointer. List notifications pass through
// OnNotify to the controller, and what can change the selection or the rows also refreshes the
// delete button.
constexpr int kDeleteIcon = 30;
constexpr unsigned kDeleteTip = 7269;

} // namespace

QorUiWshtSweep::QorUiWshtSweep(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids)
{
}

void QorUiWshtSweep::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, kDeleteButton, mDeleteButton);
}

BOOL QorUiWshtSweep::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  mDeleteButton.setCommonIcon(kDeleteIcon, true);
  getToolTip()->addTool(&mDeleteButton, qorEdifexText(kDeleteTip).c_str());
  // Must precede attachListView and GetClientRect, since both work on the view's window.
  mView.SubclassDlgItem(kList, this);
  mList.modifyStyle(0, CATS_HEADER | CATS_KEEPEMPTYCATEGORIES, true);
  mList.attachListView(&mView);
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
  mList.setImageList(&mImages);
  RECT client;
  mView.GetClientRect(&client);
  mView.setColumnWidths(client.right - client.left, 0.33);
  // mWall is still null here when none of the loaded objects was a wall.
  mList.init(mWall);
  updateDeleteButton();
  SetControlProperty(kDeleteButton, NUUI_MOVE_X);
  SetControlProperty(kList, NUUI_SIZE_X | NUUI_SIZE_Y);
  for (const int button : {IDOK, IDCANCEL, 57670})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  // Comes after setColumnWidths so that stored widths replace the default split.
  storeColumnWidths(mView, true);
  return result;
}

void QorUiWshtSweep::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgWorksheetObject::loadOrSavePosition(load, reason);
  if (!load)
    storeColumnWidths(mView, false);
}

void QorUiWshtSweep::loadFromObject(KyDbObject* object)
{
  if (auto* wall = QorDbWall::cast(object))
    mWall = wall;
}

void QorUiWshtSweep::applyToObject(KyDbObject* object)
{
  if (auto* wall = QorDbWall::cast(object))
    mList.applyToWall(*wall);
}

bool QorUiWshtSweep::getCommandString(std::string& out) const
{
  out = std::to_string(mList.getItemCount());
  return true;
}

void QorUiWshtSweep::updateDeleteButton()
{
  // Before the button is attached there is no window to enable, and the call does nothing. Row 0
  // is a valid selection, hence the test against zero.
  if (mDeleteButton.GetSafeHwnd())
    mDeleteButton.EnableWindow(mList.getItemCount() > 0 &&
                               mList.getNextItem(-1, kCatNextSelected) >= 0);
}

BOOL QorUiWshtSweep::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) != kDeleteButton)
    return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
  mList.deleteSelectedRow();
  updateDeleteButton();
  return TRUE;
}

BOOL QorUiWshtSweep::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // The list view's own notifications go on to it; the list's are the controller's.
  if (!header || header->idFrom != kList || header->code < CATN_SELECTITEM ||
      header->code > CATN_GETBUTTONIMAGE)
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  const NMCATEGORY& record = *reinterpret_cast<const NMCATEGORY*>(lParam);
  const LRESULT answer = mList.onNotify(record);
  // The controller has already handled the message, so a row it removed on a key or menu choice no
  // longer counts here.
  if (header->code == CATN_SELECTITEM || header->code == CATN_KEYDOWN ||
      header->code == CATN_CONTEXTMENU)
    updateDeleteButton();
  if (result)
    *result = answer;
  return TRUE;
}
