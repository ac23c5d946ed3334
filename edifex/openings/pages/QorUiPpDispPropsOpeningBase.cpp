// QorUiPpDispPropsOpeningBase.cpp - the opening page of the display
// properties of doors, windows and plain openings.
#include "QorUiPpDispPropsOpeningBase.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningDisplay.h"
#include "QorShortcuts.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgCustomOpeningBlock.h"

IMPLEMENT_DYNCREATE(QorUiPpDispPropsOpeningBase, QorUiPpObject)

namespace {

constexpr unsigned kOpeningPagePercentLabel = 3977;
constexpr unsigned kOpeningPageListFullText = 6956;

bool openingPageIsDoorKind(int kind)
{
  return kind >= kQorOpeningPageDoorPlan && kind <= kQorOpeningPageDoorOther;
}

bool openingPageIsRepOf(const KyRxClass* repClass, const KyRxClass* base)
{
  return repClass && repClass->isDerivedFrom(base);
}

} // namespace

int qorOpeningPageKindOf(const KyDbObject* object)
{
  const auto* props = QorDbDispPropsOpening::cast(object);
  if (!props)
    return -1;
  const KyRxClass* repClass = props->dispRepClass();
  if (QorDbDispPropsWindowModel::cast(object))
    return openingPageIsRepOf(repClass, QorDbDispRepWindowModel::desc())
               ? kQorOpeningPageWindowModel
               : kQorOpeningPageWindowPlan;
  if (QorDbDispPropsDoorModel::cast(object))
    return openingPageIsRepOf(repClass, QorDbDispRepDoorModel::desc()) ? kQorOpeningPageDoorModel
                                                                       : kQorOpeningPageDoorPlan;
  if (QorDbDispPropsWindowSillPlan::cast(object))
    return kQorOpeningPageWindowPlan;
  const bool plain = openingPageIsRepOf(repClass, QorDbDispRepOpeningPlan::desc()) ||
                     openingPageIsRepOf(repClass, QorDbDispRepOpeningModel::desc());
  return plain ? kQorOpeningPagePlain : kQorOpeningPageDoorPlan;
}

QorUiPpDispPropsOpeningBase::QorUiPpDispPropsOpeningBase()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0),
      mOpenPercentBox(qorEdifexText(kOpeningPagePercentLabel).c_str(), QorEditBoxDist::kInRange)
{
  mOpenPercentBox.setRange(0.0, 100.0);
  mOpenPercentBox.units = 2;
  mOpenPercentBox.precision = 0;
}

void QorUiPpDispPropsOpeningBase::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsOpening::cast(object);
  if (!props)
    return;
  mDoorFlag = mBlockListSwitch = mRepresentationFlag = mOpenPercentFlag = 0;
  mOpenPercentBox.setValue(0.0, false);
  mCurrent = props;
  mRepClass = props->dispRepClass();
  mBlockListSwitch = props->blockListSwitch() ? 1 : 0;
  mSecondSwitch = props->secondSwitch() ? 1 : 0;
  mKind = qorOpeningPageKindOf(object);
  if (mKind != kQorOpeningPagePlain) {
    if (mKind == kQorOpeningPageDoorOther || mKind == kQorOpeningPageWindowOther)
      mRepresentationFlag = props->representationFlag() ? 1 : 0;
    else if (openingPageIsDoorKind(mKind))
      mDoorFlag = props->doorFlag() ? 1 : 0;
    mOpenPercentFlag = props->overridesOpenPercent() ? 1 : 0;
    mOpenPercentBox.setValue(std::trunc(props->openPercent()), false);
  }
  setHelpId(openingPageIsDoorKind(mKind)    ? kDoorHelp
            : mKind == kQorOpeningPagePlain ? kPlainHelp
                                            : kWindowHelp);
}

void QorUiPpDispPropsOpeningBase::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsOpening::cast(object);
  if (!props)
    return;
  props->setBlockListSwitch(mBlockListSwitch == 1);
  props->setSecondSwitch(mSecondSwitch == 1);
  if (mKind == kQorOpeningPagePlain)
    return;
  // Each class keeps the flags its kind shows; the others stay as they are.
  if (mKind == kQorOpeningPageDoorOther || mKind == kQorOpeningPageWindowOther)
    props->setRepresentationFlag(mRepresentationFlag == 1);
  else if (openingPageIsDoorKind(mKind))
    props->setDoorFlag(mDoorFlag == 1);
  props->setOpenPercentOverride(mOpenPercentFlag == 1, std::trunc(mOpenPercentBox.value()));
}

void QorUiPpDispPropsOpeningBase::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kBlockList, mBlockList);
  qorDdxEditBox(dx, kOpenPercentBox, mOpenPercentBox);
  DDX_Check(dx, kBlockListSwitch, mBlockListSwitch);
  DDX_Check(dx, kOpenPercentFlag, mOpenPercentFlag);
  DDX_Check(dx, kDoorFlag, mDoorFlag);
  DDX_Check(dx, kRepresentationFlag, mRepresentationFlag);
  DDX_Check(dx, kSecondSwitch, mSecondSwitch);
}

BOOL QorUiPpDispPropsOpeningBase::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  fillBlockList();
  if (!mShownBlocks.empty()) {
    mSelection = 0;
    mBlockList.SetCurSel(0);
  }
  showControls();
  enableControls();
  return TRUE;
}

LRESULT QorUiPpDispPropsOpeningBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kBlockListSwitch || id == kOpenPercentFlag)) {
      UpdateData(TRUE);
      enableControls();
    } else if (code == BN_CLICKED && id == kAddButton) {
      onAddBlock();
      return 0;
    } else if (code == BN_CLICKED && id == kEditButton) {
      onEditBlock();
      return 0;
    } else if (code == BN_CLICKED && id == kRemoveButton) {
      onRemoveBlock();
      return 0;
    } else if (code == LBN_SELCHANGE && id == kBlockList) {
      // A click beside the items keeps the block chosen before.
      if (const int chosen = mBlockList.GetCurSel(); chosen != LB_ERR)
        mSelection = chosen;
      enableControls();
    }
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

void QorUiPpDispPropsOpeningBase::onAddBlock()
{
  UpdateData(TRUE);
  if (!mCurrent)
    return;
  // The block joins the list only when the dialog ends with OK: one given
  // up never reaches the display properties.
  if (mCurrent->customBlockCount() >= QorOpeningDispData::kMaximumBlocks) {
    qorShowWarning(qorEdifexText(kOpeningPageListFullText).c_str());
    return;
  }
  QorOpeningCustomBlock block;
  QorUiDlgCustomOpeningBlock dialog(this, block, mKind, drawsAPlan());
  if (dialog.DoModal() == IDOK && mCurrent->appendCustomBlock(block) == Kymo::eOk) {
    fillBlockList();
    mSelection = int(mShownBlocks.size()) - 1;
    mBlockList.SetCurSel(mSelection);
  }
  enableControls();
}

void QorUiPpDispPropsOpeningBase::onEditBlock()
{
  UpdateData(TRUE);
  const int index = selectedBlock();
  if (!mCurrent || index < 0)
    return;
  QorOpeningCustomBlock block = mCurrent->customBlockAt(index);
  QorUiDlgCustomOpeningBlock dialog(this, block, mKind, drawsAPlan());
  if (dialog.DoModal() == IDOK && mCurrent->setCustomBlockAt(index, block) == Kymo::eOk) {
    fillBlockList();
    mBlockList.SetCurSel(mSelection);
  }
}

void QorUiPpDispPropsOpeningBase::onRemoveBlock()
{
  UpdateData(TRUE);
  if (!mCurrent || mCurrent->removeCustomBlock(selectedBlock()) != Kymo::eOk)
    return;
  fillBlockList();
  mSelection = std::min(mSelection, int(mShownBlocks.size()) - 1);
  mBlockList.SetCurSel(mSelection);
  enableControls();
}

void QorUiPpDispPropsOpeningBase::fillBlockList()
{
  if (!mBlockList.GetSafeHwnd())
    return;
  mBlockList.ResetContent();
  mShownBlocks.clear();
  if (!mCurrent)
    return;
  for (int i = 0; i < mCurrent->customBlockCount(); ++i)
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(mCurrent->customBlockAt(i).block,
                                                  KyDbOpenMode::eForRead);
        block) {
      mBlockList.AddString(block->getName().c_str());
      mShownBlocks.push_back(i);
    }
  if (mShownBlocks.size() == 1)
    mSelection = 0;
}

bool QorUiPpDispPropsOpeningBase::drawsAPlan() const
{
  return !openingPageIsRepOf(mRepClass, QorDbDispRepDoorModel::desc()) &&
         !openingPageIsRepOf(mRepClass, QorDbDispRepWindowModel::desc()) &&
         !openingPageIsRepOf(mRepClass, QorDbDispRepOpeningModel::desc());
}

int QorUiPpDispPropsOpeningBase::selectedBlock() const
{
  return mSelection >= 0 && mSelection < int(mShownBlocks.size())
             ? mShownBlocks[std::size_t(mSelection)]
             : -1;
}

void QorUiPpDispPropsOpeningBase::showControls()
{
  const bool plain = mKind == kQorOpeningPagePlain;
  qorUiHideControl(this, kOpenPercentBox, plain);
  qorUiHideControl(this, kOpenPercentFlag, plain);
  qorUiEnableControl(this, kOpenPercentFlag, !plain);
  const bool doorFlag = mKind == kQorOpeningPageDoorPlan || mKind == kQorOpeningPageDoorModel;
  qorUiHideControl(this, kDoorFlag, !doorFlag);
  qorUiEnableControl(this, kDoorFlag, doorFlag);
  const bool repFlag = mKind == kQorOpeningPageDoorOther || mKind == kQorOpeningPageWindowOther;
  qorUiHideControl(this, kRepresentationFlag, !repFlag);
  qorUiEnableControl(this, kRepresentationFlag, repFlag);
  // A plain opening's model has no use for the second switch; its plan does.
  const bool second =
      mKind == kQorOpeningPageDoorPlan || mKind == kQorOpeningPageWindowPlan ||
      (plain && mRepClass && !mRepClass->isDerivedFrom(QorDbDispRepOpeningModel::desc()));
  qorUiHideControl(this, kSecondSwitch, !second);
}

void QorUiPpDispPropsOpeningBase::enableControls()
{
  const bool blocksEditable = mBlockListSwitch == 0;
  const bool chosen = blocksEditable && selectedBlock() >= 0;
  qorUiEnableControl(this, kOpenPercentBox, mKind != kQorOpeningPagePlain && mOpenPercentFlag == 1);
  qorUiEnableControl(this, kAddButton, blocksEditable);
  qorUiEnableControl(this, kBlockList, blocksEditable);
  qorUiEnableControl(this, kEditButton, chosen);
  qorUiEnableControl(this, kRemoveButton, chosen);
}
