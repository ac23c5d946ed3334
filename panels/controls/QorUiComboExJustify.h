// QorUiComboExJustify.h - justification choices as numbered codes, each shown
// with the picture of the same number: a box of three codes out of three
// sets, and a box of the nine points of a grid; both may add the style's own
// choice. Item data and image of every item are its code.
#pragma once
#include <array>
#include <string>

#include "QorUiComboBoxEx.h"

class QorUiComboExJustify : public QorUiComboExBase {
public:
  static constexpr int kNoneCode = 15;

  QorUiComboExJustify();
  QorUiComboExJustify(int itemSet, bool showAdditional);

  int additionalItemImage() const override;
  int variesItemImage() const override;
  int noneItemImage() const override { return kNoneCode; }
  void prepareControl() override;

  /// Refills unless the set is the current one of a prepared box.
  void setItemSet(int set);
  int itemSet() const { return mItemSet; }
  bool isItemSet0() const { return mItemSet == 0; }
  bool isItemSet1() const { return mItemSet == 1; }
  bool isItemSet2() const { return mItemSet == 2; }
  /// An own label for a code of the sets, or the caption for an additional code.
  void setItemText(int code, const char* text);
  /// Only while that set is current; false for a null text or a position without a code.
  bool setJustifyText(int position, const char* text);
  bool setAlternateJustifyText(int position, const char* text);
  bool setThirdJustifyText(int position, const char* text);
  int justifyCode(int position) const;
  int alternateJustifyCode(int position) const;
  int thirdJustifyCode(int position) const;
  int justifyIndexAt(int index) const;
  int alternateJustifyIndexAt(int index) const;
  int thirdJustifyIndexAt(int index) const;
  int selectJustifyIndex(int position) { return selectItemData(codeIn(0, position)); }
  int selectAlternateJustifyIndex(int position) { return selectItemData(codeIn(1, position)); }
  int selectThirdJustifyIndex(int position) { return selectItemData(codeIn(2, position)); }
  int selectCode(int code) { return selectItemData(static_cast<DWORD_PTR>(code)); }
  /// -1 outside the list.
  int codeAt(int index) const;
  /// The label an item of the code shows.
  std::string labelOf(int code) const;

  /// The code of a position (0 to 5) in a set; -1 for another position.
  static int codeIn(int set, int position);
  /// The position of a code in a set (15 gives 5); -1 for a code of no position.
  static int positionIn(int set, int code);

private:
  void fill();
  bool answersFor(int set) const;
  int mItemSet = 0;
  bool mPrepared = false;
  std::array<std::string, 7> mOwn; // by the rows of the label table
};

class QorUiComboExJustifyGrid : public QorUiComboExBase {
public:
  static constexpr int kAdditionalCode = 9;

  QorUiComboExJustifyGrid();
  explicit QorUiComboExJustifyGrid(bool showAdditional);

  int additionalItemImage() const override { return kAdditionalCode; }
  int variesItemImage() const override { return 10; }
  int noneItemImage() const override { return 11; }
  void prepareControl() override;
  /// Codes 0 to 8 take an own label, 9 the additional item's caption.
  void setItemText(int code, const char* text);
  int selectCode(int code) { return selectItemData(static_cast<DWORD_PTR>(code)); }
  int codeAt(int index) const;
  std::string labelOf(int code) const;

private:
  bool mPrepared = false;
  std::array<std::string, 9> mOwn;
};

void qorDdxComboExJustify(CDataExchange* dx, int id, QorUiComboExJustify& box);
void qorDdxComboExJustifyGrid(CDataExchange* dx, int id, QorUiComboExJustifyGrid& box);
