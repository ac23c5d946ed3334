// QorUiDlgGaGridDivEditSaveChanges.cpp - the division save-changes worksheet.
#include "QorUiDlgGaGridDivEditSaveChanges.h"

#include "EdifexApp.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDivision.h"
#include "QorRmCString.h"
#include "QorUiDlgSymbolName.h"

namespace {

constexpr unsigned kSaveChangesNameCaption = 7340;
constexpr unsigned kSaveChangesNewNameBase = 7341;
/// The descriptions of the three choices, in the choices' order.
constexpr unsigned kSaveChangesDescriptions[] = {7343, 7344, 7345};

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgGaGridDivEditSaveChanges, QorUiDlgWorksheet)
// Both: the window system's stand-in confirms a choice before it selects it.
ON_CONTROL(CBN_SELENDOK, QorUiDlgGaGridDivEditSaveChanges::kTargetCombo, onTargetChosen)
ON_CBN_SELCHANGE(QorUiDlgGaGridDivEditSaveChanges::kTargetCombo, onTargetChosen)
ON_BN_CLICKED(QorUiDlgGaGridDivEditSaveChanges::kSaveAsNewButton, onSaveAsNew)
ON_BN_CLICKED(QorUiDlgGaGridDivEditSaveChanges::kDiscardButton, onDiscard)
END_MESSAGE_MAP()

QorUiDlgGaGridDivEditSaveChanges::QorUiDlgGaGridDivEditSaveChanges(CWnd* parent,
                                                                   const QorGaComponentSet* set,
                                                                   std::uint16_t divisionId,
                                                                   const std::string&)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mSet(set), mDivisionId(divisionId)
{
}

void QorUiDlgGaGridDivEditSaveChanges::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  DDX_Control(dx, kTargetCombo, mTarget);
  DDX_Control(dx, kSaveAsNewButton, mSaveAsNew);
  DDX_Control(dx, kDiscardButton, mDiscard);
}

BOOL QorUiDlgGaGridDivEditSaveChanges::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  // The edited division is looked up by id and becomes the first entry. With a null set or an
  // unknown id the list stays empty, SetCurSel(0) selects nothing, and the choice is still kKeep.
  for (int i = 0; mSet && i < mSet->divisionCount(); ++i)
    if (const QorGeNestedGridDivision* division = mSet->divisionAt(i);
        division && division->id() == mDivisionId) {
      mDivisionName = division->name();
      mTarget.AddString(mDivisionName.c_str());
      break;
    }
  mChoice = kKeep;
  mTarget.SetCurSel(0);
  describe(kKeep);
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgGaGridDivEditSaveChanges::describe(int choice)
{
  // The choice doubles as the index into the descriptions, so 1 shows text 7344; a value outside 0
  // to 2, such as -1, clears the text instead of reading past the array.
  const bool known = choice >= kKeep && choice <= kDiscard;
  SetDlgItemText(kDescription,
                 known ? qorEdifexText(kSaveChangesDescriptions[choice]).c_str() : "");
}

void QorUiDlgGaGridDivEditSaveChanges::onTargetChosen()
{
  const int entry = mTarget.GetCurSel();
  // No selection counts as discard. Otherwise the place decides: entry 0 is the edited division,
  // entry 1 the new name. A later entry would only blank the description and leave mChoice as it
  // was.
  if (entry == CB_ERR) {
    mChoice = kDiscard;
    describe(kDiscard);
  } else if (entry == 0 || entry == 1) {
    mChoice = entry == 0 ? kKeep : kSaveAsNew;
    describe(mChoice);
  } else {
    describe(-1);
  }
}

bool QorUiDlgGaGridDivEditSaveChanges::divisionNamed(const std::string& name) const
{
  for (int i = 0; mSet && i < mSet->divisionCount(); ++i)
    if (const QorGeNestedGridDivision* division = mSet->divisionAt(i);
        division && division->name() == name)
      return true;
  return false;
}

std::string QorUiDlgGaGridDivEditSaveChanges::unusedDivisionName(const std::string& base) const
{
  for (QorRmNameSequence candidates(base, 0, 2, -1); !candidates.atEnd(); candidates.next())
    if (!divisionNamed(candidates.current()))
      return candidates.current();
  // The candidates ran out; an empty name tells the caller that none was free.
  return {};
}

void QorUiDlgGaGridDivEditSaveChanges::onSaveAsNew()
{
  UpdateData(TRUE);
  const std::string proposed = unusedDivisionName(qorEdifexText(kSaveChangesNewNameBase));
  QorUiDlgSymbolName ask(this);
  ask.setCaption(qorEdifexText(kSaveChangesNameCaption));
  ask.setSymbolName(proposed);
  // Cancel falls back to keeping the changes, even after an earlier save as new. That earlier name
  // stays in the list and in mNewName, so it can still be picked again.
  if (ask.DoModal() != IDOK) {
    describe(kKeep);
    mTarget.SetCurSel(0);
    mChoice = kKeep;
    return;
  }
  // An emptied name box means the proposed name, which has already been checked against the set.
  std::string name = ask.nameBox.name().empty() ? proposed : ask.nameBox.name();
  // A name a division bears already would make two divisions of one name.
  if (divisionNamed(name))
    name = unusedDivisionName(name);
  // The new name's entry is always the second: found by place, not by a
  // prefix search that a division name beginning with it would answer first.
  if (mTarget.GetCount() > 1)
    mTarget.DeleteString(1);
  mNewName = name;
  mTarget.AddString(mNewName.c_str());
  // With the edited division at 0 and the new name at 1, the count of 2 selects entry 1. Setting
  // the selection from code sends no CBN_SELCHANGE, so the description and mChoice are set by hand
  // below.
  mTarget.SetCurSel(mTarget.GetCount() - 1);
  describe(kSaveAsNew);
  mChoice = kSaveAsNew;
}

void QorUiDlgGaGridDivEditSaveChanges::onDiscard()
{
  mTarget.SetCurSel(0);
  // The dialog closes with IDOK here too, so the caller must read choice() to tell a discard from
  // a save; the result of DoModal does not show it.
  mChoice = kDiscard;
  EndDialog(IDOK);
}
