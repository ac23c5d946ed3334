// QorUiGaCompViews.cpp - the component editor's views.
#include "QorUiGaCompViews.h"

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
