// QorUiDlgSymbolName.cpp - the symbol-name dialog.
#include "QorUiDlgSymbolName.h"

#include "QorPanelsApp.h"

namespace {
constexpr unsigned kSymbolNameLabel = 23268;
}

QorUiDlgSymbolName::QorUiDlgSymbolName(CWnd* parent) : QorUiDlgSymbolName(qorPanelsApp(), parent) {}

QorUiDlgSymbolName::QorUiDlgSymbolName(QorAppKpx* application, CWnd* parent)
    : QorUiDlgWorksheet(application, kTemplate, parent),
      nameBox(qorPanelsText(kSymbolNameLabel).c_str())
{
}

BOOL QorUiDlgSymbolName::OnInitDialog()
{
  // The base goes first: the box must be bound to its control, which DoDataExchange does, before
  // it can take a selection or the focus.
  QorUiDlgWorksheet::OnInitDialog();
  // Selects the whole name, so that typing replaces it.
  if (!nameBox.name().empty())
    nameBox.SetSel(0, -1);
  nameBox.SetFocus();
  if (!mCaption.empty())
    SetWindowText(mCaption.c_str());
  return FALSE; // the name box has the focus
}

void QorUiDlgSymbolName::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxEditBox(dx, kNameBox, nameBox);
}
