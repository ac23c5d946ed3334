// QorUiDlgApplyWallSweep.cpp - the apply wall sweep worksheet.
#include "QorUiDlgApplyWallSweep.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbWallStyle.h"
#include "QorProfileChoices.h"
#include "QorRegDefs.h"
#include "QorRmCString.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgBase.h"

namespace {

// The worksheet sets up a sweep the caller owns and tells the caller how to go on with its
// profile. The constructor lists the profile choices, whose last entry stands for a new profile,
// and OnInitDialog shows them together with the switches read back by loadOrSavePosition. Choosing
// a profile refreshes the name box and the edit switch. After OK, DoModal copies the profile id
// and the cut line switch into the sweep, while the mitre switch, the edit switch and the new name
// stay here for the caller to read.
constexpr unsigned kSweepNameLabel = 5878;
constexpr unsigned kSweepNameBase = 5879;
constexpr const char* kSweepApplyCutLinesValue = "ApplyCutLines";
constexpr const char* kSweepMiterWallsValue = "MiterWalls";

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgApplyWallSweep, QorUiDlgWorksheet)
ON_CBN_SELCHANGE(QorUiDlgApplyWallSweep::kComponent, onComponentChanged)
// Both: the window system's stand-in confirms a choice before it selects it.
ON_CONTROL(CBN_SELENDOK, QorUiDlgApplyWallSweep::kProfile, onProfileChosen)
ON_CBN_SELCHANGE(QorUiDlgApplyWallSweep::kProfile, onProfileChosen)
END_MESSAGE_MAP()

QorUiDlgApplyWallSweep::QorUiDlgApplyWallSweep(CWnd* parent, QorWallSweep* sweep,
                                               const QorDbWallStyle* style)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mNameBox(qorEdifexText(kSweepNameLabel).c_str()), mStyle(style), mSweep(sweep)
{
  if (mStyle)
    mStyle->findComponentById(std::uint16_t(sweep->componentId), mComponentIndex);
  qorListProfileChoices(qorWorkingDatabase(), mProfiles);
  // The dialog starts on the last entry, the new profile: with four choices listed, index 3.
  mCurrentProfile = mProfiles.count() - 1;
  mProfileBox.setSource(QorDbProfileDef::desc());
}

void QorUiDlgApplyWallSweep::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxComboBoxEx(dx, kComponent, mComponentBox);
  qorDdxComboExObject(dx, kProfile, mProfileBox);
  DDX_Check(dx, kApplyCutLines, mApplyCutLines);
  DDX_Check(dx, kMiterWalls, miterWalls);
  qorDdxEditBox(dx, kNewProfileName, mNameBox);
  DDX_Check(dx, kEditProfile, editProfile);
}

void QorUiDlgApplyWallSweep::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgWorksheet::loadOrSavePosition(load, reason);
  KyDbDatabase* db = getDatabase();
  if (!db)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), kSection);
  if (load) {
    // The current member value is the default, so a user with nothing stored keeps the initial 1,
    // switched on.
    mRememberedApplyCutLines =
        int(registry.getUInt(kSweepApplyCutLinesValue, unsigned(mRememberedApplyCutLines)));
    mRememberedMiterWalls =
        int(registry.getUInt(kSweepMiterWallsValue, unsigned(mRememberedMiterWalls)));
  } else if (reason == QorUiDlgBase::kAtOk && UpdateData(TRUE)) {
    // Reached only for an OK whose exchange succeeds, so cancelled or refused input doesn't alter
    // the remembered switches.
    mRememberedApplyCutLines = mApplyCutLines;
    mRememberedMiterWalls = miterWalls;
    registry.setInt(kSweepApplyCutLinesValue, mRememberedApplyCutLines);
    registry.setInt(kSweepMiterWallsValue, mRememberedMiterWalls);
  }
}

void QorUiDlgApplyWallSweep::OnOK()
{
  if (UpdateData(TRUE))
    QorUiDlgWorksheet::OnOK();
}

BOOL QorUiDlgApplyWallSweep::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  if (mStyle) {
    mComponentBox.fill(*mStyle, -1);
    mComponentIndex = mComponentBox.selectComponentId(std::uint16_t(mSweep->componentId));
  }
  mProfileBox.fillFromList(mProfiles, mCurrentProfile);
  // The remembered switches must be loaded before this copy, and the copy must come before
  // UpdateData(FALSE), which shows the members in the check boxes.
  mApplyCutLines = mRememberedApplyCutLines;
  miterWalls = mRememberedMiterWalls;
  qorAddProfileChoiceNames(mProfiles, mNamesInUse);
  // The suggested name is chosen against the listed profiles and kept in mDefaultName, because
  // onProfileChosen passes it on again when the choice changes.
  mDefaultName = qorFirstFreeProfileName(qorEdifexText(kSweepNameBase), mProfiles);
  mNameBox.setOtherTakenNames(&mNamesInUse);
  mNameBox.setName(mDefaultName, false);
  mNameBox.ShowWindow(SW_SHOW);
  editProfile = isNewProfileEntry(mCurrentProfile) ? 1 : 0;
  UpdateData(FALSE);
  enableControls();
  mNameBox.SetSel(0, -1);
  mNameBox.SetFocus();
  return FALSE; // the name box has the focus
}

void QorUiDlgApplyWallSweep::onComponentChanged()
{
  UpdateData(TRUE);
  mComponentBox.takeChosenComponent(mStyle, mComponentIndex, mSweep->componentId);
}

void QorUiDlgApplyWallSweep::keepSwitches()
{
  // Read straight from the buttons, because UpdateData(TRUE) would also exchange the name box, and
  // a half-typed name could be refused just for choosing another profile.
  mApplyCutLines = IsDlgButtonChecked(kApplyCutLines) ? 1 : 0;
  miterWalls = IsDlgButtonChecked(kMiterWalls) ? 1 : 0;
}

void QorUiDlgApplyWallSweep::onProfileChosen()
{
  const int entry = mProfileBox.GetCurSel();
  if (entry < 0 || entry >= mProfiles.count())
    return;
  mCurrentProfile = entry;
  // The edit switch is set before UpdateData(FALSE) so that the check box shows it. keepSwitches
  // has to run before that call too, or clicks made since the last exchange would be overwritten
  // by old member values.
  editProfile = qorShowProfileChoice(mNameBox, mProfiles, entry, mDefaultName);
  keepSwitches();
  UpdateData(FALSE);
  enableControls();
}

void QorUiDlgApplyWallSweep::enableControls()
{
  const bool isNew = isNewProfileEntry(mCurrentProfile);
  qorUiEnableControl(this, kNewProfileName, isNew);
  // A new profile is always edited in place; an existing one when the user asks.
  qorUiEnableControl(this, kEditProfile, !isNew);
}

INT_PTR QorUiDlgApplyWallSweep::DoModal()
{
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  if (result == IDOK) {
    QorRmCString name;
    KyDbObjectId id;
    // The name is taken whichever entry is current, so a caller checks isNewProfileEntry before
    // using it. The component isn't written here, since onComponentChanged hands the sweep's
    // component id over when the choice is made.
    mProfiles.getAt(mCurrentProfile, name, id);
    mSweep->profileId = id;
    mSweep->appliesCutLines = mApplyCutLines != 0 ? 1 : 0;
    mNewProfileName = mNameBox.name();
  }
  return result;
}
