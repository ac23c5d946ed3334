// QorUiCellTable.cpp - the object cells, the list and replacement cells and
// the cell table: rows cloned from the columns, marks per column, and the
// row tags that keep pasting and undo to rows of the same layout.
#include "QorUiCellTable.h"

#include <algorithm>

#include "KyDbAccess.h"
#include "KyDbSymbolTable.h"
#include "QorPanelsApp.h"
#include "QorStreamKymo.h"
#include "QorUiCellIds.h"

namespace {

enum QorUiCellTableText : unsigned {
  kKindBlock = 23352,
  kKindList = 23360,
  kKindObject = 23362,
};
// The title goes into the row tags, so another text here would no longer match the tags of rows
// already archived.
constexpr const char* kLabelTitle = "Label";
constexpr const char* kTableTag = "CellTable";

} // namespace

// ---- graphics and object ids

IMPLEMENT_DYNAMIC(QorUiCellGrafics, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellGrafics, QorUiCellBase)

QorUiCellGrafics::QorUiCellGrafics(const QorUiCellGrafics& source) : QorUiCellBase(source)
{
  // Inside a constructor a virtual call stops at the class being built, so this copy cannot reach
  // the fields of a derived cell; the derived copy constructors below call copyFrom again.
  copyFrom(&source, true);
}

std::unique_ptr<QorUiCellBase> QorUiCellGrafics::clone() const
{
  return std::make_unique<QorUiCellGrafics>(*this);
}

void QorUiCellGrafics::addGraphics(QorStreamKymo*) {}

IMPLEMENT_DYNAMIC(QorUiCellObjectId, QorUiCellGrafics)
QOR_UI_CELL_ARCHIVE(QorUiCellObjectId, QorUiCellGrafics)

QorUiCellObjectId::QorUiCellObjectId(const QorUiCellObjectId& source) : QorUiCellGrafics(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellObjectId::kindName() const
{
  return qorPanelsText(kKindObject);
}

void QorUiCellObjectId::archiveOwnFields(QorUiArchive& ar)
{
  qorArchiveObjectId(ar, mId);
}

std::unique_ptr<QorUiCellBase> QorUiCellObjectId::clone() const
{
  return std::make_unique<QorUiCellObjectId>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellBlockTableRecord, QorUiCellObjectId)

QorUiCellBlockTableRecord::QorUiCellBlockTableRecord(const QorUiCellBlockTableRecord& source)
    : QorUiCellObjectId(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellBlockTableRecord::kindName() const
{
  return qorPanelsText(kKindBlock);
}

std::string QorUiCellBlockTableRecord::valueText() const
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(objectId(), KyDbOpenMode::eForRead);
  return block.status() == Kymo::eOk ? block->getName() : std::string();
}

std::unique_ptr<QorUiCellBase> QorUiCellBlockTableRecord::clone() const
{
  return std::make_unique<QorUiCellBlockTableRecord>(*this);
}

void QorUiCellBlockTableRecord::archive(QorUiArchive& ar)
{
  ar.beginGroup();
  QorUiCellObjectId::archive(ar);
  ar.endGroup();
}

void QorUiCellBlockTableRecord::addGraphics(QorStreamKymo* stream)
{
  if (!stream)
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> block(objectId(), KyDbOpenMode::eForRead);
  if (block.status() == Kymo::eOk)
    stream->drawBlockForReference(block.get(), nullptr);
}

// ---- list

IMPLEMENT_DYNAMIC(QorUiCellList, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellList, QorUiCellBase)

QorUiCellList::QorUiCellList(const QorUiCellList& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

QorUiCellList::~QorUiCellList()
{
  removeAll();
}

std::string QorUiCellList::kindName() const
{
  return qorPanelsText(kKindList);
}

bool QorUiCellList::refreshStates()
{
  bool redraw = false;
  // The child is asked before redraw is tested; the other way round, || would skip the children
  // after the first one that answered true.
  for (QorUiCellBase* child : mChildren)
    redraw = child->refreshStates() || redraw;
  return redraw;
}

void QorUiCellList::archiveOwnFields(QorUiArchive& ar)
{
  // No child count is written here, so a reader must already hold the same children in the same
  // order.
  for (QorUiCellBase* child : mChildren)
    ar.archiveCell(*child);
}

std::unique_ptr<QorUiCellBase> QorUiCellList::clone() const
{
  return std::make_unique<QorUiCellList>(*this);
}

void QorUiCellList::copyFrom(const QorUiCellBase* source, bool transferNames)
{
  // Copying onto itself would delete the very children that are about to be cloned.
  if (source == this)
    return;
  if (transferNames && sameKind(source)) {
    const auto* list = static_cast<const QorUiCellList*>(source);
    // The clones belong to this list, even where the source only borrowed the child.
    removeAll();
    for (const QorUiCellBase* child : list->mChildren)
      addChild(child->clone());
  }
  QorUiCellBase::copyFrom(source, transferNames);
}

QorUiCellBase* QorUiCellList::childAt(int index) const
{
  return index >= 0 && index < count() ? mChildren[static_cast<std::size_t>(index)] : nullptr;
}

void QorUiCellList::addChild(std::unique_ptr<QorUiCellBase> cell)
{
  if (!cell)
    return;
  mChildren.push_back(cell.release());
  notifyCellAdded(mChildren.back());
}

void QorUiCellList::addChildReference(QorUiCellBase* cell)
{
  if (!cell)
    return;
  mChildren.push_back(cell);
  // The entry keeps removeAll from deleting the cell. Its owner must keep it alive for as long as
  // the list holds the pointer.
  mBorrowed[cell] = 1;
  notifyCellAdded(cell);
}

void QorUiCellList::removeAll()
{
  for (QorUiCellBase* child : mChildren)
    if (!mBorrowed.count(child))
      delete child;
  mChildren.clear();
  mBorrowed.clear();
}

// ---- replacement

IMPLEMENT_DYNAMIC(QorUiCellReplacement, QorUiCellBase)

QorUiCellReplacement::QorUiCellReplacement(const QorUiCellReplacement& source)
    : QorUiCellBase(source), mTarget(source.mTarget)
{
}

std::string QorUiCellReplacement::kindName() const
{
  return mTarget ? mTarget->kindName() : QorUiCellBase::kindName();
}

std::string QorUiCellReplacement::valueText() const
{
  return mTarget ? mTarget->valueText() : std::string();
}

bool QorUiCellReplacement::setValueFromText(const std::string& text)
{
  return mTarget && mTarget->setValueFromText(text);
}

int QorUiCellReplacement::edit(HWND parent, const RECT& rect)
{
  return mTarget ? mTarget->edit(parent, rect) : kNotEditable;
}

void QorUiCellReplacement::draw(HDC dc, const RECT& rect)
{
  if (mTarget)
    mTarget->draw(dc, rect);
}

void QorUiCellReplacement::archiveOwnFields(QorUiArchive& ar)
{
  if (mTarget)
    mTarget->archiveOwnFields(ar);
}

std::unique_ptr<QorUiCellBase> QorUiCellReplacement::clone() const
{
  // A replacement among the columns thus turns into a real cell of the target's kind in each
  // inserted row, so the rows do not share the target.
  return mTarget ? mTarget->clone() : std::make_unique<QorUiCellReplacement>(*this);
}

void QorUiCellReplacement::archive(QorUiArchive& ar)
{
  if (mTarget)
    mTarget->archive(ar);
}

bool QorUiCellReplacement::isTargetDisabled() const
{
  return mTarget && mTarget->isDisabled();
}

// ---- table

IMPLEMENT_DYNAMIC(QorUiCellTable, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellTable, QorUiCellBase)

QorUiCellTable::QorUiCellTable()
{
  mCurrentRow = -1;
  auto label = std::make_unique<QorUiCellText>();
  label->setTitle(kLabelTitle);
  label->setPasteProtected(true);
  // The label has to be the first child: insertRow and the row label methods reach it as column 0.
  mColumns.addChild(std::move(label));
  mColumnIndex.indexCells(&mColumns);
}

QorUiCellTable::QorUiCellTable(const QorUiCellTable& source) : QorUiCellBase(source)
{
  // The base part alone (title and flags): the rows follow as cells, not as values.
  QorUiArchiveCopy copy(true);
  // The fields are stored from the source, then read into this table. archive serves both
  // directions and is therefore not const, which is why the source needs the cast.
  copy.beginWrite();
  const_cast<QorUiCellTable&>(source).QorUiCellBase::archive(copy);
  copy.close();
  copy.beginRead();
  QorUiCellBase::archive(copy);
  copy.close();
  mCurrentRow = source.currentRow();
  mColumns.copyFrom(&source.mColumns, true);
  // The index must point at the cloned cells before the marks are set below, because the setters
  // find their cells through it.
  mColumnIndex.indexCells(&mColumns);
  // Rows are cloned from the source's rows and not from the columns, as a row may be older than
  // the last added column.
  for (const auto& row : source.mRows)
    mRows.push_back(std::make_unique<QorUiCellList>(*row));
  // The marks belong to the source's cells: they follow the column numbers.
  for (int column = 0; column < columnCount(); ++column) {
    setColumnDisabled(column, source.isColumnDisabled(column));
    setColumnLocked(column, source.isColumnLocked(column));
  }
}

QorUiCellTable::~QorUiCellTable()
{
  mRows.clear();
}

std::unique_ptr<QorUiCellBase> QorUiCellTable::clone() const
{
  return std::make_unique<QorUiCellTable>(*this);
}

void QorUiCellTable::copyFrom(const QorUiCellBase* source, bool transferNames)
{
  // A copy with names changes nothing here, so the copy constructor has to bring over columns and
  // rows itself.
  if (transferNames)
    return;
  QorUiCellBase::copyFrom(source, false);
}

void QorUiCellTable::setRowCount(int count)
{
  count = std::max(count, 0);
  while (rowCount() > count)
    mRows.pop_back();
  // With 2 rows and a count of 5, rows go in at 2, 3 and 4. They clone the values now in the
  // columns, whose label ends up empty.
  while (rowCount() < count)
    insertRow(rowCount(), {});
}

int QorUiCellTable::insertRow(int index, const std::string& name)
{
  mColumns.childAt(0)->setValueFromText(name);
  const int at = std::clamp(index, 0, rowCount());
  mRows.insert(mRows.begin() + at, std::make_unique<QorUiCellList>(mColumns));
  // The count has grown by one, so this matches the place used above: with 3 rows and index 9, at
  // is 3, and 9 is now clamped to 4 - 1 = 3.
  return std::clamp(index, 0, rowCount() - 1);
}

void QorUiCellTable::removeRow(int index)
{
  if (validRow(index))
    mRows.erase(mRows.begin() + index);
}

void QorUiCellTable::removeAllRows()
{
  mRows.clear();
}

std::string QorUiCellTable::rowLabel(int row) const
{
  const QorUiCellBase* label = cellAt(row, 0);
  return label ? label->valueText() : std::string();
}

void QorUiCellTable::setRowLabel(int row, const std::string& text)
{
  // For a row out of range cellAt answers with the column cell, so the text then lands in the
  // label column itself.
  if (QorUiCellBase* label = cellAt(row, 0))
    label->setValueFromText(text);
}

QorUiCellBase* QorUiCellTable::cellAt(int row, int column) const
{
  if (!validRow(row))
    return mColumnIndex.cellAt(column);
  QorUiCellList& cells = *mRows[static_cast<std::size_t>(row)];
  // A top-level column is the row's child of the same place; only sub-cells need numbering.
  const QorUiCellBase* columnCell = mColumnIndex.cellAt(column);
  // Take a label, a compound cell with two sub-cells and a text, numbered 0, 1, 2 to 3 and 4.
  // Column 4 is the third top-level cell, so the row's child 2 is returned; column 3 matches none
  // and goes to the index below.
  for (int i = 0; columnCell && i < mColumnIndex.topLevelCount(); ++i)
    if (mColumnIndex.topLevelAt(i) == columnCell && mColumnIndex.indexOf(columnCell) == column)
      return cells.childAt(i);
  return QorUiArchiveIndex(&cells).cellAt(column);
}

int QorUiCellTable::columnIndexOf(const QorUiCellBase* cell) const
{
  return cell ? mColumnIndex.indexOf(cell) : 0;
}

void QorUiCellTable::addColumn(std::unique_ptr<QorUiCellBase> cell)
{
  // Rows already in the table keep their old cells; only rows inserted later have the new column.
  mColumns.addChild(std::move(cell));
  mColumnIndex.indexCells(&mColumns);
}

void QorUiCellTable::addColumnReference(QorUiCellBase* cell)
{
  mColumns.addChildReference(cell);
  mColumnIndex.indexCells(&mColumns);
}

void QorUiCellTable::loadRow(int row)
{
  if (validRow(row))
    mColumns.copyFrom(mRows[static_cast<std::size_t>(row)].get(), false);
}

void QorUiCellTable::storeRow(int row)
{
  if (validRow(row))
    mRows[static_cast<std::size_t>(row)]->copyFrom(&mColumns, false);
}

bool QorUiCellTable::refreshRow(int row)
{
  return validRow(row) && mRows[static_cast<std::size_t>(row)]->refreshStates();
}

void QorUiCellTable::setMark(const QorUiCellBase* cell, std::uint16_t bit, bool on)
{
  if (!cell)
    return;
  // A cell without an entry gets one with no bits, which hasMark reads like a missing one. The
  // marks are independent: with both set, 0x03, clearing 0x01 leaves 0x02.
  std::uint16_t& word = mMarks[cell];
  word = static_cast<std::uint16_t>(on ? (word | bit) : (word & ~bit));
}

bool QorUiCellTable::hasMark(int column, std::uint16_t bit) const
{
  const auto at = mMarks.find(mColumnIndex.cellAt(column));
  return at != mMarks.end() && (at->second & bit) != 0;
}

void QorUiCellTable::setColumnDisabled(int column, bool on)
{
  setMark(mColumnIndex.cellAt(column), kColumnDisabled, on);
}

void QorUiCellTable::setColumnLocked(int column, bool on)
{
  setMark(mColumnIndex.cellAt(column), kColumnLocked, on);
}

void QorUiCellTable::setCellDisabled(const QorUiCellBase* cell, bool on)
{
  setMark(cell, kColumnDisabled, on);
}

void QorUiCellTable::setCellLocked(const QorUiCellBase* cell, bool on)
{
  setMark(cell, kColumnLocked, on);
}

bool QorUiCellTable::isColumnDisabled(int column) const
{
  return hasMark(column, kColumnDisabled);
}

bool QorUiCellTable::isColumnLocked(int column) const
{
  return hasMark(column, kColumnLocked);
}

std::string QorUiCellTable::rowTag(int row) const
{
  std::string tag;
  if (!validRow(row))
    return tag;
  // The titles come from the row's own cells: two titled Label and Width give "|Label|Width".
  // Adding a column therefore changes the tag of new rows only.
  const QorUiCellList& cells = *mRows[static_cast<std::size_t>(row)];
  for (int i = 0; i < cells.count(); ++i)
    tag += "|" + cells.childAt(i)->title();
  return tag;
}

void QorUiCellTable::archiveRow(int row, QorUiArchive& ar)
{
  if (!validRow(row))
    return;
  std::string tag = rowTag(row);
  ar.archiveTag(tag);
  mRows[static_cast<std::size_t>(row)]->archive(ar);
}

void QorUiCellTable::archiveRowCount(QorUiArchive& ar)
{
  std::int32_t count = rowCount();
  ar.archiveInt(count);
  // On reading, archiveInt has replaced count. With 5 stored and 3 rows present, two rows are
  // appended before any row is read; with 2 stored, the last row is dropped.
  if (!ar.isStoring() && count != rowCount())
    setRowCount(count);
}

void QorUiCellTable::archiveOwnFields(QorUiArchive& ar)
{
  archiveRowCount(ar);
  for (int row = 0; row < rowCount(); ++row)
    archiveRow(row, ar);
}

void QorUiCellTable::archiveTable(QorUiArchive& ar)
{
  std::string tag = kTableTag;
  ar.archiveTag(tag);
  archiveRowCount(ar);
  for (int row = 0; row < rowCount(); ++row)
    archiveRow(row, ar);
}
