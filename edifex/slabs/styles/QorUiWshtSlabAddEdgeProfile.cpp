// QorUiWshtSlabAddEdgeProfile.cpp - the worksheet of an edge style's two
// profiles.
#include "QorUiWshtSlabAddEdgeProfile.h"

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbProfileDef.h"
#include "QorDlgItems.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

// Runs the dialog that asks for an edge style's two profiles. The constructor gathers the
// drawing's profile definitions and adds a last entry that stands for a new one; both combos are
// filled from that one list, so an index means the same in either. Commands from the combos and
// use boxes are caught in WindowProc, which updates the public members and then the enabled state
// of the controls. Slot bundles one profile's combo, name box, index and default name, so the same
// code serves both. DoModal turns the final indexes into ids and names after OK.
constexpr unsigned kSlabEdgeProfileFirstBase = 6427;
constexpr unsigned kSlabEdgeProfileFirstLabel = 6428;
constexpr unsigned kSlabEdgeProfileSecondBase = 6429;
constexpr unsigned kSlabEdgeProfileSecondLabel = 6430;
constexpr unsigned kSlabEdgeProfileNewEntry = 6622;

} // namespace

QorUiWshtSlabAddEdgeProfile::QorUiWshtSlabAddEdgeProfile(CWnd* parent)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mFirstCombo(QorDbProfileDef::desc()),
      mSecondCombo(QorDbProfileDef::desc()),
      mFirstNameBox(qorEdifexText(kSlabEdgeProfileFirstLabel).c_str()),
      mSecondNameBox(qorEdifexText(kSlabEdgeProfileSecondLabel).c_str())
{
  QorDictProfileDef definitions(hostApplicationServices()->workingDatabase());
  if (definitions.isValid(false))
    definitions.getNameIdList(mProfiles);
  // The new-profile entry must stay last, since isNewFirst and isNewSecond compare an index with
  // count() - 1. With five definitions they take 0 to 4 and this entry is 5, the starting choice
  // of both slots.
  mProfiles.append(qorEdifexText(kSlabEdgeProfileNewEntry), KyDbObjectId());
  firstIndex = secondIndex = mProfiles.count() - 1;
}

void QorUiWshtSlabAddEdgeProfile::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxComboExObject(dx, kFirstCombo, mFirstCombo);
  qorDdxComboExObject(dx, kSecondCombo, mSecondCombo);
  // A disabled box (its profile unused or an existing one) is not checked.
  qorDdxEditBox(dx, kFirstName, mFirstNameBox);
  qorDdxEditBox(dx, kSecondName, mSecondNameBox);
  DDX_Check(dx, kEditAfter, editAfter);
  DDX_Check(dx, kUseFirst, useFirst);
  DDX_Check(dx, kUseSecond, useSecond);
}

BOOL QorUiWshtSlabAddEdgeProfile::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  mFirstCombo.fillFromList(mProfiles, firstIndex);
  mSecondCombo.fillFromList(mProfiles, secondIndex);
  mNamesInUse.removeAll();
  QorRmCString name;
  KyDbObjectId id;
  // The loop ends when getAt fails past the last entry. It also takes in the text of the
  // new-profile entry, so that text counts as a name in use.
  for (int i = 0; mProfiles.getAt(i, name, id); ++i)
    mNamesInUse.add(name);
  mFirstDefault = qorFirstFreeNumberedName(qorEdifexText(kSlabEdgeProfileFirstBase), mNamesInUse);
  mSecondDefault = qorFirstFreeNumberedName(qorEdifexText(kSlabEdgeProfileSecondBase), mNamesInUse);
  // The name boxes are given the taken names and their defaults before UpdateData(FALSE) sends the
  // members to the controls.
  for (const Slot& slot : {firstSlot(), secondSlot()}) {
    slot.nameBox->setOtherTakenNames(&mNamesInUse);
    slot.nameBox->setName(*slot.defaultName, false);
  }
  editAfter = anyNew() ? 1 : 0;
  UpdateData(FALSE);
  updateControls();
  // SetSel(0, -1) selects the whole text, so typing replaces the suggested name.
  mFirstNameBox.SetSel(0, -1);
  return TRUE;
}

INT_PTR QorUiWshtSlabAddEdgeProfile::DoModal()
{
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  if (result == IDOK) {
    QorRmCString name;
    // The list entry supplies the id, which is null for the new-profile entry; the name read
    // beside it is not used. After a cancel the ids and names keep their earlier values.
    mProfiles.getAt(firstIndex, name, firstProfileId);
    mProfiles.getAt(secondIndex, name, secondProfileId);
    firstNewName = mFirstNameBox.name();
    secondNewName = mSecondNameBox.name();
  }
  return result;
}

LRESULT QorUiWshtSlabAddEdgeProfile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kFirstCombo || id == kSecondCombo) &&
        (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
      // Both notifications may arrive for a single choice; handling it twice does no harm, because
      // onChosen sets everything anew from the current selection.
      onChosen(id == kFirstCombo ? firstSlot() : secondSlot());
      return 0;
    }
    if ((id == kUseFirst || id == kUseSecond) && code == BN_CLICKED) {
      // Both boxes are read whichever was clicked, so the two members match the screen before
      // updateControls uses them.
      useFirst = IsDlgButtonChecked(kUseFirst) ? 1 : 0;
      useSecond = IsDlgButtonChecked(kUseSecond) ? 1 : 0;
      updateControls();
      return 0;
    }
  }
  return QorUiDlgWorksheet::WindowProc(message, wParam, lParam);
}

void QorUiWshtSlabAddEdgeProfile::onChosen(const Slot& slot)
{
  const int index = slot.combo->GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  // GetCurSel gives a negative value when nothing is selected; the slot then keeps its former
  // index.
  if (index < 0 || !mProfiles.getAt(index, name, id))
    return;
  *slot.index = index;
  // Each choice sets the edit answer again, replacing what the user ticked before. CheckDlgButton
  // shows it directly, as no data exchange runs here.
  editAfter = anyNew() ? 1 : 0;
  showName(slot);
  CheckDlgButton(kEditAfter, editAfter);
  updateControls();
}

void QorUiWshtSlabAddEdgeProfile::showName(const Slot& slot)
{
  QorRmCString name;
  KyDbObjectId id;
  // An existing definition shows its own name, the last entry the slot's default. A name typed
  // earlier is replaced whenever a choice is made in that combo.
  const bool newEntry = *slot.index == mProfiles.count() - 1;
  if (!newEntry && mProfiles.getAt(*slot.index, name, id))
    slot.nameBox->setName(name.str(), false);
  else
    slot.nameBox->setName(*slot.defaultName, false);
  slot.nameBox->SetWindowText(slot.nameBox->name().c_str());
}

void QorUiWshtSlabAddEdgeProfile::updateControls()
{
  // A new profile is always edited in place: the choice is only offered
  // for existing ones.
  qorEnableDlgItem(this, kEditAfter, (useFirst || useSecond) && !anyNew());
  qorEnableDlgItem(this, kFirstCombo, useFirst != 0);
  // The name can be typed only for a profile that is both used and new; otherwise the box merely
  // shows a name.
  qorEnableDlgItem(this, kFirstName, useFirst && isNewFirst(firstIndex));
  qorEnableDlgItem(this, kSecondCombo, useSecond != 0);
  qorEnableDlgItem(this, kSecondName, useSecond && isNewSecond(secondIndex));
}
