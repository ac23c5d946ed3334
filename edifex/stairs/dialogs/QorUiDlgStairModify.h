// QorUiDlgStairModify.h - selected stairs changed at once: style, width,
// height, tread, justification, how the flight ends, whether it runs top to
// bottom; for U-shaped and spiral stairs the turning side, for spirals the
// arc constraint with its angle and the walking-line radius. Values the
// stairs don't share show "*VARIES*" and are left alone until set here.
#pragma once
#include <string>

#include "QorStrObjIdList.h"
#include "QorUiComboExJustify.h"
#include "QorUiComboExStairTermWith.h"
#include "QorUiDlgElementModify.h"

class QorDbStair;

class QorUiDlgStairModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 1999;
  enum Control : int {
    kStyleCombo = 1443,
    kJustifyCombo = 1442,
    kHeightBox = 2260,
    kTreadBox = 2273,
    kWidthBox = 7184,
    kTopToBottomButton = 1449,
    kBottomToTopButton = 1461,
    kTermWithCombo = 1465,
    kUnflippedButton = 1447,
    kFlippedButton = 1446,
    kArcConstraintCombo = 1445,
    kAngleBox = 2028,
    kAngleSpin = 2981,
    kRadiusBox = 2187,
    kRulesButton = 1466,
    kComponentsButton = 1467,
    kLandingsButton = 1468,
  };
  /// What the boxes send when a value was committed.
  enum Message : UINT {
    kHeightTreadOrAngleCommitted = 3024,
    kRadiusCommitted = 3025,
    kWidthCommitted = 3026,
  };
  /// The vertical and horizontal orientations' third state.
  static constexpr int kOrientationVaries = 2;
  /// The arc constraint combo's "*VARIES*" index.
  static constexpr int kArcConstraintVaries = 3;

  explicit QorUiDlgStairModify(const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = "StairModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  int editInPropertyPalette() override;
  /// "*VARIES*" for several stairs while a value varies, else a copy of the
  /// first stair with the values.
  void drawInViewer(QorStreamKymo* stream) override;

  /// Settles the tread box, the spiral and orientation controls and the
  /// radius derived from the angle over every selected stair.
  void updateControlStates();
  bool anyValueVaries() const;
  /// The height box shows the rule height less the stair's floor offsets.
  void setShownHeight(const QorDbStair* stair, double height);
  /// The rule height of the height box for the stair.
  double storedHeight(const QorDbStair* stair) const;
  /// The walking-line radius of a spiral stair as the user sees it (its
  /// path radius moved by half the width to the justified side); -1 for
  /// another shape.
  static double spiralRadiusShown(const QorDbStair& stair);
  /// Moves a spiral stair's start so that it shows the radius.
  static Kymo::ErrorStatus applySpiralRadius(QorDbStair& stair, double radius);

  // What the prompt and the tests read and set.
  const QorStrObjIdList& styleList() const { return mStyleList; }
  const int* styleIndex() const { return &mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool stylesVary() const { return mStyleVaries; }
  /// The style for every stair; null (the "*VARIES*" entry) keeps each its own.
  void chooseStyle(KyDbObjectId id);
  int justification() const { return mJustification; }
  bool justificationVaries() const { return mJustificationVaries; }
  void setJustification(int code);
  int terminateWith() const { return mTerminateWith; }
  bool terminateWithVaries() const { return mTerminateWithVaries; }
  int verticalOrientation() const { return mVerticalOrientation; }
  int horizontalOrientation() const { return mHorizontalOrientation; }
  int arcConstraint() const { return mArcConstraint; }
  bool allSpiral() const { return mAllSpiral; }
  bool orientable() const { return mOrientable; }
  double spinStep() const { return mSpinStep; }
  int spinPosition() const { return mSpinPosition; }
  QorEditBoxDist& widthBox() { return mWidth; }
  QorEditBoxDist& heightBox() { return mHeight; }
  QorEditBoxDist& treadBox() { return mTread; }
  QorEditBoxDist& radiusBox() { return mRadius; }
  QorEditBoxDist& angleBox() { return mAngle; }
  /// The picked stair's style, width, height and tread, as "Match" names them.
  void matchFrom(const QorDbStair& stair, bool style, bool width, bool height, bool tread);
  /// Marks the dialog changed, shows its values and redraws the viewer.
  void changed();
  /// The angle spin stepped by the delta (a spin notification).
  void stepAngle(int delta);
  /// The calculation rules worksheet over the stairs; the dialog then shows
  /// what they hold.
  void editCalculationRules();
  /// The stairs' own components or landing extensions, by the button.
  void editOwnSettings(int button);
  /// After a worksheet wrote the stairs: what the dialog holds is theirs now.
  void reloadWrittenStairs();

private:
  void onHeightTreadOrAngle();
  void onWidth();
  void onJustifySelected();
  void onStyleSelected();
  void onTermWithSelected();
  void onArcConstraintSelected();
  void onOrientationButton(int id);
  /// The angle box's check, the spin's step and range for the constraint.
  void setConstraintLimits(int constraint);
  void setSpinRange(int low, int high);
  void setSpinPosition(int position);
  /// Shows or hides, enables or disables a control.
  void showItem(int id, bool shown);
  bool treadBoxEnabled() const;
  void showOrientations();
  void takeOrientations();
  void loadFirst(const QorDbStair& stair);
  void loadFurther(const QorDbStair& stair);
  /// A shape flag of a spiral or U stair; false for others.
  static bool shapeFlipped(const QorDbStair& stair);
  static void setShapeFlipped(QorDbStair& stair, bool flipped);
  /// The angle the constraint names (tread angle for 2, arc angle else), radians.
  static double constraintAngle(const QorDbStair& stair, int constraint);

  QorUiComboExObject mStyleCombo;
  QorUiComboExJustify mJustifyCombo;
  QorUiComboExStairTermWith mTermWithCombo;
  CComboBox mArcConstraintCombo;
  QorEditBoxDist mHeight, mTread, mWidth, mAngle, mRadius;
  KyDbObjectId mStyleId;
  bool mStyleVaries = false;
  QorStrObjIdList mStyleList;
  int mStyleIndex = 0;
  int mJustification = 1;
  bool mJustificationVaries = false;
  int mJustificationShown = 1;
  double mRememberedWidth = 0.0, mRememberedHeight = 0.0, mRememberedTread = 0.0;
  int mTerminateWith = 0;
  bool mTerminateWithVaries = false;
  int mVerticalOrientation = 0;
  int mHorizontalOrientation = 0;
  int mArcConstraint = 0;
  bool mArcConstraintVaries = false;
  int mArcConstraintShown = 0;
  double mSpinStep = 1.0;
  int mSpinLow = 0, mSpinHigh = 100, mSpinPosition = 0;
  bool mAllSpiral = false;
  bool mOrientable = false;
  int mLoaded = 0;
};
