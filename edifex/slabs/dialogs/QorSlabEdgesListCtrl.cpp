// QorSlabEdgesListCtrl.cpp - the slab edge list.
#include "QorSlabEdgesListCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <unordered_map>

#include "EdifexApp.h"
#include "KyAfxCollections.h"
#include "KyAfxMenu.h"
#include "KyDbHostApplicationServices.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorEdifexStyles.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorTextUtils.h"
#include "QorUiMarkers.h"

namespace {

// Lists a slab's edges as rows and carries cell edits back into the slab in batches. Loading
// builds the columns, copies the edge records into mEdges beside their ids in mEdgeIds, and then
// reads the style names. The check methods turn an edited cell into a changed record and hand it
// to writeRow, which keeps it in mEdges, queues the row in mPending and posts one flush message.
// flushEdges puts the queued records into the slab, or restores the rows from the slab when it
// refuses. Row number, mEdges and mEdgeIds must stay in step, because rows index both vectors
// directly.
enum SlabEdgeListText : unsigned {
  kSlabEdgeListAngle = 6391,
  kSlabEdgeListTitle = 6392,
  kSlabEdgeListStyle = 6393,
  kSlabEdgeListOrientation = 6394,
  kSlabEdgeListOverhang = 6395,
  kSlabEdgeListAngleRefused = 6396,
  kSlabEdgeListPlumb = 6397,
  kSlabEdgeListSquare = 6398,
};
constexpr UINT kSlabEdgeListMenu = 2447;

std::string slabEdgeListOrientationText(int orientation)
{
  // Only 1 reads as square; any other value shows as plumb, the same split choicesOf and
  // toggleOrientation make.
  return qorEdifexText(orientation == 1 ? kSlabEdgeListSquare : kSlabEdgeListPlumb);
}

std::string slabEdgeListAngleText(double radians)
{
  // Records hold radians while the cell shows degrees with two decimals: 0.785398 becomes "45.00".
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", radians * 180.0 / std::numbers::pi);
  return text;
}

bool slabEdgeListDiffers(double a, double b)
{
  // A difference equal to the tolerance already counts as a change. The same measure serves
  // lengths and radians, so rounding noise does not cause a write.
  return std::abs(a - b) >= KyGeContext::gTol.equalPoint();
}

/// Degrees as typed: a plain decimal number, nothing after it.
bool slabEdgeListParseDegrees(const std::string& text, double& degrees)
{
  const char* begin = text.c_str();
  char* end = nullptr;
  degrees = std::strtod(begin, &end);
  // strtod leaves end at the start when it finds no number, so empty text is refused here instead
  // of being read as 0.
  if (end == begin)
    return false;
  // Trailing blanks are allowed, anything else is not: "45 " gives 45, "45x" is refused. The
  // finite test also turns away "inf" and numbers too large for a double.
  while (*end == ' ')
    ++end;
  return *end == '\0' && std::isfinite(degrees);
}

} // namespace

QorSlabEdgesListCtrl::QorSlabEdgesListCtrl() : mStyleNames(false) {}

QorSlabEdgesListCtrl::~QorSlabEdgesListCtrl() = default;

std::string QorSlabEdgesListCtrl::layoutSection() const
{
  switch (mOwner) {
  case kEditEdgesDialog:
    return "Dialogs\\QorUiDlgSlabEditEdges";
  case kPropertyPage:
    return "Dialogs\\QorUiPpSlabEdges";
  default:
    return "Dialogs\\QorUiWshtSlabBaseEdges";
  }
}

void QorSlabEdgesListCtrl::setupColumns()
{
  // Drawing is held back until the columns and the stored layout are in place, then switched on
  // again before the one redraw.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  resetContent();
  RECT client{};
  // Without a window the rectangle stays zero, and each column then gets the width of its heading.
  if (GetSafeHwnd())
    GetClientRect(&client);
  const int width = client.right - client.left;
  const auto wide = [&](unsigned heading, int percent) {
    // The share of the client width, but never narrower than the heading: at 400 pixels, 25
    // percent gives 100 unless the heading needs more. The shares 12, 25, 25, 25 and 13 add up to
    // 100.
    return std::max(width * percent / 100, textWidth(qorEdifexText(heading)));
  };
  const std::string name = qorEdifexText(kSlabEdgeListTitle);
  setName(name.c_str());
  setTitleWidth(wide(kSlabEdgeListTitle, 12));
  const std::string overhang = qorEdifexText(kSlabEdgeListOverhang);
  addDistanceColumn(overhang, wide(kSlabEdgeListOverhang, 25), kOverhang, 1, overhang, nullptr);
  addChoiceColumn(qorEdifexText(kSlabEdgeListStyle), wide(kSlabEdgeListStyle, 25), kEdgeStyle,
                  nullptr);
  addChoiceColumn(qorEdifexText(kSlabEdgeListOrientation), wide(kSlabEdgeListOrientation, 25),
                  kOrientation, nullptr);
  addTextColumn(qorEdifexText(kSlabEdgeListAngle), wide(kSlabEdgeListAngle, 13), kAngle, nullptr);
  // Loaded after the columns are added, under the section of the current owner, so setOwnerKind
  // has to come before the first load.
  loadLayout(layoutSection(), true);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  redraw();
}

void QorSlabEdgesListCtrl::loadEdges(QorDbSlabBase* slab, const std::vector<int>& ids)
{
  // The order matters: the columns must exist before fill sets their cells, and fill sets mSlab,
  // which fillStyleNames needs to pick the kind of style.
  setupColumns();
  fill(slab, &ids);
  fillStyleNames();
}

void QorSlabEdgesListCtrl::loadAllEdges(QorDbSlabBase* slab)
{
  setupColumns();
  fill(slab, nullptr);
  fillStyleNames();
}

void QorSlabEdgesListCtrl::fillStyleNames()
{
  // Emptied first so that a second load does not mix the styles of a roof slab with those of a
  // slab.
  mStyleNames.removeAll();
  if (mSlab)
    qorListSlabEdgeStylesOfKind(QorDbRoofSlab::cast(mSlab) ? 1 : 0, mStyleNames);
  // The names were read after the rows: show them now.
  for (int row = 0; row < getRowCount(); ++row)
    setCell(row, kEdgeStyle, styleName(mEdges[std::size_t(row)].edgeStyleId));
}

void QorSlabEdgesListCtrl::fill(QorDbSlabBase* slab, const std::vector<int>* ids)
{
  if (!slab)
    return;
  mSlab = slab;
  // Both vectors are emptied together with the rows, since a row number is the index into each of
  // them.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  deleteAllRows();
  mEdgeIds.clear();
  mEdges.clear();
  const QorSlabOutline& outline = slab->outline();
  int index = 0;
  for (int r = 0; r < outline.ringCount(); ++r)
    for (const QorSlabEdge& edge : outline.ringAt(r)->edges) {
      // A null ids pointer means every edge, while an empty list matches none.
      if (!ids || std::find(ids->begin(), ids->end(), edge.id) != ids->end())
        addRow(edge, index);
      // Counts edges that are not listed too, so a row's title is the edge's place in the whole
      // slab. With four edges in the first ring and three in the second, the second ring's second
      // edge is titled "6" even when it is the only row.
      ++index;
    }
  if (getRowCount() > 0) {
    // An empty list has no cell to make current, hence the test on the row count.
    setCurCell(columnOfKey(kOverhang), 0);
    setCurSel(0);
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  redraw();
}

void QorSlabEdgesListCtrl::addRow(const QorSlabEdge& edge, int index)
{
  const int row = insertRow(std::to_string(index + 1), -1);
  // Leaving before the two push_back calls keeps mEdgeIds and mEdges as long as the list when a
  // row could not be inserted.
  if (row < 0)
    return;
  setRowState(row, 0, 1);
  // Only the low 16 bits of the id are kept, so 0x10003 is stored as 3. Lookups against mEdgeIds
  // must mask the slab's id in the same way.
  mEdgeIds.push_back(edge.id & 0xFFFF);
  mEdges.push_back(edge);
  showRow(row);
}

void QorSlabEdgesListCtrl::showRow(int row)
{
  // Takes its texts from the record in mEdges, not from the slab, so an edit still waiting for the
  // flush is already visible.
  const QorSlabEdge& edge = mEdges[std::size_t(row)];
  std::string text;
  setCell(row, kOverhang, qorFormatLength(edge.overhang, text));
  setCell(row, kEdgeStyle, styleName(edge.edgeStyleId));
  setCell(row, kOrientation, slabEdgeListOrientationText(edge.orientation));
  setCell(row, kAngle, slabEdgeListAngleText(edge.angle));
}

void QorSlabEdgesListCtrl::setCell(int row, int key, const std::string& text)
{
  CListGroup* column = columnOfKey(key);
  if (!column)
    return;
  CLgcData cell;
  setValueText(column, &cell, text);
  setItemValue(column, row, cell);
}

std::string QorSlabEdgesListCtrl::cellText(int row, int key) const
{
  std::string text;
  if (CListGroup* column = columnOfKey(key))
    getItemText(column, row, text);
  return text;
}

std::string QorSlabEdgesListCtrl::styleName(KyDbObjectId id) const
{
  QorRmCString name;
  // A null id and an id missing from mStyleNames both give the "none" text, so the cell is never
  // blank.
  if (!id.isNull() && mStyleNames.getNameById(id, name))
    return name.str();
  return qorUiNoneText();
}

void QorSlabEdgesListCtrl::getSelectedEdgeIds(std::vector<int>& ids) const
{
  // Appends to ids without emptying it; a caller that wants the selection alone passes an empty
  // vector.
  for (int row : getSelectedRows())
    if (row >= 0 && row < static_cast<int>(mEdgeIds.size()))
      ids.push_back(mEdgeIds[std::size_t(row)]);
}

const QorSlabEdge* QorSlabEdgesListCtrl::edgeOfRow(int row) const
{
  // The pointer leads into mEdges: writeRow changes what it points at, and a new load ends its
  // life. The edit methods therefore copy the record before they change it.
  return row >= 0 && row < static_cast<int>(mEdges.size()) ? &mEdges[std::size_t(row)] : nullptr;
}

bool QorSlabEdgesListCtrl::writeRow(int row, const QorSlabEdge& record)
{
  // A record that fails isValid is turned down before anything is stored, so the row keeps its
  // earlier values.
  if (!mSlab || row < 0 || row >= static_cast<int>(mEdges.size()) || !record.isValid())
    return false;
  // An unchanged record counts as success but is not queued, so it causes no write and no message.
  if (record == mEdges[std::size_t(row)])
    return true;
  // The record is stored before the flush, so later edits of the same row build on it. The cell
  // text is left to the caller.
  mEdges[std::size_t(row)] = record;
  // The rows of one edit go into the slab together, once the edit is done.
  if (mPending.empty() && GetSafeHwnd())
    PostMessage(kFlushMessage, 0, 0);
  // Only the first queued row posts the message. With five rows changed by one edit, the first
  // finds mPending empty and posts, the other four just join the queue, and one flush takes all
  // five.
  mPending.push_back(row);
  return true;
}

bool QorSlabEdgesListCtrl::flushEdges()
{
  if (mPending.empty() || !mSlab)
    return false;
  // Records are read from mEdges now rather than when queued, so a row queued twice sends its
  // latest values both times.
  std::vector<QorSlabEdge> records;
  records.reserve(mPending.size());
  for (int row : mPending)
    records.push_back(mEdges[std::size_t(row)]);
  // Cleared before the outcome is known: a refused batch is not tried again, and the next edit
  // finds an empty queue and posts its own message.
  mPending.clear();
  if (qorSlabReplaceEdges(*mSlab, records) == Kymo::eOk)
    return true;
  // The slab kept its own: so do the rows.
  const QorSlabOutline& outline = mSlab->outline();
  // Every row is restored, not just the queued ones, matching by masked id because the list may
  // hold only some of the slab's edges.
  for (int row = 0; row < static_cast<int>(mEdges.size()); ++row)
    for (int r = 0; r < outline.ringCount(); ++r)
      for (const QorSlabEdge& edge : outline.ringAt(r)->edges)
        if ((edge.id & 0xFFFF) == mEdgeIds[std::size_t(row)]) {
          mEdges[std::size_t(row)] = edge;
          showRow(row);
        }
  return false;
}

LRESULT QorSlabEdgesListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kFlushMessage) {
    // The parent hears of the edit only when records really went in. A message that arrives after
    // a direct call of flushEdges finds the queue empty and stays silent.
    if (flushEdges())
      notifyParent(kEdgesWrittenCode, columnOfKey(kOverhang), getCurSel(), 0);
    return 0;
  }
  return QorUiGroupedListCtrl::WindowProc(message, wParam, lParam);
}

int QorSlabEdgesListCtrl::checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                                             const ColumnRecord& record)
{
  // The inherited check goes first, and its nonzero answer, a refusal, is passed on before the
  // value is used.
  if (const int refused = QorUiGroupedListCtrl::checkDistanceValue(column, row, value, record))
    return refused;
  const QorSlabEdge* edge = edgeOfRow(row);
  int status = 0;
  const double overhang = distanceFromValue(value, status);
  if (!edge || record.key != kOverhang)
    return 0;
  // An overhang within tolerance is accepted without a write, which keeps the stored number
  // instead of a rounded copy from the cell.
  if (!slabEdgeListDiffers(edge->overhang, overhang))
    return 0;
  QorSlabEdge changed = *edge;
  changed.overhang = overhang;
  return writeRow(row, changed) ? 0 : 1;
}

int QorSlabEdgesListCtrl::checkChoiceValue(CListGroup*, int row, CLgcData* value,
                                           const ColumnRecord& record)
{
  const QorSlabEdge* edge = edgeOfRow(row);
  std::string text;
  if (!edge || !textFromValue(value, text))
    return 1;
  // Works on a copy, so the row's record stays whole if writeRow refuses the change.
  QorSlabEdge changed = *edge;
  if (record.key == kEdgeStyle) {
    // "*NONE*", or a name no longer listed, leaves the edge without a style.
    KyDbObjectId id;
    if (!qorUiSameText(text, qorUiNoneText()))
      mStyleNames.getIdByName(QorRmCString(text), id);
    changed.edgeStyleId = id;
  } else if (record.key == kOrientation) {
    // Any text other than the plumb one is taken as square.
    changed.orientation = text == qorEdifexText(kSlabEdgeListPlumb) ? 0 : 1;
  } else {
    return 0;
  }
  return writeRow(row, changed) ? 0 : 1;
}

int QorSlabEdgesListCtrl::checkTextValue(CListGroup* column, int row, CLgcData* value,
                                         const ColumnRecord& record)
{
  const QorSlabEdge* edge = edgeOfRow(row);
  std::string text;
  if (!edge || record.key != kAngle || !textFromValue(value, text))
    return 0;
  double degrees = 0.0;
  if (!slabEdgeListParseDegrees(text, degrees)) {
    qorShowWarning(qorEdifexText(kSlabEdgeListAngleRefused).c_str());
    return 1;
  }
  const double radians = degrees * std::numbers::pi / 180.0;
  // The cell text is rewritten in the list's own form, so a typed "45" ends up as "45.00", even
  // when the angle turns out unchanged.
  setValueText(column, value, slabEdgeListAngleText(radians));
  if (!slabEdgeListDiffers(edge->angle, radians))
    return 0;
  QorSlabEdge changed = *edge;
  changed.angle = radians;
  if (writeRow(row, changed))
    return 0;
  // The edge takes no such angle.
  qorShowWarning(qorEdifexText(kSlabEdgeListAngleRefused).c_str());
  return 1;
}

int QorSlabEdgesListCtrl::choicesOf(int key, int row, std::vector<std::string>& entries) const
{
  const QorSlabEdge* edge = edgeOfRow(row);
  if (key == kEdgeStyle) {
    // Stays -1 when the edge has no style or one outside the list; the "none" entry is then the
    // current one.
    int current = -1;
    for (int i = 0; i < mStyleNames.count(); ++i) {
      QorRmCString name;
      KyDbObjectId id;
      mStyleNames.getAt(i, name, id);
      entries.push_back(name.str());
      if (edge && id == edge->edgeStyleId)
        current = i;
    }
    entries.push_back(qorUiNoneText());
    // "None" is added last, so with three styles its index is 3.
    return current >= 0 ? current : static_cast<int>(entries.size()) - 1;
  }
  if (key == kOrientation) {
    entries.push_back(qorEdifexText(kSlabEdgeListSquare));
    entries.push_back(qorEdifexText(kSlabEdgeListPlumb));
    // The index is not the stored value: square is entry 0 but orientation 1, and plumb is entry 1
    // but orientation 0. A missing row answers plumb.
    return edge && edge->orientation == 1 ? 0 : 1;
  }
  return -1;
}

BOOL QorSlabEdgesListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result)
{
  auto* record = reinterpret_cast<GLNMHDR*>(lParam);
  // Handles only notices this list itself sent to its parent and got reflected back; the rest go
  // to the base class.
  if (message == WM_NOTIFY && record && record->hdr.hwndFrom == m_hWnd) {
    const UINT code = record->hdr.code;
    if (code == GLN_GETCHOICES) {
      std::vector<std::string> entries;
      const int current = choicesOf(keyOfColumn(record->column), record->row, entries);
      if (auto* out = reinterpret_cast<CStringArray*>(record->extra))
        for (const std::string& entry : entries)
          out->Add(entry.c_str());
      if (result)
        *result = current;
      return TRUE;
    }
    // A plain click on a selected row's orientation flips it on every
    // selected row, and opens no editor.
    if (code == GLN_CANEDIT && record->row >= 0 && isRowSelected(record->row) &&
        keyOfColumn(record->column) == kOrientation && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0) {
      toggleOrientation(record->row);
      if (result)
        *result = 1;
      return TRUE;
    }
    if ((code == GLN_RBUTTONUP || code == GLN_CONTEXTMENU) && record->row >= 0) {
      // The cursor position is in screen coordinates, which is what TrackPopupMenu expects.
      POINT at{};
      ::GetCursorPos(&at);
      showContextMenu(record->row, at);
      if (result)
        *result = 1;
      return TRUE;
    }
  }
  return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
}

void QorSlabEdgesListCtrl::toggleOrientation(int row)
{
  const QorSlabEdge* clicked = edgeOfRow(row);
  if (!clicked)
    return;
  // One target for all rows, taken from the clicked one: with orientations 0, 1, 0 and a click on
  // the first, all become 1 and the second, already there, is not written.
  const int flipped = clicked->orientation == 1 ? 0 : 1;
  for (int selected : getSelectedRows())
    if (const QorSlabEdge* edge = edgeOfRow(selected); edge && edge->orientation != flipped) {
      QorSlabEdge changed = *edge;
      changed.orientation = flipped;
      if (writeRow(selected, changed))
        setCell(selected, kOrientation, slabEdgeListOrientationText(flipped));
    }
  redraw();
}

namespace {

/// The defaults of an edge style; false when it can't be read.
bool slabEdgeListStyleDefaults(KyDbObjectId id, QorSlabEdgeStyleData& defaults)
{
  if (id.isNull())
    return false;
  // The record can be of either edge style class, so the roof-slab cast is tried when the first
  // gives null. The data is copied out because the style pointer is good only while the guard
  // holds the record open.
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  const QorSlabEdgeStyleBase* style = nullptr;
  if (record && !(style = QorDbSlabEdgeStyle::cast(record.get())))
    style = QorDbRoofSlabEdgeStyle::cast(record.get());
  if (!style)
    return false;
  defaults = style->data();
  return true;
}

bool slabEdgeListDiffersFrom(const QorSlabEdge& edge, const QorSlabEdgeStyleData& defaults)
{
  // Compares exactly the three values that resetSelectedToStyle writes; the two must be kept in
  // line.
  return slabEdgeListDiffers(edge.overhang, defaults.overhang) ||
         slabEdgeListDiffers(edge.angle, defaults.angle) ||
         edge.orientation != defaults.orientation;
}

} // namespace

bool QorSlabEdgesListCtrl::canResetSelectedToStyle() const
{
  const std::vector<int> rows = getSelectedRows();
  if (rows.empty())
    return false;
  // The first selected row sets the style to compare with. A selection with mixed styles, or one
  // whose style is null or unreadable, cannot be reset.
  const QorSlabEdge* first = edgeOfRow(rows.front());
  QorSlabEdgeStyleData defaults;
  if (!first || !slabEdgeListStyleDefaults(first->edgeStyleId, defaults))
    return false;
  bool differs = false;
  for (int row : rows) {
    const QorSlabEdge* edge = edgeOfRow(row);
    if (!edge || edge->edgeStyleId != first->edgeStyleId)
      return false;
    differs = differs || slabEdgeListDiffersFrom(*edge, defaults);
  }
  return differs;
}

void QorSlabEdgesListCtrl::resetSelectedToStyle()
{
  // This test also proves that there are rows, that each has a record and that the defaults can be
  // read, which the unchecked accesses below rely on.
  if (!canResetSelectedToStyle())
    return;
  const std::vector<int> rows = getSelectedRows();
  QorSlabEdgeStyleData defaults;
  slabEdgeListStyleDefaults(edgeOfRow(rows.front())->edgeStyleId, defaults);
  for (int row : rows) {
    QorSlabEdge changed = mEdges[std::size_t(row)];
    if (!slabEdgeListDiffersFrom(changed, defaults))
      continue;
    changed.overhang = defaults.overhang;
    changed.angle = defaults.angle;
    changed.orientation = defaults.orientation;
    if (writeRow(row, changed))
      showRow(row);
  }
  // Flushed at once instead of waiting for the posted message, because update must run on a slab
  // that already holds the new values.
  flushEdges();
  if (mSlab)
    mSlab->update();
  redraw();
}

void QorSlabEdgesListCtrl::showContextMenu(int, POINT at)
{
  CMenu menu;
  {
    // The resource switch is needed only while the menu loads, so its scope ends before the menu
    // is shown.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kSlabEdgeListMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  popup->EnableMenuItem(kResetToStyleCommand,
                        MF_BYCOMMAND | (canResetSelectedToStyle() ? MF_ENABLED : MF_GRAYED));
  // With TPM_RETURNCMD the chosen command comes back as the result, and 0 when the menu is
  // dismissed, so no WM_COMMAND has to be handled.
  const int chosen =
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this);
  if (chosen == static_cast<int>(kResetToStyleCommand)) {
    resetSelectedToStyle();
    // Sent here because the reset has already emptied the queue, so the posted flush message will
    // not notify the parent.
    notifyParent(kEdgesWrittenCode, columnOfKey(kOverhang), getCurSel(), 0);
  }
}

bool QorSlabEdgesListCtrl::applyStyleEdgeDefaults(QorDbSlabBase* slab,
                                                  const QorSlabStyleBase& style)
{
  // The result tells whether the style assigns anything, not whether a row changed; even a null
  // slab gives true here.
  const KyDbObjectId general = style.edgeStyleId();
  const KyDbObjectId first = style.firstEdgeStyleId();
  if (general.isNull() && first.isNull())
    return false;
  if (!slab)
    return true;
  const bool roofStyle = QorDbRoofSlabStyle::cast(&style) != nullptr;
  // Rows by edge id: a worksheet lists every edge of a large slab.
  std::unordered_map<int, int> rowOfId;
  for (int row = 0; row < static_cast<int>(mEdgeIds.size()); ++row)
    rowOfId.emplace(mEdgeIds[std::size_t(row)], row);
  const QorSlabOutline& outline = slab->outline();
  int index = 0;
  for (int r = 0; r < outline.ringCount(); ++r)
    for (const QorSlabEdge& edge : outline.ringAt(r)->edges) {
      // Advanced for every edge, before any skip, so that 0 stands for the first edge of the first
      // ring alone. A roof-slab style with first A and general B gives A, B, B, B on four edges.
      const int at = index++;
      // A slab style gives every edge the general style; a roof-slab style
      // the first edge its own. An edge the style gives none keeps its own.
      const KyDbObjectId wanted = roofStyle && at == 0 ? first : general;
      if (wanted.isNull())
        continue;
      const auto listed = rowOfId.find(edge.id & 0xFFFF);
      if (listed == rowOfId.end())
        continue;
      const int row = listed->second;
      // Only mEdges changes inside the loop; the slab is written by flushEdges after it, so the
      // outline is not altered while it is being walked. The slab passed in has to be the loaded
      // one, since the flush goes to mSlab.
      QorSlabEdge changed = mEdges[std::size_t(row)];
      if (changed.edgeStyleId == wanted)
        continue;
      changed.edgeStyleId = wanted;
      if (writeRow(row, changed))
        setCell(row, kEdgeStyle, styleName(wanted));
    }
  flushEdges();
  slab->update();
  return true;
}
