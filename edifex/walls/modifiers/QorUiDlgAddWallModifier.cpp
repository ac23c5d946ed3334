// QorUiDlgAddWallModifier.cpp - the add wall modifier worksheet.
#include "QorUiDlgAddWallModifier.h"

#include <iterator>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbWallStyle.h"
#include "QorDlgItems.h"
#include "QorEdifexStyles.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiDlgBase.h"
#include "QorWallPartStyles.h"

namespace {

// The worksheet edits a wall modifier the caller owns, through boxes that stand for its style,
// component and two elevations. The constructor gathers the style names, OnInitDialog fills the
// boxes from the modifier, and OnOK reads them back into it. Positions in the style box are
// positions in mStyles, and positions in the reference boxes go through kReferenceAt, so each list
// and its box must keep the same order. The modifier can change before OK, because OnInitDialog
// replaces a component id the wall style lacks.
constexpr unsigned kAddModFirstOffsetLabel = 4116;
constexpr unsigned kAddModSecondOffsetLabel = 4118;
/// The texts of the reference boxes' positions 0 to 3.
constexpr unsigned kAddModReferenceTexts[4] = {6741, 6730, 6731, 6737};

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgAddWallModifier, QorUiDlgWorksheet)
ON_CONTROL(CBN_SELENDOK, QorUiDlgAddWallModifier::kStyle, onStyleAccepted)
END_MESSAGE_MAP()

QorUiDlgAddWallModifier::QorUiDlgAddWallModifier(CWnd* parent, QorWallPlanModifier* modifier,
                                                 const KyDbObjectId* wallStyleId, bool fixedStyle,
                                                 const std::string* fixedName)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mStyleBox(QorDbWallModStyle::desc()),
      mFirstOffset(qorEdifexText(kAddModFirstOffsetLabel).c_str(), QorEditBoxDist::kAny),
      mSecondOffset(qorEdifexText(kAddModSecondOffsetLabel).c_str(), QorEditBoxDist::kAny),
      mModifier(modifier), mStyles(false), mFixedStyle(fixedStyle),
      mFixedName(fixedName ? *fixedName : std::string()),
      mWallStyleId(wallStyleId ? *wallStyleId : KyDbObjectId())
{
  QorDictWallModStyle styles(qorWorkingDatabase());
  if (styles.isValid(false)) {
    // A fixed style is listed by name with a null id, so this list can't give back the real style
    // id; OnOK leaves the modifier's styleId alone in that case.
    if (mFixedStyle)
      mStyles.insertFirst(mFixedName.c_str(), KyDbObjectId());
    else
      styles.getNameIdList(mStyles);
  }
  mStyleBox.setSource(QorDbWallModStyle::desc());
}

int QorUiDlgAddWallModifier::positionOfReference(int reference)
{
  // The texts and kReferenceAt share positions: reference 2 is found at position 0 and reference 0
  // at position 2. An unknown code also gives 0, the same answer as reference 2.
  for (int i = 0; i < int(std::size(kReferenceAt)); ++i)
    if (kReferenceAt[i] == reference)
      return i;
  return 0;
}

void QorUiDlgAddWallModifier::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyle, mStyleBox);
  DDX_Check(dx, kOppositeFace, oppositeFace);
  DDX_Control(dx, kFirstReference, mFirstReferenceBox);
  DDX_Control(dx, kSecondReference, mSecondReferenceBox);
  qorDdxComboBoxEx(dx, kComponent, mComponentBox);
  qorDdxEditBox(dx, kFirstOffset, mFirstOffset);
  qorDdxEditBox(dx, kSecondOffset, mSecondOffset);
}

BOOL QorUiDlgAddWallModifier::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  mStyleId = mModifier->styleId;
  // A style id that isn't in the list leaves mStyleIndex at 0, so the box is filled with the first
  // entry as the current one.
  if (int found = 0; mStyles.findId(mStyleId, found))
    mStyleIndex = found;
  mStyleBox.fillFromList(mStyles, mStyleIndex);
  if (mFixedStyle)
    qorEnableDlgItem(this, kStyle, false);
  for (CComboBox* box : {&mFirstReferenceBox, &mSecondReferenceBox})
    for (int i = 0; i < int(std::size(kAddModReferenceTexts)); ++i)
      box->InsertString(i, qorEdifexText(kAddModReferenceTexts[i]).c_str());
  int component = -1;
  // The -1 stays when the wall style can't be opened as well as when it lacks the component, and
  // both lead to the fallback further down.
  if (KyDbOpenGuard<QorDbWallStyle> style(mWallStyleId, KyDbOpenMode::eForRead); style) {
    mComponentBox.fill(*style, -1);
    component = mComponentBox.selectComponentId(std::uint16_t(mModifier->componentId));
  }
  // Set after the first exchange: shown here, or OK would read back the 0
  // the boxes opened with.
  mFirstOffset.setValue(mModifier->bottom.offset(), false);
  mSecondOffset.setValue(mModifier->top.offset(), false);
  mFirstOffset.showValue(GetDlgItem(kFirstOffset));
  mSecondOffset.showValue(GetDlgItem(kSecondOffset));
  // Bottom belongs to the first pair of boxes and top to the second, and OnOK relies on the same
  // pairing. A bottom reference of 0 selects position 2 here, and OK turns position 2 back into
  // reference 0.
  mFirstReferenceBox.SetCurSel(positionOfReference(mModifier->bottom.reference()));
  mSecondReferenceBox.SetCurSel(positionOfReference(mModifier->top.reference()));
  if (component == -1) {
    // A component the wall's style lacks is none to modify: take its first,
    // shown selected so that OK keeps it rather than writing no component.
    std::uint16_t first = 0;
    mComponentBox.componentIdAt(0, first);
    mModifier->componentId = first;
    mComponentBox.SetCurSel(0);
  }
  return TRUE;
}

void QorUiDlgAddWallModifier::onStyleAccepted()
{
  const int at = mStyleBox.GetCurSel();
  if (at < 0)
    return;
  QorRmCString name;
  // The index moves only when the list has an entry there, so the remembered id and index stay
  // together.
  if (mStyles.getAt(at, name, mStyleId))
    mStyleIndex = at;
}

void QorUiDlgAddWallModifier::OnOK()
{
  // A box holding text it refuses keeps its last accepted value.
  UpdateData(TRUE);
  mModifier->bottom.setOffset(mFirstOffset.value());
  mModifier->top.setOffset(mSecondOffset.value());
  const std::pair<CComboBox*, QorWallModifierElevation*> references[] = {
      {&mFirstReferenceBox, &mModifier->bottom}, {&mSecondReferenceBox, &mModifier->top}};
  // A box with no selection reports -1 and leaves that elevation's reference as it was.
  for (const auto& [box, elevation] : references)
    if (const int at = box->GetCurSel(); at >= 0 && at < int(std::size(kReferenceAt)))
      elevation->setReference(kReferenceAt[at]);
  if (!mFixedStyle) {
    QorRmCString name;
    KyDbObjectId chosen;
    // Without a listed choice the modifier gets a null style id, not its earlier one.
    mModifier->styleId =
        mStyles.getAt(mStyleBox.GetCurSel(), name, chosen) ? chosen : KyDbObjectId();
  }
  std::uint16_t component = 0;
  mComponentBox.componentIdAt(mComponentBox.GetCurSel(), component);
  mModifier->componentId = component;
  // Closed whatever the exchange said: each box gave what it last accepted.
  loadOrSavePosition(false, QorUiDlgBase::kAtOk);
  EndDialog(IDOK);
}
