// QorUiDlgWinAssemblyModify.h - selected window assemblies changed at once:
// style, width, height, rise and the sill or head height, each left alone
// where the assemblies differ until the user sets it; the width, height and
// rise labels coloured by how the values meet the style's design rules. And
// the command-line prompt beside the dialog.
#pragma once
#include <cstdint>

#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgElementModify.h"

class QorDbWindowAssembly;

class QorUiDlgWinAssemblyModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 2010;
  enum Control : int {
    kStyleCombo = 2883,
    kWidthBox = 2290,
    kHeightBox = 2123,
    kRiseBox = 2240,
    kVerticalBox = 2122,
    kHeadButton = 1265,
    kSillButton = 1266,
    kHeightLabel = 7000,
    kWidthLabel = 7078,
    kRiseLabel = 7035,
  };
  enum BoxMessage : UINT {
    kSizeChanged = 3024,
    kRiseChanged = 3025,
    kVerticalChanged = 3026,
  };
  /// The style's design-rule bits: it prescribes the height, width, rise.
  enum RuleBit : std::uint16_t {
    kRuleHeight = 0x1,
    kRuleWidth = 0x2,
    kRuleRise = 0x4,
  };

  explicit QorUiDlgWinAssemblyModify(const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = "WindowAssemblyModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  /// Writes what the user gave and the style unless the assemblies keep
  /// their own; a value one refuses is said, the others still go in.
  void applyToObject(KyDbObject* object) override;
  int askAtOpening(int) override { return hasMixedValues() ? 1 : 0; }
  int editInPropertyPalette() override;
  /// "*VARIES*" while what it would draw varies, else an assembly of the values.
  void drawInViewer(QorStreamKymo* stream) override;

  bool hasMixedValues() const;
  /// Whether the style shown has a rise; always while the styles differ.
  bool risePossible() const;
  /// The rise box and its label, enabled by whether a rise is possible.
  void updateRiseControls();
  /// The colour state of a rule's label (kRuleWidth ...): 0 plain (no rule,
  /// the style or the value varies), 1 the value meets the rule, 2 not.
  int ruleState(RuleBit rule) const;

  // What the prompt reads and sets.
  const QorStrObjIdList& styleList() const { return mStyleList; }
  const int* styleIndex() const { return &mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool styleVaries() const { return mStyleVaries; }
  /// The style to write into every assembly; `varies`: each keeps its own.
  void setStyle(KyDbObjectId id, bool varies);
  QorEditBoxDist& widthBox() { return mWidth; }
  QorEditBoxDist& heightBox() { return mHeight; }
  QorEditBoxDist& riseBox() { return mRise; }
  QorEditBoxDist& verticalBox() { return mVertical; }
  const QorEditBoxDist& verticalBox() const { return mVertical; }
  /// The vertical box shows the sill height (true) or the head height; a
  /// value shown is turned into the other.
  void setMeasureSill(bool sill);
  bool measuresSill() const { return mMeasureSill; }
  bool justificationVaries() const { return mJustificationVaries; }
  /// The picked assembly's values "Match" names; the head only when
  /// `head`, and then shown as the head height.
  struct MatchParts {
    bool style, width, height, rise, sill, head;
  };
  void matchFrom(QorDbWindowAssembly& assembly, const MatchParts& parts);
  /// Marks the dialog changed, shows its values and redraws the viewer.
  void changed();

private:
  void onStyleSelected();
  void onSizeChanged(bool rise);
  void onVerticalChanged();
  void onMeasureClicked(bool sill);
  /// The head (sill false) or sill height every assembly has; false when they differ.
  bool commonVertical(bool sill, double& value) const;
  /// The chosen style's design rules; kept when the style can't be read.
  void readRules();
  void redrawLabels();
  void showVariesEntry();

  QorUiComboExObject mStyleCombo;
  QorEditBoxDist mWidth, mHeight, mRise, mVertical;
  bool mStyleVaries = false;
  KyDbObjectId mStyleId;
  QorStrObjIdList mStyleList;
  int mStyleIndex = -1;
  double mLastWidth = 0.0, mLastHeight = 0.0, mLastRise = 0.0, mLastVertical = 0.0;
  bool mMeasureSill = true;
  bool mJustificationVaries = false;
  int mFirstJustification = 2;
  double mRuleHeight = 0.0, mRuleWidth = 0.0, mRuleRise = 0.0;
  std::uint16_t mRuleFlags = 0;
  int mLoaded = 0;
};

/// "-QorDoorWinAssemblyModify": the dialog's values by keyword; Enter applies them.
class QorUiPromptWinAssemblyModify : public QorUiPromptElementModify {
public:
  QorUiPromptWinAssemblyModify(const KyDbObjectIdArray& ids, bool showDialog);

  QorUiDlgWinAssemblyModify* assemblyDialog() const
  {
    return static_cast<QorUiDlgWinAssemblyModify*>(elementDialog());
  }
  void onDialogAction() override { onMatch(); }
  void onMatch();

protected:
  void updateKeywords() override;
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;

private:
  void onStyle();
  void onRise();
};

/// "-QorDoorWinAssemblyModify": selects window assemblies and runs the prompt on them.
void qorWinAssemblyModifyCommand();
