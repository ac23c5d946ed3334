// QorDimTextOverridePrompt.cpp - picking, loading, the keyword loop and
// writing the edited override into the group.
#include "QorDimTextOverridePrompt.h"

#include <new>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorEdUtils.h"
#include "QorEdifexKeywords.h"
#include "QorShortcuts.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgDimTextChange.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptShared.h"

namespace {

constexpr unsigned kPickText = 30511;
constexpr unsigned kTextQuestion = 30486;
constexpr unsigned kHideTextQuestion = 30488;
constexpr unsigned kHideAllQuestion = 30489;
constexpr unsigned kUnderlineQuestion = 30517;
constexpr unsigned kTooLongText = 30846;
constexpr unsigned kOutOfRangeText = 30849;
constexpr unsigned kNotEditedText = 30858;
constexpr unsigned kPickAgainText = 30861;
constexpr int kFailed = 123;

/// Keywords after "DBOX", in position order.
constexpr QorEdifexKeywordRow kTextKeywords[] = {
    {30442, "hideText", 30417},       {30443, "hidetext&Lines", 30418},
    {30461, "Overridetext", 30436},   {30463, "Underline", 30438},
    {30454, "Prefix", 30429},         {30460, "Suffix", 30435},
    {30455, "Removeoverride", 30430},
};

/// The dimension of the chain whose span along the group holds the pick; -1 for none.
int dimensionAt(const QorDimChainInfo& info, int chain, const KyGePoint3d& pick)
{
  // Dimension i spans points i and i + 1, so the parameters must ascend along the chain. Both ends
  // count: with points at 0, 1000 and 2500, a pick at exactly 1000 gives dimension 0 because the
  // first span that fits wins, and one at 2600 gives -1.
  const std::vector<QorDimChainPoint>& points = info.points(chain);
  const double at = info.parameter(pick);
  for (std::size_t i = 1; i < points.size(); ++i)
    if (at >= info.parameter(points[i - 1].dimensionPoint) &&
        at <= info.parameter(points[i].dimensionPoint))
      return int(i - 1);
  return -1;
}

} // namespace

int qorDimPickDimensionPoint(const char* prompt, KyDbObjectId& group, int& chain, int& index,
                             int& part)
{
  QorUiPrSubentity pick(prompt);
  pick.addClass(QorDbDimensionGroup::desc(), 0);
  const int status = pick.acquire();
  // A pick that succeeds without an object or a marker becomes 2, which makes run() ask again; any
  // other status goes back to the caller as it is.
  if (status != kQorPromptValue || pick.objectId().isNull() || pick.markerCount() == 0)
    return status == kQorPromptValue ? 2 : status;
  KyDbOpenGuard<QorDbDimensionGroup> opened(pick.objectId(), KyDbOpenMode::eForRead);
  if (!opened)
    return 2;
  const QorDimGroupUpdater updater(*opened);
  const KyGePoint3d at = pick.pickPointAt(0);
  QorDimPart picked = QorDimPart::kDimensionLine;
  // A view that shows no part of the group answers no marker: the chain
  // whose dimension line lies nearest the pick is meant.
  if (!qorDimMarkerParts(pick.markerAt(0), chain, index, picked))
    chain = qorDimNearestChain(updater.info(), at);
  // One marker names a chain's whole dimension line: the pick tells which dimension.
  if (picked == QorDimPart::kDimensionLine)
    index = dimensionAt(updater.info(), chain, at);
  // A pick beyond the ends of the chain lands here through the -1 of dimensionAt. By then `chain`
  // and `index` may already be overwritten, while `group` and `part` are set only on success.
  if (chain < 0 || index < 0)
    return 2;
  group = pick.objectId();
  part = picked == QorDimPart::kText || picked == QorDimPart::kDimensionLine ? 0 : int(picked);
  return 3;
}

QorDimTextOverridePrompt::QorDimTextOverridePrompt(bool showDialog)
    : mShowDialog(showDialog), mKeywords(qorTazmirAppName().c_str())
{
  // The dialog works on mRecord and mHideAll through these addresses, so this object must stay in
  // place while the dialog lives; the deleted copy operations ensure that. It is created even when
  // it is not to be shown, because act() makes its changes through the dialog's setters.
  mDialog = new QorUiDlgDimTextChange(&mRecord, &mHideAll);
  // DBOX has to come first: findGlobal answers a position that edit() uses as an Action. DBOX
  // takes 0 and the table rows follow from 1, so "Prefix", the fifth row, is kPrefix = 5.
  // Reordering the table means reordering the enum.
  mKeywords.add("DBOX", "DBOX", "DBOX", 0, 1);
  qorAddEdifexKeywords(mKeywords, kTextKeywords);
}

QorDimTextOverridePrompt::~QorDimTextOverridePrompt()
{
  if (!mDialog->GetSafeHwnd()) {
    delete mDialog;
    return;
  }
  // The position is saved while the window still exists; after DestroyWindow mDialog must not be
  // touched.
  mDialog->savePosition(QorUiDlgBase::kAtCancel);
  mDialog->DestroyWindow();
}

int QorDimTextOverridePrompt::run()
{
  mWindow = mDialog->createModeless();
  if (mWindow) {
    mDialog->resetControls();
    mDialog->loadFromRecord();
  }
  // mStep drives the loop: 0 picks, 1 edits, 2 ends. A result of 0 goes on with whatever step was
  // set, 2 warns and picks again, and any other value warns that nothing was edited and ends.
  while (mStep != 2) {
    int result = 0;
    if (mStep == 0) {
      result = pick();
      // pick() returns 0 both after loading a dimension and when the prompt ended with 0; only
      // mStep tells them apart, so the dialog does not appear for an ended prompt.
      if (result == 0 && mStep != 2 && mShowDialog && mWindow) {
        mDialog->setDimensionStyle(mStyle);
        mDialog->setMeasuredValue(mValue);
        mDialog->loadFromRecord();
        mDialog->ShowWindow(SW_SHOW);
        mDialog->SetFocus();
      }
    } else {
      result = edit();
    }
    if (result == 2) {
      qorShowWarning(qorTazmirLoadString(kPickAgainText).c_str());
      mStep = 0;
    } else if (result != 0) {
      qorShowWarning(qorTazmirLoadString(kNotEditedText).c_str());
      mStep = 2;
    }
  }
  return 3;
}

int QorDimTextOverridePrompt::pick()
{
  int result = qorDimPickDimensionPoint(qorTazmirLoadString(kPickText).c_str(), mGroup, mChain,
                                        mIndex, mSubIndex);
  // A hit on some other part of the dimension becomes 1, which ends the command with the warning.
  if (result == 3 && mSubIndex != 0)
    result = 1;
  if (result == 3) {
    // The status of load() replaces the 3. If it fails, mStep is 1 for a moment, but run() sees
    // the non-zero result and sets it to 2.
    result = load();
    mStep = 1;
  } else if (result == 0 || result == 1) {
    mStep = 2;
  }
  return result;
}

int QorDimTextOverridePrompt::load()
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  KyDbObjectId propsId;
  if (!group || qorDimGroupDispPropsId(*group, propsId) != Kymo::eOk)
    return kFailed;
  const std::vector<QorDimTextInfo> dimensions =
      QorDimGroupUpdater(*group).info().dimensions(mChain);
  if (mIndex < 0 || std::size_t(mIndex) >= dimensions.size())
    return kFailed;
  // mInfo and mValue have to be set before readStoredState(), which looks the override up by
  // mInfo.key and builds its starting record from mValue.
  mInfo = dimensions[std::size_t(mIndex)];
  mValue = mInfo.value;
  KyDbDatabase* drawing = group->database();
  // Closed here because readStoredState() opens the same group again.
  group.close();
  const int status = readStoredState();
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(propsId, KyDbOpenMode::eForRead);
  if (!propsId.isNull() && !props)
    return kFailed;
  // Without display properties, or when they name no style, the drawing's current dimension style
  // is used.
  mStyle = props ? props->hostDimStyleId() : KyDbObjectId();
  if (mStyle.isNull() && drawing)
    mStyle = drawing->dimstyle();
  return status;
}

QorDimensionTextOverride QorDimTextOverridePrompt::measuredRecord() const
{
  QorDimensionTextOverride record;
  record.number = mValue;
  return record;
}

int QorDimTextOverridePrompt::readStoredState()
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  mHideAll = false;
  mRecord = measuredRecord();
  if (!group)
    return kFailed;
  // The group keeps no visibility of extension lines of their own: text and
  // lines hidden read back as a hidden text.
  QorDimOverrideEditor(*group).textOverride(mInfo.key, mRecord);
  return 0;
}

int QorDimTextOverridePrompt::edit()
{
  // Worked out anew in each round, since act() may have changed the state. Hidden text switches
  // off the four text keywords, and hiding all switches off hideText too; hidetext&Lines and
  // Removeoverride are not touched here, so a hidden dimension can be shown again.
  const bool fields = !mHideAll && mRecord.visible;
  mKeywords.at(kHideText)->setShown(!mHideAll);
  mKeywords.at(kHideText)->setEnabled(!mHideAll);
  for (int i : {kOverrideText, kUnderline, kPrefix, kSuffix}) {
    mKeywords.at(i)->setShown(fields);
    mKeywords.at(i)->setEnabled(fields);
  }
  std::string list, keywordString;
  mKeywords.bracketList(list);
  mKeywords.keywordString(keywordString);
  int result = 0;
  const bool dialog = mShowDialog && mWindow;
  try {
    // The user may act in the dialog first; its buttons answer the prompt.
    if (dialog)
      qorWaitBesideDialog(mDialog->GetSafeHwnd());
    QorUiPrKeyWord prompt(list.c_str(), keywordString.c_str());
    prompt.setAllowNone(1);
    result = prompt.acquire();
    if (result == kQorPromptValue) {
      // An unknown keyword returns 0 with mStep still 1, so the keywords are asked again.
      int index = -1;
      if (!mKeywords.findGlobal(prompt.keyword(), index))
        return 0;
      // A dialog button is turned into its action code and then treated like a typed keyword. The
      // dialog's changes are noted before act(), because kCancel has to clear mChanged last.
      if (index == kDialog && dialog) {
        index = mDialog->answerCode();
        mChanged = mChanged || mDialog->isModified();
      }
      result = act(index);
    } else if (dialog) {
      mChanged = mChanged || mDialog->isModified();
    }
    // Results 0 and 1 finish the edit, and only 1 writes the changes. The 3 that act() gives after
    // a keyword leaves mStep at 1 for another round.
    if (result != 0 && result != 1)
      return 0;
    mStep = 2;
    return mChanged && result == 1 ? apply() : 0;
  } catch (const std::bad_alloc&) {
    // Neither 0 nor 2, so run() warns and ends.
    return 6;
  }
}

int QorDimTextOverridePrompt::act(int action)
{
  switch (action) {
  case kDialog:
    return 1;
  case kHideText:
    // The yes/no questions propose the opposite of the present state: visible text offers yes to
    // hiding, hidden text offers no.
    askYesNo(kHideTextQuestion, mRecord.visible != 0, &QorUiDlgDimTextChange::setTextHidden);
    break;
  case kHideAll:
    askYesNo(kHideAllQuestion, !mHideAll, &QorUiDlgDimTextChange::setHideAll);
    break;
  case kOverrideText:
    askText(&QorUiDlgDimTextChange::commitText, true);
    break;
  case kUnderline:
    askYesNo(kUnderlineQuestion, !mRecord.underline, &QorUiDlgDimTextChange::setUnderline);
    break;
  case kPrefix:
    askText(&QorUiDlgDimTextChange::commitPrefix, false);
    break;
  case kSuffix:
    askText(&QorUiDlgDimTextChange::commitSuffix, false);
    break;
  case kRemoveOverride:
    removeOverride();
    break;
  case kCancel:
    mChanged = false;
    return 0;
  default:
    break;
  }
  return 3;
}

void QorDimTextOverridePrompt::noteChange()
{
  mDialog->loadFromRecord();
  mChanged = true;
}

void QorDimTextOverridePrompt::askYesNo(unsigned question, bool defaultYes,
                                        int (QorUiDlgDimTextChange::*setter)(bool))
{
  int answer = defaultYes ? 1 : 0;
  if (qorAskYesNo(qorTazmirLoadString(question).c_str(), answer, defaultYes ? 1 : 0) !=
      kQorPromptValue)
    return;
  if ((mDialog->*setter)(answer != 0) == QorUiDlgDimTextChange::kChanged)
    noteChange();
}

void QorDimTextOverridePrompt::askText(int (QorUiDlgDimTextChange::*commit)(const std::string&),
                                       bool overrideText)
{
  for (;;) {
    QorUiPrString prompt(qorTazmirLoadString(kTextQuestion).c_str(), 1);
    if (prompt.acquire() != kQorPromptValue)
      return;
    const int status = (mDialog->*commit)(prompt.value());
    if (status == QorUiDlgDimTextChange::kChanged)
      return noteChange();
    // kRefused has two meanings: for a prefix or suffix the text is too long, for an override text
    // the value is out of range. Only the latter asks again; a text that is too long prints its
    // message and leaves.
    const bool tooLong = overrideText ? status == QorUiDlgDimTextChange::kTooLong
                                      : status == QorUiDlgDimTextChange::kRefused;
    if (tooLong)
      kyutPrintf("\n%s", qorDimText(kTooLongText, int(QorUiDlgDimTextChange::kMaxText)).c_str());
    if (!overrideText || status != QorUiDlgDimTextChange::kRefused)
      return;
    kyutPrintf("\n%s\n", qorTazmirLoadString(kOutOfRangeText).c_str());
  }
}

void QorDimTextOverridePrompt::removeOverride()
{
  // Compared first, so that removing an override that is not there does not count as a change.
  // mHideAll lies outside the record and needs its own test.
  if (mRecord != measuredRecord()) {
    mRecord = measuredRecord();
    noteChange();
  }
  if (mHideAll) {
    mHideAll = false;
    noteChange();
  }
}

int QorDimTextOverridePrompt::apply()
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  if (!group)
    return kFailed;
  QorDimOverrideEditor editor(*group);
  // Hiding all is folded into a copy, so mRecord keeps its own visibility.
  QorDimensionTextOverride written = mRecord;
  if (mHideAll)
    written.visible = 0;
  QorDimensionTextOverride stored = measuredRecord();
  const bool wasStored = editor.textOverride(mInfo.key, stored);
  // A record without override leaves the group without one.
  const bool isDefault = !qorDimTextHoldsOverride(written);
  // Nothing stored and nothing to store: the group stays unmodified.
  if (isDefault && !wasStored)
    return 0;
  // Drops the measured number that measuredRecord() put in, so a blank record is written over the
  // stored one.
  if (isDefault)
    written = QorDimensionTextOverride();
  if (editor.setTextOverride(mInfo.key, written) != Kymo::eOk)
    return kFailed;
  group->recordGraphicsModified();
  return 0;
}
