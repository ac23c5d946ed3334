// QorUiDlgSpaceModify.h - selected spaces changed at once: a modeless dialog
// of their style, area, length, width, height and whether they have a
// ceiling and a floor (values the spaces don't share show "*VARIES*" and
// are left alone), and the command-line prompt beside it whose keywords pick
// values in the drawing or match another space. Area, length and width are
// coupled (the area is length x width in the drawing's area unit) and kept
// within the style's limits.
#pragma once
#include <memory>
#include <string>

#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorKeywordArray.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgElementModify.h"
#include "QorUiDlgObjDialogs.h"

class QorDbSpace;

class QorUiDlgSpaceModify : public QorUiDlgObjModify {
public:
  static constexpr UINT kTemplate = 1997;
  enum Control : int {
    kStyleCombo = 2883,
    kAreaBox = 2029,
    kLengthBox = 2139,
    kWidthBox = 2290,
    kHeightBox = 2089,
    kCeilingCheck = 1312,
    kFloorCheck = 1362,
    kNominalArea = 6942,
    kNominalLength = 7010,
    kNominalWidth = 7078,
    kGovernedNote = 7034,
  };
  /// What the boxes send when a value was committed.
  enum Committed : UINT {
    kHeightCommitted = 3024,
    kAreaCommitted = 3025,
    kLengthCommitted = 3026,
    kWidthCommitted = 3027,
  };
  /// A ceiling or floor check box: none, one, or spaces that differ.
  enum Switch : int { kOff = 0, kOn = 1, kMixed = 2 };
  /// What "Match" takes from the picked space.
  enum MatchPart : int { kMatchStyle, kMatchLength, kMatchWidth, kMatchHeight, kMatchAll };

  QorUiDlgSpaceModify(QorAppKpx* application, const KyDbObjectIdArray& ids);
  ~QorUiDlgSpaceModify() override;

  void defaultSectionName(std::string& out) const override { out = "SpaceModify"; }
  void loadOrSavePosition(bool load, int reason) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// OK keeps the dialog, hidden, for the prompt to apply it; the prompt closes it.
  void OnOK() override;
  void initControls() override;
  void enableControls() override;
  /// Objects that are no spaces are left out.
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  int editInPropertyPalette() override;
  /// A space of the dialog's values, unless they vary.
  void drawInViewer(QorStreamKymo* stream) override;

  /// The style's limits into the boxes' ranges; with `setValues` its
  /// nominal sizes into the boxes.
  void updateFromStyle(bool setValues);
  bool hasMixedValues() const;
  /// The value picked in the drawing for the box; 3 when one came.
  int pickValue(Control box);
  /// The picked space's values the part names, as entered.
  void matchFrom(const QorDbSpace& space, MatchPart part);
  /// The style chosen at the command line.
  void chooseStyle(KyDbObjectId id);

  QorEditBoxDist& box(Control id);
  const QorStrObjIdList& styles() const { return mStyleList; }
  int styleIndex() const { return mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool styleVaries() const { return mStyleVaries; }
  int ceiling() const { return mHasCeiling; }
  int floor() const { return mHasFloor; }
  /// Gone with the dialog: false once it is deleted.
  std::shared_ptr<const bool> aliveHandle() const { return mAlive; }

private:
  /// Recomputes the side from the area; `depth` bounds the coupling.
  void sideFromArea(Control side, bool clamp, int depth);
  /// Recomputes the area from the sides; `following` is the side that moves
  /// when the area is refused.
  void areaFromSides(Control following, int depth);
  /// What a committed value of a box sets off; false for another message.
  bool onCommitted(UINT message);
  void onStyleChosen();
  void onSwitchClicked(Control check);
  void showNominal(int control, double value, bool area);
  void setCheckStyle(Control check);
  void changed();

  QorUiComboExObject mStyleCombo;
  QorEditBoxArea mArea;
  QorEditBoxDist mLength, mWidth, mHeight;
  int mHasCeiling = kOff;
  int mHasFloor = kOff;
  QorStrObjIdList mStyleList;
  bool mStyleVaries = false;
  int mStyleIndex = 0;
  KyDbObjectId mStyleId;
  bool mListFilled = false;
  double mMinArea = 0, mMaxArea = 0, mMinLength = 0, mMaxLength = 0, mMinWidth = 0, mMaxWidth = 0;
  double mFloorThickness = 0, mCeilingThickness = 0;
  KyDbObjectId mShapeOwnerId;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// The command line beside the dialog; the dialog is made with the prompt
/// and closed with it.
class QorUiPromptSpaceModify : public QorUiPromptDialogModify {
public:
  QorUiPromptSpaceModify(const KyDbObjectIdArray& ids, bool showDialog);

  /// Null once the dialog is gone.
  QorUiDlgSpaceModify* spaceDialog() const { return shownDialog() ? mSpace : nullptr; }
  /// The dialog's own action: match another space.
  void onDialogAction() override { matchSpace(); }
  void matchSpace();
  void chooseStyle();

private:
  QorUiPromptSpaceModify(QorUiDlgSpaceModify* dialog, bool showDialog);
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;

  QorUiDlgSpaceModify* mSpace;
};

/// "-QorSpaceModify": the selected spaces in the dialog beside its prompt.
void qorSpaceModifyCommand();
