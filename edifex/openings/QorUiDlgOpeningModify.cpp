// QorUiDlgOpeningModify.cpp - the plain-opening modify dialog: shape or
// profile over the shared sizes and vertical position, and the keyword
// prompt beside it.
#include "QorUiDlgOpeningModify.h"

#include <cstdio>

#include "EdifexApp.h"
#include "KyRxHost.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdUtils.h"
#include "QorOpeningShape.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Text numbers, resolved at the moment of use. The prompt line, the shape number question and the
// Match question go through qorOpeningModifyText because a value is put into them; the others are
// read as they stand by qorEdifexText.
enum OpeningModifyText : unsigned {
  kOpeningShapeListText = 3897,
  kOpeningRiseVariesText = 3893,
  kOpeningNoRiseText = 3892,
  kOpeningPromptText = 6064,
  kOpeningShapeNumberText = 6065,
  kOpeningProfileText = 3846,
  kOpeningMatchPick = 3868,
  kOpeningMatchWhat = 6063,
  kOpeningShapeName = 4833,
};
// Codes 0 to 12 are the predefined shapes, so this count is also the code just past them and must
// stay equal to kProfileShape. In the shape list the same number is the row of the "varies" line,
// which is added after the 13 names.
constexpr int kOpeningPredefinedShapes = 13;

} // namespace

QorUiDlgOpeningModify::QorUiDlgOpeningModify(const KyDbObjectIdArray& ids)
    : QorUiDlgOpeningModifyBase(qorEdifexApp(), kTemplate, ids, {3984, 3981, 3983, 3980},
                                kVerticalChanged)
{
  // Asking makes the dictionary of a drawing that has none yet.
  QorDictProfileDef profiles;
  // The names are read once, here. The profile list, the Custom keyword and the radio button go by
  // this copy for as long as the dialog lives.
  if (profiles.isValid(false))
    profiles.getNameIdList(mProfileNames);
}

// Asks a temporary shape built with fixed arguments, so the answer varies with the code alone and
// no opening has to be open. match() uses it for the picked opening, whose shape can differ from
// the one shown.
bool QorUiDlgOpeningModify::codeHasRise(int code)
{
  return QorOpeningShape(code, 1.0, 1.0, 0.0, 0.0, 0.0, 0).hasRise();
}

// Differing shapes count as having a rise, because some of them may have one; applyToObject in the
// base then checks the shape of the opening it is changing before setting the rise.
bool QorUiDlgOpeningModify::shapeHasRise() const
{
  return mShapeVaries || (mShapeMode == kPredefined && codeHasRise(mShape));
}

// Null for an object that is not a plain opening makes the base's loadFromObject and applyToObject
// pass over it. The static casts in loadOwn and changesOwn rely on this filter.
QorDbOpeningBase* QorUiDlgOpeningModify::editedOpening(KyDbObject* object) const
{
  return object ? QorDbOpening::cast(object) : nullptr;
}

// The first opening sets the values shown; the later ones are compared with it and can only raise
// the "varies" flags or turn the mode to mixed. With shape codes 2, 2, 5 the dialog keeps 2 and
// mShapeVaries becomes true at the third.
void QorUiDlgOpeningModify::loadOwn(QorDbOpeningBase& opening, bool first)
{
  const auto& plain = static_cast<const QorDbOpening&>(opening);
  const bool profile = plain.shapeCode() == kProfileShape;
  if (first) {
    mShape = plain.shapeCode();
    mShapeVaries = mProfileVaries = false;
    mShapeMode = profile ? kProfile : kPredefined;
    mProfileId = profile ? plain.profileId() : KyDbObjectId();
    return;
  }
  if (plain.shapeCode() != mShape)
    mShapeVaries = true;
  // Once the mode is kMixed neither half of this test can hold, so later openings leave it mixed.
  if ((profile && mShapeMode == kPredefined) || (!profile && mShapeMode == kProfile))
    mShapeMode = kMixed;
  if (profile && plain.profileId() != mProfileId)
    mProfileVaries = true;
}

// Adds at most one change, and none while the mode is mixed or the value of the active mode
// varies. That is how openings with different shapes keep them when just a width, say, is applied.
void QorUiDlgOpeningModify::changesOwn(std::vector<QorOpeningChange>& changes) const
{
  const std::string name = qorEdifexText(kOpeningShapeName);
  if (mShapeMode == kPredefined && !mShapeVaries)
    changes.push_back({name, [shape = mShape](QorDbOpeningBase& to) {
                         return static_cast<QorDbOpening&>(to).setShapeCode(shape);
                       }});
  else if (mShapeMode == kProfile && !mProfileVaries && !mProfileId.isNull())
    changes.push_back({name, [profile = mProfileId](QorDbOpeningBase& to) {
                         return static_cast<QorDbOpening&>(to).setProfileId(profile);
                       }});
}

// Sets the shape alone; drawInViewer adds the sizes, and calls this only after hasVaryingValues
// has said that there is one shape to draw.
std::unique_ptr<QorDbOpeningBase> QorUiDlgOpeningModify::makePreview() const
{
  auto preview = std::make_unique<QorDbOpening>();
  if (mShapeMode == kPredefined)
    preview->setShapeCode(mShape);
  else if (mShapeMode == kProfile && !mProfileId.isNull())
    preview->setProfileId(mProfileId);
  return preview;
}

int QorUiDlgOpeningModify::hasVaryingValues(bool) const
{
  // A varying flag counts only in its own mode: differing profiles don't matter while a predefined
  // shape is chosen, nor differing shapes while a profile is.
  if (mShapeMode == kMixed || (mShapeMode == kPredefined && mShapeVaries) ||
      (mShapeMode == kProfile && mProfileVaries) || widthBox().varies || heightBox().varies)
    return 1;
  // A rise that varies is ignored when the shape shown has none, since it would not alter the
  // drawing. mHasRise comes from updateShapeControls, which therefore has to run after the shape
  // changes and before this is asked.
  return mHasRise && riseBox().varies ? 1 : 0;
}

// Works out whether a rise applies, then brings the controls into line with the mode. A profile
// has no rise; mixed or varying shapes keep the box usable.
void QorUiDlgOpeningModify::updateShapeControls()
{
  const bool profiles = mProfileNames.count() > 0;
  bool rise = true;
  if (mShapeMode == kPredefined && !mShapeVaries)
    rise = codeHasRise(mShape);
  else if (mShapeMode == kProfile)
    rise = false;
  // Stored before the window test, because the prompt can run with no dialog window and
  // hasVaryingValues still needs the answer.
  mHasRise = rise;
  if (!GetSafeHwnd())
    return;
  enableItem(kProfileRadio, profiles);
  if (CWnd* mixed = GetDlgItem(kMixedText))
    mixed->ShowWindow(mShapeMode == kMixed ? SW_SHOW : SW_HIDE);
  enableItem(kShapeCombo, mShapeMode == kPredefined);
  enableItem(kProfileCombo, mShapeMode == kProfile && profiles);
  // In mixed mode neither radio button is checked, and the mixed text is shown instead.
  CheckDlgButton(kShapeRadio, mShapeMode == kPredefined ? BST_CHECKED : 0);
  CheckDlgButton(kProfileRadio, mShapeMode == kProfile ? BST_CHECKED : 0);
  enableSizeBox(riseBox(), kRiseBox, kRiseLabel, rise);
}

// Fills both lists in an order the rest of the code counts on: a row of the shape list is the
// shape code, and a row of the profile list is the index in mProfileNames. The "varies" line
// therefore has to come last, or the rows would no longer match.
void QorUiDlgOpeningModify::initControls()
{
  QorUiDlgOpeningModifyBase::initControls();
  if (!GetSafeHwnd())
    return;
  itemMessage(kShapeCombo, CB_RESETCONTENT, 0, 0);
  for (int code = 0; code < kOpeningPredefinedShapes; ++code)
    addComboText(kShapeCombo, QorOpeningShape::name(code));
  if (mShapeVaries)
    addComboText(kShapeCombo, qorVariesText);
  itemMessage(kProfileCombo, CB_RESETCONTENT, 0, 0);
  QorRmCString name;
  KyDbObjectId id;
  // getAt returns false past the last name, which ends the loop; an empty list adds nothing.
  for (int i = 0; mProfileNames.getAt(i, name, id); ++i)
    addComboText(kProfileCombo, name.str());
  if (mProfileVaries)
    addComboText(kProfileCombo, qorVariesText);
  updateShapeControls();
}

// Turns the shape and profile into list rows, then writes them to the window. The rows are worked
// out even without a window, as promptCustomProfile passes the profile row to its prompt.
void QorUiDlgOpeningModify::enableControls()
{
  QorUiDlgOpeningModifyBase::enableControls();
  // The profile shape has no row in the shape list, so the last predefined row stays selected and
  // is taken up again when the shape radio button is clicked.
  if (mShape != kProfileShape)
    mShapeIndex = mShapeVaries ? kOpeningPredefinedShapes : mShape;
  if (mProfileNames.count() > 0) {
    if (mProfileVaries) {
      // No single profile stands for several, so the id is cleared, which also keeps changesOwn
      // from writing one. With 4 profiles the row becomes 4, the "varies" line after rows 0 to 3.
      mProfileId = KyDbObjectId();
      mProfileIndex = mProfileNames.count();
    } else {
      QorRmCString name;
      // With no profile known yet the first of the drawing is taken, so that switching to profiles
      // has something to show and apply.
      if (mProfileId.isNull())
        mProfileNames.getAt(0, name, mProfileId);
      if (!mProfileNames.findId(mProfileId, mProfileIndex))
        mProfileIndex = 0;
    }
  }
  if (!GetSafeHwnd())
    return;
  itemMessage(kShapeCombo, CB_SETCURSEL, static_cast<WPARAM>(mShapeIndex), 0);
  itemMessage(kProfileCombo, CB_SETCURSEL, static_cast<WPARAM>(mProfileIndex), 0);
  // The base's enableControls has already run by now, so the boxes get their text after their
  // state is set; updateShapeControls comes last because it blanks the rise box when there is no
  // rise.
  UpdateData(FALSE);
  updateShapeControls();
}

// Shared by promptShape and promptCustomProfile. enableControls runs before updateViewer because
// it refreshes mHasRise and may pick a profile, and the preview depends on both.
void QorUiDlgOpeningModify::setShape(int code)
{
  mShape = code;
  mShapeVaries = false;
  mShapeMode = code == kProfileShape ? kProfile : kPredefined;
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgOpeningModify::setProfile(KyDbObjectId profile)
{
  mProfileId = profile;
  mProfileVaries = false;
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgOpeningModify::onShapeChosen()
{
  const auto at = static_cast<int>(itemMessage(kShapeCombo, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives a negative value when no row is selected; the values stay as they are.
  if (at < 0)
    return;
  mShapeIndex = at;
  // Choosing the "varies" row leaves mShape alone and raises the flag, so changesOwn writes no
  // shape and the openings keep their own.
  if (at >= kOpeningPredefinedShapes) {
    mShapeVaries = true;
  } else {
    mShape = at;
    mShapeVaries = false;
  }
  mShapeMode = kPredefined;
  enableControls();
  setModified(true);
  updateViewer(true);
  // The prompt hears of the new shape: "Rise" follows it.
  setApplyMode(4);
}

void QorUiDlgOpeningModify::onProfileChosen()
{
  const auto at = static_cast<int>(itemMessage(kProfileCombo, CB_GETCURSEL, 0, 0));
  QorRmCString name;
  KyDbObjectId id;
  if (at < 0)
    return;
  mProfileIndex = at;
  if (!mProfileNames.getAt(at, name, id)) {
    mProfileId = KyDbObjectId();
    mProfileVaries = true;
    return;
  }
  // Shape and mode are set before setProfile, which sets neither itself but refreshes the controls
  // and the preview from them.
  mShape = kProfileShape;
  mShapeMode = kProfile;
  setProfile(id);
}

BOOL QorUiDlgOpeningModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // A radio click is handled as if the row now selected in its list had been chosen, so the mode
  // and the value change together. The profile button does nothing in a drawing without profiles.
  if (code == BN_CLICKED && (id == kShapeRadio || id == kProfileRadio)) {
    if (id == kShapeRadio) {
      mShapeMode = kPredefined;
      onShapeChosen();
    } else if (mProfileNames.count() > 0) {
      onProfileChosen();
    }
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kShapeCombo) {
    onShapeChosen();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kProfileCombo) {
    onProfileChosen();
    return TRUE;
  }
  return QorUiDlgOpeningModifyBase::OnCommand(wParam, lParam);
}

// Copies the named parts into the dialog's values and leaves the rest alone. The selected openings
// are not touched here; controls and preview are refreshed once, after the last part.
void QorUiDlgOpeningModify::matchFrom(QorDbOpening& opening, const MatchParts& parts)
{
  if (parts.shape) {
    mShape = opening.shapeCode();
    mShapeVaries = false;
    mShapeMode = mShape == kProfileShape ? kProfile : kPredefined;
    if (mShape == kProfileShape) {
      mProfileId = opening.profileId();
      mProfileVaries = false;
    }
  }
  if (parts.width)
    widthBox().setValue(opening.width(), true);
  if (parts.height)
    heightBox().setValue(opening.height(), true);
  if (parts.rise)
    riseBox().setValue(opening.rise(), true);
  // One measure is taken, and the sill wins when both flags are set, as the box holds a single
  // height read as either sill or head.
  if (parts.sill || parts.head)
    matchVertical(opening, parts.sill);
  enableControls();
  setModified(true);
  updateViewer(true);
}

// The prompt ---------------------------------------------------------------

namespace {

// Numbered from 1 in the order in which the constructor adds the keywords; runKeyword, setShown
// and setEnabled use these numbers, so a keyword inserted in one place has to be inserted in the
// other.
enum OpeningKeyword : int {
  kOpeningShape = 1,
  kOpeningCustom,
  kOpeningWidth,
  kOpeningHeight,
  kOpeningRise,
  kOpeningHead,
  kOpeningSill,
  kOpeningMatch,
};

} // namespace

QorUiPromptOpeningModify::QorUiPromptOpeningModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptOpeningModifyBase(new QorUiDlgOpeningModify(ids), showDialog)
{
  mKeywords.add(5422, "Shape", 4833, 1, 1);
  mKeywords.add(5417, "Custom", 4828, 1, 1);
  mKeywords.add(5424, "Width", 4835, 1, 1);
  mKeywords.add(5419, "Height", 4830, 1, 1);
  mKeywords.add(5421, "Rise", 4832, 1, 1);
  mKeywords.add(5418, "HEAd", 4829, 1, 1);
  mKeywords.add(5423, "SIll", 4834, 1, 1);
  mKeywords.add(5420, "Match", 4831, 1, 1);
}

QorUiDlgOpeningModify* QorUiPromptOpeningModify::shapeDialog() const
{
  return static_cast<QorUiDlgOpeningModify*>(openingDialog());
}

// Rise is shown only while the shape has one, and Custom is enabled only when the drawing has
// profiles. The dialog's controls are refreshed by the same call, so both sides follow one state.
void QorUiPromptOpeningModify::updateKeywords()
{
  QorUiDlgOpeningModify* shown = shapeDialog();
  if (!shown)
    return;
  mKeywords.setShown(shown->shapeHasRise() ? 1 : 0, kOpeningRise, kOpeningRise);
  mKeywords.setEnabled(shown->profileNames().count() > 0 ? 1 : 0, kOpeningCustom, kOpeningCustom);
  shown->updateShapeControls();
}

std::string QorUiPromptOpeningModify::promptText(const std::string& choices) const
{
  return qorOpeningModifyText(kOpeningPromptText, choices);
}

// The size keywords hand over to the dialog's own boxes, so a value typed at the command line
// lands in the same place as one typed in the dialog.
void QorUiPromptOpeningModify::runKeyword(int index)
{
  QorUiDlgOpeningModify* shown = shapeDialog();
  switch (index) {
  case kOpeningShape:
    return promptShape();
  case kOpeningCustom:
    return promptCustomProfile();
  case kOpeningWidth:
    return shown->promptBox(shown->widthBox(), true);
  case kOpeningHeight:
    return shown->promptBox(shown->heightBox(), true);
  case kOpeningRise:
    // Differing shapes get a message and the prompt still follows, as some of them may take the
    // rise; a single shape without one ends the keyword here.
    if (shown->shapeVaries()) {
      kyutPrintf("%s", qorEdifexText(kOpeningRiseVariesText).c_str());
    } else if (!shown->shapeHasRise()) {
      kyutPrintf("%s", qorEdifexText(kOpeningNoRiseText).c_str());
      return;
    }
    return shown->promptBox(shown->riseBox(), true);
  case kOpeningHead:
  case kOpeningSill:
    // The measure has to be switched before asking, because one box serves both keywords and its
    // number means sill or head according to this setting.
    shown->setMeasureSill(index == kOpeningSill);
    return shown->promptBox(shown->verticalBox(), false);
  case kOpeningMatch:
    return match();
  default:
    return;
  }
}

// The user sees numbers from 1, the code counts from 0: typing 3 sets shape 2. With profiles in
// the drawing the list has 14 entries, and 14 goes on to the question for a profile.
void QorUiPromptOpeningModify::promptShape()
{
  QorUiDlgOpeningModify* shown = shapeDialog();
  const bool profiles = shown->profileNames().count() > 0;
  std::string list = qorEdifexText(kOpeningShapeListText);
  const int count = kOpeningPredefinedShapes + (profiles ? 1 : 0);
  for (int code = 0; code < count; ++code) {
    char number[16];
    std::snprintf(number, sizeof number, "%3d.  ", code + 1);
    list += std::string(number) + QorOpeningShape::name(code) + "\n";
  }
  kyutPrintf("%s", list.c_str());
  QorUiPrIntDef ask(qorOpeningModifyText(kOpeningShapeNumberText, std::to_string(count)).c_str(),
                    nullptr, 0, shown->shape() + 1);
  ask.setRange(1, count);
  // The dialog is looked up again after the wait for input, as it may have gone in the meantime.
  if (ask.acquire() != kQorPromptValue || !shapeDialog())
    return;
  if (ask.value() == QorUiDlgOpeningModify::kProfileShape + 1)
    return promptCustomProfile();
  shown->setShape(ask.value() - 1);
}

void QorUiPromptOpeningModify::promptCustomProfile()
{
  QorUiDlgOpeningModify* shown = shapeDialog();
  if (shown->profileNames().count() == 0)
    return;
  // Switching to the profile shape first lets enableControls settle the profile row, which the
  // prompt below receives.
  shown->setShape(QorUiDlgOpeningModify::kProfileShape);
  KyDbObjectId chosen;
  int keepGoing = 1;
  if (promptStyleName(shown->profileNames(), shown->profileIndex(), &chosen, &keepGoing,
                      qorEdifexText(kOpeningProfileText).c_str()) &&
      shapeDialog())
    shown->setProfile(chosen);
}

void QorUiPromptOpeningModify::match()
{
  QorUiPrEntity pick(qorEdifexText(kOpeningMatchPick).c_str(), nullptr);
  pick.addClass(QorDbOpening::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorUiDlgOpeningModify* shown = shapeDialog();
  if (!shown)
    return;
  bool rise = shown->shapeHasRise();
  // The guard lives only within this statement, so the picked opening is not held open while the
  // keyword question waits. It is opened again below to read the values.
  if (KyDbOpenGuard<QorDbOpening> picked(pick.objectId(), KyDbOpenMode::eForRead); picked)
    rise = rise && QorUiDlgOpeningModify::codeHasRise(picked->shapeCode());
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5666, "Shape", 5066, 1, 1);
  parts.add(5667, "Width", 5067, 1, 1);
  parts.add(5664, "Height", 5064, 1, 1);
  // Rise is offered only when both the shape shown and the picked one have it.
  parts.add(5665, "Rise", 5065, rise ? 1 : 0, 1);
  parts.add(5423, "SIll", 4834, 1, 1);
  parts.add(5418, "HEAd", 4829, 1, 1);
  parts.add(5663, "All", 5063, 1, 1);
  parts.setDefault(6);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorOpeningModifyText(kOpeningMatchWhat, choices);
  });
  if (part < 0)
    return;
  KyDbOpenGuard<QorDbOpening> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked || !shapeDialog())
    return;
  // The numbers follow the order of the parts added above, counted from 0: Shape is 0, HEAd 5 and
  // All 6, which is also the default.
  const bool all = part == 6;
  // "All" takes the sill, never the head.
  shown->matchFrom(*picked.get(), {all || part == 0, all || part == 1, all || part == 2,
                                   all || part == 3, all || part == 4, part == 5});
}
