// QorListCtrlCutPlane.cpp - the cut-plane heights list.
#include "QorListCtrlCutPlane.h"

#include <algorithm>
#include <string>

#include "EdifexApp.h"
#include "KyDbUnits.h"
#include "QorDbDispRepWallPlan.h"
#include "QorGridAssemblyDispProps.h"
#include "QorTextUtils.h"

namespace {

// Shows cut-plane heights as rows and edits them in place in the vector owned by the display
// properties. init binds that vector, then builds the column and the rows; after that, appending,
// removing and accepted cell edits change vector and rows together. elementOfRow links the two
// sides, allowing for a hidden first height.
enum CutPlaneListText : unsigned {
  kCutPlaneValueTitle = 5820,
  kCutPlaneListName = 5822,
};

} // namespace

void QorListCtrlCutPlane::init(QorDbDispProps* props)
{
  // Only these two kinds bind mHeights. For any other object it isn't set here, and the methods
  // that edit heights test it before use.
  if (auto* wall = QorDbDispPropsWallPlan::cast(props)) {
    mHeights = &wall->cutPlaneHeights();
  } else if (auto* assembly = QorDbDispPropsGridAssemblyPlan::cast(props)) {
    mHeights = &assembly->cutPlaneHeights();
    mHideFirstHeight = true;
  }
  // The column must exist before the rows, since addRow looks it up by key to fill the cell.
  setupColumns();
  loadFromObject(props);
}

void QorListCtrlCutPlane::setupColumns()
{
  SendMessage(WM_SETREDRAW, FALSE, 0);
  resetContent();
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const std::string name = qorEdifexText(kCutPlaneListName);
  setName(name.c_str());
  // The columns share the client width 20 to 80, but neither gets narrower than its title: a width
  // of 500 gives 100 and 400 unless a text needs more.
  setTitleWidth(std::max(width * 20 / 100, textWidth(name)));
  const std::string title = qorEdifexText(kCutPlaneValueTitle);
  addDistanceColumn(title, std::max(width * 80 / 100, textWidth(title)), kHeightKey, 0, title,
                    nullptr);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  redraw();
}

void QorListCtrlCutPlane::loadFromObject(QorDbDispProps* props)
{
  // The object only decides whether to load at all; the heights come from the vector that init
  // bound.
  if (!props)
    return;
  SendMessage(WM_SETREDRAW, FALSE, 0);
  deleteAllRows();
  const int first = mHideFirstHeight ? 1 : 0;
  const int count = mHeights ? static_cast<int>(mHeights->size()) : 0;
  // With the first height hidden, heights {1, 2, 3} give two rows: row 0, titled 1, shows the 2,
  // and row 1, titled 2, shows the 3.
  for (int i = first; i < count; ++i)
    addRow(i - first, (*mHeights)[static_cast<std::size_t>(i)]);
  if (getRowCount() > 0) {
    setCurCell(columnOfKey(kHeightKey), 0);
    setCurSel(0);
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  redraw();
}

void QorListCtrlCutPlane::addRow(int position, double height)
{
  // The position only makes the title; the cell is filled through the row number that insertRow
  // returns.
  const int row = insertRow(std::to_string(position + 1), -1);
  setRowState(row, 0, 1);
  std::string text;
  CLgcData cell;
  CListGroup* column = columnOfKey(kHeightKey);
  setValueText(column, &cell, qorFormatLength(height, text));
  setItemValue(column, row, cell);
}

void QorListCtrlCutPlane::appendHeight()
{
  if (!mHeights)
    return;
  const int rows = getRowCount();
  mHeights->push_back(0.0);
  addRow(rows, 0.0);
}

void QorListCtrlCutPlane::removeSelectedHeight()
{
  const int selected = getCurSel();
  const int rows = getRowCount();
  if (!mHeights || selected < 0 || selected >= rows)
    return;
  const auto element = static_cast<std::size_t>(elementOfRow(selected));
  // The height goes before its row, and the bounds check keeps a row without an element from
  // erasing past the end.
  if (element < mHeights->size())
    mHeights->erase(mHeights->begin() + static_cast<std::ptrdiff_t>(element));
  deleteRow(selected);
  // rows is the count from before the deletion, so this holds just when the last of several rows
  // was removed.
  if (selected == rows - 1 && rows > 1 && selected > 0)
    setCurSel(selected - 1);
}

int QorListCtrlCutPlane::checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                                            const ColumnRecord& record)
{
  // The base class checks first, and its refusal is passed on. Cells of other columns, or a list
  // without heights, also keep its answer.
  const int refused = QorUiGroupedListCtrl::checkDistanceValue(column, row, value, record);
  if (refused != 0 || record.key != kHeightKey || !mHeights)
    return refused;
  int status = 0;
  const double height = distanceFromValue(value, status);
  const auto element = static_cast<std::size_t>(elementOfRow(row));
  // The vector is written only when the value converts to a distance and the row has an element.
  if (status == kKyDbRtNorm && element < mHeights->size())
    (*mHeights)[element] = height;
  return 0;
}
