// QorUiDlgRailingModify.h - selected railings changed at once: their style,
// which of the six components they carry and, for railings on a stair, the
// anchor's offset, each left to every railing where they differ until the
// user sets it; a preview of the first railing. And the command-line prompt
// beside the dialog, whose keywords change the same values.
#pragma once
#include <array>
#include <string>

#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiCtrlCheckList.h"
#include "QorUiDlgElementModify.h"

class QorDbRailing;
class QorDbRailingStyle;

class QorUiDlgRailingModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 1988;
  enum Control : int {
    kStyleCombo = 2883,
    kOffsetBox = 2300,
    kOffsetCaption = 6943,
  };
  /// The components by index, each with its check box and railing bit.
  enum Component : int {
    kBalusters = 0,
    kMainPosts = 1,
    kSubPosts = 2,
    kBottomRail = 3,
    kHandrail = 4,
    kGuardrail = 5,
  };
  static constexpr int kComponentCount = 6;
  /// A component's value: off, on, or mixed where the railings differ.
  enum State : int { kOff = 0, kOn = 1, kMixed = 2 };
  /// `railsEditable` and `postsEditable`: the styles lock, let, or disagree.
  enum Editable : int { kLocked = 0, kEditable = 1, kStylesDisagree = 2 };
  /// What the offset box sends when a value was committed.
  static constexpr UINT kOffsetCommitted = 3024;

  /// The check box of a component index.
  static int checkOf(int index);
  /// The railing bit of a component index.
  static int bitOf(int index);

  explicit QorUiDlgRailingModify(const KyDbObjectIdArray& ids);
  ~QorUiDlgRailingModify() override;

  void defaultSectionName(std::string& out) const override { out = "RailingModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  /// Objects that are no railings are left out.
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// A copy of the first railing with the dialog's components and style,
  /// or "*VARIES*" while anything is mixed.
  void drawInViewer(QorStreamKymo* stream) override;
  int editInPropertyPalette() override;

  /// Reads the controls, keeps a guardrail or a handrail, enables each
  /// control as the styles allow and shows the values again.
  void updateControls();
  /// Component `index` on for a non-zero flag, else off; other indices ignored.
  void setCheckFromFlag(int index, bool flag);
  /// Enables the controls, marks the dialog modified and redraws the preview.
  void changed();

  int componentState(int index) const { return mState.at(std::size_t(index)); }
  void setComponentState(int index, int state) { mState.at(std::size_t(index)) = state; }
  QorEditBoxDist& offsetBox() { return mOffset; }
  const QorStrObjIdList& styleList() const { return mStyleList; }
  const int* styleIndex() const { return &mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool styleVaries() const { return mStyleVaries != 0; }
  /// The style written into every railing; `varies`: each keeps its own.
  void setStyle(KyDbObjectId id, bool varies);
  int railsEditable() const { return mRailsEditable; }
  int postsEditable() const { return mPostsEditable; }
  int anchorKind() const { return mAnchorKind; }
  bool anchorKindVaries() const { return mAnchorKindVaries; }
  /// Mixed components, style or offset: the preview shows the placeholder.
  bool hasMixedValues() const;

private:
  /// Locks and reference states from the style of a first railing or a choice.
  void takeStyle(const QorDbRailingStyle& style);
  /// The style's values into the components it locks.
  void takeLockedComponents();
  void setButtonStyles();
  void onComponentClicked();
  void onRailPairClicked(int index, int partner);
  void onStyleChosen();
  void onOffsetCommitted();
  /// The railing's component bits with the dialog's values: mixed ones kept,
  /// a guardrail or a handrail always.
  int flagsFor(int flags) const;

  std::array<QorUiCtrlCheckButton, kComponentCount> mChecks;
  QorEditBoxDist mOffset;
  QorUiComboExObject mStyleCombo;
  std::array<int, kComponentCount> mState{};
  std::array<int, kComponentCount> mLast{};
  double mLastOffset = 0.0;
  KyDbObjectId mStyleId;
  QorStrObjIdList mStyleList;
  int mStyleIndex = 0;
  int mStyleVaries = 0;
  std::string mStyleName = "Standard";
  int mAnchorKind = 0;
  bool mAnchorKindVaries = false;
  bool mOffsetLoaded = false;
  int mRailsEditable = kEditable;
  int mPostsEditable = kEditable;
};

/// The command line beside the dialog: Style, the five component switches,
/// Offset and Match; the dialog is made with the prompt and closed with it.
class QorUiPromptRailingModify : public QorUiPromptElementModify {
public:
  enum Keyword : int {
    kDialogButton,
    kStyle,
    kGuardrail,
    kHandrail,
    kBottomrail,
    kBalusters,
    kPosts,
    kOffset,
    kMatch
  };

  explicit QorUiPromptRailingModify(const KyDbObjectIdArray& ids, bool showDialog = false);

  /// Null once the dialog is gone.
  QorUiDlgRailingModify* railingDialog() const;
  void onDialogAction() override { onMatch(); }

private:
  QorUiPromptRailingModify(QorUiDlgRailingModify* dialog, bool showDialog);
  void updateKeywords() override;
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
  void onSwitch(int index);
  void onStyle();
  void onOffset();
  void onMatch();

  QorUiDlgRailingModify* mRailing;
};

/// "-QorRailingModify": the selected railings in the modify prompt beside
/// its dialog.
void qorRailingModifyCommandLine();
/// "QorRailingProps": the selected railings on the property palette.
void qorRailingPropsCommand();
