// QorUiGaCompViews.cpp - the component editor's views.
#include "QorUiGaCompViews.h"

#include "KyWinGdi.h"
#include "QorUiDocGaCompBase.h"

IMPLEMENT_DYNCREATE(QorUiFvGridDefinitionEditor, CView)
IMPLEMENT_DYNCREATE(QorUiLvElementGroups, CView)
IMPLEMENT_DYNCREATE(QorUiFvElementList, CView)
IMPLEMENT_DYNCREATE(QorUiFvInfillParameterEditor, CView)
IMPLEMENT_DYNCREATE(QorUiFvDivisionParameterEditor, CView)
IMPLEMENT_DYNCREATE(QorUiFvEdgeParameterEditor, CView)
IMPLEMENT_DYNCREATE(QorUiFvMessage, CView)

int QorUiLvElementGroups::kindOfItem(int item) const
{
  return item >= 0 && item < int(kinds.size()) ? kinds[std::size_t(item)] : -1;
}

QorImpObj* QorUiFvElementList::itemData(int index) const
{
  return index >= 0 && index < int(rows.size()) ? rows[std::size_t(index)] : nullptr;
}

void QorUiFvElementList::OnInitialUpdate()
{
  CView::OnInitialUpdate();
  mDropTarget.Register(this);
}

LRESULT QorUiFvElementList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN) {
    beginDrag();
    return 0;
  }
  return CView::WindowProc(message, wParam, lParam);
}

int QorUiFvElementList::beginDrag()
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  if (!doc || selection.empty())
    return 1;
  qorSetGaCompDragSourceWindow(m_hWnd);
  return doc->transferListSelection(this, selection, 0) ? 0 : 1;
}

QorUiGaCompDropData QorUiFvElementList::dropTargetAt(const QorUiGaCompDropDataArray& records,
                                                     POINT point, bool)
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  RECT client{};
  if (!doc || !::IsWindow(m_hWnd))
    return {};
  GetClientRect(&client);
  if (!PtInRect(&client, point))
    return {};
  return QorUiGaCompDropData(nullptr, 0, doc->dropConversion(kind, records));
}

bool QorUiFvElementList::applyDrop(const QorUiGaCompDropDataArray& records,
                                   const QorUiGaCompDropData& target, POINT)
{
  auto* doc = dynamic_cast<QorUiDocGaCompBase*>(GetDocument());
  const int edgeKind = target.itemKind();
  if (!doc || (edgeKind != QorUiGaCompDropData::kBoundaryEdge &&
               edgeKind != QorUiGaCompDropData::kInternalEdge))
    return false;
  // The list hears no hint of its own drop: it shows the new edges itself.
  const bool copied = doc->copyEdgesByDrop(this, records, edgeKind);
  rows.clear();
  doc->fillElementList(kind, *this);
  return copied;
}
