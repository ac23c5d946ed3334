// QorStdSizeEditing.cpp - the standard-size grid's editing through the size
// dialog: the size under the active cell, the common values of the selected
// blocks (mixed values kept unless typed), and a new size.
#include <algorithm>
#include <memory>

#include "KyGeContext.h"
#include "QorGeTolerance.h"
#include "QorStdSizeOpeningSpreadCtrl.h"
#include "QorUiDlgStdSizeModify.h"
#include "QorUiSpreadSheet.h"

namespace {

using StdSizeDialog = QorUiDlgStdSizeModify;
constexpr int kStdSizeEditColumns = 5;

/// What the selected cells hold in common, field by field.
struct StdSizeCommon {
  bool seen[5] = {};
  bool varies[5] = {};
  double values[4] = {};
  std::string description;
  unsigned mask = 0;
};

bool stdSizeSameLength(double a, double b)
{
  return qorIsEqualWithinTolerance(a, b, KyGeContext::gTol.equalPoint());
}

/// The dialog's field index of a grid column (2 to 5: width to leaf; 1: the description).
int stdSizeFieldOf(int column)
{
  return column == 1 ? StdSizeDialog::kDescriptionIndex : column - 2;
}

} // namespace

RECT QorStdSizeOpeningSpreadCtrl::dialogPlace() const
{
  RECT grid{};
  mSheet->GetWindowRect(&grid);
  const RECT sorted{std::min(grid.left, grid.right), std::min(grid.top, grid.bottom),
                    std::max(grid.left, grid.right), std::max(grid.top, grid.bottom)};
  const LONG width = sorted.right - sorted.left, height = sorted.bottom - sorted.top;
  return {sorted.left, sorted.bottom, sorted.left + width, sorted.bottom + height};
}

template <class F> void QorStdSizeOpeningSpreadCtrl::forSelectedCells(F visit) const
{
  const int dataRows = mSheet->GetDataRowCnt();
  const int blocks = mSheet->GetSelectionCount();
  for (int k = 0; k < std::max(blocks, mSheet->GetIsBlockSelected() ? 1 : 0); ++k) {
    mSheet->SetSelModeIndex(k);
    const int firstCol = std::max(1, mSheet->GetSelBlockCol());
    const int firstRow = std::max(1, mSheet->GetSelBlockRow());
    const int col2 = mSheet->GetSelBlockCol2(), row2 = mSheet->GetSelBlockRow2();
    const int lastCol = col2 > 0 && col2 < kStdSizeEditColumns ? col2 : kStdSizeEditColumns;
    const int lastRow = row2 > 0 && row2 < dataRows ? row2 : dataRows;
    for (int row = firstRow; row <= lastRow; ++row) {
      QorStdSizeRecord* size = entry(row);
      if (!size)
        continue;
      for (int column = firstCol; column <= lastCol; ++column)
        visit(*size, column);
    }
  }
}

void QorStdSizeOpeningSpreadCtrl::modify()
{
  if (!hasWindow())
    return;
  mSheet->SetAction(QorUiSpreadSheet::kSelectionState);
  if (mSheet->GetIsBlockSelected() || mSheet->GetSelectionCount() >= 1) {
    editSelection();
    return;
  }
  const int column = mSheet->GetActiveCol(), row = mSheet->GetActiveRow();
  if (row >= 1 && row <= count() && column >= 0 && column <= kStdSizeEditColumns)
    editRow(column, row);
}

void QorStdSizeOpeningSpreadCtrl::editRow(int column, int row)
{
  QorStdSizeRecord* size = entry(row);
  if (!hasWindow() || !size)
    return;
  const RECT place = dialogPlace();
  StdSizeDialog dialog(mPage, StdSizeDialog::kModify, mSizes, &place);
  dialog.setShapeCode(mShapeCode);
  dialog.setUnits(mUnits);
  dialog.setDescription(size->description());
  dialog.setWidth(size->width());
  dialog.setHeight(size->height());
  dialog.setRise(size->rise());
  dialog.setLeaf(size->leaf());
  dialog.setFieldMask(columnBit(column) | (mSecondLeafFlag ? StdSizeDialog::kSecondLeafField : 0));
  if (dialog.DoModal() != IDOK)
    return;
  size->setValues(dialog.width(), dialog.height(), dialog.rise(), dialog.leaf());
  size->setDescription(dialog.description().c_str());
  checkAgainstShape(mSizes);
  loadGrid();
}

void QorStdSizeOpeningSpreadCtrl::editSelection()
{
  if (!hasWindow())
    return;
  mSheet->SetAction(QorUiSpreadSheet::kSelectionState);
  if (!mSheet->GetIsBlockSelected() && mSheet->GetSelectionCount() < 1)
    return;
  StdSizeCommon common;
  forSelectedCells([&](const QorStdSizeRecord& size, int column) {
    const int field = stdSizeFieldOf(column);
    if (column == 1) {
      if (!common.seen[field])
        common.description = size.description();
      else if (size.description() != common.description)
        common.varies[field] = true;
    } else {
      const double value = size.value(column - 1);
      if (!common.seen[field])
        common.values[field] = value;
      else if (!stdSizeSameLength(value, common.values[field]))
        common.varies[field] = true;
    }
    common.seen[field] = true;
    common.mask |= columnBit(column);
  });
  for (int column = 2; column <= kStdSizeEditColumns; ++column)
    if (common.seen[stdSizeFieldOf(column)] && !isColumnEnabled(column))
      common.mask &= ~columnBit(column);

  const RECT place = dialogPlace();
  StdSizeDialog dialog(mPage, StdSizeDialog::kModify, mSizes, &place);
  dialog.setShapeCode(mShapeCode);
  dialog.setUnits(mUnits);
  dialog.setFieldMask(common.mask);
  dialog.setWidth(common.values[StdSizeDialog::kWidth]);
  dialog.setHeight(common.values[StdSizeDialog::kHeight]);
  dialog.setRise(common.values[StdSizeDialog::kRise]);
  dialog.setLeaf(common.values[StdSizeDialog::kLeaf]);
  for (int field = StdSizeDialog::kWidth; field <= StdSizeDialog::kLeaf; ++field)
    if (common.varies[field] || !common.seen[field]) {
      dialog.allowVaries(field, true);
      dialog.showVaries(field, true);
    }
  dialog.setDescription(common.description);
  const int text = StdSizeDialog::kDescriptionIndex;
  if (common.varies[text] || !common.seen[text])
    dialog.showVaries(text, true);
  if (dialog.DoModal() != IDOK)
    return;

  const double typed[4] = {dialog.width(), dialog.height(), dialog.rise(), dialog.leaf()};
  bool applied[5] = {};
  for (int column = 1; column <= kStdSizeEditColumns; ++column)
    applied[stdSizeFieldOf(column)] =
        (common.mask & columnBit(column)) != 0 && !dialog.showsVaries(stdSizeFieldOf(column));
  bool changed = false;
  forSelectedCells([&](QorStdSizeRecord& size, int column) {
    const int field = stdSizeFieldOf(column);
    if (!applied[field])
      return;
    if (column == 1)
      size.setDescription(dialog.description().c_str());
    else
      size.setValue(column - 1, typed[field]);
    changed = true;
  });
  if (!changed)
    return;
  checkAgainstShape(mSizes);
  loadGrid();
}

void QorStdSizeOpeningSpreadCtrl::addSize()
{
  if (!hasWindow() || !mSizes)
    return;
  unsigned mask =
      StdSizeDialog::kDescriptionField | StdSizeDialog::kWidthField | StdSizeDialog::kHeightField;
  if (mRiseFlag)
    mask |= StdSizeDialog::kRiseField;
  if (mLeafFlag)
    mask |= StdSizeDialog::kLeafField;
  if (mSecondLeafFlag)
    mask |= StdSizeDialog::kSecondLeafField;
  std::string description;
  double values[4] = {};
  mSheet->SetAction(QorUiSpreadSheet::kSelectionState);
  if (!mSheet->GetIsBlockSelected() && mSheet->GetSelectionCount() < 1) {
    const int column = mSheet->GetActiveCol(), row = mSheet->GetActiveRow();
    if (isEditableCell(column, row)) {
      if (column == 1)
        getDescription(row, description);
      else
        getValue(column, row, values[column - 2]);
    }
  } else {
    for (int column = 2; column <= kStdSizeEditColumns; ++column)
      for (int row = 1; row <= count(); ++row)
        if (mSheet->IsCellSelected(column, row)) {
          getValue(column, row, values[column - 2]);
          break;
        }
  }
  const RECT place = dialogPlace();
  StdSizeDialog dialog(mPage, StdSizeDialog::kAdd, mSizes, &place);
  dialog.setShapeCode(mShapeCode);
  dialog.setUnits(mUnits);
  dialog.setFieldMask(mask);
  dialog.setDescription(description);
  dialog.setWidth(values[0]);
  dialog.setHeight(values[1]);
  dialog.setRise(values[2]);
  dialog.setLeaf(values[3]);
  if (dialog.DoModal() != IDOK)
    return;
  auto size = std::make_unique<QorStdSizeRecord>();
  if (size->setValues(dialog.width(), dialog.height(), dialog.rise(), dialog.leaf()) != Kymo::eOk ||
      size->setDescription(dialog.description().c_str()) != Kymo::eOk ||
      mSizes->append(size) != Kymo::eOk)
    return;
  loadGrid();
}
