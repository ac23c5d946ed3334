// QorUiPpDispPropsOpeningBase.h - the page of the display properties of
// doors, windows and plain openings: the block-list switch, the open
// percentage drawn and the custom blocks drawn instead of components.
#pragma once
#include <vector>

#include "KyRxClass.h"
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

class QorDbDispPropsOpening;

/// Which display properties the page edits: door plan (0), door model (1),
/// window plan (3), window model (4), plain opening (6). Kinds 2 and 5 are
/// the door's and window's further representations, which the library
/// doesn't have; the page keeps them for the flags they would show.
enum QorOpeningPageKind : int {
  kQorOpeningPageDoorPlan = 0,
  kQorOpeningPageDoorModel = 1,
  kQorOpeningPageDoorOther = 2,
  kQorOpeningPageWindowPlan = 3,
  kQorOpeningPageWindowModel = 4,
  kQorOpeningPageWindowOther = 5,
  kQorOpeningPagePlain = 6,
};

/// The kind of the display properties, -1 for an object of another class.
int qorOpeningPageKindOf(const KyDbObject* object);

/// Every object loaded overwrites the page, so the last one's values show;
/// OK writes them into all. The blocks are edited at once on the last one.
class QorUiPpDispPropsOpeningBase : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsOpeningBase)
public:
  static constexpr UINT kTemplate = 2723;
  static constexpr int kBlockListSwitch = 1325;
  static constexpr int kOpenPercentFlag = 1408;
  static constexpr int kDoorFlag = 1388;
  static constexpr int kRepresentationFlag = 1417;
  static constexpr int kSecondSwitch = 1480;
  static constexpr int kBlockList = 2360;
  static constexpr int kOpenPercentBox = 2170;
  static constexpr int kAddButton = 1175;
  static constexpr int kEditButton = 1191;
  static constexpr int kRemoveButton = 1225;
  static constexpr UINT kDoorHelp = 7327;
  static constexpr UINT kPlainHelp = 7328;
  static constexpr UINT kWindowHelp = 7329;

  QorUiPpDispPropsOpeningBase();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override {}
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int kind() const { return mKind; }
  int selection() const { return mSelection; }
  const QorEditBoxDist& openPercentBox() const { return mOpenPercentBox; }

private:
  void onAddBlock();
  void onEditBlock();
  void onRemoveBlock();
  void fillBlockList();
  /// The index among the display properties' blocks of the row chosen in
  /// the list, -1 for none.
  int selectedBlock() const;
  /// Whether the display properties' representation is no model: their
  /// blocks take a plan mode.
  bool drawsAPlan() const;
  void showControls();
  void enableControls();

  int mBlockListSwitch = 0;
  int mOpenPercentFlag = 0;
  int mDoorFlag = 0;
  int mRepresentationFlag = 0;
  int mSecondSwitch = 1;
  CListBox mBlockList;
  QorEditBoxDist mOpenPercentBox;
  int mKind = kQorOpeningPageDoorPlan;
  /// The row chosen in the list, -1 for none.
  int mSelection = -1;
  /// For each row of the list the index of its block: a block whose
  /// definition is gone has no row.
  std::vector<int> mShownBlocks;
  /// The object loaded last, which the block buttons edit; the sheet's
  /// transaction keeps it open while the page lives.
  QorDbDispPropsOpening* mCurrent = nullptr;
  /// The representation class of the object loaded last; null when unknown.
  const KyRxClass* mRepClass = nullptr;
};
