// QorUiPpStairStylePages.cpp - the design rules, dimensions and landing
// extensions pages of a stair style, and the page of a winder style.
#include "QorUiPpStairStylePages.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbStairStyle.h"
#include "QorDlgItems.h"
#include "QorEdifexStyles.h"
#include "QorShortcuts.h"
#include "QorUiControlHelpers.h"

// Property pages that hold a style's settings as member values between loading and applying.
// loadFromObject fills the members, DoDataExchange moves them between members and controls, and
// applyToObject writes them back. An edit reaches WindowProc as a box's message or a check box
// click and runs onValueChanged, which reads the controls, calls the page's own updateControls and
// refreshes the preview. Loading can come before the window exists, so updateControls tests for
// one before touching controls, and OnInitDialog calls it again. When the object is not the
// expected kind of style, load and apply do nothing.
IMPLEMENT_DYNAMIC(QorUiPpStairStylePage, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpStairStyleDesignRules, QorUiPpStairStylePage)
IMPLEMENT_DYNAMIC(QorUiPpStairStyleDimensions, QorUiPpStairStylePage)
IMPLEMENT_DYNAMIC(QorUiPpStairStyleLandingExtensions, QorUiPpStairStylePage)
IMPLEMENT_DYNAMIC(QorUiPpStairWinderStyle, QorUiPpStairStylePage)

namespace {

// Returns a temporary string; callers pass its c_str() to a box constructor, and the string lives
// until that constructor has returned.
std::string stairPageLabel(unsigned id)
{
  return qorEdifexText(id);
}

/// Shown as whole numbers: the factors and the winder count.
void stairPageWholeNumbers(QorEditBoxDist& box)
{
  // Precision 0 does not make the value whole: applyToObject still rounds the two factors and
  // truncates the winder count before storing them.
  box.units = 2;
  box.precision = 0;
}

} // namespace

// The shared behaviour.

QorUiPpStairStylePage::QorUiPpStairStylePage(UINT templateId, std::initializer_list<int> checkBoxes)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), templateId, 0), mCheckBoxes(checkBoxes)
{
}

// The boxes must be members of the calling page, already constructed, so the page constructors
// call this from their bodies.
void QorUiPpStairStylePage::notifyChanges(std::initializer_list<QorEditBoxDist*> boxes)
{
  for (QorEditBoxDist* box : boxes)
    box->notifyMessage = kValueChanged;
}

// Common path for an edit in a box or check box. The controls are read first because
// updateControls decides from the members what to enable or hide; in the other order it would act
// on the state before the click.
void QorUiPpStairStylePage::onValueChanged()
{
  // A box that refuses its text keeps its value; the others are still taken.
  UpdateData(TRUE);
  updateControls();
  SetModified(TRUE);
  refreshViewer(true);
}

// Commits and listed check boxes end here; other messages go on to the base class. A check box
// missing from the constructor's list still exchanges its value, but clicking it would not update
// the page or the preview by itself.
LRESULT QorUiPpStairStylePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueChanged) {
    onValueChanged();
    return 1;
  }
  // BN_CLICKED is 0, so the high word alone does not single out a check box; the control id must
  // also be in mCheckBoxes.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      std::ranges::find(mCheckBoxes, int(LOWORD(wParam))) != mCheckBoxes.end()) {
    onValueChanged();
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

// Design rules.

QorUiPpStairStyleDesignRules::QorUiPpStairStyleDesignRules()
    : QorUiPpStairStylePage(kTemplate, {kUseRule}),
      mRiserMaximum(stairPageLabel(6464).c_str(), QorEditBoxDist::kPositive),
      mRiserMinimum(stairPageLabel(6467).c_str(), QorEditBoxDist::kPositive),
      mRiserOptimum(stairPageLabel(6469).c_str(), QorEditBoxDist::kPositive),
      mTreadMaximum(stairPageLabel(6465).c_str(), QorEditBoxDist::kPositive),
      mTreadMinimum(stairPageLabel(6468).c_str(), QorEditBoxDist::kPositive),
      mTreadOptimum(stairPageLabel(6470).c_str(), QorEditBoxDist::kPositive),
      mRuleLower(stairPageLabel(6466).c_str(), QorEditBoxDist::kAny),
      mRuleUpper(stairPageLabel(6463).c_str(), QorEditBoxDist::kAny),
      mRiserFactor(stairPageLabel(6471).c_str(), QorEditBoxDist::kNotNegative),
      mTreadFactor(stairPageLabel(6472).c_str(), QorEditBoxDist::kNotNegative)
{
  stairPageWholeNumbers(mRiserFactor);
  stairPageWholeNumbers(mTreadFactor);
  // notifyChanges takes an initializer list, which cannot be made from the vector boxes() returns,
  // so the message is set in a loop here.
  for (const Box& box : boxes())
    box.box->notifyMessage = kValueChanged;
}

// The one table tying control, rule number and box together; construction, data exchange, load and
// apply all walk it. The rule numbers run from 1 to 10 in a different order from the rows, so a
// row's position must not be used as its rule. The pointers refer to this page's members and are
// valid only while the page lives.
std::vector<QorUiPpStairStyleDesignRules::Box> QorUiPpStairStyleDesignRules::boxes()
{
  return {{kRiserMaximum, 6, &mRiserMaximum}, {kRiserMinimum, 4, &mRiserMinimum},
          {kRiserOptimum, 5, &mRiserOptimum}, {kTreadMaximum, 1, &mTreadMaximum},
          {kTreadMinimum, 3, &mTreadMinimum}, {kTreadOptimum, 2, &mTreadOptimum},
          {kRuleLower, 7, &mRuleLower},       {kRuleUpper, 8, &mRuleUpper},
          {kRiserFactor, 9, &mRiserFactor},   {kTreadFactor, 10, &mTreadFactor}};
}

void QorUiPpStairStyleDesignRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpStairStylePage::DoDataExchange(dx);
  DDX_Check(dx, kUseRule, mUseRule);
  for (const Box& box : boxes())
    qorDdxEditBox(dx, box.control, *box.box);
}

BOOL QorUiPpStairStyleDesignRules::OnInitDialog()
{
  QorUiPpStairStylePage::OnInitDialog();
  UpdateData(FALSE);
  updateControls();
  return TRUE;
}

// Only the four rule boxes depend on the check box; the riser and tread limits stay editable. The
// closing UpdateData(FALSE) writes the members into the controls, so on an edit the controls must
// have been read before this is called, as onValueChanged does.
void QorUiPpStairStyleDesignRules::updateControls()
{
  if (!GetSafeHwnd())
    return;
  for (int control : {kRuleLower, kRuleUpper, kRiserFactor, kTreadFactor})
    qorUiEnableControl(this, control, mUseRule != 0);
  UpdateData(FALSE);
}

// Requires minimum <= optimum <= maximum for risers and for treads; equal values pass. With 6, 7
// and 7.5 the page can be left, while an optimum of 8 gives a warning and keeps the page active.
// Both ranges are tested before returning, so one attempt can show both warnings.
BOOL QorUiPpStairStyleDesignRules::OnKillActive()
{
  if (!QorUiPpStairStylePage::OnKillActive())
    return FALSE;
  bool inOrder = true;
  const double riserMin = mRiserMinimum.value(), riserOpt = mRiserOptimum.value();
  if (riserOpt < riserMin || mRiserMaximum.value() < riserOpt) {
    qorShowWarning(qorEdifexText(kRiserRangeRefused).c_str());
    inOrder = false;
  }
  const double treadOpt = mTreadOptimum.value();
  if (treadOpt > mTreadMaximum.value() || mTreadMinimum.value() > treadOpt) {
    qorShowWarning(qorEdifexText(kTreadRangeRefused).c_str());
    inOrder = false;
  }
  return inOrder ? TRUE : FALSE;
}

void QorUiPpStairStyleDesignRules::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbStairStyle::cast(object);
  if (!style)
    return;
  // The style stores the switch inverted, as "rule off"; applyToObject inverts it back.
  mUseRule = style->isStairRuleOff() ? 0 : 1;
  for (const Box& box : boxes())
    box.box->setValue(style->designRuleValue(box.rule), false);
  updateControls();
}

void QorUiPpStairStyleDesignRules::applyToObject(KyDbObject* object)
{
  auto* style = QorDbStairStyle::cast(object);
  if (!style)
    return;
  // The switch is written on each apply, the numbers only when their box was changed. Rules 1 to 6
  // go through the loop; 7 to 10 need the special handling below.
  style->setStairRuleOff(mUseRule != 1);
  for (const Box& box : boxes())
    if (box.rule <= 6 && box.box->isValueChanged())
      style->setDesignRuleValue(box.rule, box.box->value());
  // The two bounds are set in one call, so changing either one writes both, the other with the
  // value its box holds.
  if (mRuleLower.isValueChanged() || mRuleUpper.isValueChanged())
    style->setDesignRuleBounds(mRuleLower.value(), mRuleUpper.value());
  // The factors are whole numbers, rounded half up.
  if (mRiserFactor.isValueChanged())
    style->setDesignRuleValue(9, std::floor(mRiserFactor.value() + 0.5));
  // Same rounding as for the riser factor: 1.5 becomes floor(2.0) = 2 and 1.4 becomes floor(1.9) =
  // 1.
  if (mTreadFactor.isValueChanged())
    style->setDesignRuleValue(10, std::floor(mTreadFactor.value() + 0.5));
}

// Dimensions.

QorUiPpStairStyleDimensions::QorUiPpStairStyleDimensions()
    : QorUiPpStairStylePage(kTemplate, {kDimensionMode, kStairsMayDiffer, kOption2, kClosedRisers}),
      mDimension1(stairPageLabel(4081).c_str(), QorEditBoxDist::kPositive),
      mDimension2(stairPageLabel(4080).c_str(), QorEditBoxDist::kPositive),
      mNosing(stairPageLabel(4079).c_str(), QorEditBoxDist::kNotNegative),
      mDimension4(stairPageLabel(4078).c_str(), QorEditBoxDist::kPositive),
      mDimension5(stairPageLabel(4076).c_str(), QorEditBoxDist::kNotNegative)
{
  notifyChanges({&mDimension1, &mDimension2, &mNosing, &mDimension4, &mDimension5});
}

void QorUiPpStairStyleDimensions::DoDataExchange(CDataExchange* dx)
{
  QorUiPpStairStylePage::DoDataExchange(dx);
  DDX_Check(dx, kDimensionMode, mDimensionMode);
  DDX_Check(dx, kStairsMayDiffer, mStairsMayDiffer);
  DDX_Check(dx, kOption2, mOption2);
  DDX_Check(dx, kClosedRisers, mClosedRisers);
  qorDdxEditBox(dx, kDimension1, mDimension1);
  qorDdxEditBox(dx, kDimension2, mDimension2);
  qorDdxEditBox(dx, kNosing, mNosing);
  qorDdxEditBox(dx, kDimension4, mDimension4);
  qorDdxEditBox(dx, kDimension5, mDimension5);
}

BOOL QorUiPpStairStyleDimensions::OnInitDialog()
{
  QorUiPpStairStylePage::OnInitDialog();
  // The stair's worksheet shows its note where the style's page has the switch.
  qorUiHideControl(this, kWorksheetNote, true);
  // The third argument tells whether to hide, so false shows the switch.
  qorUiHideControl(this, kStairsMayDiffer, false);
  UpdateData(FALSE);
  updateControls();
  return TRUE;
}

// Dimensions 1 and 4 follow one check box and dimension 2 another; the nosing and dimension 5 are
// always editable. Disabling a box does not discard its value: applyToObject still writes it if it
// was changed.
void QorUiPpStairStyleDimensions::updateControls()
{
  if (!GetSafeHwnd())
    return;
  qorUiEnableControl(this, kDimension1, mOption2 != 0);
  qorUiEnableControl(this, kDimension2, mClosedRisers != 0);
  qorUiEnableControl(this, kDimension4, mOption2 != 0);
  UpdateData(FALSE);
}

void QorUiPpStairStyleDimensions::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbStairStyle::cast(object);
  if (!style)
    return;
  const int flags = style->flags();
  // The box has two states, so any mode other than 1 loads as unchecked.
  mDimensionMode = style->dimensionMode() == 1 ? 1 : 0;
  // These three flags mean the opposite of their check boxes: a set flag loads as 0. With
  // kOpenRisers set, mClosedRisers becomes 0 and the box for dimension 2 is disabled.
  // applyToObject must keep the same inversion.
  mStairsMayDiffer = (flags & QorDbStairStyle::kGovernsComponents) ? 0 : 1;
  mOption2 = (flags & QorDbStairStyle::kComponentOption2Off) ? 0 : 1;
  mClosedRisers = (flags & QorDbStairStyle::kOpenRisers) ? 0 : 1;
  mDimension1.setValue(style->dimensionValue(1), false);
  mDimension2.setValue(style->dimensionValue(2), false);
  mNosing.setValue(style->nosingLength(), false);
  mDimension4.setValue(style->dimensionValue(4), false);
  mDimension5.setValue(style->dimensionValue(5), false);
  updateControls();
}

void QorUiPpStairStyleDimensions::applyToObject(KyDbObject* object)
{
  auto* style = QorDbStairStyle::cast(object);
  if (!style)
    return;
  style->setFlag(QorDbStairStyle::kGovernsComponents, mStairsMayDiffer == 0);
  style->setFlag(QorDbStairStyle::kComponentOption2Off, mOption2 == 0);
  style->setFlag(QorDbStairStyle::kOpenRisers, mClosedRisers == 0);
  style->setDimensionMode(mDimensionMode != 0 ? 1 : 0);
  if (mDimension1.isValueChanged())
    style->setDimensionValue(1, mDimension1.value());
  if (mDimension2.isValueChanged())
    style->setDimensionValue(2, mDimension2.value());
  // The nosing has its own setter and getter; numbers 1, 2, 4 and 5 go through setDimensionValue.
  if (mNosing.isValueChanged())
    style->setNosingLength(mNosing.value());
  if (mDimension4.isValueChanged())
    style->setDimensionValue(4, mDimension4.value());
  if (mDimension5.isValueChanged())
    style->setDimensionValue(5, mDimension5.value());
}

// Landing extensions.

// A new style has no style length yet: the length it has stays acceptable,
// so that the page can be left and OK pressed without typing one.
std::string QorUiPpStairStyleLandingExtensions::StyleLengthBox::refusal(double value) const
{
  // Once the value has been changed this exception no longer applies and the normal range check
  // decides. A stored length of 0 therefore passes while untouched, although the box was built
  // with kPositive.
  if (value == this->value() && !isValueChanged())
    return {};
  return QorEditBoxDist::refusal(value);
}

QorUiPpStairStyleLandingExtensions::QorUiPpStairStyleLandingExtensions()
    : QorUiPpStairStylePage(kTemplate,
                            {kExtension2On, kExtension1On, kOptionA, kOptionB, kStairsMayDiffer}),
      mExtension1(stairPageLabel(4081).c_str(), QorEditBoxDist::kNotNegative),
      mExtension2(stairPageLabel(4080).c_str(), QorEditBoxDist::kNotNegative),
      mStyleLength(stairPageLabel(4077).c_str())
{
  notifyChanges({&mExtension1, &mExtension2, &mStyleLength});
}

void QorUiPpStairStyleLandingExtensions::DoDataExchange(CDataExchange* dx)
{
  QorUiPpStairStylePage::DoDataExchange(dx);
  DDX_Check(dx, kStairsMayDiffer, mStairsMayDiffer);
  DDX_Check(dx, kExtension1On, mExtension1On);
  DDX_Check(dx, kExtension2On, mExtension2On);
  DDX_Check(dx, kOptionA, mOptionA);
  DDX_Check(dx, kOptionB, mOptionB);
  qorDdxEditBox(dx, kExtension1, mExtension1);
  qorDdxEditBox(dx, kExtension2, mExtension2);
  qorDdxEditBox(dx, kStyleLength, mStyleLength);
  // Must come before the selection is read or set, because DDX_Control attaches mStyleModeBox to
  // its window on the first exchange.
  DDX_Control(dx, kStyleMode, mStyleModeBox);
  if (dx->m_bSaveAndValidate)
    mStyleMode = mStyleModeBox.GetCurSel();
  else
    mStyleModeBox.SetCurSel(mStyleMode);
}

BOOL QorUiPpStairStyleLandingExtensions::OnInitDialog()
{
  QorUiPpStairStylePage::OnInitDialog();
  qorUiHideControl(this, kWorksheetNote, true);
  qorUiHideControl(this, kStairsMayDiffer, false);
  // Plain two-state boxes, whatever the template says.
  for (int control : {kExtension2On, kExtension1On, kOptionA, kOptionB})
    qorSetThreeState(this, control, false);
  // The position of a string is the stored mode: 5645 is 0, 5644 is 1 and 5643 is 2. Reordering
  // them would change the meaning of saved styles. Resetting also clears any selection, so the
  // UpdateData(FALSE) below has to follow the filling.
  mStyleModeBox.ResetContent();
  for (unsigned item : {5645u, 5644u, 5643u})
    mStyleModeBox.AddString(qorEdifexText(item).c_str());
  UpdateData(FALSE);
  updateControls();
  return TRUE;
}

// Unlike the two pages above, this does not write the members to the controls; it only shows each
// note while its extension is on.
void QorUiPpStairStyleLandingExtensions::updateControls()
{
  if (!GetSafeHwnd())
    return;
  qorUiHideControl(this, kExtension1Note, mExtension1On == 0);
  qorUiHideControl(this, kExtension2Note, mExtension2On == 0);
}

void QorUiPpStairStyleLandingExtensions::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbStairStyle::cast(object);
  if (!style)
    return;
  const int flags = style->flags();
  mStairsMayDiffer = (flags & QorDbStairStyle::kGovernsLandingExtensions) ? 0 : 1;
  // Option A is stored directly, whereas option B and the "may differ" switch are stored inverted.
  mOptionA = (flags & QorDbStairStyle::kLandingOptionA) ? 1 : 0;
  mOptionB = (flags & QorDbStairStyle::kLandingOptionBOff) ? 0 : 1;
  // Each extension uses two numbered values: 3 is the length and 4 its switch for the first, 5 and
  // 6 for the second. The switches are stored as doubles, and any nonzero value counts as on.
  mExtension1On = style->landingExtension(4) != 0.0 ? 1 : 0;
  mExtension2On = style->landingExtension(6) != 0.0 ? 1 : 0;
  mExtension1.setValue(style->landingExtension(3), false);
  mExtension2.setValue(style->landingExtension(5), false);
  mStyleLength.setValue(style->landingExtensionValue(), false);
  mStyleMode = style->landingExtensionFlag();
  updateControls();
}

void QorUiPpStairStyleLandingExtensions::applyToObject(KyDbObject* object)
{
  auto* style = QorDbStairStyle::cast(object);
  if (!style)
    return;
  style->setFlag(QorDbStairStyle::kGovernsLandingExtensions, mStairsMayDiffer == 0);
  style->setFlag(QorDbStairStyle::kLandingOptionA, mOptionA != 0);
  style->setFlag(QorDbStairStyle::kLandingOptionBOff, mOptionB == 0);
  style->setLandingExtension(4, mExtension1On != 0 ? 1.0 : 0.0);
  style->setLandingExtension(6, mExtension2On != 0 ? 1.0 : 0.0);
  if (mExtension1.isValueChanged())
    style->setLandingExtension(3, mExtension1.value());
  if (mExtension2.isValueChanged())
    style->setLandingExtension(5, mExtension2.value());
  if (mStyleLength.isValueChanged())
    style->setLandingExtensionValue(mStyleLength.value());
  // GetCurSel gives -1 when nothing is selected; the style then keeps the mode it has.
  if (mStyleMode >= 0 && mStyleMode <= 2)
    style->setLandingExtensionFlag(mStyleMode);
}

// Winder style.

QorUiPpStairWinderStyle::QorUiPpStairWinderStyle()
    : QorUiPpStairStylePage(kTemplate, {kRiserLines, kCountEnabled}),
      mCount(stairPageLabel(6529).c_str(), QorEditBoxDist::kPositive)
{
  stairPageWholeNumbers(mCount);
  // The list is read once, here, so that loadFromObject can look up the style's type in it and
  // OnInitDialog can fill the combo from it. If the dictionary is not valid the list stays empty.
  QorDictStairWinderType types(qorWorkingDatabase());
  if (types.isValid(false))
    types.getNameIdList(mWinderTypes);
}

void QorUiPpStairWinderStyle::DoDataExchange(CDataExchange* dx)
{
  QorUiPpStairStylePage::DoDataExchange(dx);
  DDX_Check(dx, kRiserLines, mRiserLines);
  DDX_Check(dx, kCountEnabled, mCountEnabled);
  DDX_Control(dx, kWinderType, mWinderTypeBox);
  qorDdxEditBox(dx, kCount, mCount);
}

BOOL QorUiPpStairWinderStyle::OnInitDialog()
{
  QorUiPpStairStylePage::OnInitDialog();
  // mSelected may have been set by an earlier load; it stays -1 when the style's type was not
  // found. The combo must already be attached by the base class's data exchange.
  qorUiFillComboFromList(&mWinderTypeBox, mWinderTypes, mSelected);
  UpdateData(FALSE);
  showWinderTypeDescription();
  updateControls();
  return TRUE;
}

LRESULT QorUiPpStairWinderStyle::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // CBN_SELCHANGE arrives after the selection has changed, so the handler can read the new one.
  // The base class deals only with boxes and check boxes.
  if (message == WM_COMMAND && LOWORD(wParam) == kWinderType && HIWORD(wParam) == CBN_SELCHANGE) {
    onWinderTypeSelected();
    return 0;
  }
  return QorUiPpStairStylePage::WindowProc(message, wParam, lParam);
}

void QorUiPpStairWinderStyle::updateControls()
{
  // Worked out before the window test because applyToObject relies on it even if the page was
  // never shown. It stays false when the type cannot be opened.
  mSupportsCount = false;
  if (KyDbOpenGuard<QorDbStairWinderType> type(mWinderTypeId, KyDbOpenMode::eForRead); type)
    mSupportsCount = type->supportsCount();
  if (!GetSafeHwnd())
    return;
  qorUiEnableControl(this, kCountEnabled, mSupportsCount);
  // The count needs both a type that supports it and its check box on.
  qorUiEnableControl(this, kCount, mSupportsCount && mCountEnabled != 0);
}

void QorUiPpStairWinderStyle::showWinderTypeDescription()
{
  if (!GetSafeHwnd())
    return;
  std::string text;
  if (KyDbOpenGuard<QorDbStairWinderType> type(mWinderTypeId, KyDbOpenMode::eForRead); type)
    text = type->description();
  // The text is set even when no type could be opened, so an earlier description does not remain.
  if (CWnd* control = GetDlgItem(kDescription))
    control->SetWindowText(text.c_str());
}

void QorUiPpStairWinderStyle::onWinderTypeSelected()
{
  // The combo position is used directly as the index into mWinderTypes, so both must keep the same
  // order. Without a selection, or when the list has no such entry, nothing changes.
  const int chosen = mWinderTypeBox.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (chosen < 0 || !mWinderTypes.getAt(chosen, name, id))
    return;
  mSelected = chosen;
  mWinderTypeId = id;
  showWinderTypeDescription();
  // Runs after mWinderTypeId is set, since it opens that type to decide whether the count applies.
  updateControls();
  SetModified(TRUE);
  refreshViewer(true);
}

void QorUiPpStairWinderStyle::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbStairWinderStyle::cast(object);
  if (!style)
    return;
  mRiserLines = style->riserLines() ? 1 : 0;
  mCountEnabled = style->countEnabled() ? 1 : 0;
  mCount.setValue(style->count(), false);
  mWinderTypeId = style->winderTypeId();
  // A type missing from the list leaves mSelected alone, but mWinderTypeId still holds the style's
  // id, so applying without a new choice writes the same type back.
  if (int index = -1; mWinderTypes.findId(mWinderTypeId, index))
    mSelected = index;
  updateControls();
}

void QorUiPpStairWinderStyle::applyToObject(KyDbObject* object)
{
  auto* style = QorDbStairWinderStyle::cast(object);
  if (!style)
    return;
  style->setRiserLines(mRiserLines != 0);
  // A type without count support stores the option as off even if the box is still checked. The
  // member keeps its state, so choosing a supporting type again before the next load brings the
  // option back.
  style->setCountEnabled(mSupportsCount && mCountEnabled != 0);
  if (mCount.isValueChanged())
    style->setCount(static_cast<int>(std::trunc(mCount.value())));
  // Written on each apply, whether or not another type was chosen.
  style->setWinderTypeId(mWinderTypeId);
}
