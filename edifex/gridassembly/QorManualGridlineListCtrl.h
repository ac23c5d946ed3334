// QorManualGridlineListCtrl.h - the manually placed gridlines of one manual
// division, a row each in the division's order: its number, its offset and
// the point the offset is measured from. Edits go straight into the edge
// definitions; add and delete change the division and the rows together.
#pragma once
#include <string>

#include "QorUiGroupedListCtrl.h"

class QorGeNestedGridDivisionManual;
class QorGeNestedGridDivisionManualEdgeDef;

class QorManualGridlineListCtrl : public QorUiGroupedListCtrl {
public:
  /// The value columns' keys.
  enum Column : int { kOffset = 0, kOffsetBase = 1 };
  /// The grouped list's styles it is made with (several rows selected at once).
  static constexpr DWORD kControlStyles = 0x42ab;

  QorManualGridlineListCtrl();

  /// Once the window exists: the title, offset and offset-base columns.
  void initColumns();
  /// Shows the division's gridlines; a null division is ignored.
  void setDivision(QorGeNestedGridDivisionManual* division);
  QorGeNestedGridDivisionManual* division() const { return mDivision; }
  void fillFromDivision();
  /// Appends a copy of the selected edge, or a new one, to the division and
  /// selects its row; false when the division refuses it.
  bool addGridline();
  /// Removes the selected rows' edges and numbers the rows again; true
  /// whether anything was removed or not.
  bool deleteSelectedGridlines();
  /// The wordings of start and end follow the division's measuring.
  void refreshOffsetBaseTexts();
  /// 0 start, 1 middle, anything else end, as the division measures.
  const std::string& offsetBaseText(int base) const;
  /// The text of a cell, by row and column key.
  std::string cellText(int row, int key) const;
  QorGeNestedGridDivisionManualEdgeDef* edgeOfRow(int row) const;

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  /// Offsets from the start or the end may not be negative.
  HWND createDistanceEditor(const std::string& text, const ColumnRecord& record, int row,
                            const RECT& cell) override;
  int checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                         const ColumnRecord& record) override;
  int checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                       const ColumnRecord& record) override;

private:
  void insertGridlineRow(int index, const QorGeNestedGridDivisionManualEdgeDef& edge);
  void setCell(int row, int key, const std::string& text);
  bool alongCurve() const;

  QorGeNestedGridDivisionManual* mDivision = nullptr;
  std::string mStartText;
  std::string mEndText;
  std::string mEndAlongCurveText;
  std::string mStartAlongCurveText;
  std::string mMiddleText;
  std::string mOffsetLabel;
};
