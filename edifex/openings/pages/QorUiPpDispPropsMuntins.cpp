// QorUiPpDispPropsMuntins.cpp - the muntins page of door and window models.
#include "QorUiPpDispPropsMuntins.h"

#include <algorithm>
#include <vector>

#include "EdifexApp.h"
#include "KyDbTransactionManager.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorObjRelGraph.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningStyles.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgDispCompApplyToOtherDispReps.h"
#include "QorUiDlgMuntinsBlock.h"

// Edits the list of muntins blocks in a door or window model's display properties and repeats
// block changes in related records. Loading gathers the other representations and the overrides
// that can take a copy. Adding, editing and removing then settle the targets first, change the
// loaded record next and write the copies last. Block changes reach the record at once, while the
// left-out check waits for applyToObject. mSelection is both the list box row and the block index,
// with -1 for no selection.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsMuntins, QorUiPpObject)

namespace {

constexpr unsigned kMuntinsListFullText = 6957;
/// The caption of the apply-automatically check: for an object's or a
/// representation's display properties, and for a style's.
constexpr unsigned kMuntinsApplyText = 3653;
constexpr unsigned kMuntinsApplyStyleText = 3654;

/// The names of the blocks other than the one at `skip`.
std::vector<std::string> muntinsOtherNames(const QorDbDispPropsDoorModel& props, int skip)
{
  // A skip of -1 matches no index and so returns the names of all blocks, as a new block needs. An
  // edited block passes its own index, so that keeping its name does not count as a clash.
  std::vector<std::string> names;
  for (int i = 0; i < props.muntinsBlockCount(); ++i)
    if (i != skip)
      names.push_back(props.muntinsBlockAt(i).name);
  return names;
}

/// The shape of the window or window style whose override the display
/// properties are; 0 for a representation's own, whose windows differ.
int muntinsSampleShape(const QorDbDispProps& props)
{
  KyDbObjectId owner;
  if (!props.getOverrideOwner(owner) || owner.isNull())
    return 0;
  // The owner of an override can be a single window or a window style, so both types are tried in
  // turn. An owner that opens as neither gives 0, just as a missing owner does.
  if (KyDbOpenGuard<QorDbWindow> window(owner, KyDbOpenMode::eForRead); window)
    return window->shapeCode();
  if (KyDbOpenGuard<QorDbWindowStyle> style(owner, KyDbOpenMode::eForRead); style)
    return style->shapeCode();
  return 0;
}

/// Whether the representation is a model of the family the page edits.
bool muntinsIsModelRep(KyDbObjectId repId, bool isWindow)
{
  KyDbOpenGuard<KyDbObject> rep(repId, KyDbOpenMode::eForRead);
  return rep &&
         rep->isKindOf(isWindow ? QorDbDispRepWindowModel::desc() : QorDbDispRepDoorModel::desc());
}

} // namespace

QorUiPpDispPropsMuntins::QorUiPpDispPropsMuntins() : QorUiPpObject(qorEdifexApp(), kTemplate, 0) {}

std::string QorUiPpDispPropsMuntins::defaultSectionName() const
{
  return mIsWindow ? "DispPropsWindowMuntins" : "DispPropsDoorMuntins";
}

// Tries the plain base text first and then appends 1, 2 and so on until no block has the name.
// With the base and base1 taken, the result is base2. The loop ends because the list of names is
// finite.
std::string QorUiPpDispPropsMuntins::newBlockName(const QorDbDispPropsDoorModel& props)
{
  const std::string base = qorEdifexText(kNewNameText);
  const std::vector<std::string> names = muntinsOtherNames(props, -1);
  std::string candidate = base;
  for (int n = 1; std::find(names.begin(), names.end(), candidate) != names.end(); ++n)
    candidate = base + std::to_string(n);
  return candidate;
}

void QorUiPpDispPropsMuntins::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsDoorModel::cast(object);
  if (!props)
    return;
  mProps = props;
  mIsWindow = QorDbDispPropsWindowModel::cast(object) != nullptr;
  // The check box says the opposite of the record's switch: a switch that is on loads as 0, and
  // applyToObject turns it round again.
  mLeftOut = props->muntinsSwitch() ? 0 : 1;
  KyDbObjectIdArray reps;
  props->getDispRepsOfSameKind(reps, true);
  mOtherReps.clear();
  for (KyDbObjectId rep : reps)
    if (muntinsIsModelRep(rep, mIsWindow))
      mOtherReps.push_back(rep);
  // Emptied on every load, because collectOverrides only appends and is skipped for some records.
  // Leftovers would send copies to the overrides of a record loaded earlier.
  mStyleOverrides.clear();
  mObjectOverrides.clear();
  mPairedOverride = KyDbObjectId();
  KyDbObjectId owner;
  // getUsage has to come first: it fills the two flags that the rest of this condition,
  // collectOverrides and chooseCopies read. For a default record the search is skipped and the
  // override lists stay empty.
  if (props->getUsage(mIsDefault, mIsStyleOverride) && !mIsDefault &&
      props->getOverrideOwner(owner) && !owner.isNull())
    collectOverrides(*props, owner);
}

void QorUiPpDispPropsMuntins::collectOverrides(const QorDbDispPropsDoorModel& props,
                                               KyDbObjectId owner)
{
  // Entry i of reps belongs to entry i of records, so the loop stops at the shorter array. The
  // loaded record itself is passed over, since it is changed directly and must not be a target of
  // its own copy.
  const auto collect = [&](KyDbObjectId on, std::vector<Override>& into) {
    KyDbObjectIdArray reps, records;
    QorDbDispProps::getOverridesOfClass(on, props.isA(), reps, records);
    for (std::size_t i = 0; i < reps.size() && i < records.size(); ++i)
      if (records[i] != props.objectId() && muntinsIsModelRep(reps[i], mIsWindow))
        into.push_back({reps[i], records[i]});
  };
  // An override on a single object has no dependants to search, so mStyleOverrides stays empty in
  // this case.
  if (!mIsStyleOverride) {
    collect(owner, mObjectOverrides);
    return;
  }
  collect(owner, mStyleOverrides);
  // The doors or windows of the style, and their overrides.
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  // Without the style, the services or a graph, related stays empty and only the style's own
  // overrides are collected.
  if (KyDbOpenGuard<KyDbObject> style(owner, KyDbOpenMode::eForRead); style)
    if (const QorCoreServices* services = QorCoreServices::existingInstance())
      if (const QorObjRelGraph* graph = services->relationGraph(style->database()))
        graph->getRelatedObjects(style.get(), related, kinds);
  for (KyDbObjectId id : related) {
    // The graph may return objects tied to the style in another way, so only an opening whose
    // styleId is this style counts.
    KyDbOpenGuard<QorDbOpenFiller> filler(id, KyDbOpenMode::eForRead);
    if (filler && filler->styleId() == owner)
      collect(id, mObjectOverrides);
  }
  // An object override for the same representation as the loaded record is taken out of the list
  // and kept apart, because chooseCopies adds it without regard to the chosen targets.
  const KyDbObjectId ownRep = props.dispRepId();
  const auto paired = std::find_if(mObjectOverrides.begin(), mObjectOverrides.end(),
                                   [&](const Override& o) { return o.rep == ownRep; });
  if (paired != mObjectOverrides.end()) {
    mPairedOverride = paired->props;
    mObjectOverrides.erase(paired);
  }
}

void QorUiPpDispPropsMuntins::persistSettings(bool load, int reason)
{
  KyDbDatabase* db = qorWorkingDatabase();
  if (!db)
    return;
  // The section name depends on mIsWindow, so doors and windows keep separate settings and the
  // record should be loaded before this runs.
  const QorRegDefsUi registry(db, qorEdifexApp(), defaultSectionName());
  if (load) {
    // The current member value is the default when nothing is stored. Writing the result back
    // creates the entry and reduces any nonzero number to 1.
    mApplyAutomatically = registry.getInt("ApplyAutomatically", mApplyAutomatically) != 0 ? 1 : 0;
    registry.setInt("ApplyAutomatically", mApplyAutomatically);
  } else if (reason == 1) {
    // UpdateData needs a window; if the page has none, the member's value is stored as it is.
    if (GetSafeHwnd())
      UpdateData(TRUE);
    registry.setInt("ApplyAutomatically", mApplyAutomatically);
  }
}

// Works out which records besides the loaded one receive the change. False means that the user
// cancelled, and callers must then leave the loaded record alone too. True with an empty list is a
// normal result.
bool QorUiPpDispPropsMuntins::chooseCopies(const std::string& name,
                                           std::vector<KyDbObjectId>& copies)
{
  copies.clear();
  std::vector<KyDbObjectId> targets;
  bool sameComponent = false;
  // The question is asked only when there are other representations and the automatic check is
  // off. With the check on, all of them are targets and sameComponent is true. With no others,
  // targets stays empty and only the paired override can still be added.
  if (!mOtherReps.empty() && mApplyAutomatically == 0) {
    QorUiDlgDispCompApplyToOtherDispReps ask(this, name.c_str(), mOtherReps, mIsDefault,
                                             mIsStyleOverride);
    if (ask.DoModal() != IDOK)
      return false;
    targets = ask.chosen();
    sameComponent = ask.applyToSame();
  } else if (!mOtherReps.empty()) {
    targets = mOtherReps;
    sameComponent = true;
  }
  const auto targeted = [&](KyDbObjectId rep) {
    return std::find(targets.begin(), targets.end(), rep) != targets.end();
  };
  // For a default record the copies go to the display properties that the target representations
  // themselves hold, and overrides are not touched.
  if (mIsDefault) {
    for (KyDbObjectId target : targets)
      if (KyDbOpenGuard<QorDbDispRep> rep(target, KyDbOpenMode::eForRead); rep)
        copies.push_back(rep->dispPropsId());
    return true;
  }
  // For a style's override, the style's overrides on targeted representations are always included,
  // but those of its objects only with sameComponent. For an object's override, mStyleOverrides is
  // empty and the last loop supplies the copies.
  if (mIsStyleOverride || sameComponent)
    for (const Override& o : mStyleOverrides)
      if (targeted(o.rep))
        copies.push_back(o.props);
  if (mIsStyleOverride && !mPairedOverride.isNull())
    copies.push_back(mPairedOverride);
  if (!mIsStyleOverride || sameComponent)
    for (const Override& o : mObjectOverrides)
      if (targeted(o.rep))
        copies.push_back(o.props);
  return true;
}

// Matches blocks by name, since the same block can stand at a different index in each record.
// Adding and editing both remove a namesake and then append the block, so a replaced block moves
// to the end of the copy's list.
void QorUiPpDispPropsMuntins::copyBlock(const std::vector<KyDbObjectId>& copies,
                                        const std::string& name, const QorMuntinsBlock& block,
                                        CopyMode mode)
{
  for (KyDbObjectId id : copies) {
    KyDbOpenGuard<QorDbDispPropsDoorModel> props(id, KyDbOpenMode::eForWrite);
    if (!props)
      continue;
    for (int i = 0; i < props->muntinsBlockCount(); ++i)
      if (props->muntinsBlockAt(i).name == name) {
        // Removal shifts the later indices, so the loop must stop here. At most one block of the
        // name is removed from each record.
        props->removeMuntinsBlock(i);
        break;
      }
    if (mode != CopyMode::kRemove)
      props->addMuntinsBlock(block);
  }
}

void QorUiPpDispPropsMuntins::applyToObject(KyDbObject* object)
{
  if (auto* props = QorDbDispPropsDoorModel::cast(object))
    props->setMuntinsSwitch(mLeftOut == 0);
}

void QorUiPpDispPropsMuntins::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kBlockList, mBlockList);
  DDX_Check(dx, kLeftOutCheck, mLeftOut);
  DDX_Check(dx, kApplyAutomaticallyCheck, mApplyAutomatically);
}

BOOL QorUiPpDispPropsMuntins::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  UpdateData(FALSE);
  // The caption depends on mIsStyleOverride, so the record has to be loaded before the dialog is
  // initialised.
  SetDlgItemText(
      kApplyAutomaticallyCheck,
      qorEdifexText(mIsStyleOverride ? kMuntinsApplyStyleText : kMuntinsApplyText).c_str());
  if (mProps && mProps->muntinsBlockCount() > 0)
    mSelection = 0;
  fillBlockList();
  enableControls();
  return TRUE;
}

LRESULT QorUiPpDispPropsMuntins::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kLeftOutCheck) {
      // Brings the new check state into mLeftOut, which enableControls reads.
      UpdateData(TRUE);
      enableControls();
    } else if (code == BN_CLICKED && id == kAddButton) {
      onAdd();
      return 0;
    } else if (code == BN_CLICKED && id == kEditButton) {
      onEdit();
      return 0;
    } else if (code == BN_CLICKED && id == kRemoveButton) {
      onRemove();
      return 0;
    } else if (code == LBN_SELCHANGE && id == kBlockList) {
      // LB_ERR means that no row is selected; the former index is then kept.
      if (const int chosen = mBlockList.GetCurSel(); chosen != LB_ERR)
        mSelection = chosen;
      enableControls();
    }
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

bool QorUiPpDispPropsMuntins::editInDialog(QorMuntinsBlock& block, int index)
{
  // Only windows have a sample shape, so doors pass 0. mProps must be set by the time this is
  // called, as the names are read from it.
  const int shape = mIsWindow && mProps ? muntinsSampleShape(*mProps) : 0;
  QorUiDlgMuntinsBlock dialog(this, block, mIsWindow, shape, muntinsOtherNames(*mProps, index));
  return dialog.DoModal() == IDOK;
}

void QorUiPpDispPropsMuntins::onAdd()
{
  // Fetches the current state of the automatic check, which chooseCopies consults further down.
  UpdateData(TRUE);
  if (!mProps)
    return;
  if (mProps->muntinsBlockCount() >= QorOpenFillerModelData::kMaximumMuntins) {
    qorShowWarning(qorEdifexText(kMuntinsListFullText).c_str());
    return;
  }
  QorMuntinsBlock block;
  block.name = newBlockName(*mProps);
  const std::string name = block.name;
  std::vector<KyDbObjectId> copies;
  // The order matters: cancelling either dialog ends the chain before the record is changed, and
  // copies are written only after the record has accepted the block.
  if (editInDialog(block, -1) && chooseCopies(name, copies) &&
      mProps->addMuntinsBlock(block) == Kymo::eOk) {
    // A new block is appended, so the last index selects it: with three blocks after adding, that
    // is 2.
    mSelection = mProps->muntinsBlockCount() - 1;
    copyBlock(copies, block.name, block, CopyMode::kAdd);
  }
  fillBlockList();
  enableControls();
}

void QorUiPpDispPropsMuntins::onEdit()
{
  UpdateData(TRUE);
  if (!mProps || mSelection < 0 || mSelection >= mProps->muntinsBlockCount())
    return;
  // The dialog gets a local copy, so the record keeps its block until setMuntinsBlockAt succeeds.
  QorMuntinsBlock block = mProps->muntinsBlockAt(mSelection);
  const std::string name = block.name;
  std::vector<KyDbObjectId> copies;
  // The copies are matched by the new name: a renamed block joins the
  // others beside the one of its old name.
  if (editInDialog(block, mSelection) && chooseCopies(name, copies) &&
      mProps->setMuntinsBlockAt(mSelection, block) == Kymo::eOk)
    copyBlock(copies, block.name, block, CopyMode::kEdit);
  fillBlockList();
}

void QorUiPpDispPropsMuntins::onRemove()
{
  UpdateData(TRUE);
  if (!mProps || mSelection < 0 || mSelection >= mProps->muntinsBlockCount())
    return;
  // Copied before the removal, because its name is still needed afterwards to find the block in
  // the other records.
  const QorMuntinsBlock block = mProps->muntinsBlockAt(mSelection);
  std::vector<KyDbObjectId> copies;
  if (!chooseCopies(block.name, copies) || mProps->removeMuntinsBlock(mSelection) != Kymo::eOk)
    return;
  copyBlock(copies, block.name, block, CopyMode::kRemove);
  // Selection moves to the block before the removed one: removing index 2 of four leaves 1
  // selected. fillBlockList then sets it to 0 if a single block remains.
  mSelection = mProps->muntinsBlockCount() == 0 ? -1 : mSelection - 1;
  fillBlockList();
  enableControls();
}

void QorUiPpDispPropsMuntins::fillBlockList()
{
  if (!mBlockList.GetSafeHwnd())
    return;
  mBlockList.ResetContent();
  if (!mProps)
    return;
  // Rows are added in block order, since mSelection serves as row and as block index. A list box
  // that sorted its rows would make Edit and Remove act on the wrong block.
  for (int i = 0; i < mProps->muntinsBlockCount(); ++i)
    mBlockList.AddString(mProps->muntinsBlockAt(i).name.c_str());
  if (mProps->muntinsBlockCount() == 1)
    mSelection = 0;
  mBlockList.SetCurSel(mSelection);
}

void QorUiPpDispPropsMuntins::enableControls()
{
  // Leaving the muntins out disables the list and all three buttons; Edit and Remove also need a
  // selection.
  const bool open = mLeftOut == 0;
  qorUiEnableControl(this, kBlockList, open);
  qorUiEnableControl(this, kAddButton, open);
  qorUiEnableControl(this, kEditButton, open && mSelection >= 0);
  qorUiEnableControl(this, kRemoveButton, open && mSelection >= 0);
}
