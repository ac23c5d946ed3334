// QorUiInstBasedValCal.h - the drop-down calculator of a wall style
// component's width or edge offset: the base value, whether the base width
// takes part, the operation and the operand, its text shown in the cell
// that opened it as the user works.
#pragma once
#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorUiDlgSmall.h"

class QorInstanceBasedValue;

class QorUiInstBasedValCal : public QorUiDlgDropdown {
public:
  static constexpr UINT kTemplateId = 1976;
  static constexpr int kOperationList = 1977, kOperandBox = 1978, kBaseWidthList = 1979,
                       kBaseValueBox = 1980;
  /// What a box sends when a changed value is accepted.
  static constexpr UINT kBoxChanged = WM_USER + 2000;

  /// Edits `value` (the cell's, not owned), its base value checked by
  /// `baseCheckKind`; the operand takes any value.
  QorUiInstBasedValCal(HWND owner, QorInstanceBasedValue* value, int baseCheckKind);

  QorEditBoxDist& baseValueBox() { return mBaseValue; }
  QorEditBoxDist& operandBox() { return mOperand; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// Writes the four fields and hands the cell an Enter; a box holding what
  /// it refuses keeps the calculator open.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void enableTerm();
  /// The text of the value the controls hold, into the cell.
  void showResult();

  CComboBox mOperationList;
  CComboBox mBaseWidthList;
  QorEditBoxDist mBaseValue;
  QorEditBoxDist mOperand;
  QorInstanceBasedValue* mValue;
  int mOperation;
  int mUsesBaseWidth;
};
