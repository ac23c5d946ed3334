// QorStdSizeOpeningSpreadCtrl.h - the grid of a door or window style's
// standard sizes on the style's page: one size a row (description, width,
// height, rise, leaf), the columns the style has no use for greyed, the
// page's Modify and Remove buttons following the selection, suggested values
// from a context menu, and the dialog that edits one size, many or a new one.
#pragma once
#include <memory>
#include <string>

#include "KyAfxWnd.h"
#include "QorStdSizes.h"

class CMenu;
class QorStdSizeData;
class QorUiSpreadSheet;

class QorStdSizeOpeningSpreadCtrl {
public:
  /// Column bits: which columns hold values the style has a use for.
  enum ColumnFlag : unsigned {
    kWidthColumn = 0x01,
    kHeightColumn = 0x02,
    kRiseColumn = 0x04,
    kLeafColumn = 0x08,
    kDescriptionColumn = 0x20,
  };
  /// The page's controls and commands the grid drives.
  enum PageId : int {
    kGridId = 2982,
    kAddCommand = 1174,
    kModifyButton = 1190,
    kModifyCommand = 1014,
    kRemoveButton = 1224,
    kFirstSuggestion = 1035,
    kLastSuggestion = 1044,
  };
  static constexpr int kMaxSuggestions = 10;

  QorStdSizeOpeningSpreadCtrl();
  virtual ~QorStdSizeOpeningSpreadCtrl();
  QorStdSizeOpeningSpreadCtrl(const QorStdSizeOpeningSpreadCtrl&) = delete;
  QorStdSizeOpeningSpreadCtrl& operator=(const QorStdSizeOpeningSpreadCtrl&) = delete;

  /// Fills the list with the column's suggestions; the list's count.
  virtual int fillSuggestions(QorValueListSorted* list, int column) = 0;
  /// Takes the codes and reloads the grid.
  virtual void setTypeAndShape(int typeCode, int shapeCode) = 0;
  /// Takes the collection and the codes; the grid is left as it is.
  virtual void attachCollection(QorStdSizeCollection* sizes, int typeCode, int shapeCode) = 0;

  void init(QorUiSpreadSheet* sheet, QorStdSizeCollection* sizes, int controlId, CWnd* page);
  /// A linear-unit code from -1 (the drawing's) to 5; others are ignored.
  void setUnits(int code);
  void setupGrid();
  /// Grows the grid to every size: rows past the last would hide sizes.
  void loadGrid();
  /// (-2, -2) disables both buttons, (-1, -1) leaves them; -1 alone is the active cell's.
  void updateButtons(int column, int row);
  void removeSelectedRows();
  void showContextMenu(int clickType, int column, int row, int x, int y);
  void onSuggestionCommand(UINT id);
  /// Whether the library flags a size that does not suit the shape (warned).
  bool checkAgainstShape(const QorStdSizeCollection* sizes);

  bool getValue(int column, int row, double& value) const;
  void setValue(int column, int firstRow, int lastRow, double value);
  void setValue(int column, int row, double value) { setValue(column, row, row, value); }
  bool getDescription(int row, std::string& text) const;
  bool isColumnEnabled(int column) const;
  void setColumnEnabled(int column, bool on);
  bool isEditableCell(int column, int row) const;
  static bool isHeaderCell(int column, int row) { return column == 0 || row == 0; }
  bool isAnyRowSelected() const;
  void paintColumns();

  // Editing through the size dialog.
  void modify();
  void editRow(int column, int row);
  void editSelection();
  void addSize();

  int shapeCode() const { return mShapeCode; }
  int typeCode() const { return mTypeCode; }
  bool hasLeaf() const { return mLeafFlag; }
  bool hasRise() const { return mRiseFlag; }
  bool hasSecondLeaf() const { return mSecondLeafFlag; }
  unsigned columnFlags() const { return mColumnFlags; }
  const QorValueListSorted& suggestions() const { return mSuggestions; }
  CMenu* contextMenu() const { return mMenu.get(); }

protected:
  /// The leaf, rise and second-leaf flags from the codes.
  virtual void computeFlags() = 0;
  void setFlags(bool leaf, bool rise, bool secondLeaf);
  void storeCodes(int typeCode, int shapeCode)
  {
    mTypeCode = typeCode;
    mShapeCode = shapeCode;
  }
  /// What both kinds do: keep the collection and codes, the flags from them.
  void attach(QorStdSizeCollection* sizes, int typeCode, int shapeCode);
  void reload(int typeCode, int shapeCode);
  /// The column's suggestions from the producer of the kind of style.
  int fillSuggestionsOf(QorStdSizeData& data, QorValueListSorted* list, int column) const;

private:
  bool hasWindow() const;
  int count() const { return mSizes ? mSizes->count() : 0; }
  QorStdSizeRecord* entry(int row) const;
  /// The column's bit (0x20 for the description), 0 for another column.
  static unsigned columnBit(int column);
  std::string lengthText(double value) const;
  /// Where the dialog opens: under the grid, left-aligned with it.
  RECT dialogPlace() const;
  /// The selected blocks, each within the data rows and columns 1 to 5.
  template <class F> void forSelectedCells(F visit) const;
  void selectAction(int action, int col, int row, int col2, int row2);
  /// Where suggestions apply after a right-click: the column, 0 for a menu
  /// without them, -1 for no menu.
  int contextTarget(int column, int row);

  int mControlId = 0;
  CWnd* mPage = nullptr;
  QorUiSpreadSheet* mSheet = nullptr;
  QorStdSizeCollection* mSizes = nullptr;
  QorValueListSorted mSuggestions{0};
  int mShapeCode = 0;
  bool mLeafFlag = false;
  bool mRiseFlag = false;
  bool mSecondLeafFlag = false;
  unsigned mColumnFlags = 0;
  std::unique_ptr<CMenu> mMenu;
  int mUnits = -1;
  int mTypeCode = 0;
};

class QorStdSizeDoorSpreadCtrl : public QorStdSizeOpeningSpreadCtrl {
public:
  QorStdSizeDoorSpreadCtrl() { storeCodes(1, shapeCode()); }
  int fillSuggestions(QorValueListSorted* list, int column) override;
  void setTypeAndShape(int typeCode, int shapeCode) override;
  void attachCollection(QorStdSizeCollection* sizes, int typeCode, int shapeCode) override;

protected:
  void computeFlags() override;
};

class QorStdSizeWindowSpreadCtrl : public QorStdSizeOpeningSpreadCtrl {
public:
  QorStdSizeWindowSpreadCtrl() { storeCodes(1, shapeCode()); }
  int fillSuggestions(QorValueListSorted* list, int column) override;
  void setTypeAndShape(int typeCode, int shapeCode) override;
  void attachCollection(QorStdSizeCollection* sizes, int typeCode, int shapeCode) override;

protected:
  void computeFlags() override;
};
