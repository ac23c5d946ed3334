// QorUiFvWsDefaultOes.cpp - the defaults' form of the wall style's endcaps page.
#include "QorUiFvWsDefaultOes.h"

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinDialog.h"
#include "QorDbAccessUtils.h"
#include "QorDictionaryUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorTextUtils.h"
#include "QorUiCtrlCmbInPlace.h"
#include "QorUiPpWallStyleOpeningEndcapStyles.h"
#include "QorUiPsOpeningEndcapStyle.h"

// Runs the pane where a wall style's default endcap styles are chosen, with the page as the holder
// of the values. attach stores the page and fills the controls from it. A click in the list
// previews the row, and a left click in the style column also opens the in-place box, whose answer
// returns as kQorEndCellEdit. That answer is written into the list first and then read back from
// all rows into the page, so the list's text is what decides the defaults. New and Edit run the
// style sheet on records of the working drawing.
IMPLEMENT_DYNCREATE(QorUiFvWsDefaultOes, QorUiFvDynamic)

namespace {

constexpr unsigned kKindHeading = 6758;
constexpr unsigned kStyleHeading = 6757;
constexpr unsigned kNewStyleName = 6756;
constexpr unsigned kRenameRefused = 6751;
constexpr UINT kNewIcon = 7212, kEditIcon = 7214;

/// The opening endcap style sheet over the style; its answer.
INT_PTR runOpeningEndcapStyleSheet(CWnd* parent, KyDbObjectId id)
{
  QorUiPsOpeningEndcapStyle sheet(parent, {id});
  return sheet.DoModal();
}

} // namespace

QorUiFvWsDefaultOes::QorUiFvWsDefaultOes()
    : QorUiFvDynamic(qorEdifexAppName(), kTemplate), mWallEndcapBox(QorDbEndcapStyle::desc())
{
}

void QorUiFvWsDefaultOes::DoDataExchange(CDataExchange* dx)
{
  QorUiFvDynamic::DoDataExchange(dx);
  qorDdxComboExObject(dx, kWallEndcap, mWallEndcapBox);
  DDX_Control(dx, kKinds, mKinds);
  DDX_Control(dx, kNew, mNewButton);
  DDX_Control(dx, kEdit, mEditButton);
}

void QorUiFvWsDefaultOes::layoutControls()
{
  addDynamicControl(&mWallEndcapBox, 0, 100, 0, 0);
  addDynamicControl(&mKinds, 0, 100, 0, 100);
  addDynamicControl(&mNewButton, 100, 100, 0, 0);
  addDynamicControl(&mEditButton, 100, 100, 0, 0);
}

void QorUiFvWsDefaultOes::attach(QorUiPpWallStyleOpeningEndcapStyles* page)
{
  mPage = page;
  fill();
}

void QorUiFvWsDefaultOes::fill()
{
  if (!GetSafeHwnd() || !mPage)
    return;
  // The exchange binds the control members to their windows, so it has to run before the box and
  // the list are used.
  UpdateData(FALSE);
  int index = 0;
  // A wall endcap style missing from the list shows as the first entry; the page's own value is
  // not changed by this.
  if (!mPage->endcapStyles().findId(mPage->wallEndcapStyle(), index))
    index = 0;
  mWallEndcapBox.fillFromList(mPage->endcapStyles(), index);
  mKinds.SetExtendedStyle(mKinds.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(&client);
  // Each column gets half the pane less 16 pixels: a client width of 332 gives 166 - 16 = 150.
  const int width = (client.right - client.left) / 2 - 16;
  mKinds.InsertColumn(0, qorEdifexText(kKindHeading).c_str(), LVCFMT_LEFT, width);
  mKinds.InsertColumn(1, qorEdifexText(kStyleHeading).c_str(), LVCFMT_LEFT, width);
  mKinds.SetImageList(&mPage->images(), LVSIL_NORMAL);
  mKinds.SetImageList(&mPage->images(), LVSIL_SMALL);
  // A kind whose default names no style of the list has no row to choose
  // one in; the count stays the index of each kind's icon.
  int image = 0;
  for (const auto& [label, kind] : mPage->rows()) {
    QorRmCString name;
    if (mPage->openingEndcapStyles().getNameById(mPage->kindDefault(kind), name)) {
      // Inserting at 0 pushes earlier rows down, so the list runs opposite to rows(). With Door,
      // Opening and Window, and no style found for Opening, Window is row 0 with icon 2 and Door
      // is row 1 with icon 0.
      mKinds.InsertItem(0, label.c_str(), image);
      mKinds.SetItemText(0, 1, name.c_str());
    }
    ++image;
  }
  // Starts with the top row selected, so Edit has a row to work on when the list isn't empty.
  mKinds.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  HINSTANCE module = kyWinResourceModule(qorEdifexAppName().c_str());
  for (auto [button, icon] :
       {std::pair{&mNewButton, kNewIcon}, std::pair{&mEditButton, kEditIcon}}) {
    button->setIconFromResource(module, icon);
    // The button's window text serves as its tip.
    toolTip().addTool(button, button->GetWindowText().c_str());
  }
  UpdateData(FALSE);
}

BOOL QorUiFvWsDefaultOes::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kWallEndcap && code == CBN_SELENDOK) {
    onWallEndcapChosen();
    return TRUE;
  }
  if ((id == kNew || id == kEdit) && code == BN_CLICKED) {
    id == kNew ? onNew() : onEdit();
    return TRUE;
  }
  return QorUiFvDynamic::OnCommand(wParam, lParam);
}

BOOL QorUiFvWsDefaultOes::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && int(header->idFrom) == kKinds &&
      (header->code == NM_CLICK || header->code == NM_RCLICK)) {
    onListClick(reinterpret_cast<const NMITEMACTIVATE*>(header)->ptAction,
                header->code == NM_CLICK);
    if (result)
      *result = 0;
    return TRUE;
  }
  return QorUiFvDynamic::OnNotify(wParam, lParam, result);
}

LRESULT QorUiFvWsDefaultOes::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kQorEndCellEdit)
    return QorUiFvDynamic::WindowProc(message, wParam, lParam);
  // The page may not be attached yet; the message is then answered but changes nothing.
  if (wParam == 1 && mPage) {
    const QorCellEdit edit = qorCellEditOf(lParam);
    // The row's style as it was, before the choice is written back.
    mPage->preview(mPage->rowStyleId(edit.row));
    // The list must take the choice before writeBack, which reads its text. As the choice goes to
    // every selected row, several kinds can change at once, and writeBack passes them all to the
    // page.
    qorWriteCellEdit(mKinds, edit, mPage->openingEndcapStyles());
    writeBack();
    mPage->SetModified(TRUE);
  }
  return 1;
}

void QorUiFvWsDefaultOes::onListClick(POINT at, bool left)
{
  int row = -1, column = -1;
  if (!mPage || !qorHitListCell(mKinds, at, row, column))
    return;
  mPage->preview(mPage->rowStyleId(row));
  // A right click, or a click on the kind's label, only previews.
  if (left && column != 0)
    editCell(row, 1);
}

void QorUiFvWsDefaultOes::editCell(int row, int column)
{
  UpdateData(TRUE);
  // Passing this pane as owner makes it the listener for the choice. The page must be attached,
  // which onListClick has checked.
  qorEditListCellInPlace(row, column, mKinds, this, mPage->openingEndcapStyles());
}

KyDbObjectId QorUiFvWsDefaultOes::selectedRowStyleId()
{
  const int selected = mKinds.GetNextItem(-1, LVNI_SELECTED);
  KyDbObjectId id;
  if (mPage)
    mPage->openingEndcapStyles().getIdByName(
        mKinds.GetItemText(selected < 0 ? 0 : selected, 1).GetString(), id);
  return id;
}

void QorUiFvWsDefaultOes::writeBack()
{
  // A row whose text names no known style is passed over, so the page keeps that kind's earlier
  // default.
  qorReadCellChoices(mKinds, mPage->rows(), mPage->openingEndcapStyles(),
                     [this](int kind, KyDbObjectId id) { mPage->setKindDefault(kind, id); });
}

void QorUiFvWsDefaultOes::onWallEndcapChosen()
{
  const int chosen = mWallEndcapBox.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  // The box's position is used directly as an index into endcapStyles(), so the box must keep the
  // order of the list it was filled from.
  if (!mPage || chosen == CB_ERR || !mPage->endcapStyles().getAt(chosen, name, id))
    return;
  mPage->setWallEndcapStyle(id);
  mPage->SetModified(TRUE);
  mPage->preview(selectedRowStyleId());
}

void QorUiFvWsDefaultOes::onNew()
{
  QorDictOpeningEndcapStyle styles(qorWorkingDatabase());
  if (!mPage || !styles.isValid(false))
    return;
  const std::string name = qorNewOpeningEndcapStyleName(styles, qorEdifexText(kNewStyleName));
  std::unique_ptr<KyDbObject> made = styles.createRecord();
  auto* style = QorDbOpeningEndcapStyle::cast(made.get());
  if (!style)
    return;
  style->setDatabaseDefaults(qorWorkingDatabase());
  // The record enters the dictionary before the sheet opens, because the sheet works on an id. The
  // pointer has been moved away here, so the id is fetched by name next.
  if (styles.setAt(name.c_str(), std::move(made)) != Kymo::eOk)
    return;
  KyDbObjectId id;
  if (styles.getAt(name.c_str(), id) != Kymo::eOk)
    return;
  if (runOpeningEndcapStyleSheet(this, id) != IDOK) {
    // Nothing refers to a style made a moment ago unless the sheet gave it away.
    qorPurgeDictionaryRecord(styles, id);
    return;
  }
  std::string chosen;
  // The guard's scope ends with this statement, so the style is closed again before the rename
  // below.
  if (KyDbOpenGuard<QorDbOpeningEndcapStyle> named(id, KyDbOpenMode::eForRead); named)
    chosen = named->recordName();
  // If the record was stored as "New" and came back from the sheet as "Brick", the dictionary
  // entry is renamed from "New" to "Brick". A refusal is only reported, and the page's list is
  // still refilled.
  if (!chosen.empty() && chosen != name && !styles.renameRecord(name.c_str(), chosen.c_str()))
    qorPrintMessage(qorEdifexAppName(), kRenameRefused);
  mPage->refillOpeningEndcapStyles(styles);
}

void QorUiFvWsDefaultOes::onEdit()
{
  const int row = mKinds.GetNextItem(-1, LVNI_SELECTED);
  QorDictOpeningEndcapStyle styles(qorWorkingDatabase());
  KyDbObjectId id;
  // Unlike selectedRowStyleId, this doesn't fall back to row 0: with no row selected, or a row
  // whose style name is unknown, no sheet opens.
  if (!mPage || row < 0 || !styles.isValid(false) ||
      !mPage->openingEndcapStyles().getIdByName(mKinds.GetItemText(row, 1).GetString(), id))
    return;
  runOpeningEndcapStyleSheet(this, id);
}
