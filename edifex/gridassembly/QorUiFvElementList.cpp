// QorUiFvElementList.cpp - the element list of the component editor: items
// kept in step with the document's collection and its hints, the delete
// button only for elements nothing uses, renames checked by the kind's
// validator, and drags of the selected elements.
#include "QorUiFvElementList.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyAfxModule.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorRmWindows.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"

namespace {

// Shows the elements of one kind in a list control and turns clicks, keys, menu commands and drags
// into calls on the document. refresh picks the kind and refills the list; afterwards OnUpdate
// applies the document's hints row by row. The vector rows runs parallel to the list items, so
// index i has to mean the same element in both, and code that adds or removes an item must change
// both. Selecting an item goes through the list's own notifications: onItemChanging lets the other
// panes commit and may refuse, then onItemChanged tells the document and works out what can be
// deleted. New and delete also stop when commitPanes does not return 0.
constexpr UINT kListDeleteIcon = 2328;
enum : UINT {
  kListMenu = 2414,
  kListRenameCommand = 2413,
  kListCopyCommand = 0xE122,
  kListPasteCommand = 0xE125,
};
// Positions of submenus inside kListMenu, counted from 0 as GetSubMenu expects, not command ids.
constexpr int kListSelectionMenu = 3;
constexpr int kListNoSelectionMenu = 4;

/// Per kind 2 to 5: the picture of the new button and the two tips.
struct ListKindLook {
  int image;
  unsigned newTip;
  unsigned deleteTip;
};
// Indexed by the kind minus kQorGaCompInfill, so the order has to follow the kinds: kind 4 takes
// entry 4 - 2 = 2, the boundary edge.
constexpr ListKindLook kListKindLooks[] = {
    {QorUiGaCompImages::kInfill, 3986, 3987},
    {QorUiGaCompImages::kRepeatChords, 3991, 3992},
    {QorUiGaCompImages::kBoundaryEdge, 3993, 3995},
    {QorUiGaCompImages::kInternalEdge, 3997, 3998},
};

// The four kinds have to stay consecutive, since both this range test and the index into
// kListKindLooks depend on it.
bool isElementKind(int kind)
{
  return kind >= kQorGaCompInfill && kind <= kQorGaCompInternalEdge;
}

} // namespace

IMPLEMENT_DYNCREATE(QorUiFvElementList, QorUiFvGridAssemblyComponent)

BEGIN_MESSAGE_MAP(QorUiFvElementList, QorUiFvGridAssemblyComponent)
ON_BN_CLICKED(QorUiFvElementList::kNewButton, onNew)
ON_BN_CLICKED(QorUiFvElementList::kDeleteButton, onDelete)
END_MESSAGE_MAP()

QorUiFvElementList::QorUiFvElementList() : QorUiFvGridAssemblyComponent(kTemplate) {}

QorUniqueNameValidator* QorUiFvElementList::nameValidator()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (mNames && doc)
    mNames = doc->validatorForKind(kind);
  return mNames;
}

QorImpObj* QorUiFvElementList::itemData(int index) const
{
  // An index outside the rows, such as the -1 that GetNextItem gives for no selection, yields
  // null, so callers need no test of their own.
  return index >= 0 && index < int(rows.size()) ? rows[std::size_t(index)] : nullptr;
}

const std::string& QorUiFvElementList::toolTipText(int control) const
{
  return control == kNewButton ? mNewTip : mDeleteTip;
}

void QorUiFvElementList::DoDataExchange(CDataExchange* dx)
{
  QorUiFvGridAssemblyComponent::DoDataExchange(dx);
  DDX_Control(dx, kList, mList);
  DDX_Control(dx, kNewButton, mNew);
  DDX_Control(dx, kDeleteButton, mDelete);
  DDX_Control(dx, kFrame, mFrame);
}

void QorUiFvElementList::layoutControls()
{
  addDynamicControl(&mNew, 0, 0, 100, 100);
  addDynamicControl(&mDelete, 0, 0, 100, 100);
  addDynamicControl(&mFrame, 0, 100, 100, 100);
  addDynamicControl(&mList, 0, 100, 0, 100);
  // With LPSTR_TEXTCALLBACK the tip asks for its text when it is needed. OnNotify then answers
  // with the text of the kind shown at that moment, so a change of kind needs no new registration.
  for (const int id : {int(kNewButton), int(kDeleteButton)})
    toolTip().addDlgItemTool(this, id, LPSTR_TEXTCALLBACK);
  // The layout can run again for the same window, so the column is added only when there is none.
  // A client area 60 wide still gets a column of 100.
  if (mList.GetSafeHwnd() && mList.GetHeaderCtrl() && mList.GetHeaderCtrl()->GetItemCount() == 0) {
    RECT client{};
    mList.GetClientRect(&client);
    mList.InsertColumn(0, "", LVCFMT_LEFT, std::max(int(client.right), 100));
  }
}

void QorUiFvElementList::OnInitialUpdate()
{
  QorUiFvGridAssemblyComponent::OnInitialUpdate();
  mDropTarget.Register(this);
  // Filling waits until the base call has attached the controls, as the items go into the list
  // control.
  refresh();
}

void QorUiFvElementList::refill()
{
  QorUiDocGaCompBase* doc = GetDocument();
  // Both sides are emptied before the document is asked, so without a document the list ends up
  // empty, not stale.
  rows.clear();
  if (mList.GetSafeHwnd())
    mList.DeleteAllItems();
  if (!doc)
    return;
  // The document fills the view first and the list control second. Both passes have to give the
  // same order, because a list index is later used to look up the element in rows.
  doc->fillElementList(kind, *this);
  if (mList.GetSafeHwnd())
    doc->fillElementList(kind, mList);
}

bool QorUiFvElementList::refresh()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc)
    return true;
  const int current = doc->currentListKind();
  SendMessage(WM_SETREDRAW, FALSE, 0);
  const bool shown = isElementKind(current);
  // Only a change of kind refills the list. With the same kind the rows stay as the hints have
  // kept them, and the call merely repaints.
  if (shown && current != kind) {
    kind = current;
    // The image list is set once and then kept for the other kinds.
    if (mList.GetSafeHwnd() && !mList.GetImageList(LVSIL_SMALL))
      mList.SetImageList(&doc->images().imageList(), LVSIL_SMALL);
    mNames = doc->validatorForKind(kind);
    mNames->clearCurrent();
    refill();
    const ListKindLook& look = kListKindLooks[kind - kQorGaCompInfill];
    if (mNew.GetSafeHwnd()) {
      mNew.setIcon(ImageList_GetIcon(doc->images().imageList().GetSafeHandle(), look.image, 0),
                   true);
      mDelete.setIconFromResource(kyWinResourceModule(qorEdifexAppName().c_str()), kListDeleteIcon);
    }
    mNewTip = qorEdifexText(look.newTip);
    mDeleteTip = qorEdifexText(look.deleteTip);
    // Comes after the refill and the validator lookup, because selecting an item hands its name to
    // the validator and sets off the list's notifications.
    selectItem(0);
  } else if (!shown) {
    // With -1 stored, a later return to the former kind counts as a change and fills the list
    // again.
    kind = -1;
    rows.clear();
    if (mList.GetSafeHwnd()) {
      mList.DeleteAllItems();
      mNew.setIcon(nullptr, false);
      mDelete.setIcon(nullptr, false);
      mDelete.EnableWindow(FALSE);
    }
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  // Painting was off while the items changed. Earlier marks are dropped and the three controls
  // marked anew, so that they are repainted once, after painting is on again.
  discardMarked();
  for (CWnd* control :
       {static_cast<CWnd*>(&mList), static_cast<CWnd*>(&mNew), static_cast<CWnd*>(&mDelete)})
    markForRedraw(control);
  redrawMarked();
  return shown;
}

void QorUiFvElementList::selectItem(int index)
{
  if (!mList.GetSafeHwnd() || index < 0 || index >= mList.GetItemCount())
    return;
  // The validator learns the name before the state changes, because the notifications sent by
  // SetItemState run before that call returns.
  if (mNames)
    mNames->setCurrentName(std::string(mList.GetItemText(index, 0)));
  // Index -1 addresses all items, which clears the old selection so that exactly one item is
  // selected afterwards.
  mList.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  mList.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mList.EnsureVisible(index, FALSE);
}

int QorUiFvElementList::appendRow(QorImpObj* component)
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || !component)
    return -1;
  // Without a list window the new element simply takes the next index: with three rows it gets 3.
  int index = int(rows.size());
  if (mList.GetSafeHwnd()) {
    // The casts rely on the caller: the component has to be of the kind shown, since nothing
    // checks its type here.
    if (kind == kQorGaCompInfill)
      index = doc->addInfillRow(mList, static_cast<QorGeNestedGridInfillDef*>(component),
                                doc->infillImage(component));
    else if (kind == kQorGaCompDivision)
      index = doc->addDivisionRow(mList, static_cast<QorGeNestedGridDivision*>(component));
    else if (kind == kQorGaCompBoundaryEdge)
      index = doc->addBoundaryEdgeRow(mList, static_cast<QorGeNestedGridEdgeDef*>(component));
    else
      index = doc->addInternalEdgeRow(mList, static_cast<QorGeNestedGridEdgeDef*>(component));
  }
  // A negative index adds no row. Otherwise the element goes to the end of rows, which matches the
  // list only if its item was added at the end too.
  if (index >= 0)
    rows.push_back(component);
  return index;
}

void QorUiFvElementList::removeRow(int index)
{
  // Accepts the -1 of rowOf, so a hint about an element that is not listed has no effect.
  if (index < 0 || index >= int(rows.size()))
    return;
  rows.erase(rows.begin() + index);
  if (mList.GetSafeHwnd())
    mList.DeleteItem(index);
}

int QorUiFvElementList::rowOf(const QorImpObj* component) const
{
  // Compares addresses only and never reads the element, so the search does not depend on its
  // contents.
  const auto found = std::find(rows.begin(), rows.end(), component);
  return found == rows.end() ? -1 : int(found - rows.begin());
}

void QorUiFvElementList::renameRow(const CObject* hintObject)
{
  const auto* change = dynamic_cast<const QorUiDocGaCompBase::CNameChange*>(hintObject);
  if (!change || !mList.GetSafeHwnd())
    return;
  // Names are unique within one collection only, so the item is found by its
  // element: an element of the other edge list may bear the same name.
  const int row = rowOf(change->component);
  if (row < 0)
    return;
  // A change without a new name falls back on the name the document displays for the element.
  const std::string name =
      change->newName ? *change->newName : GetDocument()->displayName(change->component);
  mList.SetItemText(row, 0, name.c_str());
}

void QorUiFvElementList::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  using Doc = QorUiDocGaCompBase;
  QorUiDocGaCompBase* doc = GetDocument();
  if (hint == Doc::kHintViewKept) {
    // The hint names one view by its object; the other lists ignore it.
    if (hintObject == this) {
      refresh();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      ::UpdateWindow(m_hWnd);
    }
    return;
  }
  // Stays null when the hint object is missing or of another class, and the cases below test for
  // that.
  const auto* notice = dynamic_cast<const Doc::CComponentNotice*>(hintObject);
  switch (hint) {
  case Doc::kHintInfillRenamed:
  case Doc::kHintDivisionRenamed:
  case Doc::kHintEdgeRenamed:
    renameRow(hintObject);
    return;
  case Doc::kHintInfillStyle:
    if (const auto* change = dynamic_cast<const Doc::CInfillStyleChange*>(hintObject);
        change && doc && mList.GetSafeHwnd())
      QorUiGaCompImages::setItemImage(mList, DWORD_PTR(change->infill), 0,
                                      change->newStyle.isNull() ? QorUiGaCompImages::kInfill
                                                                : doc->infillImage(change->infill));
    return;
  case Doc::kHintDivisionType:
    if (const auto* change = dynamic_cast<const Doc::CDivTypeChange*>(hintObject);
        change && change->division) {
      // The row is looked up by the element that was replaced, if there is one, because rows still
      // holds the old pointer. It then takes the new division, so that later lookups find it.
      const int row = rowOf(change->previous ? change->previous : change->division);
      if (row >= 0)
        rows[std::size_t(row)] = change->division;
      if (mList.GetSafeHwnd())
        QorUiGaCompImages::setItemImage(mList, DWORD_PTR(change->division),
                                        DWORD_PTR(change->previous),
                                        QorUiGaCompImages::divisionImage(change->division));
    }
    return;
  case Doc::kHintInfillDeleted:
  case Doc::kHintDivisionDeleted:
  case Doc::kHintEdgeDeleted: {
    // Both edge lists share one deletion hint, so either edge kind passes here. An edge from the
    // list not shown gives row -1, and removeRow ignores it.
    const bool shown = hint == Doc::kHintInfillDeleted ? kind == kQorGaCompInfill
                       : hint == Doc::kHintDivisionDeleted
                           ? kind == kQorGaCompDivision
                           : kind == kQorGaCompBoundaryEdge || kind == kQorGaCompInternalEdge;
    if (notice && shown)
      removeRow(rowOf(notice->component));
    return;
  }
  case Doc::kHintBoundaryFromInternal:
  case Doc::kHintInternalFromBoundary:
    // Only the list of the kind the edge has become takes it in.
    if (notice && kind == (hint == Doc::kHintBoundaryFromInternal ? kQorGaCompBoundaryEdge
                                                                  : kQorGaCompInternalEdge))
      appendRow(notice->component);
    return;
  default:
    QorUiFvGridAssemblyComponent::OnUpdate(sender, hint, hintObject);
  }
}

BOOL QorUiFvElementList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TTN_NEEDTEXT) {
    const auto id = int(header->idFrom);
    // idFrom holds a window handle when TTF_IDISHWND is set and a control id otherwise, so the
    // handle is first turned into an id. This has to come before the sender test below, as the
    // request comes from the tool tip and not from the list.
    const int control = (reinterpret_cast<NMTTDISPINFOA*>(lParam)->uFlags & TTF_IDISHWND)
                            ? ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                            : id;
    if (control == kNewButton || control == kDeleteButton) {
      QorUiCtrlToolTip::setDispText(reinterpret_cast<NMTTDISPINFOA*>(lParam),
                                    toolTipText(control).c_str());
      return TRUE;
    }
  }
  if (!header || header->hwndFrom != mList.GetSafeHwnd())
    return QorUiFvGridAssemblyComponent::OnNotify(wParam, lParam, result);
  switch (header->code) {
  case LVN_ITEMCHANGED:
    *result = onItemChanged(*reinterpret_cast<NMLISTVIEW*>(lParam));
    return TRUE;
  case LVN_ITEMCHANGING:
    *result = onItemChanging(*reinterpret_cast<NMLISTVIEW*>(lParam));
    return TRUE;
  case LVN_BEGINLABELEDIT:
    *result = onBeginLabelEdit(*reinterpret_cast<NMLVDISPINFO*>(lParam));
    return TRUE;
  case LVN_ENDLABELEDIT:
    *result = onEndLabelEdit(*reinterpret_cast<NMLVDISPINFO*>(lParam));
    return TRUE;
  case LVN_KEYDOWN:
    onKeyDown(*reinterpret_cast<NMLVKEYDOWN*>(lParam));
    *result = 0;
    return TRUE;
  case LVN_BEGINDRAG:
    *result = beginDrag();
    return TRUE;
  case NM_RCLICK: {
    POINT at{};
    ::GetCursorPos(&at);
    showContextMenu(at);
    *result = 0;
    return TRUE;
  }
  default:
    return QorUiFvGridAssemblyComponent::OnNotify(wParam, lParam, result);
  }
}

LRESULT QorUiFvElementList::onItemChanged(const NMLISTVIEW& change)
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc)
    return 0;
  // Only an item that has just gained the focus is reported to the document. If the document
  // answers with anything but 0, the selection vectors keep their former contents.
  if ((change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED) &&
      change.iItem != -1 && doc->selectListItem(this, change.iItem) != 0)
    return 1;
  mDeletable.clear();
  for (int i = -1; (i = mList.GetNextItem(i, LVNI_SELECTED)) >= 0;)
    mDeletable.push_back(i);
  // The whole selection is kept for dragging before keepUnusedSelection gets mDeletable: used
  // elements may be dragged even where they cannot be deleted.
  selection = mDeletable;
  doc->keepUnusedSelection(this, mDeletable);
  updateDeleteButton();
  return 0;
}

void QorUiFvElementList::updateDeleteButton()
{
  if (!mDelete.GetSafeHwnd())
    return;
  if (!mDeletable.empty()) {
    if (!mDelete.IsWindowEnabled())
      mDelete.EnableWindow(TRUE);
    return;
  }
  if (!mDelete.IsWindowEnabled())
    return;
  // A disabled button that kept the focus would leave the keyboard without a target, so the focus
  // is sent on to the new button.
  const HWND focus = ::GetFocus();
  if (!focus || focus == mDelete.GetSafeHwnd())
    PostMessage(WM_NEXTDLGCTL, WPARAM(mNew.GetSafeHwnd()), TRUE);
  mDelete.EnableWindow(FALSE);
}

LRESULT QorUiFvElementList::onItemChanging(const NMLISTVIEW& change)
{
  QorUiDocGaCompBase* doc = GetDocument();
  const bool focusing = (change.uNewState & LVIS_FOCUSED) && change.iItem != -1 &&
                        change.uNewState != change.uOldState;
  // A result of 1 makes the list refuse the change, so the focus stays on the old item when
  // another pane cannot commit its input.
  return focusing && doc && doc->commitPanes(this) != 0 ? 1 : 0;
}

int QorUiFvElementList::focusedItem() const
{
  return mList.GetSafeHwnd() ? mList.GetNextItem(-1, LVNI_FOCUSED) : -1;
}

void QorUiFvElementList::onNew()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || !isElementKind(kind) || doc->commitPanes(this) != 0)
    return;
  // The first selected item is passed along with the kind; with no selection itemData(-1) passes
  // null.
  const int selected = mList.GetSafeHwnd() ? mList.GetNextItem(-1, LVNI_SELECTED) : -1;
  QorImpObj* made = doc->newComponentOfKind(kind, itemData(selected));
  if (const int index = appendRow(made); index >= 0)
    selectItem(index);
}

void QorUiFvElementList::onDelete()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || mDeletable.empty() || doc->commitPanes(this) != 0)
    return;
  // A copy is used because mDeletable is rebuilt by onItemChanged, which the list may call while
  // items are being removed.
  std::vector<int> gone = mDeletable;
  doc->deleteListSelection(this, gone);
  int focus = focusedItem();
  // The binary search needs ascending indexes, which is how onItemChanged collects them.
  const auto isGone = [&](int i) { return std::binary_search(gone.begin(), gone.end(), i); };
  if (gone.size() > 1 && isGone(focus)) {
    // The focus goes to the nearest item left after it, else before it.
    int next = focus + 1;
    while (next < int(rows.size()) && isGone(next))
      ++next;
    int before = focus - 1;
    while (before >= 0 && isGone(before))
      --before;
    focus = next < int(rows.size()) ? next : before >= 0 ? before : focus;
  }
  // Turns the index from before the deletion into the one after it. With rows 0 to 5, rows 1 to 3
  // gone and the focus on 2, the focus first moves to 4; three removed rows lie below it, so 4 - 3
  // = 1 is selected.
  const int kept =
      focus - int(std::count_if(gone.begin(), gone.end(), [&](int i) { return i < focus; }));
  // Goes from the highest index down, so that each removal leaves the indexes still to come
  // unchanged.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it)
    removeRow(*it);
  mDeletable.clear();
  // Clamping covers a deleted last row and a missing focus: -1 becomes 0.
  if (!rows.empty())
    selectItem(std::clamp(kept, 0, int(rows.size()) - 1));
  updateDeleteButton();
}

LRESULT QorUiFvElementList::onBeginLabelEdit(const NMLVDISPINFO& info)
{
  if (info.item.iItem < 0 || info.item.iSubItem != 0)
    return 0;
  if (mNames)
    mNames->setCurrentName(std::string(mList.GetItemText(info.item.iItem, 0)));
  // The edit control exists only while a label is edited, so its length limit is set again at each
  // start.
  if (const HWND edit = HWND(mList.SendMessage(LVM_GETEDITCONTROL, 0, 0)))
    ::SendMessage(edit, EM_SETLIMITTEXT, qorLongSymbolNamesOn() ? 255 : 31, 0);
  return 0;
}

LRESULT QorUiFvElementList::onEndLabelEdit(NMLVDISPINFO& info)
{
  QorUiDocGaCompBase* doc = GetDocument();
  // The text pointer is null when the user cancels the edit, and the name then stays as it was.
  if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.iItem < 0 ||
      info.item.iSubItem != 0 || !doc || !mNames)
    return 0;
  std::string name = info.item.pszText;
  if (!mNames->isValid(name, true))
    return 0;
  if (doc->renameListItem(this, info.item.iItem, name) != Kymo::eOk)
    return 0;
  // The list shows the name as the document keeps it.
  mList.SetItemText(info.item.iItem, 0, doc->displayName(itemData(info.item.iItem)).c_str());
  // Returning 0 tells the list not to take the typed text itself, so the text set just above
  // remains.
  return 0;
}

void QorUiFvElementList::onKeyDown(const NMLVKEYDOWN& key)
{
  // A negative state means the key is down. Combinations such as Shift+Delete are left alone.
  if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0)
    return;
  if (key.wVKey == VK_INSERT)
    onNew();
  else if (key.wVKey == VK_DELETE && mDelete.IsWindowEnabled())
    onDelete();
  else if (key.wVKey == VK_F2 && focusedItem() >= 0)
    mList.EditLabel(focusedItem());
}

void QorUiFvElementList::showContextMenu(POINT at)
{
  CMenu menu;
  {
    // The inner block ends the resource switch right after loading, before the menu waits for the
    // user.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kListMenu))
      return;
  }
  const bool selected = mList.GetSafeHwnd() && mList.GetNextItem(-1, LVNI_SELECTED) >= 0;
  // The popup belongs to menu, which therefore has to live until TrackPopupMenu has returned.
  CMenu* popup = menu.GetSubMenu(selected ? kListSelectionMenu : kListNoSelectionMenu);
  if (!popup)
    return;
  popup->EnableMenuItem(kListPasteCommand, MF_BYCOMMAND | MF_GRAYED);
  if (selected) {
    popup->EnableMenuItem(kListCopyCommand, MF_BYCOMMAND | MF_GRAYED);
    if (!mDelete.IsWindowEnabled())
      popup->EnableMenuItem(kDeleteButton, MF_BYCOMMAND | MF_GRAYED);
  }
  // TPM_RETURNCMD gives the chosen id back instead of posting a command. Leaving the menu without
  // a choice gives 0, which matches none of the branches.
  const int command =
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, &mList);
  if (command == kNewButton)
    onNew();
  else if (command == kDeleteButton)
    onDelete();
  else if (command == int(kListRenameCommand) && focusedItem() >= 0)
    mList.EditLabel(focusedItem());
}

LRESULT QorUiFvElementList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // A press on the pane beside the list drags the selected rows as well.
  if (message == WM_LBUTTONDOWN) {
    beginDrag();
    return 0;
  }
  return QorUiFvGridAssemblyComponent::WindowProc(message, wParam, lParam);
}

int QorUiFvElementList::beginDrag()
{
  auto* doc = GetDocument();
  // The selection is read afresh from a list that has items; otherwise the one stored earlier is
  // used.
  if (mList.GetSafeHwnd() && mList.GetItemCount() > 0) {
    selection.clear();
    for (int i = -1; (i = mList.GetNextItem(i, LVNI_SELECTED)) >= 0;)
      selection.push_back(i);
  }
  if (!doc || selection.empty())
    return 1;
  qorSetGaCompDragSourceWindow(m_hWnd);
  return doc->transferListSelection(this, selection, 0) ? 0 : 1;
}

QorUiGaCompDropData QorUiFvElementList::dropTargetAt(const QorUiGaCompDropDataArray& records,
                                                     POINT point, bool)
{
  auto* doc = GetDocument();
  if (!doc || !::IsWindow(m_hWnd))
    return {};
  RECT area{};
  if (mList.GetSafeHwnd()) {
    // The list's rectangle comes in screen coordinates and is converted to those of the view, in
    // which the point is tested.
    mList.GetWindowRect(&area);
    ScreenToClient(&area);
  } else {
    GetClientRect(&area);
  }
  if (!PtInRect(&area, point))
    return {};
  return QorUiGaCompDropData(nullptr, 0, doc->dropConversion(kind, records));
}

bool QorUiFvElementList::applyDrop(const QorUiGaCompDropDataArray& records,
                                   const QorUiGaCompDropData& target, POINT)
{
  auto* doc = GetDocument();
  // Clears the lowest bit, so an odd item kind counts as the even one just below it: 7 becomes 6.
  const int edgeKind = target.itemKind() & ~1;
  if (!doc || (edgeKind != QorUiGaCompDropData::kBoundaryEdge &&
               edgeKind != QorUiGaCompDropData::kInternalEdge))
    return false;
  // The list hears no hint of its own drop: it shows the new edges itself.
  const bool copied = doc->copyEdgesByDrop(this, records, edgeKind);
  // Filled again even when nothing was copied, which brings the rows back in line with the
  // document in either case.
  refill();
  return copied;
}
