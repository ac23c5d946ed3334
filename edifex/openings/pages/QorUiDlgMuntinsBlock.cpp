// QorUiDlgMuntinsBlock.cpp - the muntins block dialog.
#include "QorUiDlgMuntinsBlock.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "KyWinCommCtrl.h"
#include "KyWinPaint.h"
#include "QorOpeningDisplay.h"
#include "QorShortcuts.h"
#include "QorStreamKymo.h"
#include "QorUiControlHelpers.h"

namespace {

// The texts handed to the boxes' constructors. The ids don't run in step with the box numbers, so
// one can't be computed from another.
constexpr unsigned kMuntinsCount1Label = 3557;
constexpr unsigned kMuntinsCount2Label = 3558;
constexpr unsigned kMuntinsDistance1Label = 3559;
constexpr unsigned kMuntinsDistance2Label = 3560;
constexpr unsigned kMuntinsCount3Label = 3562;
constexpr unsigned kMuntinsCount4Label = 3561;
constexpr unsigned kMuntinsDistance3Label = 3556;
constexpr unsigned kMuntinsDistance4Label = 3906;
constexpr unsigned kMuntinsDistance5Label = 3907;
/// The first two boxes' labels: spacings for patterns 5 and 6, else counts.
constexpr unsigned kMuntinsSpacingLabels[2] = {3551, 3552};
// In label order, first box then second, although the ids descend.
constexpr unsigned kMuntinsCountLabels[2] = {3554, 3553};
// The kind, variant and option texts are completed with the code's number, as the pattern text is.
constexpr unsigned kMuntinsKindText = 6963;
constexpr unsigned kMuntinsVariantText = 6964;
constexpr unsigned kMuntinsOptionText = 6965;
/// "Pattern %s", by code: the library names none of its patterns.
constexpr unsigned kMuntinsPatternText = 6955;

bool muntinsShapeIsOneOf(int shape, std::initializer_list<int> shapes)
{
  return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

} // namespace

// Edits a copy of the caller's block, which must outlive the dialog. The block's own name must not
// be in otherNames, or OK would refuse it unchanged. The mode is split over two radio groups: 0
// gives 0 and 0, 1 gives 1 and 0, 2 gives 1 and 1; readControls joins them again.
QorUiDlgMuntinsBlock::QorUiDlgMuntinsBlock(CWnd* parent, QorMuntinsBlock& block, bool isWindow,
                                           int sampleShape, std::vector<std::string> otherNames)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent), mBlock(block), mEdited(block),
      mIsWindow(isWindow), mSampleShape(sampleShape), mOtherNames(std::move(otherNames)),
      mName(block.name), mModeGroup1(block.blockMode == 0 ? 0 : 1),
      mModeGroup2(block.blockMode == 2 ? 1 : 0),
      mCount1Box(qorEdifexText(kMuntinsCount1Label).c_str(), QorEditBoxDist::kInRange),
      mCount2Box(qorEdifexText(kMuntinsCount2Label).c_str(), QorEditBoxDist::kInRange),
      mDistance1Box(qorEdifexText(kMuntinsDistance1Label).c_str(), QorEditBoxDist::kPositive),
      mDistance2Box(qorEdifexText(kMuntinsDistance2Label).c_str(), QorEditBoxDist::kPositive),
      mCount3Box(qorEdifexText(kMuntinsCount3Label).c_str(), QorEditBoxDist::kInRange),
      mCount4Box(qorEdifexText(kMuntinsCount4Label).c_str(), QorEditBoxDist::kInRange),
      mDistance3Box(qorEdifexText(kMuntinsDistance3Label).c_str(), QorEditBoxDist::kPositive),
      mDistance4Box(qorEdifexText(kMuntinsDistance4Label).c_str(), QorEditBoxDist::kPositive),
      mDistance5Box(qorEdifexText(kMuntinsDistance5Label).c_str(), QorEditBoxDist::kPositive),
      mSwitch1(block.switch1 != 0 ? 1 : 0), mSwitch2(block.switch2 != 0 ? 1 : 0)
{
  // Done before the lists are filled, since fillDoorLists looks for the block's variant among
  // those of its kind.
  if (!mIsWindow)
    mEdited.normaliseDoorPattern();
  // The counts show as whole numbers; the library keeps them in a byte.
  for (QorEditBoxDist* count : {&mCount1Box, &mCount2Box, &mCount3Box, &mCount4Box}) {
    count->units = 2;
    count->precision = 0;
    count->setRange(1.0, 255.0);
  }
  // Replaces the range set in the loop above: this count, unlike the other three, may be zero.
  mCount3Box.setRange(0.0, 255.0);
  // A window's rows stop at four.
  mCount4Box.setRange(1.0, mIsWindow ? 4.0 : 255.0);
  mCount1Box.setValue(mEdited.count1, false);
  mCount2Box.setValue(mEdited.count2, false);
  mCount3Box.setValue(mEdited.count3, false);
  mCount4Box.setValue(mEdited.count4, false);
  mDistance1Box.setValue(mEdited.distance1, false);
  mDistance2Box.setValue(mEdited.distance2, false);
  mDistance3Box.setValue(mEdited.distance3, false);
  mDistance4Box.setValue(mEdited.distance4, false);
  mDistance5Box.setValue(mEdited.distance5, false);
  // WindowProc answers this message by taking the values and redrawing, so an accepted entry shows
  // in the preview at once.
  for (QorEditBoxDist* box : {&mCount1Box, &mCount2Box, &mCount3Box, &mCount4Box, &mDistance1Box,
                              &mDistance2Box, &mDistance3Box, &mDistance4Box, &mDistance5Box})
    box->notifyMessage = kValueAccepted;
}

// Reads the dialog's mEdited on each call, so the handlers change the copy first and then call
// drawPreview.
void QorUiDlgMuntinsBlock::PreviewSource::draw(QorStreamKymo* stream)
{
  // A sample of the element's usual size, in the sample style's shape,
  // glazed with the edited block alone.
  QorOpeningLook look;
  look.kind = mDialog.mIsWindow ? QorOpeningDrawKind::kWindow : QorOpeningDrawKind::kDoor;
  if (mDialog.mIsWindow)
    look.width = look.height = 1200.0;
  look.shapeCode = mDialog.mSampleShape;
  look.muntins = {mDialog.mEdited};
  for (const QorOpeningModelPiece& piece : qorOpeningModel(look)) {
    // The null test stands before the push, so a skipped piece leaves no transform behind on the
    // stream.
    if (!piece.body || stream->pushModelTransform(piece.placement) != Kymo::eOk)
      continue;
    stream->body(*piece.body, nullptr);
    stream->popModelTransform();
  }
}

void QorUiDlgMuntinsBlock::createPreview()
{
  // In place of its frame, looking at the sample's face.
  auto preview = std::make_unique<QorGsViewer>(this, false, false, false, nullptr);
  // If the viewer can't be attached, mPreview stays null and the dialog runs without a preview.
  if (!preview->attachToDialogItem(kPreview, this))
    return;
  preview->setArcBallVisible(false);
  // The drawable keeps a pointer to mPreviewSource, so the source has to live as long as the
  // viewer does.
  auto drawable = std::make_unique<QorGsQorGeDrawable>(&mPreviewSource);
  drawable->setUseSource(true);
  preview->setDrawable(drawable.release());
  preview->initialize(KyDbObjectId(), QorGsViewer::classifyDirection(KyGeVector3d(0, -1, 0)), 0,
                      false, true);
  mPreview = std::move(preview);
}

// Called by each handler that changes what the sample shows; harmless while there is no viewer.
void QorUiDlgMuntinsBlock::drawPreview()
{
  if (!mPreview)
    return;
  mPreview->updateView();
  mPreview->syncViews();
  // Refreshed before the fit, which would otherwise use the extents of the sample drawn before.
  mPreview->recomputeExtents();
  mPreview->fitToExtents();
  ::InvalidateRect(mPreview->GetSafeHwnd(), nullptr, FALSE);
}

// Copies all nine boxes whichever one changed, so its callers needn't know the source of a change.
// It doesn't read the controls' text itself; OnOK runs the data exchange first.
void QorUiDlgMuntinsBlock::takeBoxValues()
{
  // The library keeps whole counts: the integer part is written.
  mEdited.count1 = int(std::trunc(mCount1Box.value()));
  // The fraction is cut off, not rounded: 3.7 is kept as 3.
  mEdited.count2 = int(std::trunc(mCount2Box.value()));
  mEdited.count3 = int(std::trunc(mCount3Box.value()));
  mEdited.count4 = int(std::trunc(mCount4Box.value()));
  mEdited.distance1 = mDistance1Box.value();
  mEdited.distance2 = mDistance2Box.value();
  mEdited.distance3 = mDistance3Box.value();
  mEdited.distance4 = mDistance4Box.value();
  mEdited.distance5 = mDistance5Box.value();
}

// Catches the message the boxes were given in the constructor. Everything else must go to the
// base, which dispatches the commands and notifications handled below.
LRESULT QorUiDlgMuntinsBlock::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueAccepted)
    return QorRmCDialog::WindowProc(message, wParam, lParam);
  takeBoxValues();
  drawPreview();
  return 1;
}

// Tells whether the inner bars' settings make sense for the sample. A door has no shape limit; a
// window needs one of the shapes for which patternsOffered lists patterns 2 and 3, so the two
// lists must agree.
bool QorUiDlgMuntinsBlock::shapeAllows() const
{
  return !mIsWindow || muntinsShapeIsOneOf(mSampleShape, {1, 2, 3});
}

// Lists the pattern codes in the order the combo shows them. For a window in mode 0, shape 2 gets
// 0 to 6, shape 3 gets all of these but 4, shape 7 gets 0, 1, 4, 5 and 6, and shape 4 gets 0, 1, 5
// and 6. In the other modes the shape doesn't matter.
std::vector<int> QorUiDlgMuntinsBlock::patternsOffered(bool isWindow, int mode, int sampleShape)
{
  if (!isWindow)
    return {0, 1, 2, 3, 5, 6};
  if (mode != 0)
    return {0, 1, 5, 6};
  std::vector<int> offered = {0, 1};
  if (muntinsShapeIsOneOf(sampleShape, {1, 2, 3}))
    offered.insert(offered.end(), {2, 3});
  if (muntinsShapeIsOneOf(sampleShape, {1, 2, 5, 7, 10}))
    offered.push_back(4);
  offered.insert(offered.end(), {5, 6});
  return offered;
}

// Returns a reference, so the pattern combo's handler also writes through it. A window keeps one
// pattern for mode 0 and another for modes 1 and 2, so switching modes doesn't overwrite the other
// choice. blockMode must be up to date before the call.
int& QorUiDlgMuntinsBlock::effectivePattern()
{
  return mIsWindow && mEdited.blockMode == 0 ? mEdited.windowPattern : mEdited.pattern;
}

void QorUiDlgMuntinsBlock::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  DDX_Text(dx, kNameBox, mName);
  // Each call names the first button of its group and exchanges the index of the checked one;
  // together the two indexes make the block mode.
  DDX_Radio(dx, kModeFirst, mModeGroup1);
  DDX_Radio(dx, kModeOneOrTwoFirst, mModeGroup2);
  DDX_Control(dx, kPatternCombo, mPatternCombo);
  qorDdxEditBox(dx, kCount1Box, mCount1Box);
  qorDdxEditBox(dx, kCount2Box, mCount2Box);
  qorDdxEditBox(dx, kDistance1Box, mDistance1Box);
  qorDdxEditBox(dx, kDistance2Box, mDistance2Box);
  qorDdxEditBox(dx, kCount3Box, mCount3Box);
  qorDdxEditBox(dx, kCount4Box, mCount4Box);
  qorDdxEditBox(dx, kDistance3Box, mDistance3Box);
  qorDdxEditBox(dx, kDistance4Box, mDistance4Box);
  qorDdxEditBox(dx, kDistance5Box, mDistance5Box);
  DDX_Control(dx, kOptionCombo, mOptionCombo);
  DDX_Control(dx, kDoorKindCombo, mDoorKindCombo);
  DDX_Control(dx, kDoorVariantCombo, mDoorVariantCombo);
  DDX_Check(dx, kSwitch1, mSwitch1);
  DDX_Check(dx, kSwitch2, mSwitch2);
}

BOOL QorUiDlgMuntinsBlock::OnInitDialog()
{
  // Runs the first data exchange, which attaches the combos; the lists below can't be filled
  // before it.
  QorRmCDialog::OnInitDialog();
  // A door block's mode 0 stays: its first group is not offered.
  qorUiHideControl(this, kModeFirst, !mIsWindow);
  qorUiHideControl(this, kModeSecond, !mIsWindow);
  for (int id : {kDoorKindLabel, kDoorKindCombo, kDoorVariantLabel, kDoorVariantCombo})
    qorUiHideControl(this, id, mIsWindow);
  // The up arrow counts up: a spin left at its default range would count down.
  for (int spin : kCountSpins)
    ::SendDlgItemMessage(m_hWnd, spin, UDM_SETRANGE32, 0, 255);
  fillPatterns();
  for (int option = 0; option < 2; ++option)
    mOptionCombo.AddString(qorEdifexText(kMuntinsOptionText, std::to_string(option)).c_str());
  // Item index and option are the same number, 0 or 1.
  mOptionCombo.SetCurSel(mEdited.patternOption);
  if (!mIsWindow) {
    // Item 0 stands for kind 2 and item 1 for kind 3; OnCommand and fillDoorLists count on this
    // shift of two.
    for (int kind : {2, 3})
      mDoorKindCombo.AddString(qorEdifexText(kMuntinsKindText, std::to_string(kind)).c_str());
    fillDoorLists();
  }
  enableControls();
  createPreview();
  drawPreview();
  return TRUE;
}

// Brings the name and the mode into mEdited. When the exchange fails, mEdited is left as it was.
// The boxes' values are taken separately, by takeBoxValues.
bool QorUiDlgMuntinsBlock::readControls()
{
  if (!UpdateData(TRUE))
    return false;
  mEdited.name = mName;
  // With the first group at 1, the second group picks 1 or 2. A door's first group is hidden and
  // keeps the index it was loaded with, so a door block in mode 0 stays in mode 0.
  mEdited.blockMode = mModeGroup1 == 0 ? 0 : 1 + (mModeGroup2 != 0 ? 1 : 0);
  return true;
}

BOOL QorUiDlgMuntinsBlock::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kNameBox && code == EN_CHANGE) {
    // The name is fetched at each keystroke because enableControls disables OK while it is empty.
    mName = GetDlgItemText(kNameBox);
    enableControls();
    return TRUE;
  }
  if (code == BN_CLICKED && (id == kModeFirst || id == kModeSecond || id == kModeOneOrTwoFirst ||
                             id == kModeOneOrTwoSecond)) {
    // The mode has to reach mEdited first: the patterns offered, the field effectivePattern refers
    // to and the controls' states all depend on it.
    readControls();
    fillPatterns();
    enableControls();
    drawPreview();
    return TRUE;
  }
  const bool chosen = code == CBN_SELCHANGE || code == CBN_SELENDOK;
  if (id == kPatternCombo && chosen) {
    if (const int index = mPatternCombo.GetCurSel(); index >= 0 && index < int(mPatterns.size())) {
      effectivePattern() = mPatterns[std::size_t(index)];
      if (!mIsWindow) {
        // Normalised before the lists are refilled, so that they show the kind and variant the
        // block now holds.
        mEdited.normaliseDoorPattern();
        fillDoorLists();
      }
    }
    enableControls();
    drawPreview();
    return TRUE;
  }
  if (id == kOptionCombo && chosen) {
    if (const int option = mOptionCombo.GetCurSel(); option == 0 || option == 1)
      mEdited.patternOption = option;
    drawPreview();
    return TRUE;
  }
  if (id == kDoorKindCombo && chosen) {
    if (const int index = mDoorKindCombo.GetCurSel(); index == 0 || index == 1) {
      // The old variant may not belong to the new kind, so the block is normalised again and the
      // variant list rebuilt before the redraw.
      mEdited.doorPatternKind = 2 + index;
      mEdited.normaliseDoorPattern();
      fillDoorLists();
      drawPreview();
    }
    return TRUE;
  }
  if (id == kDoorVariantCombo && chosen) {
    if (const int index = mDoorVariantCombo.GetCurSel();
        index >= 0 && index < int(mDoorVariants.size()))
      mEdited.doorPatternVariant = mDoorVariants[std::size_t(index)];
    drawPreview();
    return TRUE;
  }
  // Written straight into the copy for the preview's sake; mSwitch1 and mSwitch2 catch up at the
  // exchange in OnOK.
  if (code == BN_CLICKED && (id == kSwitch1 || id == kSwitch2)) {
    (id == kSwitch1 ? mEdited.switch1 : mEdited.switch2) = IsDlgButtonChecked(id) ? 1 : 0;
    drawPreview();
    return TRUE;
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

// Relies on kCountSpins listing the spins in the order of these boxes. Null for any other control,
// which sends its notification on to the base.
QorEditBoxDist* QorUiDlgMuntinsBlock::countBoxOfSpin(int spin)
{
  QorEditBoxDist* const boxes[] = {&mCount1Box, &mCount2Box, &mCount3Box, &mCount4Box};
  for (std::size_t i = 0; i < std::size(boxes); ++i)
    if (kCountSpins[i] == spin)
      return boxes[i];
  return nullptr;
}

BOOL QorUiDlgMuntinsBlock::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  QorEditBoxDist* box = header ? countBoxOfSpin(int(header->idFrom)) : nullptr;
  if (!box || header->code != UDN_DELTAPOS)
    return QorRmCDialog::OnNotify(wParam, lParam, result);
  // The box steps within its own range; the spin keeps no position of its own.
  const auto* step = reinterpret_cast<const NMUPDOWN*>(lParam);
  // A spin whose box is disabled changes nothing, but its notification still counts as handled.
  if (box->GetSafeHwnd() && box->IsWindowEnabled()) {
    // Steps from the whole part and stays in the box's range: 3.7 and a step of 1 give 4, while a
    // window's fourth count at 4 stays at 4.
    const double stepped = std::trunc(box->value()) + step->iDelta;
    box->setValue(std::clamp(stepped, box->lower(), box->upper()), true);
    box->showValue(nullptr);
    takeBoxValues();
    drawPreview();
  }
  *result = TRUE;
  // The nonzero result set above tells the up-down control not to move its own position, so the
  // box remains the one holder of the count.
  return TRUE;
}

// Rebuilds the list whenever the mode may have changed. mPatterns maps a combo index back to its
// code, so the two must be filled together.
void QorUiDlgMuntinsBlock::fillPatterns()
{
  mPatterns = patternsOffered(mIsWindow, mEdited.blockMode, mSampleShape);
  mPatternCombo.ResetContent();
  int selected = -1;
  for (std::size_t i = 0; i < mPatterns.size(); ++i) {
    mPatternCombo.AddString(
        qorEdifexText(kMuntinsPatternText, std::to_string(mPatterns[i])).c_str());
    if (mPatterns[i] == effectivePattern())
      selected = int(i);
  }
  // A stored pattern that isn't offered leaves the index at -1 and the combo blank: for a window
  // in mode 0, pattern 4 with shape 3. The pattern itself stays in the block until the user picks
  // another.
  mPatternCombo.SetCurSel(selected);
}

// Call it after normaliseDoorPattern. Kind 3 lists variants 0, 1, 3 and 4, and kind 2 lists 2 and
// 5; a variant left over from the other kind would find no item to select.
void QorUiDlgMuntinsBlock::fillDoorLists()
{
  // Each kind has its own variants; the block's was normalised into them.
  mDoorKindCombo.SetCurSel(mEdited.doorPatternKind - 2);
  mDoorVariants =
      mEdited.doorPatternKind == 3 ? std::vector<int>{0, 1, 3, 4} : std::vector<int>{2, 5};
  mDoorVariantCombo.ResetContent();
  for (std::size_t i = 0; i < mDoorVariants.size(); ++i) {
    mDoorVariantCombo.AddString(
        qorEdifexText(kMuntinsVariantText, std::to_string(mDoorVariants[i])).c_str());
    if (mDoorVariants[i] == mEdited.doorPatternVariant)
      mDoorVariantCombo.SetCurSel(int(i));
  }
}

// Derives every state anew from mEdited and mName, so it can be called after any change and in any
// order of clicks.
void QorUiDlgMuntinsBlock::enableControls()
{
  qorUiEnableControl(this, kModeOneOrTwoFirst, mEdited.blockMode != 0);
  qorUiEnableControl(this, kModeOneOrTwoSecond, mEdited.blockMode != 0);
  // The fourth count and its spin serve mode 2 alone.
  qorUiEnableControl(this, kCount4Box, mEdited.blockMode == 2);
  qorUiEnableControl(this, kCountSpins[3], mEdited.blockMode == 2);
  qorUiEnableControl(this, IDOK, !mName.empty());
  // A window's inner bars and their spacing follow its window pattern, and
  // only in mode 0; a door's follow its pattern.
  const int pattern = effectivePattern();
  // For a window this takes mode 0 and shape 1, 2 or 3; for a door it is true throughout. Pattern
  // 3 then opens the third distance, the option and the third count, pattern 2 the third count
  // alone.
  const bool patterned = shapeAllows() && (!mIsWindow || mEdited.blockMode == 0);
  qorUiEnableControl(this, kDistance3Box, patterned && pattern == 3);
  qorUiEnableControl(this, kOptionCombo, patterned && pattern == 3);
  qorUiEnableControl(this, kCount3Box, patterned && (pattern == 2 || pattern == 3));
  qorUiEnableControl(this, kCountSpins[2], patterned && (pattern == 2 || pattern == 3));
  if (!mIsWindow) {
    qorUiEnableControl(this, kDoorKindCombo, pattern == 2 || pattern == 3);
    qorUiEnableControl(this, kDoorVariantCombo, pattern == 2 || pattern == 3);
  }
  // Patterns 5 and 6 are spaced, not counted: their spacings take the
  // counts' places.
  const bool spaced = pattern == 5 || pattern == 6;
  // The boxes and their spins are swapped as a set, so no spin is left beside a hidden count.
  qorUiHideControl(this, kCount1Box, spaced);
  qorUiHideControl(this, kCount2Box, spaced);
  qorUiHideControl(this, kCountSpins[0], spaced);
  qorUiHideControl(this, kCountSpins[1], spaced);
  qorUiHideControl(this, kDistance4Box, !spaced);
  qorUiHideControl(this, kDistance5Box, !spaced);
  const unsigned* labels = spaced ? kMuntinsSpacingLabels : kMuntinsCountLabels;
  SetDlgItemText(kFirstLabel, qorEdifexText(labels[0]).c_str());
  SetDlgItemText(kSecondLabel, qorEdifexText(labels[1]).c_str());
}

// The name is checked before anything reaches the caller's block. An empty name can't get here
// through the button, which enableControls keeps disabled.
void QorUiDlgMuntinsBlock::OnOK()
{
  if (!readControls())
    return;
  // The match is exact, so names differing in case count as different. After the warning the
  // dialog stays open for another name.
  if (std::find(mOtherNames.begin(), mOtherNames.end(), mEdited.name) != mOtherNames.end()) {
    qorShowWarning(qorEdifexText(kNameTakenText).c_str());
    return;
  }
  // Follows the exchange in readControls, so a value typed last is in its box before it is copied.
  takeBoxValues();
  mEdited.switch1 = mSwitch1;
  mEdited.switch2 = mSwitch2;
  // Until this line the caller's block is untouched, which is what lets Cancel drop the changes.
  mBlock = mEdited;
  EndDialog(IDOK);
}
