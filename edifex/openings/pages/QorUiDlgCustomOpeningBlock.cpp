// QorUiDlgCustomOpeningBlock.cpp - the custom opening block dialog.
#include "QorUiDlgCustomOpeningBlock.h"

#include <algorithm>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "KyDbSymbolTable.h"
#include "KyWinPaint.h"
#include "QorDbAccessUtils.h"
#include "QorOpeningDisplay.h"
#include "QorStreamKymo.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiPpDispPropsOpeningBase.h"

namespace {

/// The component names, by component.
constexpr unsigned kCustomBlockComponentTexts[kQorOpeningPartCount] = {6947, 6948, 6949, 6950,
                                                                       6951, 6952, 6953, 6954};

// The order here is the component combo's order, and OnCommand turns a combo index back into a
// component through the same list. The first entry is also the fallback for a block whose
// component isn't offered, so the list must not be empty.
std::vector<int> customBlockComponentsOf(int pageKind)
{
  if (pageKind == kQorOpeningPagePlain)
    return {kQorOpeningPartFrame, kQorOpeningPartStop, kQorOpeningPartOutline};
  std::vector<int> all;
  for (int part = 0; part < kQorOpeningPartCount; ++part)
    all.push_back(part);
  return all;
}

/// The block's justification code of each combo item, per axis.
constexpr int kCustomBlockJustifyCodes[3][3] = {{0, 2, 1}, {3, 2, 4}, {5, 6, 7}};
/// The item shown for a code outside an axis's list.
constexpr int kCustomBlockJustifyDefault[3] = {0, 0, 2};
/// The names of the plan modes, by mode.
constexpr unsigned kCustomBlockModeTexts[4] = {1806, 1883, 1881, 1882};
// Texts for the x, y and z offset boxes, in the axis order that mOffsetBoxes and kOffsetBoxes
// share.
constexpr unsigned kCustomBlockOffsetTexts[3] = {6960, 6961, 6962};

// Turns a stored code into the combo item of its axis; OnOK goes the other way through the same
// table. Code 4 on axis 1 gives item 2. Code 0 isn't in axis 2's list, so it shows as item 2, and
// OK then writes that item's code, 7.
int customBlockJustifyIndex(int axis, int code)
{
  for (int i = 0; i < 3; ++i)
    if (kCustomBlockJustifyCodes[axis][i] == code)
      return i;
  return kCustomBlockJustifyDefault[axis];
}

// Decides which attachments the dialog offers. A page kind without a case here, such as a door's
// plan, becomes kOtherBlock, which offers none and has all the attachment controls hidden.
int customBlockKindOf(int pageKind)
{
  switch (pageKind) {
  case kQorOpeningPageDoorModel:
  case kQorOpeningPageDoorOther:
    return QorUiDlgCustomOpeningBlock::kDoorBlock;
  case kQorOpeningPageWindowModel:
  case kQorOpeningPageWindowOther:
    return QorUiDlgCustomOpeningBlock::kWindowBlock;
  case kQorOpeningPagePlain:
    return QorUiDlgCustomOpeningBlock::kOpeningBlock;
  default:
    return QorUiDlgCustomOpeningBlock::kOtherBlock;
  }
}

/// The attachment's codes for its two sub-choices; none where the kind of
/// block doesn't offer it.
struct CustomBlockAttachment {
  // Indexed by sub-choice: the first code for sub-choice 0, the second for sub-choice 1.
  int codes[2];
};
// Rows follow the order of kAttachButtons. Codes 3 and 4 each stand in two rows, so a code can't
// be read without the block's kind: 4 is row 1, second choice, for a window block, but row 3,
// first choice, for a door block.
constexpr CustomBlockAttachment kCustomBlockAttachments[4] = {
    {{1, 2}}, {{3, 4}}, {{3, 5}}, {{4, 6}}};

// Keeps the shared codes apart: the window's row 1 and the door's rows 2 and 3 are not offered to
// the same kind of block. Any other attachKind, the -1 of an empty radio group included, is
// refused.
bool customBlockOffers(int blockKind, int attachKind)
{
  switch (blockKind) {
  case QorUiDlgCustomOpeningBlock::kDoorBlock:
    return attachKind == 0 || attachKind == 2 || attachKind == 3;
  case QorUiDlgCustomOpeningBlock::kWindowBlock:
    return attachKind == 0 || attachKind == 1;
  case QorUiDlgCustomOpeningBlock::kOpeningBlock:
    return attachKind == 0;
  default:
    return false;
  }
}

/// Codes 4 to 6 carry a number; which one of the window's and doors' codes.
bool customBlockCodeTakesNumber(int attachKind, int sub)
{
  // Goes by position, not by code: 4 takes a number as the window's second choice, but not as the
  // first choice of row 3. Row 0 takes none, as it has no number box.
  return attachKind > 0 && sub == 1;
}

} // namespace

// Keeps a reference to the caller's block, which must outlive the dialog, and edits the copy in
// mEdited. No window exists yet, so the values are laid out in members here, and the base's
// OnInitDialog carries them to the controls through DoDataExchange.
QorUiDlgCustomOpeningBlock::QorUiDlgCustomOpeningBlock(CWnd* parent, QorOpeningCustomBlock& block,
                                                       int pageKind, bool planRep)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent), mBlock(block), mEdited(block),
      mComponents(customBlockComponentsOf(pageKind)), mBlockKind(customBlockKindOf(pageKind)),
      mPlanRep(planRep), mJustifyCombos{QorUiComboExJustify(0, false),
                                        QorUiComboExJustify(1, false),
                                        QorUiComboExJustify(2, false)},
      mOffsetBoxes{
          QorEditBoxDist(qorEdifexText(kCustomBlockOffsetTexts[0]).c_str(), QorEditBoxDist::kAny),
          QorEditBoxDist(qorEdifexText(kCustomBlockOffsetTexts[1]).c_str(), QorEditBoxDist::kAny),
          QorEditBoxDist(qorEdifexText(kCustomBlockOffsetTexts[2]).c_str(), QorEditBoxDist::kAny)}
{
  // A component that isn't offered, say the leaf on a plain opening, becomes the first one
  // offered. The combo then has a selection, and the preview has a component to replace.
  if (std::find(mComponents.begin(), mComponents.end(), mEdited.component) == mComponents.end())
    mEdited.component = mComponents.front();
  for (int i = 0; i < 3; ++i) {
    // DDX_Check exchanges ints, so the flags are held as 0 or 1 while the dialog runs and turned
    // back into bools in OnOK.
    mFirstFlags[i] = mEdited.firstFlags[std::size_t(i)] ? 1 : 0;
    mSecondFlags[i] = mEdited.secondFlags[std::size_t(i)] ? 1 : 0;
  }
  mSingleFlag = mEdited.singleFlag ? 1 : 0;
  mDoorFlag = mEdited.doorFlag ? 1 : 0;
  const int codes[3] = {mEdited.justifyX, mEdited.justifyY, mEdited.justifyZ};
  const double offsets[3] = {mEdited.offset.x, mEdited.offset.y, mEdited.offset.z};
  for (int axis = 0; axis < 3; ++axis) {
    mJustify[axis] = customBlockJustifyIndex(axis, codes[axis]);
    mOffsetBoxes[axis].setValue(offsets[axis], false);
  }
  readAttachment();
}

// Finds the row and position of the stored code among the rows offered. A door block with code 5
// gets kind 2, sub-choice 1 and its number in mNumbers[2]. With no match the members keep their
// defaults: kind 0, first choices, numbers 1.
void QorUiDlgCustomOpeningBlock::readAttachment()
{
  // Code 1, and one the block's kind doesn't offer, opens as the first choice.
  for (int kind = 0; kind < 4; ++kind)
    for (int sub = 0; sub < 2; ++sub)
      if (customBlockOffers(mBlockKind, kind) &&
          kCustomBlockAttachments[kind].codes[sub] == mEdited.attachCode) {
        mAttachKind = kind;
        mAttachSub[kind] = sub;
        if (customBlockCodeTakesNumber(kind, sub))
          mNumbers[kind] = mEdited.attachNumber;
        return;
      }
}

// The reverse of readAttachment. Where nothing is offered, the code and number that the block came
// with stay as they were.
void QorUiDlgCustomOpeningBlock::writeAttachment()
{
  // A door block's window attachment and the opening's other ones write no code.
  if (!customBlockOffers(mBlockKind, mAttachKind))
    return;
  // Reached after the check above, so mAttachKind is a valid index here. A sub-choice group with
  // no button checked reads as -1 and counts as the first choice.
  const int sub = mAttachSub[mAttachKind] == 1 ? 1 : 0;
  mEdited.attachCode = kCustomBlockAttachments[mAttachKind].codes[sub];
  // A code without a number leaves the stored number alone instead of overwriting it with a box
  // the user couldn't use.
  if (customBlockCodeTakesNumber(mAttachKind, sub))
    mEdited.attachNumber = mNumbers[mAttachKind];
}

void QorUiDlgCustomOpeningBlock::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  DDX_Control(dx, kComponentCombo, mComponentCombo);
  DDX_Control(dx, kModeCombo, mModeCombo);
  // DDX_Radio is given the first button of a group and exchanges the zero-based index of the
  // checked one, so the buttons' order in the template has to match the rows of
  // kCustomBlockAttachments.
  DDX_Radio(dx, kAttachButtons[0], mAttachKind);
  for (int kind = 0; kind < 4; ++kind)
    DDX_Radio(dx, kAttachSubButtons[kind][0], mAttachSub[kind]);
  for (int i = 0; i < 3; ++i) {
    DDX_Check(dx, kFirstFlags[i], mFirstFlags[i]);
    DDX_Check(dx, kSecondFlags[i], mSecondFlags[i]);
  }
  DDX_Check(dx, kSingleFlag, mSingleFlag);
  DDX_Check(dx, kDoorFlag, mDoorFlag);
  // Starts at 1 because attachment 0 has no number box; its id in kNumberBoxes is 0.
  for (int kind = 1; kind < 4; ++kind) {
    // The range check has to follow its own box directly: when it fails, the framework returns the
    // focus to the control exchanged last.
    DDX_Text(dx, kNumberBoxes[kind], mNumbers[kind]);
    // Only the number of the attachment chosen is kept.
    if (mAttachKind == kind && mAttachSub[kind] == 1)
      DDV_MinMaxInt(dx, mNumbers[kind], 0, 255);
  }
  for (int axis = 0; axis < 3; ++axis) {
    qorDdxEditBox(dx, kOffsetBoxes[axis], mOffsetBoxes[axis]);
    qorDdxComboExJustify(dx, kJustifyCombos[axis], mJustifyCombos[axis]);
  }
}

// Draws a sample opening piece by piece and puts the edited block where the chosen component would
// be. It reads the dialog's mEdited on each call, so a redraw is enough to show a new component or
// block.
void QorUiDlgCustomOpeningBlock::PreviewSource::draw(QorStreamKymo* stream)
{
  QorOpeningLook look;
  const int kind = mDialog.mBlockKind;
  look.kind = kind == kWindowBlock    ? QorOpeningDrawKind::kWindow
              : kind == kOpeningBlock ? QorOpeningDrawKind::kOpening
                                      : QorOpeningDrawKind::kDoor;
  if (look.kind == QorOpeningDrawKind::kWindow)
    look.width = look.height = 1200.0;
  const int replaced = mDialog.mEdited.component;
  bool blockDrawn = false;
  // Several pieces can belong to the replaced component. The first one draws the block, and the
  // flag keeps the rest from drawing it again. A block that doesn't open leaves the component's
  // place empty.
  const auto drawBlock = [&] {
    if (blockDrawn)
      return;
    blockDrawn = true;
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(mDialog.mEdited.block, KyDbOpenMode::eForRead);
        block)
      stream->drawBlock(block.get(), {});
  };
  if (mDialog.mPlanRep) {
    const QorOpeningPlan plan = qorOpeningPlan(look);
    const std::pair<int, const std::vector<QorOpeningPlan::Points>*> parts[] = {
        {kQorOpeningPartFrame, &plan.frames}, {kQorOpeningPartStop, &plan.stops},
        {kQorOpeningPartLeaf, &plan.leaves},  {kQorOpeningPartSwing, &plan.swings},
        {kQorOpeningPartGlass, &plan.glass},  {kQorOpeningPartThreshold, &plan.thresholds},
        {kQorOpeningPartSill, &plan.sills},   {kQorOpeningPartOutline, &plan.outlines}};
    for (const auto& [component, lines] : parts) {
      // Tested before the component's lines are looked at, so the block is drawn even if the
      // sample has no line for that component.
      if (component == replaced) {
        drawBlock();
        continue;
      }
      for (const QorOpeningPlan::Points& line : *lines) {
        std::vector<KyGePoint3d> placed;
        // The plan's points are flat, so they are lifted to z = 0 for the stream.
        for (const KyGePoint2d& p : line)
          placed.emplace_back(p.x, p.y, 0.0);
        // A polyline needs two points; a shorter run is dropped.
        if (placed.size() >= 2)
          stream->polyline(std::uint32_t(placed.size()), placed.data());
      }
    }
    return;
  }
  for (const QorOpeningModelPiece& piece : qorOpeningModel(look)) {
    if (qorOpeningModelComponent(piece.part) == replaced) {
      drawBlock();
      continue;
    }
    // The body is tested first, so no transform is pushed for a piece that is then skipped. Each
    // successful push is matched by the pop below.
    if (!piece.body || stream->pushModelTransform(piece.placement) != Kymo::eOk)
      continue;
    stream->body(*piece.body, nullptr);
    stream->popModelTransform();
  }
}

void QorUiDlgCustomOpeningBlock::createPreview()
{
  // In place of its frame: a plan seen from above, a model from the front.
  auto preview = std::make_unique<QorGsViewer>(this, false, false, false, nullptr);
  // Without the preview's place mPreview stays null, drawPreview does nothing, and the rest of the
  // dialog still works.
  if (!preview->attachToDialogItem(kPreview, this))
    return;
  preview->setArcBallVisible(false);
  // The drawable points at mPreviewSource, which refers to this dialog. mPreview is declared after
  // mPreviewSource and so is destroyed before it.
  auto drawable = std::make_unique<QorGsQorGeDrawable>(&mPreviewSource);
  drawable->setUseSource(true);
  preview->setDrawable(drawable.release());
  const KyGeVector3d sight = mPlanRep ? KyGeVector3d(0, 0, 1) : KyGeVector3d(0, -1, 0);
  preview->initialize(KyDbObjectId(), QorGsViewer::classifyDirection(sight), 0, false, true);
  // Stored last, so drawPreview can't reach a viewer that hasn't been set up.
  mPreview = std::move(preview);
}

void QorUiDlgCustomOpeningBlock::drawPreview()
{
  if (!mPreview)
    return;
  mPreview->updateView();
  mPreview->syncViews();
  // Another block or component can change the sample's size, so the extents are worked out anew
  // before the view is fitted to them.
  mPreview->recomputeExtents();
  mPreview->fitToExtents();
  ::InvalidateRect(mPreview->GetSafeHwnd(), nullptr, FALSE);
}

BOOL QorUiDlgCustomOpeningBlock::OnInitDialog()
{
  // Comes first because its data exchange attaches the combo objects to their windows; filling
  // them earlier would have no window to act on.
  QorRmCDialog::OnInitDialog();
  mComponentCombo.ResetContent();
  for (int part : mComponents) {
    mComponentCombo.AddString(qorEdifexText(kCustomBlockComponentTexts[part]).c_str());
    // The item just added is taken to be the last one. This, and the index lookup in OnCommand,
    // need a combo that keeps the order of insertion and doesn't sort.
    if (part == mEdited.component)
      mComponentCombo.SetCurSel(mComponentCombo.GetCount() - 1);
  }
  for (int axis = 0; axis < 3; ++axis)
    mJustifyCombos[axis].SetCurSel(mJustify[axis]);
  if (mPlanRep) {
    for (unsigned text : kCustomBlockModeTexts)
      mModeCombo.AddString(qorEdifexText(text).c_str());
    // The item index is the mode itself. A mode outside 0 to 3 leaves nothing selected, and OnOK
    // then keeps the stored value.
    mModeCombo.SetCurSel(mEdited.mode);
  }
  showBlockName();
  showControls();
  enableControls();
  createPreview();
  drawPreview();
  return TRUE;
}

// Needed once, since neither the block's kind nor mPlanRep changes while the dialog is open.
void QorUiDlgCustomOpeningBlock::showControls()
{
  const bool attaches = mBlockKind != kOtherBlock;
  const bool door = mBlockKind == kDoorBlock;
  const bool window = mBlockKind == kWindowBlock;
  for (int id : {kAttachButtons[0], kAttachSubButtons[0][0], kAttachSubButtons[0][1],
                 kAttachLabels[0], kAttachLabels[1]})
    qorUiHideControl(this, id, !attaches);
  for (int id : {kAttachButtons[2], kAttachSubButtons[2][0], kAttachSubButtons[2][1],
                 kNumberBoxes[2], kAttachButtons[3], kAttachSubButtons[3][0],
                 kAttachSubButtons[3][1], kNumberBoxes[3], kDoorFlag})
    qorUiHideControl(this, id, !door);
  for (int id :
       {kAttachButtons[1], kAttachSubButtons[1][0], kAttachSubButtons[1][1], kNumberBoxes[1]})
    qorUiHideControl(this, id, !window);
  qorUiHideControl(this, kModeLabel, !mPlanRep);
  qorUiHideControl(this, kModeCombo, !mPlanRep);
}

// Works from the members, not from the controls, so OnCommand refreshes them before calling it.
void QorUiDlgCustomOpeningBlock::enableControls()
{
  // Fitting to both the width and the height leaves no proportions to keep:
  // at most two of the three switches.
  const bool fitWidth = mFirstFlags[0] == 1, fitHeight = mFirstFlags[1] == 1;
  // With the proportions switch on, one fit stays open: the width if it is checked, else the
  // height. With it off, both fits are open, and checking both disables the switch.
  if (mSingleFlag == 1) {
    qorUiEnableControl(this, kSingleFlag, true);
    qorUiEnableControl(this, kFirstFlags[0], fitWidth);
    qorUiEnableControl(this, kFirstFlags[1], !fitWidth);
  } else {
    qorUiEnableControl(this, kFirstFlags[0], true);
    qorUiEnableControl(this, kFirstFlags[1], true);
    qorUiEnableControl(this, kSingleFlag, !(fitWidth && fitHeight));
  }
  for (int kind = 0; kind < 4; ++kind) {
    qorUiEnableControl(this, kAttachSubButtons[kind][0], mAttachKind == kind);
    qorUiEnableControl(this, kAttachSubButtons[kind][1], mAttachKind == kind);
    if (kind > 0)
      qorUiEnableControl(this, kNumberBoxes[kind], mAttachKind == kind);
  }
  // The door flag needs both the fit to height and the door's second attachment.
  qorUiEnableControl(this, kDoorFlag, fitHeight && mAttachKind == 3);
  showBlockName();
}

BOOL QorUiDlgCustomOpeningBlock::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (id == kChooseButton && HIWORD(wParam) == BN_CLICKED) {
    onChooseBlock();
    return TRUE;
  }
  // Windows can send both codes for one pick. Handling it twice gives the same component and just
  // one more redraw.
  const bool chosen = HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE;
  if (id == kComponentCombo && chosen) {
    if (const int index = mComponentCombo.GetCurSel();
        index >= 0 && index < int(mComponents.size()))
      mEdited.component = mComponents[std::size_t(index)];
    drawPreview();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED) {
    // The buttons alone: a number box holding text it refuses is told so on OK.
    const auto checked = [this](int button) { return IsDlgButtonChecked(button) == BST_CHECKED; };
    // The sub-choices are not read here, as no control's state depends on them; the exchange in
    // OnOK collects them.
    for (int kind = 0; kind < 4; ++kind)
      if (id == kAttachButtons[kind] && checked(id))
        mAttachKind = kind;
    for (int i = 0; i < 3; ++i) {
      mFirstFlags[i] = checked(kFirstFlags[i]) ? 1 : 0;
      mSecondFlags[i] = checked(kSecondFlags[i]) ? 1 : 0;
    }
    mSingleFlag = checked(kSingleFlag) ? 1 : 0;
    mDoorFlag = checked(kDoorFlag) ? 1 : 0;
    enableControls();
  }
  // Button clicks go on to the base as well, which is how OK and Cancel reach their handlers.
  return QorRmCDialog::OnCommand(wParam, lParam);
}

void QorUiDlgCustomOpeningBlock::onChooseBlock()
{
  QorUiDlgBlockSelect select(this, mEdited.block);
  select.setDatabase(qorWorkingDatabase());
  if (select.DoModal() != IDOK)
    return;
  // A null id keeps the block chosen before.
  if (const KyDbObjectId chosen = select.getSelectedId(); !chosen.isNull())
    mEdited.block = chosen;
  showBlockName();
  drawPreview();
}

// Besides the name it sets the OK button, which is enabled while the block opens as a block
// definition. enableControls calls it too, so each button click tests this again.
void QorUiDlgCustomOpeningBlock::showBlockName()
{
  std::string name = qorEdifexText(kNoBlockText);
  bool opens = false;
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(mEdited.block, KyDbOpenMode::eForRead); block) {
    name = block->getName();
    opens = true;
  }
  SetDlgItemText(kBlockName, name.c_str());
  qorUiEnableControl(this, IDOK, opens);
}

void QorUiDlgCustomOpeningBlock::OnOK()
{
  // A refused number box stops here: the dialog stays open and neither mEdited nor the caller's
  // block has changed.
  if (!UpdateData(TRUE))
    return;
  for (int i = 0; i < 3; ++i) {
    mEdited.firstFlags[std::size_t(i)] = mFirstFlags[i] == 1;
    mEdited.secondFlags[std::size_t(i)] = mSecondFlags[i] == 1;
  }
  mEdited.singleFlag = mSingleFlag == 1;
  int* const codes[3] = {&mEdited.justifyX, &mEdited.justifyY, &mEdited.justifyZ};
  // Item 2 on axis 1 writes code 4. With nothing selected the index is -1 and the stored code
  // stays.
  for (int axis = 0; axis < 3; ++axis)
    if (const int index = mJustifyCombos[axis].GetCurSel(); index >= 0 && index < 3)
      *codes[axis] = kCustomBlockJustifyCodes[axis][index];
  mEdited.offset = {mOffsetBoxes[0].value(), mOffsetBoxes[1].value(), mOffsetBoxes[2].value()};
  // The switch is hidden for the other kinds of block, so their stored flag is left as it was.
  if (mBlockKind == kDoorBlock)
    mEdited.doorFlag = mDoorFlag == 1;
  writeAttachment();
  if (mPlanRep)
    if (const int mode = mModeCombo.GetCurSel(); mode >= 0 && mode < 4)
      mEdited.mode = mode;
  // The one place where the caller's block is written, after every value has been collected.
  mBlock = mEdited;
  EndDialog(IDOK);
}
