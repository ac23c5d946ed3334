// QorUiCtrlListCat.h - the category control's flat list: one row per shown
// item; a label shared with another item is followed by its category.
#pragma once
#include <string>

#include "QorUiCtrlBaseCat.h"

class QorUiCtrlListCat : public QorUiCtrlBaseCat {
public:
  explicit QorUiCtrlListCat(int columns = 2) : QorUiCtrlBaseCat(columns) {}

  int findRow(const CCatDisplayItem* item) const override;
  /// Appends under a sorting window style or when placed by no other item.
  bool insertItem(CCatDisplayItem* item, int where, const CCatDisplayItem* other) override;
  bool appendItem(CCatDisplayItem* item) override;
  bool removeItem(const CCatDisplayItem* item) override;
  /// "label (category)" for an item with its duplicate mark.
  std::string getDisplayText(const CCatDisplayItem* item) const override;
  void columnNamePrefix(std::string& out) const override { out = "ListColumn"; }
  /// A shared label's category is drawn after it in the grayed colour.
  LRESULT onSubItemPrePaint(NMLVCUSTOMDRAW* draw) override;

private:
  /// The row of `item` among the sorted rows whose text is `text`; -1 if none.
  int findSortedRow(const CCatDisplayItem* item, const std::string& text) const;
};
