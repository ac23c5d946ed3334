// QorUiCellTable.h - cells that hold other things than a plain value: an
// object id that can feed a preview, a list of child cells, a stand-in for
// another cell, and the table of rows under one set of column cells that
// report lists and worksheets show.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyDbObjectId.h"
#include "QorUiArchive.h"
#include "QorUiCellValues.h"

class QorStreamKymo;

/// A cell that can draw into an output stream for a preview.
class QorUiCellGrafics : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellGrafics)
public:
  QorUiCellGrafics() = default;
  QorUiCellGrafics(const QorUiCellGrafics& source);
  void archiveOwnFields(QorUiArchive&) override {}
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Nothing in this kind.
  virtual void addGraphics(QorStreamKymo* stream);
};

class QorUiCellObjectId : public QorUiCellGrafics {
  DECLARE_DYNAMIC(QorUiCellObjectId)
public:
  QorUiCellObjectId() = default;
  QorUiCellObjectId(const QorUiCellObjectId& source);
  std::string kindName() const override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual KyDbObjectId objectId() const { return mId; }
  virtual void setObjectId(const KyDbObjectId& id) { mId = id; }

private:
  KyDbObjectId mId;
};

/// The id of a block definition, shown by its name and drawn as a preview.
class QorUiCellBlockTableRecord : public QorUiCellObjectId {
  DECLARE_DYNAMIC(QorUiCellBlockTableRecord)
public:
  QorUiCellBlockTableRecord() = default;
  QorUiCellBlockTableRecord(const QorUiCellBlockTableRecord& source);
  std::string kindName() const override;
  /// Empty when the block definition does not open.
  std::string valueText() const override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  void addGraphics(QorStreamKymo* stream) override;
};

/// Child cells in order; a child added as a reference stays its owner's,
/// every other child is the list's.
class QorUiCellList : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellList)
public:
  QorUiCellList() = default;
  /// Clones the source's children and takes their values and titles.
  QorUiCellList(const QorUiCellList& source);
  ~QorUiCellList() override;
  std::string kindName() const override;
  int edit(HWND, const RECT&) override { return kNotEditable; }
  /// Asks every child; true when any asked for a redraw.
  bool refreshStates() override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// With names from a list: the source's children cloned, then the values.
  /// Without: the values child by child into the children it has.
  void copyFrom(const QorUiCellBase* source, bool transferNames) override;
  /// Null outside 0 to count - 1.
  virtual QorUiCellBase* childAt(int index) const;
  /// Appends an owned child; null is ignored.
  virtual void addChild(std::unique_ptr<QorUiCellBase> cell);
  /// Appends a child its owner keeps.
  virtual void addChildReference(QorUiCellBase* cell);
  /// Deletes the owned children and forgets the others.
  virtual void removeAll();
  int count() const { return static_cast<int>(mChildren.size()); }

private:
  std::vector<QorUiCellBase*> mChildren;
  /// The children the list does not own.
  std::unordered_map<const QorUiCellBase*, std::uint16_t> mBorrowed;
};

/// Stands for another cell, which it does not own: it shows, edits, draws,
/// archives and clones as that cell, and numbering counts that cell in its
/// place. Without a target it is only a cell of the base kind.
class QorUiCellReplacement : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellReplacement)
public:
  explicit QorUiCellReplacement(QorUiCellBase* target = nullptr) : mTarget(target) {}
  QorUiCellReplacement(const QorUiCellReplacement& source);
  std::string kindName() const override;
  std::string valueText() const override;
  bool setValueFromText(const std::string& text) override;
  int edit(HWND parent, const RECT& rect) override;
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  /// A clone of the target, not a replacement.
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual bool isTargetDisabled() const;
  QorUiCellBase* target() const { return mTarget; }
  void setTarget(QorUiCellBase* target) { mTarget = target; }

private:
  QorUiCellBase* mTarget;
};

/// Rows of cells under one set of columns. The column cells define the
/// columns and are at the same time the editing buffer of one row; each row
/// is a clone of the columns as they were when it was inserted. Column 0 is
/// the row's name. Column numbers count every cell of the columns depth
/// first, sub-cells of compound columns included.
class QorUiCellTable : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellTable)
public:
  /// Mark bits of a column.
  enum Mark : std::uint16_t { kColumnDisabled = 0x01, kColumnLocked = 0x02 };

  QorUiCellTable();
  /// A full copy: the columns, the rows, the marks and the current row.
  QorUiCellTable(const QorUiCellTable& source);
  ~QorUiCellTable() override;
  std::string kindName() const override { return "CellTable"; }
  int edit(HWND, const RECT&) override { return kNotEditable; }
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Only without names: the rows whose layout matches take the source's values.
  void copyFrom(const QorUiCellBase* source, bool transferNames) override;

  int rowCount() const { return static_cast<int>(mRows.size()); }
  /// Adds empty-named rows at the end or removes rows from the end.
  void setRowCount(int count);
  /// Names the editing buffer, inserts a clone of it at the index (0 to
  /// rowCount); answers where it went.
  int insertRow(int index, const std::string& name);
  void removeRow(int index);
  void removeAllRows();
  /// For a row out of range, the label column's own value.
  std::string rowLabel(int row) const;
  void setRowLabel(int row, const std::string& text);
  /// For a row out of range the column cell itself; null when there is none.
  QorUiCellBase* cellAt(int row, int column) const;
  int columnCount() const { return mColumnIndex.cellCount(); }
  /// -1 when absent, 0 for null.
  int columnIndexOf(const QorUiCellBase* cell) const;
  void addColumn(std::unique_ptr<QorUiCellBase> cell);
  void addColumnReference(QorUiCellBase* cell);
  int currentRow() const { return mCurrentRow.value(); }
  /// No range check: the current row is the host's selection.
  void setCurrentRow(int row) { mCurrentRow = row; }
  /// The row's values into the columns; nothing out of range.
  void loadRow(int row);
  /// The columns' values into the row; nothing out of range.
  void storeRow(int row);
  /// False out of range.
  bool refreshRow(int row);
  void setColumnDisabled(int column, bool on);
  void setColumnLocked(int column, bool on);
  void setCellDisabled(const QorUiCellBase* cell, bool on);
  void setCellLocked(const QorUiCellBase* cell, bool on);
  bool isColumnDisabled(int column) const;
  bool isColumnLocked(int column) const;
  /// The whole table: its tag, the row count, then each row.
  void archiveTable(QorUiArchive& ar);
  /// The row's layout tag, then its cells; a reader of another layout stops at the tag.
  void archiveRow(int row, QorUiArchive& ar);
  /// "|title" for each top-level cell of the row.
  std::string rowTag(int row) const;
  QorUiCellList& columns() { return mColumns; }

private:
  bool validRow(int row) const { return row >= 0 && row < rowCount(); }
  void setMark(const QorUiCellBase* cell, std::uint16_t bit, bool on);
  bool hasMark(int column, std::uint16_t bit) const;
  void archiveRowCount(QorUiArchive& ar);

  QorUiCellInt mCurrentRow;
  std::unordered_map<const QorUiCellBase*, std::uint16_t> mMarks;
  QorUiArchiveIndex mColumnIndex;
  QorUiCellList mColumns;
  std::vector<std::unique_ptr<QorUiCellList>> mRows;
};
