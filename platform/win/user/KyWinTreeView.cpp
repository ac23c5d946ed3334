// KyWinTreeView.cpp - the tree view: items under items, expanded and
// collapsed with the notifications around it, one selected item told as
// changing then changed, label editing, check boxes, dragging and painting.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

// Keeps the items in a map from handle to node, linked by a parent handle and ordered lists of
// children. The visible rows aren't stored: they are walked afresh from the expanded items
// whenever painting, hit testing, scrolling or keyboard movement needs them. The window procedure
// tries the program's messages first, then the scripted driver's, then the user's input, and all
// three end in the same routines for selecting, expanding and label editing. Those routines notify
// the parent, whose handler may delete items or destroy the window, so they check the window and
// look nodes up again by handle instead of trusting earlier pointers.
struct Node {
  HTREEITEM parent = nullptr;
  std::vector<HTREEITEM> children;
  std::string text;
  int image = 0;
  int selectedImage = 0;
  // TVIS_ bits, with the number of the state image from bit 12 upwards: for check boxes 1 is
  // unchecked and 2 is checked.
  UINT state = 0;
  LPARAM data = 0;
  bool childrenMarked = false; // shows a button though it has no children yet
};

struct TreeState : KyWinControlState {
  // A map leaves a node where it is while others come and go, so a Node pointer holds until that
  // very item is erased.
  std::map<HTREEITEM, Node> nodes;
  std::vector<HTREEITEM> roots;
  // Handles are numbers counted up from here, not addresses. A removed item's number isn't handed
  // out again, so a stale handle finds no node.
  std::uintptr_t nextHandle = 0x1000;
  // Mirrored by TVIS_SELECTED in the item's state; select changes both together.
  HTREEITEM selected = nullptr;
  HTREEITEM dropTarget = nullptr; // the item a drag hovers, drawn as chosen
  int top = 0;                    // the first visible row shown
  HIMAGELIST images[3] = {};
  HWND editor = nullptr;
  // The item whose label the editor holds; set and cleared together with editor.
  HTREEITEM editing = nullptr;
  // Set by a click on the label of the selected item and used up by the edit timer; a drag or a
  // double click clears it before that.
  bool editPending = false;
  POINT downAt;
  HTREEITEM downItem = nullptr;
  // True while no drag may be reported. A button press clears it and the first report sets it
  // again, so one press gives at most one TVN_BEGINDRAG.
  bool dragReported = true;
};

/// A visible row: an item and its depth.
struct Row {
  HTREEITEM item;
  int depth;
};

constexpr UINT_PTR kTreeEditTimer = 0x5456;
// The width of one level, which is also the cell that holds an item's button.
constexpr int kIndent = 19;

TreeState& treeStateOf(HWND handle)
{
  return kyWinControlState<TreeState>(handle);
}

DWORD treeStyleOf(HWND handle)
{
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
}

// Null for a null or unknown handle. Uses find because indexing the map would create a node for
// the unknown handle.
Node* node(HWND handle, HTREEITEM item)
{
  auto& nodes = treeStateOf(handle).nodes;
  const auto it = nodes.find(item);
  return it == nodes.end() ? nullptr : &it->second;
}

// A null parent stands for the root level. Any other parent must exist, since indexing the map
// would otherwise add an empty node.
std::vector<HTREEITEM>& treeSiblings(TreeState& s, HTREEITEM parent)
{
  return parent ? s.nodes[parent].children : s.roots;
}

// The mark lets an item without children be expanded, so that a parent can insert them while it
// handles TVN_ITEMEXPANDING.
bool hasChildren(const Node& n)
{
  return !n.children.empty() || n.childrenMarked;
}

// Depth first, each item ahead of its children. Collapsed items hide what is below them unless all
// is set. Each handle in a list must have its node, or at() throws.
void addRows(const TreeState& s, const std::vector<HTREEITEM>& items, int depth, bool all,
             std::vector<Row>& rows)
{
  for (HTREEITEM item : items) {
    rows.push_back({item, depth});
    const Node& n = s.nodes.at(item);
    if (all || (n.state & TVIS_EXPANDED))
      addRows(s, n.children, depth + 1, all, rows);
  }
}

/// The rows shown when scrolled to the top (or every item, depth first).
std::vector<Row> rows(HWND handle, bool all = false)
{
  std::vector<Row> out;
  const TreeState& s = treeStateOf(handle);
  addRows(s, s.roots, 0, all, out);
  return out;
}

int rowOf(const std::vector<Row>& list, HTREEITEM item)
{
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Row& r) { return r.item == item; });
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int treeRowHeight(HWND handle)
{
  return kyWinRowHeight(handle, treeStateOf(handle).images[TVSIL_NORMAL]);
}

// Counts whole rows only: 100 pixels with rows of 16 give 6. At least 1, so that paging moves on
// even in a window lower than one row.
int treePerPage(HWND handle)
{
  RECT client;
  GetClientRect(handle, &client);
  return std::max(1, static_cast<int>(client.bottom) / treeRowHeight(handle));
}

/// How far a row's button sits from the left: root items step in only with lines at the root.
int levelLeft(HWND handle, int depth)
{
  // With lines at the root, depths 0 and 2 start at 19 and 57; without them at 0 and 38, which
  // leaves a root item no room for a button.
  const bool rootButtons = treeStyleOf(handle) & TVS_LINESATROOT;
  return (depth + (rootButtons ? 1 : 0)) * kIndent;
}

// The text pointer leads into the node's own string, so a record is good only until the item or
// its text changes. For a null or unknown item the record carries just the handle, as when nothing
// was selected before.
TVITEM itemRecord(HWND handle, HTREEITEM item)
{
  TVITEM out;
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT;
  out.hItem = item;
  if (const Node* n = node(handle, item)) {
    out.state = n->state;
    out.lParam = n->data;
    out.pszText = const_cast<char*>(n->text.c_str());
  }
  return out;
}

// These call one another: select brings an item into view, that expands its ancestors, and a
// collapse may select again.
void ensureTreeItemVisible(HWND handle, HTREEITEM item);
bool select(HWND handle, HTREEITEM item, UINT action);
bool isBelow(HWND handle, HTREEITEM item, HTREEITEM ancestor);

/// Expands or collapses as the parent allows. A user's change is always
/// told; a program's only the first time an item opens.
bool expand(HWND handle, HTREEITEM item, UINT code, bool byUser)
{
  Node* n = node(handle, item);
  if (!n || !hasChildren(*n))
    return false;
  const bool open = n->state & TVIS_EXPANDED;
  const bool wantOpen = code == TVE_TOGGLE ? !open : code == TVE_EXPAND;
  // An item already as wanted is a success without any notification. A toggle never matches here,
  // and an unknown code answers false.
  if (open == wantOpen || (code != TVE_EXPAND && code != TVE_COLLAPSE && code != TVE_TOGGLE))
    return code == TVE_EXPAND || code == TVE_COLLAPSE;
  const bool tell = byUser || (wantOpen && !(n->state & TVIS_EXPANDEDONCE));
  NMTREEVIEW nm;
  nm.action = wantOpen ? TVE_EXPAND : TVE_COLLAPSE;
  nm.itemNew = itemRecord(handle, item);
  if (tell && (kyWinNotifyParent(handle, TVN_ITEMEXPANDING, nm.hdr) || !IsWindow(handle)))
    return false;
  // The parent may have deleted the item while it was being told, which leaves the earlier pointer
  // dangling.
  n = node(handle, item);
  if (!n)
    return false;
  // TVIS_EXPANDEDONCE outlives a collapse; it is what keeps a program's later expansions from
  // being told.
  n->state = wantOpen ? n->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE : n->state & ~TVIS_EXPANDED;
  InvalidateRect(handle, nullptr, TRUE);
  if (tell) {
    // A fresh record, because the state has changed and the parent may have given the item another
    // text meanwhile.
    nm = NMTREEVIEW();
    nm.action = wantOpen ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew = itemRecord(handle, item);
    kyWinNotifyParent(handle, TVN_ITEMEXPANDED, nm.hdr);
  }
  // A selection folded away moves up to the collapsed item.
  const HTREEITEM selected = IsWindow(handle) ? treeStateOf(handle).selected : nullptr;
  // Selecting opens only the ancestors of the collapsed item, so the collapse stands. If the
  // parent refuses, the selection stays on the hidden item.
  if (!wantOpen && selected && isBelow(handle, selected, item))
    select(handle, item, TVC_UNKNOWN);
  return IsWindow(handle);
}

// Strictly below: an item doesn't count as below itself.
bool isBelow(HWND handle, HTREEITEM item, HTREEITEM ancestor)
{
  for (const Node* n = node(handle, item); n && n->parent; n = node(handle, n->parent))
    if (n->parent == ancestor)
      return true;
  return false;
}

/// The item a drag hovers, drawn as chosen without being selected; null for none.
bool dropHighlight(HWND handle, HTREEITEM item)
{
  TreeState& s = treeStateOf(handle);
  if (item && !node(handle, item))
    return false;
  // The former target loses its bit before the new one gets it, so naming the same item twice
  // leaves it highlighted.
  if (Node* n = node(handle, std::exchange(s.dropTarget, item)))
    n->state &= ~TVIS_DROPHILITED;
  if (Node* n = node(handle, item))
    n->state |= TVIS_DROPHILITED;
  InvalidateRect(handle, nullptr, TRUE);
  return true;
}

/// Moves the selection as the parent allows: changing (refusable), then changed.
bool select(HWND handle, HTREEITEM item, UINT action)
{
  TreeState& s = treeStateOf(handle);
  // Null is let through: it clears the selection, and the parent is asked and told as for any
  // other change.
  if (item && !node(handle, item))
    return false;
  // Selecting the selected item again tells the parent of no selection change; it only brings the
  // item back into view.
  if (item == s.selected) {
    if (item)
      ensureTreeItemVisible(handle, item);
    return true;
  }
  NMTREEVIEW nm;
  nm.action = action;
  nm.itemOld = itemRecord(handle, s.selected);
  nm.itemNew = itemRecord(handle, item);
  if (kyWinNotifyParent(handle, TVN_SELCHANGING, nm.hdr) || !IsWindow(handle))
    return false;
  TreeState& now = treeStateOf(handle);
  const HTREEITEM old = std::exchange(now.selected, item);
  // The bits follow the selected field before anything else runs, so that a handler called further
  // down finds the two in agreement.
  if (Node* n = node(handle, old))
    n->state &= ~TVIS_SELECTED;
  if (Node* n = node(handle, item))
    n->state |= TVIS_SELECTED;
  if (item)
    ensureTreeItemVisible(handle, item);
  // Bringing the item into view can expand ancestors and so notify the parent, which may have
  // destroyed the window.
  if (!IsWindow(handle))
    return false;
  InvalidateRect(handle, nullptr, TRUE);
  // Both records are built again, since the selected bits they carry have just changed.
  nm = NMTREEVIEW();
  nm.action = action;
  nm.itemOld = itemRecord(handle, old);
  nm.itemNew = itemRecord(handle, item);
  kyWinNotifyParent(handle, TVN_SELCHANGED, nm.hdr);
  return IsWindow(handle);
}

/// Opens every collapsed ancestor and scrolls the item into view.
void ensureTreeItemVisible(HWND handle, HTREEITEM item)
{
  // Handles are collected, not nodes, because each expansion below may run a handler that removes
  // items.
  std::vector<HTREEITEM> ancestors;
  for (const Node* n = node(handle, item); n && n->parent; n = node(handle, n->parent))
    ancestors.push_back(n->parent);
  // From the outermost ancestor inwards, so that each one opens in an already visible place.
  for (auto it = ancestors.rbegin(); it != ancestors.rend() && IsWindow(handle); ++it)
    expand(handle, *it, TVE_EXPAND, false);
  if (!IsWindow(handle))
    return;
  // Looked up only after the ancestors are open. It is still -1 when the parent refused an
  // expansion or the item is gone.
  const int row = rowOf(rows(handle), item);
  TreeState& s = treeStateOf(handle);
  if (row < 0)
    return;
  // Scrolls no further than needed: with 6 rows a page and top 0, row 9 makes top 4, so that rows
  // 4 to 9 show.
  if (row < s.top)
    s.top = row;
  else if (row >= s.top + treePerPage(handle))
    s.top = row - treePerPage(handle) + 1;
}

HTREEITEM insertTreeItem(HWND handle, const TVINSERTSTRUCT* in)
{
  TreeState& s = treeStateOf(handle);
  if (!in)
    return nullptr;
  // Root items are stored with a null parent, so TVI_ROOT is turned into null before the lookup.
  HTREEITEM parent = in->hParent == TVI_ROOT ? nullptr : in->hParent;
  if (parent && !node(handle, parent))
    return nullptr;
  Node n;
  n.parent = parent;
  const TVITEM& item = in->item;
  // LPSTR_TEXTCALLBACK is a marker and not a string, so it must be ruled out before copying; such
  // an item keeps an empty text.
  if ((item.mask & TVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACK)
    n.text = item.pszText;
  if (item.mask & TVIF_IMAGE)
    n.image = item.iImage;
  // Without an image of its own for the selected state, an item shows its normal one in both.
  n.selectedImage = (item.mask & TVIF_SELECTEDIMAGE) ? item.iSelectedImage : n.image;
  if (item.mask & TVIF_PARAM)
    n.data = item.lParam;
  // The selected bit is dropped: taking it over here would mark an item that the selected field
  // doesn't name.
  if (item.mask & TVIF_STATE)
    n.state = item.state & item.stateMask & ~TVIS_SELECTED;
  if (item.mask & TVIF_CHILDREN)
    n.childrenMarked = item.cChildren != 0;
  // With check boxes, an item starts unchecked (state image 1) unless the caller gave a state
  // image.
  if ((treeStyleOf(handle) & TVS_CHECKBOXES) && !(n.state & TVIS_STATEIMAGEMASK))
    n.state |= INDEXTOSTATEIMAGEMASK(1);
  const auto h = reinterpret_cast<HTREEITEM>(s.nextHandle++);
  std::vector<HTREEITEM>& list = treeSiblings(s, parent);
  auto at = list.end();
  if (in->hInsertAfter == TVI_FIRST) {
    at = list.begin();
  } else if (in->hInsertAfter == TVI_SORT) {
    // Goes ahead of the first sibling with a greater text, letter case ignored, so equal texts
    // keep their order of arrival. Between "Alpha" and "Gamma", "beta" lands second. This relies
    // on siblings that are sorted already.
    at = std::find_if(list.begin(), list.end(), [&](HTREEITEM other) {
      const std::string& t = s.nodes[other].text;
      return std::lexicographical_compare(
          n.text.begin(), n.text.end(), t.begin(), t.end(),
          [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    });
  } else if (in->hInsertAfter != TVI_LAST) {
    // A sibling that isn't in this list counts as none, and the item is appended.
    const auto after = std::find(list.begin(), list.end(), in->hInsertAfter);
    at = after == list.end() ? list.end() : after + 1;
  }
  list.insert(at, h);
  // The node is moved into the map only now, after the sorted search has read its text.
  s.nodes.emplace(h, std::move(n));
  InvalidateRect(handle, nullptr, TRUE);
  return h;
}

void endTreeEdit(HWND handle, bool cancel);

/// Removes an item and those below it, each told first; the scroll position
/// is the caller's to keep in range, once for the whole removal. Children of
/// a removed item leave its list with it, not one by one.
void removeSubtree(HWND handle, HTREEITEM item, bool detach = true)
{
  Node* n = node(handle, item);
  if (!n)
    return;
  // A copy, because the handlers called during the removal may change the item's own list.
  const std::vector<HTREEITEM> children = n->children;
  // The deepest items go first, so the parent hears of the children before the item that holds
  // them.
  for (HTREEITEM child : children)
    removeSubtree(handle, child, false);
  // Handlers run for the children may have removed this item too, or the window.
  if (!IsWindow(handle) || !node(handle, item))
    return;
  // Cancelled while the node still exists, since ending an edit needs the item for its
  // notification.
  if (treeStateOf(handle).editing == item)
    endTreeEdit(handle, true);
  NMTREEVIEW nm;
  nm.itemOld = itemRecord(handle, item);
  kyWinNotifyParent(handle, TVN_DELETEITEM, nm.hdr);
  if (!IsWindow(handle) || !node(handle, item))
    return;
  TreeState& s = treeStateOf(handle);
  if (detach || !s.nodes.contains(s.nodes[item].parent))
    std::erase(treeSiblings(s, s.nodes[item].parent), item);
  // Erased only after the item has left its siblings' list, because finding that list takes the
  // node's parent.
  s.nodes.erase(item);
  // The selection just ends here: no selection notification goes out, and no other item takes its
  // place.
  if (s.selected == item)
    s.selected = nullptr;
  if (s.dropTarget == item)
    s.dropTarget = nullptr;
}

/// Removes an item with those below it and keeps the first row shown in range.
void remove(HWND handle, HTREEITEM item)
{
  removeSubtree(handle, item);
  if (!IsWindow(handle))
    return;
  TreeState& s = treeStateOf(handle);
  // With top 8 and 5 rows left, top becomes 4; an empty tree gives 0.
  s.top = std::clamp(s.top, 0, std::max(0, static_cast<int>(rows(handle).size()) - 1));
  InvalidateRect(handle, nullptr, TRUE);
}

HTREEITEM nextTreeItem(HWND handle, HTREEITEM item, UINT relation)
{
  TreeState& s = treeStateOf(handle);
  const Node* n = node(handle, item);
  switch (relation) {
  case TVGN_ROOT:
    return s.roots.empty() ? nullptr : s.roots.front();
  case TVGN_CARET:
    return s.selected;
  case TVGN_DROPHILITE:
    return s.dropTarget;
  case TVGN_PARENT:
    return n ? n->parent : nullptr;
  case TVGN_CHILD:
    // The children of null or TVI_ROOT are the root items.
    if (!item || item == TVI_ROOT)
      return s.roots.empty() ? nullptr : s.roots.front();
    return n && !n->children.empty() ? n->children.front() : nullptr;
  case TVGN_NEXT:
  case TVGN_PREVIOUS: {
    if (!n)
      return nullptr;
    // Every item is in its parent's list, so the search finds it; the ends of the list give null.
    const std::vector<HTREEITEM>& list = treeSiblings(s, n->parent);
    const auto it = std::find(list.begin(), list.end(), item);
    if (relation == TVGN_NEXT)
      return it + 1 < list.end() ? *(it + 1) : nullptr;
    return it > list.begin() ? *(it - 1) : nullptr;
  }
  case TVGN_FIRSTVISIBLE: {
    const std::vector<Row> shown = rows(handle);
    return s.top < static_cast<int>(shown.size()) ? shown[s.top].item : nullptr;
  }
  case TVGN_NEXTVISIBLE:
  case TVGN_PREVIOUSVISIBLE: {
    // Visible means that no ancestor is collapsed; a row scrolled out of the window still counts.
    const std::vector<Row> shown = rows(handle);
    const int row = rowOf(shown, item) + (relation == TVGN_NEXTVISIBLE ? 1 : -1);
    return n && row >= 0 && row < static_cast<int>(shown.size()) ? shown[row].item : nullptr;
  }
  default:
    return nullptr;
  }
}

LRESULT getTreeItem(HWND handle, TVITEM* out)
{
  const Node* n = out ? node(handle, out->hItem) : nullptr;
  if (!n)
    return FALSE;
  if (out->mask & TVIF_TEXT)
    kyWinCopyText(n->text, out->pszText, out->cchTextMax);
  // From here on the fields are filled whatever the mask says; only the text depends on it.
  out->iImage = n->image;
  out->iSelectedImage = n->selectedImage;
  // A state mask of 0 asks for all bits.
  out->state = n->state & (out->stateMask ? out->stateMask : 0xFFFFFFFF);
  out->lParam = n->data;
  out->cChildren = hasChildren(*n) ? 1 : 0;
  return TRUE;
}

LRESULT setTreeItem(HWND handle, const TVITEM* in)
{
  Node* n = in ? node(handle, in->hItem) : nullptr;
  if (!n)
    return FALSE;
  if ((in->mask & TVIF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACK)
    n->text = in->pszText;
  if (in->mask & TVIF_IMAGE)
    n->image = in->iImage;
  if (in->mask & TVIF_SELECTEDIMAGE)
    n->selectedImage = in->iSelectedImage;
  if (in->mask & TVIF_PARAM)
    n->data = in->lParam;
  if (in->mask & TVIF_CHILDREN)
    n->childrenMarked = in->cChildren != 0;
  // Selection and expansion go through their own paths, not a plain state write.
  const UINT plain = in->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
  // Only the bits in the mask change: with TVIS_BOLD in the mask and a state of 0, bold goes off
  // and the rest stays.
  if (in->mask & TVIF_STATE)
    n->state = (n->state & ~plain) | (in->state & plain);
  InvalidateRect(handle, nullptr, TRUE);
  return TRUE;
}

// --- Geometry --------------------------------------------------------------

/// The text's rectangle of a visible item; false when it is scrolled or folded away.
bool labelRect(HWND handle, HTREEITEM item, RECT& r)
{
  const std::vector<Row> shown = rows(handle);
  const int row = rowOf(shown, item);
  const TreeState& s = treeStateOf(handle);
  // One row beyond the full page is allowed for, since the last row may show in part. A folded
  // item has row -1 and fails the first test.
  if (row < s.top || row >= s.top + treePerPage(handle) + 1)
    return false;
  const int height = treeRowHeight(handle);
  int left = levelLeft(handle, shown[row].depth);
  // The same 16 pixels that painting and hit testing give the check box; the three must change
  // together.
  if (treeStyleOf(handle) & TVS_CHECKBOXES)
    left += 16;
  int cx = 0, cy = 0;
  if (s.images[TVSIL_NORMAL] && ImageList_GetIconSize(s.images[TVSIL_NORMAL], &cx, &cy))
    left += cx + 3;
  HDC dc = GetDC(handle);
  kyWinUseControlFont(handle, dc);
  SIZE size;
  GetTextExtentPoint32(dc, s.nodes.at(item).text.c_str(), -1, &size);
  ReleaseDC(handle, dc);
  // The label is 4 pixels wider than its text, which painting sets in by 2. With rows of 16 and
  // top 3, row 5 reaches from 32 to 48.
  r = {left, (row - s.top) * height, left + size.cx + 4, (row - s.top + 1) * height};
  return true;
}

void treeHitTest(HWND handle, TVHITTESTINFO& info)
{
  info.hItem = nullptr;
  info.flags = TVHT_NOWHERE;
  const std::vector<Row> shown = rows(handle);
  const TreeState& s = treeStateOf(handle);
  // Integer division rounds towards zero, so without this test a point just above the window would
  // hit the first row.
  if (info.pt.y < 0)
    return;
  // With top 2 and rows of 16, a y of 40 falls in row 4.
  const int row = s.top + info.pt.y / treeRowHeight(handle);
  if (row >= static_cast<int>(shown.size()))
    return;
  info.hItem = shown[row].item;
  // Comes out as -19 for a root item without lines at the root, and the test for 0 below then
  // rules a button out.
  const int buttonLeft = levelLeft(handle, shown[row].depth) - kIndent;
  RECT label;
  labelRect(handle, info.hItem, label);
  const int left = levelLeft(handle, shown[row].depth);
  // The whole cell counts as the button even for an item that shows none; expand turns away items
  // without children.
  if (info.pt.x >= buttonLeft && info.pt.x < buttonLeft + kIndent && buttonLeft >= 0)
    info.flags = TVHT_ONITEMBUTTON;
  else if ((treeStyleOf(handle) & TVS_CHECKBOXES) && info.pt.x >= left && info.pt.x < left + 16)
    info.flags = TVHT_ONITEMSTATEICON;
  else if (info.pt.x < label.left)
    info.flags = info.pt.x < left ? TVHT_ONITEMINDENT : TVHT_ONITEMICON;
  else if (info.pt.x < label.right)
    info.flags = TVHT_ONITEMLABEL;
  else
    info.flags = 0x20; // to the right of the item
}

// --- Label editing ---------------------------------------------------------

HWND beginTreeEdit(HWND handle, HTREEITEM item)
{
  if (!node(handle, item))
    return nullptr;
  // An edit still open is finished, not cancelled, so its text is offered to the parent first.
  if (treeStateOf(handle).editor)
    endTreeEdit(handle, false);
  select(handle, item, TVC_UNKNOWN);
  // Selecting notifies the parent, which may have removed the item or the window.
  if (!IsWindow(handle) || !node(handle, item))
    return nullptr;
  RECT r;
  // Asked for after the selection, which may have scrolled the item to another row.
  if (!labelRect(handle, item, r))
    return nullptr;
  // The box is there when the parent hears of the edit, so that it may
  // limit or fill it (TVM_GETEDITCONTROL answers with it).
  HWND edit = kyWinCreateLabelEdit(handle, node(handle, item)->text, r);
  if (!edit)
    return nullptr;
  treeStateOf(handle).editor = edit, treeStateOf(handle).editing = item;
  NMTVDISPINFO info;
  info.item = itemRecord(handle, item);
  if (!kyWinNotifyParent(handle, TVN_BEGINLABELEDIT, info.hdr))
    return IsWindow(handle) ? edit : nullptr;
  // The parent refused: the box goes, and the tree keeps the focus.
  if (!IsWindow(handle))
    return nullptr;
  // The handler may have ended this edit or begun another, so the fields are cleared only while
  // they still name this box.
  if (treeStateOf(handle).editor == edit)
    treeStateOf(handle).editor = nullptr, treeStateOf(handle).editing = nullptr;
  // The focus moves before the box is destroyed, so that it isn't lost along with it.
  if (GetFocus() == edit)
    SetFocus(handle);
  // If the handler ended the edit itself, the box is gone already.
  if (IsWindow(edit))
    DestroyWindow(edit);
  return nullptr;
}

void endTreeEdit(HWND handle, bool cancel)
{
  TreeState& s = treeStateOf(handle);
  // Both fields are emptied before anything else happens. A nested call, from the parent's handler
  // or from the focus changing below, then finds no editor and returns at once.
  const HWND edit = std::exchange(s.editor, nullptr);
  const HTREEITEM item = std::exchange(s.editing, nullptr);
  if (!edit || !node(handle, item))
    return;
  std::string text = kyWinText(edit);
  NMTVDISPINFO info;
  info.item = itemRecord(handle, item);
  // A null text tells the parent that the edit was cancelled; otherwise it points at the local
  // copy, which outlives the notification.
  info.item.pszText = cancel ? nullptr : text.data();
  info.item.cchTextMax = static_cast<int>(text.size()) + 1;
  const LRESULT take = kyWinNotifyParent(handle, TVN_ENDLABELEDIT, info.hdr);
  if (!IsWindow(handle))
    return;
  // The new text is taken only when the parent answers nonzero, and the node is looked up again
  // because the handler may have deleted it.
  if (take && !cancel)
    if (Node* n = node(handle, item))
      n->text = text;
  if (GetFocus() == edit)
    SetFocus(handle);
  DestroyWindow(edit);
  InvalidateRect(handle, nullptr, TRUE);
}

// --- Painting --------------------------------------------------------------

void drawButton(HDC dc, int x, int y, bool open)
{
  RECT box = {x, y, x + 9, y + 9};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  RECT bar = {x + 2, y + 4, x + 7, y + 5};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
  if (!open) {
    RECT upright = {x + 4, y + 2, x + 5, y + 7};
    FillRect(dc, &upright, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
}

void paintTreeView(HWND handle)
{
  PAINTSTRUCT ps;
  RECT client;
  HDC dc = kyWinBeginControlPaint(handle, ps, client, COLOR_WINDOW);
  const TreeState& s = treeStateOf(handle);
  const DWORD style = treeStyleOf(handle);
  const std::vector<Row> shown = rows(handle);
  const int height = treeRowHeight(handle);
  const bool focused = GetFocus() == handle;
  // Starts at the scroll position and stops at the first row that begins below the window, so a
  // row cut off at the bottom is still drawn.
  for (int row = s.top;
       row < static_cast<int>(shown.size()) && (row - s.top) * height < client.bottom; ++row) {
    const Node& n = s.nodes.at(shown[row].item);
    const int y = (row - s.top) * height;
    const int left = levelLeft(handle, shown[row].depth);
    if ((style & TVS_HASLINES) && left >= kIndent) {
      // A line one pixel high, from the middle of the button's cell to where the item begins.
      RECT stub = {left - kIndent / 2, y + height / 2, left, y + height / 2 + 1};
      FillRect(dc, &stub, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    // The button is centred in its cell: with left at 19 it spans 6 to 15.
    if ((style & TVS_HASBUTTONS) && hasChildren(n) && left >= kIndent)
      drawButton(dc, left - kIndent / 2 - 4, y + (height - 9) / 2, n.state & TVIS_EXPANDED);
    int x = left;
    if (style & TVS_CHECKBOXES) {
      RECT box = {x + 1, y + (height - 13) / 2, x + 14, y + (height - 13) / 2 + 13};
      DrawFrameControl(dc, &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | ((n.state >> 12) == 2 ? DFCS_CHECKED : 0));
      x += 16;
    }
    int cx = 0, cy = 0;
    if (s.images[TVSIL_NORMAL] && ImageList_GetIconSize(s.images[TVSIL_NORMAL], &cx, &cy)) {
      const bool chosen = n.state & TVIS_SELECTED;
      ImageList_Draw(s.images[TVSIL_NORMAL], chosen ? n.selectedImage : n.image, dc, x,
                     y + (height - cy) / 2, ILD_TRANSPARENT);
      x += cx + 3;
    }
    RECT label;
    labelRect(handle, shown[row].item, label);
    // Without the focus the selection shows only under TVS_SHOWSELALWAYS, whereas a drop target is
    // always highlighted.
    const bool highlight = (n.state & TVIS_DROPHILITED) ||
                           ((n.state & TVIS_SELECTED) && (focused || (style & TVS_SHOWSELALWAYS)));
    // A selection without the focus gets the button face colour and plain text, which sets it
    // apart from an active one.
    const bool lit = (n.state & TVIS_DROPHILITED) || focused;
    if (highlight)
      FillRect(dc, &label, GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(highlight && lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HFONT bold = nullptr;
    HGDIOBJ old = nullptr;
    if (n.state & TVIS_BOLD) {
      LOGFONT lf;
      GetObject(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf);
      // Only the weight changes, so the bold font keeps the face and size of the control's own.
      lf.lfWeight = FW_BOLD;
      bold = CreateFontIndirect(&lf);
      old = SelectObject(dc, bold);
    }
    RECT text = label;
    text.left += 2;
    DrawText(dc, n.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The former font goes back first, because a font must not be deleted while it is selected
    // into a device context.
    if (bold) {
      SelectObject(dc, old);
      DeleteObject(bold);
    }
    if (focused && (n.state & TVIS_SELECTED))
      DrawFocusRect(dc, &label);
  }
  EndPaint(handle, &ps);
}

// Lists folded items too, indented by two spaces a level, in the same order the driver's item
// indexes count.
void dumpTree(HWND handle, std::string& out)
{
  const TreeState& s = treeStateOf(handle);
  for (const Row& row : rows(handle, true)) {
    const Node& n = s.nodes.at(row.item);
    out.append(static_cast<std::size_t>(row.depth) * 2, ' ');
    out += "item \"" + n.text + "\"";
    if (hasChildren(n))
      out += (n.state & TVIS_EXPANDED) ? " expanded" : " collapsed";
    if (treeStyleOf(handle) & TVS_CHECKBOXES)
      out += (n.state >> 12) == 2 ? " checked" : " unchecked";
    if (n.state & TVIS_SELECTED)
      out += " selected";
    if (n.state & TVIS_DROPHILITED)
      out += " drop-highlighted";
    if (n.state & TVIS_BOLD)
      out += " bold";
    out += "\n";
  }
}

// --- The user --------------------------------------------------------------

void toggleTreeCheck(HWND handle, HTREEITEM item)
{
  Node* n = node(handle, item);
  if (!n || !(treeStyleOf(handle) & TVS_CHECKBOXES))
    return;
  // State image 2 becomes 1 and anything else becomes 2; the other state bits stay. No
  // notification is sent.
  n->state =
      (n->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK((n->state >> 12) == 2 ? 1 : 2);
  InvalidateRect(handle, nullptr, TRUE);
}

void treeLeftDown(HWND handle, LPARAM lParam)
{
  if (treeStateOf(handle).editor)
    endTreeEdit(handle, false);
  if (!IsWindow(handle))
    return;
  SetFocus(handle);
  TVHITTESTINFO hit;
  hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  treeHitTest(handle, hit);
  TreeState& s = treeStateOf(handle);
  // Kept for treeMouseMove, which measures the drag from this point and reports the item that was
  // pressed.
  s.downAt = hit.pt;
  s.downItem = hit.hItem;
  s.dragReported = false;
  if (!hit.hItem)
    return;
  if (hit.flags == TVHT_ONITEMBUTTON) {
    expand(handle, hit.hItem, TVE_TOGGLE, true);
    return;
  }
  if (hit.flags == TVHT_ONITEMSTATEICON) {
    toggleTreeCheck(handle, hit.hItem);
    return;
  }
  // A second click on the selected item's label edits it, unless a double click follows.
  if (hit.hItem == s.selected && hit.flags == TVHT_ONITEMLABEL &&
      (treeStyleOf(handle) & TVS_EDITLABELS)) {
    // Decided before the selection below, so that the click that first selects an item starts no
    // edit.
    s.editPending = true;
    SetTimer(handle, kTreeEditTimer, 500, nullptr);
  }
  select(handle, hit.hItem, TVC_BYMOUSE);
  // Captured so that the moves of a drag arrive even outside the window. Presses on a button or a
  // check box return earlier and so start no drag.
  if (IsWindow(handle))
    SetCapture(handle);
}

void treeMouseMove(HWND handle, LPARAM lParam)
{
  TreeState& s = treeStateOf(handle);
  // The pressed item is looked up again, since it may have been removed after the press.
  if (GetCapture() != handle || s.dragReported || !node(handle, s.downItem) ||
      (treeStyleOf(handle) & TVS_DISABLEDRAGDROP))
    return;
  const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Up to 4 pixels either way still count as a click; the fifth starts a drag.
  if (std::abs(p.x - s.downAt.x) <= 4 && std::abs(p.y - s.downAt.y) <= 4)
    return;
  s.dragReported = true;
  // The timer may still fire, but it finds the flag cleared and opens no editor.
  s.editPending = false;
  // Released before the parent is told, so that the parent can capture the mouse for the drag
  // itself.
  ReleaseCapture();
  NMTREEVIEW nm;
  nm.itemNew = itemRecord(handle, s.downItem);
  // The point of the press, not the present one.
  nm.ptDrag = s.downAt;
  kyWinNotifyParent(handle, TVN_BEGINDRAG, nm.hdr);
}

void treeKeyDown(HWND handle, WPARAM key)
{
  NMTVKEYDOWN nm;
  nm.wVKey = static_cast<WORD>(key);
  // A parent that answers the key with nonzero has taken it: F2 then opens no edit.
  const bool taken = kyWinNotifyParent(handle, TVN_KEYDOWN, nm.hdr) != 0;
  if (!IsWindow(handle))
    return;
  // Read after the notification, whose handler may have moved the selection.
  const HTREEITEM current = treeStateOf(handle).selected;
  const Node* n = node(handle, current);
  HTREEITEM target = nullptr;
  switch (key) {
  case VK_DOWN:
  case VK_UP:
    // With nothing selected, either key goes to the first root item.
    target = current ? nextTreeItem(handle, current,
                                    key == VK_DOWN ? TVGN_NEXTVISIBLE : TVGN_PREVIOUSVISIBLE)
                     : nextTreeItem(handle, nullptr, TVGN_ROOT);
    break;
  case VK_RIGHT:
    // The first press opens a closed item and the next one steps to its first child.
    if (n && hasChildren(*n) && !(n->state & TVIS_EXPANDED))
      expand(handle, current, TVE_EXPAND, true);
    else if (n && !n->children.empty())
      target = n->children.front();
    break;
  case VK_LEFT:
    // The reverse: an open item closes, a closed one passes the selection to its parent. A root
    // item has none, so nothing moves.
    if (n && (n->state & TVIS_EXPANDED))
      expand(handle, current, TVE_COLLAPSE, true);
    else if (n)
      target = n->parent;
    break;
  case VK_SPACE:
    toggleTreeCheck(handle, current);
    break;
  case VK_F2:
    if (!taken && (treeStyleOf(handle) & TVS_EDITLABELS))
      beginTreeEdit(handle, current);
    break;
  case VK_RETURN: {
    kyWinNotifyCode(handle, NM_RETURN);
    break;
  }
  default:
    break;
  }
  if (target && IsWindow(handle))
    select(handle, target, TVC_BYKEYBOARD);
}

/// The item of a depth-first index, as the scripted user counts them.
HTREEITEM treeItemAt(HWND handle, WPARAM index)
{
  const std::vector<Row> all = rows(handle, true);
  return index < all.size() ? all[index].item : nullptr;
}

bool treeDriverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpTree(handle, *reinterpret_cast<std::string*>(lParam));
    result = 1;
  } else if (message == kyWinEndLabelMessage()) {
    endTreeEdit(handle, wParam != 0);
  } else if (message == kyWinFindItemMessage()) {
    const std::vector<Row> all = rows(handle, true);
    // Indexes count every item depth first, folded ones included, so they don't shift when items
    // open or close.
    result = -1;
    if (!lParam)
      result = wParam < all.size() ? static_cast<LRESULT>(wParam) : -1;
    for (std::size_t i = 0; lParam && i < all.size() && result < 0; ++i)
      if (kyWinTextMatches(treeStateOf(handle).nodes.at(all[i].item).text,
                           reinterpret_cast<const char*>(lParam), true))
        result = static_cast<LRESULT>(i);
  } else if (message == kyWinChooseItemMessage()) {
    if (HTREEITEM item = treeItemAt(handle, wParam)) {
      // Passes for a click of the mouse; collapsed ancestors open on the way, so a folded item can
      // be chosen as well.
      select(handle, item, TVC_BYMOUSE);
      if (IsWindow(handle))
        kyWinNotifyCode(handle, NM_CLICK);
    }
    result = 1;
  } else if (message == kyWinCheckItemMessage()) {
    const HTREEITEM item = treeItemAt(handle, wParam);
    const Node* n = node(handle, item);
    // Toggles only when the box differs from what is wanted, so asking twice changes nothing.
    if (n && ((n->state >> 12) == 2) != (lParam != 0))
      toggleTreeCheck(handle, item);
    n = node(handle, item);
    // Success means that the box now stands as asked, not that it was changed; an unknown index or
    // a tree without check boxes fails.
    result =
        n && (treeStyleOf(handle) & TVS_CHECKBOXES) && ((n->state >> 12) == 2) == (lParam != 0);
  } else if (message == kyWinEditItemMessage()) {
    result = (treeStyleOf(handle) & TVS_EDITLABELS)
                 ? reinterpret_cast<LRESULT>(beginTreeEdit(handle, treeItemAt(handle, wParam)))
                 : 0;
  } else {
    return false;
  }
  return true;
}

bool treeMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  TreeState& s = treeStateOf(handle);
  // Means something only for messages that carry an item in lParam; others read lParam as a record
  // or a mask.
  const auto item = reinterpret_cast<HTREEITEM>(lParam);
  switch (message) {
  case TVM_INSERTITEM:
    result = reinterpret_cast<LRESULT>(
        insertTreeItem(handle, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    break;
  case TVM_DELETEITEM:
    if (!item || item == TVI_ROOT) {
      // A copy, because each removal takes its item out of the list being walked.
      const std::vector<HTREEITEM> roots = s.roots;
      for (HTREEITEM root : roots)
        remove(handle, root);
      result = TRUE;
    } else {
      // Answered before the removal, after which the item can't be found.
      result = node(handle, item) != nullptr;
      remove(handle, item);
    }
    break;
  case TVM_EXPAND:
    // The two low bits hold the action; further flags are dropped.
    result = expand(handle, item, static_cast<UINT>(wParam) & 3, false);
    break;
  case TVM_GETCOUNT:
    result = static_cast<LRESULT>(s.nodes.size());
    break;
  case TVM_SETIMAGELIST:
    result = wParam <= TVSIL_STATE ? reinterpret_cast<LRESULT>(std::exchange(
                                         s.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)))
                                   : 0;
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case TVM_GETIMAGELIST:
    result = wParam <= TVSIL_STATE ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
    break;
  case TVM_GETNEXTITEM:
    result = reinterpret_cast<LRESULT>(nextTreeItem(handle, item, static_cast<UINT>(wParam)));
    break;
  case TVM_SELECTITEM:
    result = wParam == TVGN_CARET        ? select(handle, item, TVC_UNKNOWN)
             : wParam == TVGN_DROPHILITE ? dropHighlight(handle, item)
                                         : FALSE;
    break;
  case TVM_GETITEM:
    result = getTreeItem(handle, reinterpret_cast<TVITEM*>(lParam));
    break;
  case TVM_SETITEM:
    result = setTreeItem(handle, reinterpret_cast<const TVITEM*>(lParam));
    break;
  case TVM_GETITEMSTATE: {
    const Node* n = node(handle, reinterpret_cast<HTREEITEM>(wParam));
    result = n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    break;
  }
  case TVM_GETITEMRECT: {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r) {
      result = FALSE;
      break;
    }
    HTREEITEM wanted;
    // The caller passes the item's handle in the first bytes of the rectangle that receives the
    // answer. It is copied out before the rectangle is overwritten.
    std::memcpy(&wanted, r, sizeof wanted);
    RECT label;
    result = node(handle, wanted) && labelRect(handle, wanted, label);
    if (result) {
      // With wParam 0 the answer covers the whole row across the window, otherwise the label
      // alone.
      if (!wParam) {
        RECT client;
        GetClientRect(handle, &client);
        label.left = 0;
        label.right = client.right;
      }
      *r = label;
    }
    break;
  }
  case TVM_HITTEST:
    if (auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam)) {
      treeHitTest(handle, *info);
      result = reinterpret_cast<LRESULT>(info->hItem);
    }
    break;
  case TVM_ENSUREVISIBLE:
    result = node(handle, item) != nullptr;
    if (result)
      ensureTreeItemVisible(handle, item);
    break;
  case TVM_SORTCHILDREN: {
    std::vector<HTREEITEM>& list = !item || item == TVI_ROOT ? s.roots
                                   : s.nodes.count(item)     ? s.nodes[item].children
                                                             : s.roots;
    // Orders the direct children only, letter case ignored, and leaves equal texts in their
    // present order.
    std::stable_sort(list.begin(), list.end(), [&](HTREEITEM a, HTREEITEM b) {
      const std::string &x = s.nodes[a].text, &y = s.nodes[b].text;
      return std::lexicographical_compare(
          x.begin(), x.end(), y.begin(), y.end(),
          [](unsigned char p, unsigned char q) { return std::tolower(p) < std::tolower(q); });
    });
    InvalidateRect(handle, nullptr, TRUE);
    result = TRUE;
    break;
  }
  case TVM_EDITLABEL:
    result = reinterpret_cast<LRESULT>(beginTreeEdit(handle, item));
    break;
  case TVM_GETEDITCONTROL:
    result = reinterpret_cast<LRESULT>(s.editor);
    break;
  case TVM_ENDEDITLABELNOW:
    endTreeEdit(handle, wParam != 0);
    result = TRUE;
    break;
  default:
    return false;
  }
  return true;
}

} // namespace

LRESULT kyWinTreeViewProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (treeMessage(handle, message, wParam, lParam, result) ||
      treeDriverMessage(handle, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
    treeLeftDown(handle, lParam);
    return 0;
  case WM_MOUSEMOVE:
    treeMouseMove(handle, lParam);
    return 0;
  case WM_LBUTTONUP: {
    if (GetCapture() == handle)
      ReleaseCapture();
    kyWinNotifyCode(handle, NM_CLICK);
    return 0;
  }
  case WM_LBUTTONDBLCLK: {
    // The first click of the pair may have started the edit timer; without this an editor would
    // open after the double click.
    treeStateOf(handle).editPending = false;
    KillTimer(handle, kTreeEditTimer);
    // Unless the parent takes the double click, it opens or closes the item.
    if (!kyWinNotifyCode(handle, NM_DBLCLK) && IsWindow(handle)) {
      TVHITTESTINFO hit;
      hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      treeHitTest(handle, hit);
      // Only the label and the icon count, so a double click on the check box or beside the item
      // opens nothing.
      if (hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))
        expand(handle, hit.hItem, TVE_TOGGLE, true);
    }
    return 0;
  }
  case WM_RBUTTONUP: {
    kyWinNotifyCode(handle, NM_RCLICK);
    return 0;
  }
  case WM_TIMER:
    if (wParam == kTreeEditTimer) {
      KillTimer(handle, kTreeEditTimer);
      // The flag is read and cleared in one step, so a click leads to one edit at most.
      if (std::exchange(treeStateOf(handle).editPending, false))
        beginTreeEdit(handle, treeStateOf(handle).selected);
      return 0;
    }
    break;
  case WM_KEYDOWN:
    treeKeyDown(handle, wParam);
    return 0;
  case WM_VSCROLL: {
    TreeState& s = treeStateOf(handle);
    // The highest scroll position that still fills the page: 20 rows at 6 a page give 14, so a
    // page down from 10 stops at 14 and not 16.
    const int last = std::max(0, static_cast<int>(rows(handle).size()) - treePerPage(handle));
    const WORD code = LOWORD(wParam);
    const int step = code == SB_LINEUP     ? -1
                     : code == SB_LINEDOWN ? 1
                     : code == SB_PAGEUP   ? -treePerPage(handle)
                     : code == SB_PAGEDOWN ? treePerPage(handle)
                                           : 0;
    // A thumb position is an absolute row; the other codes move relative to the present one, and
    // unknown codes have step 0.
    s.top = std::clamp(code == SB_THUMBPOSITION ? static_cast<int>(HIWORD(wParam)) : s.top + step,
                       0, last);
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  case WM_PAINT:
    paintTreeView(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
