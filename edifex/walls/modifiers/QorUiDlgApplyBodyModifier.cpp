// QorUiDlgApplyBodyModifier.cpp - the apply body modifier worksheet.
#include "QorUiDlgApplyBodyModifier.h"

#include <iterator>

#include "EdifexApp.h"
#include "QorDbWallStyle.h"
#include "QorTextUtils.h"

namespace {

/// The texts of the operation box's positions.
constexpr unsigned kBodyModOperationTexts[4] = {3660, 3659, 3662, 3661};
constexpr int kBodyModDescriptionLimit = 255;

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgApplyBodyModifier, QorUiDlgWorksheet)
ON_CBN_SELCHANGE(QorUiDlgApplyBodyModifier::kComponent, onComponentChanged)
ON_CBN_SELCHANGE(QorUiDlgApplyBodyModifier::kOperation, onOperationChanged)
END_MESSAGE_MAP()

QorUiDlgApplyBodyModifier::QorUiDlgApplyBodyModifier(CWnd* parent, QorWallBodyModifier* modifier,
                                                     const QorDbWallStyle* style, bool offerReplace)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mDescription(modifier->description),
      mStyle(style), mModifier(modifier), mOperation(modifier->operation),
      mOfferReplace(offerReplace)
{
  // Without a style the index keeps its initial -1.
  if (mStyle)
    mStyle->findComponentById(std::uint16_t(modifier->componentId), mComponentIndex);
}

int QorUiDlgApplyBodyModifier::positionOfOperation(int operation)
{
  // The search skips position 0 because the fallback already returns it: operation 2 is found at
  // position 3, while operation 3 matches nothing in the loop and falls through to 0, where
  // kOperationAt holds 3.
  for (int i = 1; i < int(std::size(kOperationAt)); ++i)
    if (kOperationAt[i] == operation)
      return i;
  return 0;
}

void QorUiDlgApplyBodyModifier::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxComboBoxEx(dx, kComponent, mComponentBox);
  DDX_Control(dx, kOperation, mOperationBox);
  DDX_Control(dx, kDescription, mDescriptionEdit);
  DDX_Text(dx, kDescription, mDescription);
  DDX_Check(dx, kEraseObjects, eraseObjects);
}

BOOL QorUiDlgApplyBodyModifier::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  if (mStyle) {
    mComponentBox.fill(*mStyle, -1);
    mComponentIndex = mComponentBox.selectComponentId(std::uint16_t(mModifier->componentId));
  }
  // Replacing sits last in both tables, so offering three entries drops it without shifting the
  // others.
  const int offered = mOfferReplace ? 4 : 3;
  for (int i = 0; i < offered; ++i)
    mOperationBox.AddString(qorEdifexText(kBodyModOperationTexts[i]).c_str());
  // Without the replacing operation offered, a replacing modifier shows none.
  mOperationBox.SetCurSel(
      positionOfOperation(mOperation) < offered ? positionOfOperation(mOperation) : -1);
  // The limit holds for typing; an edit control doesn't cut text that the program sets, such as a
  // longer existing description.
  mDescriptionEdit.LimitText(kBodyModDescriptionLimit);
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgApplyBodyModifier::onComponentChanged()
{
  UpdateData(TRUE);
  // The modifier's component id is handed over by reference, so a choice can reach the caller's
  // modifier before OK, unlike the operation and the description.
  mComponentBox.takeChosenComponent(mStyle, mComponentIndex, mModifier->componentId);
}

void QorUiDlgApplyBodyModifier::onOperationChanged()
{
  UpdateData(TRUE);
  const int at = mOperationBox.GetCurSel();
  // Only this handler changes mOperation. A replacing modifier shown with no selection therefore
  // keeps operation 2 through OK unless the user picks another entry.
  mOperation = at >= 0 && at < int(std::size(kOperationAt)) ? kOperationAt[at] : 0;
}

INT_PTR QorUiDlgApplyBodyModifier::DoModal()
{
  // Operation and description are copied from members once the window has closed, so cancelling
  // leaves both as the caller set them.
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  if (result == IDOK) {
    mModifier->operation = mOperation;
    mModifier->description = mDescription;
  }
  return result;
}
