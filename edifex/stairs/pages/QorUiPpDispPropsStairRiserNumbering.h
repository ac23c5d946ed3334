// QorUiPpDispPropsStairRiserNumbering.h - the page of the stair plan display
// properties that says how the risers are numbered: the numbers' text
// style, first number, size, offset, attachment, justification, a three-way
// choice and whether they show.
#pragma once
#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiComboExJustify.h"
#include "QorUiPp.h"

/// Every selected object loads in turn (the last one's values show);
/// untouched boxes write nothing, the combos and the switch go to every object.
class QorUiPpDispPropsStairRiserNumbering : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsStairRiserNumbering)
public:
  static constexpr UINT kTemplate = 2731;
  static constexpr int kNumberBox = 2189;
  static constexpr int kSizeBox = 2192;
  static constexpr int kOffsetXBox = 2190;
  static constexpr int kOffsetYBox = 2191;
  static constexpr int kTextStyleCombo = 2866;
  static constexpr int kAttachmentCombo = 2867;
  static constexpr int kChoiceCombo = 2868;
  static constexpr int kJustifyCombo = 2865;
  static constexpr int kShownCheck = 1420;
  /// Opens the host's text style dialog.
  static constexpr int kTextStyleButton = 1216;

  QorUiPpDispPropsStairRiserNumbering();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int attachment() const { return mAttachment; }
  int justification() const { return mJustification; }
  int choice() const { return mChoice; }
  KyDbObjectId textStyle() const { return mTextStyle; }

private:
  /// A combo's selection ended: the value it stands for taken.
  void onComboChosen(int id);
  /// The host's text style dialog, then the styles listed anew with the
  /// page's style still chosen.
  void onTextStyleDialog();
  /// The text styles into the combo, the page's chosen (the first when absent).
  void fillTextStyleCombo();

  QorEditBoxDist mNumberBox;
  QorEditBoxDist mSizeBox;
  QorEditBoxDist mOffsetXBox;
  QorEditBoxDist mOffsetYBox;
  CComboBox mTextStyleCombo;
  CComboBox mAttachmentCombo;
  CComboBox mChoiceCombo;
  QorUiComboExJustify mJustifyCombo;
  QorStrObjIdList mTextStyles;
  int mShown = 0;
  KyDbObjectId mTextStyle;
  int mAttachment = 9;
  int mJustification = 1;
  int mChoice = 0;
};
