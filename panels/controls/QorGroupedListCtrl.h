// QorGroupedListCtrl.h - the family's own list window: rows under a header of
// several levels, a title column at the left and value columns of typed
// cells, reporting to its parent with GLN_* notifications.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyAfxWnd.h"
#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "QorGroupedListNodes.h"

/// Style bits (the window style's low word).
inline constexpr DWORD GLS_CELLSELECT = 0x0001;
inline constexpr DWORD GLS_NOCOLUMNHILITE = 0x0002;
inline constexpr DWORD GLS_GRIDLINES = 0x0004;
inline constexpr DWORD GLS_MULTISELECT = 0x0008;
inline constexpr DWORD GLS_TITLEBUTTONS = 0x0010;
inline constexpr DWORD GLS_OWNERDRAW = 0x0020;
inline constexpr DWORD GLS_READONLY = 0x0040;
inline constexpr DWORD GLS_NOCOLUMNMOVE = 0x0080;
inline constexpr DWORD GLS_NOHEADERKEYS = 0x0200;
inline constexpr DWORD GLS_COLUMNSELECT = 0x0400;
inline constexpr DWORD GLS_EDITCOLUMNTITLES = 0x0800;
inline constexpr DWORD GLS_DRAGCELLS = 0x1000;
inline constexpr DWORD GLS_SORTHEADER = 0x2000;
inline constexpr DWORD GLS_CLICKEDIT = 0x4000;
inline constexpr DWORD GLS_EDITROWTITLES = 0x8000;

/// Held in the window's user-data word; wParam is the lock.
inline constexpr UINT GLM_LOCKLAYOUT = WM_USER + 300;

inline constexpr UINT GLN_HEADERFOCUS = 0x2001;
inline constexpr UINT GLN_CURCELL = 0x2002;
inline constexpr UINT GLN_CURROW = 0x2003;
inline constexpr UINT GLN_COLUMNMOVED = 0x2004;
inline constexpr UINT GLN_DBLCLICK = 0x2005;
inline constexpr UINT GLN_VALUECHANGED = 0x2006;
inline constexpr UINT GLN_BEGINEDIT = 0x2007;
inline constexpr UINT GLN_ENDEDIT = 0x2008;
inline constexpr UINT GLN_HEADERKEY = 0x2009;
inline constexpr UINT GLN_TITLECHANGED = 0x200A;
inline constexpr UINT GLN_DRAWCELL = 0x200B;
inline constexpr UINT GLN_MEASURECELL = 0x200C;
inline constexpr UINT GLN_CANEDIT = 0x200D;
inline constexpr UINT GLN_ROWCLICK = 0x200F;
inline constexpr UINT GLN_BUTTONCLICK = 0x2010;
inline constexpr UINT GLN_SORTCOMPARE = 0x2011;
inline constexpr UINT GLN_BEGINDRAG = 0x2012;
inline constexpr UINT GLN_DRAGOVER = 0x2013;
inline constexpr UINT GLN_DROP = 0x2014;
inline constexpr UINT GLN_VALIDATE = 0x2015;
inline constexpr UINT GLN_LBUTTONUP = 0x2016;
inline constexpr UINT GLN_RBUTTONUP = 0x2017;
inline constexpr UINT GLN_KEYDOWN = 0x2018;
inline constexpr UINT GLN_RBUTTONDOWN = 0x2019;
inline constexpr UINT GLN_CONTEXTMENU = 0x201A;
inline constexpr UINT GLN_BEFORECHANGE = 0x201B;

/// Extended style bits, set after creation.
inline constexpr DWORD GLS_EX_LEVELRESIZE = 0x0001;
inline constexpr DWORD GLS_EX_COPYMENU = 0x0004;

/// What a client point hits.
enum : int {
  GLHT_NOWHERE = 0,
  GLHT_ROWTITLE = 1,
  GLHT_CELL = 2,
  GLHT_HEADER = 3,
  GLHT_CELLBUTTON = 6,
  GLHT_HEADERRIGHTEDGE = 7,
  GLHT_TITLEEDGE = 8,
  GLHT_HEADERBOTTOMEDGE = 9,
  GLHT_TITLEHEADER = 10,
};

class CListGroup;
class CImageList;
class QorUiChildEdit;
class CDC;

/// A hit: its code, node (the title node for a row title), row and rectangle.
struct GLHITTEST {
  int code = GLHT_NOWHERE;
  CListGroup* node = nullptr;
  int row = -1;
  RECT rect = {0, 0, 0, 0};
};

/// One notification record: the column is null for the title column.
struct GLNMHDR {
  NMHDR hdr;
  CListGroup* column = nullptr;
  int row = -1;
  LPARAM extra = 0;
};

class CGroupedListCtrl;
/// Where a moved header node now stands: its parent (null at the top) and
/// its index among the parent's children (among the top nodes without one).
struct GLNMCOLUMNMOVE {
  CListGroup* parent = nullptr;
  int index = -1;
};

/// A cell dragged over or dropped on another.
struct GLNMDRAG {
  CListGroup* targetColumn = nullptr;
  int targetRow = -1;
  CListGroup* sourceColumn = nullptr;
  int sourceRow = -1;
};

/// The size of a cell, for GLN_MEASURECELL; the parent answers with the width.
struct GLNMMEASURE {
  int width = 0;
  int height = 0;
};

/// Orders two rows by a column: negative, zero or positive.
using GLCompareFunc = int (*)(CGroupedListCtrl* list, CListGroup* column, int a, int b);

/// The grouped list. Owns its rows and header nodes, never the image list
/// or any item data.
class CGroupedListCtrl : public CWnd {
public:
  static constexpr const char* kClassName = "QORGROUPLIST20";

  CGroupedListCtrl();
  ~CGroupedListCtrl() override;

  static void registerWindowClass();
  /// The registered "qorGrpListMsg_PreEdit" message.
  static UINT preEditMessage();
  bool create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  /// In the place of the parent's child `placeholderId`, which goes; false without it.
  bool createOverControl(DWORD style, CWnd* parent, UINT placeholderId);
  /// The title column's heading.
  void setName(const char* text);
  const std::string& getName() const { return mTitleNode.title; }

  // Header nodes.
  /// Null when the node set is busy in another update.
  CListGroup* addHeaderGroup(const std::string& title, DWORD flags, int level, CListGroup* parent,
                             VARTYPE valueType);
  CListGroup* addHeaderGroup(const std::string& title, int level, CListGroup* parent,
                             VARTYPE valueType)
  {
    return addHeaderGroup(title, 0, level, parent, valueType);
  }
  /// A level-0 node; a width of 0 keeps the default.
  CListGroup* addColumn(const std::string& title, DWORD flags, int width, CListGroup* parent,
                        VARTYPE valueType);
  CListGroup* addColumn(const std::string& title, int width, CListGroup* parent, VARTYPE valueType)
  {
    return addColumn(title, 0, width, parent, valueType);
  }
  /// False only for a node not in the display order.
  bool deleteColumn(CListGroup* node);
  bool setColumnFlags(CListGroup* node, DWORD clear, DWORD set);
  void setColumnTitle(CListGroup* node, const std::string& text);
  std::string getColumnTitle(const CListGroup* node) const;
  /// Case-sensitive; only nodes that show cells.
  CListGroup* findColumn(const std::string& title) const;
  /// The node itself, its display-order namesake, or null (also for the title node).
  CListGroup* resolveColumn(CListGroup* node) const;
  int getColumnIndex(const CListGroup* node) const;
  int getValueColumnCount() const;
  CListGroup* getItem(int n) const;
  /// The neighbour with the same parent (or the same level); null means the header focus.
  CListGroup* getPrevColumn(CListGroup* node, bool sameLevel) const;
  CListGroup* getNextColumn(CListGroup* node, bool sameLevel) const;
  /// The nearest node above whose descendants the node is, among the drawn ones.
  CListGroup* getEnclosingGroup(const CListGroup* node) const;
  /// The other drawn nodes with the node's parent; 0 for null.
  int getSiblingColumns(const CListGroup* node, std::vector<CListGroup*>& out) const;
  /// The node's visible children that are drawn, in display order.
  void collectChildNodes(const CListGroup* node, std::vector<CListGroup*>& out) const;
  /// Swaps the node (null: the header focus) with its previous or next
  /// sibling; GLN_COLUMNMOVED unless quiet. False without such a sibling.
  bool moveColumnLeft(CListGroup* node, bool quiet);
  bool moveColumnRight(CListGroup* node, bool quiet);
  CListGroup* getTitleNode() { return &mTitleNode; }
  const std::vector<CListGroup*>& displayOrder() const { return mDisplayOrder; }
  int getHeaderDepth() const { return mHeaderDepth; }
  CListGroup* getHeaderFocus() const { return mHeaderFocus; }

  bool recalcColumns(bool relayout);
  void recalcColumnWidths(bool fromStored);
  void rebuildDisplayOrder();
  int collectTopNodes(std::vector<CListGroup*>& out);
  int getTopNodeCount() const;
  bool isLayoutLocked() const;

  // Window layout.
  void layout();
  void updateScrollBars();
  int getRowHeight() const;
  void getCellRect(const CListGroup* column, int row, RECT& out) const;
  void ensureVisible(const CListGroup* column, int row);
  void redraw();
  /// Places every node's header cell, before horizontal scrolling.
  void placeHeader();
  GLHITTEST hitTest(int x, int y) const;
  /// What lies at the top-left corner of the rows area.
  bool hitTestFirstCell(CListGroup*& column, int& row) const;
  int getTopRow() const;
  int getVisibleRowCount() const;
  int getBottomRow() const;
  int getScrollPosition(int bar) const;
  void setScrollPosition(int bar, int position, bool redrawNow);
  DWORD getExtendedStyle() const { return mExStyle; }
  void setExtendedStyle(DWORD style) { mExStyle = style; }
  const RECT& titleRect() const { return mTitleRect; }
  const RECT& headerRect() const { return mHeaderRect; }
  int horizontalScrollMax() const { return mHScrollMax; }
  int verticalScrollMax() const { return mVScrollMax; }

  // Rows.
  int insertRow(const std::string& text, LPARAM itemData, int index);
  int insertRow(const std::string& text, int index) { return insertRow(text, 0, index); }
  bool deleteRow(int index);
  void deleteAllRows();
  void resetContent();
  int getRowCount() const { return static_cast<int>(mRows.size()); }
  std::string getRowText(int index) const;
  bool setRowText(int index, const std::string& text);
  LPARAM getRowItem(int index) const;
  bool setRowItem(int index, LPARAM data);
  bool setRowState(int index, DWORD clear, DWORD set);
  int getRowImage(int index) const;
  bool setRowImage(int index, int image);
  /// Case-sensitive, from max(start, 0).
  int findRow(int start, const std::string& text) const;
  void swapRows(int a, int b);
  void sortRows(CListGroup* column, bool ascending);
  CListGroup* getSortColumn() const { return mSortColumn; }
  bool isSortAscending() const { return mSortAscending; }

  // Cells.
  bool getItemValue(CListGroup* column, int row, CLgcData& out) const;
  bool setItemValue(CListGroup* column, int row, const CLgcData& cell);
  bool setItemText(CListGroup* column, int row, const char* text);
  bool getItemText(CListGroup* column, int row, std::string& out) const;
  bool setItemFlags(CListGroup* column, int row, DWORD clear, DWORD set);

  // Current cell and selection.
  int getCurSel() const { return mCurRow; }
  int setCurSel(int row);
  CListGroup* getCurColumn() const { return mCurColumn; }
  CListGroup* setHeaderColumn(CListGroup* node);
  bool setCurCell(CListGroup* column, int row);
  int selectRow(int row);
  int deselectRow(int row);
  void deselectAll();
  bool isRowSelected(int row) const;
  int getSelectedCount() const;
  /// The selected rows in ascending order.
  std::vector<int> getSelectedRows() const;
  /// The header focus (null for the title node), with the selected nodes
  /// under GLS_COLUMNSELECT in `out`.
  CListGroup* getSelectedColumns(std::vector<CListGroup*>& out) const;
  /// Under GLS_COLUMNSELECT the node alone, or toggled with Shift or Ctrl;
  /// without the style the selection empties.
  void selectColumnByClick(CListGroup* node);

  /// Selects by a click at a client point, reporting what changed.
  void clickSelect(UINT buttons, int x, int y);
  /// Negates a Boolean cell on its row, or on every selected row when several are.
  void toggleCheck(CListGroup* column, int row);

  // Editing in place.
  /// Edits what lies at the client point, when the parent lets it.
  void beginEditAt(UINT buttons, int x, int y, bool fromMessage);
  /// A modal edit over the cell; the text goes to the row, or to every
  /// selected row when several are, each of which the parent may refuse.
  void editCell(CListGroup* column, int row);
  /// A modal edit of the row's title (GLS_EDITROWTITLES), applied like a cell's.
  void editRowTitle(int row);
  /// A modal edit of the node's heading (GLS_EDITCOLUMNTITLES), stored at once.
  void editColumnTitle(CListGroup* node);
  /// While kept, the editor does not end when the focus leaves it.
  void keepEditor() { mKeepEditor = true; }
  void releaseEditor() { mKeepEditor = false; }
  BOOL PreTranslateMessage(MSG* msg) override;
  /// "DoubleClickSpeed" of the user's mouse settings; 250 when it does not read.
  static int getDoubleClickTime();

  // Dragging cells (GLS_DRAGCELLS) and the drop highlight.
  /// Follows a press on a cell; a move of more than 5 pixels asks GLN_BEGINDRAG.
  void trackCellDrag(CListGroup* column, int row);
  /// Reports the cells the drag passes over and the one it is dropped on.
  void runCellDrag(CListGroup* column, int row);
  /// A cell, a row (null column) or a column (row -1); (-1, null) clears.
  /// 0, with the highlight cleared, for an invalid row.
  int setDropHighlight(int row, CListGroup* column);
  /// The drop cell's column with its row, or the drop column with row -1.
  CListGroup* getDropHighlight(int& row) const;

  /// Every row (or the selected ones) as a line: the title, then a tab and
  /// the text of each value column; false when the clipboard can't be opened.
  bool copyRowsToClipboard(bool selectedOnly);

  // Layouts in the user's registry settings, under the caller's section.
  /// The title column's width, each drawable node's width (by title, or by
  /// place when positional) and the header level heights.
  bool saveLayout(const std::string& section, bool positional);
  /// False without the section; a width missing or unreadable gives the
  /// node its default (its title's extent, at least 4 average characters).
  bool loadLayout(const std::string& section, bool positional);
  void setTitleWidth(int width);
  int getTitleWidth() const { return mTitleWidth; }
  /// For 0 <= level < depth and a positive height, limited to leave a row
  /// and 5 pixels of the client below the header.
  void setTitleHeight(int level, int height);
  /// 0 for a level outside the header.
  int getTitleHeight(int level) const;

  // The header under the mouse.
  /// A sort on a click (GLS_SORTHEADER), else or on a move a column move.
  void onHeaderClick(CListGroup* node, POINT press);
  void trackColumnMove(int index);
  void trackColumnResize(int index);
  void trackTitleResize();
  /// An invalid index resizes the bottom level.
  void trackLevelResize(int index);
  /// The node's width (the title node: the title column's) to its widest content.
  void fitColumn(CListGroup* node);
  void autoSizeColumns();
  /// Raises the minimum cell width to the image width and answers it.
  int getMaxImageWidth();

  /// Fills and sends one record; 0 without a parent window.
  LRESULT sendNotify(UINT code, CListGroup* column, int row, LPARAM extra, GLNMHDR& record);
  LRESULT notifyParent(UINT code, CListGroup* column, int row, LPARAM extra);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The built-in title order: case-insensitive in the locale's collation.
  int compareTitles(int a, int b) const;

  // Painting.
  /// Not owned; returns the previous list.
  CImageList* setImageList(CImageList* images);
  CImageList* getImageList() const { return mImageList; }
  void setTextColor(COLORREF color) { mTextColor = color; }
  void setBkColor(COLORREF color) { mBkColor = color; }
  /// CLR_DEFAULT (or the background colour) draws no alternate rows.
  void setAltRowColor(COLORREF color) { mAltRowColor = color; }
  void setGridColors(COLORREF horizontal, COLORREF vertical)
  {
    mHGridColor = horizontal;
    mVGridColor = vertical;
  }
  /// The whole control, off screen, in the order header, title column, heading, border.
  virtual void drawControl(CDC* dc);
  /// A derived control may draw a value cell itself and return nonzero.
  virtual int drawCell(CDC* dc, const RECT& rect, CListGroupData& cells, int row);

private:
  struct GdiDeleter {
    void operator()(void* object) const;
  };
  using GdiObject = std::unique_ptr<void, GdiDeleter>;
  struct CellEdit;
  std::string rowLine(int row) const;
  int averageCharWidth() const;
  /// Width of the node's title (height for a vertical title).
  int titleExtent(const CListGroup* node) const;
  void runCopyMenu();
  bool isReadOnlyCell(CListGroup* column, int row) const;
  /// Handles one message of the edit loop; false once the edit has ended.
  bool editLoopMessage(MSG& msg, CellEdit& edit);
  void runEditLoop(CellEdit& edit);
  /// Our default edit over the rectangle; null when it can't be made.
  std::unique_ptr<QorUiChildEdit> makeEditor(const RECT& rect);
  /// Transparent, in the normal font, with the focus; with a text, all of it selected.
  void prepareEditor(HWND editor, const std::string* text, int limit);
  /// Takes the text of every child window, as a committed edit, and destroys it.
  void endChildEditors();
  void finishEdit(CellEdit& edit, CLgcData value, const std::string& startText,
                  std::unique_ptr<QorUiChildEdit> ownEditor);
  /// The row when selected, or every selected row when several are.
  std::vector<int> targetRows(int row) const;
  /// Each row the parent does not refuse gets the value (a title for the title node).
  void applyToTargets(CListGroup* column, const std::vector<int>& rows, const CLgcData& value);
  struct CellColors {
    COLORREF back;
    COLORREF text;
  };
  /// Both fonts again from the given one's logical font (the system font for null).
  void setFonts(HFONT font);
  HFONT fontFor(bool bold) const;
  void onPaint();
  COLORREF backgroundColor() const;
  void drawHeader(CDC* dc);
  void drawNode(CDC* dc, CListGroup* node, int h);
  void drawNodeTitle(CDC* dc, CListGroup* node, RECT text);
  /// Background and text of a cell (null column: the row title).
  CellColors cellColors(const CListGroup* column, int row) const;
  void drawColumnCells(CDC* dc, CListGroup* column, int h);
  bool drawOwnerCell(CDC* dc, CListGroup* column, int row, const RECT& cell);
  void drawCellValue(CDC* dc, CListGroup* column, int row, RECT text, COLORREF color);
  void drawTitleColumn(CDC* dc);
  void drawRowTitle(CDC* dc, int row, RECT cell);
  void drawTitleHeading(CDC* dc);
  CListGroup* neighbour(CListGroup* node, bool sameLevel, int direction) const;
  bool validCell(const CListGroup* column, int row) const;
  bool isDisplayed(const CListGroup* node) const;
  bool hasStyle(DWORD bit) const;
  void applySelectionRule(int row);
  void sortRange(GLCompareFunc compare, CListGroup* column, bool ascending, int low, int high);
  int compareRows(GLCompareFunc compare, CListGroup* column, int a, int b);
  void widenTitleFor(const std::string& text);
  int levelTop(int level) const;
  int levelHeight(int level) const;
  void placeNode(CListGroup* node, int left, int right, int top);
  int rowAt(int y) const;
  void onScroll(int bar, int code, int trackPosition);
  bool onMouseWheel(WPARAM wParam);
  int typeAheadRow(char typed) const;
  /// True when the key is used up (no default processing).
  bool onKeyDown(UINT key);
  LRESULT onMouse(UINT message, WPARAM wParam, LPARAM lParam);
  bool moveColumn(CListGroup* node, bool quiet, int direction);
  /// Puts a dragged node beside the target it was dropped on, or into its group.
  void dropColumn(CListGroup* node, CListGroup* target);
  /// The node's place among its parent's children (or the top nodes).
  int siblingIndex(const CListGroup* node) const;
  /// What a mouse-tracking loop does after a message: goes on, ends, or
  /// ends and lets the message go to the control as usual.
  enum class Track { more, done, doneAndDeliver };
  /// Runs a modal loop while the control holds the mouse; each mouse move
  /// and release to it, and each typed character, goes to `step`.
  void trackMouse(const char* what, const std::function<Track(const MSG&)>& step);
  /// Drags an inverted line, `lineAt` of the mouse's x (y when `alongY`),
  /// from `start` under the cursor `cursor` until the button is let go:
  /// where it was let go, or none when the drag ended otherwise.
  std::optional<int> trackLine(const char* what, UINT cursor, bool alongY, int start,
                               const std::function<RECT(int)>& lineAt);
  void onLeftPress(const GLHITTEST& hit, UINT buttons, POINT at, bool plain);
  /// Whether the mouse went far enough from the press for a drag.
  static bool movedFar(POINT press, POINT at);
  /// Lays the width change of a node's right edge on its leftmost leaf, or
  /// on the siblings after it when the leaf would vanish; the amount laid.
  int resizeLeaf(CListGroup* leaf, int change);
  /// The widest cell of the node's column, or of the row titles.
  int measureCell(CListGroup* node, int row, HDC dc);
  void setCursorFor(const GLHITTEST& hit);
  void showCursor(UINT id);

  int mHeaderDepth = 0;
  CListGroupSet mNodes;
  std::vector<CListGroup*> mDisplayOrder;
  std::vector<std::unique_ptr<CGlcRow>> mRows;
  std::vector<int> mLevelHeights;
  CListGroup mTitleNode{"", 0, VT_BSTR};
  CListGroup* mHeaderFocus = nullptr;
  CListGroup* mCurColumn = nullptr;
  int mCurRow = -1;
  CListGroup* mSortColumn = nullptr;
  bool mSortAscending = true;
  RECT mTitleRect = {0, 0, 0, 0};
  RECT mHeaderRect = {0, 0, 0, 0};
  int mHScrollMax = 0;
  int mVScrollMax = 0;
  int mTitleWidth = 0;
  int mMinCellWidth = 0;
  bool mLayoutEstablished = false;
  DWORD mExStyle = 0;
  bool mFocusInHeader = false;
  bool mHasFocus = false;
  std::map<int, LPARAM> mSelectedRows;
  std::map<const CListGroup*, bool> mSelectedColumns;
  bool mKeepEditor = false;
  CellEdit* mRunningEdit = nullptr;
  POINT mPressPoint = {0, 0};
  /// The cursors of the resource library, loaded once.
  std::map<UINT, HCURSOR> mCursors;
  RECT mDropRect = {0, 0, 0, 0};
  CListGroup* mDropCellColumn = nullptr;
  CListGroup* mDropColumn = nullptr;
  int mDropRow = -1;
  COLORREF mTextColor;
  COLORREF mBkColor;
  COLORREF mAltRowColor = CLR_DEFAULT;
  COLORREF mHGridColor;
  COLORREF mVGridColor;
  CImageList* mImageList = nullptr;
  GdiObject mNormalFont;
  GdiObject mBoldFont;
  /// Collation keys of the rows during one sort, swapped with the rows.
  std::vector<std::string> mSortKeys;
};
