// QorUiDlgRailingModify.cpp - the railing modify dialog: loading several
// railings with what they disagree on shown mixed, the style's locks on
// rails and posts, the guardrail-or-handrail rule, the stair anchor's offset,
// the preview; and the command-line prompt beside it.
#include "QorUiDlgRailingModify.h"

#include <cmath>
#include <memory>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDbStair.h"
#include "QorDlgItems.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorLayers.h"
#include "QorRailingAnchors.h"
#include "QorRailingCommands.h"
#include "QorStreamKymo.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

enum RailingModifyText : unsigned {
  kRailingModifyOffsetLabel = 4025,
  kRailingModifyNoAnchor = 6249,
  kRailingModifyWholeStair = 6250,
  kRailingModifyFlight = 6248,
  kRailingModifyAnchorVaries = 6251,
  kRailingModifyPrompt = 6074,
  kRailingModifyMatchPick = 3870,
  kRailingModifyMatchWhat = 6073,
};

/// A component: its check box, railing bit, the style's query and whether
/// it is a rail (the rail locations lock it) or a post (the post locations).
struct RailingComponent {
  int check;
  int bit;
  bool (QorDbRailingStyle::*styleHas)() const;
  bool rail;
};

// Row order is the Component enum's order, because checkOf, bitOf, mChecks and mState share one
// index. Index 4 is kHandrail, so its row holds check box 1496 and kHandrailBit; a row moved
// without the enum would tie a click to another component's bit. Balusters are not marked as
// rails, so the style's post lock governs them too.
constexpr std::array<RailingComponent, QorUiDlgRailingModify::kComponentCount> kRailingComponents =
    {{
        {1491, QorDbRailing::kBalusterBit, &QorDbRailingStyle::hasBalusters, false},
        {1499, QorDbRailing::kMainPostBit, &QorDbRailingStyle::hasMainPosts, false},
        {1494, QorDbRailing::kSubPostBit, &QorDbRailingStyle::hasSubPosts, false},
        {1492, QorDbRailing::kBottomRailBit, &QorDbRailingStyle::hasBottomRails, true},
        {1496, QorDbRailing::kHandrailBit, &QorDbRailingStyle::hasHandrail, true},
        {1495, QorDbRailing::kGuardrailBit, &QorDbRailingStyle::hasGuardrail, true},
    }};

// The comparison is strict: two lengths exactly one tolerance apart count as equal, so rounding
// noise neither marks an offset as varying nor redraws the preview.
bool railingModifyDiffers(double a, double b)
{
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

/// The railing's stair anchor open as asked; null for none or another kind.
QorDbAnchorRailingToStair* openStairAnchor(const QorDbRailing& railing, KyDbOpenMode mode)
{
  // The anchor is handed back open and the caller must close it; loadFromObject and applyToObject
  // both do.
  QorDbAnchorRailingToStair* anchor = nullptr;
  if (railing.anchorId().isNull() ||
      qorOpenAnchorRailingToStair(anchor, railing.anchorId(), mode) != Kymo::eOk)
    return nullptr;
  return anchor;
}

/// 1 follows the whole stair, 2 one flight, 0 without a stair anchor.
int anchorKindOf(const QorDbAnchorRailingToStair* anchor)
{
  if (!anchor)
    return 0;
  // A negative flight index stands for the whole stair: -1 gives 1, while flight 0 already gives
  // 2.
  return anchor->flightIndex() < 0 ? 1 : 2;
}

/// The button shows the state, also one that leaves the mixed mark.
void showState(QorUiCtrlCheckButton& button, int state)
{
  if (state != QorUiDlgRailingModify::kMixed)
    button.setIndeterminate(false);
  button.setState(state);
}

} // namespace

int QorUiDlgRailingModify::checkOf(int index)
{
  // at() throws for an index outside 0 to 5; a negative one becomes a huge std::size_t and throws
  // as well.
  return kRailingComponents.at(std::size_t(index)).check;
}

int QorUiDlgRailingModify::bitOf(int index)
{
  return kRailingComponents.at(std::size_t(index)).bit;
}

QorUiDlgRailingModify::QorUiDlgRailingModify(const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids),
      mOffset(qorEdifexText(kRailingModifyOffsetLabel).c_str(), QorEditBoxDist::kNotNegative),
      mStyleCombo(QorDbRailingStyle::desc()), mStyleList(false)
{
  // Each caption is coloured by how its value compares with the style's.
  for (QorUiCtrlCheckButton& button : mChecks) {
    button.setCompareColors(true);
    button.setTriStateAllowed(true);
  }
  mOffset.allowVaries = true;
  // The box reports a committed value with this message; WindowProc catches it and calls
  // onOffsetCommitted.
  mOffset.notifyMessage = kOffsetCommitted;
  QorDictRailingStyle styles(qorWorkingDatabase());
  if (styles.isValid(false))
    styles.getNameIdList(mStyleList);
}

QorUiDlgRailingModify::~QorUiDlgRailingModify() = default;

// UpdateData(TRUE) fills mState from the buttons and UpdateData(FALSE) writes mState over them.
// Code that sets mState directly must push it out before the controls are read again, or the old
// button state comes back.
void QorUiDlgRailingModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgElementModify::DoDataExchange(dx);
  for (int i = 0; i < kComponentCount; ++i) {
    QorUiCtrlCheckButton& button = mChecks[std::size_t(i)];
    // The first exchange attaches the button to its window here, so this has to precede reading or
    // showing its state.
    DDX_Control(dx, checkOf(i), button);
    if (dx->m_bSaveAndValidate)
      mState[std::size_t(i)] = button.getState();
    else
      showState(button, mState[std::size_t(i)]);
  }
  qorDdxEditBox(dx, kOffsetBox, mOffset);
  qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
}

bool QorUiDlgRailingModify::hasMixedValues() const
{
  if (mOffset.varies || mStyleVaries != 0)
    return true;
  for (int state : mState)
    if (state == kMixed)
      return true;
  return false;
}

// mState is left alone. The reference states serve twice: the caption colours compare with them,
// and takeLockedComponents reads them as the style's own values.
void QorUiDlgRailingModify::takeStyle(const QorDbRailingStyle& style)
{
  mRailsEditable = style.railLocationsLocked() ? kLocked : kEditable;
  mPostsEditable = style.postLocationsLocked() ? kLocked : kEditable;
  for (int i = 0; i < kComponentCount; ++i)
    mChecks[std::size_t(i)].setReferenceState(
        (style.*kRailingComponents[std::size_t(i)].styleHas)() ? 1 : 0);
}

// The first railing sets style, components and anchor kind; later ones are compared with these and
// turn whatever disagrees into mixed or varying.
void QorUiDlgRailingModify::loadFromObject(KyDbObject* object)
{
  const auto* railing = object ? QorDbRailing::cast(object) : nullptr;
  if (!railing)
    return;
  const bool first = getLoadCount() == 0;
  const int flags = railing->componentFlags();
  if (first) {
    mStyleId = railing->styleId();
    mStyleVaries = 0;
    mAnchorKindVaries = false;
    mOffsetLoaded = false;
    if (KyDbOpenGuard<QorDbRailingStyle> style(mStyleId, KyDbOpenMode::eForRead); style)
      takeStyle(*style);
    for (int i = 0; i < kComponentCount; ++i)
      mState[std::size_t(i)] = (flags & bitOf(i)) != 0 ? kOn : kOff;
  } else {
    if (railing->styleId() != mStyleId)
      mStyleVaries = 1;
    if (KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForRead); style) {
      // True when the lock differs from what was noted. Noted kEditable against a locking style is
      // true == true, noted kLocked against a free style is false == false, and both end in
      // kStylesDisagree. From there no later style leads back, since this branch writes nothing
      // else.
      if ((mRailsEditable == kEditable) == style->railLocationsLocked())
        mRailsEditable = kStylesDisagree;
      if ((mPostsEditable == kEditable) == style->postLocationsLocked())
        mPostsEditable = kStylesDisagree;
      for (int i = 0; i < kComponentCount; ++i) {
        QorUiCtrlCheckButton& button = mChecks[std::size_t(i)];
        const int has = (*style.*kRailingComponents[std::size_t(i)].styleHas)() ? 1 : 0;
        // Reference state 2 marks a component that some of the styles have and others lack; once
        // set it stays.
        if (button.getReferenceState() != 2 && button.getReferenceState() != has)
          button.setReferenceState(2);
      }
    }
    for (int i = 0; i < kComponentCount; ++i) {
      int& state = mState[std::size_t(i)];
      // On against a missing bit reads false != true and becomes mixed; on against a set bit is
      // false != false and stays on. A mixed state stays mixed either way, so one disagreement is
      // enough.
      if ((state == kOff) != ((flags & bitOf(i)) == 0))
        state = kMixed;
    }
  }
  QorDbAnchorRailingToStair* anchor = openStairAnchor(*railing, KyDbOpenMode::eForRead);
  const int kind = anchorKindOf(anchor);
  // The first railing's kind is kept even when a later one differs. With a whole stair first and
  // no anchor second, mAnchorKind stays 1 and the offset box stays enabled, while the caption
  // tells that the anchors vary.
  if (first)
    mAnchorKind = kind;
  else if (kind != mAnchorKind)
    mAnchorKindVaries = true;
  if (anchor) {
    // The offset comes from the first railing that has a stair anchor, which need not be the first
    // railing loaded. Railings without such an anchor don't make the offset vary.
    if (!mOffsetLoaded) {
      mOffset.setValue(anchor->offset(), true);
      mOffsetLoaded = true;
    } else if (railingModifyDiffers(mOffset.value(), anchor->offset())) {
      mOffset.varies = true;
    }
    anchor->close();
  }
}

int QorUiDlgRailingModify::flagsFor(int flags) const
{
  // Say the dialog has handrail off and guardrail mixed. A railing with a guardrail keeps that bit
  // and loses its handrail; a railing with a handrail alone would lose its last rail, so the test
  // after the loop gives the handrail back.
  for (int i = 0; i < kComponentCount; ++i) {
    if (mState[std::size_t(i)] == kOn)
      flags |= bitOf(i);
    else if (mState[std::size_t(i)] == kOff)
      flags &= ~bitOf(i);
  }
  // A mixed handrail over a railing without one could leave neither rail.
  if ((flags & (QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit)) == 0)
    flags |= QorDbRailing::kHandrailBit;
  return flags;
}

void QorUiDlgRailingModify::applyToObject(KyDbObject* object)
{
  auto* railing = object ? QorDbRailing::cast(object) : nullptr;
  if (!railing)
    return;
  // Comparing first avoids writing components to a railing that already has them as asked.
  if (const int flags = flagsFor(railing->componentFlags()); flags != railing->componentFlags())
    railing->setComponentFlags(flags);
  // Either sign of varying styles, the flag or the null id, leaves each railing its own style.
  if (mStyleVaries == 0 && !mStyleId.isNull())
    railing->setStyleId(mStyleId);
  // An untouched offset box ends the work here, so railings with different offsets keep them.
  // Components and style are already written by then.
  if (!mOffset.isValueChanged())
    return;
  QorDbAnchorRailingToStair* anchor = openStairAnchor(*railing, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  // The anchor is evaluated against its stair only after the new offset was accepted. The close
  // below is reached in both cases.
  if (anchor->setOffset(mOffset.value()) == Kymo::eOk) {
    if (KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead); stair)
      anchor->evaluate(railing, stair.get());
  }
  anchor->close();
}

void QorUiDlgRailingModify::setButtonStyles()
{
  // A box the railings disagree on offers the mixed state; any other only on and off.
  for (int i = 0; i < kComponentCount; ++i) {
    QorUiCtrlCheckButton& button = mChecks[std::size_t(i)];
    // BM_SETSTYLE needs a window, and a button has none before the exchange has attached it.
    if (!button.GetSafeHwnd())
      continue;
    // This runs from OnInitDialog alone, so a box that was mixed at opening goes on offering the
    // mixed state, and the user can return to leaving the railings as they are.
    const bool mixed = mState[std::size_t(i)] == kMixed;
    button.setTriStateAllowed(mixed);
    ::SendMessage(button.m_hWnd, BM_SETSTYLE, mixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX, TRUE);
  }
}

BOOL QorUiDlgRailingModify::OnInitDialog()
{
  // The base call goes first: it attaches the buttons, and setButtonStyles skips those without a
  // window.
  QorUiDlgElementModify::OnInitDialog();
  setButtonStyles();
  // These copies are what the click and offset handlers compare with to tell a real change from a
  // repeated notification.
  mLastOffset = mOffset.value();
  mLast = mState;
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgRailingModify::initControls()
{
  QorUiDlgElementModify::initControls();
  int varies = -1;
  // Keeps the varies entry in the list exactly while the styles differ. It carries a null id, by
  // which the other methods recognise it.
  const bool listed = mStyleList.findName(qorVariesText, varies);
  if (listed && mStyleVaries == 0)
    mStyleList.removeAt(varies);
  else if (!listed && mStyleVaries == 1)
    mStyleList.append(qorVariesText, KyDbObjectId());
  // The list is brought up to date even without a window, because the prompt's Style keyword
  // chooses from it too.
  if (!GetSafeHwnd())
    return;
  mStyleCombo.fillFromList(mStyleList, -1);
  // Varying kinds win over the kind itself, since mAnchorKind describes just the first railing.
  const unsigned caption = mAnchorKindVaries  ? kRailingModifyAnchorVaries
                           : mAnchorKind == 1 ? kRailingModifyWholeStair
                           : mAnchorKind == 2 ? kRailingModifyFlight
                                              : kRailingModifyNoAnchor;
  SetDlgItemText(kOffsetCaption, qorEdifexText(caption).c_str());
  updateControls();
}

void QorUiDlgRailingModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  // The null id makes the combo select the varies entry and stops applyToObject from writing a
  // style.
  if (mStyleVaries == 1)
    mStyleId = KyDbObjectId();
  if (GetSafeHwnd()) {
    mStyleIndex = mStyleCombo.selectObjectId(mStyleId);
    // Values set by the prompt live only in the members so far. They must reach the controls
    // before updateControls, which starts by reading the controls back and would otherwise undo
    // them.
    UpdateData(FALSE);
  }
  updateControls();
}

void QorUiDlgRailingModify::updateControls()
{
  const bool shown = GetSafeHwnd() != nullptr;
  if (shown)
    UpdateData(TRUE);
  // A railing keeps a guardrail or a handrail, whatever the prompt's answers.
  if (mState[kHandrail] == kOff && mState[kGuardrail] == kOff)
    mState[kHandrail] = kOn;
  if (!shown)
    return;
  for (int i = 0; i < kComponentCount; ++i) {
    const bool rail = kRailingComponents[std::size_t(i)].rail;
    // Styles that disagree leave the box enabled; only a lock shared by the styles disables it.
    bool on = (rail ? mRailsEditable : mPostsEditable) != kLocked;
    // Sub posts can be chosen unless the main posts are off; mixed main posts still allow them.
    if (i == kSubPosts)
      on = on && mState[kMainPosts] != kOff;
    qorEnableDlgItem(this, checkOf(i), on);
  }
  qorEnableDlgItem(this, kOffsetBox, mAnchorKind != 0);
  // Shows the handrail too if it was forced on above.
  UpdateData(FALSE);
}

void QorUiDlgRailingModify::setCheckFromFlag(int index, bool flag)
{
  if (index >= 0 && index < kComponentCount)
    mState[std::size_t(index)] = flag ? kOn : kOff;
}

void QorUiDlgRailingModify::setStyle(KyDbObjectId id, bool varies)
{
  mStyleId = id;
  mStyleVaries = varies ? 1 : 0;
  // A varying style leaves the index as it was. Both callers follow with changed(), whose
  // enableControls selects the entry by id and renews the index.
  if (!varies)
    mStyleList.findId(id, mStyleIndex);
}

void QorUiDlgRailingModify::changed()
{
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgRailingModify::onComponentClicked()
{
  UpdateData(TRUE);
  // Covers indices 0 to 3; the handrail and guardrail go through onRailPairClicked because each
  // can change the other.
  bool differs = false;
  for (int i = kBalusters; i <= kBottomRail; ++i)
    differs = differs || mState[std::size_t(i)] != mLast[std::size_t(i)];
  if (!differs)
    return;
  for (int i = kBalusters; i <= kBottomRail; ++i)
    mLast[std::size_t(i)] = mState[std::size_t(i)];
  setModified(true);
  updateControls();
  updateViewer(true);
}

void QorUiDlgRailingModify::onRailPairClicked(int index, int partner)
{
  UpdateData(TRUE);
  // Both are references into mState, so assigning to the partner below is what the next exchange
  // shows.
  int& value = mState[std::size_t(index)];
  int& other = mState[std::size_t(partner)];
  if (value == mLast[std::size_t(index)])
    return;
  // The user never switches both the guardrail and the handrail off.
  if (value != kOn && other != kOn) {
    // With the guardrail on and the handrail off, clearing the guardrail gives 0 and 0, and the
    // handrail turns on. A mixed partner is also set on, for all the railings. The push to the
    // controls must come before updateControls, whose read would restore the partner's old state.
    other = kOn;
    UpdateData(FALSE);
  }
  mLast[std::size_t(index)] = value;
  mLast[std::size_t(partner)] = other;
  setModified(true);
  updateControls();
  updateViewer(true);
}

void QorUiDlgRailingModify::takeLockedComponents()
{
  // Needs takeStyle to have run just before for the same style, so that locks and reference states
  // belong together. If the posts are locked and the style has main posts but no sub posts, the
  // first goes on and the second off, whatever the user had set; unlocked components keep their
  // state.
  for (int i = 0; i < kComponentCount; ++i) {
    const bool rail = kRailingComponents[std::size_t(i)].rail;
    if ((rail ? mRailsEditable : mPostsEditable) == kLocked)
      mState[std::size_t(i)] = mChecks[std::size_t(i)].getReferenceState() == 1 ? kOn : kOff;
  }
}

void QorUiDlgRailingModify::onStyleChosen()
{
  const int index = mStyleCombo.GetCurSel();
  if (index < 0)
    return;
  QorRmCString name;
  KyDbObjectId id;
  // CBN_SELENDOK and CBN_SELCHANGE both lead here for one choice; the index test lets the second
  // pass without effect.
  if (!mStyleList.getAt(index, name, id) || index == mStyleIndex)
    return;
  mStyleIndex = index;
  mStyleName = name.str();
  mStyleId = id;
  mStyleVaries = id.isNull() ? 1 : 0;
  // Reads the boxes first, so that clicks on unlocked components survive; the locked ones are
  // overwritten afterwards and written back before updateControls reads again.
  UpdateData(TRUE);
  if (KyDbOpenGuard<QorDbRailingStyle> style(id, KyDbOpenMode::eForRead); style) {
    takeStyle(*style);
    takeLockedComponents();
  }
  UpdateData(FALSE);
  setModified(true);
  updateControls();
  updateViewer(true);
  setApplyMode(4);
  mStyleCombo.SetFocus();
}

void QorUiDlgRailingModify::onOffsetCommitted()
{
  // A commit that leaves the value within tolerance neither marks the dialog modified nor redraws.
  if (!railingModifyDiffers(mOffset.value(), mLastOffset))
    return;
  mLastOffset = mOffset.value();
  setModified(true);
  updateViewer(true);
}

BOOL QorUiDlgRailingModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kStyleCombo && (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
    onStyleChosen();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    // The rail pair is picked out before the loop, which covers only the other four boxes.
    if (id == checkOf(kHandrail) || id == checkOf(kGuardrail)) {
      const bool handrail = id == checkOf(kHandrail);
      onRailPairClicked(handrail ? kHandrail : kGuardrail, handrail ? kGuardrail : kHandrail);
      return TRUE;
    }
    for (int i = kBalusters; i <= kBottomRail; ++i)
      if (id == checkOf(i)) {
        onComponentClicked();
        return TRUE;
      }
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

LRESULT QorUiDlgRailingModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kOffsetCommitted)
    return QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  onOffsetCommitted();
  return 1;
}

int QorUiDlgRailingModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorHandIdsToPalette(getIds()) ? 1 : 0;
}

void QorUiDlgRailingModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // One clone can't stand for railings that differ, so the varies text is drawn instead.
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  if (getIds().empty())
    return;
  // A railing has no copy of its own (copyFrom refuses): the preview is a clone.
  std::unique_ptr<QorDbRailing> preview;
  {
    // The inner block closes the original railing before the clone is changed and drawn. The clone
    // belongs to the unique_ptr and goes when the method ends.
    KyDbOpenGuard<QorDbRailing> first(getIds().front(), KyDbOpenMode::eForRead);
    if (!first)
      return;
    preview.reset(QorDbRailing::cast(first->clone()));
  }
  if (!preview)
    return;
  qorApplyDefaultLayerKey(preview.get());
  // The same rule as in applyToObject, so the preview carries the components that applying would
  // write.
  if (const int flags = flagsFor(preview->componentFlags()); flags != preview->componentFlags())
    preview->setComponentFlags(flags);
  if (!mStyleId.isNull())
    preview->setStyleId(mStyleId);
  stream->drawEntity(preview.get(), true);
}

// The prompt ---------------------------------------------------------------

namespace {

// Rows follow the Keyword enum from kStyle to kMatch, since runKeyword compares the index it gets
// with that enum.
constexpr QorModifyKeyword kRailingModifyKeywords[] = {
    {"Style", 5445, 4855},         {"Guardrail", 5439, 4849}, {"Handrail", 5440, 4850},
    {"BOttomrail", 5441, 4851},    {"BAlusters", 5438, 4848}, {"Posts", 5444, 4854},
    {"Offset", 5443, 4853, false}, {"Match", 5442, 4852},
};

/// Each switch keyword: the component it sets and its question.
struct RailingSwitch {
  int keyword;
  int component;
  unsigned question;
};
// Posts switches the main posts alone; sub posts have no keyword here.
constexpr RailingSwitch kRailingSwitches[] = {
    {QorUiPromptRailingModify::kGuardrail, QorUiDlgRailingModify::kGuardrail, 3850},
    {QorUiPromptRailingModify::kHandrail, QorUiDlgRailingModify::kHandrail, 3852},
    {QorUiPromptRailingModify::kBottomrail, QorUiDlgRailingModify::kBottomRail, 3844},
    {QorUiPromptRailingModify::kBalusters, QorUiDlgRailingModify::kBalusters, 3842},
    {QorUiPromptRailingModify::kPosts, QorUiDlgRailingModify::kMainPosts, 3710},
};

/// What Match copies: the component of each keyword and its railing bit.
struct RailingMatchPart {
  int component;
  int bit;
};
// Row i answers keyword i + 1 of railingMatchKeywords. The bottom rail stands twice because
// BOttomrail is keyword 3 and Lower is keyword 4; without the second row, BAlusters at 5 would
// copy the main posts.
constexpr RailingMatchPart kRailingMatchParts[] = {
    {QorUiDlgRailingModify::kGuardrail, QorDbRailing::kGuardrailBit},
    {QorUiDlgRailingModify::kHandrail, QorDbRailing::kHandrailBit},
    {QorUiDlgRailingModify::kBottomRail, QorDbRailing::kBottomRailBit},
    {QorUiDlgRailingModify::kBottomRail, QorDbRailing::kBottomRailBit},
    {QorUiDlgRailingModify::kBalusters, QorDbRailing::kBalusterBit},
    {QorUiDlgRailingModify::kMainPosts, QorDbRailing::kMainPostBit},
};
enum RailingMatchKeyword : int { kMatchStyle = 0, kMatchOffset = 7, kMatchAll = 8 };

QorKeywordArray railingMatchKeywords()
{
  // The order of these calls fixes the indices used by RailingMatchKeyword and kRailingMatchParts:
  // Style is 0, Offset 7 and All 8. A keyword put in between needs both changed.
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5682, "Style", 5081, 1, 1);
  keywords.add(5677, "Guardrail", 5076, 1, 1);
  keywords.add(5678, "Handrail", 5077, 1, 1);
  keywords.add(5679, "BOttomrail", 5078, 1, 1);
  keywords.add("Lower", "Lower", "Lower", 0, 1);
  keywords.add(5676, "BAlusters", 5075, 1, 1);
  keywords.add(5681, "Posts", 5080, 1, 1);
  keywords.add(5680, "Offset", 5079, 0, 1);
  keywords.add(5675, "All", 5074, 1, 1);
  keywords.setDefault(kMatchAll);
  return keywords;
}

} // namespace

QorUiPromptRailingModify::QorUiPromptRailingModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptRailingModify(new QorUiDlgRailingModify(ids), showDialog)
{
}

QorUiPromptRailingModify::QorUiPromptRailingModify(QorUiDlgRailingModify* dialog, bool showDialog)
    : QorUiPromptElementModify(dialog, showDialog), mRailing(dialog)
{
  addKeywords(kRailingModifyKeywords);
}

QorUiDlgRailingModify* QorUiPromptRailingModify::railingDialog() const
{
  // mRailing isn't reset when the dialog goes, so the methods below fetch the dialog here and test
  // for null.
  return elementDialog() ? mRailing : nullptr;
}

void QorUiPromptRailingModify::updateKeywords()
{
  QorUiDlgRailingModify* shown = railingDialog();
  if (!shown)
    return;
  shown->updateControls();
  // If the style can't be opened, both groups stay shown.
  bool rails = true, posts = true;
  if (KyDbOpenGuard<QorDbRailingStyle> style(shown->styleId(), KyDbOpenMode::eForRead); style) {
    rails = !style->railLocationsLocked();
    posts = !style->postLocationsLocked();
  }
  // Hidden keywords are still taken when typed; enabling shows them, so it
  // comes before the hiding.
  mKeywords.setEnabled(1, kGuardrail, kPosts);
  // The ranges rest on the enum's order: 2 to 4 are the rails, 5 and 6 the balusters and posts.
  mKeywords.setShown(rails ? 1 : 0, kGuardrail, kBottomrail);
  mKeywords.setShown(posts ? 1 : 0, kBalusters, kPosts);
}

std::string QorUiPromptRailingModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(kRailingModifyPrompt, {choices});
}

void QorUiPromptRailingModify::runKeyword(int index)
{
  switch (index) {
  case kStyle:
    onStyle();
    return;
  case kOffset:
    onOffset();
    return;
  case kMatch:
    onMatch();
    return;
  default:
    onSwitch(index);
    return;
  }
}

void QorUiPromptRailingModify::onSwitch(int index)
{
  QorUiDlgRailingModify* shown = railingDialog();
  for (const RailingSwitch& entry : kRailingSwitches) {
    if (entry.keyword != index || !shown)
      continue;
    // A mixed component has state 2, so No is offered as the default. Accepting it stores 0, which
    // differs from 2 and counts as a change. Answering No for the handrail while the guardrail is
    // off doesn't last, because changed() ends in updateControls, which turns the handrail on
    // again.
    const int old = shown->componentState(entry.component);
    int answer = 0;
    if (qorAskYesNo(qorEdifexText(entry.question).c_str(), answer, old == 1 ? 1 : 0) !=
        kQorPromptValue)
      return;
    const int stored = answer != 0 ? 1 : 0;
    shown->setComponentState(entry.component, stored);
    if (stored != old)
      shown->changed();
    return;
  }
}

void QorUiPromptRailingModify::onStyle()
{
  QorUiDlgRailingModify* shown = railingDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  if (!shown || !promptStyleName(shown->styleList(), shown->styleIndex(), &chosen, &keepGoing))
    return;
  // The "*VARIES*" entry, the one without an id, leaves each its own.
  shown->setStyle(chosen, chosen.isNull());
  shown->changed();
}

void QorUiPromptRailingModify::onOffset()
{
  QorUiDlgRailingModify* shown = railingDialog();
  if (!shown)
    return;
  QorEditBoxDist& box = shown->offsetBox();
  // Both are taken before the pick, which changes the box. If the offsets varied, even a picked
  // value equal to the old one counts, as it replaces values that differed.
  const double old = box.value();
  const bool varied = box.varies;
  if (box.pickInDrawing() == kQorPromptValue &&
      (varied || std::fabs(box.value() - old) > KyGeContext::gTol.equalPoint()))
    shown->changed();
}

void QorUiPromptRailingModify::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kRailingModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbRailing::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const QorKeywordArray parts = railingMatchKeywords();
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorElementModifyText(kRailingModifyMatchWhat, {choices});
  });
  // The dialog is fetched only after the pick and the question, as it may have gone while they
  // waited for the user.
  QorUiDlgRailingModify* shown = railingDialog();
  if (part < 0 || !shown)
    return;
  KyDbOpenGuard<QorDbRailing> railing(pick.objectId(), KyDbOpenMode::eForRead);
  if (!railing)
    return;
  if (part == kMatchStyle || part == kMatchAll)
    shown->setStyle(railing->styleId(), false);
  // Part 5, BAlusters, matches i = 4. All takes each row, setting the bottom rail twice to the
  // same value; sub posts have no row and keep their state.
  for (int i = 0; i < int(std::size(kRailingMatchParts)); ++i)
    if (part == kMatchAll || part == i + 1) {
      const RailingMatchPart& copy = kRailingMatchParts[std::size_t(i)];
      shown->setCheckFromFlag(copy.component, railing->hasComponent(copy.bit));
    }
  shown->changed();
}

// The commands ---------------------------------------------------------------

namespace {
constexpr unsigned kRailingModifySelect = 6322, kRailingPropsSelect = 5956;
} // namespace

void qorRailingModifyCommandLine()
{
  if (qorRefuseNewerDrawing())
    return;
  const std::vector<KyDbObjectId> ids = qorSelectRailings(kRailingModifySelect);
  if (ids.empty())
    return;
  // The dialog opens beside the command line, whose keywords change the same values.
  QorUiPromptRailingModify prompt(ids, true);
  prompt.run();
}

void qorRailingPropsCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const std::vector<KyDbObjectId> ids = qorSelectRailings(kRailingPropsSelect);
  if (ids.empty())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(ids);
}
