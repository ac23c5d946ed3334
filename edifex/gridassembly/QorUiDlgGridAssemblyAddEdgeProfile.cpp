// QorUiDlgGridAssemblyAddEdgeProfile.cpp - the add-edge-profile worksheet.
#include "QorUiDlgGridAssemblyAddEdgeProfile.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorProfileChoices.h"
#include "QorRmCString.h"
#include "QorUiControlHelpers.h"

namespace {

// Runs the worksheet that picks a profile for an edge or names a new one. The constructor lists
// the choices and preselects the last, the new-profile entry; OnInitDialog fills the controls, and
// each later choice goes through onProfileChosen, which updates the name box, the edit check and
// the enabled state together. mCurrent is the index into mProfiles that all of this shares. The
// name and the id are taken over in DoModal, and only after OK.
constexpr unsigned kAddEdgeProfNameLabel = 5878;
// Boundary edge, internal edge.
constexpr unsigned kAddEdgeProfBaseName[] = {4306, 4307};
constexpr unsigned kAddEdgeProfMemberText[] = {4314, 4315};
constexpr unsigned kAddEdgeProfThisEdgeText[] = {4312, 4313};
constexpr unsigned kAddEdgeProfTitle[] = {4297, 4298};

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgGridAssemblyAddEdgeProfile, QorUiDlgWorksheet)
// Both: the window system's stand-in confirms a choice before it selects it.
ON_CONTROL(CBN_SELENDOK, QorUiDlgGridAssemblyAddEdgeProfile::kProfileCombo, onProfileChosen)
ON_CBN_SELCHANGE(QorUiDlgGridAssemblyAddEdgeProfile::kProfileCombo, onProfileChosen)
END_MESSAGE_MAP()

QorUiDlgGridAssemblyAddEdgeProfile::QorUiDlgGridAssemblyAddEdgeProfile(CWnd* parent,
                                                                       bool hasOverride,
                                                                       bool boundary)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mNameBox(qorEdifexText(kAddEdgeProfNameLabel).c_str()), mThisEdgeOnly(hasOverride ? 1 : 0),
      mHasOverride(hasOverride), mBoundary(boundary)
{
  qorListProfileChoices(qorWorkingDatabase(), mProfiles);
  mCurrent = mProfiles.count() - 1;
  mCombo.setSource(QorDbProfileDef::desc());
}

INT_PTR QorUiDlgGridAssemblyAddEdgeProfile::DoModal()
{
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  if (result == IDOK) {
    QorRmCString name;
    // After a cancel this block is skipped, so profileId() stays null and name() isn't a confirmed
    // name.
    mProfiles.getAt(mCurrent, name, mProfileId);
    mName = mNameBox.name();
  }
  return result;
}

void QorUiDlgGridAssemblyAddEdgeProfile::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  // The radio group is exchanged as an index from its first button: 0 is the member, 1 this edge
  // only, which is what isThisEdgeOnly tests.
  DDX_Radio(dx, kMemberRadio, mThisEdgeOnly);
  qorDdxComboExObject(dx, kProfileCombo, mCombo);
  qorDdxEditBox(dx, kNameBox, mNameBox);
  DDX_Check(dx, kEditAfterwardsCheck, mEditAfterwards);
}

std::string QorUiDlgGridAssemblyAddEdgeProfile::defaultName() const
{
  return qorFirstFreeProfileName(qorEdifexText(kAddEdgeProfBaseName[mBoundary ? 0 : 1]), mProfiles);
}

BOOL QorUiDlgGridAssemblyAddEdgeProfile::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  mCombo.fillFromList(mProfiles, mCurrent);
  qorAddProfileChoiceNames(mProfiles, mNamesInUse);
  mName = defaultName();
  // The box gets a pointer to the list, so mNamesInUse has to live as long as the box does; both
  // are members.
  mNameBox.setOtherTakenNames(&mNamesInUse);
  mNameBox.setName(mName, false);
  const int kind = mBoundary ? 0 : 1;
  SetDlgItemText(kMemberRadio, qorEdifexText(kAddEdgeProfMemberText[kind]).c_str());
  SetDlgItemText(kThisEdgeRadio, qorEdifexText(kAddEdgeProfThisEdgeText[kind]).c_str());
  SetWindowText(qorEdifexText(kAddEdgeProfTitle[kind]).c_str());
  // For a new profile the box starts ticked, and enableControls then locks it. This has to be set
  // before UpdateData(FALSE), which carries the members to the controls.
  mEditAfterwards = isNewProfileIndex(mCurrent) ? 1 : 0;
  UpdateData(FALSE);
  enableControls();
  mNameBox.SetSel(0, -1);
  mNameBox.SetFocus();
  return FALSE; // the name box has the focus
}

void QorUiDlgGridAssemblyAddEdgeProfile::onProfileChosen()
{
  const int entry = mCombo.GetCurSel();
  // An entry outside the list, such as -1 for no selection, keeps the previous choice. Both mapped
  // messages can arrive for one choice, so running this twice has to be harmless.
  if (entry >= 0 && entry < mProfiles.count())
    mCurrent = entry;
  mEditAfterwards = qorShowProfileChoice(mNameBox, mProfiles, mCurrent, mName);
  UpdateData(FALSE);
  enableControls();
}

void QorUiDlgGridAssemblyAddEdgeProfile::enableControls()
{
  const bool isNew = isNewProfileIndex(mCurrent);
  qorUiEnableControl(this, kNameBox, isNew);
  qorUiEnableControl(this, kEditAfterwardsCheck, !isNew);
  // With an override present the constructor has set the choice to this edge only, and both
  // buttons are locked on it.
  qorUiEnableControl(this, kMemberRadio, !mHasOverride);
  qorUiEnableControl(this, kThisEdgeRadio, !mHasOverride);
}
