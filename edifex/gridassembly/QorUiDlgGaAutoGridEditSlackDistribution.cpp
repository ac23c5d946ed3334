// QorUiDlgGaAutoGridEditSlackDistribution.cpp - the slack worksheet.
#include "QorUiDlgGaAutoGridEditSlackDistribution.h"

#include "EdifexApp.h"
#include "KyWinPaint.h"
#include "QorGeNestedGridDivision.h"

namespace {

constexpr unsigned kSlackStartLabel = 4135;
constexpr unsigned kSlackEndLabel = 4134;
constexpr unsigned kSlackCellSizeLabel = 4133;
// The order is the order of the combo's entries, and the code relies on it: entry 0 leaves
// kOwnCells clear, entry 1 sets it.
constexpr unsigned kSlackShareTexts[] = {3833, 3834};
/// Start, middle and end across the division, then the same along its curve.
constexpr unsigned kSlackToolTipTexts[] = {3785, 3773, 3768, 3751, 3773, 3786};

} // namespace

// kBoxChanged is the message the constructor gives all three distance boxes; the other entries are
// ordinary button and combo notifications.
BEGIN_MESSAGE_MAP(QorUiDlgGaAutoGridEditSlackDistribution, QorUiDlgWorksheet)
ON_MESSAGE(QorUiDlgGaAutoGridEditSlackDistribution::kBoxChanged, onBoxChanged)
ON_BN_CLICKED(QorUiDlgGaAutoGridEditSlackDistribution::kDistributeCheck, onDistribute)
ON_BN_CLICKED(QorUiDlgGaAutoGridEditSlackDistribution::kStartToggle, onStartToggle)
ON_BN_CLICKED(QorUiDlgGaAutoGridEditSlackDistribution::kMiddleToggle, onMiddleToggle)
ON_BN_CLICKED(QorUiDlgGaAutoGridEditSlackDistribution::kEndToggle, onEndToggle)
ON_BN_CLICKED(QorUiDlgGaAutoGridEditSlackDistribution::kHalfCellCheck, onHalfCell)
ON_CBN_SELCHANGE(QorUiDlgGaAutoGridEditSlackDistribution::kShareCombo, onShareChanged)
END_MESSAGE_MAP()

QorUiDlgGaAutoGridEditSlackDistribution::QorUiDlgGaAutoGridEditSlackDistribution(
    CWnd* parent, const QorGeNestedGridDivisionRepeat* division)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mStartBox(qorEdifexText(kSlackStartLabel).c_str(), QorEditBoxDist::kNotNegative),
      mEndBox(qorEdifexText(kSlackEndLabel).c_str(), QorEditBoxDist::kNotNegative),
      mCellSizeBox(qorEdifexText(kSlackCellSizeLabel).c_str(), QorEditBoxDist::kPositive),
      mDivision(division)
{
  // One message serves all three boxes; onBoxChanged tells them apart by the control id in its
  // first parameter.
  for (QorEditBoxDist* box : {&mStartBox, &mEndBox, &mCellSizeBox})
    box->notifyMessage = kBoxChanged;
}

// The only place where the dialog's values reach a division; the one given to the constructor is
// const and is just read.
void QorUiDlgGaAutoGridEditSlackDistribution::applyTo(QorGeNestedGridDivisionRepeat& division) const
{
  division.setStartOffset(mStartOffset);
  division.setEndOffset(mEndOffset);
  division.setFixedCellSize(mCellSize);
  // The flags are written only when the remainder is distributed. With the check off, the division
  // keeps the flags it had.
  division.setAdjustsRemainder(distributes());
  if (distributes())
    division.setRemainderFlags(static_cast<std::uint8_t>(mFlags));
}

// Picks one of six texts: 0 to 2 for the place, plus 3 when the division measures along its curve.
// The end toggle of such a division gives 2 + 3 = 5, the last entry. mToolTips is filled in
// OnInitDialog, so the texts are there only after that.
std::string QorUiDlgGaAutoGridEditSlackDistribution::toolTipText(int control) const
{
  const int place = control == kStartToggle    ? 0
                    : control == kMiddleToggle ? 1
                    : control == kEndToggle    ? 2
                                               : -1;
  if (place < 0)
    return {};
  const bool alongCurve = mDivision && mDivision->measuresAlongCurve();
  return mToolTips[place + (alongCurve ? 3 : 0)];
}

void QorUiDlgGaAutoGridEditSlackDistribution::DoDataExchange(CDataExchange* dx)
{
  // Runs in both directions: UpdateData(FALSE) shows the members, UpdateData(TRUE) reads the
  // controls back. The combo's selection is not exchanged here; it is set and read directly.
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxEditBox(dx, kStartOffsetBox, mStartBox);
  qorDdxEditBox(dx, kEndOffsetBox, mEndBox);
  qorDdxEditBox(dx, kCellSizeBox, mCellSizeBox);
  DDX_Check(dx, kDistributeCheck, mDistribute);
  DDX_Control(dx, kShareCombo, mShare);
  DDX_Check(dx, kStartToggle, mStartState);
  DDX_Control(dx, kStartToggle, mStartButton);
  DDX_Check(dx, kMiddleToggle, mMiddleState);
  DDX_Control(dx, kMiddleToggle, mMiddleButton);
  DDX_Check(dx, kEndToggle, mEndState);
  DDX_Control(dx, kEndToggle, mEndButton);
  DDX_Check(dx, kHalfCellCheck, mHalfCell);
  // A value typed and left in its box by OK counts as entered.
  if (dx->m_bSaveAndValidate) {
    takeBox(mStartBox, mStartOffset);
    takeBox(mEndBox, mEndOffset);
    takeBox(mCellSizeBox, mCellSize);
  }
}

// Both onBoxChanged and the exchange come through here. Clearing the changed mark keeps one entry
// from being taken twice, and an untouched box leaves the member as it was loaded.
void QorUiDlgGaAutoGridEditSlackDistribution::takeBox(QorEditBoxDist& box, double& value)
{
  if (!box.isValueChanged())
    return;
  value = box.value();
  box.valueChanged = false;
}

BOOL QorUiDlgGaAutoGridEditSlackDistribution::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  // Without a division the members keep their initial values, and the dialog opens with those.
  if (mDivision) {
    mStartOffset = mDivision->startOffset();
    mEndOffset = mDivision->endOffset();
    mCellSize = mDivision->fixedCellSize();
    mDistribute = mDivision->adjustsRemainder() ? 1 : 0;
    mFlags = mDivision->remainderFlags();
  }
  mStartBox.setValue(mStartOffset, false);
  mEndBox.setValue(mEndOffset, false);
  mCellSizeBox.setValue(mCellSize, false);
  // The combo is attached to its window by DDX_Control in DoDataExchange, so an exchange must have
  // run before this point.
  mShare.ResetContent();
  for (const unsigned text : kSlackShareTexts)
    mShare.AddString(qorEdifexText(text).c_str());
  enableChoices();
  // Must come before the tools are added below, since toolTipText reads from mToolTips.
  for (std::size_t i = 0; i < mToolTips.size(); ++i)
    mToolTips[i] = qorEdifexText(kSlackToolTipTexts[i]);
  for (const int toggle : {kStartToggle, kMiddleToggle, kEndToggle})
    getToolTip()->addTool(GetDlgItem(toggle), toolTipText(toggle).c_str());
  // Unpacks the flag bits into the check states; the UpdateData(FALSE) below then carries them to
  // the buttons, so it has to follow.
  mStartState = (mFlags & kAtStart) ? 1 : 0;
  mMiddleState = (mFlags & kInMiddle) ? 1 : 0;
  mEndState = (mFlags & kAtEnd) ? 1 : 0;
  mHalfCell = (mFlags & kAtLeastHalf) ? 1 : 0;
  mShare.SetCurSel((mFlags & kOwnCells) ? 1 : 0);
  updateHalfCell();
  UpdateData(FALSE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

LRESULT QorUiDlgGaAutoGridEditSlackDistribution::onBoxChanged(WPARAM control, LPARAM)
{
  if (control == kStartOffsetBox)
    takeBox(mStartBox, mStartOffset);
  else if (control == kEndOffsetBox)
    takeBox(mEndBox, mEndOffset);
  else if (control == kCellSizeBox)
    takeBox(mCellSizeBox, mCellSize);
  return 1;
}

// Goes by mDistribute, not by the check box, so the member must be current. The half-cell check is
// left to updateHalfCell, whose condition is narrower.
void QorUiDlgGaAutoGridEditSlackDistribution::enableChoices()
{
  for (const int id : {kShareCombo, kStartToggle, kMiddleToggle, kEndToggle})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(mDistribute != 0);
}

void QorUiDlgGaAutoGridEditSlackDistribution::updateHalfCell()
{
  // Half cells can be chosen only with at least two places and the slack in cells of its own:
  // start and end give 2 and open the check, the middle alone gives 1 and does not. Only the
  // control is disabled; the kAtLeastHalf bit stays in mFlags.
  const int places =
      ((mFlags & kAtStart) ? 1 : 0) + ((mFlags & kAtEnd) ? 1 : 0) + ((mFlags & kInMiddle) ? 1 : 0);
  const bool open = mDistribute != 0 && (mFlags & kOwnCells) && places >= 2;
  if (CWnd* check = GetDlgItem(kHalfCellCheck))
    check->EnableWindow(open);
}

void QorUiDlgGaAutoGridEditSlackDistribution::setBit(std::uint16_t bit, bool on)
{
  // The operands are widened to int, hence the cast back. Clearing bit 4 in flags of 5 leaves 1;
  // the other bits are not touched.
  mFlags = static_cast<std::uint16_t>(on ? (mFlags | bit) : (mFlags & ~bit));
}

void QorUiDlgGaAutoGridEditSlackDistribution::onDistribute()
{
  // Reads the check box into mDistribute first, because both calls below depend on it.
  UpdateData(TRUE);
  enableChoices();
  updateHalfCell();
}

// The state comes by reference on purpose: UpdateData(TRUE) refreshes the member behind it, and a
// copy made at the call would still hold the value from before the click.
void QorUiDlgGaAutoGridEditSlackDistribution::onToggle(const int& state, std::uint16_t bit)
{
  UpdateData(TRUE);
  setBit(bit, state != 0);
  updateHalfCell();
}

void QorUiDlgGaAutoGridEditSlackDistribution::onHalfCell()
{
  UpdateData(TRUE);
  setBit(kAtLeastHalf, mHalfCell != 0);
}

void QorUiDlgGaAutoGridEditSlackDistribution::onShareChanged()
{
  // GetCurSel gives -1 when nothing is selected; the bit then stays as it is. No exchange is
  // needed, as the combo is read directly.
  const int entry = mShare.GetCurSel();
  if (entry == 0 || entry == 1)
    setBit(kOwnCells, entry == 1);
  updateHalfCell();
}
