// QorUiDlgDimWizardLineArrow.h - page 2 of the dimension style wizard: the
// two arrowheads and three lengths of the display set's host style, an
// arrowhead either a standard one or a user block picked in the chooser.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "QorUiDlgDimWizard.h"

/// Lists the drawing's ordinary blocks (no layout, reference, dependent,
/// anonymous or underscore-named one) for a user arrowhead.
class QorUiDlgDimWizardArrowheadBlock : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 28644;
  static constexpr int kBlockCombo = 28757;
  explicit QorUiDlgDimWizardArrowheadBlock(CWnd* parent);

  /// 2 when no block was chosen (outputs untouched), else 0.
  int getSelectedBlock(KyDbObjectId& id, std::string& name) const;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  void onBlockChosen();

  CComboBox mBlocks;
  std::vector<KyDbObjectId> mBlockIds;
  KyDbObjectId mChosenId;
  std::string mChosenName;

  DECLARE_MESSAGE_MAP()
};

class QorUiDlgDimWizardLineArrow : public QorUiDlgDimWizardValuePage {
public:
  static constexpr UINT kTemplate = 28646;
  enum Control : int {
    kSetCombo = 28761,
    kArrow1Combo = 28755,
    kArrow2Combo = 28756,
    kLength1Box = 28668,
    kLength2Box = 28675,
    kLength3Box = 28669,
    kLength1Spin = 28787,
  };
  /// Recently used user blocks carry this plus their number in the page's
  /// table of blocks, apart from the standard items' numbers and the user entry's -1.
  static constexpr INT_PTR kUserBlockCargo = 1000;

  QorUiDlgDimWizardLineArrow(CWnd* parent, QorDimStyleWizardData* data,
                             const KyDbObjectId* currentSet);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  /// What the page keeps of one arrowhead selector.
  struct Arrowhead {
    CKyUiArrowHeadComboBox combo;
    int selected = 0;
    KyDbObjectId userBlock;
    std::string userName;
  };
  using BlockSetter = Kymo::ErrorStatus (QorDimStyleWizardData::*)(KyDbObjectId,
                                                                   const std::string&);
  void refresh() override;
  void fillArrowheadTables();
  void showArrowhead(Arrowhead& arrow, const std::string& blockName);
  void onArrowChosen(Arrowhead& arrow, BlockSetter set);
  void onArrow1();
  void onArrow2();
  void onLength1();
  void onLength2();
  void onLength3();
  void onLength1Spin(NMHDR* header, LRESULT* result);
  /// The cargo of a user block, numbered in the page's table.
  INT_PTR cargoOf(KyDbObjectId block);

  Arrowhead mArrows[2];
  QorEditBoxDist mLength1, mLength2, mLength3;
  int mUserEntry = 0;
  double mLength3Kept = 0.0;
  bool mLength3Unset = false;
  std::map<int, std::string> mBlockNames;
  std::map<std::string, std::string> mDisplayTexts;
  std::vector<KyDbObjectId> mUserBlocks;

  DECLARE_MESSAGE_MAP()
};
