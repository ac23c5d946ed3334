// QorUiDlgMuntinsBlock.cpp - the muntins block dialog.
#include "QorUiDlgMuntinsBlock.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "QorShortcuts.h"
#include "QorUiControlHelpers.h"

namespace {

constexpr unsigned kMuntinsCount1Label = 3557;
constexpr unsigned kMuntinsCount2Label = 3558;
constexpr unsigned kMuntinsDistance1Label = 3559;
constexpr unsigned kMuntinsDistance2Label = 3560;
/// "Pattern %s", by code: the library names none of its patterns.
constexpr unsigned kMuntinsPatternText = 6955;

bool muntinsShapeIsOneOf(int shape, std::initializer_list<int> shapes)
{
  return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

} // namespace

QorUiDlgMuntinsBlock::QorUiDlgMuntinsBlock(CWnd* parent, QorMuntinsBlock& block, bool isWindow,
                                           int sampleShape, std::vector<std::string> otherNames)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent), mBlock(block), mEdited(block),
      mIsWindow(isWindow), mSampleShape(sampleShape), mOtherNames(std::move(otherNames)),
      mName(block.name), mModeGroup1(block.blockMode == 0 ? 0 : 1),
      mModeGroup2(block.blockMode == 2 ? 1 : 0),
      mCount1Box(qorEdifexText(kMuntinsCount1Label).c_str(), QorEditBoxDist::kInRange),
      mCount2Box(qorEdifexText(kMuntinsCount2Label).c_str(), QorEditBoxDist::kInRange),
      mDistance1Box(qorEdifexText(kMuntinsDistance1Label).c_str(), QorEditBoxDist::kPositive),
      mDistance2Box(qorEdifexText(kMuntinsDistance2Label).c_str(), QorEditBoxDist::kPositive)
{
  if (!mIsWindow)
    mEdited.normaliseDoorPattern();
  // The counts show as whole numbers; the library keeps them in a byte.
  for (QorEditBoxDist* count : {&mCount1Box, &mCount2Box}) {
    count->units = 2;
    count->precision = 0;
    count->setRange(1.0, 255.0);
  }
  mCount1Box.setValue(mEdited.count1, false);
  mCount2Box.setValue(mEdited.count2, false);
  mDistance1Box.setValue(mEdited.distance1, false);
  mDistance2Box.setValue(mEdited.distance2, false);
}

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

int& QorUiDlgMuntinsBlock::effectivePattern()
{
  return mIsWindow && mEdited.blockMode == 0 ? mEdited.windowPattern : mEdited.pattern;
}

void QorUiDlgMuntinsBlock::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  DDX_Text(dx, kNameBox, mName);
  DDX_Radio(dx, kModeFirst, mModeGroup1);
  DDX_Radio(dx, kModeOneOrTwoFirst, mModeGroup2);
  DDX_Control(dx, kPatternCombo, mPatternCombo);
  qorDdxEditBox(dx, kCount1Box, mCount1Box);
  qorDdxEditBox(dx, kCount2Box, mCount2Box);
  qorDdxEditBox(dx, kDistance1Box, mDistance1Box);
  qorDdxEditBox(dx, kDistance2Box, mDistance2Box);
}

BOOL QorUiDlgMuntinsBlock::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  // A door block's mode 0 stays: its first group is not offered.
  qorUiHideControl(this, kModeFirst, !mIsWindow);
  qorUiHideControl(this, kModeSecond, !mIsWindow);
  fillPatterns();
  enableControls();
  return TRUE;
}

bool QorUiDlgMuntinsBlock::readControls()
{
  if (!UpdateData(TRUE))
    return false;
  mEdited.name = mName;
  mEdited.blockMode = mModeGroup1 == 0 ? 0 : 1 + (mModeGroup2 != 0 ? 1 : 0);
  return true;
}

BOOL QorUiDlgMuntinsBlock::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kNameBox && code == EN_CHANGE) {
    mName = GetDlgItemText(kNameBox);
    enableControls();
    return TRUE;
  }
  if (code == BN_CLICKED && (id == kModeFirst || id == kModeSecond || id == kModeOneOrTwoFirst ||
                             id == kModeOneOrTwoSecond)) {
    readControls();
    fillPatterns();
    enableControls();
    return TRUE;
  }
  if (id == kPatternCombo && (code == CBN_SELCHANGE || code == CBN_SELENDOK)) {
    if (const int index = mPatternCombo.GetCurSel(); index >= 0 && index < int(mPatterns.size())) {
      effectivePattern() = mPatterns[std::size_t(index)];
      if (!mIsWindow)
        mEdited.normaliseDoorPattern();
    }
    return TRUE;
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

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
  mPatternCombo.SetCurSel(selected);
}

void QorUiDlgMuntinsBlock::enableControls()
{
  qorUiEnableControl(this, kModeOneOrTwoFirst, mEdited.blockMode != 0);
  qorUiEnableControl(this, kModeOneOrTwoSecond, mEdited.blockMode != 0);
  qorUiEnableControl(this, IDOK, !mName.empty());
}

void QorUiDlgMuntinsBlock::OnOK()
{
  if (!readControls())
    return;
  if (std::find(mOtherNames.begin(), mOtherNames.end(), mEdited.name) != mOtherNames.end()) {
    qorShowWarning(qorEdifexText(kNameTakenText).c_str());
    return;
  }
  // The library keeps whole counts: the integer part is written.
  mEdited.count1 = int(std::trunc(mCount1Box.value()));
  mEdited.count2 = int(std::trunc(mCount2Box.value()));
  mEdited.distance1 = mDistance1Box.value();
  mEdited.distance2 = mDistance2Box.value();
  mBlock = mEdited;
  EndDialog(IDOK);
}
