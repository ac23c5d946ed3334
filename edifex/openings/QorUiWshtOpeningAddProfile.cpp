// QorUiWshtOpeningAddProfile.cpp - the add-profile worksheet.
#include "QorUiWshtOpeningAddProfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDlgItems.h"

namespace {

// Asks the user for a profile definition and hands the answer back. The constructor reads the
// drawing's profiles into a list whose last entry, with a null id, means a new profile.
// OnInitDialog fills the controls from that list, and later changes of selection go through
// onProfileSelected, which keeps the name box, the check box and mSelection in step. DoModal
// copies the outcome into the result members, so the chosen id and the typed name are there only
// once it has returned IDOK.
constexpr unsigned kAddProfileNameLabel = 5878;
constexpr unsigned kAddProfileNewEntry = 6622;

// Text ids for one kind. A row's place in the table is its kind, so the rows must keep the order
// of the Kind values: kind 1, the door, reads caption 3504 and name base 5870.
struct AddProfileKindTexts {
  unsigned caption;
  unsigned nameBase;
};
/// By kind 0 to 9.
constexpr std::array<AddProfileKindTexts, 10> kAddProfileKindTexts = {{{3512, 5882},
                                                                       {3504, 5870},
                                                                       {3508, 5875},
                                                                       {3511, 5881},
                                                                       {3509, 5876},
                                                                       {3502, 5868},
                                                                       {3507, 5874},
                                                                       {3506, 5873},
                                                                       {3503, 5869},
                                                                       {3505, 5872}}};

// Null outside 0 to 9; OnInitDialog then sets no caption and the proposed name starts from an
// empty base.
const AddProfileKindTexts* addProfileKindTexts(int kind)
{
  return kind >= 0 && kind < int(kAddProfileKindTexts.size())
             ? &kAddProfileKindTexts[std::size_t(kind)]
             : nullptr;
}

/// The drawing's dictionaries fold the case of their names.
bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
  // Names of different length are never equal. The parameters are unsigned char because toupper is
  // undefined for the negative values a plain char can hold.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

} // namespace

QorUiWshtOpeningAddProfile::QorUiWshtOpeningAddProfile(CWnd* parent, int kind)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mCombo(QorDbProfileDef::desc()),
      mNameBox(qorEdifexText(kAddProfileNameLabel).c_str()), mKind(kind)
{
  QorDictProfileDef definitions(qorWorkingDatabase());
  if (definitions.isValid(false)) {
    QorStrObjIdList found;
    definitions.getNameIdList(found);
    QorRmCString name;
    KyDbObjectId id;
    for (int i = 0; found.getAt(i, name, id); ++i)
      mProfiles.insertSorted(name, id);
  }
  // Appended after the sorted names, because isNewProfileEntry knows this entry only by its last
  // place. With three profiles it gets index 3 and is preselected; without a valid dictionary it
  // is the sole entry, at index 0.
  mProfiles.append(qorEdifexText(kAddProfileNewEntry), KyDbObjectId());
  mSelection = mProfiles.count() - 1;
}

void QorUiWshtOpeningAddProfile::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxComboExObject(dx, kProfiles, mCombo);
  qorDdxEditBox(dx, kName, mNameBox);
  DDX_Check(dx, kEditInPlace, mEditInPlace);
}

std::string QorUiWshtOpeningAddProfile::makeDefaultProfileName(int kind, const QorStrList& used)
{
  const AddProfileKindTexts* texts = addProfileKindTexts(kind);
  return qorFirstFreeNumberedName(texts ? qorEdifexText(texts->nameBase) : std::string(), used);
}

std::string qorFirstFreeNumberedName(const std::string& base, const QorStrList& used)
{
  std::string name = base;
  QorRmCString seen;
  const auto taken = [&used, &seen](const std::string& candidate) {
    for (int i = 0; used.getAt(i, seen); ++i)
      if (sameNameIgnoringCase(seen.str(), candidate))
        return true;
    return false;
  };
  // The bare base is tried first, so numbering begins at 2: with "Fascia" and "FASCIA 2" used, the
  // result is "Fascia 3". The loop ends because the list is finite and each candidate is new.
  for (int n = 2; taken(name); ++n)
    name = base + " " + std::to_string(n);
  return name;
}

BOOL QorUiWshtOpeningAddProfile::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  mCombo.fillFromList(mProfiles, mSelection);
  mUsedNames.removeAll();
  QorRmCString name;
  KyDbObjectId id;
  // The new entry's own text goes in as well, so it counts as a taken name like those of the
  // profiles.
  for (int i = 0; mProfiles.getAt(i, name, id); ++i)
    mUsedNames.add(name);
  mNewProfileName = makeDefaultProfileName(mKind, mUsedNames);
  mNameBox.setOtherTakenNames(&mUsedNames);
  mNameBox.setName(mNewProfileName, false);
  mNameBox.SetSel(0, -1);
  mNameBox.SetFocus();
  if (const AddProfileKindTexts* texts = addProfileKindTexts(mKind))
    SetWindowText(qorEdifexText(texts->caption).c_str());
  // Must come before UpdateData(FALSE), which carries the member into the check box.
  mEditInPlace = isNewProfileEntry(mSelection) ? 1 : 0;
  UpdateData(FALSE);
  enableControls();
  // The focus is the name box's.
  return FALSE;
}

INT_PTR QorUiWshtOpeningAddProfile::DoModal()
{
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  // After a cancel the id and name stay as they were, though mSelection may have moved. For an
  // existing profile the name kept is that profile's, since onProfileSelected put it in the name
  // box.
  if (result == IDOK) {
    QorRmCString name;
    mProfiles.getAt(mSelection, name, mChosenProfileId);
    mNewProfileName = mNameBox.name();
  }
  return result;
}

LRESULT QorUiWshtOpeningAddProfile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // One choice can send both notifications; the second finds the index equal to mSelection and
  // changes nothing.
  if (message == WM_COMMAND && LOWORD(wParam) == kProfiles &&
      (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    onProfileSelected();
    return 0;
  }
  return QorUiDlgWorksheet::WindowProc(message, wParam, lParam);
}

void QorUiWshtOpeningAddProfile::onProfileSelected()
{
  const int index = mCombo.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (index < 0 || index == mSelection || !mProfiles.getAt(index, name, id))
    return;
  mSelection = index;
  if (isNewProfileEntry(index)) {
    mEditInPlace = 1;
    // Coming back to the new entry shows the name proposed at opening, as mNewProfileName takes
    // nothing from the box before OK.
    mNameBox.setName(mNewProfileName, false);
  } else {
    mEditInPlace = 0;
    mNameBox.setName(name.str(), false);
  }
  mNameBox.SetWindowText(mNameBox.name().c_str());
  // Written straight to the button, since no UpdateData(FALSE) follows; the next exchange reads
  // the button back into mEditInPlace.
  CheckDlgButton(kEditInPlace, mEditInPlace);
  enableControls();
}

// For the new entry the check box is disabled in the checked state its callers gave it, so the
// user cannot turn editing in place off there.
void QorUiWshtOpeningAddProfile::enableControls()
{
  const bool newEntry = isNewProfileEntry(mSelection);
  qorEnableDlgItem(this, kName, newEntry);
  qorEnableDlgItem(this, kEditInPlace, !newEntry);
}
