// QorUiDlgCurtainWallModify.h - selected curtain walls changed at once: style
// and base height, each left alone where the curtain walls differ until the
// user sets it; the height's label coloured by how the height compares with
// the chosen style's own. And the command-line prompt beside the dialog.
#pragma once
#include <cstdint>

#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgElementModify.h"

class QorDbCurtainWallLayout;

class QorUiDlgCurtainWallModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 1956;
  enum Control : int {
    kStyleCombo = 2883,
    kHeightBox = 2123,
    /// The height's label, coloured by the comparison with the style's height.
    kHeightLabel = 6996,
  };
  /// What the height box sends when its value was committed.
  static constexpr UINT kBoxChanged = 3024;
  /// Bit 0 of the style flags: the chosen style carries a height of its own.
  static constexpr std::uint16_t kStyleHasHeight = 0x1;

  explicit QorUiDlgCurtainWallModify(const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = "CurtainWallModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  /// Writes the height when the user gave one and the style unless the
  /// curtain walls keep their own; a value one refuses is said.
  void applyToObject(KyDbObject* object) override;
  int askAtOpening(int) override { return hasMixedValues() ? 1 : 0; }
  /// Shows the property palette with the selected curtain walls on it.
  int editInPropertyPalette() override;
  /// "*VARIES*" while style or height vary, else a sample curtain wall of
  /// the values three times its default height long.
  void drawInViewer(QorStreamKymo* stream) override;

  bool hasMixedValues() const;
  /// The comparison state of the height's label: 0 plain (no style height),
  /// 1 equal within 1e-8, 2 different; 0 as well while anything varies.
  int heightState() const;

  // What the prompt reads and sets.
  const QorStrObjIdList& styleList() const { return mStyleList; }
  const int* styleIndex() const { return &mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool styleVaries() const { return mStyleVaries; }
  double styleHeight() const { return mStyleHeight; }
  std::uint16_t styleFlags() const { return mStyleFlags; }
  /// The style to write into every curtain wall; `varies`: each keeps its own.
  void setStyle(KyDbObjectId id, bool varies);
  QorEditBoxDist& heightBox() { return mHeight; }
  const QorEditBoxDist& heightBox() const { return mHeight; }
  /// The picked curtain wall's style, height or both, as "Match" names them.
  void matchFrom(const QorDbCurtainWallLayout& wall, bool style, bool height);
  /// Marks the dialog changed, shows its values and redraws the viewer.
  void changed();

private:
  void fillStyleCombo();
  void onStyleSelected();
  void onHeightChanged();
  /// The chosen style's flags and height; kept when the style can't be read.
  void readStyleHeight();

  QorUiComboExObject mStyleCombo;
  QorEditBoxDist mHeight;
  int mStyleIndex = -1;
  bool mStyleVaries = false;
  KyDbObjectId mStyleId;
  QorStrObjIdList mStyleList;
  double mStyleHeight = 0.0;
  std::uint16_t mStyleFlags = 0;
  double mLastHeight = 0.0;
  int mLoaded = 0;
};

/// "-QorCurtainWallModify": the dialog's values by keyword; Enter applies them.
class QorUiPromptCurtainWallModify : public QorUiPromptElementModify {
public:
  QorUiPromptCurtainWallModify(const KyDbObjectIdArray& ids, bool showDialog);

  QorUiDlgCurtainWallModify* curtainWallDialog() const
  {
    return static_cast<QorUiDlgCurtainWallModify*>(elementDialog());
  }
  void onDialogAction() override { onMatch(); }
  void onStyle();
  void onHeight();
  void onMatch();

protected:
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
};

/// "-QorCurtainWallModify": selects curtain walls and runs the prompt on them.
void qorCurtainWallModifyCommand();
