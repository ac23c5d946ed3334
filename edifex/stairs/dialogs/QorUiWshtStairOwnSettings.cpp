// QorUiWshtStairOwnSettings.cpp - the stair components and landing
// extensions worksheets.
#include "QorUiWshtStairOwnSettings.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDlgItems.h"
#include "QorUiControlHelpers.h"

namespace {

// Edits settings that stairs hold themselves unless their style governs them, with one base class
// behind two worksheets. Loading merges the stairs into one set of checks and boxes, where a
// difference becomes a mixed state; applying leaves mixed values alone and writes only into stairs
// whose style leaves the settings free. The base class keeps the order of steps and calls the
// derived class to read, write, copy from the style and enable controls. A change in a control is
// fetched into the members first and then goes through updateControlStates, which shows the
// members again.
enum StairOwnText : unsigned {
  kOwnGoverned = 6540,
  kOwnMayDiffer = 6541,
  kOwnStylesDiffer = 6542,
};

constexpr const char* kOwnVaries = "*VARIES*";

bool ownDiffers(double a, double b)
{
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

int ownCheck(bool on)
{
  return on ? QorUiWshtStairOwnSettings::kOn : QorUiWshtStairOwnSettings::kOff;
}

/// A box's value where it was changed and is not mixed, else `kept`.
double ownEntered(const QorEditBoxDist& box, double kept)
{
  // A box that was left alone or is still mixed gives back the stair's own value. Two stairs with
  // 0.03 and 0.05 under a mixed box therefore keep 0.03 and 0.05.
  return box.isValueChanged() && !box.varies ? box.value() : kept;
}

} // namespace

// The shared worksheet --------------------------------------------------------

QorUiWshtStairOwnSettings::QorUiWshtStairOwnSettings(CWnd* parent,
                                                     const std::vector<KyDbObjectId>& ids,
                                                     UINT templateId, int statusControl,
                                                     std::int32_t governsBit)
    : QorUiDlgWorksheetObject(qorEdifexApp(), templateId, parent, ids),
      mStatusControl(statusControl), mGovernsBit(governsBit)
{
}

QorUiWshtStairOwnSettings::QorUiWshtStairOwnSettings(CWnd* parent, KyDbObject* object,
                                                     UINT templateId, int statusControl,
                                                     std::int32_t governsBit)
    : QorUiDlgWorksheetObject(qorEdifexApp(), templateId, parent, object),
      mStatusControl(statusControl), mGovernsBit(governsBit)
{
}

QorEditBoxDist QorUiWshtStairOwnSettings::labelled(unsigned label, int checkKind)
{
  return QorEditBoxDist(qorEdifexText(label).c_str(), checkKind);
}

void QorUiWshtStairOwnSettings::prepareBoxes(std::initializer_list<QorEditBoxDist*> boxes)
{
  for (QorEditBoxDist* box : boxes) {
    box->notifyMessage = kValueChanged;
    box->allowVaries = !isSingleObject();
  }
}

void QorUiWshtStairOwnSettings::loadFromObject(KyDbObject* object)
{
  const QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return;
  KyDbOpenGuard<QorDbStairStyle> style(stair->styleId(), KyDbOpenMode::eForRead);
  const bool first = isFirstObjectLoad();
  // A stair whose style can't be opened counts as not governed here, yet applyToObject won't write
  // into it.
  const bool governed = style && (style->flags() & mGovernsBit) != 0;
  if (first) {
    mStyleStatus = governed ? kGoverned : kMayDiffer;
    mStyleId = style ? stair->styleId() : KyDbObjectId();
  } else if (style) {
    // Status and style are merged separately, because two different styles may still agree on
    // whether they govern.
    if ((mStyleStatus == kGoverned) != governed)
      mStyleStatus = kStylesDiffer;
    // The id lasts only while the stairs share one style. Once null it stays null, since no later
    // stair's style equals it, and the copy button stays off with it.
    if (mStyleId != stair->styleId())
      mStyleId = KyDbObjectId();
  }
  read(*stair, first);
  if (style)
    readStyle(*style, first);
  updateControlStates();
}

void QorUiWshtStairOwnSettings::applyToObject(KyDbObject* object)
{
  QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return;
  KyDbOpenGuard<QorDbStairStyle> style(stair->styleId(), KyDbOpenMode::eForRead);
  // Asked for each stair, because with differing styles the controls stay open even if one of
  // those styles governs. A stair whose style can't be opened is left as it is.
  if (style && (style->flags() & mGovernsBit) == 0)
    write(*stair);
}

bool QorUiWshtStairOwnSettings::copyFromStyle(const QorDbStairStyle& style)
{
  if ((style.flags() & mGovernsBit) != 0)
    return false;
  // The controls are fetched first, so an entry the style doesn't replace isn't lost when the
  // members are shown again. The stairs themselves change only in applyToObject.
  if (GetSafeHwnd())
    UpdateData(TRUE);
  takeStyle(style);
  if (GetSafeHwnd())
    UpdateData(FALSE);
  updateControlStates();
  return true;
}

void QorUiWshtStairOwnSettings::updateControlStates()
{
  // Loading calls this as well, with or without a window. OnInitDialog calls it again once the
  // controls exist.
  if (!GetSafeHwnd())
    return;
  // A null id means there is no single style to go by, so the text says the styles differ even
  // when they agree on governing. Otherwise the flag is read from the style afresh on each call.
  if (mStyleId.isNull())
    mStyleStatus = kStylesDiffer;
  else if (KyDbOpenGuard<QorDbStairStyle> style(mStyleId, KyDbOpenMode::eForRead); style)
    mStyleStatus = (style->flags() & mGovernsBit) != 0 ? kGoverned : kMayDiffer;
  mStatusText = qorEdifexText(mStyleStatus == kMayDiffer  ? kOwnMayDiffer
                              : mStyleStatus == kGoverned ? kOwnGoverned
                                                          : kOwnStylesDiffer);
  SetDlgItemText(mStatusControl, mStatusText.c_str());
  // Differing styles leave the controls open, and applyToObject then passes over the governed
  // stairs. Copying needs one shared style as well.
  const bool editable = mStyleStatus != kGoverned;
  enableControls(editable);
  qorEnableDlgItem(this, kCopyFromStyle, editable && !mStyleId.isNull());
  // This writes the members over the controls, so a caller reacting to input must call
  // UpdateData(TRUE) first or the entry is lost.
  UpdateData(FALSE);
}

void QorUiWshtStairOwnSettings::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, kCopyFromStyle, mCopyButton);
}

BOOL QorUiWshtStairOwnSettings::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  qorHideDlgItem(this, mStatusControl, false);
  qorHideDlgItem(this, kMayDifferSwitch, true);
  // The derived class fills and switches its controls here, so this follows the base class's
  // set-up of the dialog and precedes the first showing of the values.
  setUp();
  UpdateData(FALSE);
  updateControlStates();
  return TRUE;
}

BOOL QorUiWshtStairOwnSettings::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id == kCopyFromStyle) {
    // With a null id no style opens and nothing is copied, but the click still counts as handled.
    if (KyDbOpenGuard<QorDbStairStyle> style(mStyleId, KyDbOpenMode::eForRead); style)
      copyFromStyle(*style);
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && isCheck(id)) {
    // Some controls open or close with a check, so its new state is fetched before
    // updateControlStates works out the enabling.
    UpdateData(TRUE);
    updateControlStates();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

LRESULT QorUiWshtStairOwnSettings::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueChanged)
    return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
  UpdateData(TRUE);
  updateControlStates();
  return 1;
}

void QorUiWshtStairOwnSettings::mergeCheck(int& value, bool stairValue, bool first, int control)
{
  if (first) {
    value = ownCheck(stairValue);
    return;
  }
  // Mixed is final: stairs that are on, on, off and on give on, on, mixed and mixed.
  if (value == kMixed || (value == kOn) == stairValue)
    return;
  value = kMixed;
  // A two-state check box can't show the mixed value, so the third state is switched on. Without a
  // window this is skipped.
  if (GetSafeHwnd())
    qorSetThreeState(this, control, true);
}

void QorUiWshtStairOwnSettings::mergeLength(QorEditBoxDist& box, double value, bool first)
{
  if (first) {
    box.varies = false;
    box.setValue(value, false);
  } else if (ownDiffers(box.value(), value)) {
    // Every later stair is compared with the value the first one set, not with its neighbour. An
    // equal value afterwards doesn't clear the mark.
    box.allowVaries = true;
    box.varies = true;
  }
}

void QorUiWshtStairOwnSettings::takeLength(QorEditBoxDist& box, double value)
{
  // The mark has to go, because ownEntered ignores a mixed box and the style's value would never
  // reach the stairs.
  box.varies = false;
  box.setValue(value, true);
}

void QorUiWshtStairOwnSettings::enable(std::initializer_list<int> ids, bool on)
{
  for (int id : ids)
    qorEnableDlgItem(this, id, on);
}

// Components ------------------------------------------------------------------

QorUiWshtStairComponents::QorUiWshtStairComponents(CWnd* parent,
                                                   const std::vector<KyDbObjectId>& ids)
    : QorUiWshtStairOwnSettings(parent, ids, kTemplate, kStatus,
                                QorDbStairStyle::kGovernsComponents)
{
  // The boxes are members of this class and are built after the base class, so its constructor
  // can't prepare them. Both constructors have to do it here, with the same list.
  prepareBoxes({&mDimension1, &mDimension2, &mNosing, &mDimension4, &mDimension5});
}

QorUiWshtStairComponents::QorUiWshtStairComponents(CWnd* parent, KyDbObject* object)
    : QorUiWshtStairOwnSettings(parent, object, kTemplate, kStatus,
                                QorDbStairStyle::kGovernsComponents)
{
  prepareBoxes({&mDimension1, &mDimension2, &mNosing, &mDimension4, &mDimension5});
}

QorEditBoxDist& QorUiWshtStairComponents::box(int control)
{
  switch (control) {
  case kDimension1:
    return mDimension1;
  case kDimension2:
    return mDimension2;
  case kNosing:
    return mNosing;
  case kDimension4:
    return mDimension4;
  default:
    return mDimension5;
  }
}

void QorUiWshtStairComponents::DoDataExchange(CDataExchange* dx)
{
  QorUiWshtStairOwnSettings::DoDataExchange(dx);
  DDX_Control(dx, kPicture, mPicture);
  DDX_Check(dx, kDimensionMode, mDimensionMode);
  DDX_Check(dx, kOption2, mOption2);
  DDX_Check(dx, kClosedRisers, mClosedRisers);
  for (int control : {kDimension1, kDimension2, kNosing, kDimension4, kDimension5})
    qorDdxEditBox(dx, control, box(control));
}

void QorUiWshtStairComponents::read(const QorDbStair& stair, bool first)
{
  const QorStairOwnSettings& own = stair.ownSettings();
  // Only mode 1 counts as checked; any other mode reads as off.
  mergeCheck(mDimensionMode, own.dimensionMode == 1, first, kDimensionMode);
  mergeCheck(mOption2, own.option2 != 0, first, kOption2);
  mergeCheck(mClosedRisers, own.closedRisers != 0, first, kClosedRisers);
  mergeLength(mDimension1, own.dimension1, first);
  mergeLength(mDimension2, own.dimension2, first);
  mergeLength(mNosing, own.nosingLength, first);
  mergeLength(mDimension4, own.dimension4, first);
  mergeLength(mDimension5, own.dimension5, first);
}

void QorUiWshtStairComponents::write(QorDbStair& stair) const
{
  // Starting from the stair's present settings keeps those this worksheet doesn't handle, such as
  // the landing extensions, as they were.
  QorStairOwnSettings own = stair.ownSettings();
  if (mDimensionMode != kMixed)
    own.dimensionMode = mDimensionMode;
  if (mOption2 != kMixed)
    own.option2 = mOption2;
  if (mClosedRisers != kMixed)
    own.closedRisers = mClosedRisers;
  own.dimension1 = ownEntered(mDimension1, own.dimension1);
  own.dimension2 = ownEntered(mDimension2, own.dimension2);
  own.nosingLength = ownEntered(mNosing, own.nosingLength);
  own.dimension4 = ownEntered(mDimension4, own.dimension4);
  own.dimension5 = ownEntered(mDimension5, own.dimension5);
  stair.setOwnSettings(own);
}

void QorUiWshtStairComponents::takeStyle(const QorDbStairStyle& style)
{
  mDimensionMode = ownCheck(style.dimensionMode() == 1);
  // This flag and the next say the opposite of their check: the check is on while the bit is
  // clear. A style with kOpenRisers set leaves closed risers unchecked.
  mOption2 = ownCheck((style.flags() & QorDbStairStyle::kComponentOption2Off) == 0);
  mClosedRisers = ownCheck((style.flags() & QorDbStairStyle::kOpenRisers) == 0);
  takeLength(mDimension1, style.dimensionValue(1));
  takeLength(mDimension2, style.dimensionValue(2));
  takeLength(mNosing, style.nosingLength());
  takeLength(mDimension4, style.dimensionValue(4));
  takeLength(mDimension5, style.dimensionValue(5));
}

void QorUiWshtStairComponents::enableControls(bool editable)
{
  enable({kDimensionMode, kOption2, kClosedRisers, kNosing, kDimension5}, editable);
  // These follow the option as well as the style. Testing against off keeps them open for a mixed
  // option, where some of the stairs have it on.
  enable({kDimension1, kDimension4}, editable && mOption2 != kOff);
  enable({kDimension2}, editable && mClosedRisers != kOff);
}

bool QorUiWshtStairComponents::isCheck(int id) const
{
  return id == kDimensionMode || id == kMayDifferSwitch || id == kOption2 || id == kClosedRisers;
}

// Landing extensions ------------------------------------------------------------

QorUiWshtStairLandingExtensions::QorUiWshtStairLandingExtensions(
    CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtStairOwnSettings(parent, ids, kTemplate, kStatus,
                                QorDbStairStyle::kGovernsLandingExtensions)
{
  // Prepared here and not in the base class, because the boxes don't exist yet while the base
  // constructor runs.
  prepareBoxes({&mExtension1, &mExtension2, &mStyleLength});
}

QorUiWshtStairLandingExtensions::QorUiWshtStairLandingExtensions(CWnd* parent, KyDbObject* object)
    : QorUiWshtStairOwnSettings(parent, object, kTemplate, kStatus,
                                QorDbStairStyle::kGovernsLandingExtensions)
{
  prepareBoxes({&mExtension1, &mExtension2, &mStyleLength});
}

QorEditBoxDist& QorUiWshtStairLandingExtensions::box(int control)
{
  return control == kExtension1 ? mExtension1 : control == kExtension2 ? mExtension2 : mStyleLength;
}

void QorUiWshtStairLandingExtensions::DoDataExchange(CDataExchange* dx)
{
  QorUiWshtStairOwnSettings::DoDataExchange(dx);
  DDX_Control(dx, kPicture, mPicture);
  DDX_Check(dx, kMayDifferSwitch, mMayDiffer);
  DDX_Check(dx, kExtension1On, mExtension1On);
  DDX_Check(dx, kExtension2On, mExtension2On);
  DDX_Check(dx, kOptionA, mOptionA);
  DDX_Check(dx, kOptionB, mOptionB);
  for (int control : {kExtension1, kExtension2, kStyleLength})
    qorDdxEditBox(dx, control, box(control));
  DDX_Control(dx, kStyleMode, mStyleModeBox);
}

void QorUiWshtStairLandingExtensions::read(const QorDbStair& stair, bool first)
{
  const std::int32_t flags = stair.flags();
  const QorStairOwnSettings& own = stair.ownSettings();
  mergeCheck(mOptionA, (flags & kOptionABit) != 0, first, kOptionA);
  // The stair stores this option as an off bit, so a clear bit means checked.
  mergeCheck(mOptionB, (flags & kOptionBOffBit) == 0, first, kOptionB);
  // The stair keeps the second extension's switch first.
  mergeCheck(mExtension2On, own.extensionSwitches[0] == 1, first, kExtension2On);
  mergeCheck(mExtension1On, own.extensionSwitches[1] == 1, first, kExtension1On);
  // The distances are kept in plain order, unlike the switches: entry 0 belongs to the first
  // extension and entry 1 to the second.
  mergeLength(mExtension1, own.extensionDistances[0], first);
  mergeLength(mExtension2, own.extensionDistances[1], first);
}

void QorUiWshtStairLandingExtensions::readStyle(const QorDbStairStyle& style, bool first)
{
  // The length and the mode belong to the style and are only shown; write stores neither of them.
  mergeLength(mStyleLength, style.landingExtensionValue(), first);
  if (first)
    mStyleMode = style.landingExtensionFlag();
  else if (mStyleMode != style.landingExtensionFlag())
    mStyleModeMixed = true;
}

void QorUiWshtStairLandingExtensions::write(QorDbStair& stair) const
{
  // Only the two option bits can change, and the stair's other flags pass through. Option B works
  // in reverse: on clears its bit and off sets it.
  std::int32_t flags = stair.flags();
  if (mOptionA != kMixed)
    flags = mOptionA == kOn ? flags | kOptionABit : flags & ~kOptionABit;
  if (mOptionB != kMixed)
    flags = mOptionB == kOn ? flags & ~kOptionBOffBit : flags | kOptionBOffBit;
  stair.setFlags(flags);
  QorStairOwnSettings own = stair.ownSettings();
  // The switches are crossed here just as in read, while the distances are not. Both methods must
  // keep the same order, or loading and applying would swap the two extensions' switches.
  if (mExtension2On != kMixed)
    own.extensionSwitches[0] = mExtension2On;
  if (mExtension1On != kMixed)
    own.extensionSwitches[1] = mExtension1On;
  own.extensionDistances[0] = ownEntered(mExtension1, own.extensionDistances[0]);
  own.extensionDistances[1] = ownEntered(mExtension2, own.extensionDistances[1]);
  stair.setOwnSettings(own);
}

void QorUiWshtStairLandingExtensions::takeStyle(const QorDbStairStyle& style)
{
  mOptionA = ownCheck((style.flags() & QorDbStairStyle::kLandingOptionA) != 0);
  mOptionB = ownCheck((style.flags() & QorDbStairStyle::kLandingOptionBOff) == 0);
  // The style keeps each extension's distance, then its switch.
  mExtension1On = ownCheck(style.landingExtension(4) != 0.0);
  mExtension2On = ownCheck(style.landingExtension(6) != 0.0);
  // Entries 3 and 4 are the first extension's distance and switch, 5 and 6 the second's. The
  // switches are numbers here, and anything but zero means on.
  takeLength(mExtension1, style.landingExtension(3));
  takeLength(mExtension2, style.landingExtension(5));
  takeLength(mStyleLength, style.landingExtensionValue());
  mStyleMode = style.landingExtensionFlag();
  mStyleModeMixed = false;
  // The data exchange only attaches the mode list and carries no selection, so a new mode has to
  // be selected by hand. The mixed mark is cleared before this because selectStyleMode reads it.
  if (GetSafeHwnd())
    selectStyleMode();
}

void QorUiWshtStairLandingExtensions::enableControls(bool editable)
{
  enable({kExtension1On, kExtension2On, kOptionA, kOptionB, kExtension1, kExtension2}, editable);
  // A note is hidden only when its extension is off, so a mixed state still shows it. The distance
  // boxes stay open even then.
  qorHideDlgItem(this, kExtension1Note, mExtension1On == kOff);
  qorHideDlgItem(this, kExtension2Note, mExtension2On == kOff);
}

bool QorUiWshtStairLandingExtensions::isCheck(int id) const
{
  return id == kExtension1On || id == kExtension2On || id == kOptionA || id == kOptionB ||
         id == kMayDifferSwitch;
}

void QorUiWshtStairLandingExtensions::setUp()
{
  // The template's boxes are three-state: only a mixed value keeps it.
  for (const auto& [control, value] :
       {std::pair{kOptionA, mOptionA}, std::pair{kOptionB, mOptionB},
        std::pair{kExtension1On, mExtension1On}, std::pair{kExtension2On, mExtension2On}})
    if (value != kMixed)
      qorSetThreeState(this, control, false);
  // selectStyleMode uses the style's mode as a position in this list, so the order of the three
  // entries matters.
  mStyleModeBox.ResetContent();
  for (unsigned item : {5645u, 5644u, 5643u})
    mStyleModeBox.AddString(qorEdifexText(item).c_str());
  selectStyleMode();
  // These show the style's own values. enableControls doesn't touch them, so they stay disabled
  // however the stairs are governed.
  enable({kStyleLengthLabel, kStyleLength, kStyleModeLabel, kStyleMode}, false);
}

void QorUiWshtStairLandingExtensions::selectStyleMode()
{
  // The list has a fourth entry only while the mode is mixed. Removing it first keeps repeated
  // calls from piling up entries: after a copy from the style, four entries become three again and
  // the style's mode is selected.
  if (mStyleModeBox.GetCount() > 3)
    mStyleModeBox.DeleteString(3);
  if (mStyleModeMixed) {
    mStyleModeBox.InsertString(3, kOwnVaries);
    mStyleModeBox.SetCurSel(3);
  } else {
    mStyleModeBox.SetCurSel(mStyleMode);
  }
}
