// QorEdifexDemoCompEditor.cpp - the component editor's panes in a window.
#include "QorEdifexDemoCompEditor.h"

#include <stdexcept>
#include <utility>

#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDocGaCompBase.h"

namespace {

/// Room under the panes for the buttons.
constexpr int kButtonStrip = 40;

/// The set's first repeat division, else its first division.
QorGeNestedGridDivision* firstRepeatDivision(const QorGaComponentSet* set)
{
  for (int i = 0; set && i < set->divisionCount(); ++i)
    if (dynamic_cast<QorGeNestedGridDivisionRepeat*>(set->divisionAt(i)))
      return set->divisionAt(i);
  return set && set->divisionCount() > 0 ? set->divisionAt(0) : nullptr;
}

/// The first component of the list's kind and the view of its parameters.
std::pair<QorImpObj*, int> firstOfKind(const QorGaComponentSet* set, int kind)
{
  using Doc = QorUiDocGaCompBase;
  if (!set)
    return {nullptr, Doc::kViewDivision};
  switch (kind) {
  case kQorGaCompInfill:
    return {set->infillCount() > 0 ? set->infillAt(0) : nullptr, Doc::kViewInfill};
  case kQorGaCompBoundaryEdge:
    return {set->boundaryEdgeCount() > 0 ? set->boundaryEdgeAt(0) : nullptr, Doc::kViewEdge};
  case kQorGaCompInternalEdge:
    return {set->internalEdgeCount() > 0 ? set->internalEdgeAt(0) : nullptr, Doc::kViewEdge};
  default:
    return {firstRepeatDivision(set), Doc::kViewDivision};
  }
}

} // namespace

QorEdifexDemoCompEditor::QorEdifexDemoCompEditor(QorUiDocGaCompBase& doc, int listKind)
    : QorRmCDialog("QorEdifexDemo", kTemplate), mDoc(doc), mListKind(listKind)
{
}

QorEdifexDemoCompEditor::~QorEdifexDemoCompEditor()
{
  mDoc.setSplitter(nullptr);
  mDoc.setOwner(nullptr);
}

BOOL QorEdifexDemoCompEditor::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  CCreateContext context;
  context.m_pCurrentDoc = &mDoc;
  if (!mSplitter.create(this, 3, &context))
    return TRUE;
  RECT client;
  GetClientRect(&client);
  mSplitter.MoveWindow(0, 0, client.right, client.bottom - kButtonStrip);
  mSplitter.setColumnSize(0, client.right / 4, 20);
  // The grid's rows want room; an element list only a few lines.
  const int rows = (client.bottom - kButtonStrip) * (mListKind == kQorGaCompGrid ? 3 : 1) / 5;
  mSplitter.setRowSize(1, rows, 20);
  mSplitter.RecalcLayout();
  mDoc.setOwner(m_hWnd);
  mDoc.setSplitter(&mSplitter);
  if (mListKind == kQorGaCompGrid) {
    // The grid definition above, the current row's component below.
    mDoc.selectGrid(nullptr, mDoc.gridDefinition());
    return TRUE;
  }
  mDoc.selectListKind(nullptr, mListKind);
  const auto [component, view] = firstOfKind(mDoc.componentSet(), mListKind);
  mDoc.showComponent(nullptr, view, component);
  return TRUE;
}

void QorEdifexDemoCompEditor::OnOK()
{
  if (mDoc.commitPanes(nullptr) == 0)
    QorRmCDialog::OnOK();
}

// --- the page ------------------------------------------------------------------

QorEdifexDemoGaCompPage::QorEdifexDemoGaCompPage(QorAppKpx* application)
    : QorUiPpGaCompBase(&mImages, &mUnnamed, application, kTemplate, kCaption)
{
  setDocument(&mDocument);
}

void QorEdifexDemoGaCompPage::loadFromObject(KyDbObject* object)
{
  // The sheet holds the style open while it loads: the copies come from it.
  if (auto* style = dynamic_cast<QorDbGridAssemblyStyle*>(object))
    mDocument.attach(*style);
}

void QorEdifexDemoGaCompPage::attachDocument()
{
  if (!mDocument.componentSet())
    throw std::runtime_error("no grid-assembly style to edit");
}

void QorEdifexDemoGaCompPage::applyToObject(KyDbObject* object)
{
  if (auto* style = dynamic_cast<QorDbGridAssemblyStyle*>(object);
      style && mDocument.componentSet())
    mDocument.commit(*style);
}
