// QorUiGaCompViews.cpp - the component editor's views.
#include "QorUiGaCompViews.h"

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgGaCompPurge.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"

namespace {

/// The item whose state has all the bits; -1 for none.
int gaViewItemWith(HWND list, UINT state)
{
  const auto count = int(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  // The state bits serve as the query mask and are then compared as a whole, so an item with just
  // some of them doesn't match. The first match is returned.
  for (int i = 0; i < count; ++i)
    if ((UINT(SendMessage(list, LVM_GETITEMSTATE, WPARAM(i), state)) & state) == state)
      return i;
  return -1;
}

void gaViewSetState(HWND list, int item, UINT state, UINT mask)
{
  // Bits in the mask take their value from `state`, and all others stay. State 0 with
  // LVIS_DROPHILITED as mask thus removes the highlight. The message reads just these two members.
  LVITEM change;
  change.state = state;
  change.stateMask = mask;
  SendMessage(list, LVM_SETITEMSTATE, WPARAM(item), reinterpret_cast<LPARAM>(&change));
}

bool gaViewKeyAlone(WORD key, WORD wanted)
{
  // GetKeyState is negative while a key is down, so each >= 0 means that Shift, Ctrl or Alt is up.
  return key == wanted && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
         ::GetKeyState(VK_MENU) >= 0;
}

} // namespace

IMPLEMENT_DYNCREATE(QorUiLvElementGroups, CListView)

BOOL QorUiLvElementGroups::Create(const char* className, const char* name, DWORD style,
                                  const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
  // The shared image list style matters for ownership: the pictures come from the document, and
  // without it the control would destroy them along with itself.
  const DWORD listStyle =
      LVS_LIST | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP | WS_GROUP;
  return CListView::Create(className, name && *name ? name : kName, style | listStyle, rect, parent,
                           id, context);
}

QorUiDocGaCompBase* QorUiLvElementGroups::document() const
{
  // Null when no document is attached or it is of another class; the callers below test for it.
  return dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
}

void QorUiLvElementGroups::OnInitialUpdate()
{
  CListView::OnInitialUpdate();
  // Registering needs an existing window, and populate needs the attached document; both are there
  // by now.
  mDropTarget.Register(this);
  populate();
}

bool QorUiLvElementGroups::populate()
{
  CListCtrl& list = GetListCtrl();
  list.DeleteAllItems();
  // Cleared together with the items, before the document is tested, so that a view without one has
  // an empty list and empty kinds.
  kinds.clear();
  QorUiDocGaCompBase* doc = document();
  if (!doc)
    return false;
  // Filled out of sight and shown once.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  // Set on the first fill and kept when populate runs again.
  if (!list.GetImageList(LVSIL_SMALL))
    list.SetImageList(&doc->images().imageList(), LVSIL_SMALL);
  doc->services().addElementGroupItems(list);
  // kinds runs parallel to the rows: codes 14, 12, 15, 16 become 3, 2, 4, 5. It is filled before
  // the selection below, which sends change notifications that listNotify hands to the document.
  for (int i = 0; i < list.GetItemCount(); ++i)
    kinds.push_back(QorUiGaCompServices::viewKindOfCode(int(list.GetItemData(i))));
  // The divisions open chosen, so that their list shows below at once.
  list.EnsureVisible(0, TRUE);
  if (list.GetItemCount() > 0)
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Turning redraw on again doesn't paint what changed meanwhile, hence the explicit repaint after
  // it.
  SendMessage(WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
  return true;
}

BOOL QorUiLvElementGroups::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result)
{
  LRESULT answer = 0;
  // The list's notifications come back to the view here. Those listNotify declines go to the base
  // class; for the others TRUE ends the handling with its answer.
  if (message != WM_NOTIFY || !listNotify(*reinterpret_cast<const NMHDR*>(lParam), answer))
    return CListView::OnChildNotify(message, wParam, lParam, result);
  if (result)
    *result = answer;
  return TRUE;
}

LRESULT QorUiLvElementGroups::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CREATE) {
    const LRESULT made = CListView::WindowProc(message, wParam, lParam);
    // The extended style can be set only once the control exists, so the base class runs first; -1
    // means that creation failed.
    if (made != -1)
      GetListCtrl().SetExtendedStyle(GetListCtrl().GetExtendedStyle() | LVS_EX_LABELTIP);
    return made;
  }
  if (message == WM_CONTEXTMENU) {
    // Whichever window it names: the focused group's menu, below its label.
    if (const int focused = GetListCtrl().GetNextItem(-1, LVNI_FOCUSED); focused >= 0) {
      POINT at{};
      qorMenuPointForListItem(at, &GetListCtrl(), focused);
      showGroupsMenu(at, 0);
    }
    // Answered here even when no item has the focus, so the message doesn't travel on to the
    // parent.
    return 0;
  }
  return CListView::WindowProc(message, wParam, lParam);
}

bool QorUiLvElementGroups::listNotify(const NMHDR& header, LRESULT& result)
{
  QorUiDocGaCompBase* doc = document();
  switch (header.code) {
  case LVN_BEGINDRAG:
    result = beginDrag();
    return true;
  case LVN_ITEMCHANGING:
  case LVN_ITEMCHANGED: {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Only an item that gains the focus matters. Moving from item 0 to item 2 also reports item 0,
    // but without the focus bit, and that goes to the base class. The index is -1 when a change
    // concerns all items.
    if (!doc || change.iItem < 0 || !(change.uNewState & LVIS_FOCUSED))
      return false;
    // A pane whose values can't be taken keeps the focus where it is.
    result = header.code == LVN_ITEMCHANGING ? doc->commitPanes(this) != 0
                                             : doc->selectElementGroup(this, change.iItem);
    return true;
  }
  case NM_DBLCLK:
    return true;
  case NM_RCLICK: {
    // The click point is in client coordinates, while the menu needs screen ones.
    POINT at = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
    ::ClientToScreen(m_hWnd, &at);
    showGroupsMenu(at, 0);
    // Non-zero suppresses the control's default handling, which would send WM_CONTEXTMENU and open
    // the menu a second time.
    result = 1;
    return true;
  }
  case LVN_KEYDOWN:
    if (gaViewKeyAlone(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey, VK_DELETE))
      showGroupsMenu({0, 0}, QorUiDocGaCompBase::kMenuPurge);
    // Not reported as handled, so the base class sees the key as well, Delete included.
    return false;
  default:
    return false;
  }
}

void QorUiLvElementGroups::showGroupsMenu(POINT screen, int command)
{
  QorUiDocGaCompBase* doc = document();
  if (!doc)
    return;
  std::vector<int> chosen;
  // The handle is tested at each step before the list is used. GetNextItem continues from the last
  // hit until it answers -1.
  for (int i = -1; GetSafeHwnd() && (i = GetListCtrl().GetNextItem(i, LVNI_SELECTED)) >= 0;)
    if (kindOfItem(i) >= kQorGaCompInfill)
      chosen.push_back(kindOfItem(i));
  constexpr int kGroupsMenu = 6, kGroupMenu = 7;
  const bool selected = !chosen.empty();
  // Without a usable selection the menu gets the kinds of all rows and number 6; otherwise the
  // selected kinds and number 7.
  doc->componentContextMenu(this, screen, selected ? chosen : kinds,
                            selected ? kGroupMenu : kGroupsMenu, command,
                            qorGaPurgeDialogChoice(this));
}

bool QorUiLvElementGroups::OnScroll(UINT codes, UINT position, bool scroll)
{
  return qorViewDragScroll(GetSafeHwnd() ? this : nullptr, codes, position, scroll);
}

int QorUiLvElementGroups::beginDrag()
{
  QorUiDocGaCompBase* doc = document();
  if (!doc)
    return 1;
  // Rebuilt for each drag as row indices, before the document is asked to transfer them.
  selection.clear();
  for (int i = -1; GetSafeHwnd() && (i = GetListCtrl().GetNextItem(i, LVNI_SELECTED)) >= 0;)
    selection.push_back(i);
  qorSetGaCompDragSourceWindow(m_hWnd);
  // 0 reports success; 1 stands for a missing document as well as for a transfer that was refused.
  return doc->transferGroupSelection(this, 0) ? 0 : 1;
}

QorUiGaCompDropData QorUiLvElementGroups::dropTargetAt(const QorUiGaCompDropDataArray& records,
                                                       POINT point, bool highlight)
{
  QorUiDocGaCompBase* doc = document();
  if (!doc || !::IsWindow(m_hWnd))
    return {};
  LVHITTESTINFO hit;
  hit.pt = point;
  const auto item = int(::SendMessage(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // Elsewhere the group highlighted last stays so.
  if (item < 0 || !(hit.flags & LVHT_ONITEM))
    return {};
  // The document decides what the dragged records would become on this group; 0 means that it
  // refuses them.
  const int kind = doc->dropConversionOnGroup(this, item, records);
  if (kind == 0 || highlight) {
    // A group that refuses is highlighted too: the drop effect shows the refusal.
    clearDropHighlight();
    gaViewSetState(m_hWnd, item, LVIS_DROPHILITED, LVIS_DROPHILITED);
  }
  // The target carries no object and id 0, just the kind; applyDrop reads nothing else from it.
  return QorUiGaCompDropData(nullptr, 0, kind);
}

bool QorUiLvElementGroups::applyDrop(const QorUiGaCompDropDataArray& records,
                                     const QorUiGaCompDropData& target, POINT)
{
  QorUiDocGaCompBase* doc = document();
  const int edgeKind = target.itemKind();
  // Groups take edges only: any other kind, including the 0 of a refusal, gives false without a
  // copy.
  return doc &&
         (edgeKind == QorUiGaCompDropData::kBoundaryEdge ||
          edgeKind == QorUiGaCompDropData::kInternalEdge) &&
         doc->copyEdgesByDrop(this, records, edgeKind);
}

void QorUiLvElementGroups::clearDropHighlight()
{
  if (!::IsWindow(m_hWnd))
    return;
  // Clearing the first lit item is enough, because dropTargetAt never lights a second one.
  if (const int lit = gaViewItemWith(m_hWnd, LVIS_DROPHILITED); lit >= 0)
    gaViewSetState(m_hWnd, lit, 0, LVIS_DROPHILITED);
}

int QorUiLvElementGroups::kindOfItem(int item) const
{
  // The range test also covers -1 from a failed search and the time when kinds is empty.
  return item >= 0 && item < int(kinds.size()) ? kinds[std::size_t(item)] : -1;
}
