// QorUiDlgDist.cpp - the one-length dialog.
#include "QorUiDlgDist.h"

#include "QorPanelsApp.h"

namespace {
constexpr unsigned kDlgDistLabelText = 23258;
}

QorUiDlgDist::QorUiDlgDist(CWnd* parent)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent),
      distance(qorPanelsText(kDlgDistLabelText).c_str(), QorEditBoxDist::kAny)
{
}

// A null label falls back to the resource text; a null caption is kept as an empty string, which
// OnInitDialog takes as "leave the title alone".
QorUiDlgDist::QorUiDlgDist(CWnd* parent, const char* caption, const char* label)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent),
      distance(label ? label : qorPanelsText(kDlgDistLabelText).c_str(), QorEditBoxDist::kAny),
      mCaption(caption ? caption : "")
{
}

BOOL QorUiDlgDist::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  if (!mCaption.empty())
    SetWindowText(mCaption.c_str());
  // The label control doesn't exist before the dialog is created, so its text can't be set in the
  // constructors.
  SetDlgItemText(kLabel, distance.label.c_str());
  return result;
}

void QorUiDlgDist::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  qorDdxEditBox(dx, kDistanceBox, distance);
}
