// QorUiDlgCustomGaCompCustom.h - the dialog in which one custom block entry
// of a grid assembly's display properties is edited: the component it
// attaches to (kind and name), whether it places a block and which, two
// flag triples with their coupling flag, a justification and an offset per
// axis, and for plan entries how the block shows.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxNames.h"
#include "QorGridAssemblyDispProps.h"
#include "QorRmWindows.h"
#include "QorUiComboExJustify.h"

/// The grid assembly or grid-assembly style whose display properties these
/// are (found up their owners); null for the drawing's defaults.
KyDbObjectId qorGaDisplayPropsOwner(const KyDbObject& dispProps);
/// The names of the components of the kind (0 infills other than styled
/// ones, 1 boundary edges, 2 internal edges) of the assembly or style `owner`
/// (an assembly drawn by its style's definition lists the style's); none for
/// a null or unreadable owner.
std::vector<std::string> qorGaComponentNames(KyDbObjectId owner, int kind);

/// Reads the entry when made and writes nothing until `applyToEntry`:
/// Cancel leaves it as it was. While it places a block, OK stays disabled
/// until one is chosen.
class QorUiDlgCustomGaCompCustom : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1957;
  static constexpr int kNameBox = 2162;
  static constexpr int kKindCombo = 2835;
  static constexpr int kEntryFlag = 1415;
  static constexpr int kPlaceBlock = 1381;
  static constexpr int kFlagsA[3] = {1432, 1433, 1434};
  static constexpr int kFlagsB[3] = {1397, 1398, 1399};
  static constexpr int kCoupling = 1390;
  static constexpr int kOffsetBoxes[3] = {2167, 2168, 2169};
  static constexpr int kJustifyCombos[3] = {2847, 2848, 2849};
  static constexpr int kDisplayCombo = 2836;
  static constexpr int kDisplayLabel = 3336;
  static constexpr int kChooseBlock = 1250;
  static constexpr int kBlockName = 6945;
  static constexpr int kChooseComponent = 1209;
  /// The labels of the Z justification and offset, hidden with them.
  static constexpr int kZLabels[2] = {3469, 3470};

  /// `owner`: the assembly or style whose components the entry may name
  /// (see `qorGaDisplayPropsOwner`); with none, no component is offered.
  QorUiDlgCustomGaCompCustom(CWnd* parent, const QorGaCustomBlockEntry& entry, bool planEntry,
                             KyDbObjectId owner = KyDbObjectId());

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  /// The dialog's values into the entry; the caller calls it after OK.
  void applyToEntry(QorGaCustomBlockEntry& entry) const;

private:
  void chooseBlock();
  void chooseComponent();
  /// The component button is offered while the owner has components of the kind.
  void enableChooseComponent();
  void showBlockName();
  void showControls();
  void enableControls();

  QorEditBoxSymbolName mName;
  CComboBox mKindCombo;
  CComboBox mDisplayCombo;
  QorUiComboExJustify mJustifyCombos[3];
  QorEditBoxDist mOffsetBoxes[3];
  int mEntryFlag = 0;
  int mPlaceBlock = 0;
  int mFlagsA[3] = {};
  int mFlagsB[3] = {};
  int mCoupling = 0;
  int mKind = 0;
  int mJustify[3] = {0, 0, 2};
  int mDisplayChoice = 0;
  KyDbObjectId mBlock;
  KyDbObjectId mOwner;
  bool mPlanEntry;
  bool mTwoDimensional;
};
