// QorUiCtrlCmbInPlace.cpp - the in-place drop-down list of report list cells.
#include "QorUiCtrlCmbInPlace.h"

#include <algorithm>

#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorStrObjIdList.h"

namespace {

// Lays a drop-down list over one list cell and carries the chosen name back to the list.
// qorEditListCellInPlace places and creates the box, then adds the listener and fills in the
// names. Losing the focus makes the box send its choice and destroy its window, which in turn
// deletes the object. The listener decodes the record with qorCellEditOf, writes it into the rows
// with qorWriteCellEdit, and can collect the rows' choices with qorReadCellChoices.
constexpr int kDropDownHeight = 200;

} // namespace

QorUiCtrlCmbInPlace::QorUiCtrlCmbInPlace(int row, int column, std::string text, CListCtrl* list)
    : mRow(row), mColumn(column), mText(std::move(text)), mList(list)
{
}

void QorUiCtrlCmbInPlace::fill(const QorStrObjIdList& names)
{
  ResetContent();
  int widest = 0;
  HDC dc = ::GetDC(m_hWnd);
  for (int i = 0; i < names.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    names.getAt(i, name, id);
    AddString(name.c_str());
    SIZE extent{};
    if (dc && GetTextExtentPoint32(dc, name.c_str(), name.length(), &extent))
      widest = std::max(widest, int(extent.cx));
  }
  if (dc)
    ::ReleaseDC(m_hWnd, dc);
  // The cell's own name, else the first name it begins, from the top: a
  // search after item 0 would pass over a first name that begins the next
  // one ("Brick" before "Brick return"), and leaving the list commits its
  // choice. An empty cell selects nothing, so leaving it keeps it empty.
  if (!mText.empty()) {
    int found = FindStringExact(-1, mText.c_str());
    if (found == CB_ERR)
      found = FindString(-1, mText.c_str());
    // When neither search finds a name, found is CB_ERR (-1), which clears the selection, so
    // leaving the box reports nothing.
    SetCurSel(found);
  }
  SetDroppedWidth(UINT(widest));
}

// Sends a record shaped like the list's own end-of-label-edit notice. SendMessage returns only
// after the listener has handled it, so the record and its text can live on the stack; a listener
// that needs them later must copy them.
void QorUiCtrlCmbInPlace::tellListeners(const std::string& chosen)
{
  NMLVDISPINFO record{};
  record.hdr.hwndFrom = mList ? mList->m_hWnd : nullptr;
  record.hdr.idFrom = kQorInPlaceComboId;
  record.hdr.code = LVN_ENDLABELEDIT;
  record.item.mask = LVIF_TEXT;
  record.item.iItem = mRow;
  record.item.iSubItem = mColumn;
  std::string text = chosen;
  record.item.pszText = text.data();
  record.item.cchTextMax = int(text.size());
  for (CWnd* listener : mListeners)
    if (listener && listener->m_hWnd)
      listener->SendMessage(kQorEndCellEdit, 1, reinterpret_cast<LPARAM>(&record));
}

LRESULT QorUiCtrlCmbInPlace::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
    if (result != -1) {
      if (mList)
        SetFont(mList->GetFont(), TRUE);
      // The box closes on losing the focus, so it has to take it first. This waits for the base
      // class to have created the control.
      SetFocus();
    }
    return result;
  }
  case WM_KILLFOCUS: {
    const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
    // The choice is read and sent while the window still exists; with no selection the listeners
    // hear nothing.
    if (const int chosen = GetCurSel(); chosen != CB_ERR) {
      CString text;
      GetLBText(chosen, text);
      if (!text.IsEmpty() && GetParent())
        tellListeners(text.str());
    }
    // This leads to WM_NCDESTROY, which deletes the object, so no member may be touched
    // afterwards; the result returned is a local.
    DestroyWindow();
    return result;
  }
  case WM_NCDESTROY: {
    const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets, so the object can go once the base class has
    // handled it. The box must therefore be made with new.
    delete this;
    return result;
  }
  default:
    return CComboBox::WindowProc(message, wParam, lParam);
  }
}

void qorEditListCellInPlace(int row, int column, CListCtrl& list, CWnd* owner,
                            const QorStrObjIdList& names)
{
  CHeaderCtrl* header = list.GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  if (column >= columns || list.GetColumnWidth(column) <= 5)
    return;
  RECT bounds{};
  if (!list.GetItemRect(row, &bounds, LVIR_BOUNDS))
    return;
  RECT place = bounds;
  place.left = bounds.left + 4;
  // The cell starts after the widths of the columns before it. With bounds.left 0 and two columns
  // of 120, column 1 runs from 4 + 120 = 124 to 124 + 120 - 3 = 241.
  for (int before = 0; before < column; ++before)
    place.left += list.GetColumnWidth(before);
  place.right = place.left + list.GetColumnWidth(column) - 3;
  if (owner) {
    RECT client{};
    owner->GetClientRect(&client);
    place.right = std::min(place.right, client.right);
  }
  place.top = bounds.top - 3;
  // A combo box's creation height includes its dropped list, so the 200 pixels are room for the
  // names, not a taller cell.
  place.bottom = bounds.bottom + kDropDownHeight;
  auto* box = new QorUiCtrlCmbInPlace(row, column, list.GetItemText(row, column).str(), &list);
  if (!box->CreateEx(0, "ComboBox", "",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST |
                         CBS_HASSTRINGS,
                     place, &list, kQorInPlaceComboId)) {
    delete box;
    return;
  }
  box->addListener(owner);
  box->fill(names);
}

QorCellEdit qorCellEditOf(LPARAM record)
{
  const auto* info = reinterpret_cast<const NMLVDISPINFO*>(record);
  if (!info)
    return {};
  QorCellEdit edit{info->item.iItem, info->item.iSubItem, {}};
  // The text is taken by the length tellListeners put in cchTextMax; a negative length counts as
  // zero.
  if (info->item.pszText)
    edit.text.assign(info->item.pszText, std::size_t(std::max(0, info->item.cchTextMax)));
  return edit;
}

void qorWriteCellEdit(CListCtrl& list, const QorCellEdit& edit, const QorStrObjIdList& names)
{
  KyDbObjectId id;
  if (edit.text.empty() || !names.getIdByName(edit.text.c_str(), id) ||
      list.GetSelectedCount() == 0)
    return;
  int last = -1;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row != -1;
       row = list.GetNextItem(row, LVNI_SELECTED)) {
    list.SetItemText(row, edit.column, edit.text.c_str());
    last = row;
  }
  // The edited row may lie outside the selection. With rows 1 and 3 selected and row 5 edited,
  // last ends as 3 and row 5 is written here; if row 1 was edited, it merely gets the same text
  // again.
  if (last != edit.row)
    list.SetItemText(edit.row, edit.column, edit.text.c_str());
}

void qorReadCellChoices(CListCtrl& list, const std::map<std::string, int>& rows,
                        const QorStrObjIdList& names,
                        const std::function<void(int key, KyDbObjectId id)>& store)
{
  for (int row = 0; row < list.GetItemCount(); ++row) {
    KyDbObjectId id;
    // Rows are matched by label, not by position, so the list may show them in another order than
    // the map or leave some out.
    const auto found = rows.find(list.GetItemText(row, 0).str());
    if (found != rows.end() && names.getIdByName(list.GetItemText(row, 1).GetString(), id))
      store(found->second, id);
  }
}

bool qorHitListCell(CListCtrl& list, POINT point, int& row, int& column)
{
  LVHITTESTINFO hit{};
  hit.pt = point;
  list.SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMLABEL))
    return false;
  row = hit.iItem;
  column = hit.iSubItem;
  return true;
}
