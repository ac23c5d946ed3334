// QorStdSizeOpeningSpreadCtrl.cpp - the standard-size grid: its set-up, its
// rows from the page's working copy, greyed columns, the buttons that follow
// the selection, removing rows and the suggestions of its context menu.
#include "QorStdSizeOpeningSpreadCtrl.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "QorDlgItems.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorStdSizeData.h"
#include "QorTextUtils.h"
#include "QorUiSpreadSheet.h"

namespace {

enum StdSizeGridText : unsigned {
  kStdSizeDescriptionHeader = 7209,
  kStdSizeWidthHeader = 4540,
  kStdSizeHeightHeader = 4541,
  kStdSizeRiseHeader = 4542,
  kStdSizeSecondLeafHeader = 4543,
  kStdSizeLeafHeader = 4544,
  kStdSizeUnsuitedText = 6715,
};
constexpr unsigned kStdSizeMenu = 2407;
constexpr int kStdSizeColumns = 5;
constexpr int kStdSizeRows = 500;
constexpr int kStdSizeTwipsPerPixel = 15;
/// The system metric that tells a system run with double-byte character sets.
constexpr int kStdSizeDoubleByteMetric = 42;

bool stdSizeShapeHasRise(int shapeCode)
{
  return QorOpeningShape(shapeCode, 1.0, 1.0, 0.0, 0.0, 0.0, 1).hasRise();
}

} // namespace

QorStdSizeOpeningSpreadCtrl::QorStdSizeOpeningSpreadCtrl() = default;

QorStdSizeOpeningSpreadCtrl::~QorStdSizeOpeningSpreadCtrl()
{
  if (mMenu)
    mMenu->DestroyMenu();
}

void QorStdSizeOpeningSpreadCtrl::init(QorUiSpreadSheet* sheet, QorStdSizeCollection* sizes,
                                       int controlId, CWnd* page)
{
  mSheet = sheet;
  mSizes = sizes;
  mControlId = controlId;
  mPage = page;
  mColumnFlags = 0;
}

void QorStdSizeOpeningSpreadCtrl::attach(QorStdSizeCollection* sizes, int typeCode, int shapeCode)
{
  mSizes = sizes;
  storeCodes(typeCode, shapeCode);
  computeFlags();
}

void QorStdSizeOpeningSpreadCtrl::reload(int typeCode, int shapeCode)
{
  storeCodes(typeCode, shapeCode);
  computeFlags();
  loadGrid();
}

void QorStdSizeOpeningSpreadCtrl::setFlags(bool leaf, bool rise, bool secondLeaf)
{
  mLeafFlag = leaf;
  mRiseFlag = rise;
  mSecondLeafFlag = secondLeaf;
}

void QorStdSizeOpeningSpreadCtrl::setUnits(int code)
{
  if (code >= -1 && code <= 5)
    mUnits = code;
}

bool QorStdSizeOpeningSpreadCtrl::hasWindow() const
{
  return mSheet && mSheet->GetSafeHwnd();
}

QorStdSizeRecord* QorStdSizeOpeningSpreadCtrl::entry(int row) const
{
  return mSizes && row >= 1 && row <= count() ? mSizes->atForWrite(row - 1) : nullptr;
}

unsigned QorStdSizeOpeningSpreadCtrl::columnBit(int column)
{
  constexpr unsigned kBits[] = {0,           kDescriptionColumn, kWidthColumn, kHeightColumn,
                                kRiseColumn, kLeafColumn};
  return column >= 1 && column <= kStdSizeColumns ? kBits[column] : 0;
}

std::string QorStdSizeOpeningSpreadCtrl::lengthText(double value) const
{
  std::string text;
  return qorFormatLength(value, text, mUnits, -1);
}

void QorStdSizeOpeningSpreadCtrl::setupGrid()
{
  if (!hasWindow())
    return;
  mSheet->SetMaxCols(kStdSizeColumns);
  mSheet->SetMaxRows(kStdSizeRows);
  mSheet->SetRow(-1);
  mSheet->SetCol(-1);
  mSheet->SetBlockMode(true);
  mSheet->SetCellType(QorUiSpreadSheet::kReadOnlyText);
  LOGFONT face{};
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  if (!font)
    font = GetStockObject(SYSTEM_FONT);
  if (font && GetObject(font, sizeof(face), &face))
    mSheet->SetFontName(face.lfFaceName);
  if (GetSystemMetrics(kStdSizeDoubleByteMetric))
    mSheet->SetFontSize(10.0);
  mSheet->SetFontBold(true);
  mSheet->SetBlockMode(false);
  mSheet->SetDisplayColHeaders(0);
  mSheet->SetDisplayRowHeaders(1);
  mSheet->SetReDraw(false);
  mSheet->SetColWidth(1, 15.0);
  const unsigned headers[] = {kStdSizeDescriptionHeader, kStdSizeWidthHeader, kStdSizeHeightHeader,
                              kStdSizeRiseHeader,
                              mSecondLeafFlag ? kStdSizeSecondLeafHeader : kStdSizeLeafHeader};
  mSheet->SetRow(0);
  for (int column = 1; column <= kStdSizeColumns; ++column) {
    mSheet->SetCol(column);
    mSheet->SetText(qorEdifexText(headers[column - 1]));
  }
  mSheet->SetReDraw(true);
}

void QorStdSizeOpeningSpreadCtrl::loadGrid()
{
  if (!hasWindow())
    return;
  mSheet->SetCol(1);
  mSheet->SetRow(1);
  mSheet->SetCol2(kStdSizeColumns);
  mSheet->SetRow2(mSheet->GetDataRowCnt());
  mSheet->SetBlockMode(true);
  mSheet->SetAction(QorUiSpreadSheet::kClearText);
  mSheet->SetBlockMode(false);
  mSheet->SetAction(QorUiSpreadSheet::kDeselect);
  if (mSizes)
    mSizes->sort();
  mSheet->SetReDraw(false);
  if (count() > mSheet->GetMaxRows())
    mSheet->SetMaxRows(count());
  for (int i = 0; i < count(); ++i) {
    const QorStdSizeRecord* size = mSizes->at(i);
    const std::string texts[] = {
        size->description(), lengthText(size->width()), lengthText(size->height()),
        mRiseFlag ? lengthText(size->rise()) : std::string(),
        mLeafFlag || mSecondLeafFlag ? lengthText(size->leaf()) : std::string()};
    mSheet->SetRow(i + 1);
    for (int column = 1; column <= kStdSizeColumns; ++column) {
      mSheet->SetCol(column);
      mSheet->SetText(texts[column - 1]);
    }
  }
  mSheet->SetReDraw(true);
  mColumnFlags = kDescriptionColumn | kWidthColumn | kHeightColumn;
  if (mRiseFlag)
    mColumnFlags |= kRiseColumn;
  if (mLeafFlag || mSecondLeafFlag)
    mColumnFlags |= kLeafColumn;
  paintColumns();
}

void QorStdSizeOpeningSpreadCtrl::paintColumns()
{
  if (!hasWindow())
    return;
  mSheet->SetCol(0);
  mSheet->SetRow(0);
  COLORREF cell = 0, header = 0;
  mSheet->GetColors(cell, header);
  mSheet->SetBlockMode(true);
  for (int column = 2; column <= kStdSizeColumns; ++column) {
    mSheet->SetCol(column);
    mSheet->SetCol2(column);
    mSheet->SetRow(1);
    mSheet->SetRow2(-1);
    mSheet->SetBackColor(isColumnEnabled(column) ? cell : header);
  }
  mSheet->SetBlockMode(false);
}

bool QorStdSizeOpeningSpreadCtrl::getValue(int column, int row, double& value) const
{
  if (row < 1 || row > count() || column < 0 || column > kStdSizeColumns)
    return false;
  if (column >= 2)
    value = mSizes->at(row - 1)->value(column - 1);
  return true;
}

void QorStdSizeOpeningSpreadCtrl::setValue(int column, int firstRow, int lastRow, double value)
{
  if (column < 2 || column > kStdSizeColumns || firstRow < 1 || firstRow > count() || lastRow < 1 ||
      lastRow > count())
    return;
  for (int row = firstRow; row <= lastRow; ++row)
    if (QorStdSizeRecord* size = entry(row))
      size->setValue(column - 1, value);
}

bool QorStdSizeOpeningSpreadCtrl::getDescription(int row, std::string& text) const
{
  if (row < 1 || row > count())
    return false;
  text = mSizes->at(row - 1)->description();
  return true;
}

bool QorStdSizeOpeningSpreadCtrl::isColumnEnabled(int column) const
{
  if (column == 0)
    return true;
  return (mColumnFlags & columnBit(column)) != 0;
}

void QorStdSizeOpeningSpreadCtrl::setColumnEnabled(int column, bool on)
{
  if (on)
    mColumnFlags |= columnBit(column);
  else
    mColumnFlags &= ~columnBit(column);
}

bool QorStdSizeOpeningSpreadCtrl::isEditableCell(int column, int row) const
{
  return hasWindow() && isColumnEnabled(column) && count() > 0 && column >= 1 &&
         column <= kStdSizeColumns && row >= 1 && row <= mSheet->GetDataRowCnt();
}

bool QorStdSizeOpeningSpreadCtrl::isAnyRowSelected() const
{
  if (!hasWindow())
    return false;
  for (int row = count(); row >= 1; --row)
    if (mSheet->IsCellSelected(0, row))
      return true;
  return false;
}

void QorStdSizeOpeningSpreadCtrl::updateButtons(int column, int row)
{
  if (!hasWindow() || (column == -1 && row == -1))
    return;
  QorRmResourceSwitch resources(qorEdifexAppName());
  if (column == -2 && row == -2) {
    qorEnableDlgItem(mPage, kModifyButton, false);
    qorEnableDlgItem(mPage, kRemoveButton, false);
    return;
  }
  if (column == -1)
    column = mSheet->GetActiveCol();
  if (row == -1)
    row = mSheet->GetActiveRow();
  const bool modify =
      isEditableCell(column, row) || (isHeaderCell(column, row) && row <= mSheet->GetDataRowCnt() &&
                                      isColumnEnabled(column) && count() > 0);
  qorEnableDlgItem(mPage, kModifyButton, modify);
  qorEnableDlgItem(mPage, kRemoveButton, isAnyRowSelected());
}

void QorStdSizeOpeningSpreadCtrl::removeSelectedRows()
{
  if (!hasWindow() || !mSizes)
    return;
  bool removed = false;
  for (int i = count() - 1; i >= 0; --i)
    if (mSheet->IsCellSelected(0, i + 1) && mSizes->remove(i) == Kymo::eOk)
      removed = true;
  if (removed)
    loadGrid();
}

int QorStdSizeOpeningSpreadCtrl::fillSuggestionsOf(QorStdSizeData& data, QorValueListSorted* list,
                                                   int column) const
{
  switch (column) {
  case 2:
    data.addWidths(mSizes, kMaxSuggestions);
    break;
  case 3:
    data.addHeights(mSizes, kMaxSuggestions);
    break;
  case 4:
    data.addRises(mSizes, kMaxSuggestions);
    break;
  case 5:
    data.addLeaves(mSizes, kMaxSuggestions);
    break;
  default:
    break;
  }
  return list->count();
}

void QorStdSizeOpeningSpreadCtrl::selectAction(int action, int col, int row, int col2, int row2)
{
  mSheet->SetCol(col);
  mSheet->SetRow(row);
  mSheet->SetCol2(col2);
  mSheet->SetRow2(row2);
  mSheet->SetAction(action);
}

int QorStdSizeOpeningSpreadCtrl::contextTarget(int column, int row)
{
  mSheet->SetAction(QorUiSpreadSheet::kSelectionState);
  const bool blockSelected = mSheet->GetIsBlockSelected();
  const int blocks = mSheet->GetSelectionCount();
  const int dataRows = mSheet->GetDataRowCnt();
  if (!blockSelected) {
    if (!isColumnEnabled(column))
      return -1;
    if (column > 0 && row == 0) {
      mSheet->SetAction(QorUiSpreadSheet::kDeselect);
      selectAction(QorUiSpreadSheet::kSelectBlock, column, 0, column, -1);
      return column;
    }
    if (column == 0 && row > 0) {
      if (row > dataRows)
        return -1;
      selectAction(QorUiSpreadSheet::kSelectBlock, 0, row, -1, row);
      return 0;
    }
    if (column == 0 && row == 0) {
      selectAction(QorUiSpreadSheet::kSelectBlock, 0, 0, -1, -1);
      return 0;
    }
    if (blocks > 1)
      return 0;
    if (row > dataRows)
      return -1;
    selectAction(QorUiSpreadSheet::kActiveCell, column, row, column, row);
    return column;
  }
  if (blocks == 1) {
    mSheet->SetSelModeIndex(0);
    const int first = mSheet->GetSelBlockCol(), second = mSheet->GetSelBlockCol2();
    if (first == second)
      return isColumnEnabled(column) ? first : -1;
    const int top = mSheet->GetSelBlockRow(), bottom = mSheet->GetSelBlockRow2();
    return top == bottom && top > dataRows ? -1 : 0;
  }
  if (blocks > 1)
    return 0;
  if (row > dataRows)
    return -1;
  selectAction(QorUiSpreadSheet::kActiveCell, column, row, column, row);
  return column;
}

void QorStdSizeOpeningSpreadCtrl::showContextMenu(int clickType, int column, int row, int x, int y)
{
  if (!hasWindow() || clickType != 1 || count() == 0)
    return;
  QorRmResourceSwitch resources(qorEdifexAppName());
  const int target = contextTarget(column, row);
  if (target < 0)
    return;
  if (mMenu)
    mMenu->DestroyMenu();
  mMenu = std::make_unique<CMenu>();
  if (!mMenu->LoadMenu(kStdSizeMenu))
    return;
  CMenu* popup = mMenu->GetSubMenu(0);
  if (!popup)
    return;
  if (target >= 2 && fillSuggestions(&mSuggestions, target) > 0) {
    popup->AppendMenu(MF_SEPARATOR);
    QorValueListIterator it(mSuggestions);
    for (int k = 0; k < kMaxSuggestions && !it.done(); ++k, it.next()) {
      double value = 0.0;
      std::string text;
      if (!it.value(value, text) || text.empty())
        break;
      popup->AppendMenu(MF_STRING, static_cast<UINT_PTR>(kFirstSuggestion + k), text.c_str());
    }
  }
  RECT place;
  mSheet->GetWindowRect(&place);
  popup->TrackPopupMenu(0, place.left + x / kStdSizeTwipsPerPixel,
                        place.top + y / kStdSizeTwipsPerPixel, mPage);
}

void QorStdSizeOpeningSpreadCtrl::onSuggestionCommand(UINT id)
{
  if (!hasWindow() || !mMenu)
    return;
  CString chosen;
  if (!mMenu->GetMenuString(id, chosen, MF_BYCOMMAND) || chosen.IsEmpty())
    return;
  double value = 0.0;
  bool found = false;
  QorValueListIterator it(mSuggestions);
  for (int k = 0; k < kMaxSuggestions && !it.done() && !found; ++k, it.next()) {
    std::string text;
    found = it.value(value, text) && text == static_cast<const char*>(chosen);
  }
  if (!found)
    return;
  mSheet->SetAction(QorUiSpreadSheet::kSelectionState);
  bool written = false;
  const int dataRows = mSheet->GetDataRowCnt();
  if (mSheet->GetIsBlockSelected() && mSheet->GetSelectionCount() == 1) {
    mSheet->SetSelModeIndex(0);
    const int column = mSheet->GetSelBlockCol();
    if (column == mSheet->GetSelBlockCol2()) {
      const int first = std::max(1, mSheet->GetSelBlockRow());
      int last = mSheet->GetSelBlockRow2();
      if (last == -1 || last > dataRows)
        last = dataRows;
      setValue(column, first, last, value);
      written = true;
    }
  } else if (mSheet->GetActiveCol() >= 1 && mSheet->GetActiveRow() >= 1) {
    setValue(mSheet->GetActiveCol(), mSheet->GetActiveRow(), value);
    written = true;
  }
  if (!written)
    return;
  checkAgainstShape(mSizes);
  loadGrid();
}

bool QorStdSizeOpeningSpreadCtrl::checkAgainstShape(const QorStdSizeCollection* sizes)
{
  bool unsuited = false;
  if (sizes)
    sizes->checkShape(mShapeCode, unsuited);
  if (unsuited)
    qorShowWarning(qorEdifexText(kStdSizeUnsuitedText).c_str());
  return unsuited;
}

void QorStdSizeDoorSpreadCtrl::computeFlags()
{
  setFlags(QorDbDoorStyle::typeHasLeaf(typeCode()), stdSizeShapeHasRise(shapeCode()), false);
}

int QorStdSizeDoorSpreadCtrl::fillSuggestions(QorValueListSorted* list, int column)
{
  if (!list)
    return 0;
  QorStdSizeDoorStyleData data(list, shapeCode(), typeCode());
  return fillSuggestionsOf(data, list, column);
}

void QorStdSizeDoorSpreadCtrl::setTypeAndShape(int typeCode, int shapeCode)
{
  reload(typeCode, shapeCode);
}

void QorStdSizeDoorSpreadCtrl::attachCollection(QorStdSizeCollection* sizes, int typeCode,
                                                int shapeCode)
{
  attach(sizes, typeCode, shapeCode);
}

void QorStdSizeWindowSpreadCtrl::computeFlags()
{
  // The library names no window type whose leaf takes the second caption.
  setFlags(QorDbWindowStyle::typeHasLeaf(typeCode()), stdSizeShapeHasRise(shapeCode()), false);
}

int QorStdSizeWindowSpreadCtrl::fillSuggestions(QorValueListSorted* list, int column)
{
  if (!list)
    return 0;
  QorStdSizeWinStyleData data(list, shapeCode(), typeCode());
  return fillSuggestionsOf(data, list, column);
}

void QorStdSizeWindowSpreadCtrl::setTypeAndShape(int typeCode, int shapeCode)
{
  reload(typeCode, shapeCode);
}

void QorStdSizeWindowSpreadCtrl::attachCollection(QorStdSizeCollection* sizes, int typeCode,
                                                  int shapeCode)
{
  attach(sizes, typeCode, shapeCode);
}
