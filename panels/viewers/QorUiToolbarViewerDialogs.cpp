// QorUiToolbarViewerDialogs.cpp - the lens-length and zoom-step dialogs.
#include "QorUiToolbarViewerDialogs.h"

#include "QorPanelsApp.h"

namespace {
// Whole numbers in decimal notation, whatever the drawing's units.
constexpr int kDecimalUnits = 2;
// With a precision of 0 a lens length of 35 reads as 35, without digits after the point.
constexpr int kNoDecimals = 0;
// The box's label in both templates.
constexpr int kLabel = 22959;
} // namespace

QorUiToolbarViewerValueDialog::QorUiToolbarViewerValueDialog(CWnd* parent, UINT templateId,
                                                             int boxId, unsigned labelText,
                                                             double value, double lower,
                                                             double upper)
    : QorRmCDialog(qorPanelsAppName().c_str(), templateId, parent), mBoxId(boxId),
      mBox(qorPanelsText(labelText).c_str(), QorEditBoxDist::kInRange)
{
  // The range, units and precision are in place before the starting value, so the box already has
  // its limits and format when it receives the number.
  mBox.setRange(lower, upper);
  mBox.units = kDecimalUnits;
  mBox.precision = kNoDecimals;
  mBox.setValue(value, false);
}

BOOL QorUiToolbarViewerValueDialog::OnInitDialog()
{
  // The base call comes first; the label is a control of the dialog's window, and its text comes
  // from the box, so one class serves both templates.
  const BOOL result = QorRmCDialog::OnInitDialog();
  SetDlgItemText(kLabel, mBox.label.c_str());
  return result;
}

void QorUiToolbarViewerValueDialog::DoDataExchange(CDataExchange* dx)
{
  // Runs in both directions: it fills the control from mBox and reads it back, which is why
  // value() is current after OK.
  QorRmCDialog::DoDataExchange(dx);
  qorDdxEditBox(dx, mBoxId, mBox);
}

QorUiToolbarViewerControlsLensLength::QorUiToolbarViewerControlsLensLength(CWnd* parent,
                                                                           double length)
    : QorUiToolbarViewerValueDialog(parent, kTemplate, kBox, 23271, length, 0, 99999)
{
}

// The step starts at 2, so an entry of 1 is out of range, as is 1025.
QorUiToolbarViewerDisplayZoomFactor::QorUiToolbarViewerDisplayZoomFactor(CWnd* parent, double step)
    : QorUiToolbarViewerValueDialog(parent, kTemplate, kBox, 23272, step, 2, 1024)
{
}
