// QorUiGaCompViews.cpp - the component editor's views.
#include "QorUiGaCompViews.h"

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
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
}

LRESULT QorUiLvElementGroups::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NOTIFY && mList) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom == mList && header->code == LVN_BEGINDRAG)
      return beginDrag();
  }
  if (message == WM_SIZE && mList)
    ::MoveWindow(mList, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  return CView::WindowProc(message, wParam, lParam);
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
