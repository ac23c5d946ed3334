// QorCategoryDataControllerEdit.cpp - which in-place editor a cell gets, how
// the controller opens and closes it, and the cell button's command.
#include <algorithm>
#include <cctype>
#include <utility>

#include "KyWinUser.h"
#include "QorCategoryDataController.h"
#include "QorCategoryEditors.h"
#include "QorUiCtrlBaseCat.h"

namespace {

bool startsWithFolded(const std::string& text, const std::string& start)
{
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool hasWindow(const CWnd* window)
{
  return window && window->GetSafeHwnd();
}

template <class Editor> void closeOne(std::unique_ptr<Editor>& editor)
{
  if (editor && editor->GetSafeHwnd())
    editor->DestroyWindow();
  editor.reset();
}

/// A list editor's window: the cell grown by 2 pixels across and 3 up and
/// down, with room for the drop-down below.
RECT listRect(const RECT& cell)
{
  return RECT{cell.left - 2, cell.top - 3, cell.right + 2, cell.bottom + 3 + 200};
}

/// An owner that fills no list is asked for its entries one by one.
void askEntriesOf(CCategoryDataController& controller, CCatDataSubItem& cell,
                  std::vector<std::string>& entries)
{
  std::string entry;
  for (int n = 0;; ++n) {
    if (!controller.notifySubItem(CATN_GETLISTENTRY, &cell, n, reinterpret_cast<LPARAM>(&entry)))
      return;
    entries.push_back(std::exchange(entry, std::string()));
  }
}

constexpr DWORD kListStyle = WS_VSCROLL | CBS_HASSTRINGS | CBS_SORT;

} // namespace

void CCategoryDataController::editSubItem(CCatDataSubItem& cell, const RECT& rect,
                                          QorUiCtrlBaseCat* view)
{
  auto* item = dynamic_cast<CCatDisplayItem*>(cell.getOwner());
  if ((getStyle() & CATS_READONLY) || !item || indexOf(item) < 0 ||
      ((item->itemFlags | cell.getFlags()) & CATF_READONLY))
    return;
  closeEditors();
  const std::uint32_t flags = cell.getFlags();
  if (flags & (CATF_BUTTON | CATF_BUTTONEDIT))
    openButton(cell, rect, view, flags);
  else if ((flags & (CATF_LIST | CATF_EDITLIST)) || cell.getType() == VT_BOOL)
    openListForFlags(cell, rect, view);
  else if (!(flags & CATF_IMAGELIST))
    openEdit(cell, rect, view);
  else
    openImageList(cell,
                  &cell == &item->getSubItem(kCatNameCell)    ? kCatNameCell
                  : &cell == &item->getSubItem(kCatValueCell) ? kCatValueCell
                                                              : 0,
                  rect, view);
}

void CCategoryDataController::editValue(CCatDisplayItem& item, const RECT& rect,
                                        QorUiCtrlBaseCat* view)
{
  editSubItem(item.getSubItem(kCatValueCell), rect, view);
}

void CCategoryDataController::editExtraSubItem(CCatDisplayItem& item, int n, const RECT& rect,
                                               QorUiCtrlBaseCat* view)
{
  if (n >= 0 && n < item.getSubItemCount())
    editSubItem(item.getSubItem(n), rect, view);
}

bool CCategoryDataController::isEditorFocused() const
{
  const CWnd* first = mEdit         ? static_cast<const CWnd*>(mEdit.get())
                      : mCombo      ? static_cast<const CWnd*>(mCombo.get())
                      : mImageCombo ? static_cast<const CWnd*>(mImageCombo.get())
                                    : static_cast<const CWnd*>(mButton.get());
  return hasWindow(first) && GetFocus() == first->m_hWnd;
}

void CCategoryDataController::closeEditors()
{
  closeOne(mEdit);
  closeOne(mCombo);
  closeOne(mImageCombo);
  closeOne(mButton);
}

void CCategoryDataController::makeEdit(CCatDataSubItem& cell, RECT rect, QorUiCtrlBaseCat* view,
                                       DWORD style)
{
  closeOne(mEdit);
  mEdit = std::make_unique<CCatDataEdit>(this, &cell);
  // An integer's spin button sits right of the edit, as wide as it is high.
  if (mEdit->isInteger())
    rect.right -= rect.bottom - rect.top + 1;
  if (!mEdit->CreateEx(0, "EDIT", "", style, rect, view, kCatEditorId))
    mEdit.reset();
}

void CCategoryDataController::openEdit(CCatDataSubItem& cell, const RECT& rect,
                                       QorUiCtrlBaseCat* view)
{
  if (hasWindow(view))
    makeEdit(cell, rect, view, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL);
}

void CCategoryDataController::openButton(CCatDataSubItem& cell, const RECT& rect,
                                         QorUiCtrlBaseCat* view, std::uint32_t flags)
{
  if (!hasWindow(view))
    return;
  std::string caption;
  const auto icon = reinterpret_cast<HICON>(
      notifySubItem(CATN_GETBUTTONIMAGE, &cell, 0, reinterpret_cast<LPARAM>(&caption)));
  if (!icon && caption.empty())
    caption = "...";
  const int side = rect.bottom - rect.top;
  const RECT square = {rect.right - side, rect.top, rect.right, rect.bottom};
  closeOne(mButton);
  mButton = std::make_unique<CCatDataButton>(this, &cell);
  if (!mButton->CreateEx(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | (icon ? BS_ICON : 0),
                         square, view, kCatButtonId)) {
    mButton.reset();
    return;
  }
  if (icon)
    mButton->SetIcon(icon);
  mButton->SetFont(view->GetFont(), FALSE);
  if (!(flags & CATF_BUTTONEDIT)) {
    mButton->SetFocus();
    return;
  }
  makeEdit(cell, RECT{rect.left, rect.top, square.left - 1, rect.bottom}, view,
           WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL);
}

void CCategoryDataController::openListForFlags(CCatDataSubItem& cell, const RECT& rect,
                                               QorUiCtrlBaseCat* view)
{
  openList(cell, cell.getFlags(), rect, view);
}

void CCategoryDataController::openList(CCatDataSubItem& cell, std::uint32_t flags, const RECT& rect,
                                       QorUiCtrlBaseCat* view)
{
  if (!hasWindow(view))
    return;
  DWORD style = kListStyle | (flags & CATF_EDITLIST ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
  std::vector<std::string> entries;
  int current = -1;
  const bool boolean = cell.getType() == VT_BOOL;
  if (boolean) {
    entries = {qorCatBooleanText(true), qorCatBooleanText(false)};
  } else {
    current =
        static_cast<int>(notifySubItem(CATN_GETLIST, &cell, 0, reinterpret_cast<LPARAM>(&entries)));
    if (entries.empty())
      askEntriesOf(*this, cell, entries);
    notifySubItem(CATN_GETLISTSTYLE, &cell, 0, reinterpret_cast<LPARAM>(&style));
  }
  if (entries.empty())
    return;
  closeOne(mCombo);
  mCombo = std::make_unique<CCatDataCombo>(this, &cell);
  if (!mCombo->CreateEx(WS_EX_CLIENTEDGE, "COMBOBOX", "", style | WS_CHILD | WS_VISIBLE,
                        listRect(rect), view, kCatEditorId)) {
    mCombo.reset();
    return;
  }
  mCombo->SetFont(view->GetFont(), FALSE);
  for (const std::string& entry : entries)
    mCombo->AddString(entry.c_str());
  const int cellHeight = rect.bottom - rect.top;
  const int wanted =
      qorCatDroppedWidth(*mCombo, entries, cellHeight * static_cast<int>(entries.size()));
  if (wanted > mCombo->GetDroppedWidth())
    mCombo->SetDroppedWidth(static_cast<UINT>(wanted));
  const std::string text = cell.getText();
  if (boolean)
    mCombo->selectString(qorCatBooleanText(text != "0").c_str());
  else if (current >= 0 && current < static_cast<int>(entries.size()))
    mCombo->selectString(entries[static_cast<std::size_t>(current)].c_str());
  else
    mCombo->selectString(text.c_str());
  mCombo->SetFocus();
}

void CCategoryDataController::openImageList(CCatDataSubItem& cell, int index, const RECT& rect,
                                            QorUiCtrlBaseCat* view)
{
  if (!hasWindow(view))
    return;
  std::vector<CCatComboItem> entries;
  const int current = static_cast<int>(
      notifySubItem(CATN_GETLIST, &cell, index, reinterpret_cast<LPARAM>(&entries)));
  DWORD style = kListStyle | CBS_DROPDOWNLIST;
  notifySubItem(CATN_GETLISTSTYLE, &cell, index, reinterpret_cast<LPARAM>(&style));
  if (entries.empty())
    return;
  closeOne(mImageCombo);
  mImageCombo = std::make_unique<CCatDataComboEx>(this, &cell);
  if (!mImageCombo->CreateEx(WS_EX_CLIENTEDGE, "COMBOBOX", "",
                             style | WS_CHILD | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST,
                             listRect(rect), view, kCatEditorId)) {
    mImageCombo.reset();
    return;
  }
  mImageCombo->SetFont(view->GetFont(), FALSE);
  mImageCombo->setImageList(mImageList, 16);
  mImageCombo->setItemHeight(rect.bottom - rect.top);
  mImageCombo->ShowWindow(SW_SHOW);
  mImageCombo->addEntries(entries);
  const std::string start = current >= 0 && current < static_cast<int>(entries.size())
                                ? entries[static_cast<std::size_t>(current)].text
                                : cell.getText();
  CString entry;
  for (int i = 0; i < mImageCombo->GetCount(); ++i) {
    mImageCombo->GetLBText(i, entry);
    if (startsWithFolded(entry.GetString(), start)) {
      mImageCombo->SetCurSel(i);
      break;
    }
  }
  mImageCombo->SetFocus();
}

LRESULT CCategoryDataController::onButtonCommand(WPARAM wParam, LPARAM lParam)
{
  (void)lParam;
  if (LOWORD(wParam) != kCatButtonId)
    return 0;
  if (!hasWindow(mButton.get()) || GetFocus() != mButton->m_hWnd || !mButton->cell())
    return 1;
  CCatDataSubItem& cell = *mButton->cell();
  std::string text = cell.getText();
  if (notifySubItem(CATN_BUTTONCLICK, &cell, 0, reinterpret_cast<LPARAM>(&text)) != 0)
    return 1;
  try {
    const CComVariant value = qorCatTextValue(text);
    const CComVariant current = cell.getValue();
    CComVariant converted;
    if (cell.getValidation().isValid(value, cell.getType()) &&
        SUCCEEDED(VariantChangeType(&converted, &value, 0, current.vt)))
      setValue(cell, converted, -1, 0);
  } catch (...) {
    // The owner's text doesn't fit the cell: the value stays.
  }
  return 1;
}
