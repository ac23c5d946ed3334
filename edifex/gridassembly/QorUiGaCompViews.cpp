// QorUiGaCompViews.cpp - the component editor's views.
#include "QorUiGaCompViews.h"

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgGaCompPurge.h"
#include "QorUiDocGaCompBase.h"

namespace {

/// The groups and their names, in the order the list shows them.
struct GaViewGroup {
  int kind;
  unsigned text;
};
constexpr GaViewGroup kGaViewGroups[] = {
    {kQorGaCompDivision, 3765},
    {kQorGaCompInfill, 3770},
    {kQorGaCompBoundaryEdge, 3753},
    {kQorGaCompInternalEdge, 3772},
};

/// The item whose state has all the bits; -1 for none.
int gaViewItemWith(HWND list, UINT state)
{
  const auto count = int(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if ((UINT(SendMessage(list, LVM_GETITEMSTATE, WPARAM(i), state)) & state) == state)
      return i;
  return -1;
}

void gaViewSetState(HWND list, int item, UINT state, UINT mask)
{
  LVITEM change;
  change.state = state;
  change.stateMask = mask;
  SendMessage(list, LVM_SETITEMSTATE, WPARAM(item), reinterpret_cast<LPARAM>(&change));
}

} // namespace

IMPLEMENT_DYNCREATE(QorUiLvElementGroups, CView)

void QorUiLvElementGroups::OnInitialUpdate()
{
  CView::OnInitialUpdate();
  mDropTarget.Register(this);
  if (mList)
    return;
  RECT client{};
  GetClientRect(&client);
  mList =
      CreateWindowEx(0, WC_LISTVIEW, "",
                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS, 0,
                     0, client.right, client.bottom, m_hWnd,
                     reinterpret_cast<HMENU>(INT_PTR(kListId)), nullptr, nullptr);
  LVCOLUMN column;
  column.mask = LVCF_WIDTH;
  column.cx = client.right;
  ::SendMessage(mList, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  kinds.clear();
  for (const GaViewGroup& group : kGaViewGroups) {
    const std::string text = qorEdifexText(group.text);
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = int(kinds.size());
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = group.kind;
    ::SendMessage(mList, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    kinds.push_back(group.kind);
  }
  // The divisions open chosen, so that their list shows below at once.
  ::SendMessage(mList, LVM_ENSUREVISIBLE, 0, TRUE);
  gaViewSetState(mList, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

LRESULT QorUiLvElementGroups::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NOTIFY && mList) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (LRESULT result = 0; header->hwndFrom == mList && listNotify(*header, result))
      return result;
  }
  if (message == WM_CONTEXTMENU && mList) {
    // Whichever window it names: the focused group's menu, below its label.
    if (const int focused = int(::SendMessage(mList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
        focused >= 0) {
      CListCtrl list;
      list.m_hWnd = mList;
      POINT at{};
      qorMenuPointForListItem(at, &list, focused);
      list.m_hWnd = nullptr;
      showGroupsMenu(at, 0);
    }
    return 0;
  }
  if (message == WM_SIZE && mList)
    ::MoveWindow(mList, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  return CView::WindowProc(message, wParam, lParam);
}

bool QorUiLvElementGroups::listNotify(const NMHDR& header, LRESULT& result)
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  switch (header.code) {
  case LVN_BEGINDRAG:
    result = beginDrag();
    return true;
  case LVN_ITEMCHANGING:
  case LVN_ITEMCHANGED: {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (!doc || change.iItem < 0 || !(change.uNewState & LVIS_FOCUSED))
      return false;
    // A pane whose values can't be taken keeps the focus where it is.
    result = header.code == LVN_ITEMCHANGING ? doc->commitPanes(this) != 0
                                             : doc->selectElementGroup(this, change.iItem);
    return true;
  }
  case NM_RCLICK: {
    POINT at = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
    ::ClientToScreen(mList, &at);
    showGroupsMenu(at, 0);
    result = 1;
    return true;
  }
  case LVN_KEYDOWN:
    if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE &&
        ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_MENU) >= 0)
      showGroupsMenu({0, 0}, QorUiDocGaCompBase::kMenuPurge);
    return false;
  default:
    return false;
  }
}

void QorUiLvElementGroups::showGroupsMenu(POINT screen, int command)
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  if (!doc)
    return;
  std::vector<int> chosen;
  for (int i = -1;
       mList && (i = int(::SendMessage(mList, LVM_GETNEXTITEM, WPARAM(i), LVNI_SELECTED))) >= 0;)
    if (kindOfItem(i) >= kQorGaCompInfill)
      chosen.push_back(kindOfItem(i));
  constexpr int kGroupsMenu = 6, kGroupMenu = 7;
  const bool selected = !chosen.empty();
  doc->componentContextMenu(this, screen, selected ? chosen : kinds,
                            selected ? kGroupMenu : kGroupsMenu, command,
                            qorGaPurgeDialogChoice(this));
}

bool QorUiLvElementGroups::OnScroll(UINT codes, UINT position, bool scroll)
{
  return qorViewDragScroll(mList ? CWnd::FromHandle(mList) : nullptr, codes, position, scroll);
}

int QorUiLvElementGroups::beginDrag()
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  if (!doc)
    return 1;
  if (mList) {
    selection.clear();
    for (int i = -1;
         (i = int(::SendMessage(mList, LVM_GETNEXTITEM, WPARAM(i), LVNI_SELECTED))) >= 0;)
      selection.push_back(i);
  }
  qorSetGaCompDragSourceWindow(m_hWnd);
  return doc->transferGroupSelection(this, 0) ? 0 : 1;
}

QorUiGaCompDropData QorUiLvElementGroups::dropTargetAt(const QorUiGaCompDropDataArray& records,
                                                       POINT point, bool highlight)
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  if (!doc || !::IsWindow(m_hWnd) || !::IsWindow(mList))
    return {};
  LVHITTESTINFO hit;
  hit.pt = point;
  MapWindowPoints(m_hWnd, mList, &hit.pt, 1);
  const auto item = int(::SendMessage(mList, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // Elsewhere the group highlighted last stays so.
  if (item < 0 || !(hit.flags & LVHT_ONITEM))
    return {};
  const int kind = doc->dropConversionOnGroup(this, item, records);
  if (kind == 0 || highlight) {
    // A group that refuses is highlighted too: the drop effect shows the refusal.
    clearDropHighlight();
    gaViewSetState(mList, item, LVIS_DROPHILITED, LVIS_DROPHILITED);
  }
  return QorUiGaCompDropData(nullptr, 0, kind);
}

bool QorUiLvElementGroups::applyDrop(const QorUiGaCompDropDataArray& records,
                                     const QorUiGaCompDropData& target, POINT)
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  const int edgeKind = target.itemKind();
  return doc &&
         (edgeKind == QorUiGaCompDropData::kBoundaryEdge ||
          edgeKind == QorUiGaCompDropData::kInternalEdge) &&
         doc->copyEdgesByDrop(this, records, edgeKind);
}

void QorUiLvElementGroups::clearDropHighlight()
{
  if (!::IsWindow(mList))
    return;
  if (const int lit = gaViewItemWith(mList, LVIS_DROPHILITED); lit >= 0)
    gaViewSetState(mList, lit, 0, LVIS_DROPHILITED);
}

int QorUiLvElementGroups::kindOfItem(int item) const
{
  return item >= 0 && item < int(kinds.size()) ? kinds[std::size_t(item)] : -1;
}
