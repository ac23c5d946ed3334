// QorUiWshtWallRecords.cpp - the wall record worksheets: the list laid out,
// its notifications handed to the list's rows, the rows written on OK.
#include "QorUiWshtWallRecords.h"

#include "EdifexApp.h"
#include "QorCommonImages.h"
#include "QorDbWall.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"

namespace {

// Runs the worksheets that list a wall's records, with one base class doing the shared work and a
// layout giving each its template, control ids and section. loadFromObject keeps the wall and its
// style, OnInitDialog sets up the view and has initController fill it, and applyToObject passes
// each wall to applyToWall. Derived worksheets join in through controller, initController,
// initButtons and onButton. The remove button is recomputed after the steps that can change the
// selection or the rows.
constexpr int kAddIcon = 29;
constexpr int kRemoveIcon = 30;
constexpr int kRowIcon = 2344;
/// The shared picture a row shows when the module has none of its own.
constexpr int kRowSharedIcon = 23;
constexpr int kHelpButton = 57670;
constexpr unsigned kAddTip = 7265;
enum QorUiWshtWallRecordsText : unsigned { kInvalidRowRefused = 7271 };

/// The module's row picture, else the shared one.
void addRowIcon(CImageList& images)
{
  if (HICON own = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kRowIcon))) {
    images.Add(own);
    ::DestroyIcon(own);
    return;
  }
  // Either branch adds a single picture to a list that is still empty, so the row picture has
  // index 0.
  images.Add(QorCommonImages().getIconHandle(kRowSharedIcon));
}

} // namespace

// The template id is read from the parameter because the base is constructed before mLayout is
// set.
QorUiWshtWallRecords::QorUiWshtWallRecords(const Layout& layout, CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), layout.templateId, parent, object), mLayout(layout)
{
}

QorUiWshtWallRecords::QorUiWshtWallRecords(const Layout& layout, CWnd* parent,
                                           const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), layout.templateId, parent, ids), mLayout(layout)
{
}

void QorUiWshtWallRecords::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, mLayout.list, mView);
  DDX_Control(dx, mLayout.removeButton, mRemoveButton);
}

BOOL QorUiWshtWallRecords::OnInitDialog()
{
  // The base goes first: its data exchange attaches mView and mRemoveButton, whose windows the
  // steps below need.
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  mRemoveButton.setCommonIcon(kRemoveIcon);
  getToolTip()->addTool(&mRemoveButton, qorEdifexText(mLayout.removeTip).c_str());
  // Runs before the view is attached and filled, so an override can set up its buttons but cannot
  // count on rows.
  initButtons();
  QorListCtrlWallRecordsBase& list = controller();
  list.modifyStyle(0, CATS_HEADER | CATS_KEEPEMPTYCATEGORIES, true);
  list.attachListView(&mView);
  if (mLayout.rowImages) {
    mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    addRowIcon(mImages);
    list.setImageList(&mImages);
  }
  RECT client;
  mView.GetClientRect(&client);
  mView.setColumnWidths(client.right - client.left, 0.33);
  // The view and the row pictures are in place by now, and updateRemoveButton after it needs the
  // final row count.
  initController();
  updateRemoveButton();
  SetControlProperty(mLayout.removeButton, NUUI_MOVE_X);
  SetControlProperty(mLayout.list, NUUI_SIZE_X | NUUI_SIZE_Y);
  for (const int button : {IDOK, IDCANCEL, kHelpButton})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  // Stored widths are loaded last so that they win over the default split set above.
  storeColumnWidths(true);
  return result;
}

void QorUiWshtWallRecords::storeColumnWidths(bool load)
{
  // Without a window there are no columns to read or set, and the stored widths stay untouched.
  if (!mView.GetSafeHwnd())
    return;
  const QorRegDefsUi settings(getDatabase(), getApp(), mLayout.section);
  if (load)
    mView.loadColumnWidths(settings);
  else
    mView.saveColumnWidths(settings);
}

void QorUiWshtWallRecords::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgWorksheetObject::loadOrSavePosition(load, reason);
  // Only storing is handled here; loading waits for OnInitDialog, where the view has its columns.
  if (!load)
    storeColumnWidths(false);
}

void QorUiWshtWallRecords::loadFromObject(KyDbObject* object)
{
  // With several walls the last one loaded supplies both the wall and the style, so the two stay a
  // pair. Other objects change neither.
  if (const QorDbWall* wall = QorDbWall::cast(object)) {
    mWall = wall;
    mStyleId = wall->styleId();
  }
}

void QorUiWshtWallRecords::applyToObject(KyDbObject* object)
{
  if (QorDbWall* wall = QorDbWall::cast(object))
    applyToWall(wall);
}

bool QorUiWshtWallRecords::getCommandString(std::string& out) const
{
  // Counts the rows as they stand in the list, not those of the wall: three loaded and one deleted
  // gives "2".
  out = std::to_string(controller().getItemCount());
  return true;
}

void QorUiWshtWallRecords::updateRemoveButton()
{
  const QorListCtrlWallRecordsBase& list = controller();
  // getNextItem starts before the first row and gives a negative index when nothing is selected. A
  // selected row 0 gives 0, which has to enable the button.
  if (mRemoveButton.GetSafeHwnd())
    mRemoveButton.EnableWindow(list.getItemCount() > 0 &&
                               list.getNextItem(-1, kCatNextSelected) >= 0);
}

BOOL QorUiWshtWallRecords::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  // The remove button is dealt with before onButton, so derived worksheets are not asked about it.
  if (id == mLayout.removeButton) {
    controller().deleteSelectedRow();
    updateRemoveButton();
    return TRUE;
  }
  // An id that onButton declines, such as OK or Cancel, goes on to the base.
  if (onButton(id)) {
    updateRemoveButton();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

BOOL QorUiWshtWallRecords::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || static_cast<int>(header->idFrom) != mLayout.list)
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  const NMCATEGORY& record = *reinterpret_cast<const NMCATEGORY*>(lParam);
  LRESULT answer = 0;
  // The value and list queries need the controller's answer but leave the remove button alone.
  // Codes not named here go to the base with the result unwritten.
  switch (header->code) {
  case CATN_VALUECHANGED:
  case CATN_GETLIST:
  case CATN_GETLISTSTYLE:
    answer = controller().onNotify(record);
    break;
  // Answered with 0 and not passed to the controller; only the button depends on it.
  case CATN_SELECTITEM:
    updateRemoveButton();
    break;
  case CATN_CONTEXTMENU:
  case CATN_KEYDOWN:
    // The controller acts first, since a key or menu choice may delete the row the button state
    // depends on.
    answer = controller().onNotify(record);
    updateRemoveButton();
    break;
  default:
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  }
  if (result)
    *result = answer;
  return TRUE;
}

// ---- the three worksheets ----

QorUiWshtBodyModifiers::QorUiWshtBodyModifiers(CWnd* parent, KyDbObject* object)
    : QorUiWshtWallRecords(kLayout, parent, object)
{
}

QorUiWshtBodyModifiers::QorUiWshtBodyModifiers(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtWallRecords(kLayout, parent, ids)
{
}

void QorUiWshtBodyModifiers::initController()
{
  // init takes the style by pointer, so the id needs a named local, which lives only until this
  // method returns.
  const KyDbObjectId style = styleId();
  mList.init(wall(), &style);
}

QorUiWshtInterferenceObjects::QorUiWshtInterferenceObjects(CWnd* parent, KyDbObject* object)
    : QorUiWshtWallRecords(kLayout, parent, object)
{
}

QorUiWshtInterferenceObjects::QorUiWshtInterferenceObjects(CWnd* parent,
                                                           const std::vector<KyDbObjectId>& ids)
    : QorUiWshtWallRecords(kLayout, parent, ids)
{
}

QorUiWshtPriorityOverrides::QorUiWshtPriorityOverrides(CWnd* parent, KyDbObject* object)
    : QorUiWshtWallRecords(kLayout, parent, object)
{
}

QorUiWshtPriorityOverrides::QorUiWshtPriorityOverrides(CWnd* parent,
                                                       const std::vector<KyDbObjectId>& ids)
    : QorUiWshtWallRecords(kLayout, parent, ids)
{
}

void QorUiWshtPriorityOverrides::DoDataExchange(CDataExchange* dx)
{
  QorUiWshtWallRecords::DoDataExchange(dx);
  DDX_Control(dx, kAddButton, mAddButton);
}

void QorUiWshtPriorityOverrides::initButtons()
{
  mAddButton.setCommonIcon(kAddIcon);
  getToolTip()->addTool(&mAddButton, qorEdifexText(kAddTip).c_str());
  SetControlProperty(kAddButton, NUUI_MOVE_X);
}

bool QorUiWshtPriorityOverrides::onButton(int id)
{
  if (id != kAddButton)
    return false;
  // The new row starts on the list's own style. Returning true makes OnCommand refresh the remove
  // button afterwards.
  mList.addOverride(mList.styleId());
  return true;
}

// Refuses to close while a row is invalid: the early return skips the base OnOK, so the worksheet
// stays open for a correction. A result of 2 selects row 2 and warns; -1 means no invalid row and
// goes on to the base.
void QorUiWshtPriorityOverrides::OnOK()
{
  // A row on no component of the style would be written as it is, and the
  // wall would clean up a component that is not there.
  if (const int invalid = mList.firstInvalidRow(); invalid >= 0) {
    // A row that cannot be fetched is merely not selected; the warning and the refusal still
    // follow.
    if (const CCatDisplayItem* row = mList.getItemPtr(invalid))
      mList.selectItem(*row, true);
    updateRemoveButton();
    qorShowWarning(qorEdifexText(kInvalidRowRefused).c_str());
    return;
  }
  QorUiWshtWallRecords::OnOK();
}
