// QorUiDlgCustomGaCompCustom.cpp - the grid-assembly custom block dialog.
#include "QorUiDlgCustomGaCompCustom.h"

#include <utility>

#include "EdifexApp.h"
#include "KyDbSymbolTable.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGeNestedGridComponents.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgGenericSelect.h"

namespace {

/// The entry's justification code of each combo item, per axis.
constexpr int kGaBlockJustifyCodes[3][3] = {{0, 2, 1}, {3, 2, 4}, {5, 6, 7}};
// Item positions, not codes, used when an entry's code is missing from its axis' row. For the
// third axis that is item 2, which stands for code 7.
constexpr int kGaBlockJustifyDefault[3] = {0, 0, 2};
/// Infill, boundary edge, internal edge; the display choices, in order.
constexpr unsigned kGaBlockKindTexts[3] = {6970, 6971, 6972};
// The item's position is itself stored as the entry's display choice, so reordering these texts
// would change what saved entries mean.
constexpr unsigned kGaBlockDisplayTexts[4] = {1806, 1883, 1881, 1882};
constexpr unsigned kGaBlockOffsetTexts[3] = {6960, 6961, 6962};
constexpr unsigned kGaBlockNameLabel = 6973;
constexpr unsigned kGaBlockNoneText = 6946;

/// Lists the owner's components of one kind, the entry's one preselected.
class QorGaComponentSelect : public QorUiDlgGenericSelect {
public:
  QorGaComponentSelect(CWnd* parent, std::vector<std::string> names, std::string current)
      : QorUiDlgGenericSelect(parent), mNames(std::move(names)), mCurrent(std::move(current))
  {
  }
  // The items are bare names without an object behind them, so there is nothing to draw.
  void drawPreview(QorStreamKymo*, const KyDbObjectId&) override {}
  void fillList(QorStrObjIdList& entries, int& selectedIndex) override
  {
    // Each item carries a null id, so the caller has to read the choice back by name. Without a
    // match the selected index is left as it came in; among equal names the last one is
    // preselected.
    for (const std::string& name : mNames) {
      const int at = entries.append(QorRmCString(name.c_str()), KyDbObjectId());
      if (name == mCurrent)
        selectedIndex = at;
    }
  }

private:
  std::vector<std::string> mNames;
  std::string mCurrent;
};

/// The component set the owner's assembly is laid out by; null for none.
const QorGaComponentSet* gaOwnComponents(const KyDbObject& owner, KyDbObjectId& style)
{
  // An assembly laid out by its style gives null here and hands back the style's id, which the
  // caller must open and ask again.
  if (const auto* assembly = QorDbGridAssembly::cast(&owner)) {
    if (!assembly->usesStyleDefinition())
      return assembly->componentSet();
    style = assembly->styleId();
    return nullptr;
  }
  if (const auto* record = QorDbGridAssemblyStyle::cast(&owner))
    return record->componentSet();
  return nullptr;
}

int gaBlockJustifyIndex(int axis, int code)
{
  // On the second axis code 4 gives item 2, while code 7 is not in that row and gives the default,
  // item 0.
  for (int i = 0; i < 3; ++i)
    if (kGaBlockJustifyCodes[axis][i] == code)
      return i;
  return kGaBlockJustifyDefault[axis];
}

} // namespace

// Climbs from the properties' owner until it meets a grid assembly or a style. The result is null
// when the chain ends, an object cannot be opened or eight levels hold neither;
// qorGaComponentNames then answers with an empty list.
KyDbObjectId qorGaDisplayPropsOwner(const KyDbObject& dispProps)
{
  // Overrides sit in dictionaries below their assembly or style: a few levels up at most.
  KyDbObjectId id = dispProps.ownerId();
  for (int level = 0; level < 8 && !id.isNull(); ++level) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      return {};
    if (QorDbGridAssembly::cast(object.get()) || QorDbGridAssemblyStyle::cast(object.get()))
      return id;
    id = object->ownerId();
  }
  return {};
}

// Kind 0 lists infills, 1 boundary edges and any other value internal edges, in the set's order. A
// null owner, one that cannot be opened or one without a component set gives an empty list.
std::vector<std::string> qorGaComponentNames(KyDbObjectId owner, int kind)
{
  std::vector<std::string> names;
  KyDbOpenGuard<KyDbObject> object(owner, KyDbOpenMode::eForRead);
  if (owner.isNull() || !object)
    return names;
  KyDbObjectId style;
  const QorGaComponentSet* set = gaOwnComponents(*object.get(), style);
  // This guard stands at function level because `set` may point into the style record, which has
  // to stay open until the names are copied. For an assembly with its own set the id is null and
  // the guard goes unused.
  KyDbOpenGuard<KyDbObject> styleRecord(style, KyDbOpenMode::eForRead);
  if (!set && !style.isNull() && styleRecord)
    set = gaOwnComponents(*styleRecord.get(), style);
  if (!set)
    return names;
  if (kind == 0) {
    // A styled infill is a unit of its own style, not a component to attach to.
    for (int i = 0; i < set->infillCount(); ++i)
      if (const QorGeNestedGridInfillDef* infill = set->infillAt(i);
          infill && !QorGeNestedGridInfillStyled::cast(infill))
        names.push_back(infill->name());
    return names;
  }
  const bool boundary = kind == 1;
  const int count = boundary ? set->boundaryEdgeCount() : set->internalEdgeCount();
  // Empty slots are skipped, so positions in the list need not match positions in the set.
  for (int i = 0; i < count; ++i)
    if (const QorGeNestedGridEdgeDef* edge =
            boundary ? set->boundaryEdgeAt(i) : set->internalEdgeAt(i))
      names.push_back(edge->name());
  return names;
}

QorUiDlgCustomGaCompCustom::QorUiDlgCustomGaCompCustom(CWnd* parent,
                                                       const QorGaCustomBlockEntry& entry,
                                                       bool planEntry, KyDbObjectId owner)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent),
      mName(qorEdifexText(kGaBlockNameLabel).c_str()), mJustifyCombos{QorUiComboExJustify(0, false),
                                                                      QorUiComboExJustify(1, false),
                                                                      QorUiComboExJustify(2,
                                                                                          false)},
      mOffsetBoxes{
          QorEditBoxDist(qorEdifexText(kGaBlockOffsetTexts[0]).c_str(), QorEditBoxDist::kAny),
          QorEditBoxDist(qorEdifexText(kGaBlockOffsetTexts[1]).c_str(), QorEditBoxDist::kAny),
          QorEditBoxDist(qorEdifexText(kGaBlockOffsetTexts[2]).c_str(), QorEditBoxDist::kAny)},
      mOwner(owner), mPlanEntry(planEntry), mTwoDimensional(entry.isTwoDimensional())
{
  mName.allowEmpty = true;
  mName.setName(entry.componentName, false);
  mEntryFlag = entry.entryFlag ? 1 : 0;
  mPlaceBlock = entry.hasPlacement ? 1 : 0;
  // Kinds other than 0 and 1 are folded into 2, which keeps the value a valid item of the
  // three-item kind combo.
  mKind = entry.kind == 0 ? 0 : entry.kind == 1 ? 1 : 2;
  // Without a placement the placement's values stay at their defaults.
  if (!mPlaceBlock)
    return;
  const double offsets[3] = {entry.offset.x, entry.offset.y, entry.offset.z};
  for (int axis = 0; axis < 3; ++axis) {
    mFlagsA[axis] = entry.flagsA[std::size_t(axis)] ? 1 : 0;
    mFlagsB[axis] = entry.flagsB[std::size_t(axis)] ? 1 : 0;
    // Held as an item position while the dialog is open and turned back into a code by
    // applyToEntry. Code 1 on the first axis becomes item 2 and is written back as 1; a code
    // outside the row is written back as the default item's code.
    mJustify[axis] = gaBlockJustifyIndex(axis, entry.justification[std::size_t(axis)]);
    mOffsetBoxes[axis].setValue(offsets[axis], false);
  }
  mCoupling = entry.coupling ? 1 : 0;
  mBlock = entry.block;
  mDisplayChoice = entry.displayChoice;
}

void QorUiDlgCustomGaCompCustom::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  qorDdxEditBox(dx, kNameBox, mName);
  // The kind and display combos are only bound as controls here. Their selections reach mKind and
  // mDisplayChoice through OnCommand, not through the data exchange.
  DDX_Control(dx, kKindCombo, mKindCombo);
  DDX_Control(dx, kDisplayCombo, mDisplayCombo);
  DDX_Check(dx, kEntryFlag, mEntryFlag);
  DDX_Check(dx, kPlaceBlock, mPlaceBlock);
  for (int axis = 0; axis < 3; ++axis) {
    DDX_Check(dx, kFlagsA[axis], mFlagsA[axis]);
    DDX_Check(dx, kFlagsB[axis], mFlagsB[axis]);
    qorDdxEditBox(dx, kOffsetBoxes[axis], mOffsetBoxes[axis]);
    qorDdxComboExJustify(dx, kJustifyCombos[axis], mJustifyCombos[axis]);
  }
  DDX_Check(dx, kCoupling, mCoupling);
}

BOOL QorUiDlgCustomGaCompCustom::OnInitDialog()
{
  // The base call comes first because its data exchange binds the combos, and they cannot take
  // strings before that.
  QorRmCDialog::OnInitDialog();
  for (unsigned text : kGaBlockKindTexts)
    mKindCombo.AddString(qorEdifexText(text).c_str());
  // A selection only holds once its item exists, so this follows the loop that adds the texts.
  mKindCombo.SetCurSel(mKind);
  for (unsigned text : kGaBlockDisplayTexts)
    mDisplayCombo.AddString(qorEdifexText(text).c_str());
  mDisplayCombo.SetCurSel(mDisplayChoice);
  for (int axis = 0; axis < 3; ++axis)
    mJustifyCombos[axis].SetCurSel(mJustify[axis]);
  enableChooseComponent();
  showBlockName();
  showControls();
  // Works from the members the constructor filled, so the controls are right before the first
  // click.
  enableControls();
  return TRUE;
}

// Shows the "none" text for a null block id and also for a block that cannot be opened.
void QorUiDlgCustomGaCompCustom::showBlockName()
{
  std::string name = qorEdifexText(kGaBlockNoneText);
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(mBlock, KyDbOpenMode::eForRead); block)
    name = block->getName();
  SetDlgItemText(kBlockName, name.c_str());
}

void QorUiDlgCustomGaCompCustom::showControls()
{
  const auto show = [this](int id, bool on) {
    if (CWnd* item = GetDlgItem(id))
      item->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  // Hiding depends only on the entry's dimension and never changes while the dialog is open;
  // enableControls may still enable these controls while they are hidden.
  for (int id :
       {kFlagsA[2], kFlagsB[2], kJustifyCombos[2], kOffsetBoxes[2], kZLabels[0], kZLabels[1]})
    show(id, !mTwoDimensional);
  show(kDisplayLabel, mPlanEntry);
  show(kDisplayCombo, mPlanEntry);
}

void QorUiDlgCustomGaCompCustom::enableControls()
{
  const bool on = mPlaceBlock != 0;
  // Coupling can be switched on only while X and Y are not both ticked, but once on it can always
  // be switched off. With coupling on and X ticked, X stays enabled and Y is greyed; clearing X
  // greys X and offers Y instead.
  const bool bothXY = mFlagsA[0] != 0 && mFlagsA[1] != 0;
  // Coupled, the first triple's X and Y go together: only one is offered.
  qorUiEnableControl(this, kFlagsA[0], on && (!mCoupling || mFlagsA[0] != 0));
  qorUiEnableControl(this, kFlagsA[1], on && (!mCoupling || mFlagsA[0] == 0));
  qorUiEnableControl(this, kCoupling, on && (mCoupling || !bothXY));
  // OK is held back while a block is to be placed but none is chosen. Without a placement no block
  // is needed.
  qorUiEnableControl(this, IDOK, !on || !mBlock.isNull());
  // The name, the kind and the component button are left out on purpose of this list's rule: they
  // apply with or without a placement. The entry flag is in it, matching applyToEntry, which
  // writes that flag only with a placement.
  for (int id : {kEntryFlag, kChooseBlock, kBlockName, kFlagsA[2], kFlagsB[0], kFlagsB[1],
                 kFlagsB[2], kJustifyCombos[0], kJustifyCombos[1], kJustifyCombos[2],
                 kOffsetBoxes[0], kOffsetBoxes[1], kOffsetBoxes[2]})
    qorUiEnableControl(this, id, on);
  if (mPlanEntry) {
    qorUiEnableControl(this, kDisplayLabel, on);
    qorUiEnableControl(this, kDisplayCombo, on);
  }
}

void QorUiDlgCustomGaCompCustom::chooseBlock()
{
  QorUiDlgBlockSelect select(this, KyDbObjectId());
  select.setDatabase(qorWorkingDatabase());
  // Cancelling, or confirming without a block, keeps the block chosen before.
  if (select.DoModal() == IDOK)
    if (const KyDbObjectId chosen = select.getSelectedId(); !chosen.isNull()) {
      mBlock = chosen;
      showBlockName();
    }
  // A first block lifts the hold on OK, so the states are worked out again after each choice.
  enableControls();
}

// Depends on the kind as well as the owner, so it is called at the start and again whenever the
// kind changes.
void QorUiDlgCustomGaCompCustom::enableChooseComponent()
{
  qorUiEnableControl(this, kChooseComponent, !qorGaComponentNames(mOwner, mKind).empty());
}

void QorUiDlgCustomGaCompCustom::chooseComponent()
{
  std::vector<std::string> names = qorGaComponentNames(mOwner, mKind);
  if (names.empty())
    return;
  // Fetches what the user has typed so far. The list then preselects the name now in the box, and
  // the later UpdateData(FALSE), which rewrites all exchanged controls, does not put old values
  // over new ones.
  UpdateData(TRUE);
  QorGaComponentSelect select(this, std::move(names), mName.name());
  if (select.DoModal() != IDOK)
    return;
  if (const std::string chosen = select.getSelectedName(); !chosen.empty()) {
    mName.setName(chosen, true);
    UpdateData(FALSE);
  }
}

// Keeps the members in step with the controls as the user works, since enableControls and
// applyToEntry read members and not the combos or check boxes.
BOOL QorUiDlgCustomGaCompCustom::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // The two chooser buttons are finished here and return before the check boxes are read again.
  if (id == kChooseBlock && code == BN_CLICKED) {
    chooseBlock();
    return TRUE;
  }
  if (id == kChooseComponent && code == BN_CLICKED) {
    chooseComponent();
    return TRUE;
  }
  if (code == CBN_SELENDOK || code == CBN_SELCHANGE) {
    // GetCurSel answers -1 when nothing is selected; the test keeps that out of the members, which
    // serve as item positions and table indices.
    if (id == kKindCombo && mKindCombo.GetCurSel() >= 0) {
      mKind = mKindCombo.GetCurSel();
      enableChooseComponent();
    }
    if (id == kDisplayCombo && mDisplayCombo.GetCurSel() >= 0)
      mDisplayChoice = mDisplayCombo.GetCurSel();
    for (int axis = 0; axis < 3; ++axis)
      if (id == kJustifyCombos[axis] && mJustifyCombos[axis].GetCurSel() >= 0)
        mJustify[axis] = mJustifyCombos[axis].GetCurSel();
  }
  // Any other button click reads all the check boxes again instead of working out which one
  // changed. A click on OK passes through here too, so the flags are current before the base class
  // handles it.
  if (code == BN_CLICKED) {
    const auto checked = [this](int button) { return IsDlgButtonChecked(button) == BST_CHECKED; };
    mEntryFlag = checked(kEntryFlag) ? 1 : 0;
    mPlaceBlock = checked(kPlaceBlock) ? 1 : 0;
    for (int axis = 0; axis < 3; ++axis) {
      mFlagsA[axis] = checked(kFlagsA[axis]) ? 1 : 0;
      mFlagsB[axis] = checked(kFlagsB[axis]) ? 1 : 0;
    }
    mCoupling = checked(kCoupling) ? 1 : 0;
    // Has to follow the reads above, because the enabled states are worked out from the members.
    enableControls();
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

// Copies the dialog's members into the entry without touching a control, so it can run after the
// window has closed.
void QorUiDlgCustomGaCompCustom::applyToEntry(QorGaCustomBlockEntry& entry) const
{
  entry.componentName = mName.name();
  entry.kind = mKind;
  // Without a placement only the name, the kind and this cleared mark are written; the entry keeps
  // its earlier block, flags, justification and offset.
  entry.hasPlacement = mPlaceBlock;
  if (!mPlaceBlock)
    return;
  entry.block = mBlock;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    entry.flagsA[axis] = mFlagsA[axis];
    entry.flagsB[axis] = mFlagsB[axis];
    // Turns the item position back into the axis' code: item 2 on the second axis writes 4. The
    // position must be 0 to 2, which the constructor's lookup and the test in OnCommand keep to.
    entry.justification[axis] = kGaBlockJustifyCodes[axis][mJustify[axis]];
  }
  entry.coupling = mCoupling;
  entry.entryFlag = mEntryFlag;
  // A two-dimensional entry hides its Z controls but still writes them.
  entry.offset =
      KyGeVector3d(mOffsetBoxes[0].value(), mOffsetBoxes[1].value(), mOffsetBoxes[2].value());
  // The display combo is shown for plan entries only, so other entries keep the choice they came
  // with.
  if (mPlanEntry)
    entry.displayChoice = mDisplayChoice;
}
