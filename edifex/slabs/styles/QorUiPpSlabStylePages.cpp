// QorUiPpSlabStylePages.cpp - the edge style's defaults and design rules
// pages and the slab style's components page.
#include "QorUiPpSlabStylePages.h"

#include <numbers>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorSlabStyles.h"
#include "QorUiControlHelpers.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiPsFloatingViewerBased.h"

// Edits slab edge styles and slab styles through sheet pages that keep working copies of the
// style's data. On each page loadFromObject fills the members, the dialog shows them, WindowProc
// follows the clicks, and applyToObject writes the members back. The two edge style pages share
// one angle, so each writes a typed angle into the sheet's open style when it is left and reads
// the style's angle again when it is shown. Angles are radians in the style and degrees in the
// boxes. The components page also writes to the open style on leaving, through its own
// applyToObject.
IMPLEMENT_DYNAMIC(QorUiPpSlabEdgeStyleDefaults, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpSlabEdgeStyleDesignRules, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpSlabStyleComponents, QorUiPpFloatingViewerBased)

namespace {

// Degrees times this factor give radians, and radians divided by it give degrees: 90 in a box is
// stored as about 1.5708.
constexpr double kSlabPageDegree = std::numbers::pi / 180.0;

/// An angle box holds degrees, as decimals, within what an edge can lean.
void slabPageAngleBox(QorEditBoxDist& box)
{
  box.units = 2;
  box.setRange(0.0, 180.0);
}

/// A click on one of the page's check boxes.
bool slabPageClicked(UINT message, WPARAM wParam, std::initializer_list<int> checks)
{
  // The high word of wParam carries the notification code and the low word the control id, so a
  // click has to match on both.
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
    return false;
  for (int check : checks)
    if (int(LOWORD(wParam)) == check)
      return true;
  return false;
}

/// The style the page's sheet holds open for change; null outside a style
/// sheet or when it can't be changed.
KyDbObject* slabPageSheetStyle(QorUiPpObject& page)
{
  auto* sheet = dynamic_cast<QorUiPsStyleBased*>(page.getOwnerSheet());
  KyDbObject* style = nullptr;
  if (!sheet || sheet->getStyleObject(style, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return nullptr;
  return style;
}

/// Both edge style pages show the style's one angle: a page left writes its
/// typed angle into the style, a page shown takes the style's again, still
/// counted as typed when it was.
void slabPageLeaveAngle(QorUiPpObject& page, const QorEditBoxDist& box)
{
  // The cast accepts null, since dynamic_cast of a null pointer gives null, so a page without an
  // open style ends at the next check.
  QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(slabPageSheetStyle(page));
  if (!style || !box.isValueChanged())
    return;
  const QorSlabEdgeStyleData& data = style->data();
  // setDefaults takes all three values at once, so the overhang and orientation go back as the
  // style has them. An overhang typed on the page is not written here but waits for applyToObject.
  style->setDefaults(data.overhang, box.value() * kSlabPageDegree, data.orientation);
}

void slabPageShowAngle(QorUiPpObject& page, QorEditBoxDist& box)
{
  const QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(slabPageSheetStyle(page));
  if (!style)
    return;
  // Passing the box's own changed state keeps a typed angle marked as typed. With a plain false
  // the mark would be lost, and the design rules page's applyToObject would then skip the angle.
  box.setValue(style->data().angle / kSlabPageDegree, box.isValueChanged());
  // Before the control is attached there is no window to show the value in, so only the stored
  // value is updated.
  if (box.GetSafeHwnd())
    box.showValue(nullptr);
}

} // namespace

QorSlabEdgeStyleBase* qorSlabEdgeStyleCast(KyDbObject* object)
{
  return dynamic_cast<QorSlabEdgeStyleBase*>(object);
}

QorSlabStyleBase* qorSlabStyleCast(KyDbObject* object)
{
  return dynamic_cast<QorSlabStyleBase*>(object);
}

// Defaults.

QorUiPpSlabEdgeStyleDefaults::QorUiPpSlabEdgeStyleDefaults()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mOverhangBox(qorEdifexText(4040).c_str(), QorEditBoxDist::kNotNegative),
      mAngleBox(qorEdifexText(4039).c_str(), QorEditBoxDist::kInRange)
{
  slabPageAngleBox(mAngleBox);
}

void QorUiPpSlabEdgeStyleDefaults::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kIllustration, mIllustration);
  DDX_Control(dx, kOrientation, mOrientation);
  qorDdxEditBox(dx, kOverhang, mOverhangBox);
  qorDdxEditBox(dx, kAngle, mAngleBox);
  // DDX_Check works on int variables, which is why the switches are int and are compared with 0
  // wherever a bool is wanted.
  DDX_Check(dx, kUseOverhang, mUseOverhang);
  DDX_Check(dx, kUseOrientation, mUseOrientation);
  DDX_Check(dx, kUseAngle, mUseAngle);
}

BOOL QorUiPpSlabEdgeStyleDefaults::OnInitDialog()
{
  // The base call comes first because its data exchange attaches the combo and the bitmap control
  // used below.
  QorUiPpFloatingViewerBased::OnInitDialog();
  // The strings must be added in this order, because loadFromObject and applyToObject translate
  // the orientation by position in the list.
  mOrientation.ResetContent();
  mOrientation.AddString(qorEdifexText(kSquareText).c_str());
  mOrientation.AddString(qorEdifexText(kPlumbText).c_str());
  mOrientation.SetCurSel(mOrientationIndex);
  // mRoof comes from loadFromObject, so the style has to be loaded before the dialog is
  // initialised for the picture and the tip to match it.
  mIllustrationId = mRoof ? kRoofBitmap : kSlabBitmap;
  mIllustration.setBitmap(mIllustrationId, 0, 0);
  mTipText = qorEdifexText(mRoof ? kRoofTip : kSlabTip);
  if (QorUiCtrlToolTip* tip = getToolTip(); tip && tip->GetSafeHwnd())
    for (int check : {kUseOverhang, kUseOrientation, kUseAngle})
      tip->addTool(GetDlgItem(check), mTipText.c_str());
  enableControls();
  return TRUE;
}

BOOL QorUiPpSlabEdgeStyleDefaults::OnSetActive()
{
  slabPageShowAngle(*this, mAngleBox);
  return QorUiPpFloatingViewerBased::OnSetActive();
}

BOOL QorUiPpSlabEdgeStyleDefaults::OnKillActive()
{
  // When the base refuses to leave the page, the style is not touched.
  if (!QorUiPpFloatingViewerBased::OnKillActive())
    return FALSE;
  slabPageLeaveAngle(*this, mAngleBox);
  return TRUE;
}

void QorUiPpSlabEdgeStyleDefaults::enableControls()
{
  qorUiEnableControl(this, kOverhang, mUseOverhang != 0);
  qorUiEnableControl(this, kOrientation, mUseOrientation != 0);
  qorUiEnableControl(this, kAngle, mUseAngle != 0);
}

LRESULT QorUiPpSlabEdgeStyleDefaults::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (slabPageClicked(message, wParam, {kUseOverhang, kUseOrientation, kUseAngle})) {
    // slabPageClicked has let through just these three ids, so the last branch can only be the
    // angle's switch.
    int& flag = LOWORD(wParam) == kUseOverhang      ? mUseOverhang
                : LOWORD(wParam) == kUseOrientation ? mUseOrientation
                                                    : mUseAngle;
    // The member is flipped directly, without reading the whole page, so a half-typed overhang or
    // angle is not validated by a click on a check box.
    flag = flag ? 0 : 1;
    enableControls();
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kOrientation && HIWORD(wParam) == CBN_SELCHANGE) {
    // The exchange only attaches this combo and moves no value for it, so the choice has to be
    // caught here or applyToObject would write the old one.
    mOrientationIndex = mOrientation.GetCurSel();
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPpSlabEdgeStyleDefaults::loadFromObject(KyDbObject* object)
{
  const QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object);
  // A later object leaves everything as the first one set it, mRoof included.
  if (!style || !isFirstObjectLoad())
    return;
  const QorSlabEdgeStyleData& data = style->data();
  mRoof = QorDbRoofSlabEdgeStyle::cast(object) != nullptr;
  mUseOverhang = data.useDefaultOverhang;
  mUseOrientation = data.useDefaultOrientation;
  mUseAngle = data.useDefaultAngle;
  mOverhangBox.setValue(data.overhang, false);
  mAngleBox.setValue(data.angle / kSlabPageDegree, false);
  // A stored 1 selects index 0; any other value selects index 1 and is written back as 0.
  mOrientationIndex = data.orientation == 1 ? 0 : 1;
}

void QorUiPpSlabEdgeStyleDefaults::applyToObject(KyDbObject* object)
{
  QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object);
  if (!style || !isFirstObjectApply())
    return;
  // Both calls take overhang, angle, orientation in that order. The switches are all plain bools,
  // so swapping two of them would still compile.
  style->setUseDefaults(mUseOverhang != 0, mUseAngle != 0, mUseOrientation != 0);
  style->setDefaults(mOverhangBox.value(), mAngleBox.value() * kSlabPageDegree,
                     mOrientationIndex == 0 ? 1 : 0);
}

// Design rules.

QorUiPpSlabEdgeStyleDesignRules::QorUiPpSlabEdgeStyleDesignRules()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mFirstCombo(QorDbProfileDef::desc()), mSecondCombo(QorDbProfileDef::desc()),
      mAngleBox(qorEdifexText(4039).c_str(), QorEditBoxDist::kInRange),
      mD1Box(qorEdifexText(4043).c_str(), QorEditBoxDist::kAny),
      mD2Box(qorEdifexText(4041).c_str(), QorEditBoxDist::kAny),
      mD3Box(qorEdifexText(4042).c_str(), QorEditBoxDist::kAny)
{
  slabPageAngleBox(mAngleBox);
  // Opening the sheet makes no dictionary: a drawing without profile
  // definitions offers none.
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  // On this return mProfiles stays empty; fillProfiles then has just the none item to offer, and
  // enableControls keeps both combos disabled.
  if (qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull())
    return;
  QorDictProfileDef profiles(database);
  if (profiles.isValid(true))
    profiles.getNameIdList(mProfiles);
}

void QorUiPpSlabEdgeStyleDesignRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kIllustration, mIllustration);
  qorDdxComboExObject(dx, kFirstProfile, mFirstCombo);
  qorDdxComboExObject(dx, kSecondProfile, mSecondCombo);
  qorDdxEditBox(dx, kAngle, mAngleBox);
  qorDdxEditBox(dx, kD1, mD1Box);
  qorDdxEditBox(dx, kD2, mD2Box);
  qorDdxEditBox(dx, kD3, mD3Box);
  DDX_Check(dx, kUseFirst, mUseFirst);
  DDX_Check(dx, kUseSecond, mUseSecond);
  DDX_Check(dx, kFirstOption, mFirstOption);
  DDX_Check(dx, kSecondOption, mSecondOption);
}

BOOL QorUiPpSlabEdgeStyleDesignRules::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  // A Slot holds pointers to the page's own members, so what fillProfiles sets through it changes
  // the page. The combos must be attached by the base call before this.
  fillProfiles({&mFirstCombo, &mFirstId, &mFirstIndex});
  fillProfiles({&mSecondCombo, &mSecondId, &mSecondIndex});
  mIllustrationId = mRoof ? kRoofBitmap : kSlabBitmap;
  mIllustration.setBitmap(mIllustrationId, 0, 0);
  // The note is replaced for a slab edge style only; for a roof-slab edge style the dialog keeps
  // the text it already has.
  if (!mRoof)
    SetDlgItemText(kNote, qorEdifexText(kSlabNote).c_str());
  enableControls();
  return TRUE;
}

BOOL QorUiPpSlabEdgeStyleDesignRules::OnSetActive()
{
  // If 30 is typed on the defaults page, leaving that page stores about 0.5236 radians, and this
  // call shows it here as 30 again.
  slabPageShowAngle(*this, mAngleBox);
  return QorUiPpFloatingViewerBased::OnSetActive();
}

BOOL QorUiPpSlabEdgeStyleDesignRules::OnKillActive()
{
  if (!QorUiPpFloatingViewerBased::OnKillActive())
    return FALSE;
  slabPageLeaveAngle(*this, mAngleBox);
  return TRUE;
}

void QorUiPpSlabEdgeStyleDesignRules::fillProfiles(const Slot& slot)
{
  if (mProfiles.count() > 0)
    slot.combo->fillFromList(mProfiles, -1);
  // The none item has to be on offer before the selection below, which falls back to it. The id
  // left in the slot is the one applyToObject writes.
  slot.combo->showNoneItem(true);
  *slot.index =
      slot.id->isNull() ? slot.combo->selectNoneItem() : slot.combo->selectObjectId(*slot.id);
  // A profile the drawing lacks is shown as none, and then is none.
  if (*slot.index < 0) {
    *slot.id = KyDbObjectId();
    *slot.index = slot.combo->selectNoneItem();
  }
}

void QorUiPpSlabEdgeStyleDesignRules::onProfileChosen(const Slot& slot)
{
  // GetCurSel is negative when nothing is selected, and the slot then keeps its last choice.
  const int index = slot.combo->GetCurSel();
  if (index < 0)
    return;
  *slot.index = index;
  // The none item is tested before the range, so it gives a null id wherever it stands in the
  // list. objectIdAt is asked only about indexes below the profile count: with three profiles, 0
  // to 2.
  if (index == slot.combo->findNoneItem())
    *slot.id = KyDbObjectId();
  else if (index < mProfiles.count())
    *slot.id = slot.combo->objectIdAt(index);
  else
    return;
  // Choosing none can force the slot's option, so the controls are settled before the viewer is
  // refreshed.
  enableControls();
  refreshViewer(true);
}

void QorUiPpSlabEdgeStyleDesignRules::enableControls()
{
  // With no profiles listed there is nothing to choose, so both combos stay disabled even when
  // their switches are on.
  const bool listed = mProfiles.count() > 0;
  qorUiEnableControl(this, kFirstProfile, listed && mUseFirst != 0);
  qorUiEnableControl(this, kSecondProfile, listed && mUseSecond != 0);
  // Without a profile the option has one sound value, shown and fixed.
  if (mUseFirst != 0 && mFirstId.isNull())
    mFirstOption = 1;
  // With the second profile in use but none chosen, the option becomes 0: its check box is cleared
  // and disabled, and D1 is disabled with it, while the angle, D2 and D3 stay enabled.
  if (mUseSecond != 0 && mSecondId.isNull())
    mSecondOption = 0;
  // The lines above change only the members, so the ticks are set from them here, after any
  // forcing.
  CheckDlgButton(kFirstOption, mFirstOption);
  CheckDlgButton(kSecondOption, mSecondOption);
  qorUiEnableControl(this, kFirstOption, mUseFirst != 0 && !mFirstId.isNull());
  qorUiEnableControl(this, kSecondOption, mUseSecond != 0 && !mSecondId.isNull());
  qorUiEnableControl(this, kD1, mUseSecond != 0 && mSecondOption != 0);
  for (int box : {kAngle, kD2, kD3})
    qorUiEnableControl(this, box, mUseSecond != 0);
}

LRESULT QorUiPpSlabEdgeStyleDesignRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (slabPageClicked(message, wParam, {kUseFirst, kUseSecond, kFirstOption, kSecondOption})) {
    const int id = LOWORD(wParam);
    int& flag = id == kUseFirst      ? mUseFirst
                : id == kUseSecond   ? mUseSecond
                : id == kFirstOption ? mFirstOption
                                     : mSecondOption;
    flag = flag ? 0 : 1;
    enableControls();
    refreshViewer(true);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    if (LOWORD(wParam) == kFirstProfile) {
      onProfileChosen({&mFirstCombo, &mFirstId, &mFirstIndex});
      return 0;
    }
    if (LOWORD(wParam) == kSecondProfile) {
      onProfileChosen({&mSecondCombo, &mSecondId, &mSecondIndex});
      return 0;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPpSlabEdgeStyleDesignRules::loadFromObject(KyDbObject* object)
{
  const QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object);
  if (!style || !isFirstObjectLoad())
    return;
  const QorSlabEdgeStyleData& data = style->data();
  mRoof = QorDbRoofSlabEdgeStyle::cast(object) != nullptr;
  // The first slot is the fascia and the second the soffit, matching the indexes 0 and 1 that
  // applyToObject passes to setProfile.
  mUseFirst = data.fascia.use;
  mUseSecond = data.soffit.use;
  mFirstOption = data.fascia.option;
  mSecondOption = data.soffit.option;
  mAngleBox.setValue(data.angle / kSlabPageDegree, false);
  mD1Box.setValue(data.d1, false);
  mD2Box.setValue(data.d2, false);
  mD3Box.setValue(data.d3, false);
  // Only the ids are taken here; the matching combo indexes are found in fillProfiles, once the
  // dialog exists.
  mFirstId = data.fascia.profileId;
  mSecondId = data.soffit.profileId;
}

void QorUiPpSlabEdgeStyleDesignRules::applyToObject(KyDbObject* object)
{
  QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object);
  if (!style || !isFirstObjectApply())
    return;
  style->setProfile(0, {mFirstId, mUseFirst, mFirstOption});
  style->setProfile(1, {mSecondId, mUseSecond, mSecondOption});
  style->setDimensions(mD1Box.value(), mD2Box.value(), mD3Box.value());
  // The defaults page writes the same angle first: this page's box only
  // overrides it when typed here.
  if (mAngleBox.isValueChanged()) {
    // Overhang and orientation are read back from the style, so values the defaults page has
    // already written are kept.
    const QorSlabEdgeStyleData& data = style->data();
    style->setDefaults(data.overhang, mAngleBox.value() * kSlabPageDegree, data.orientation);
  }
}

// Components.

QorUiPpSlabStyleComponents::QorUiPpSlabStyleComponents()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mThicknessBox(qorEdifexText(4045).c_str(), QorEditBoxDist::kPositive),
      mOffsetBox(qorEdifexText(4046).c_str(), QorEditBoxDist::kAny)
{
}

void QorUiPpSlabStyleComponents::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kThickness, mThicknessBox);
  qorDdxEditBox(dx, kOffset, mOffsetBox);
  DDX_Check(dx, kFixesThickness, mFixesThickness);
}

BOOL QorUiPpSlabStyleComponents::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  // The base call's data exchange has just filled the boxes from the members, so clearing them has
  // to come after it.
  if (!mHasComponent)
    for (int box : {kThickness, kOffset})
      SetDlgItemText(box, "");
  enableControls();
  return TRUE;
}

void QorUiPpSlabStyleComponents::enableControls()
{
  // Without a component the empty boxes have nothing to edit, and an empty
  // thickness would keep the page.
  qorUiEnableControl(this, kThickness, mHasComponent && mFixesThickness != 0);
  qorUiEnableControl(this, kOffset, mHasComponent);
}

BOOL QorUiPpSlabStyleComponents::OnKillActive()
{
  if (!QorUiPpFloatingViewerBased::OnKillActive())
    return FALSE;
  if (KyDbObject* style = slabPageSheetStyle(*this))
    applyToObject(style);
  return TRUE;
}

LRESULT QorUiPpSlabStyleComponents::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (slabPageClicked(message, wParam, {kFixesThickness})) {
    // Only the enabled state of the thickness box follows the switch; its value stays, so
    // switching off and on again loses nothing.
    mFixesThickness = mFixesThickness ? 0 : 1;
    enableControls();
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPpSlabStyleComponents::loadFromObject(KyDbObject* object)
{
  const QorSlabStyleBase* style = qorSlabStyleCast(object);
  if (!style)
    return;
  // A null first component leaves mHasComponent false, and OnInitDialog then empties both boxes
  // and enableControls disables them.
  const QorSlabStyleComp* first = style->componentAt(0);
  if (!first || !isFirstObjectLoad())
    return;
  mHasComponent = true;
  mFixesThickness = style->fixesThickness() ? 1 : 0;
  mThicknessBox.setValue(first->thickness, false);
  mOffsetBox.setValue(first->offset, false);
}

void QorUiPpSlabStyleComponents::applyToObject(KyDbObject* object)
{
  QorSlabStyleBase* style = qorSlabStyleCast(object);
  const QorSlabStyleComp* first = style ? style->componentAt(0) : nullptr;
  if (!first || !isFirstObjectApply())
    return;
  // A copy is changed and handed back, so the component's other fields keep their values.
  QorSlabStyleComp changed = *first;
  // The component takes the box's thickness whether or not the style fixes it; the switch only
  // decides what happens to the fixed thickness.
  changed.thickness = mThicknessBox.value();
  changed.offset = mOffsetBox.value();
  // The fixed thickness is the first component's: a slab of the style is
  // as thick as its layer.
  const bool fixes = mFixesThickness != 0;
  // With the switch on and 200 in the box, the fixed thickness and the component both become 200.
  // With it off, the style's earlier fixed thickness is passed back unchanged and only the
  // component takes 200.
  style->setFixedThickness(fixes, fixes ? changed.thickness : style->fixedThickness());
  style->setComponentAt(0, changed);
}
