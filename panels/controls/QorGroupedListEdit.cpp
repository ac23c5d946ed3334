// QorGroupedListEdit.cpp - editing the grouped list in place: a cell, a row
// title or a column heading. The editor (ours or one the parent supplies,
// with a companion such as a drop-down list) runs a modal loop of its own;
// the text goes to every target row the parent does not refuse.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyComVariant.h"
#include "KyWinControlTypes.h"
#include "KyWinDialog.h"
#include "KyWinRegistry.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"
#include "QorUiChildEdit.h"

namespace {
constexpr DWORD kDefaultEditorStyle = 0x50800080; // child, visible, border, auto-scroll
constexpr UINT kDefaultEditorId = 256;
constexpr LONG kTransparent = 0x20;
constexpr int kRowTitleLimit = 255;
constexpr int kDefaultDoubleClickTime = 250;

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

std::string classOf(HWND window)
{
  char name[32] = {};
  ::GetClassName(window, name, sizeof name);
  return name;
}

/// A dropped list of a combo box lives on the desktop, outside the editor.
bool isDroppedComboList(HWND window)
{
  return classOf(window) == "ComboLBox" && !::GetParent(window);
}

/// The editor's window ends with its edit, whoever supplied it; only our
/// own editor's object is deleted, a parent's stays the parent's.
void endEditor(HWND editor, std::unique_ptr<QorUiChildEdit> own)
{
  if (::IsWindow(editor))
    ::DestroyWindow(editor);
  own.reset();
}

/// Offers the message to the class library's windows from its target up to
/// `root`, innermost first, as any message loop would; true when one took it.
bool preTranslateUpTo(MSG& msg, HWND root)
{
  for (HWND window = msg.hwnd; window; window = ::GetParent(window)) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->PreTranslateMessage(&msg))
      return true;
    if (window == root || !::IsWindow(root))
      return false;
  }
  return false;
}
} // namespace

/// One running edit: what it edits, the editor, its companion and how the loop ended.
struct CGroupedListCtrl::CellEdit {
  enum class Kind { cell, rowTitle, columnTitle };
  Kind kind = Kind::cell;
  CListGroup* column = nullptr; // the title node for a row title
  int row = -1;
  HWND editor = nullptr;
  HWND companion = nullptr;
  bool done = false;
  bool taken = false;
  bool closeBox = false;
  /// Ended and applied by a scroll message; nothing is left to do.
  bool committed = false;
  /// The rows the text goes to, fixed as the edit ends: a press passed on
  /// may select another row before the edit is finished.
  std::vector<int> targets;
  bool settled = false;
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
  switch (hit.code) {
  case GLHT_HEADER:
    if (!fromMessage)
      notifyParent(GLN_DBLCLICK, hit.node, -1, 0);
    if (!notifyParent(GLN_CANEDIT, hit.node, -1, 0))
      editColumnTitle(hit.node);
    return;
  case GLHT_ROWTITLE:
    if (!fromMessage)
      notifyParent(GLN_DBLCLICK, nullptr, hit.row, 0);
    if (!notifyParent(GLN_CANEDIT, nullptr, hit.row, 0))
      editRowTitle(hit.row);
    return;
  case GLHT_CELL:
    if (isReadOnlyCell(hit.node, hit.row))
      return;
    if (!fromMessage)
      notifyParent(GLN_DBLCLICK, hit.node, hit.row, 0);
    if (notifyParent(GLN_CANEDIT, hit.node, hit.row, 0)) {
      redraw();
      return;
    }
    editCell(hit.node, hit.row);
    return;
  default:
    return;
  }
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
  // The editor and a shown companion translate their own messages first: a
  // drop-down dialog closes on Esc there, before the key can end the edit.
  if (edit.owns(msg.hwnd) &&
      preTranslateUpTo(msg, isWithin(msg.hwnd, edit.editor) ? edit.editor : edit.companion))
    return true;
  const bool cell = edit.kind == CellEdit::Kind::cell;
  if (cell && msg.message == WM_ACTIVATE && LOWORD(msg.wParam) == WA_INACTIVE) {
    edit.done = true;
    return true;
  }
  if (msg.message == WM_NCLBUTTONDOWN && msg.wParam == HTCLOSE &&
      edit.kind != CellEdit::Kind::columnTitle) {
    // The window closes after the edit, which applies nothing.
    if (cell && (::GetWindowLong(edit.editor, GWL_STYLE) & 3))
      ::PostMessage(edit.editor, CB_SHOWDROPDOWN, FALSE, 0);
    if (cell)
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
  if (cell && msg.message == WM_MOUSEMOVE && msg.hwnd == edit.editor &&
      classOf(edit.editor) == "Edit")
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
  if (isButtonPress(msg.message) && !edit.owns(msg.hwnd) && !isDroppedComboList(msg.hwnd)) {
    edit.take();
    ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
  }
  ::TranslateMessage(&msg);
  ::DispatchMessage(&msg);
  return true;
}

std::vector<int> CGroupedListCtrl::targetRows(int row) const
{
  std::vector<int> rows = getSelectedRows();
  if (rows.size() < 2)
    rows = isRowSelected(row) ? std::vector<int>{row} : std::vector<int>{};
  return rows;
}

void CGroupedListCtrl::runEditLoop(CellEdit& edit)
{
  CellEdit* outer = std::exchange(mRunningEdit, &edit);
  const bool keepable = edit.kind == CellEdit::Kind::cell;
  auto settle = [this, &edit] {
    if (edit.done && !edit.settled) {
      edit.targets = targetRows(edit.row);
      edit.settled = true;
    }
  };
  KyWinModalPump pump;
  pump.what = "grouped list edit";
  pump.running = [this, &edit, keepable, settle] {
    if (!edit.done && ::IsWindow(edit.editor) && !(keepable && mKeepEditor) &&
        !edit.owns(::GetFocus()))
      edit.take();
    settle();
    return !edit.done && ::IsWindow(edit.editor);
  };
  pump.cancel = [&edit, settle] {
    edit.done = true;
    settle();
  };
  pump.filter = [this, &edit, settle](MSG& msg) {
    const bool handled = editLoopMessage(msg, edit);
    settle();
    return handled;
  };
  kyWinPumpModal(edit.editor, pump);
  mRunningEdit = outer;
  if (!edit.settled)
    edit.targets = targetRows(edit.row);
}

std::unique_ptr<QorUiChildEdit> CGroupedListCtrl::makeEditor(const RECT& rect)
{
  auto editor = std::make_unique<QorUiChildEdit>();
  if (!editor->CreateEx(0, "Edit", "", kDefaultEditorStyle, rect, this, kDefaultEditorId))
    return nullptr;
  return editor;
}

void CGroupedListCtrl::prepareEditor(HWND editor, const std::string* text, int limit)
{
  ::SetWindowLong(editor, GWL_EXSTYLE, ::GetWindowLong(editor, GWL_EXSTYLE) | kTransparent);
  if (limit > 0)
    ::SendMessage(editor, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  if (text)
    ::SetWindowText(editor, text->c_str());
  ::SendMessage(editor, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(false)), TRUE);
  ::SetFocus(editor);
  if (text)
    ::SendMessage(editor, EM_SETSEL, 0, -1);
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
  std::unique_ptr<QorUiChildEdit> ownEditor = makeEditor(rect);
  CellEdit edit;
  edit.column = column;
  edit.row = row;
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
    prepareEditor(edit.editor, nullptr, 0);
  } else if (edit.editor) {
    getItemText(column, row, startText);
    prepareEditor(edit.editor, &startText, value.textLimit);
  }
  if (!edit.editor)
    return;
  edit.text = startText;
  mKeepEditor = false;
  runEditLoop(edit);
  finishEdit(edit, value, startText, std::move(ownEditor));
}

void CGroupedListCtrl::finishEdit(CellEdit& edit, CLgcData value, const std::string& startText,
                                  std::unique_ptr<QorUiChildEdit> ownEditor)
{
  if (!edit.taken)
    edit.text = startText;
  value.value = textValue(edit.text);
  bool apply = !edit.closeBox && !edit.committed;
  if (apply && notifyParent(GLN_VALIDATE, edit.column, edit.row, reinterpret_cast<LPARAM>(&value)))
    apply = false;
  endEditor(edit.editor, std::move(ownEditor));
  if (m_hWnd)
    SetFocus();
  if (edit.committed)
    return;
  notifyParent(GLN_ENDEDIT, edit.column, edit.row, reinterpret_cast<LPARAM>(&value));
  if (apply && edit.text != startText)
    applyToTargets(edit.column, edit.targets, value);
}

void CGroupedListCtrl::editRowTitle(int row)
{
  if (row < 0 || row >= getRowCount() || hasStyle(GLS_READONLY) || !hasStyle(GLS_EDITROWTITLES))
    return;
  ensureVisible(nullptr, row);
  RECT rect;
  getCellRect(nullptr, row, rect);
  rect.left = mTitleRect.left + 2;
  rect.right = mTitleRect.right;
  std::unique_ptr<QorUiChildEdit> ownEditor = makeEditor(rect);
  CellEdit edit;
  edit.kind = CellEdit::Kind::rowTitle;
  edit.column = &mTitleNode;
  edit.row = row;
  edit.editor = ownEditor ? ownEditor->m_hWnd : nullptr;
  const auto supplied = reinterpret_cast<HWND>(
      notifyParent(GLN_BEGINEDIT, nullptr, row, reinterpret_cast<LPARAM>(edit.editor)));
  std::string startText;
  if (supplied && ::IsWindow(supplied) && supplied != edit.editor) {
    // The parent's window is used as it is: it keeps its own text and focus.
    if (ownEditor)
      ownEditor->DestroyWindow();
    ownEditor.reset();
    edit.editor = supplied;
  } else if (edit.editor) {
    startText = getRowText(row);
    prepareEditor(edit.editor, &startText, kRowTitleLimit);
  }
  if (edit.editor) {
    edit.text = startText;
    runEditLoop(edit);
  }
  endEditor(edit.editor, std::move(ownEditor));
  if (m_hWnd && edit.editor)
    SetFocus();
  redraw();
  if (!edit.taken || edit.committed || edit.closeBox || edit.text == startText)
    return;
  CLgcData value;
  value.value = textValue(edit.text);
  notifyParent(GLN_ENDEDIT, nullptr, row, reinterpret_cast<LPARAM>(&value));
  applyToTargets(&mTitleNode, edit.targets, value);
}

void CGroupedListCtrl::editColumnTitle(CListGroup* node)
{
  if (!isDisplayed(node) || !hasStyle(GLS_EDITCOLUMNTITLES))
    return;
  ensureVisible(node, -1);
  RECT rect = node->headerRect;
  ::OffsetRect(&rect, -getScrollPosition(SB_HORZ), 0);
  rect.left = std::max(rect.left, mHeaderRect.left);
  rect.right = std::min(rect.right, mHeaderRect.right);
  ::InflateRect(&rect, -2, -2);
  std::unique_ptr<QorUiChildEdit> editor = makeEditor(rect);
  if (!editor)
    return;
  const std::string before = node->title;
  prepareEditor(editor->m_hWnd, &before, 0);
  CellEdit edit;
  edit.kind = CellEdit::Kind::columnTitle;
  edit.column = node;
  edit.editor = editor->m_hWnd;
  edit.text = before;
  runEditLoop(edit);
  if (edit.taken)
    node->title = edit.text;
  if (editor->GetSafeHwnd())
    editor->DestroyWindow();
  editor.reset();
  if (m_hWnd)
    SetFocus();
  redraw();
  if (node->title != before)
    notifyParent(GLN_TITLECHANGED, node, -1, 0);
}

void CGroupedListCtrl::endChildEditors()
{
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (HWND child : children) {
    if (!::IsWindow(child))
      continue;
    CellEdit* running = mRunningEdit && mRunningEdit->editor == child ? mRunningEdit : nullptr;
    if (running && running->kind == CellEdit::Kind::columnTitle) {
      running->take(); // a heading keeps what was typed, as when the focus leaves it
      ::DestroyWindow(child);
      continue;
    }
    if (running)
      running->done = running->committed = true;
    CListGroup* column = running ? running->column : mCurColumn ? mCurColumn : &mTitleNode;
    const int row = running ? running->row : mCurRow;
    CLgcData value;
    value.value = textValue(kyWinText(child));
    if (!notifyParent(GLN_VALIDATE, column, row, reinterpret_cast<LPARAM>(&value))) {
      notifyParent(GLN_ENDEDIT, column, row, reinterpret_cast<LPARAM>(&value));
      applyToTargets(column, targetRows(row), value);
    }
    ::DestroyWindow(child);
  }
}

void CGroupedListCtrl::applyToTargets(CListGroup* column, const std::vector<int>& rows,
                                      const CLgcData& value)
{
  for (int target : rows) {
    CLgcData next = value;
    if (notifyParent(GLN_BEFORECHANGE, column, target, reinterpret_cast<LPARAM>(&next)))
      continue;
    if (column == &mTitleNode) {
      std::string title;
      kyUtf8FromUtf16(kyBstrView(next.value.bstrVal), title);
      setRowText(target, title);
    } else {
      setItemValue(column, target, next);
    }
    notifyParent(GLN_VALUECHANGED, column, target, reinterpret_cast<LPARAM>(&next));
  }
  redraw();
}

int CGroupedListCtrl::getDoubleClickTime()
{
  HKEY mouse = nullptr;
  if (kyRegOpenKey(HKEY_CURRENT_USER, "Control Panel\\Mouse", KEY_QUERY_VALUE, &mouse) !=
      ERROR_SUCCESS)
    return kDefaultDoubleClickTime;
  char text[32] = {};
  DWORD size = sizeof text - 1;
  DWORD type = 0;
  const LONG read =
      kyRegQueryValue(mouse, "DoubleClickSpeed", &type, reinterpret_cast<BYTE*>(text), &size);
  kyRegCloseKey(mouse);
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (read != ERROR_SUCCESS || type != REG_SZ || end == text)
    return kDefaultDoubleClickTime;
  return static_cast<int>(value);
}
