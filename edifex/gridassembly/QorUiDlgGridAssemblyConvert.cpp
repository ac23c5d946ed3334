// QorUiDlgGridAssemblyConvert.cpp - the conversion-length dialog.
#include "QorUiDlgGridAssemblyConvert.h"

#include "EdifexApp.h"

namespace {

// Asks for one length that is not negative. The constructor sets the label and the starting value,
// the exchange moves the value between box and member, and length() hands it out.
constexpr unsigned kConvertLengthLabel = 2012;
constexpr unsigned kConvertOtherLengthLabel = 2011;
constexpr unsigned kConvertOtherNote = 5946;

} // namespace

QorUiDlgGridAssemblyConvert::QorUiDlgGridAssemblyConvert(CWnd* parent, double length,
                                                         bool alternative)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent),
      mLength(qorEdifexText(kConvertLengthLabel).c_str(), QorEditBoxDist::kNotNegative),
      mAlternative(alternative)
{
  // The label is replaced before the dialog opens; the note can be set only in OnInitDialog, when
  // its control exists.
  if (alternative)
    mLength.label = qorEdifexText(kConvertOtherLengthLabel);
  mLength.setValue(length, false);
}

BOOL QorUiDlgGridAssemblyConvert::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  if (mAlternative)
    SetDlgItemText(kNote, qorEdifexText(kConvertOtherNote).c_str());
  return TRUE;
}

void QorUiDlgGridAssemblyConvert::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  qorDdxEditBox(dx, kLengthBox, mLength);
}
