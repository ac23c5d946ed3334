// QorUiTreeGridAssemblyComponents.cpp - the grids and element groups of the
// component editor as a tree.
#include "QorUiTreeGridAssemblyComponents.h"

#include <cstdint>
#include <string>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinPaint.h"
#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorRmWindows.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgGaCompPurge.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"

// Shows the edited grid, its nested grids and the element groups in one tree, and turns what the
// user does there into calls on the document. The item data carries the mapping: a small number is
// a group code, anything larger is the address of a grid, and selection, renaming, menus, drags
// and drops all branch on that. The document's update hints find items by their data and patch
// them in place instead of filling the tree again. The populated flag keeps selections made during
// filling from reaching the document.
IMPLEMENT_DYNCREATE(QorUiTreeGridAssemblyComponents, CTreeView)

namespace {

using Doc = QorUiDocGaCompBase;
using Tree = QorUiTreeGridAssemblyComponents;

/// Named, so that a script finds the tree among the panes, whose ids repeat.
constexpr const char* kTreeName = "Component Tree";
/// Group codes stay below this; any larger item data is a grid.
constexpr DWORD_PTR kLargestGroupCode = 16;

QorGeGridAssemblyDef* gridOfData(DWORD_PTR data)
{
  // Casts back to exactly the pointer type insertGrid stored; derived grid classes are then
  // reached with dynamic_cast. A group's item gives null, which callers must expect.
  return Tree::viewKindOfData(data) == -1 ? reinterpret_cast<QorGeGridAssemblyDef*>(data) : nullptr;
}

/// The grid nested in each of the grid's cells, the default cell first.
template <class Visit> void forEachNestedGrid(const QorGeGridAssemblyDef& grid, Visit visit)
{
  // A grid nested in two cells is visited twice, so it gets an item under the parent for each of
  // them.
  if (const QorGeNgCellAssignment* cell = grid.defaultCellAssignment(); cell && cell->nestedGrid())
    visit(cell->nestedGrid());
  for (int i = 0; i < grid.cellAssignmentCount(); ++i)
    if (const QorGeNgCellAssignment* cell = grid.cellAssignmentAt(i); cell && cell->nestedGrid())
      visit(cell->nestedGrid());
}

bool keyAlone(WORD key, WORD wanted)
{
  // GetKeyState returns a negative value while a key is down, so each of these tests means that
  // the modifier is not held.
  return key == wanted && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
         ::GetKeyState(VK_MENU) >= 0;
}

} // namespace

BOOL QorUiTreeGridAssemblyComponents::Create(const char* className, const char* name, DWORD style,
                                             const RECT& rect, CWnd* parent, UINT id,
                                             CCreateContext* context)
{
  // The plug-in's resources give the control its texts while it is made.
  QorRmResourceSwitch resources(qorEdifexAppName());
  // TVS_EDITLABELS is what makes renaming in place possible, and TVS_SHOWSELALWAYS keeps the
  // chosen item marked while the focus is in another pane.
  const DWORD treeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                          TVS_SHOWSELALWAYS | WS_TABSTOP | WS_GROUP;
  return CTreeView::Create(className, name && *name ? name : kTreeName, style | treeStyle, rect,
                           parent, id, context);
}

bool QorUiTreeGridAssemblyComponents::OnScroll(UINT codes, UINT position, bool scroll)
{
  return qorViewDragScroll(this, codes, position, scroll);
}

QorUiDocGaCompBase* QorUiTreeGridAssemblyComponents::document() const
{
  // Null when the view has no document or one of another class, so callers test the result before
  // using it.
  return dynamic_cast<Doc*>(GetDocument());
}

QorUniqueNameValidator* QorUiTreeGridAssemblyComponents::nameValidator()
{
  Doc* doc = document();
  return doc ? doc->validatorForKind(kQorGaCompGrid) : nullptr;
}

void QorUiTreeGridAssemblyComponents::OnInitialUpdate()
{
  CTreeView::OnInitialUpdate();
  mDropTarget.Register(this);
  populate();
}

int QorUiTreeGridAssemblyComponents::viewKindOfData(DWORD_PTR data)
{
  // Data 16 is still looked up as a group code, while 17 and up counts as a grid's address. Real
  // addresses lie far above that, so the two ranges can't meet.
  return data <= kLargestGroupCode ? QorUiGaCompServices::viewKindOfCode(int(data)) : -1;
}

// --- filling -----------------------------------------------------------------

bool QorUiTreeGridAssemblyComponents::populate()
{
  CTreeCtrl& tree = GetTreeCtrl();
  tree.DeleteAllItems();
  // The old handle died with the items; searches that start from a null root find nothing.
  mRootItem = nullptr;
  ::SendMessage(m_hWnd, WM_SETREDRAW, FALSE, 0);
  Doc* doc = document();
  if (!doc) {
    ::SendMessage(m_hWnd, WM_SETREDRAW, TRUE, 0);
    return false;
  }
  mPopulated = false;
  // A tree control doesn't take ownership of its normal image list, so the document's images have
  // to live as long as the tree draws with them.
  tree.SetImageList(&doc->images().imageList(), TVSIL_NORMAL);
  mRootItem = insertGrid(doc->gridDefinition(), nullptr);
  HTREEITEM chosen =
      doc->services().addElementGroupsToTree(tree, doc->images().initialSelection(), nullptr, true);
  // Set first, so that the choice reaches the document as the user's would.
  mPopulated = true;
  // With the flag set, the selection passes through selectionChanged, which tells the document to
  // show the matching pane. Without an initial choice among the groups, the top grid is taken.
  tree.SelectItem(chosen ? chosen : mRootItem);
  ::SendMessage(m_hWnd, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return true;
}

HTREEITEM QorUiTreeGridAssemblyComponents::insertGrid(QorGeGridAssemblyDef* grid, HTREEITEM parent)
{
  Doc* doc = document();
  if (!grid || !doc)
    return nullptr;
  std::string label;
  int image = QorUiGaCompImages::kNone;
  doc->gridLabelAndImage(grid, label, image);
  TVINSERTSTRUCT insert;
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  // The control copies the text during the insertion, so a local string is enough.
  insert.item.pszText = label.data();
  insert.item.iImage = insert.item.iSelectedImage = image;
  insert.item.lParam = LPARAM(grid);
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM item = tree.InsertItem(&insert);
  // Stops here because a null parent means the root: going on would put the nested grids at the
  // top level.
  if (!item)
    return nullptr;
  forEachNestedGrid(*grid, [&](QorGeNestedGridDef* nested) { insertGrid(nested, item); });
  // Expanding has an effect only on an item that already has children, hence after the nested
  // grids are in.
  tree.Expand(item, TVE_EXPAND);
  return item;
}

void QorUiTreeGridAssemblyComponents::insertGrids(const std::vector<QorGeGridAssemblyDef*>& grids,
                                                  HTREEITEM parent, bool selectLast)
{
  // Holds the result of the latest insertion only: if the last grid is refused, nothing is
  // selected even when earlier ones went in.
  HTREEITEM last = nullptr;
  for (QorGeGridAssemblyDef* grid : grids)
    last = insertGrid(grid, parent);
  CTreeCtrl& tree = GetTreeCtrl();
  tree.Expand(parent, TVE_EXPAND);
  if (selectLast && last)
    tree.SelectItem(last);
}

HTREEITEM QorUiTreeGridAssemblyComponents::findItemByData(DWORD_PTR data, HTREEITEM start) const
{
  // For a root A with children B and C, and D below C, a search from A visits A, B, C, D. The
  // recursive call starts at B, which is not the root, so it does walk on to its sibling C.
  const CTreeCtrl& tree = GetTreeCtrl();
  // The top grid's siblings are the element groups, never searched from it.
  const bool subtreeOnly = start == mRootItem;
  for (HTREEITEM item = start; item; item = subtreeOnly ? nullptr : tree.GetNextSiblingItem(item)) {
    if (tree.GetItemData(item) == data)
      return item;
    if (HTREEITEM child = tree.GetChildItem(item))
      if (HTREEITEM found = findItemByData(data, child))
        return found;
  }
  return nullptr;
}

void QorUiTreeGridAssemblyComponents::updateItems(const std::function<bool(DWORD_PTR)>& matches,
                                                  const ItemChange& change, HTREEITEM start)
{
  // Unlike findItemByData this doesn't stop at a match, since several items may qualify. The
  // change runs before the walk goes on from the same item, so it must neither delete nor move
  // that item.
  const CTreeCtrl& tree = GetTreeCtrl();
  const bool subtreeOnly = start == mRootItem;
  for (HTREEITEM item = start; item; item = subtreeOnly ? nullptr : tree.GetNextSiblingItem(item)) {
    if (matches(tree.GetItemData(item)))
      change(item);
    if (HTREEITEM child = tree.GetChildItem(item))
      updateItems(matches, change, child);
  }
}

void QorUiTreeGridAssemblyComponents::setItemLabel(HTREEITEM item, const std::string* text,
                                                   const int* image, QorGeGridAssemblyDef* data)
{
  TVITEM change;
  change.hItem = item;
  // The mask tells the control which fields to read; a null argument leaves its bit clear, and
  // that part of the item stays as it was.
  change.mask = 0;
  // pszText wants a writable pointer, so the text is copied; the copy has to live until SetItem
  // below has read it.
  std::string buffer = text ? *text : std::string();
  if (text) {
    change.mask |= TVIF_TEXT;
    change.pszText = buffer.data();
  }
  if (image) {
    change.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.iImage = change.iSelectedImage = *image;
  }
  if (data) {
    change.mask |= TVIF_PARAM;
    change.lParam = LPARAM(data);
  }
  GetTreeCtrl().SetItem(&change);
}

// --- hints -------------------------------------------------------------------

void QorUiTreeGridAssemblyComponents::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  Doc* doc = document();
  switch (hint) {
  case Doc::kHintDivisionType:
    if (const auto* change = dynamic_cast<const Doc::CDivTypeChange*>(hintObject);
        change && change->division) {
      // Items are matched by division id and not by grid, so every nested grid that uses the
      // division gets the new picture. Groups and grids of other classes fail the cast and are
      // passed over.
      const int image = QorUiGaCompImages::divisionImage(change->division);
      const std::uint16_t id = change->division->id();
      updateItems(
          [id](DWORD_PTR data) {
            const auto* nested = dynamic_cast<const QorGeNestedGridDef*>(gridOfData(data));
            return nested && nested->divisionId() == id;
          },
          [&](HTREEITEM item) { setItemLabel(item, nullptr, &image, nullptr); }, mRootItem);
    }
    return;
  case Doc::kHintGridRenamed:
    if (const auto* change = dynamic_cast<const Doc::CNameChange*>(hintObject);
        change && change->component) {
      const auto* grid = static_cast<const QorGeGridAssemblyDef*>(change->component);
      // The grid's own name, even an empty one.
      const std::string name = grid->name();
      updateItems([grid](DWORD_PTR data) { return data == DWORD_PTR(grid); },
                  [&](HTREEITEM item) { setItemLabel(item, &name, nullptr, nullptr); }, mRootItem);
    }
    return;
  case Doc::kHintGridReplaced:
    if (const auto* change = dynamic_cast<const Doc::CGridTypeChange*>(hintObject); change && doc) {
      // The second grid is the replacement when there is one; otherwise the first grid is shown
      // again with a fresh label and picture.
      QorGeGridAssemblyDef* shown = change->secondGrid ? change->secondGrid : change->firstGrid;
      std::string label;
      int image = QorUiGaCompImages::kNone;
      doc->gridLabelAndImage(shown, label, image);
      // Only codes 1 and 2 bind the item to the grid shown. For other codes the null leaves the
      // item's data alone, and just its label and picture change.
      QorGeGridAssemblyDef* data =
          change->changeCode == 1 || change->changeCode == 2 ? shown : nullptr;
      // Items still carry the old address at this point, and the match compares addresses without
      // reading the old grid.
      const QorGeGridAssemblyDef* old = change->firstGrid;
      updateItems([old](DWORD_PTR d) { return d == DWORD_PTR(old); },
                  [&](HTREEITEM item) { setItemLabel(item, &label, &image, data); }, mRootItem);
    }
    return;
  case Doc::kHintGridStatus:
    if (const auto* change = dynamic_cast<const Doc::CGridStatusChange*>(hintObject);
        change && change->firstGrid && change->secondGrid) {
      if (change->status == Doc::CGridStatusChange::kAdded) {
        // Here the first grid is the parent and the second the new child. If the parent has no
        // item, nothing is inserted.
        if (HTREEITEM parent = findItemByData(DWORD_PTR(change->firstGrid), mRootItem)) {
          insertGrid(change->secondGrid, parent);
          GetTreeCtrl().Expand(parent, TVE_EXPAND);
        }
      } else if (change->status == Doc::CGridStatusChange::kRemoved) {
        // Deleting an item takes all items below it along, so the nested grids need no separate
        // removal.
        if (HTREEITEM item = findItemByData(DWORD_PTR(change->secondGrid), mRootItem))
          GetTreeCtrl().DeleteItem(item);
      }
    }
    return;
  default:
    CTreeView::OnUpdate(sender, hint, hintObject);
    return;
  }
}

// --- the user ----------------------------------------------------------------

BOOL QorUiTreeGridAssemblyComponents::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                                    LRESULT* result)
{
  if (message != WM_NOTIFY)
    return CTreeView::OnChildNotify(message, wParam, lParam, result);
  // What a nonzero answer means depends on the notification: it vetoes a selection change or the
  // start of a label edit, but accepts the text when the edit ends.
  LRESULT answer = 0;
  switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
  case TVN_SELCHANGING: {
    const auto& change = *reinterpret_cast<const NMTREEVIEW*>(lParam);
    // The panes are committed only when the choice moves from one item to another. A first
    // selection has no old item and passes without a commit, as does any made while the tree is
    // being filled.
    Doc* doc = document();
    // A pane whose values can't be taken keeps the choice where it is.
    answer = mPopulated && doc && change.itemOld.hItem && change.itemNew.hItem &&
             doc->commitPanes(this) != 0;
    break;
  }
  case TVN_SELCHANGED:
    selectionChanged(*reinterpret_cast<const NMTREEVIEW*>(lParam));
    break;
  case TVN_BEGINLABELEDIT:
    // Inverted, because the method returns true to allow editing while the control expects nonzero
    // to cancel it.
    answer = !beginLabelEdit(*reinterpret_cast<const NMTVDISPINFO*>(lParam));
    break;
  case TVN_ENDLABELEDIT:
    answer = endLabelEdit(*reinterpret_cast<const NMTVDISPINFO*>(lParam));
    break;
  case TVN_BEGINDRAG:
    answer = beginDrag(*reinterpret_cast<const NMTREEVIEW*>(lParam));
    break;
  case TVN_KEYDOWN: {
    // F2 only asks the control to start editing. The request comes back as TVN_BEGINLABELEDIT, so
    // the items that beginLabelEdit refuses are refused for the key as well.
    const WORD key = reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey;
    if (keyAlone(key, VK_F2))
      if (HTREEITEM item = GetTreeCtrl().GetSelectedItem())
        ::SendMessage(m_hWnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item));
    // F2 is this view's alone: with another key held it does nothing.
    answer = key == VK_F2;
    break;
  }
  case NM_RCLICK:
    rightClick();
    // Handled: no context-menu message follows.
    answer = 1;
    break;
  default:
    return CTreeView::OnChildNotify(message, wParam, lParam, result);
  }
  if (result)
    *result = answer;
  return TRUE;
}

LRESULT QorUiTreeGridAssemblyComponents::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN) {
    // Whatever a click sets off inside the control stays there.
    try {
      return CTreeView::WindowProc(message, wParam, lParam);
    } catch (...) {
      return 0;
    }
  }
  // Serves the keyboard's menu request, since right clicks are answered in OnChildNotify. The menu
  // opens at the selected item, and messages meant for another window go on to the base class.
  if (message == WM_CONTEXTMENU && HWND(wParam) == m_hWnd) {
    if (HTREEITEM item = GetTreeCtrl().GetSelectedItem()) {
      POINT at{};
      qorMenuPointForItem(at, &GetTreeCtrl(), item);
      showItemMenu(item, at);
    }
    return 0;
  }
  return CTreeView::WindowProc(message, wParam, lParam);
}

void QorUiTreeGridAssemblyComponents::selectionChanged(const NMTREEVIEW& change)
{
  Doc* doc = document();
  // Selections made before the tree is complete, and those that leave no item chosen, never reach
  // the document.
  if (!mPopulated || !doc || !change.itemNew.hItem)
    return;
  const DWORD_PTR data = GetTreeCtrl().GetItemData(change.itemNew.hItem);
  if (const int kind = viewKindOfData(data); kind != -1)
    doc->selectListKind(this, kind);
  else
    doc->selectGrid(this, gridOfData(data));
}

bool QorUiTreeGridAssemblyComponents::beginLabelEdit(const NMTVDISPINFO& info)
{
  Doc* doc = document();
  QorGeGridAssemblyDef* grid = gridOfData(GetTreeCtrl().GetItemData(info.item.hItem));
  QorUniqueNameValidator* names = nameValidator();
  // Groups and freely drawn grids keep their labels.
  if (!doc || !grid || !names || dynamic_cast<QorGeCustomAssemblyDef*>(grid))
    return false;
  // The validator must know the present name before the new one is checked in endLabelEdit.
  names->setCurrentName(GetTreeCtrl().GetItemText(info.item.hItem).str());
  auto* edit = reinterpret_cast<HWND>(::SendMessage(m_hWnd, TVM_GETEDITCONTROL, 0, 0));
  // The box only borrows the control's edit window. Its handle is cleared again below because the
  // destructor of a CWnd that still holds a handle would destroy that window in the middle of the
  // edit.
  CEdit box;
  box.m_hWnd = edit;
  QorUiGaCompServices::limitNameLengthIfAny(edit ? &box : nullptr);
  box.m_hWnd = nullptr;
  // Set only once editing is certain to start; endLabelEdit clears it.
  doc->setLabelEditing(true);
  return true;
}

bool QorUiTreeGridAssemblyComponents::endLabelEdit(const NMTVDISPINFO& info)
{
  Doc* doc = document();
  bool accepted = false;
  // The text is null when the user cancelled the edit; the label then stays and only the editing
  // flag is cleared.
  if (doc && info.item.pszText) {
    std::string name = info.item.pszText;
    QorUniqueNameValidator* names = nameValidator();
    QorGeGridAssemblyDef* grid = gridOfData(GetTreeCtrl().GetItemData(info.item.hItem));
    if (names && names->isValid(name, true) && grid &&
        doc->renameGrid(this, grid, name) == Kymo::eOk) {
      // The label shows the name as stored: trimmed, in the drawing's case.
      GetTreeCtrl().SetItemText(info.item.hItem, name.c_str());
      // Accepting makes the control write the typed text over the label. If the user typed " Panel
      // " and the stored name is "Panel", the answer is false, so the label set just above
      // survives.
      accepted = name == info.item.pszText;
    }
  }
  // Cleared on every path, also after a cancelled or refused name, or the document would still
  // take the label to be in edit.
  if (doc)
    doc->setLabelEditing(false);
  return accepted;
}

LRESULT QorUiTreeGridAssemblyComponents::beginDrag(const NMTREEVIEW& drag)
{
  Doc* doc = document();
  if (!doc || !drag.itemNew.hItem)
    return 1;
  // itemNew is the item being dragged, which need not be the selected one.
  const int kind = viewKindOfData(GetTreeCtrl().GetItemData(drag.itemNew.hItem));
  // A grid starts no drag; a group's carries its components, the top item's all four groups.
  if (kind >= kQorGaCompAll) {
    qorSetGaCompDragSourceWindow(m_hWnd);
    doc->transferComponentsOfKind(this, kind, 0);
  }
  return 0;
}

void QorUiTreeGridAssemblyComponents::rightClick()
{
  TVHITTESTINFO hit;
  ::GetCursorPos(&hit.pt);
  // Kept before the conversion: the menu needs screen coordinates, while the hit test below needs
  // client ones.
  const POINT screen = hit.pt;
  ::ScreenToClient(m_hWnd, &hit.pt);
  if (HTREEITEM item = GetTreeCtrl().HitTest(&hit); item && (hit.flags & TVHT_ONITEM))
    showItemMenu(item, screen);
}

void QorUiTreeGridAssemblyComponents::showItemMenu(HTREEITEM item, POINT screen)
{
  Doc* doc = document();
  const int kind = item ? viewKindOfData(GetTreeCtrl().GetItemData(item)) : -1;
  // Grids have no menu here.
  if (doc && kind != -1)
    doc->kindContextMenu(this, screen, kind, qorGaPurgeDialogChoice(this));
}

// --- drops -------------------------------------------------------------------

QorUiGaCompDropData
QorUiTreeGridAssemblyComponents::dropTargetAt(const QorUiGaCompDropDataArray& records, POINT point,
                                              bool highlight)
{
  Doc* doc = document();
  CTreeCtrl& tree = GetTreeCtrl();
  TVHITTESTINFO hit;
  hit.pt = point;
  // Without a document or a living window there is no item, and the flags, which only the hit test
  // fills, are not read.
  HTREEITEM item = doc && ::IsWindow(m_hWnd) ? tree.HitTest(&hit) : nullptr;
  if (!item || !(hit.flags & TVHT_ONITEM))
    return {};
  const DWORD_PTR data = tree.GetItemData(item);
  const int kind = viewKindOfData(data);
  QorUiGaCompDropData target;
  if (kind == -1)
    target = QorUiGaCompDropData(gridOfData(data), 0, QorUiGaCompDropData::kGrid);
  else if (kind == kQorGaCompBoundaryEdge || kind == kQorGaCompInternalEdge)
    target = QorUiGaCompDropData(nullptr, 0, doc->dropConversion(kind, records));
  // A group that takes no drops, or an edge group for which the document finds no conversion of
  // these records, ends with kind 0 and loses the highlight.
  if (target.kind() == 0)
    item = nullptr;
  if (item && highlight)
    ::SendMessage(m_hWnd, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item));
  else if (!item)
    clearDropHighlight();
  return target;
}

bool QorUiTreeGridAssemblyComponents::applyDrop(const QorUiGaCompDropDataArray& records,
                                                const QorUiGaCompDropData& target, POINT)
{
  Doc* doc = document();
  const int kind = target.itemKind();
  if (!doc)
    return false;
  if (kind == QorUiGaCompDropData::kBoundaryEdge || kind == QorUiGaCompDropData::kInternalEdge)
    return doc->copyEdgesByDrop(this, records, kind);
  if (kind != QorUiGaCompDropData::kGrid)
    return false;
  auto* grid = dynamic_cast<QorGeGridAssemblyDef*>(target.object());
  // Looked up before the drop; a grid without an item can still take the records, but the tree
  // then gains nothing.
  HTREEITEM item = grid ? findItemByData(DWORD_PTR(grid), mRootItem) : nullptr;
  int added = 0;
  const bool applied = doc->dropOnGrid(this, records, grid, added);
  // Tests one bit of what the drop reports: a value of 3 leads to the insertion below, a value of
  // 1 does not.
  if (item && (added & 2)) {
    // Only the grids the drop nested in the cells, not those shown already.
    std::vector<QorGeGridAssemblyDef*> fresh;
    // The search starts at the first child and so covers its siblings and everything below them.
    // An item without children finds nothing, and each nested grid then counts as new.
    for (int i = 0; i < grid->cellAssignmentCount(); ++i)
      if (QorGeNestedGridDef* nested = grid->cellAssignmentAt(i)->nestedGrid();
          nested && !findItemByData(DWORD_PTR(nested), GetTreeCtrl().GetChildItem(item)))
        fresh.push_back(nested);
    insertGrids(fresh, item, false);
  }
  return applied;
}

void QorUiTreeGridAssemblyComponents::clearDropHighlight()
{
  // The window may already be gone when a drag ends, so it is tested first.
  if (::IsWindow(m_hWnd))
    ::SendMessage(m_hWnd, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
}
