// QorUiPpDispPropsStairPlanOther.cpp - the other settings of the stair plan
// display properties.
#include "QorUiPpDispPropsStairPlanOther.h"

#include <array>
#include <cmath>
#include <string>

#include "EdifexApp.h"
#include "KyDbBlockReference.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeTol.h"
#include "KyWinPaint.h"
#include "QorGeBulge.h"
#include "QorGeSegment2d.h"
#include "QorStairDispProps.h"
#include "QorStreamKymo.h"
#include "QorSymbolTables.h"
#include "QorUiControlHelpers.h"

// Edits part of a stair's plan display settings in a property page: values go from the display
// properties object into members, between the members and the controls, and back into each edited
// object. The members hold the state, because loading can happen before the window exists;
// OnInitDialog then fills the controls from them. Combo picks reach the members through
// onComboChosen, boxes and switches through DoDataExchange. The mark's preview is rebuilt by
// drawPreview, and for a block mark it draws the id held in the shared block cell, so that cell
// has to be left loaded with the selected row.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsStairPlanOther, QorUiPpObject)

namespace {

constexpr unsigned kStairPlanNoBlockText = 5832;
/// The mark shapes' entries: none, curved, zigzag, block.
constexpr std::array<unsigned, 4> kStairPlanMarkTexts = {6492, 6490, 6493, 6491};
// An entry's position is the member's value, here and in the two arrays below, so reordering the
// texts changes what a stored value shows: choice 1 at 0 shows text 6462, at 1 text 6461.
constexpr std::array<unsigned, 2> kStairPlanChoice1Texts = {6462, 6461};
constexpr std::array<unsigned, 3> kStairPlanChoice2Texts = {6460, 6459, 6458};
constexpr std::array<unsigned, 2> kStairPlanChoice3Texts = {7187, 7188};
/// Choice 2's value that leaves the part above the cut undrawn.
constexpr int kStairPlanAboveCutHidden = 2;

// The combo is emptied first, so a second call doesn't double the entries. A `selected` outside
// the entries leaves nothing chosen.
template <std::size_t N>
void fillStairPlanCombo(CComboBox& combo, const std::array<unsigned, N>& texts, int selected)
{
  combo.ResetContent();
  for (unsigned text : texts)
    combo.AddString(qorEdifexText(text).c_str());
  combo.SetCurSel(selected);
}

/// The box takes the later object's value or, when it differs, varies.
void compareStairPlanBox(QorEditBoxDist& box, double value, double tolerance)
{
  // The box keeps the value it has and only gains the mark; a later object that agrees again
  // doesn't clear it.
  if (std::abs(box.value() - value) > tolerance)
    box.varies = true;
}

/// The curved mark: an S of two arcs through (-1, 0), (0, 0) and (1, 0).
void stairPlanCurvedMark(QorGePolyline2d& curve)
{
  // Both arcs start at the middle and run outward with the same bulge, which makes each the
  // half-turn image of the other and so gives the S. If either arc can't be made, the curve gets
  // no segment at all rather than half a mark.
  const KyGePoint2d left(-1, 0), middle(0, 0), right(1, 0);
  KyGeCircArc2d first, second;
  if (qorArcFromBulge2d(middle, left, 2.0, first) != Kymo::eOk ||
      qorArcFromBulge2d(middle, right, 2.0, second) != Kymo::eOk)
    return;
  // The first arc was built from the middle to the left point; reversed, it ends at (0, 0), where
  // the second begins, and the curve runs on from left to right.
  first.reverseParam();
  curve.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(first)));
  curve.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(second)));
}

/// The zigzag mark: from (-1, 0) through (0, 0) to (1, 0), each half's
/// corner half a unit off the line, on opposite sides.
void stairPlanZigzagMark(QorGePolyline2d& curve)
{
  const KyGeVector2d along(1, 0);
  const KyGeVector2d across = along.perpVector();
  const KyGePoint2d start(-1, 0), middle(0, 0), end(1, 0);
  // With perpVector turning to the left, the points are (-1, 0), (-0.5, 0.5), (0, 0), (0.5, -0.5)
  // and (1, 0).
  curve.addPoints({start, start + along * 0.5 + across * 0.5, middle,
                   middle + along * 0.5 - across * 0.5, end});
}

} // namespace

void QorUiPpDispPropsStairPlanOther::BlockSource::draw(QorStreamKymo* stream)
{
  // The cell is asked at drawing time, so a new choice needs no new source. The no-block row has a
  // null id and draws nothing.
  if (mCell && !mCell->objectId().isNull())
    mCell->addGraphics(stream);
}

// Members are destroyed in reverse order of declaration: the viewer, whose drawable points at
// mBlockSource, goes before the source, and the source before the table that owns its cell. Keep
// that order in the class.
QorUiPpDispPropsStairPlanOther::~QorUiPpDispPropsStairPlanOther() = default;

void QorUiPpDispPropsStairPlanOther::drawPreview()
{
  // The mark builders append segments, so the previous mark has to go first. For no mark or a
  // block mark the curve stays empty.
  mPreviewCurve.deleteAllSegments();
  mPreviewShowsBlock = mMarkShape == kBlockMark;
  if (mMarkShape == 1)
    stairPlanCurvedMark(mPreviewCurve);
  else if (mMarkShape == 2)
    stairPlanZigzagMark(mPreviewCurve);
  // The curve and the block flag are set by now even without a viewer, so previewCurve() and
  // previewShowsBlock() answer before the window is made.
  if (!mPreview || !mPreviewDrawable)
    return;
  mPreviewDrawable->copyPolyline(mPreviewCurve);
  mPreviewDrawable->setUseSource(mPreviewShowsBlock);
  mPreview->updateView();
  mPreview->syncViews();
  mPreview->recomputeExtents();
  // Fitting comes after the extents are recomputed, so that the view is scaled to the new mark.
  mPreview->fitToExtents();
  ::InvalidateRect(mPreview->GetSafeHwnd(), nullptr, FALSE);
}

QorUiPpDispPropsStairPlanOther::QorUiPpDispPropsStairPlanOther()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0),
      mBox1(qorEdifexText(4086).c_str(), QorEditBoxDist::kNotNegative),
      mBox2(qorEdifexText(4085).c_str(), QorEditBoxDist::kNotNegative),
      mAngleBox(qorEdifexText(4084).c_str(), QorEditBoxAngle::kAnyAngle),
      mBox4(qorEdifexText(4083).c_str(), QorEditBoxDist::kNotNegative),
      mBox5(qorEdifexText(4082).c_str(), QorEditBoxDist::kNotNegative), mDimensionStyles(false),
      mBlockSource(nullptr)
{
  auto cell = std::make_unique<QorUiCellBlockTableRecord>();
  // The raw pointer is taken before the cell moves into the table, which owns it from then on; the
  // cell itself stays at the same address.
  mBlockCell = cell.get();
  mBlocks.addColumn(std::move(cell));
  // The source was built with a null cell in the initializer list, as the cell didn't exist yet.
  mBlockSource = BlockSource(mBlockCell);
  qorGetSymbolTableNames(KyDbDimStyleTableRecord::desc(), mDimensionStyles, false);
}

const QorEditBoxDist& QorUiPpDispPropsStairPlanOther::box(int id) const
{
  switch (id) {
  case kBox1:
    return mBox1;
  case kBox2:
    return mBox2;
  case kAngleBox:
    return mAngleBox;
  case kBox4:
    return mBox4;
  // Box 5 is also the answer for an id that belongs to no box.
  default:
    return mBox5;
  }
}

void QorUiPpDispPropsStairPlanOther::loadFromObject(KyDbObject* object)
{
  const auto* props = QorDbDispPropsStairPlan::cast(object);
  if (!props)
    return;
  // Later objects are only compared, box by box. Their combo and switch values aren't looked at,
  // so the page goes on showing the first object's.
  if (!isFirstObjectLoad()) {
    const double tol = KyGeContext::gTol.equalPoint();
    compareStairPlanBox(mBox1, props->planOtherDistance1(), tol);
    compareStairPlanBox(mBox2, props->planOtherDistance2(), tol);
    // The angle has a fixed tolerance of its own, since equalPoint is a tolerance for distances.
    compareStairPlanBox(mAngleBox, props->planOtherAngle(), 1e-8);
    compareStairPlanBox(mBox4, props->planOtherDistance4(), tol);
    compareStairPlanBox(mBox5, props->planOtherDistance5(), tol);
    return;
  }
  mBox1.setValue(props->planOtherDistance1(), false);
  mBox2.setValue(props->planOtherDistance2(), false);
  mAngleBox.setValue(props->planOtherAngle(), false);
  mBox4.setValue(props->planOtherDistance4(), false);
  mBox5.setValue(props->planOtherDistance5(), false);
  mDimensionStyle = props->dimensionStyle();
  mMarkShape = props->markShape();
  // With no rows in the table yet, this just stores the id; fillBlocks selects its row once the
  // page is shown.
  selectBlock(props->markBlock());
  mChoice1 = props->planOtherChoice1();
  mChoice2 = props->planOtherChoice2();
  mChoice3 = props->planOtherChoice3() ? 1 : 0;
  mFlag1 = props->planOtherFlag1() ? 1 : 0;
  mFlag2 = props->planOtherFlag2() ? 1 : 0;
  // Inverted here and again in applyToObject; change both together. An object flag of false gives
  // mFlag3 = 1, a checked switch, and is written back as false.
  mFlag3 = props->planOtherFlag3() ? 0 : 1;
  mFlag4 = props->planOtherFlag4() ? 1 : 0;
}

void QorUiPpDispPropsStairPlanOther::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsStairPlan::cast(object);
  if (!props)
    return;
  // Each box writes only when its value was changed, so in a multiple edit the objects keep their
  // differing values.
  if (mBox1.isValueChanged())
    props->setPlanOtherDistance1(mBox1.value());
  if (mBox2.isValueChanged())
    props->setPlanOtherDistance2(mBox2.value());
  if (mAngleBox.isValueChanged())
    props->setPlanOtherAngle(mAngleBox.value());
  if (mBox4.isValueChanged())
    props->setPlanOtherDistance4(mBox4.value());
  if (mBox5.isValueChanged())
    props->setPlanOtherDistance5(mBox5.value());
  props->setDimensionStyle(mDimensionStyle);
  props->setMarkShape(mMarkShape);
  props->setMarkBlock(mBlock);
  props->setPlanOtherChoice1(mChoice1);
  props->setPlanOtherChoice2(mChoice2);
  props->setPlanOtherChoice3(mChoice3 == 1);
  props->setPlanOtherFlag1(mFlag1 == 1);
  props->setPlanOtherFlag2(mFlag2 == 1);
  props->setPlanOtherFlag3(mFlag3 != 1);
  props->setPlanOtherFlag4(mFlag4 == 1);
}

void QorUiPpDispPropsStairPlanOther::onAddedToSheet()
{
  if (!isMultipleObjectEdit())
    return;
  // The list needs one element type, hence the cast of the angle box to its base.
  for (QorEditBoxDist* box :
       {&mBox1, &mBox2, static_cast<QorEditBoxDist*>(&mAngleBox), &mBox4, &mBox5})
    box->allowVaries = true;
}

void QorUiPpDispPropsStairPlanOther::DoDataExchange(CDataExchange* dx)
{
  // Only the boxes and switches exchange values here. The combos are merely attached to their
  // controls; their selections are set in OnInitDialog and read in onComboChosen.
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kBox1, mBox1);
  qorDdxEditBox(dx, kBox2, mBox2);
  qorDdxEditBox(dx, kAngleBox, mAngleBox);
  qorDdxEditBox(dx, kBox4, mBox4);
  qorDdxEditBox(dx, kBox5, mBox5);
  DDX_Control(dx, kDimensionStyleCombo, mDimensionStyleCombo);
  DDX_Control(dx, kMarkShapeCombo, mMarkShapeCombo);
  DDX_Control(dx, kChoice1Combo, mChoice1Combo);
  DDX_Control(dx, kChoice2Combo, mChoice2Combo);
  DDX_Control(dx, kChoice3Combo, mChoice3Combo);
  DDX_Control(dx, kBlockCombo, mBlockCombo);
  DDX_Check(dx, kFlag1, mFlag1);
  DDX_Check(dx, kFlag2, mFlag2);
  DDX_Check(dx, kFlag3, mFlag3);
  DDX_Check(dx, kFlag4, mFlag4);
}

BOOL QorUiPpDispPropsStairPlanOther::OnInitDialog()
{
  // The base call comes first: it runs the data exchange that attaches the combos filled below.
  QorUiPpObject::OnInitDialog();
  int style = 0;
  // A style missing from the list shows the first entry, but mDimensionStyle keeps its id, and
  // that id is what applyToObject writes until the user picks another.
  if (!mDimensionStyles.findId(mDimensionStyle, style))
    style = 0;
  qorUiFillComboFromList(&mDimensionStyleCombo, mDimensionStyles, style);
  fillStairPlanCombo(mMarkShapeCombo, kStairPlanMarkTexts, mMarkShape);
  // The preview in place of its frame, seen from above.
  auto preview = std::make_unique<QorGsViewer>(this, false, false, false, nullptr);
  // When the viewer can't be attached, mPreview stays null and the page works without a picture.
  if (preview->attachToDialogItem(kPreview, this)) {
    preview->setArcBallVisible(false);
    auto drawable = std::make_unique<QorGsQorGeDrawable>(&mBlockSource);
    // The pointer is kept before ownership passes to the viewer, because drawPreview needs the
    // drawable later.
    mPreviewDrawable = drawable.get();
    preview->setDrawable(drawable.release());
    preview->initialize(KyDbObjectId(), QorGsViewer::classifyDirection(KyGeVector3d(0, 0, 1)), 0,
                        false, true);
    mPreview = std::move(preview);
  }
  // The combo needs its table before fillBlocks, which ends by filling the combo from it.
  mBlockCombo.setTable(&mBlocks);
  fillBlocks();
  fillStairPlanCombo(mChoice1Combo, kStairPlanChoice1Texts, mChoice1);
  fillStairPlanCombo(mChoice2Combo, kStairPlanChoice2Texts, mChoice2);
  fillStairPlanCombo(mChoice3Combo, kStairPlanChoice3Texts, mChoice3);
  drawPreview();
  enableControls();
  return TRUE;
}

void QorUiPpDispPropsStairPlanOther::setMarkShape(int shape)
{
  mMarkShape = shape;
  // SetCurSel sends no selection message, so onComboChosen doesn't run for this change. Without a
  // window only the member is set.
  if (mMarkShapeCombo.GetSafeHwnd())
    mMarkShapeCombo.SetCurSel(shape);
}

void QorUiPpDispPropsStairPlanOther::fillBlocks()
{
  mBlocks.removeAllRows();
  // A row takes the id the cell holds when it is inserted, so the cell is cleared for the no-block
  // row and set before each insertion below.
  mBlockCell->setObjectId(KyDbObjectId());
  mBlocks.insertRow(0, qorEdifexText(kStairPlanNoBlockText));
  KyDbObjectIdArray ids;
  qorGetBlockRecordIds(ids, true, true, true, true);
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead); block) {
      mBlockCell->setObjectId(id);
      mBlocks.insertRow(mBlocks.rowCount(), block->getName());
    }
  // The loop left the cell on the last block; this brings back the page's own. If that block is no
  // longer listed, mBlock becomes null.
  selectBlock(mBlock);
}

void QorUiPpDispPropsStairPlanOther::selectBlock(KyDbObjectId block)
{
  mBlocks.setCurrentRow(-1);
  // Loading a row overwrites the cell, so after the loop it holds the last row's id, not the
  // match; selectedBlock() loads the right row again. A null `block` matches row 0.
  for (int row = 0; row < mBlocks.rowCount(); ++row) {
    mBlocks.loadRow(row);
    if (mBlockCell->objectId() == block)
      mBlocks.setCurrentRow(row);
  }
  mBlockCombo.fill();
  // Before the rows are there (the page not shown yet) the block is kept as
  // it is; after, the block is the selected row's.
  mBlock = mBlocks.rowCount() > 0 ? selectedBlock() : block;
}

// More than a getter: it leaves the cell holding the returned id, which is what the preview draws.
KyDbObjectId QorUiPpDispPropsStairPlanOther::selectedBlock()
{
  if (mBlocks.currentRow() < 0 || mBlocks.currentRow() >= mBlocks.rowCount())
    mBlockCell->setObjectId(KyDbObjectId());
  else
    mBlocks.loadRow(mBlocks.currentRow());
  return mBlockCell->objectId();
}

LRESULT QorUiPpDispPropsStairPlanOther::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // One pick can send both notifications, so onComboChosen has to bear being called twice.
  if (message == WM_COMMAND && (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE))
    onComboChosen(LOWORD(wParam));
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (LOWORD(wParam) == kFlag1 || LOWORD(wParam) == kFlag2 || LOWORD(wParam) == kFlag3)) {
    // The switches are read into the members first, as enableControls looks only at the members.
    UpdateData(TRUE);
    enableControls();
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

void QorUiPpDispPropsStairPlanOther::onComboChosen(int id)
{
  // With no selection GetCurSel gives -1, and the member keeps its value.
  const auto chosen = [](CComboBox& combo, int& value) {
    if (const int index = combo.GetCurSel(); index >= 0)
      value = index;
  };
  QorRmCString name;
  switch (id) {
  case kDimensionStyleCombo:
    mDimensionStyles.getAt(mDimensionStyleCombo.GetCurSel(), name, mDimensionStyle);
    break;
  case kMarkShapeCombo:
    chosen(mMarkShapeCombo, mMarkShape);
    drawPreview();
    enableControls();
    break;
  case kBlockCombo:
    // Combo entries and table rows share their numbering, so entry 0 is the no-block row and gives
    // a null id.
    mBlocks.setCurrentRow(mBlockCombo.GetCurSel());
    mBlock = selectedBlock();
    drawPreview();
    break;
  case kChoice1Combo:
    chosen(mChoice1Combo, mChoice1);
    break;
  case kChoice2Combo:
    chosen(mChoice2Combo, mChoice2);
    enableControls();
    break;
  case kChoice3Combo:
    chosen(mChoice3Combo, mChoice3);
    break;
  default:
    break;
  }
}

void QorUiPpDispPropsStairPlanOther::enableControls()
{
  // With choice 2 at 2, flags 1 and 2 and the companion are all off. At 0 or 1 both flags are on,
  // and the companion follows flag 1.
  const bool aboveCutDrawn = mChoice2 != kStairPlanAboveCutHidden;
  qorUiEnableControl(this, kBlockCombo, mMarkShape == kBlockMark);
  qorUiEnableControl(this, kFlag1, aboveCutDrawn);
  qorUiEnableControl(this, kFlag2, aboveCutDrawn);
  qorUiEnableControl(this, kFlag1Companion, aboveCutDrawn && mFlag1 == 1);
  qorUiEnableControl(this, kBox1, mFlag3 == 1);
}
