// QorUiCtrlReportListForCell.h - a table of grid cells shown as an
// owner-drawn report list: a row per table row, column 0 the row's name and
// a cell in each other column; a detail view of one row as field and value;
// widths kept in the registry; cells and names edited in place, one edit
// applied to every selected row, rows copied and pasted through the cell
// clipboard format, and undo and redo by snapshots of the whole table.
#pragma once
#include <memory>
#include <string>

#include "QorUiListCtrl.h"

class KyDbDatabase;
class QorAppOvx;
class QorUiCellBase;
class QorUiCellTable;
class QorUiCtrlReportListForCellImp;

class QorUiCtrlReportListForCell : public QorUiListCtrl {
public:
  QorUiCtrlReportListForCell();
  ~QorUiCtrlReportListForCell() override;
  QorUiCtrlReportListForCell(const QorUiCtrlReportListForCell&) = delete;
  QorUiCtrlReportListForCell& operator=(const QorUiCtrlReportListForCell&) = delete;

  // ---- set-up
  /// The table shown; the caller keeps it. Until then an empty table of the control's.
  void setTable(QorUiCellTable* table);
  QorUiCellTable* table() const;
  void setAllowInsert(bool on);
  void setAllowDelete(bool on);
  void setAllowDetail(bool on);
  /// Sent to the parent (both parameters 0) before each change is told; 0 for none.
  void setChangeMessage(UINT message);
  /// Where the widths go: null database for the working one, null
  /// application for the panels'; a sub-key in front of the control's key.
  void setRegistrySection(KyDbDatabase* database, QorAppOvx* application,
                          const std::string& subKey);
  /// A column of the cell's column number at the index (clamped), `width` pixels.
  void addColumn(int index, const std::string& title, const QorUiCellBase* cell, int width);
  /// The same with a width as a fraction of the client width.
  void addColumn(int index, const std::string& title, const QorUiCellBase* cell, double fraction);
  /// A null title takes the cell's; width -1 sets none, 0 to 1 is a
  /// fraction, anything else pixels.
  void addColumn(int index, const QorUiCellBase* cell, const char* title, double width);
  void deleteColumn(int index);
  /// Rebuilds the columns and rows of the view in use.
  void refresh();

  // ---- state
  int currentColumn() const;
  /// The labels of the view in use.
  int columnCount() const;
  bool canEditLabel() const;
  bool inDetail() const;
  /// Shows one row as field and value; the fractions are of the client width.
  void showDetail(int row, double fraction0, double fraction1, const std::string& title0,
                  const std::string& title1);
  void leaveDetail();
  void toggleDetail();
  /// Selects only the table's current row at the current column (detail view: a refresh).
  void selectCurrentCell();
  /// Makes the cell current; a row without the focus gets selection and focus.
  void setCurrentCell(int row, int column);
  /// Deselects every other row first.
  void selectOnly(int row, int column);
  /// The rectangle of a list row's cell in client coordinates.
  RECT cellRect(int row, int column) const;

  // ---- editing
  void undo();
  void redo();
  void clearUndo();
  void clearRedo();
  int undoCount() const;
  int redoCount() const;
  void copy();
  void paste();
  void insertItem(const std::string& name);
  void deleteSelectedItems();
  /// Starts a name edit of the focused row; a character other than a space is typed into it.
  void editLabel(UINT character, UINT repeat, UINT flags);
  void editCell(int row, int column);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  void PreSubclassWindow() override;

private:
  friend class QorUiCtrlReportListForCellImp;
  std::unique_ptr<QorUiCtrlReportListForCellImp> mImp;
};
