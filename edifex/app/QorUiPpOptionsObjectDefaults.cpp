// QorUiPpOptionsObjectDefaults.cpp - the drawing-defaults tab: read from the
// working drawing, written back value by value, reread on a profile change.
#include "QorUiPpOptionsObjectDefaults.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyAfxModule.h"
#include "KyWinDialog.h"
#include "QorDbAccessUtils.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorUiPrBase.h"

namespace {

// Keeps a page of drawing defaults in step with the working drawing. loadValues fills the members,
// DoDataExchange moves them to and from the controls, and saveValues writes those that differ from
// mSnapshot, the state at the last fresh read or save. Saving hangs on DoDataExchange, so an
// UpdateData(TRUE) that gets through its exchanges also writes the drawing. mLoaded tells
// loadValues whether to renew the snapshot or only compare with it, and must be cleared before a
// fresh read.
constexpr int kChoiceGroup = 2910;
constexpr int kApplyOnCreateBox = 1295;
constexpr int kApplyOnGripEditBox = 1294;
constexpr int kDistanceBox = 2285;
constexpr int kOptionABox = 1340;
constexpr int kOptionBBox = 1456;
constexpr int kListA = 2880;
constexpr int kListB = 2879;
constexpr int kFacetDeviationBox = 2020;
constexpr int kMaxFacetsBox = 2022;
// Paired by index with mPictures in DoDataExchange, whose loop runs to mPictures.size(), so the
// table needs an entry for each picture. 1080 stands last, out of numeric order.
constexpr int kPictureIds[] = {1079, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1080};
constexpr int kDecimalUnits = 2;
// What a drawing without a set-up object shows.
constexpr double kDefaultFacetDeviation = 0.5;
constexpr int kDefaultMaxFacets = 128;

using Data = QorEdifexCoreDatabaseData;

// Clears the list first, so a second call can't double the entries. The positions 0 and 1 given
// here are the values mListA and mListB hold, so swapping the texts would change what a stored
// value means.
void fillList(HWND page, int id, unsigned first, unsigned second)
{
  SendDlgItemMessage(page, id, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(page, id, CB_INSERTSTRING, 0,
                     reinterpret_cast<LPARAM>(qorEdifexText(first).c_str()));
  SendDlgItemMessage(page, id, CB_INSERTSTRING, 1,
                     reinterpret_cast<LPARAM>(qorEdifexText(second).c_str()));
}

} // namespace

QorUiPpOptionsObjectDefaults::QorUiPpOptionsObjectDefaults(QorAppKpx* application)
    : QorUiPpOptions(application, kTemplateId),
      mDistance(qorEdifexText(3925).c_str(), kQorPositive),
      mFacetDeviation(qorEdifexText(3922).c_str(), kQorPositive),
      mMaxFacets(qorEdifexText(3923).c_str(), kQorInRange)
{
  mMaxFacets.setRange(100, 10000);
  mMaxFacets.units = kDecimalUnits;
  mMaxFacets.precision = 0;
  for (QorEditBoxDist* box : {&mDistance, &mFacetDeviation, &mMaxFacets}) {
    // All three boxes send the same message; WindowProc marks the page without asking which box it
    // was.
    box->notifyMessage = kValueMessage;
    box->setNotifyModifyDialog(false);
  }
  // Makes the snapshot equal to the members, so a save before the first read would find no
  // difference to write.
  takeSnapshot();
}

BOOL QorUiPpOptionsObjectDefaults::OnInitDialog()
{
  // Cleared so that loadValues takes its reading as the new snapshot and leaves the page unmarked.
  mLoaded = false;
  loadValues();
  // The base shows the values; filling the controls is no change of the user's.
  const BOOL result = QorUiPpOptions::OnInitDialog();
  fillList(m_hWnd, kListA, 3818, 3817);
  fillList(m_hWnd, kListB, 4280, 6308);
  // Selected again here because fillList has just reset both lists, and with them any selection
  // the exchange made earlier.
  SendDlgItemMessage(m_hWnd, kListA, CB_SETCURSEL, static_cast<WPARAM>(mListA), 0);
  SendDlgItemMessage(m_hWnd, kListB, CB_SETCURSEL, static_cast<WPARAM>(mListB), 0);
  showPictures();
  return result;
}

// The pictures are the panel module's: without it loaded they stay empty.
void QorUiPpOptionsObjectDefaults::showPictures()
{
  if (!qorFindApp("QorPanels40"))
    return;
  const KyAfxResourceScope resources(kyWinResourceModule("QorPanels40"));
  for (CStatic& picture : mPictures)
    setStaticIcon(&picture);
}

void QorUiPpOptionsObjectDefaults::loadValues()
{
  KyDbDatabase* db = qorWorkingDatabase();
  double facetDeviation = kDefaultFacetDeviation;
  int maxFacets = kDefaultMaxFacets;
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, db)) {
    facetDeviation = setUp->facetDev();
    maxFacets = setUp->maxFacetsOnCircle();
    setUp->close();
  }
  mFacetDeviation.setValue(facetDeviation, false);
  mMaxFacets.setValue(maxFacets, false);
  mDistance.setValue(Data::wallDefaultDistance(db), false);
  mChoice = Data::defaultsChoice(db);
  // Flags are brought to 0 or 1, the states DDX_Check gives for a two-state box, so an untouched
  // box compares equal to the snapshot.
  mApplyOnCreate = Data::applyDistanceOnWallCreate(db) ? 1 : 0;
  mApplyOnGripEdit = Data::applyDistanceOnWallGripEdit(db) ? 1 : 0;
  mOptionA = Data::defaultsOptionA(db) ? 1 : 0;
  mOptionB = Data::defaultsOptionB(db) ? 1 : 0;
  mListA = Data::defaultsListChoice(db);
  mListB = Data::stairListChoice(db) ? 1 : 0;
  // A later read keeps the old snapshot: a distance read as 4.0 against a snapshot of 3.0 marks
  // the page, and the snapshot stays at 3.0.
  if (!mLoaded) {
    takeSnapshot();
    mLoaded = true;
  } else if (!(current() == mSnapshot)) {
    SetDirty();
  }
}

void QorUiPpOptionsObjectDefaults::saveValues()
{
  KyDbDatabase* db = qorWorkingDatabase();
  const Values now = current();
  // Both facet values live in one object, so a change to either opens it once for write and sets
  // the two together.
  if (now.facetDeviation != mSnapshot.facetDeviation || now.maxFacets != mSnapshot.maxFacets) {
    if (QorDbVarsQdfSetup* setUp =
            QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, db)) {
      setUp->setFacetDev(now.facetDeviation);
      // The box's range ends at 10000, which fits the 16 bits of the cast.
      setUp->setMaxFacetsOnCircle(static_cast<std::uint16_t>(now.maxFacets));
      setUp->close();
    }
  }
  if (now.choice != mSnapshot.choice)
    Data::setDefaultsChoice(db, now.choice);
  if (now.distance != mSnapshot.distance)
    Data::setWallDefaultDistance(db, now.distance);
  if (now.applyOnCreate != mSnapshot.applyOnCreate)
    Data::setApplyDistanceOnWallCreate(db, now.applyOnCreate != 0);
  if (now.applyOnGripEdit != mSnapshot.applyOnGripEdit)
    Data::setApplyDistanceOnWallGripEdit(db, now.applyOnGripEdit != 0);
  if (now.optionA != mSnapshot.optionA)
    Data::setDefaultsOptionA(db, now.optionA != 0);
  if (now.optionB != mSnapshot.optionB)
    Data::setDefaultsOptionB(db, now.optionB != 0);
  if (now.listA != mSnapshot.listA)
    Data::setDefaultsListChoice(db, now.listA);
  // List B's index travels as a flag, 0 as false and 1 as true, the reverse of loadValues; list
  // A's index is passed on as a number.
  if (now.listB != mSnapshot.listB)
    Data::setStairListChoice(db, now.listB != 0);
  // The new baseline lets a repeated save, such as OK after saveAndMark, write only what changed
  // in between.
  takeSnapshot();
}

void QorUiPpOptionsObjectDefaults::DoDataExchange(CDataExchange* dx)
{
  QorUiPpOptions::DoDataExchange(dx);
  // The radio value counts from the group's first button: 2910 gives 0, 2911 gives 1.
  DDX_Radio(dx, kChoiceGroup, mChoice);
  DDX_Check(dx, kApplyOnCreateBox, mApplyOnCreate);
  DDX_Check(dx, kApplyOnGripEditBox, mApplyOnGripEdit);
  qorDdxEditBox(dx, kDistanceBox, mDistance);
  DDX_Check(dx, kOptionABox, mOptionA);
  DDX_Check(dx, kOptionBBox, mOptionB);
  qorDdxEditBox(dx, kFacetDeviationBox, mFacetDeviation);
  qorDdxEditBox(dx, kMaxFacetsBox, mMaxFacets);
  for (std::size_t i = 0; i < mPictures.size(); ++i)
    DDX_Control(dx, kPictureIds[i], mPictures[i]);
  // Filling the controls must end here, or showing the values would go on to save them.
  if (!dx->m_bSaveAndValidate) {
    SendDlgItemMessage(m_hWnd, kListA, CB_SETCURSEL, static_cast<WPARAM>(mListA), 0);
    SendDlgItemMessage(m_hWnd, kListB, CB_SETCURSEL, static_cast<WPARAM>(mListB), 0);
    return;
  }
  mListA = static_cast<int>(SendDlgItemMessage(m_hWnd, kListA, CB_GETCURSEL, 0, 0));
  mListB = static_cast<int>(SendDlgItemMessage(m_hWnd, kListB, CB_GETCURSEL, 0, 0));
  // A failed MFC exchange leaves by an exception, so nothing is written when one above fails that
  // way.
  saveValues();
  SetDirty(FALSE);
}

// Option B and list A take effect at once: the drawing has their values
// before the dialog ends.
void QorUiPpOptionsObjectDefaults::saveAndMark()
{
  // This runs the whole save, other pending changes included, and clears the mark, so SetDirty has
  // to follow it.
  UpdateData(TRUE);
  SetDirty();
}

BOOL QorUiPpOptionsObjectDefaults::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == BN_CLICKED &&
      (id == kChoiceGroup || id == kChoiceGroup + 1 || id == kApplyOnCreateBox ||
       id == kApplyOnGripEditBox || id == kOptionABox))
    SetDirty();
  else if ((code == BN_CLICKED && id == kOptionBBox) || (code == CBN_SELENDOK && id == kListA))
    saveAndMark();
  return QorUiPpOptions::OnCommand(wParam, lParam);
}

LRESULT QorUiPpOptionsObjectDefaults::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueMessage)
    return QorUiPpOptions::WindowProc(message, wParam, lParam);
  SetDirty();
  return 1;
}

void QorUiPpOptionsObjectDefaults::notify(int reason, int)
{
  // Without a window there is nothing to refresh; OnInitDialog reads everything anew when the page
  // opens.
  if (!m_hWnd || (reason != 1 && reason != 3))
    return;
  // Left set, the new profile's values would be compared with the old snapshot and marked as
  // changes.
  mLoaded = false;
  loadValues();
  UpdateData(FALSE);
}

QorUiPpOptionsObjectDefaults::Values QorUiPpOptionsObjectDefaults::current() const
{
  // The order must match the fields of Values: most are int, so two swapped neighbours would still
  // compile. The facet count is cut to a whole number, 128.9 to 128, so a fraction alone is no
  // change.
  return {mChoice,
          mApplyOnCreate,
          mApplyOnGripEdit,
          mDistance.value(),
          mOptionA,
          mOptionB,
          mListA,
          mListB,
          mFacetDeviation.value(),
          static_cast<int>(std::trunc(mMaxFacets.value()))};
}
