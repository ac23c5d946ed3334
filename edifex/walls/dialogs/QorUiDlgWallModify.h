// QorUiDlgWallModify.h - selected walls changed at once: style, cleanup
// group, justification, width and base height, each left alone where the
// walls differ until the user sets it; a style that fixes the wall's width
// takes the width box over and gives the typed width back when another style
// is chosen. And the command-line prompt beside the dialog.
#pragma once
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboExJustify.h"
#include "QorUiDlgElementModify.h"

class QorDbWall;

/// Wall justification (0 left, 1 centre, 2 right, 3 baseline) to the
/// position of the justification combo, and back (4 for any other position:
/// mixed).
int qorWallJustifyToIndex(int justification);
int qorWallJustifyFromIndex(int index);
/// An anchor's three-way justification to the position of a combo of the
/// alternate item set, and back (3 for any other position: mixed).
int qorAnchorJustifyToIndex(int justification);
int qorAnchorJustifyFromIndex(int index);

class QorUiDlgWallModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 2008;
  enum Control : int {
    kStyleCombo = 2883,
    kCleanupCombo = 2831,
    kJustifyCombo = 2850,
    kWidthBox = 2290,
    kBaseHeightBox = 2123,
  };
  /// What the width and height boxes send when their value was committed.
  static constexpr UINT kBoxChanged = 3024;
  /// The justification position of the "*VARIES*" item.
  static constexpr int kVariesJustify = 4;

  explicit QorUiDlgWallModify(const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = "WallModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  int askAtOpening(int) override { return hasMixedValues() ? 1 : 0; }
  /// Shows the property palette with the selected walls on it.
  int editInPropertyPalette() override;
  void drawInViewer(QorStreamKymo* stream) override;

  /// Any of the five values mixed, or the styles disagreeing on own widths.
  bool hasMixedValues() const;
  /// Enables the width box when the chosen style lets walls keep their own
  /// width, else shows the style's width there, keeping what the box held.
  void updateWidthControl();

  // What the prompt reads and sets.
  const QorStrObjIdList& styleList() const { return mStyleList; }
  const int* styleIndex() const { return &mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool styleMixed() const { return mStyleMixed; }
  /// The style to write into every wall (null: leave each its own).
  void setStyle(KyDbObjectId id);
  const QorStrObjIdList& cleanupList() const { return mCleanupList; }
  const int* cleanupIndex() const { return &mCleanupIndex; }
  KyDbObjectId cleanupId() const { return mCleanupId; }
  bool cleanupMixed() const { return mCleanupMixed; }
  void setCleanup(KyDbObjectId id);
  int justification() const { return mJustification; }
  int justifyIndex() const { return mJustifyIndex; }
  bool justificationMixed() const { return mJustificationMixed; }
  void setJustification(int justification);
  bool widthAllowed() const { return mWidthAllowed; }
  bool widthPermissionMixed() const { return mWidthPermissionMixed; }
  QorEditBoxDist& widthBox() { return mWidth; }
  QorEditBoxDist& baseHeightBox() { return mBaseHeight; }
  const QorEditBoxDist& widthBox() const { return mWidth; }
  const QorEditBoxDist& baseHeightBox() const { return mBaseHeight; }
  /// The picked wall's values the Match keyword names, as entered.
  struct MatchParts {
    bool style, group, width, height, justify;
  };
  void matchFrom(const QorDbWall& wall, const MatchParts& parts);
  /// The chosen style (or one of the walls' styles) sets the width: the
  /// box shows the style's.
  bool widthTakenOver() const;
  /// Asks a width while the style sets it: the walls take it, the box
  /// keeps showing the style's width and gives it back for another style.
  void keepWidthForLater();
  /// Marks the dialog changed, shows its values and redraws the viewer.
  void changed();

private:
  void fillStyleCombo();
  static void selectInCombo(QorUiComboExObject& combo, KyDbObjectId id, bool mixed);
  void onStyleChosen();
  void onCleanupChosen();
  void onJustifyChosen();
  void onBoxChanged();
  /// The selected walls' styles: whether each allows own widths and its width.
  void readSelectedStyles(double& styleWidth, bool& widthsDiffer);

  QorUiComboExObject mStyleCombo;
  QorUiComboExObject mCleanupCombo;
  QorUiComboExJustify mJustifyCombo;
  QorEditBoxDist mWidth;
  QorEditBoxDist mBaseHeight;
  int mStyleIndex = 0;
  bool mStyleMixed = false;
  KyDbObjectId mStyleId;
  QorStrObjIdList mStyleList;
  int mCleanupIndex = 0;
  bool mCleanupMixed = false;
  KyDbObjectId mCleanupId;
  QorStrObjIdList mCleanupList;
  int mJustifyIndex = 1;
  int mJustification = 3;
  bool mJustificationMixed = false;
  bool mWidthAllowed = true;
  bool mWidthPermissionMixed = false;
  double mSavedWidth = 0.0;
  bool mSavedWidthMixed = false;
  bool mSavedWidthChanged = false;
  double mLastWidth = 0.0, mLastBaseHeight = 0.0;
  int mLoaded = 0;
};

/// "-QorWallModify": the dialog's values by keyword; Enter applies them.
class QorUiPromptWallModify : public QorUiPromptElementModify {
public:
  QorUiPromptWallModify(const KyDbObjectIdArray& ids, bool showDialog);

  QorUiDlgWallModify* wallDialog() const
  {
    return static_cast<QorUiDlgWallModify*>(elementDialog());
  }
  void onDialogAction() override { onMatch(); }
  void onStyle();
  void onGroup();
  void onWidth();
  void onHeight();
  void onJustify();
  void onMatch();

protected:
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
};

/// "-QorWallModify": selects walls and runs the prompt on them.
void qorWallModifyCommand();
