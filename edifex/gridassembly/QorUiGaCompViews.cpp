// QorUiGaCompViews.cpp - the component editor's views.
#include "QorUiGaCompViews.h"

#include "EdifexApp.h"
#include "KyWinGdi.h"
#include "QorGeIndexSpecifier.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiDocGaCompBase.h"

namespace {

enum : unsigned {
  kGaViewNoSpecifierText = 3648,
  kGaViewExplicitText = 3649,
  kGaViewLocationText = 3650,
};
constexpr int kGaViewBoundaryRow = 15;

} // namespace

IMPLEMENT_DYNCREATE(QorUiFvGridDefinitionEditor, CView)
IMPLEMENT_DYNCREATE(QorUiLvElementGroups, CView)
IMPLEMENT_DYNCREATE(QorUiFvElementList, CView)
IMPLEMENT_DYNCREATE(QorUiFvInfillParameterEditor, CView)
IMPLEMENT_DYNCREATE(QorUiFvDivisionParameterEditor, CView)
IMPLEMENT_DYNCREATE(QorUiFvEdgeParameterEditor, CView)
IMPLEMENT_DYNCREATE(QorUiFvMessage, CView)

int QorUiFvGridDefinitionEditor::specifierChoice(const std::string& text, int rowKind)
{
  if (text == qorEdifexText(kGaViewNoSpecifierText))
    return kNoSpecifier;
  if (text == qorEdifexText(kGaViewLocationText))
    return rowKind == kGaViewBoundaryRow ? kBoundarySides : kLocation;
  if (text == qorEdifexText(kGaViewExplicitText))
    return kExplicit;
  return kUnknownType;
}

std::string QorUiFvGridDefinitionEditor::specifierTypeText(const QorIndexSpecifier* specifier)
{
  if (dynamic_cast<const QorIndexSpecifierExplicit*>(specifier))
    return qorEdifexText(kGaViewExplicitText);
  if (dynamic_cast<const QorIndexSpecifierLocation*>(specifier) ||
      dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(specifier))
    return qorEdifexText(kGaViewLocationText);
  return qorEdifexText(kGaViewNoSpecifierText);
}

void QorUiFvGridDefinitionEditor::refreshSpecifierRow(const QorImpObj* node,
                                                      const QorIndexSpecifier* specifier)
{
  mTypeTexts[node] = specifierTypeText(specifier);
}

std::string QorUiFvGridDefinitionEditor::typeText(const QorImpObj* node) const
{
  const auto found = mTypeTexts.find(node);
  return found == mTypeTexts.end() ? std::string() : found->second;
}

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
