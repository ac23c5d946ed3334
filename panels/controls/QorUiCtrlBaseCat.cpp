// QorUiCtrlBaseCat.cpp - row writing, selection and renaming shared by the
// category control's views.
#include "QorUiCtrlBaseCat.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorCategoryDataController.h"
#include "QorCategoryEditors.h"
#include "QorCommonImages.h"
#include "QorPanelsApp.h"
#include "QorUiControlHelpers.h"

namespace {

/// A check box image with its gap: its height plus 2 pixels.
constexpr int kCheckWidth = 16 + 2;

/// The value column of two headerless columns keeps this much as the view narrows.
constexpr int kNarrowestValueColumn = 20;

/// The view's own state images and their mask.
constexpr UINT kStateImagesBitmap = 22716;
constexpr UINT kStateImagesMask = 22717;

} // namespace

// There are at least two columns, the name and the value, and the code below relies on it:
// setColumnWidths divides by the number of columns after the first.
QorUiCtrlBaseCat::QorUiCtrlBaseCat(int columns) : mColumns(columns < 2 ? 2 : columns)
{
  const KyAfxResourceScope resources(kyWinResourceModule(qorPanelsAppName().c_str()));
  qorCreateImageList(mOwnImages, kStateImagesBitmap, kStateImagesMask, 16);
}

// Fills the five slots that stateImage() reads: expanded, collapsed, empty box, ticked box and
// default. The answer is the index of the expanded image. A null list means the view's own images,
// numbered 0 to 4.
int QorUiCtrlBaseCat::setStateImages(CImageList* images, int first)
{
  CImageList* shown = images ? images : &mOwnImages;
  // Before the window exists only the indexes are recorded; the list is not attached to anything
  // here.
  if (GetSafeHwnd())
    SetImageList(shown, LVSIL_SMALL);
  if (!images) {
    mStateImages = {0, 1, 2, 3, 4};
    return mStateImages[kStateExpanded];
  }
  if (first == -1) {
    // Expanded, collapsed, empty box, ticked box, default.
    const QorCommonImages shared;
    int slot = 0;
    // The order of the icons is the order of the slots. Each call with -1 adds the five pictures
    // to the caller's list again, so it should be made once for a list.
    for (const int icon : {16, 15, 12, 11, 23})
      mStateImages[static_cast<std::size_t>(slot++)] = images->Add(shared.getIconHandle(icon));
    return mStateImages[kStateExpanded];
  }
  // The caller's images follow each other: with first 20 the slots become 20 to 24.
  for (int slot = 0; slot < 5; ++slot)
    mStateImages[static_cast<std::size_t>(slot)] = first + slot;
  return first;
}

void QorUiCtrlBaseCat::styleChanged(DWORD oldStyle, DWORD newStyle)
{
  // XOR leaves the header bit only when it differs between the two styles, so a change of other
  // bits does nothing.
  if (!((oldStyle ^ newStyle) & CATS_HEADER) || !GetSafeHwnd())
    return;
  if (newStyle & CATS_HEADER)
    ModifyStyle(LVS_NOCOLUMNHEADER, 0);
  else
    ModifyStyle(0, LVS_NOCOLUMNHEADER);
}

// The first column gets its share, cut to whole pixels, and the others split the rest evenly. With
// width 302, share 0.4 and four columns the first gets 120, which leaves 182: 60 for each of the
// others and a remainder of 2, so the last becomes 62.
void QorUiCtrlBaseCat::setColumnWidths(int width, double share)
{
  const int first = std::max(0, static_cast<int>(width * share));
  const int others = mColumns - 1;
  const int rest = std::max(0, width - first);
  const int even = rest / others;
  const int remainder = rest % others;
  const bool shown = !(GetStyle() & LVS_NOCOLUMNHEADER);
  const int last = (shown || mColumns > 2) && remainder ? even + remainder
                                                        : even - 2 * GetSystemMetrics(SM_CXBORDER);
  const CHeaderCtrl* header = GetHeaderCtrl();
  // The first call inserts the columns with the titles known so far; later calls only resize them.
  const bool make = !header || header->GetItemCount() == 0;
  for (int column = 0; column < mColumns; ++column) {
    const int size = column == 0 ? first : column == mColumns - 1 ? last : even;
    if (make)
      InsertColumn(column, titleOf(column).c_str(), LVCFMT_LEFT, size);
    else
      SetColumnWidth(column, size);
  }
}

std::string QorUiCtrlBaseCat::titleOf(int column) const
{
  return column < static_cast<int>(mTitles.size()) ? mTitles[static_cast<std::size_t>(column)] : "";
}

// The title is kept as well as shown, so that one set before the columns exist is used when
// setColumnWidths inserts them.
void QorUiCtrlBaseCat::setColumnText(int column, const std::string& text)
{
  if (column < 0 || column >= mColumns)
    return;
  if (static_cast<int>(mTitles.size()) <= column)
    mTitles.resize(static_cast<std::size_t>(column) + 1);
  mTitles[static_cast<std::size_t>(column)] = text;
  QorUiListCtrl::setColumnText(column, text);
}

std::string QorUiCtrlBaseCat::getDisplayText(const CCatDisplayItem* item) const
{
  return item ? item->getLabel() : std::string();
}

// A check box wins over a button or list image, and either the item or its value cell can ask for
// one. A button or image cell without a picture of its own gets the default image, any other cell
// -1 for none.
int QorUiCtrlBaseCat::valueImage(const CCatDisplayItem& item) const
{
  const CCatDataSubItem& cell = item.getSubItem(kCatValueCell);
  if ((item.itemFlags | cell.getFlags()) & CATF_CHECKBOX)
    return item.checked ? stateImage(kStateBoxTicked) : stateImage(kStateBoxEmpty);
  if (cell.getFlags() & (CATF_BUTTON | CATF_IMAGELIST))
    return cell.getImage() >= 0 ? cell.getImage() : stateImage(kStateDefault);
  return -1;
}

// The row's item data is the item's address, which itemAt casts back, so the item must stay alive
// as long as its row. InsertItem writes only the first column; rewriteRow fills the others once
// the row has its place.
int QorUiCtrlBaseCat::insertRow(int index, CCatDisplayItem* item)
{
  LVITEM row = {};
  row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE | LVIF_INDENT;
  row.iItem = index;
  row.iIndent = getIndent();
  const std::string name = getDisplayText(item);
  row.pszText = const_cast<char*>(name.c_str());
  row.lParam = reinterpret_cast<LPARAM>(item);
  row.iImage = item->image >= 0 ? item->image : stateImage(kStateDefault);
  const int at = InsertItem(&row);
  if (at >= 0)
    rewriteRow(*item, at);
  return at;
}

void QorUiCtrlBaseCat::rewriteRow(const CCatDisplayItem& item, int row)
{
  SetItemText(row, 0, getDisplayText(&item).c_str());
  rewriteValueCell(item, row);
  // Extra cell n stands in column n + 2, after the name and the value. With four columns cells 0
  // and 1 are shown, and further ones have no column.
  for (int n = 0; n < item.getSubItemCount() && n + 2 < getColumnCount(); ++n) {
    const std::string text =
        controller() ? controller()->cellText(item, n) : qorCatCellText(item, n);
    SetItemText(row, n + 2, text.c_str());
  }
}

void QorUiCtrlBaseCat::rewriteValueCell(const CCatDisplayItem& item, int row)
{
  LVITEM cell = {};
  cell.mask = LVIF_TEXT | LVIF_IMAGE;
  cell.iItem = row;
  cell.iSubItem = 1;
  // The text must outlive the SetItem call, since the cell holds only a pointer to it.
  const std::string text = controller() ? controller()->cellText(item, kCatValueCell)
                                        : qorCatCellText(item, kCatValueCell);
  cell.pszText = const_cast<char*>(text.c_str());
  cell.iImage = valueImage(item);
  SetItem(&cell);
}

void QorUiCtrlBaseCat::updateRowImage(const CCatDisplayItem& item)
{
  // An item that has no row in this view at the moment needs no update.
  const int row = findRow(&item);
  if (row < 0)
    return;
  LVITEM image = {};
  image.mask = LVIF_IMAGE;
  image.iItem = row;
  image.iImage = item.image >= 0 ? item.image : stateImage(kStateDefault);
  SetItem(&image);
  UpdateWindow(m_hWnd);
}

void QorUiCtrlBaseCat::selectRow(int row)
{
  // Index -1 addresses every row, so the old selection and focus go before the new row gets them.
  // A negative row just clears both.
  SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row >= 0)
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

CEdit* QorUiCtrlBaseCat::startRenaming(const CCatDisplayItem& item)
{
  const int row = findRow(&item);
  // EditLabel sends LVN_BEGINLABELEDIT, which onListNotify passes to the controller; if that
  // refuses, the result is null.
  return row >= 0 ? EditLabel(row) : nullptr;
}

CEdit* QorUiCtrlBaseCat::labelEdit() const
{
  return FromHandleAs<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}

// ---- what the user does --------------------------------------------------------

CCatDisplayItem* QorUiCtrlBaseCat::itemAt(int row) const
{
  // A category row gives null too, because its data must not be read as an item. Callers use null
  // for "no item here" and ask isCategoryRow when they need to tell the cases apart.
  if (row < 0 || row >= GetItemCount() || isCategoryRow(row))
    return nullptr;
  return reinterpret_cast<CCatDisplayItem*>(GetItemData(row));
}

// The offset from the row's left edge, not from the window's. Column c + 1 gives the right edge of
// column c, also for the last column.
int QorUiCtrlBaseCat::columnLeft(int column) const
{
  int left = 0;
  for (int c = 0; c < column; ++c)
    left += GetColumnWidth(c);
  return left;
}

void QorUiCtrlBaseCat::toggleCheck(int row)
{
  CCatDisplayItem* item = itemAt(row);
  if (!item || !(item->itemFlags & CATF_CHECKBOX) || !mController)
    return;
  // The view does not change the mark itself; the controller gets the new state together with this
  // view and row.
  mController->setChecked(*item, !item->checked, this, row);
}

BOOL QorUiCtrlBaseCat::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (header && header->code == NM_CUSTOMDRAW && !mExtendedStylesSet) {
    // Set at the first paint: by then a dialog's own view has its window.
    mExtendedStylesSet = true;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP |
                     LVS_EX_SUBITEMIMAGES);
  }
  if (header && header->code == NM_CUSTOMDRAW && !theme()) {
    // The themed list draws plainly without a theme; the category views
    // still draw their own cells.
    QorUiListCtrl::OnChildNotify(message, wParam, lParam, result);
    // This answer replaces the one the base class has just stored, since it is the one that asks
    // for the drawing of rows and cells.
    const LRESULT answer = plainDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    if (result)
      *result = answer;
    return TRUE;
  }
  LRESULT answer = 0;
  // Without a controller, or for a notification that onListNotify does not take, the base class
  // decides.
  if (!header || !mController || !onListNotify(*header, answer))
    return QorUiListCtrl::OnChildNotify(message, wParam, lParam, result);
  if (result)
    *result = answer;
  return TRUE;
}

bool QorUiCtrlBaseCat::onListNotify(const NMHDR& header, LRESULT& result)
{
  switch (header.code) {
  case LVN_ITEMCHANGING: {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const bool selecting =
        (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
    const CCatDisplayItem* item = itemAt(change.iItem);
    // TRUE refuses the change. Only a row that is about to become selected is refused; losing the
    // selection is let through.
    result = selecting && item && (item->itemFlags & CATF_NOSELECT) ? TRUE : FALSE;
    return true;
  }
  case LVN_ITEMCHANGED:
    onItemChanged(reinterpret_cast<const NMLISTVIEW&>(header));
    return true;
  case NM_CLICK:
    onClick(reinterpret_cast<const NMITEMACTIVATE&>(header));
    return true;
  case NM_DBLCLK:
    onDoubleClick(reinterpret_cast<const NMITEMACTIVATE&>(header));
    return true;
  case LVN_BEGINLABELEDIT: {
    const auto& info = reinterpret_cast<const NMLVDISPINFO&>(header);
    // The list reads TRUE as "do not edit", so the controller's consent is turned round here. For
    // LVN_ENDLABELEDIT TRUE means that the new text is accepted.
    result = mController->beginLabelEdit(this, itemAt(info.item.iItem)) ? FALSE : TRUE;
    return true;
  }
  case LVN_ENDLABELEDIT:
    result = onEndLabelEdit(reinterpret_cast<const NMLVDISPINFO&>(header)) ? TRUE : FALSE;
    return true;
  default:
    return false;
  }
}

void QorUiCtrlBaseCat::onItemChanged(const NMLISTVIEW& change)
{
  if (!(change.uChanged & LVIF_STATE))
    return;
  const bool now = change.uNewState & LVIS_SELECTED;
  // A change of the focus alone ends here, as the controller is told only about the selection.
  if (now == static_cast<bool>(change.uOldState & LVIS_SELECTED))
    return;
  CCatDisplayItem* item = itemAt(change.iItem);
  // The bits that differ: from 0 to selected and focused both are set, while a row that already
  // had the focus reports only the selected bit.
  const UINT changed = change.uNewState ^ change.uOldState;
  if (!now) {
    if (item)
      mController->rowDeselected(*item);
    return;
  }
  if (item)
    mController->rowSelected(*this, *item, changed);
  else if (isCategoryRow(change.iItem))
    mController->categorySelected(GetItemText(change.iItem, 0).GetString(), changed);
}

void QorUiCtrlBaseCat::onClick(const NMITEMACTIVATE& click)
{
  const int row = click.iItem;
  if (row < 0)
    return;
  LVHITTESTINFO hit;
  hit.pt = click.ptAction;
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // A click on a category's icon opens or closes it and does nothing else.
  if (hit.iSubItem == 0 && (hit.flags & LVHT_ONITEMICON) && toggleCategory(row))
    return;
  CCatDisplayItem* item = itemAt(row);
  if (!item)
    return;
  if (item->itemFlags & CATF_NOSELECT) {
    // Column 0 draws no focus rectangle, so none appears on a row that can't be selected.
    mFocusedColumn = 0;
    return;
  }
  mFocusedColumn = hit.iSubItem;
  // The check box image sits at the start of the value cell.
  if (hit.iSubItem == 1 && hit.pt.x - cellRect(row, 1).left < kCheckWidth)
    toggleCheck(row);
  if (hit.iSubItem == 0) {
    const std::uint32_t nameFlags = item->getSubItem(kCatNameCell).getFlags();
    // A name cell with no flags, or only the one for renaming, opens no editor on a click. Names
    // are renamed by label editing instead.
    if (nameFlags == 0 || nameFlags == CATF_RENAME)
      return;
    editCell(row, 0);
    mFocusedColumn = 0;
    return;
  }
  editCell(row, hit.iSubItem);
  RECT bounds;
  // The row is repainted because the focus rectangle may have moved to another of its cells.
  if (GetItemRect(row, &bounds, LVIR_BOUNDS))
    InvalidateRect(m_hWnd, &bounds, FALSE);
}

// Built from the whole row's bounds, which move with horizontal scrolling, and the column widths.
// This gives column 0 its own cell, where the list's subitem rectangle would cover the entire row.
RECT QorUiCtrlBaseCat::cellRect(int row, int column) const
{
  RECT bounds = {};
  GetItemRect(row, &bounds, LVIR_BOUNDS);
  const int left = bounds.left + columnLeft(column);
  return RECT{left, bounds.top, left + GetColumnWidth(column), bounds.bottom};
}

void QorUiCtrlBaseCat::editCell(int row, int column)
{
  if (!mController)
    return;
  // Open editors are closed before the item is looked up, so that the row is read as it stands
  // after closing.
  mController->closeEditors();
  CCatDisplayItem* item = itemAt(row);
  if (!item || column < 0 || column >= mColumns)
    return;
  // Scrolling the row into view moves it, so the rectangle is taken afterwards.
  EnsureVisible(row, FALSE);
  RECT rect = cellRect(row, column);
  if (column == 0) {
    mController->editSubItem(item->getSubItem(kCatNameCell), rect, this);
    return;
  }
  // Column 1 is the value, and columns 2, 3 and on are the extra cells 0, 1 and on. A column for
  // which the item has no cell opens nothing.
  const int n = column == 1 ? kCatValueCell : column - 2;
  if (n >= item->getSubItemCount())
    return;
  const std::uint32_t flags = column == 1 ? item->itemFlags | item->getSubItem(n).getFlags()
                                          : item->getSubItem(n).getFlags();
  // The editor leaves the check box free.
  if (flags & CATF_CHECKBOX)
    rect.left += kCheckWidth;
  if (column == 1)
    mController->editValue(*item, rect, this);
  else
    mController->editExtraSubItem(*item, n, rect, this);
}

void QorUiCtrlBaseCat::onDoubleClick(const NMITEMACTIVATE& click)
{
  LVHITTESTINFO hit;
  hit.pt = click.ptAction;
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (click.iItem < 0 || hit.iSubItem != 0)
    return;
  CCatDisplayItem* item = itemAt(click.iItem);
  if (!item) {
    // A double click on a category's icon is left out, because its first click has already toggled
    // the category in onClick.
    if (!(hit.flags & LVHT_ONITEMICON))
      toggleCategory(click.iItem);
    return;
  }
  if (hit.flags & LVHT_ONITEMICON)
    mController->notifyItem(CATN_ICONDBLCLK, item, item->image, reinterpret_cast<LPARAM>(item));
  else
    mController->notifyItem(CATN_DBLCLK, item, 0, 0);
}

bool QorUiCtrlBaseCat::onEndLabelEdit(const NMLVDISPINFO& info)
{
  CCatDisplayItem* item = itemAt(info.item.iItem);
  // The text is null when the user cancelled the edit.
  if (!item || !info.item.pszText || info.item.iSubItem != 0)
    return false;
  if (!mController->endLabelEdit(*item, info.item.pszText))
    return false;
  // Refreshing can change the rows, so the item's row is looked up again before it is selected.
  mController->refreshItem(*item);
  selectRow(findRow(item));
  return true;
}

bool QorUiCtrlBaseCat::onEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  switch (message) {
  case WM_COMMAND:
    result = 0;
    return mController->onButtonCommand(wParam, lParam) != 0;
  case WM_NOTIFY: {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The spin notifies its parent, which is this view; its steps are handed on to the edit box
    // while there is one.
    CWnd* edit = GetDlgItem(static_cast<int>(kCatEditorId));
    if (header->idFrom != kCatSpinId || header->code != UDN_DELTAPOS || !edit)
      return false;
    result = edit->SendMessage(WM_NOTIFY, wParam, lParam);
    return true;
  }
  case WM_VSCROLL:
  case WM_HSCROLL:
    // The spin's own steps are left to it; any other scrolling moves the
    // cells away from the editor.
    if (!lParam || ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != static_cast<int>(kCatSpinId))
      mController->closeEditors();
    // False even after closing the editors, so that the list still does the scrolling.
    return false;
  default:
    return false;
  }
}

void QorUiCtrlBaseCat::onSize(int width)
{
  // The new width is stored on every call, also on those that return early, so the next call
  // compares with the right one. A negative old width marks the first size.
  const int old = std::exchange(mClientWidth, width);
  // Two headerless columns fill the view; the value column takes the change.
  if (old < 0 || old == width || mColumns != 2 || !(GetStyle() & LVS_NOCOLUMNHEADER))
    return;
  const int second = GetColumnWidth(1);
  if (width > old) {
    // Growing from 300 to 340 with a value column of 180 posts a width of 220. It is posted and so
    // takes effect after the current size message.
    PostMessage(LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(second + width - old, 0));
    return;
  }
  // Shrinking from 300 to 240 takes 60 off the value column, but never below 20. A column of 180
  // becomes 120, one of 50 becomes 20, and the name column then gets the remaining 220.
  const int narrowed = std::max(kNarrowestValueColumn, second - (old - width));
  SetColumnWidth(1, narrowed);
  SetColumnWidth(0, std::max(0, width - narrowed));
}

// The column whose right edge lies within one border width of the point, else -1. Dragging works
// only with grid lines shown, on a row, and for the first four columns.
int QorUiCtrlBaseCat::borderAt(POINT at) const
{
  LVHITTESTINFO hit;
  hit.pt = at;
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (!mGridLines || hit.iItem < 0)
    return -1;
  RECT bounds;
  GetItemRect(hit.iItem, &bounds, LVIR_BOUNDS);
  const int border = GetSystemMetrics(SM_CXBORDER);
  for (int column = 0; column < std::min(mColumns, 4); ++column)
    if (std::abs(at.x - (bounds.left + columnLeft(column + 1))) <= border)
      return column;
  return -1;
}

// Keeps the line at least one indent right of the column's start, plus one more for column 0, and
// one indent inside the view's right edge. With a row at 0, an indent of 16 and a view 300 wide,
// column 0 can be dragged from 32 to 284. The max keeps the upper limit from falling below the
// lower one, which std::clamp requires.
int QorUiCtrlBaseCat::clampedDrag(int x) const
{
  RECT client;
  GetClientRect(&client);
  const int left = mDragRow.left + columnLeft(mDragColumn) + (mDragColumn == 0 ? mIndent : 0);
  return std::clamp(x, left + mIndent, std::max<int>(left + mIndent, client.right - mIndent));
}

// Inverting the same pixels twice restores them. Each line drawn must therefore be inverted once
// more at the same mDragX before that changes or the drag ends.
void QorUiCtrlBaseCat::invertDragLine()
{
  HDC dc = GetDC(m_hWnd);
  PatBlt(dc, mDragX, mDragRow.top, 1, mDragRow.bottom - mDragRow.top, DSTINVERT);
  ReleaseDC(m_hWnd, dc);
}

bool QorUiCtrlBaseCat::onBorderMessage(UINT message, LPARAM lParam)
{
  const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
  case WM_SETCURSOR: {
    // WM_SETCURSOR carries no position in its parameters, so the cursor is asked for it. During a
    // drag the sizing cursor stays wherever the mouse is.
    POINT cursor;
    GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    if (!mDraggingBorder && borderAt(cursor) < 0)
      return false;
    SetCursor(mSizeCursor);
    return true;
  }
  case WM_LBUTTONDOWN: {
    const int column = borderAt(at);
    if (column < 0)
      return false;
    LVHITTESTINFO hit;
    hit.pt = at;
    SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // The row's bounds are kept for the whole drag: the line is drawn over this row only, and the
    // limits are measured from its left edge.
    GetItemRect(hit.iItem, &mDragRow, LVIR_BOUNDS);
    mDraggingBorder = true;
    mDragColumn = column;
    mDragX = clampedDrag(at.x);
    // With the capture, the moves and the button's release arrive even when the mouse leaves the
    // view.
    SetCapture();
    SetCursor(mSizeCursor);
    invertDragLine();
    return true;
  }
  case WM_MOUSEMOVE:
    if (!mDraggingBorder)
      return false;
    // The old line is removed before the position changes, and the new one is drawn after it.
    invertDragLine();
    mDragX = clampedDrag(at.x);
    invertDragLine();
    return true;
  case WM_LBUTTONUP: {
    if (!mDraggingBorder)
      return false;
    invertDragLine();
    mDraggingBorder = false;
    ReleaseCapture();
    SetCursor(mArrowCursor);
    // The width runs from the column's left edge to the line. A drop at 140 in column 0 of a row
    // starting at 0 gives 140, and in a view 300 wide the second column then takes 160.
    const int width = clampedDrag(at.x) - (mDragRow.left + columnLeft(mDragColumn));
    SetColumnWidth(mDragColumn, width);
    RECT client;
    GetClientRect(&client);
    // Two columns without a header share the view: the second takes the rest.
    if (mDragColumn == 0 && mColumns == 2 && (GetStyle() & LVS_NOCOLUMNHEADER))
      SetColumnWidth(1, std::max(0, static_cast<int>(client.right) - width));
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return true;
  }
  default:
    return false;
  }
}

// The order matters. The open editor's messages come first, then the borders, so that a press on a
// border starts a drag and does not select a row. Keys and presses come after these, and what none
// of them takes goes to the base class.
LRESULT QorUiCtrlBaseCat::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (LRESULT result = 0; mController && onEditorMessage(message, wParam, lParam, result))
    return result;
  if (onBorderMessage(message, lParam))
    return message == WM_SETCURSOR ? TRUE : 0;
  if (message == WM_SIZE) {
    // The list handles its new size first, before the columns are fitted to it.
    const LRESULT done = QorUiListCtrl::WindowProc(message, wParam, lParam);
    onSize(LOWORD(lParam));
    return done;
  }
  if (message == WM_KEYDOWN && mController && onKeyDown(static_cast<UINT>(wParam)))
    return 0;
  if (message == WM_LBUTTONDOWN && mController && onButtonDown(lParam))
    return 0;
  return QorUiListCtrl::WindowProc(message, wParam, lParam);
}

bool QorUiCtrlBaseCat::onButtonDown(LPARAM at)
{
  LVHITTESTINFO hit;
  hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  const CCatDisplayItem* item = itemAt(hit.iItem);
  // Taking the press here keeps it from the list, so the row selected before stays selected.
  if (!item || !(item->itemFlags & CATF_NOSELECT))
    return false;
  // An unselectable row takes nothing from the click but the focus.
  SetFocus();
  return true;
}

bool QorUiCtrlBaseCat::onKeyDown(UINT key)
{
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  const int last = GetItemCount() - 1;
  switch (key) {
  case VK_SPACE:
    onSpace(focused);
    return true;
  case VK_LEFT:
  case VK_RIGHT: {
    // The column stops at both ends and does not wrap round.
    mFocusedColumn = std::clamp(mFocusedColumn + (key == VK_LEFT ? -1 : 1), 0, mColumns - 1);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    notifyKey(focused, key);
    return true;
  }
  case VK_DOWN:
    // Without a focused row the target is row 0. In an empty list last is -1, where moveSkipping
    // finds no item and leaves the key to the list.
    return moveSkipping(std::min(focused + 1, last), 1);
  case VK_UP:
    return moveSkipping(std::max(focused - 1, 0), -1);
  case VK_HOME:
    return moveSkipping(0, 1);
  case VK_END:
    return moveSkipping(last, -1);
  default:
    // The owner hears every other key (Insert, Delete...) and the list still handles it.
    notifyKey(focused, key);
    return false;
  }
}

void QorUiCtrlBaseCat::notifyKey(int row, UINT key)
{
  // Ctrl counts 2 and Shift 4, in the high word above the key. Ctrl with Delete (0x2E) gives
  // 0x2002E. The item is null on a category row or without a focused row.
  const int modifiers =
      (GetKeyState(VK_CONTROL) & 0x8000 ? 2 : 0) | (GetKeyState(VK_SHIFT) & 0x8000 ? 4 : 0);
  mController->notifyItem(CATN_KEYDOWN, itemAt(row), 0,
                          static_cast<LPARAM>(modifiers << 16 | static_cast<int>(key)));
}

void QorUiCtrlBaseCat::onSpace(int row)
{
  CCatDisplayItem* item = itemAt(row);
  // Space toggles only a check box that has no value of its own. One with a value goes on to the
  // cell's editor below.
  if (item && (item->itemFlags & CATF_CHECKBOX) && item->getType() == VT_EMPTY) {
    toggleCheck(row);
    return;
  }
  if (isCategoryRow(row)) {
    toggleCategory(row);
    return;
  }
  if (item && mFocusedColumn == 0)
    mController->renameItem(*item, this);
  else if (item)
    editCell(row, mFocusedColumn);
}

// False leaves the move to the list itself, which is the usual case of a target that can be
// selected or is a category. If rows 3 and 4 can't be selected, moving down to 3 with step 1
// selects row 5 instead. Category rows also end the search, since itemAt gives null for them.
bool QorUiCtrlBaseCat::moveSkipping(int target, int step)
{
  const CCatDisplayItem* item = itemAt(target);
  if (!item || !(item->itemFlags & CATF_NOSELECT))
    return false;
  for (int row = target; row >= 0 && row < GetItemCount(); row += step) {
    const CCatDisplayItem* reached = itemAt(row);
    if (!reached || !(reached->itemFlags & CATF_NOSELECT)) {
      selectRow(row);
      EnsureVisible(row, FALSE);
      return true;
    }
  }
  return true; // ran off the end: nothing is selected, the key is taken
}

// ---- drawing -------------------------------------------------------------------

LRESULT QorUiCtrlBaseCat::plainDraw(NMLVCUSTOMDRAW* draw)
{
  // Each stage comes only if the answer to an earlier one asked for it: the list for its rows, and
  // a row for its cells and for the call after painting.
  switch (draw->nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    return CDRF_NOTIFYITEMDRAW;
  case CDDS_ITEMPREPAINT:
    return onItemPrePaint(draw);
  case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
    return onSubItemPrePaint(draw);
  case CDDS_ITEMPOSTPAINT:
    return onItemPostPaint(draw);
  default:
    return CDRF_DODEFAULT;
  }
}

LRESULT QorUiCtrlBaseCat::onItemPrePaint(NMLVCUSTOMDRAW* draw)
{
  // The base class's answer is kept and the two requests are added. Without them onSubItemPrePaint
  // and onItemPostPaint would not be called.
  return QorUiListCtrl::onItemPrePaint(draw) | CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
}

bool QorUiCtrlBaseCat::isGrayed(const CCatDisplayItem& item, int column) const
{
  // A disabled view greys every cell, whatever the flags of its items.
  if (!IsWindowEnabled())
    return true;
  if (column == 0) {
    if (item.itemFlags & CATF_GRAYNAME)
      return true;
    const std::uint32_t valueFlags = item.getSubItem(kCatValueCell).getFlags();
    return ((item.itemFlags == valueFlags ? valueFlags : item.itemFlags) & CATF_GRAYED) != 0;
  }
  const int n = column == 1 ? kCatValueCell : column - 2;
  // An extra column for which the item has no cell is not grey.
  return n < item.getSubItemCount() && (item.getSubItem(n).getFlags() & CATF_GRAYED);
}

LRESULT QorUiCtrlBaseCat::onSubItemPrePaint(NMLVCUSTOMDRAW* draw)
{
  const LRESULT answer = QorUiListCtrl::onSubItemPrePaint(draw);
  const CCatDisplayItem* item = itemAt(static_cast<int>(draw->nmcd.dwItemSpec));
  // The grey goes in after the base class has run, so that it replaces the text colour set there.
  if (item && isGrayed(*item, draw->iSubItem))
    getDisabledTextColor(draw->clrText);
  return answer;
}

// Answers the previous setting. The lines also decide whether column borders can be dragged, as
// borderAt finds none without them.
bool QorUiCtrlBaseCat::setGridLines(bool on)
{
  const bool old = std::exchange(mGridLines, on);
  if (old != on && GetSafeHwnd())
    InvalidateRect(m_hWnd, nullptr, TRUE);
  return old;
}

void QorUiCtrlBaseCat::drawGridLines(HDC dc, int row)
{
  const int border = GetSystemMetrics(SM_CXBORDER);
  HPEN pen = CreatePen(PS_SOLID, border, lightColor());
  HGDIOBJ old = SelectObject(dc, pen);
  // Called while the grid pen is selected, so a view's own lines come out in the same colour.
  drawCategoryLines(dc, row);
  RECT bounds;
  GetItemRect(row, &bounds, LVIR_BOUNDS);
  // Two columns without a header fill the view: the last needs no line.
  const bool every = !(GetStyle() & LVS_NOCOLUMNHEADER) || mColumns > 2;
  int end = bounds.left;
  for (int column = 0; column < mColumns - (every ? 0 : 1); ++column) {
    end = bounds.left + columnLeft(column + 1);
    // The line takes the last pixel inside the column. The horizontal one below likewise uses the
    // row's last pixel line, so neighbouring rows do not paint over it.
    MoveToEx(dc, end - 1, bounds.top, nullptr);
    LineTo(dc, end - 1, bounds.bottom);
  }
  RECT client;
  GetClientRect(&client);
  MoveToEx(dc, bounds.left, bounds.bottom - 1, nullptr);
  LineTo(dc, every ? end : client.right, bounds.bottom - 1);
  // A pen can't be deleted while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pen);
}

LRESULT QorUiCtrlBaseCat::onItemPostPaint(NMLVCUSTOMDRAW* draw)
{
  const LRESULT answer = QorUiListCtrl::onItemPostPaint(draw);
  const int row = static_cast<int>(draw->nmcd.dwItemSpec);
  // Lines and focus rectangle are drawn after the cells, which would otherwise paint over them.
  if (mGridLines)
    drawGridLines(draw->nmcd.hdc, row);
  const bool focused = GetItemState(row, LVIS_FOCUSED) != 0;
  // Column 0 gets no rectangle, and neither does a cell while the controller's editor has the
  // keyboard focus.
  if (mFocusedColumn != 0 && focused && !(mController && mController->isEditorFocused())) {
    RECT cell = cellRect(row, mFocusedColumn);
    const int border = GetSystemMetrics(SM_CXBORDER);
    InflateRect(&cell, -border, -border);
    DrawFocusRect(draw->nmcd.hdc, &cell);
  }
  return answer;
}

bool QorUiCtrlBaseCat::onItemMenu(int row, POINT screen)
{
  if (!mController)
    return false;
  // The pointer refers to this call's own parameter, so the receiver must read the point before
  // notifyItem returns.
  const auto point = reinterpret_cast<LPARAM>(&screen);
  if (row < 0) {
    mController->notifyItem(CATN_CONTEXTMENU, nullptr, 0, point);
    return true;
  }
  // A category is only selected; no menu is asked for.
  if (isCategoryRow(row)) {
    selectRow(row);
    return true;
  }
  CCatDisplayItem* item = itemAt(row);
  // The owner is asked first, and any answer but 0 ends the matter there. Otherwise the row is
  // selected before the menu request, so that the menu acts on the row clicked.
  if (!item || mController->notifyItem(CATN_ITEMCONTEXTMENU, item, 0, 0) != 0 ||
      (item->itemFlags & CATF_NOSELECT))
    return true;
  selectRow(row);
  mController->notifyItem(CATN_CONTEXTMENU, item, 0, point);
  return true;
}
