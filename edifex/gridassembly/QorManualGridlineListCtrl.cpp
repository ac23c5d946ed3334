// QorManualGridlineListCtrl.cpp - the gridlines of a manual division in a
// grouped list.
#include "QorManualGridlineListCtrl.h"

#include "EdifexApp.h"
#include "KyAfxCollections.h"
#include "KyWinPaint.h"
#include "QorGeNestedGridDivision.h"
#include "QorGroupedListNodes.h"
#include "QorTextUtils.h"

namespace {

enum : unsigned {
  kGridlineStartAlongCurveText = 5836,
  kGridlineEndText = 5837,
  kGridlineBaseTitle = 5838,
  kGridlineListName = 5839,
  kGridlineMiddleText = 5840,
  kGridlineOffsetTitle = 5842,
  kGridlineOffsetLabel = 5843,
  kGridlineStartText = 5845,
  kGridlineEndAlongCurveText = 5846,
};

using EdgeDef = QorGeNestedGridDivisionManualEdgeDef;

} // namespace

// The texts are loaded once and kept, because checkChoiceValue recognises a picked offset base by
// comparing it with these same strings.
QorManualGridlineListCtrl::QorManualGridlineListCtrl()
    : mStartText(qorEdifexText(kGridlineStartText)), mEndText(qorEdifexText(kGridlineEndText)),
      mEndAlongCurveText(qorEdifexText(kGridlineEndAlongCurveText)),
      mStartAlongCurveText(qorEdifexText(kGridlineStartAlongCurveText)),
      mMiddleText(qorEdifexText(kGridlineMiddleText)),
      mOffsetLabel(qorEdifexText(kGridlineOffsetLabel))
{
}

void QorManualGridlineListCtrl::initColumns()
{
  // Painting stays off while the columns are rebuilt; the explicit redraw at the end shows what
  // was held back meanwhile.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  resetContent();
  RECT client{};
  if (GetSafeHwnd())
    GetClientRect(&client);
  const int quarter = (client.right - client.left) / 4;
  setName(qorEdifexText(kGridlineListName).c_str());
  setTitleWidth(quarter);
  if (CListGroup* offset = addDistanceColumn(qorEdifexText(kGridlineOffsetTitle), quarter, kOffset,
                                             0, mOffsetLabel, nullptr))
    setColumnFlags(offset, 0, 1);
  // The last column takes what the two quarters leave, rounding remainder included: a client width
  // of 401 gives 100, 100 and 201. Without a window the rectangle stays zero and so do all widths.
  addChoiceColumn(qorEdifexText(kGridlineBaseTitle), client.right - client.left - 2 * quarter,
                  kOffsetBase, nullptr);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  redraw();
}

// A null division is ignored and the previous one stays shown. The control keeps the pointer and
// its rows keep addresses of the division's edges, so both must outlive their display here.
void QorManualGridlineListCtrl::setDivision(QorGeNestedGridDivisionManual* division)
{
  if (!division)
    return;
  mDivision = division;
  fillFromDivision();
}

void QorManualGridlineListCtrl::fillFromDivision()
{
  SendMessage(WM_SETREDRAW, FALSE, 0);
  deleteAllRows();
  const int count = mDivision ? mDivision->edgeDefCount() : 0;
  for (int i = 0; i < count; ++i)
    if (const EdgeDef* edge = mDivision->edgeDefAt(i))
      insertGridlineRow(i, *edge);
  if (getRowCount() > 0)
    setCurSel(0);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  redraw();
}

// The title counts from one, so index 0 shows "1". The row's item data is the address of the edge
// itself, which edgeOfRow casts back; edits through the row therefore change the division
// directly.
void QorManualGridlineListCtrl::insertGridlineRow(int index, const EdgeDef& edge)
{
  const int row = insertRow(std::to_string(index + 1), LPARAM(&edge), -1);
  if (row < 0)
    return;
  std::string length;
  setCell(row, kOffset, qorFormatLength(edge.offset(), length));
  setCell(row, kOffsetBase, offsetBaseText(edge.reference()));
}

void QorManualGridlineListCtrl::setCell(int row, int key, const std::string& text)
{
  CListGroup* column = columnOfKey(key);
  if (!column)
    return;
  CLgcData cell;
  setValueText(column, &cell, text);
  if (key == kOffset)
    cell.flags |= 1;
  setItemValue(column, row, cell);
}

std::string QorManualGridlineListCtrl::cellText(int row, int key) const
{
  std::string text;
  if (CListGroup* column = columnOfKey(key))
    getItemText(column, row, text);
  return text;
}

// Null for a row out of range, which the check methods turn into a refusal.
EdgeDef* QorManualGridlineListCtrl::edgeOfRow(int row) const
{
  return row >= 0 && row < getRowCount() ? reinterpret_cast<EdgeDef*>(getRowItem(row)) : nullptr;
}

bool QorManualGridlineListCtrl::alongCurve() const
{
  return mDivision && mDivision->measuresAlongCurve();
}

// Start and end have a second wording for divisions measured along a curve, the middle has one for
// both. Any base other than start or middle reads as end.
const std::string& QorManualGridlineListCtrl::offsetBaseText(int base) const
{
  if (base == EdgeDef::kStart)
    return alongCurve() ? mStartAlongCurveText : mStartText;
  if (base == EdgeDef::kMiddle)
    return mMiddleText;
  return alongCurve() ? mEndAlongCurveText : mEndText;
}

bool QorManualGridlineListCtrl::addGridline()
{
  if (!mDivision)
    return false;
  const int selected = getCurSel();
  std::unique_ptr<EdgeDef> edge;
  // With a current row the new gridline is a clone and takes over that edge's offset and base;
  // otherwise it starts from the defaults of the division's database.
  if (selected >= 0 && selected < getRowCount() && mDivision->edgeDefAt(selected))
    edge.reset(static_cast<EdgeDef*>(mDivision->edgeDefAt(selected)->clone()));
  else {
    edge = std::make_unique<EdgeDef>();
    edge->applyObjectDefaults(mDivision->database());
  }
  if (!edge)
    return false;
  // The plain pointer is taken before the move empties the unique pointer; the new row needs it.
  EdgeDef* added = edge.get();
  if (mDivision->addEdgeDef(std::move(edge)) != Kymo::eOk)
    return false;
  const int index = getRowCount();
  insertGridlineRow(index, *added);
  for (const int row : getSelectedRows())
    deselectRow(row);
  setCurSel(index);
  selectRow(index);
  return true;
}

bool QorManualGridlineListCtrl::deleteSelectedGridlines()
{
  if (!mDivision)
    return true;
  int lowest = -1;
  const std::vector<int> selected = getSelectedRows();
  // Going from the highest row down keeps the remaining indices valid, which relies on the
  // selection being in ascending order. A row goes only after the division has given up its edge,
  // so the two stay in step.
  for (auto row = selected.rbegin(); row != selected.rend(); ++row)
    if (mDivision->removeEdgeDefAt(*row) == Kymo::eOk && deleteRow(*row))
      lowest = *row;
  // Only rows from the lowest deleted one on need new numbers. With rows 1 and 3 of five deleted,
  // lowest ends as 1 and the remaining rows 1 and 2 become "2" and "3".
  for (int row = lowest; lowest >= 0 && row < getRowCount(); ++row)
    setRowText(row, std::to_string(row + 1));
  return true;
}

// Rewrites only the base column, for when the division changes between straight and along-curve
// measuring; offsets and selection are left alone.
void QorManualGridlineListCtrl::refreshOffsetBaseTexts()
{
  if (!mDivision)
    return;
  for (int i = 0; i < mDivision->edgeDefCount() && i < getRowCount(); ++i)
    if (const EdgeDef* edge = mDivision->edgeDefAt(i))
      setCell(i, kOffsetBase, offsetBaseText(edge->reference()));
}

HWND QorManualGridlineListCtrl::createDistanceEditor(const std::string& text,
                                                     const ColumnRecord& record, int row,
                                                     const RECT& cell)
{
  // The check kind depends on the row's base, not just the column: 1 for start or end, 0 for the
  // middle or a row without edge. Setting it on a copy leaves the column's own record unchanged
  // for other rows.
  ColumnRecord checked = record;
  if (record.key == kOffset) {
    const EdgeDef* edge = edgeOfRow(row);
    checked.checkKind = edge && edge->reference() != EdgeDef::kMiddle ? 1 : 0;
  }
  return QorUiGroupedListCtrl::createDistanceEditor(text, checked, row, cell);
}

int QorManualGridlineListCtrl::checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                                                  const ColumnRecord& record)
{
  EdgeDef* edge = edgeOfRow(row);
  if (!edge)
    return 1;
  // The general check comes first, so a refused value never reaches the edge.
  if (const int refused = QorUiGroupedListCtrl::checkDistanceValue(column, row, value, record))
    return refused;
  int status = 0;
  const double offset = distanceFromValue(value, status);
  if (record.key == kOffset && edge->offset() != offset)
    edge->setOffset(offset);
  return 0;
}

int QorManualGridlineListCtrl::checkChoiceValue(CListGroup*, int row, CLgcData* value,
                                                const ColumnRecord& record)
{
  EdgeDef* edge = edgeOfRow(row);
  if (!edge)
    return 1;
  std::string text;
  if (record.key != kOffsetBase || !textFromValue(value, text))
    return 0;
  // Both end wordings are accepted, whichever the list shows at the moment. Text that matches
  // neither middle nor end counts as start.
  const int base = text == mMiddleText                              ? EdgeDef::kMiddle
                   : text == mEndText || text == mEndAlongCurveText ? EdgeDef::kEnd
                                                                    : EdgeDef::kStart;
  if (edge->reference() != base)
    edge->setReference(base);
  return 0;
}

BOOL QorManualGridlineListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                              LRESULT* result)
{
  auto* record = reinterpret_cast<GLNMHDR*>(lParam);
  if (message == WM_NOTIFY && record && record->hdr.hwndFrom == m_hWnd &&
      record->hdr.code == GLN_GETCHOICES) {
    if (keyOfColumn(record->column) != kOffsetBase)
      return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
    // The choices are added in the order start, middle, end, so the edge's base returned below is
    // also the position of its text: 1 selects the middle. Reordering the list would preselect the
    // wrong entry.
    if (auto* out = reinterpret_cast<CStringArray*>(record->extra))
      for (const int base : {EdgeDef::kStart, EdgeDef::kMiddle, EdgeDef::kEnd})
        out->Add(offsetBaseText(base).c_str());
    const EdgeDef* edge = edgeOfRow(record->row);
    if (result)
      *result = edge ? edge->reference() : 0;
    return TRUE;
  }
  return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
}
