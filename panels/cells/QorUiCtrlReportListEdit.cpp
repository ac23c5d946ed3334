// QorUiCtrlReportListEdit.cpp - the report list for cells as the user works
// it: names and cells edited in place, one edit applied to every selected
// row, rows inserted and deleted, a row copied and pasted through the cell
// clipboard format, and undo and redo by snapshots of the whole table.
#include <cctype>

#include "KyWinClipboard.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorUiCtrlReportListImp.h"

namespace {

enum QorUiReportListText : unsigned { kClipboardBusy = 23404 };

bool reportKeyDown(int key)
{
  return GetKeyState(key) < 0;
}

/// The letter of a Ctrl+letter character (as the keyboard gives it, or as
/// the letter with Ctrl held); 0 for any other.
char reportControlLetter(UINT character)
{
  if (character >= 1 && character <= 26)
    return static_cast<char>('a' + character - 1);
  if (reportKeyDown(VK_CONTROL) && character < 128 && std::isalpha(static_cast<int>(character)))
    return static_cast<char>(std::tolower(static_cast<int>(character)));
  return 0;
}

/// The clipboard opened for the list and closed again on every way out.
class QorReportClipboard {
public:
  explicit QorReportClipboard(HWND owner) : mOpen(::OpenClipboard(owner) != FALSE)
  {
    if (!mOpen)
      qorShowWarning(qorPanelsText(kClipboardBusy).c_str());
  }
  ~QorReportClipboard()
  {
    if (mOpen)
      ::CloseClipboard();
  }
  QorReportClipboard(const QorReportClipboard&) = delete;
  QorReportClipboard& operator=(const QorReportClipboard&) = delete;
  explicit operator bool() const { return mOpen; }

private:
  bool mOpen;
};

} // namespace

// ---- undo records

void QorUiCtrlReportListForCellImp::record(const char* action)
{
  undo.beginRecord(action);
  table->archiveTable(undo);
  undo.close();
}

void QorUiCtrlReportListForCellImp::commit()
{
  undo.commitRecord();
  reportChanged();
}

void QorUiCtrlReportListForCellImp::discard()
{
  undo.discardRecord();
}

void QorUiCtrlReportListForCellImp::undoStep()
{
  if (undo.undoCount() == 0)
    return;
  undo.beginUndo();
  table->archiveTable(undo);
  undo.readUndo();
  table->archiveTable(undo);
  undo.endUndo();
  reportChanged();
  refresh();
}

void QorUiCtrlReportListForCellImp::redoStep()
{
  if (undo.redoCount() == 0)
    return;
  undo.beginRedo();
  table->archiveTable(undo);
  undo.readRedo();
  table->archiveTable(undo);
  undo.endRedo();
  reportChanged();
  refresh();
}

// ---- cells and names

int QorUiCtrlReportListForCellImp::runEditor(int row, int listColumn)
{
  QorUiCellBase* cell = cellAt(row, listColumn);
  if (!cell) {
    if (!detail && (listColumn == 0 || isInsertionRow(row)))
      editLabel(0);
    return 0;
  }
  cellEditing = true;
  const int result = cell->edit(list.m_hWnd, list.cellRect(row, listColumn));
  cellEditing = false;
  return result;
}

void QorUiCtrlReportListForCellImp::editCellInDetail(int row)
{
  if (row < 0 || isCellLocked(row, 1))
    return;
  record("edit item");
  if (runEditor(row, 1) != 1) {
    discard();
    return;
  }
  table->refreshRow(detailRow());
  InvalidateRect(list.m_hWnd, nullptr, TRUE);
  commit();
}

void QorUiCtrlReportListForCellImp::editCell(int row, int column)
{
  if (!hasWindow() || row < 0 || row >= list.GetItemCount())
    return;
  if (detail) {
    editCellInDetail(row);
    list.SetFocus();
    return;
  }
  const bool insertion = isInsertionRow(row);
  const bool selected = list.GetItemState(row, LVIS_SELECTED) != 0;
  const bool focused = list.GetItemState(row, LVIS_FOCUSED) != 0;
  if (isCellLocked(row, column)) {
    selectOnly(row, column);
    if (insertion)
      insertItem({});
  } else if (selected || focused) {
    setCurrentCell(row, column);
    if (!selected) {
      list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    } else if (column == 0 || insertion) {
      editLabel(0);
      return;
    } else {
      record("edit items");
      if (runEditor(row, column) != 1) {
        discard();
      } else {
        if (table->refreshRow(row))
          InvalidateRect(list.m_hWnd, nullptr, TRUE);
        // One edit for every selected row whose cell may take it.
        QorUiCellBase* edited = cellAt(row, column);
        for (int other = list.GetNextItem(-1, LVNI_SELECTED); other >= 0;
             other = list.GetNextItem(other, LVNI_SELECTED)) {
          QorUiCellBase* target = other == row ? nullptr : cellAt(other, column);
          if (!target || target == edited || isCellLocked(other, column))
            continue;
          target->copyFrom(edited, false);
          table->refreshRow(other);
        }
        InvalidateRect(list.m_hWnd, nullptr, TRUE);
        setCurrentCell(row, column);
        commit();
      }
    }
  } else {
    selectOnly(row, column);
    if (column == 0 || insertion)
      return;
    record("edit item");
    if (runEditor(row, column) != 1) {
      discard();
    } else {
      table->refreshRow(row);
      InvalidateRect(list.m_hWnd, nullptr, TRUE);
      commit();
    }
  }
  list.SetFocus();
}

void QorUiCtrlReportListForCellImp::editLabel(UINT character)
{
  if (!hasWindow() || detail)
    return;
  const int row = focusedRow();
  if (row < 0)
    return;
  selectOnly(row, 0);
  if (isCellLocked(row, 0)) {
    if (isInsertionRow(row))
      insertItem({});
    return;
  }
  list.SetFocus();
  CEdit* edit = list.EditLabel(row);
  if (!edit)
    return;
  if (character && character != ' ') {
    // The typed character replaces the name, as typing over a selection does.
    ::PostMessage(edit->m_hWnd, WM_CHAR, character, 0);
    return;
  }
  ::SetWindowText(edit->m_hWnd, itemText(row).c_str());
  ::SendMessage(edit->m_hWnd, EM_SETSEL, 0, -1);
}

void QorUiCtrlReportListForCellImp::onEndLabelEdit(const NMLVDISPINFO& info)
{
  const int row = info.item.iItem;
  if (info.item.pszText) {
    const std::string text = info.item.pszText;
    if (row >= 0 && row < table->rowCount()) {
      record("rename item");
      table->setRowLabel(row, text);
      commit();
    } else if (isInsertionRow(row)) {
      insertItem(text);
    }
  }
  labelEditing = false;
  const int shown = std::min(row, list.GetItemCount() - 1);
  if (shown >= 0)
    selectOnly(shown, 0);
  list.SetFocus();
}

// ---- rows

void QorUiCtrlReportListForCellImp::insertItem(const std::string& name)
{
  if (!allowInsert || detail)
    return;
  record("insert item");
  const int at = table->insertRow(table->rowCount(), name);
  table->setCurrentRow(table->rowCount());
  currentColumn = 0;
  if (hasWindow())
    list.SetItemState(at, 0, LVIS_SELECTED);
  refresh();
  reportInserted();
  commit();
}

void QorUiCtrlReportListForCellImp::deleteSelectedItems()
{
  if (!allowDelete || detail || !hasWindow())
    return;
  record("delete items");
  bool deleted = false;
  for (int row = table->rowCount() - 1; row >= 0; --row)
    if (list.GetItemState(row, LVIS_SELECTED)) {
      table->removeRow(row);
      list.DeleteItem(row);
      deleted = true;
    }
  if (deleted)
    reportDeleted();
  commit();
  refresh();
}

// ---- clipboard

void QorUiCtrlReportListForCellImp::copy()
{
  const int row = focusedRow();
  if (detail || row < 0 || row >= table->rowCount())
    return;
  QorReportClipboard clipboard(list.m_hWnd);
  if (!clipboard)
    return;
  ::EmptyClipboard();
  QorUiArchiveClipboard archive;
  archive.beginText();
  table->archiveRow(row, archive);
  archive.close();
  archive.beginBinary();
  table->archiveRow(row, archive);
  archive.close();
}

void QorUiCtrlReportListForCellImp::paste()
{
  const int focused = focusedRow();
  if (detail || focused < 0)
    return;
  {
    QorReportClipboard clipboard(list.m_hWnd);
    if (!clipboard)
      return;
    record("paste");
    QorUiArchiveClipboard archive;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0 && row < table->rowCount();
         row = list.GetNextItem(row, LVNI_SELECTED)) {
      archive.beginPaste();
      table->archiveRow(row, archive);
      archive.close();
      // The same block for every row: one refusal said is enough.
      if (archive.pasteRefused())
        break;
    }
  }
  commit();
  InvalidateRect(list.m_hWnd, nullptr, TRUE);
}

// ---- keys and the mouse

bool QorUiCtrlReportListForCellImp::onChar(UINT character)
{
  switch (reportControlLetter(character)) {
  case 'b':
    list.toggleDetail();
    return true;
  case 'z':
    undoStep();
    return true;
  case 'y':
    redoStep();
    return true;
  case 'c':
    if (detail)
      return false;
    copy();
    return true;
  case 'v':
    if (detail)
      return false;
    paste();
    return true;
  default:
    break;
  }
  if (character == ' ') {
    editCell(focusedRow(), currentColumn);
    return true;
  }
  const bool printable = character >= 32 && character != 127;
  if (!detail && printable && !reportKeyDown(VK_CONTROL) && !reportKeyDown(VK_MENU) &&
      currentColumn == 0) {
    editLabel(character);
    return true;
  }
  return false;
}

bool QorUiCtrlReportListForCellImp::onKeyDown(UINT key)
{
  if (key == VK_DELETE) {
    deleteSelectedItems();
    return true;
  }
  if (key != VK_LEFT && key != VK_RIGHT)
    return false;
  const int step = key == VK_LEFT ? -1 : 1;
  if (detail) {
    moveDetail(step);
  } else if (table->currentRow() >= 0) {
    setCurrentCell(table->currentRow(), currentColumn + step);
  }
  return true;
}

bool QorUiCtrlReportListForCellImp::onLeftButtonDown(WPARAM keys, LPARAM point)
{
  if ((keys & ~static_cast<WPARAM>(MK_LBUTTON)) || reportKeyDown(VK_SHIFT) ||
      reportKeyDown(VK_CONTROL) || reportKeyDown(VK_MENU) || labelEditing)
    return false;
  LVHITTESTINFO hit;
  hit.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  const int row = list.HitTest(&hit);
  if (row < 0)
    return false;
  int column = -1;
  for (int c = 0; c < labels().count() && column < 0; ++c) {
    const RECT cell = list.cellRect(row, c);
    if (hit.pt.x >= cell.left && hit.pt.x < cell.right)
      column = c;
  }
  if (column < 0)
    return false;
  const int oldRow = table->currentRow();
  const int oldColumn = currentColumn;
  {
    QorUiReportQuiet quiet(*this);
    const bool editableName = column == 0 && !detail && !isCellLocked(row, 0);
    if (!list.GetItemState(row, LVIS_SELECTED) || editableName)
      list.QorUiListCtrl::WindowProc(WM_LBUTTONDOWN, keys, point);
    // The click is over with its release before an editor opens, as the
    // list's own tracking of a click has it: the release is no click in the editor.
    MSG release;
    if (::PeekMessage(&release, list.m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE) &&
        GetCapture() == list.m_hWnd)
      ReleaseCapture();
    editCell(row, column);
  }
  reportMoved(oldRow, oldColumn);
  return true;
}

// ---- the control's editing operations

void QorUiCtrlReportListForCell::undo()
{
  mImp->undoStep();
}

void QorUiCtrlReportListForCell::redo()
{
  mImp->redoStep();
}

void QorUiCtrlReportListForCell::clearUndo()
{
  mImp->undo.clearUndo();
}

void QorUiCtrlReportListForCell::clearRedo()
{
  mImp->undo.clearRedo();
}

int QorUiCtrlReportListForCell::undoCount() const
{
  return mImp->undo.undoCount();
}

int QorUiCtrlReportListForCell::redoCount() const
{
  return mImp->undo.redoCount();
}

void QorUiCtrlReportListForCell::copy()
{
  mImp->copy();
}

void QorUiCtrlReportListForCell::paste()
{
  mImp->paste();
}

void QorUiCtrlReportListForCell::insertItem(const std::string& name)
{
  mImp->insertItem(name);
}

void QorUiCtrlReportListForCell::deleteSelectedItems()
{
  mImp->deleteSelectedItems();
}

void QorUiCtrlReportListForCell::editLabel(UINT character, UINT, UINT)
{
  mImp->editLabel(character);
}

void QorUiCtrlReportListForCell::editCell(int row, int column)
{
  mImp->editCell(row, column);
}
