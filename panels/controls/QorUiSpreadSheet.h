// QorUiSpreadSheet.h - a spreadsheet grid of read-only text cells: a header
// row and a header column, column colours, and a selection of blocks of
// cells, whole rows or whole columns. Pages drive it as they would an outside
// grid control: a current cell or block that settings and texts apply to,
// action codes, and events sent to the parent as the user clicks and types.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KyAfxWnd.h"

/// The event the grid sends its parent by WM_NOTIFY (code `kNotifyCode`).
struct QorUiSpreadSheetEvent {
  NMHDR header;
  /// What happened; the arguments below, as each names them.
  int dispatchId = 0;
  int args[5] = {};
};

class QorUiSpreadSheet : public CWnd {
public:
  static constexpr const char* kClassName = "QorUiSpreadSheet";
  static constexpr UINT kNotifyCode = 0x5A00;
  /// Events: (forward); (column, row); (column, row) of a double click;
  /// (column, row, new column, new row, cancel); (click type, column, row,
  /// x, y in twips from the control's corner); (key code).
  enum Event : int {
    kAdvance = 1,
    kClick = 5,
    kDblClick = 11,
    kLeaveCell = 17,
    kRightClick = 22,
    kKeyDown = -603,
  };
  /// Action codes.
  enum Action : int {
    kActiveCell = 0,
    kSelectBlock = 2,
    kClearText = 12,
    kDeselect = 14,
    kSelectionState = 18,
  };
  static constexpr int kReadOnlyText = 5;
  /// Pixels of a column-width unit, of a row and of the row headers.
  static constexpr int kWidthUnit = 8;
  static constexpr int kRowHeight = 18;
  static constexpr int kHeaderWidth = 40;
  static constexpr int kDefaultColumnWidth = 9;

  QorUiSpreadSheet();
  /// Registers the window class dialog templates name; done on construction.
  static void registerWindowClass();

  // The grid's shape.
  void SetMaxCols(int count);
  void SetMaxRows(int count);
  int GetMaxCols() const { return mMaxCols; }
  int GetMaxRows() const { return mMaxRows; }
  void SetColWidth(int column, double width);

  // The current cell, and the block's other corner (-1: up to the last).
  void SetCol(int column) { mCol = column; }
  void SetRow(int row) { mRow = row; }
  void SetCol2(int column) { mCol2 = column; }
  void SetRow2(int row) { mRow2 = row; }
  /// While on, cell settings apply to the block from the current cell.
  void SetBlockMode(bool on) { mBlockMode = on; }
  void SetAction(int action);
  /// Only read-only text cells exist; another type is not taken.
  void SetCellType(int type) { mCellType = type == kReadOnlyText ? type : mCellType; }
  void SetDisplayColHeaders(int setting) { mColHeaderSetting = setting; }
  void SetDisplayRowHeaders(int setting) { mRowHeaderSetting = setting; }
  void SetReDraw(bool on);
  void SetText(const std::string& text);
  std::string GetText(int column, int row) const;
  void SetBackColor(COLORREF color);
  /// The ordinary cell background and the header colour.
  void GetColors(COLORREF& cell, COLORREF& header) const;
  COLORREF backColorAt(int column, int row) const;
  void SetFontName(const std::string& face);
  void SetFontSize(double size) { mFontSize = size; }
  void SetFontBold(bool on) { mFontBold = on; }
  const std::string& fontName() const { return mFontName; }

  /// The rows up to the last that holds a text.
  int GetDataRowCnt() const;
  int GetActiveCol() const { return mActiveCol; }
  int GetActiveRow() const { return mActiveRow; }
  // The selection as the last action 18 found it.
  bool GetIsBlockSelected() const { return mStateBlockSelected; }
  int GetSelectionCount() const { return mStateCount; }
  void SetSelModeIndex(int index) { mSelIndex = index; }
  int GetSelBlockCol() const { return selected().col; }
  int GetSelBlockCol2() const { return selected().col2; }
  int GetSelBlockRow() const { return selected().row; }
  int GetSelBlockRow2() const { return selected().row2; }
  /// With column 0, whether the whole row is selected.
  bool IsCellSelected(int column, int row) const;

  /// Where a cell shows, in client coordinates; empty outside the grid.
  RECT cellRect(int column, int row) const;
  /// The cell under a client point; false outside the cells shown.
  bool cellAt(POINT p, int& column, int& row) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Block {
    int col, col2, row, row2;
  };
  const Block& selected() const;
  bool inBlock(const Block& block, int column, int row) const;
  /// A block from two corners in any order.
  static Block ordered(int col, int col2, int row, int row2);
  /// The block's cells, -1 corners taken to the last column or row.
  Block bounded(const Block& block) const;
  template <class F> void forCurrent(F apply);
  int columnWidth(int column) const;
  LRESULT send(int dispatchId, std::initializer_list<int> args);
  void moveActive(int column, int row);
  void onButtonDown(POINT p, bool extend, bool add);
  void onRightClick(POINT p);
  void onKey(WPARAM key);
  void paint();
  void dumpItems(std::string& out) const;
  void redraw();

  int mMaxCols = 0;
  int mMaxRows = 0;
  int mCol = 1, mRow = 1, mCol2 = 1, mRow2 = 1;
  bool mBlockMode = false;
  int mCellType = kReadOnlyText;
  int mColHeaderSetting = 0;
  int mRowHeaderSetting = 1;
  bool mRedraw = true;
  std::map<int, int> mColumnWidths;
  std::map<std::pair<int, int>, std::string> mTexts;
  std::map<std::pair<int, int>, COLORREF> mColors;
  COLORREF mCellColor;
  COLORREF mHeaderColor;
  std::string mFontName = "MS Shell Dlg";
  double mFontSize = 8.0;
  bool mFontBold = false;
  int mActiveCol = 1, mActiveRow = 1;
  std::vector<Block> mBlocks;
  bool mStateBlockSelected = false;
  int mStateCount = 0;
  int mSelIndex = 0;
  /// Where a drag began: the block it makes grows from there.
  int mAnchorCol = 1, mAnchorRow = 1;
  bool mDragging = false;
};
