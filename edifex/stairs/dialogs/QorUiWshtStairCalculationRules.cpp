// QorUiWshtStairCalculationRules.cpp - the stair calculation rules worksheet.
#include "QorUiWshtStairCalculationRules.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorTextUtils.h"
#include "QorUiDlgElementModify.h"

namespace {

// Edits the calculation rules of several stairs through one set of boxes. Loading gives a stair a
// record with a copy of its rules; the first stair fills the boxes and later ones mark what
// differs. A changed box, or a lock turned to derived, goes through calculate, which writes the
// boxes into the stairs, recalculates each copy, puts it back into its stair, checks it against
// the style and reloads the boxes. The input switches are the shared state: calculationFlags packs
// them into the word that the records, the checks and the locks work from.
enum StairRulesText : unsigned {
  kRulesFlagsRefused = 6262,
  kRulesCaption = 6614,
  kRulesFirstRangeMissed = 6282,
  kRulesSecondRangeMissed = 6645,
  kRulesFirstRangeReversedText = 6629,
  kRulesSecondRangeReversedText = 6630,
  // The module's texts near these ids name other things: the rule line's
  // and the rule's own message live apart.
  kRulesRuleMissed = 7110,
  kRulesRuleFormula = 7111,
  kRulesRuleValuesDiffer = 7112,
  kRulesStylesDiffer = 7113,
  kRulesRuleOffInStyle = 7004,
};

/// The calculation flag of each value, in value order.
constexpr std::int32_t kRulesInputBits[] = {
    QorStairCalculationRules::kStraightLengthInput, QorStairCalculationRules::kRiserCountInput,
    QorStairCalculationRules::kRiserHeightInput, QorStairCalculationRules::kTreadInput};
/// The shared images of a lock: derived, input.
constexpr int kRulesDerivedImage = 83, kRulesInputImage = 84;
/// Factors closer than this are the same.
constexpr double kRulesFactorTolerance = 1e-8;
/// The design rules of the style's two ranges, minimum and maximum: the
/// riser range, then the tread range.
constexpr int kRulesRangeRules[2][2] = {{4, 6}, {3, 1}};

bool rulesDifferBy(double a, double b, double tolerance)
{
  return std::fabs(a - b) > tolerance;
}

std::string rulesLengthText(double value, int units = -1, int precision = -1)
{
  std::string text;
  kydbRToS(value, units, precision, text);
  return text;
}

/// Shows the value, or makes the box show "*VARIES*" when it differs.
void rulesCompareBox(QorEditBoxDist& box, double value)
{
  // Only ever sets the mark, so a difference found at one stair stays when the next stair agrees
  // again. Values within the point tolerance count as equal.
  if (rulesDifferBy(box.value(), value, KyGeContext::gTol.equalPoint())) {
    box.allowVaries = true;
    box.varies = true;
  }
}

} // namespace

QorEditBoxDist QorUiWshtStairCalculationRules::positiveBox(unsigned label)
{
  return QorEditBoxDist(qorEdifexText(label).c_str(), QorEditBoxDist::kPositive);
}

QorUiWshtStairCalculationRules::QorUiWshtStairCalculationRules(CWnd* parent,
                                                               const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids)
{
  initControls();
}

QorUiWshtStairCalculationRules::QorUiWshtStairCalculationRules(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object)
{
  initControls();
}

void QorUiWshtStairCalculationRules::initControls()
{
  // Only several stairs can disagree about a value, so a single stair's boxes get no mixed state.
  // The message set here is the one WindowProc turns into a recalculation.
  for (QorEditBoxDist* each : {&mWidth, &mHeight, &mLength, &mCount, &mRiserHeight, &mTread}) {
    each->notifyMessage = kValueChanged;
    each->allowVaries = !isSingleObject();
  }
  // A count is a whole number.
  mCount.units = 2;
  mCount.precision = 0;
  // Even a single stair can lack a width, and loading then marks this box as varying, so the mixed
  // state is allowed whatever the number of stairs.
  mWidth.allowVaries = true;
  mRecords.clear();
}

// Flags ---------------------------------------------------------------------

std::int32_t QorUiWshtStairCalculationRules::calculationFlags() const
{
  // Starting from the base bit keeps the word from being zero when all four values are derived.
  // With length and tread as inputs it is the base bit plus those two bits.
  std::int32_t flags = QorStairCalculationRules::kBase;
  for (int value = kLength; value <= kTread; ++value)
    if (isInput(value))
      flags |= kRulesInputBits[value];
  return flags;
}

void QorUiWshtStairCalculationRules::setCalculationFlags(std::int32_t flags)
{
  mInput.fill(0);
  std::int32_t kept = 0;
  // The first stair's rule set speaks for all of them here. Before there is a record there is
  // nothing to ask, and the word is taken as it comes.
  if (!mRecords.empty() && mRecords.front()->validateCalculationFlags(flags, kept) == 0) {
    mInput[kLength] = 1;
    return;
  }
  for (int value = kLength; value <= kTread; ++value)
    mInput[std::size_t(value)] = (flags & kRulesInputBits[value]) != 0 ? 1 : 0;
}

// Loading -------------------------------------------------------------------

double QorUiWshtStairCalculationRules::shownHeight(const QorDbStair& stair, double stored) const
{
  const QorStairCalculationRules& rules = stair.calculationRules();
  // A stored height of 3.0 with offsets A 0.2 and B 0.05 shows as 2.85, and storedHeight turns
  // 2.85 back into 3.0.
  return stored - rules.heightOffsetA() + rules.heightOffsetB();
}

double QorUiWshtStairCalculationRules::storedHeight(const QorDbStair& stair, double shown) const
{
  const QorStairCalculationRules& rules = stair.calculationRules();
  // The inverse of shownHeight. The two must change together, or each load and apply would shift
  // the stair's height.
  return shown + rules.heightOffsetA() - rules.heightOffsetB();
}

QorStairParameter* QorUiWshtStairCalculationRules::recordOf(const QorDbStair* stair) const
{
  for (const auto& record : mRecords)
    if (record->stair() == stair)
      return record.get();
  // A stair without a record gets no values from applyToObject.
  return nullptr;
}

int QorUiWshtStairCalculationRules::findOrAddRecord(QorDbStair* stair)
{
  // Records are found by the stair's address, and calculate works through that same pointer later,
  // so the stair must stay valid as long as its record. Loading a stair again returns its old
  // index, which is how index 0 keeps meaning the first stair.
  for (std::size_t i = 0; i < mRecords.size(); ++i)
    if (mRecords[i]->stair() == stair)
      return static_cast<int>(i);
  auto record = std::make_unique<QorStairParameter>();
  record->setObjectId(stair->objectId());
  record->setStair(stair);
  // The record owns a copy of the rules. A recalculation works on that copy and reaches the stair
  // only through setCalculationRules.
  record->setCalculationRules(
      std::make_unique<QorStairCalculationRules>(stair->calculationRules()));
  double width = 0.0;
  const Kymo::ErrorStatus status = stair->getWidth(width);
  // A stair to which a width doesn't apply is still loaded, with that fact noted. Any other error
  // adds no record, and loadFromObject then skips the stair.
  if (status == Kymo::eNotApplicable) {
    record->setNoWidth(true);
  } else if (status == Kymo::eOk) {
    record->setWidth(width);
  } else {
    qorTraceError(status);
    return -1;
  }
  mRecords.push_back(std::move(record));
  return static_cast<int>(mRecords.size()) - 1;
}

void QorUiWshtStairCalculationRules::loadFromObject(KyDbObject* object)
{
  QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return;
  const int index = findOrAddRecord(stair);
  if (index < 0)
    return;
  QorStairParameter& record = *mRecords[std::size_t(index)];
  const QorStairCalculationRules& rules = *record.calculationRules();
  mStyleId = stair->styleId();
  KyDbOpenGuard<QorDbStairStyle> style(mStyleId, KyDbOpenMode::eForRead);
  // Index 0 is the first stair, on its first load and on each reload from calculate, so it sets
  // the boxes afresh. Other stairs are compared with what the boxes hold by then, which is why the
  // first has to be loaded before the rest.
  if (index == 0) {
    mWidth.setValue(record.width(), true);
    mWidth.varies = record.noWidth();
    if (style)
      readStyleRule(mStyleId);
    else
      mRuleState = 1;
    mHeight.setValue(shownHeight(*stair, rules.height()), true);
    mLength.setValue(rules.runLength(), true);
    mCount.setValue(rules.riserCount(), true);
    mRiserHeight.setValue(rules.riserHeight(), true);
    mTread.setValue(rules.tread(), true);
    mJustification = stair->justification();
    mTerminateWith = stair->terminateWith();
  } else {
    if (style) {
      // State 0 is a rule switched off in the style, 1 a rule in force, and 2 stairs whose styles
      // disagree about that.
      if ((mRuleState == 0) != style->isStairRuleOff()) {
        mRuleState = 2;
        mStyleName = qorVariesText;
      }
      if (mRuleState == 2 ||
          rulesDifferBy(mRiserFactor, style->designRuleValue(9), kRulesFactorTolerance) ||
          rulesDifferBy(mTreadFactor, style->designRuleValue(10), kRulesFactorTolerance) ||
          rulesDifferBy(mRuleLower, style->designRuleValue(7), KyGeContext::gTol.equalPoint()) ||
          rulesDifferBy(mRuleUpper, style->designRuleValue(8), KyGeContext::gTol.equalPoint()))
        mRuleValuesMixed = true;
    }
    if (record.noWidth())
      mWidth.varies = true;
    else
      rulesCompareBox(mWidth, record.width());
    rulesCompareBox(mHeight, shownHeight(*stair, rules.height()));
    rulesCompareBox(mLength, rules.runLength());
    rulesCompareBox(mRiserHeight, rules.riserHeight());
    rulesCompareBox(mTread, rules.tread());
    // Counts are whole numbers, so they are compared exactly where the lengths use a tolerance.
    if (mCount.value() != double(rules.riserCount())) {
      mCount.allowVaries = true;
      mCount.varies = true;
    }
    // Once mixed, these two stay mixed, and applyToObject then leaves each stair its own setting.
    mJustificationMixed = mJustificationMixed || stair->justification() != mJustification;
    mTerminateWithMixed = mTerminateWithMixed || stair->terminateWith() != mTerminateWith;
  }
  style.close();
  // The word of the stair loaded last decides the locks, and refresh hands the resulting word to
  // every record, so the stairs are calculated from the same inputs.
  setCalculationFlags(record.calculationFlags());
  if (GetSafeHwnd())
    UpdateData(FALSE);
  refresh();
}

void QorUiWshtStairCalculationRules::readStyleRule(KyDbObjectId styleId)
{
  KyDbOpenGuard<QorDbStairStyle> style(styleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  mRuleState = style->isStairRuleOff() ? 0 : 1;
  // The rule line names the style as the user knows it: its dictionary entry.
  std::string name;
  mStyleName = style->getEntryName(name) == Kymo::eOk ? name : style->recordName();
  mRiserFactor = style->designRuleValue(9);
  mTreadFactor = style->designRuleValue(10);
  mRuleLower = style->designRuleValue(7);
  mRuleUpper = style->designRuleValue(8);
  mRuleValuesMixed = false;
}

// Showing -------------------------------------------------------------------

std::string QorUiWshtStairCalculationRules::ruleText() const
{
  if (mRuleState == 2)
    return qorEdifexText(kRulesStylesDiffer);
  if (mRuleState == 0)
    return qorEdifexText(kRulesRuleOffInStyle, mStyleName);
  if (mRuleValuesMixed)
    return qorEdifexText(kRulesRuleValuesDiffer);
  // The sum uses the values in the boxes: a riser height of 0.17 and a tread of 0.29 with factors
  // 2 and 1 give 2 * 0.17 + 0.29 = 0.63. With either box mixed there is no single sum to show.
  const std::string sum =
      mRiserHeight.varies || mTread.varies
          ? std::string(qorVariesText)
          : rulesLengthText(mRiserHeight.value() * mRiserFactor + mTread.value() * mTreadFactor, 2);
  return qorElementModifyText(kRulesRuleFormula, {rulesLengthText(mRiserFactor, 2, 0),
                                                  rulesLengthText(mTreadFactor, 2, 0), sum});
}

void QorUiWshtStairCalculationRules::refresh()
{
  for (const auto& record : mRecords)
    record->setCalculationFlags(calculationFlags());
  updateControlStates();
  if (!mStyleId.isNull())
    readStyleRule(mStyleId);
  if (GetSafeHwnd())
    SetDlgItemText(kRuleLine, ruleText().c_str());
}

void QorUiWshtStairCalculationRules::updateControlStates()
{
  const std::int32_t flags = calculationFlags();
  for (int value = kLength; value <= kTread; ++value) {
    // This is the word as it would be after a click on the lock. One stair that refuses it is
    // enough to grey the lock.
    const std::int32_t toggled = flags ^ kRulesInputBits[value];
    bool usable = true;
    for (const auto& record : mRecords)
      usable = usable && record->checkCalculationFlags(toggled) == 1;
    if (!GetSafeHwnd())
      continue;
    if (CWnd* box = GetDlgItem(kBoxes[value]))
      box->EnableWindow(isInput(value));
    QorUiTrackButton& lock = mLockButtons[std::size_t(value)];
    // A lock has no window until DoDataExchange has attached it to its control.
    if (!lock.GetSafeHwnd())
      continue;
    lock.EnableWindow(usable);
    lock.setCommonIcon(isInput(value) ? kRulesInputImage : kRulesDerivedImage);
    lock.SetCheck(isInput(value) ? BST_CHECKED : BST_UNCHECKED);
  }
}

void QorUiWshtStairCalculationRules::show(const std::string& message)
{
  mLastMessage = message;
  if (GetSafeHwnd())
    ::MessageBox(m_hWnd, message.c_str(), qorEdifexText(kRulesCaption).c_str(),
                 MB_ICONEXCLAMATION | MB_OK);
}

// Calculating ---------------------------------------------------------------

std::string QorUiWshtStairCalculationRules::checkRecord(QorStairParameter& record, int& status)
{
  // Without a readable style there is nothing to check against, and status stays as the caller set
  // it. The same holds when checkLimits reports the limits as met.
  KyDbOpenGuard<QorDbStairStyle> style(record.stair()->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return {};
  std::int32_t met = 0;
  if (record.checkLimits(record.stair()->limits(), met) != 0)
    return {};
  const auto range = [&style](int which, unsigned text) {
    return qorElementModifyText(
        text, {rulesLengthText(style->designRuleValue(kRulesRangeRules[which][0])),
               rulesLengthText(style->designRuleValue(kRulesRangeRules[which][1]))});
  };
  // The misses are tested in a fixed order and the first is reported: a stair that misses both the
  // tread range and the rule gets only the tread message.
  status = kOutsideLimits;
  if ((met & QorStairCalculationRules::kRiserRange) == 0)
    return range(0, kRulesFirstRangeMissed);
  if ((met & QorStairCalculationRules::kTreadRange) == 0)
    return range(1, kRulesSecondRangeMissed);
  if ((met & QorStairCalculationRules::kStairRule) == 0)
    return qorEdifexText(kRulesRuleMissed);
  status = kConsistent;
  return {};
}

int QorUiWshtStairCalculationRules::calculate()
{
  // The word is fixed here because reloading a stair in the last loop sets the inputs anew, and
  // every stair has to be recalculated from the same word.
  const std::int32_t word = calculationFlags();
  mLastMessage.clear();
  std::int32_t kept = 0;
  if (mRecords.empty())
    return kConsistent;
  if (mRecords.front()->validateCalculationFlags(word, kept) == 0) {
    MessageBeep(MB_OK);
    show(qorEdifexText(kRulesFlagsRefused));
    return kNotCalculated;
  }
  // A style whose range ends below its start can judge no stair: nothing
  // is written while one of the stairs has such a style.
  for (const auto& record : mRecords) {
    KyDbOpenGuard<QorDbStairStyle> style(record->stair()->styleId(), KyDbOpenMode::eForRead);
    if (!style)
      continue;
    for (int which = 0; which < 2; ++which)
      if (style->designRuleValue(kRulesRangeRules[which][1]) <
          style->designRuleValue(kRulesRangeRules[which][0])) {
        show(qorEdifexText(which == 0 ? kRulesFirstRangeReversedText
                                      : kRulesSecondRangeReversedText));
        return which == 0 ? kFirstRangeReversed : kSecondRangeReversed;
      }
  }
  // All stairs are written before the first is recalculated. The reload in the loop below refills
  // the boxes with results, so a stair written after it would get those results in place of what
  // was entered.
  for (const auto& record : mRecords)
    applyToObject(record->stair());
  int status = kConsistent;
  std::string message;
  for (const auto& record : mRecords) {
    QorDbStair* stair = record->stair();
    // A stair that can't be calculated gets no recalculated rules and isn't reloaded, and the loop
    // goes on to the others. Only the first problem sets the status and the message.
    if (record->recalculate(stair->limits(), word) == 0) {
      if (status == kConsistent) {
        MessageBeep(MB_OK);
        status = kNotCalculated;
        message = qorEdifexText(kRulesFlagsRefused);
      }
      continue;
    }
    // The stair shows what its copy now holds.
    if (stair->setCalculationRules(*record->calculationRules()) != Kymo::eOk)
      qorTraceError(Kymo::eInvalidInput);
    stair->update();
    // Checked only while no earlier stair had a problem, so the first message isn't replaced. The
    // writing above and the reload below still happen for each calculated stair.
    if (status == kConsistent)
      message = checkRecord(*record, status);
    loadFromObject(stair);
  }
  // The message box waits for the user, so it opens only after the loop has dealt with all stairs.
  if (!message.empty())
    show(message);
  return status;
}

bool QorUiWshtStairCalculationRules::isConsistent()
{
  return calculate() == kConsistent;
}

void QorUiWshtStairCalculationRules::applyToObject(KyDbObject* object)
{
  QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return;
  if (QorStairParameter* record = recordOf(stair)) {
    QorStairCalculationRules& rules = *record->calculationRules();
    rules.setCalculationFlags(calculationFlags());
    if (mWidth.isValueChanged()) {
      record->setWidth(mWidth.value());
      record->setNoWidth(false);
    }
    // The box holds the shown height, so this stair's own offsets are put back before it is
    // stored.
    if (mHeight.isValueChanged())
      rules.setHeight(storedHeight(*stair, mHeight.value()));
    if (mLength.isValueChanged())
      rules.setRunLength(mLength.value());
    if (mRiserHeight.isValueChanged())
      rules.setRiserHeight(mRiserHeight.value());
    if (mTread.isValueChanged())
      rules.setTread(mTread.value());
    // The box holds a floating value and the rules a whole count. The fraction is cut off, not
    // rounded, so 12.9 becomes 12.
    if (mCount.isValueChanged())
      rules.setRiserCount(static_cast<int>(std::trunc(mCount.value())));
    if (!mJustificationMixed)
      stair->setJustification(mJustification);
    if (!mTerminateWithMixed)
      stair->setTerminateWith(mTerminateWith);
    if (const Kymo::ErrorStatus es = stair->setCalculationRules(rules); es != Kymo::eOk)
      qorTraceError(es);
    if (!record->noWidth())
      if (const Kymo::ErrorStatus es = stair->setWidthChecked(record->width()); es != Kymo::eOk)
        qorTraceError(es);
  }
  stair->update();
}

// Controls ------------------------------------------------------------------

void QorUiWshtStairCalculationRules::toggleLock(int value)
{
  std::int32_t& input = mInput[std::size_t(value)];
  input = input ? 0 : 1;
  // Making a value an input leaves the numbers alone, while a derived one has to be computed. The
  // switch is flipped first because calculate builds its word from it.
  if (input == 0)
    calculate();
  if (GetSafeHwnd())
    UpdateData(FALSE);
  refresh();
}

void QorUiWshtStairCalculationRules::onValueChanged()
{
  // The entry has to be fetched before calculate reads the boxes; the results go back into the
  // controls only afterwards.
  if (GetSafeHwnd())
    UpdateData(TRUE);
  calculate();
  if (GetSafeHwnd())
    UpdateData(FALSE);
  refresh();
}

void QorUiWshtStairCalculationRules::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, 7200, mPicture);
  for (int value = kLength; value <= kTread; ++value) {
    DDX_Control(dx, kLocks[value], mLockButtons[std::size_t(value)]);
    qorDdxEditBox(dx, kBoxes[value], *mBoxes[std::size_t(value)]);
  }
}

BOOL QorUiWshtStairCalculationRules::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  SetWindowText(qorEdifexText(kRulesCaption).c_str());
  // Comes after the base class has set up the dialog, since updateControlStates skips a lock that
  // has no window yet.
  refresh();
  UpdateData(FALSE);
  return result;
}

BOOL QorUiWshtStairCalculationRules::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // BN_CLICKED is zero, which menu commands carry too, so the control's id has to match one of the
  // locks as well.
  if (HIWORD(wParam) == BN_CLICKED)
    for (int value = kLength; value <= kTread; ++value)
      if (LOWORD(wParam) == kLocks[value]) {
        toggleLock(value);
        return TRUE;
      }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

LRESULT QorUiWshtStairCalculationRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueChanged) {
    onValueChanged();
    return 1;
  }
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}
