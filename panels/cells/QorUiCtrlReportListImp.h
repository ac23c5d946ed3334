// QorUiCtrlReportListImp.h - private to the report list for cells: its
// column labels and the implementation object that the display and the
// editing halves of the control share.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxObject.h"
#include "QorUiArchive.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"

/// One column: its title, its width in pixels or as a fraction of the
/// client width (a fraction of 0 or more wins), and what it shows: a column
/// number of the table, or for the detail view's second column the row shown.
class QorUiReportLabel : public CObject {
public:
  QorUiReportLabel(std::string title, int width, double fraction, int column)
      : title(std::move(title)), width(width), fraction(fraction), column(column)
  {
  }
  std::string title;
  int width = -1;
  double fraction = -1.0;
  int column = 0;
};

class QorUiReportLabelArray {
public:
  int count() const { return static_cast<int>(mLabels.size()); }
  QorUiReportLabel& operator[](int index) { return *mLabels[static_cast<std::size_t>(index)]; }
  const QorUiReportLabel& operator[](int index) const
  {
    return *mLabels[static_cast<std::size_t>(index)];
  }
  bool valid(int index) const { return index >= 0 && index < count(); }
  void removeAll() { mLabels.clear(); }
  void removeAt(int index);
  void copyFrom(const QorUiReportLabelArray& other);
  /// At the index clamped to the count.
  void insertAt(int index, const std::string& title, int width, double fraction, int column);

private:
  std::vector<std::unique_ptr<QorUiReportLabel>> mLabels;
};

class QorUiCtrlReportListForCellImp {
public:
  explicit QorUiCtrlReportListForCellImp(QorUiCtrlReportListForCell& control);
  virtual ~QorUiCtrlReportListForCellImp() = default;
  QorUiCtrlReportListForCellImp(const QorUiCtrlReportListForCellImp&) = delete;
  QorUiCtrlReportListForCellImp& operator=(const QorUiCtrlReportListForCellImp&) = delete;
  /// Draws one column of a row into its rectangle.
  virtual void drawCell(const DRAWITEMSTRUCT& item, HDC dc, int listColumn, const RECT& rect);

  // ---- display (QorUiCtrlReportListForCell.cpp)
  QorUiReportLabelArray& labels() { return detail ? detailColumns : normalColumns; }
  const QorUiReportLabelArray& labels() const { return detail ? detailColumns : normalColumns; }
  bool hasWindow() const { return list.m_hWnd != nullptr; }
  int listRowCount() const;
  bool isInsertionRow(int row) const;
  /// The row the detail view shows.
  int detailRow() const;
  /// The table's column number behind a list row's column.
  int columnNumberAt(int row, int listColumn) const;
  QorUiCellBase* cellAt(int row, int listColumn) const;
  bool isCellDisabled(int row, int listColumn) const;
  bool isCellLocked(int row, int listColumn) const;
  std::string itemText(int row) const;
  void applyColumns();
  void refresh();
  void saveWidths(QorUiReportLabelArray& which);
  void drawItem(const DRAWITEMSTRUCT& item);
  bool hasFocusWithin() const;
  int focusedRow() const;
  void setCurrentCell(int row, int column);
  /// Scrolls sideways until the cell is whole in view.
  void scrollToCell(int row, int column);
  void selectOnly(int row, int column);
  void showDetail(int row, double fraction0, double fraction1, const std::string& title0,
                  const std::string& title1);
  void leaveDetail();
  void onItemChanged(const NMLISTVIEW& change);
  void onSetFocus(HWND previous);
  void onKillFocus();
  const std::string& columnKey();
  void saveColumnWidths();
  void loadColumnWidths();

  // ---- notifications
  LRESULT reportChanged();
  void reportMoved(int oldRow, int oldColumn);
  void reportInserted();
  void reportDeleted();

  // ---- editing (QorUiCtrlReportListEdit.cpp)
  void record(const char* action);
  void commit();
  void discard();
  /// Runs the cell's in-place editor; its result (1: a change).
  int runEditor(int row, int listColumn);
  void editCell(int row, int column);
  void editCellInDetail(int row);
  void editLabel(UINT character);
  void onEndLabelEdit(const NMLVDISPINFO& info);
  void insertItem(const std::string& name);
  void deleteSelectedItems();
  void copy();
  void paste();
  void undoStep();
  void redoStep();
  bool onChar(UINT character);
  bool onKeyDown(UINT key);
  bool onLeftButtonDown(WPARAM keys, LPARAM point);
  void moveDetail(int step);

  QorUiCtrlReportListForCell& list;
  QorUiArchiveUndo undo;
  QorUiReportLabelArray normalColumns;
  QorUiReportLabelArray detailColumns;
  QorUiCellTable* table;
  QorUiCellTable emptyTable;
  int currentColumn = 0;
  int rememberedRow = 0;
  bool detail = false;
  bool allowInsert = true;
  bool allowDelete = true;
  bool allowDetail = true;
  UINT changeMessage = 0;
  bool labelEditing = false;
  bool cellEditing = false;
  bool suppressed = false;
  KyDbDatabase* registryDatabase = nullptr;
  QorAppOvx* registryApplication = nullptr;
  std::string registrySubKey;
  std::string cachedColumnKey;
};

/// Keeps the report list's notices of a moved cell back for a scope.
class QorUiReportQuiet {
public:
  explicit QorUiReportQuiet(QorUiCtrlReportListForCellImp& imp) : mImp(imp), mWas(imp.suppressed)
  {
    imp.suppressed = true;
  }
  ~QorUiReportQuiet() { mImp.suppressed = mWas; }
  QorUiReportQuiet(const QorUiReportQuiet&) = delete;
  QorUiReportQuiet& operator=(const QorUiReportQuiet&) = delete;

private:
  QorUiCtrlReportListForCellImp& mImp;
  bool mWas;
};
