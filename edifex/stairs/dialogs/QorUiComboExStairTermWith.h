// QorUiComboExStairTermWith.h - how a flight ends at the top: with a riser
// (0), one more tread depth (1) or one landing length (2), each with its
// picture; "*VARIES*" stands for codes that differ among the stairs edited.
#pragma once
#include "QorUiComboBoxEx.h"

class QorUiComboExStairTermWith : public QorUiComboExBase {
public:
  /// The item data of the "*VARIES*" item.
  static constexpr int kVariesCode = 3;

  QorUiComboExStairTermWith();

  /// Fills the three codes on the first call.
  void prepareControl() override;
  int noneItemImage() const override { return 4; }
  int variesItemImage() const override { return kVariesCode; }

  /// Selects the item of code 0, 1 or 2 and answers its index (-1 when it
  /// is missing); any other code selects nothing and answers 0.
  int selectValue(int code);
  /// The item data at the index, -1 outside the list.
  int itemDataAt(int index) const;
  /// The code selected: 1 or 2 when one of those is, else 0.
  int currentValue() const;
  bool isFilled() const { return mFilled; }

private:
  bool mFilled = false;
};
