// QorUiCtrlBaseCat.h - what the category control's column views share: the
// row operations its data controller reaches them through, the column
// header shown by the control style, and the name text of an item's row.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "QorUiListCtrl.h"

class CCatDisplayItem;
class CCategoryDataController;

/// A report list showing stored items of a controller; abstract. Each row's
/// item data is its stored item (category rows of the tree hold none).
class QorUiCtrlBaseCat : public QorUiListCtrl {
public:
  explicit QorUiCtrlBaseCat(int columns);

  /// The row showing the stored item; -1 when none does.
  virtual int findRow(const CCatDisplayItem* item) const = 0;
  /// where -2 before, -1 after `other` (or at the view's own place); false
  /// when `other` is given but has no row.
  virtual bool insertItem(CCatDisplayItem* item, int where, const CCatDisplayItem* other) = 0;
  virtual bool appendItem(CCatDisplayItem* item) = 0;
  virtual bool removeItem(const CCatDisplayItem* item) = 0;
  /// Shows the column header while the style has the header bit.
  virtual void styleChanged(DWORD oldStyle, DWORD newStyle);
  /// The name column's text: the item's label, empty without an item.
  virtual std::string getDisplayText(const CCatDisplayItem* item) const;
  /// Indent level of item rows.
  virtual int getIndent() const { return 0; }
  /// Category rows hold no item; the flat list has none.
  virtual bool isCategoryRow(int row) const
  {
    (void)row;
    return false;
  }
  /// The tree's extra grid line of a row; nothing in the flat list.
  virtual void drawCategoryLines(HDC dc, int row)
  {
    (void)dc;
    (void)row;
  }
  /// Expands or collapses a category row; false for any other row.
  virtual bool toggleCategory(int row)
  {
    (void)row;
    return false;
  }
  /// The stored item a row shows; none for a category row or no row.
  CCatDisplayItem* itemAt(int row) const;
  /// Column of the focused row's cell that has the keyboard.
  int focusedColumn() const { return mFocusedColumn; }

  int getColumnCount() const override { return mColumns; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// Asks for each cell, whose text may be grayed by the flags.
  LRESULT onItemPrePaint(NMLVCUSTOMDRAW* draw) override;
  LRESULT onSubItemPrePaint(NMLVCUSTOMDRAW* draw) override;
  /// The row's grid lines and the focused cell's frame.
  LRESULT onItemPostPaint(NMLVCUSTOMDRAW* draw) override;
  /// Tells the owner, as the item's and then the view's context menu.
  bool onItemMenu(int row, POINT screen) override;
  /// Redraws when it changes; the setting before.
  bool setGridLines(bool on);
  bool gridLines() const { return mGridLines; }
  /// Whether the cell's text is drawn grayed, by the item's and cell's flags.
  bool isGrayed(const CCatDisplayItem& item, int column) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void setController(CCategoryDataController* controller) { mController = controller; }
  CCategoryDataController* controller() const { return mController; }

  /// Column 0 gets `share` of the width, the others the rest evenly (the
  /// last two borders less); the columns are made when there are none.
  void setColumnWidths(int width, double share);
  /// Keeps the title, shown in the header.
  void setColumnText(int column, const std::string& text) override;

  /// Writes every text and image of an item's row again.
  void rewriteRow(const CCatDisplayItem& item, int row);
  /// Writes the value column's text and image (check box too) of one row.
  void rewriteValueCell(const CCatDisplayItem& item, int row);
  void updateRowImage(const CCatDisplayItem& item);
  /// Makes the row the only selected and focused one; -1 clears.
  void selectRow(int row);
  /// The label edit of the item's row; none when it has no row.
  CEdit* startRenaming(const CCatDisplayItem& item);
  /// The edit box of a running label edit; none otherwise.
  CEdit* labelEdit() const;
  /// Closes the editors and opens the one of the cell, over its rectangle.
  void editCell(int row, int column);
  /// The cell's rectangle in the view; column 0 ends where column 1 starts.
  RECT cellRect(int row, int column) const;

  /// The five state images, in the order the views keep them.
  enum StateImage : int {
    kStateExpanded,
    kStateCollapsed,
    kStateBoxEmpty,
    kStateBoxTicked,
    kStateDefault, // an empty category, an item without an image
  };
  /// The index of a state image in the view's image list.
  int stateImage(StateImage which) const { return mStateImages[which]; }
  /// Shows the image list's pictures: first -1 appends the five shared
  /// state icons to it, another first names where they start. Without an
  /// image list the view's own. Answers where the expanded image is.
  int setStateImages(CImageList* images, int first);

protected:
  /// A row for the item at `index`, texts and images written.
  int insertRow(int index, CCatDisplayItem* item);
  /// The value column's image: a check box, the cell's own image, or none.
  int valueImage(const CCatDisplayItem& item) const;
  std::string titleOf(int column) const;

private:
  /// The list notifications the views answer; false leaves one to the base.
  bool onListNotify(const NMHDR& header, LRESULT& result);
  void onItemChanged(const NMLISTVIEW& change);
  void onClick(const NMITEMACTIVATE& click);
  void onDoubleClick(const NMITEMACTIVATE& click);
  bool onEndLabelEdit(const NMLVDISPINFO& info);
  /// The custom-draw answers without a theme: every cell is asked for.
  LRESULT plainDraw(NMLVCUSTOMDRAW* draw);
  /// True when the click was taken (an unselectable row).
  bool onButtonDown(LPARAM at);
  /// True when the key was taken.
  bool onKeyDown(UINT key);
  /// CATN_KEYDOWN for the row's item, the modifier bits above the key code.
  void notifyKey(int row, UINT key);
  void onSpace(int row);
  /// A move to the row reached past unselectable rows; false leaves the
  /// key to the list.
  bool moveSkipping(int target, int step);
  void toggleCheck(int row);
  int columnLeft(int column) const;
  void drawGridLines(HDC dc, int row);
  /// The column (of the first four) whose right end is within a border
  /// width of the point on a row; -1 elsewhere or without grid lines.
  int borderAt(POINT at) const;
  /// The column border drag: its start, the line following the mouse, the
  /// new width on release.
  bool onBorderMessage(UINT message, LPARAM lParam);
  void invertDragLine();
  int clampedDrag(int x) const;
  void onSize(int width);
  /// What the views take from the editors they hold: the cell button's
  /// command, the spin's steps, scrolling; true when taken.
  bool onEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  int mFocusedColumn = 0;
  /// The category indent and the narrowest a column is dragged to.
  int mIndent = 20;
  int mColumns;
  std::vector<std::string> mTitles;
  CCategoryDataController* mController = nullptr;
  bool mExtendedStylesSet = false;
  bool mGridLines = true;
  bool mDraggingBorder = false;
  /// The client width the columns were last fitted to; -1 before the first size.
  int mClientWidth = -1;
  int mDragColumn = -1;
  int mDragX = 0;
  RECT mDragRow = {};
  HCURSOR mArrowCursor = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR mSizeCursor = LoadCursor(nullptr, IDC_SIZEWE);
  std::array<int, 5> mStateImages = {0, 1, 2, 3, 4};
  /// The five state images, for a controller that gives no image list.
  CImageList mOwnImages;
};
