// QorGroupedListEdit.cpp - editing a cell of the grouped list in place: the
// editor over the cell (ours or one the parent supplies, with a companion
// such as a drop-down list), the modal loop that ends it, and the change
// that goes to every selected row the parent does not refuse.
#include <memory>
#include <string>

#include "KyComVariant.h"
#include "KyWinControlTypes.h"
#include "KyWinDialog.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"
#include "QorUiChildEdit.h"

namespace {
constexpr DWORD kDefaultEditorStyle = 0x50800080; // child, visible, border, auto-scroll
constexpr UINT kDefaultEditorId = 256;
constexpr LONG kTransparent = 0x20;

bool isButtonPress(UINT message)
{
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == 0x0207; // middle
}

bool isWithin(HWND window, HWND root)
{
  return root && (window == root || ::IsChild(root, window));
}

CComVariant textValue(const std::string& text)
{
  CComVariant value;
  value.vt = VT_BSTR;
  value.bstrVal = kyBstrFromUtf8(text);
  return value;
}

/// A dropped list of a combo box lives on the desktop, outside the editor.
bool isDroppedComboList(HWND window)
{
  char name[32] = {};
  ::GetClassName(window, name, sizeof name);
  return std::string(name) == "ComboLBox" && !::GetParent(window);
}
} // namespace

/// One running cell edit: the editor, its companion and how the loop ended.
struct CGroupedListCtrl::CellEdit {
  HWND editor = nullptr;
  HWND companion = nullptr;
  bool done = false;
  bool taken = false;
  bool closeBox = false;
  std::string text;

  bool companionVisible() const { return companion && ::IsWindowVisible(companion); }
  bool owns(HWND window) const
  {
    return isWithin(window, editor) || (companionVisible() && isWithin(window, companion));
  }
  void take()
  {
    text = kyWinText(editor);
    taken = true;
    done = true;
  }
};

void CGroupedListCtrl::beginEditAt(UINT, int x, int y, bool fromMessage)
{
  const GLHITTEST hit = hitTest(x, y);
  if (hit.code != GLHT_CELL)
    return;
  if (isReadOnlyCell(hit.node, hit.row))
    return;
  if (!fromMessage)
    notifyParent(GLN_DBLCLICK, hit.node, hit.row, 0);
  if (notifyParent(GLN_CANEDIT, hit.node, hit.row, 0)) {
    redraw();
    return;
  }
  editCell(hit.node, hit.row);
}

bool CGroupedListCtrl::isReadOnlyCell(CListGroup* column, int row) const
{
  return (column->data.getCell(row).flags & CLgcData::kReadOnly) != 0;
}

bool CGroupedListCtrl::editLoopMessage(MSG& msg, CellEdit& edit)
{
  // Once the edit has ended, what follows (the press it passed on) goes its usual way.
  if (edit.done)
    return false;
  if (msg.message == WM_ACTIVATE && LOWORD(msg.wParam) == WA_INACTIVE) {
    edit.done = true;
    return true;
  }
  if (msg.message == WM_NCLBUTTONDOWN && msg.wParam == HTCLOSE) {
    // The window closes after the edit, which applies nothing.
    if (::GetWindowLong(edit.editor, GWL_STYLE) & 3)
      ::PostMessage(edit.editor, CB_SHOWDROPDOWN, FALSE, 0);
    ::PostMessage(edit.editor, WM_CHAR, VK_RETURN, 0);
    ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    edit.closeBox = true;
    edit.done = true;
    return true;
  }
  // Only keys typed into the editor end it: the Enter that opened the edit
  // from the list comes after it as a character of its own.
  const bool typed = msg.message == WM_CHAR && edit.owns(msg.hwnd);
  if (typed && msg.wParam == VK_ESCAPE && !edit.companionVisible()) {
    edit.done = true;
    return true;
  }
  if (typed && msg.wParam == VK_RETURN) {
    edit.take();
    return true;
  }
  if (isButtonPress(msg.message) && !edit.owns(msg.hwnd) && !isDroppedComboList(msg.hwnd)) {
    edit.take();
    ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
  }
  ::TranslateMessage(&msg);
  ::DispatchMessage(&msg);
  return true;
}

void CGroupedListCtrl::runEditLoop(CellEdit& edit)
{
  mKeepEditor = false;
  KyWinModalPump pump;
  pump.what = "grouped list edit";
  pump.running = [this, &edit] {
    if (edit.done || !::IsWindow(edit.editor))
      return false;
    if (!mKeepEditor && !edit.owns(::GetFocus()))
      edit.take();
    return !edit.done;
  };
  pump.cancel = [&edit] { edit.done = true; };
  pump.filter = [this, &edit](MSG& msg) { return editLoopMessage(msg, edit); };
  kyWinPumpModal(edit.editor, pump);
}

void CGroupedListCtrl::editCell(CListGroup* column, int row)
{
  if (hasStyle(GLS_READONLY) || !validCell(column, row) || (column->flags & CListGroup::kFixed))
    return;
  ensureVisible(column, row);
  RECT rect;
  getCellRect(column, row, rect);
  const int rowHeight = getRowHeight();
  if ((column->data.formatFlags & CListGroupData::kCellButton) &&
      rect.right - rect.left > rowHeight)
    rect.right -= rowHeight;
  auto ownEditor = std::make_unique<QorUiChildEdit>();
  if (!ownEditor->CreateEx(0, "Edit", "", kDefaultEditorStyle, rect, this, kDefaultEditorId))
    ownEditor.reset();
  CellEdit edit;
  edit.editor = ownEditor ? ownEditor->m_hWnd : nullptr;
  GLNMHDR record;
  const auto supplied = reinterpret_cast<HWND>(
      sendNotify(GLN_BEGINEDIT, column, row, reinterpret_cast<LPARAM>(edit.editor), record));
  const auto companion = reinterpret_cast<HWND>(record.extra);
  const bool parentEditor = supplied && ::IsWindow(supplied) && supplied != edit.editor;
  CLgcData value = column->data.getCell(row);
  std::string startText;
  if (parentEditor) {
    if (ownEditor)
      ownEditor->DestroyWindow();
    ownEditor.reset();
    edit.editor = supplied;
    edit.companion = companion != supplied && ::IsWindow(companion) ? companion : nullptr;
    value = CLgcData();
  } else if (edit.editor) {
    getItemText(column, row, startText);
    if (value.textLimit > 0)
      ::SendMessage(edit.editor, EM_LIMITTEXT, static_cast<WPARAM>(value.textLimit), 0);
    ::SetWindowText(edit.editor, startText.c_str());
    ::SendMessage(edit.editor, EM_SETSEL, 0, -1);
  }
  if (!edit.editor)
    return;
  ::SetWindowLong(edit.editor, GWL_EXSTYLE,
                  ::GetWindowLong(edit.editor, GWL_EXSTYLE) | kTransparent);
  ::SendMessage(edit.editor, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(false)), TRUE);
  ::SetFocus(edit.editor);
  edit.text = startText;
  runEditLoop(edit);
  finishEdit(column, row, edit, value, startText, std::move(ownEditor));
}

void CGroupedListCtrl::finishEdit(CListGroup* column, int row, CellEdit& edit, CLgcData value,
                                  const std::string& startText,
                                  std::unique_ptr<QorUiChildEdit> ownEditor)
{
  if (!edit.taken)
    edit.text = startText;
  value.value = textValue(edit.text);
  bool apply = !edit.closeBox;
  if (apply && notifyParent(GLN_VALIDATE, column, row, reinterpret_cast<LPARAM>(&value)))
    apply = false;
  if (ownEditor && ownEditor->GetSafeHwnd())
    ownEditor->DestroyWindow();
  ownEditor.reset();
  if (m_hWnd)
    SetFocus();
  notifyParent(GLN_ENDEDIT, column, row, reinterpret_cast<LPARAM>(&value));
  if (apply && edit.text != startText)
    applyToTargets(column, row, value);
}

void CGroupedListCtrl::applyToTargets(CListGroup* column, int row, const CLgcData& value)
{
  std::vector<int> rows = getSelectedRows();
  if (rows.size() < 2)
    rows = isRowSelected(row) ? std::vector<int>{row} : std::vector<int>{};
  CLgcData next = value;
  for (int target : rows) {
    next = value;
    if (notifyParent(GLN_BEFORECHANGE, column, target, reinterpret_cast<LPARAM>(&next)))
      continue;
    setItemValue(column, target, next);
    notifyParent(GLN_VALUECHANGED, column, target, reinterpret_cast<LPARAM>(&next));
  }
  redraw();
}
