// QorUiInstBasedValCal.cpp - the instance-based value calculator.
#include "QorUiInstBasedValCal.h"

#include <string>

#include "EdifexApp.h"
#include "QorInstanceBasedValue.h"
#include "QorInstanceBasedValueText.h"
#include "QorShortcuts.h"

namespace {

// Edits one instance-based value in a drop-down: a base value and, when the base width takes part,
// an operation with an operand. The controls work on the dialog's own members, and every accepted
// change is shown as text in the owner cell through a temporary value. The caller's value is
// written in OnOK alone, after the boxes have been read and a division by zero ruled out.
constexpr unsigned kCalBaseValueLabel = 4123, kCalOperandLabel = 4124;
constexpr unsigned kCalFixedText = 6827, kCalWithBaseWidthText = 3655;
constexpr unsigned kCalNoDivisionByZero = 6996;
// The position in this array is the operation's code: the list selects mOperation as an index and
// a new choice is stored back as one. Reordering the signs would change which operation is saved.
constexpr const char* kCalOperations[] = {"+", "-", "/", "*"};

} // namespace

QorUiInstBasedValCal::QorUiInstBasedValCal(HWND owner, QorInstanceBasedValue* value,
                                           int baseCheckKind)
    : QorUiDlgDropdown(owner, kTemplateId, qorEdifexAppName().c_str()),
      mBaseValue(qorEdifexText(kCalBaseValueLabel).c_str(), baseCheckKind),
      mOperand(qorEdifexText(kCalOperandLabel).c_str(), QorEditBoxDist::kAny), mValue(value),
      mOperation(value ? value->operation() : QorInstanceBasedValue::kPlus),
      mUsesBaseWidth(value ? value->usesBaseWidth() : 0)
{
  mBaseValue.setValue(value ? value->baseValue() : 0.0, false);
  mOperand.setValue(value ? value->operand() : 0.0, false);
  // From here on an accepted change in either box arrives in WindowProc as kBoxChanged and renews
  // the cell's text.
  mBaseValue.notifyMessage = kBoxChanged;
  mOperand.notifyMessage = kBoxChanged;
}

void QorUiInstBasedValCal::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgDropdown::DoDataExchange(dx);
  DDX_Control(dx, kOperationList, mOperationList);
  DDX_Control(dx, kBaseWidthList, mBaseWidthList);
  qorDdxEditBox(dx, kBaseValueBox, mBaseValue);
  qorDdxEditBox(dx, kOperandBox, mOperand);
}

BOOL QorUiInstBasedValCal::OnInitDialog()
{
  QorUiDlgDropdown::OnInitDialog();
  mOperationList.ResetContent();
  for (const char* operation : kCalOperations)
    mOperationList.AddString(operation);
  mOperationList.SetCurSel(mOperation);
  mBaseWidthList.ResetContent();
  mBaseWidthList.AddString(qorEdifexText(kCalFixedText).c_str());
  mBaseWidthList.AddString(qorEdifexText(kCalWithBaseWidthText).c_str());
  mBaseWidthList.SetCurSel(mUsesBaseWidth ? 1 : 0);
  enableTerm();
  return TRUE;
}

void QorUiInstBasedValCal::enableTerm()
{
  // Without the base width the value is the fixed part alone, so the operation and operand are
  // greyed but keep what they hold.
  mOperationList.EnableWindow(mUsesBaseWidth != 0);
  mOperand.EnableWindow(mUsesBaseWidth != 0);
}

void QorUiInstBasedValCal::showResult()
{
  // Built afresh from the members, so the preview leaves the caller's value alone and closing
  // without OK has nothing to undo.
  QorInstanceBasedValue shown;
  shown.setBaseValue(mBaseValue.value());
  shown.setUsesBaseWidth(mUsesBaseWidth);
  qorSetInstanceBasedTerm(shown, mOperation, mOperand.value());
  std::string text;
  qorInstanceBasedValueText(shown, text);
  setOwnerText(text.c_str());
}

BOOL QorUiInstBasedValCal::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) != CBN_SELCHANGE || (id != kBaseWidthList && id != kOperationList))
    return QorUiDlgDropdown::OnCommand(wParam, lParam);
  if (id == kBaseWidthList) {
    const int chosen = mBaseWidthList.GetCurSel();
    // GetCurSel gives -1 when nothing is selected; the earlier choice then stands.
    if (chosen == 0 || chosen == 1)
      mUsesBaseWidth = chosen;
    enableTerm();
  } else {
    UpdateData(TRUE);
    mOperation = mOperationList.GetCurSel();
  }
  showResult();
  return TRUE;
}

LRESULT QorUiInstBasedValCal::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kBoxChanged)
    return QorUiDlgDropdown::WindowProc(message, wParam, lParam);
  // Both boxes must hold acceptable text before the result is shown, because it is computed from
  // the two together. Otherwise the cell keeps its last text.
  if (!mBaseValue.validateText(nullptr, false) || !mOperand.validateText(nullptr, false))
    return 0;
  showResult();
  return 1;
}

void QorUiInstBasedValCal::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  // A zero operand is refused only while it would be used: with the base width on, "/" and 0 warn
  // and return to the operand box, while the same entries with it off pass.
  if (mUsesBaseWidth && mOperation == QorInstanceBasedValue::kDivide && mOperand.value() == 0.0) {
    qorShowWarning(qorEdifexText(kCalNoDivisionByZero).c_str());
    mOperand.SetFocus();
    return;
  }
  if (mValue) {
    // A division by 0, possible only while the term is off, leaves the term as it was.
    qorSetInstanceBasedTerm(*mValue, mOperation, mOperand.value());
    mValue->setBaseValue(mBaseValue.value());
    mValue->setUsesBaseWidth(mUsesBaseWidth);
  }
  // Comes before the base class closes the calculator, so the cell already holds the final text by
  // then.
  showResult();
  QorUiDlgDropdown::OnOK();
}
