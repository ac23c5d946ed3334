// QorEdifexDemoCompEditor.cpp - the component editor's panes in a window.
#include "QorEdifexDemoCompEditor.h"

#include "QorGaComponentSet.h"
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

} // namespace

QorEdifexDemoCompEditor::QorEdifexDemoCompEditor(QorUiDocGaCompBase& doc)
    : QorRmCDialog("QorEdifexDemo", kTemplate), mDoc(doc)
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
  mSplitter.setRowSize(1, (client.bottom - kButtonStrip) / 5, 20);
  mSplitter.RecalcLayout();
  mDoc.setOwner(m_hWnd);
  mDoc.setSplitter(&mSplitter);
  mDoc.selectListKind(nullptr, kQorGaCompDivision);
  mDoc.showComponent(nullptr, QorUiDocGaCompBase::kViewDivision,
                     firstRepeatDivision(mDoc.componentSet()));
  return TRUE;
}

void QorEdifexDemoCompEditor::OnOK()
{
  if (mDoc.commitPanes(nullptr) == 0)
    QorRmCDialog::OnOK();
}
