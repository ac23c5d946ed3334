// QorUiPpDispPropsStairPlanOther.h - the page of the stair plan display
// properties with its other settings: five values, the dimension style, the
// break mark's shape and block, three choices and four switches.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorGePolyline2d.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorStrObjIdList.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlCellControls.h"
#include "QorUiPp.h"

/// The first selected object loads everything; a later one whose value
/// differs marks that box as varying, which then writes nothing. The combos
/// and switches go to every object.
class QorUiPpDispPropsStairPlanOther : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsStairPlanOther)
public:
  static constexpr UINT kTemplate = 2730;
  static constexpr int kBox1 = 2060;
  static constexpr int kBox2 = 2059;
  static constexpr int kAngleBox = 2058;
  static constexpr int kBox4 = 2033;
  static constexpr int kBox5 = 2032;
  static constexpr int kDimensionStyleCombo = 1293;
  static constexpr int kMarkShapeCombo = 2878;
  static constexpr int kChoice1Combo = 2874;
  static constexpr int kChoice2Combo = 2873;
  static constexpr int kChoice3Combo = 2875;
  static constexpr int kBlockCombo = 2877;
  static constexpr int kFlag1 = 1462;
  static constexpr int kFlag2 = 1345;
  /// Shown as the inverse of the object's flag 3; turns box 1 on.
  static constexpr int kFlag3 = 7297;
  static constexpr int kFlag4 = 7351;
  /// On while choice 2 is not 2 and flag 1 is set.
  static constexpr int kFlag1Companion = 7057;
  /// The place of the mark's preview.
  static constexpr int kPreview = 3352;
  /// A mark shape whose mark is the chosen block.
  static constexpr int kBlockMark = 3;

  QorUiPpDispPropsStairPlanOther();
  ~QorUiPpDispPropsStairPlanOther() override;

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int markShape() const { return mMarkShape; }
  void setMarkShape(int shape);
  KyDbObjectId block() const { return mBlock; }
  const QorEditBoxDist& box(int id) const;
  /// What the preview last showed: the mark's curve (none for no mark or a
  /// block mark), and whether it drew the block.
  const QorGePolyline2d& previewCurve() const { return mPreviewCurve; }
  bool previewShowsBlock() const { return mPreviewShowsBlock; }

private:
  /// The block of the chosen row, drawn for a block mark's preview.
  class BlockSource : public QorGsDrawSource {
  public:
    explicit BlockSource(QorUiCellBlockTableRecord* cell) : mCell(cell) {}
    void draw(QorStreamKymo* stream) override;

  private:
    QorUiCellBlockTableRecord* mCell;
  };
  /// Selects the rows of the block (none when absent; the last match stays);
  /// the page's block is then the selected row's (null for none).
  void selectBlock(KyDbObjectId block);
  /// The block of the selected row; null when none is.
  KyDbObjectId selectedBlock();
  /// The mark of the mark shape drawn anew; nothing before the viewer is there.
  void drawPreview();
  void onComboChosen(int id);
  void fillBlocks();
  void enableControls();

  QorEditBoxDist mBox1;
  QorEditBoxDist mBox2;
  QorEditBoxAngle mAngleBox;
  QorEditBoxDist mBox4;
  QorEditBoxDist mBox5;
  CComboBox mDimensionStyleCombo;
  CComboBox mMarkShapeCombo;
  CComboBox mChoice1Combo;
  CComboBox mChoice2Combo;
  CComboBox mChoice3Combo;
  QorUiCtrlComboBoxForCell mBlockCombo;
  int mFlag1 = 0;
  int mFlag2 = 0;
  int mFlag3 = 1;
  int mFlag4 = 0;
  QorStrObjIdList mDimensionStyles;
  /// The block rows: the no-block row first, with a null id; the cell, the
  /// table's, holds the id of the row loaded.
  QorUiCellTable mBlocks;
  QorUiCellBlockTableRecord* mBlockCell = nullptr;
  KyDbObjectId mDimensionStyle;
  KyDbObjectId mBlock;
  int mMarkShape = 1;
  int mChoice1 = 0;
  int mChoice2 = 2;
  int mChoice3 = 1;
  QorGePolyline2d mPreviewCurve;
  bool mPreviewShowsBlock = false;
  BlockSource mBlockSource{nullptr};
  /// Made when the page's window is; it owns the drawable.
  std::unique_ptr<QorGsViewer> mPreview;
  QorGsQorGeDrawable* mPreviewDrawable = nullptr;
};
