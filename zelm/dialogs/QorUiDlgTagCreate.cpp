// QorUiDlgTagCreate.cpp - the tag creation dialog.
#include "QorUiDlgTagCreate.h"

#include <cmath>
#include <vector>

#include "KyDbHostApplicationServices.h"
#include "QorCoordSystems.h"
#include "QorDbGeo.h"
#include "QorDbMvBlockDef.h"
#include "QorTazmirApp.h"
#include "QorUiControlHelpers.h"
#include "QorZelmDocChecks.h"

namespace {

// Collects a tag definition, three scales and an added rotation, and shows the rotation that the
// selected objects share. The constructor reads the database before any window exists: it loads
// the definition names and compares the objects' rotations. OnInitDialog() then fills the combo
// from those names, and combo positions serve as indexes into the same list. OK copies the boxes
// into the members behind the accessors, so scale and rotation keep their defaults until then.
constexpr unsigned kTagTitleText = 31018;
constexpr unsigned kTagObjectRotationLabel = 31020;
constexpr unsigned kTagRotationLabel = 31021;
constexpr unsigned kTagScaleLabels[] = {31022, 31023, 31024};

/// The rotation of a placed object; false when it does not open.
bool rotationOf(KyDbObjectId id, double& rotation)
{
  // The caller's value stays untouched when the object does not open, so a first object that fails
  // leaves the common rotation at 0.
  KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForRead);
  if (placed)
    rotation = placed->rotation();
  return bool(placed);
}

} // namespace

QorUiDlgTagCreate::QorUiDlgTagCreate(const std::string& definitionName,
                                     const KyDbObjectIdArray& selection)
    : QorUiDlgBase(qorTazmirApp(), kTemplate, nullptr),
      mXScale(qorTazmirLoadString(kTagScaleLabels[0]).c_str(), QorEditBoxDist::kNotZero),
      mYScale(qorTazmirLoadString(kTagScaleLabels[1]).c_str(), QorEditBoxDist::kNotZero),
      mZScale(qorTazmirLoadString(kTagScaleLabels[2]).c_str(), QorEditBoxDist::kNotZero),
      mRotationBox(qorTazmirLoadString(kTagRotationLabel).c_str(), 0),
      mObjectRotationBox(qorTazmirLoadString(kTagObjectRotationLabel).c_str(), 0)
{
  KyDbDatabase* drawing = qorEditingDatabase();
  // Without a readable dictionary the names stay empty and the id null, and the dialog opens with
  // no definition selected.
  if (QorDictMvBlockDef definitions(drawing);
      definitions.isValid() && definitions.getNameIdList(mNames) == Kymo::eOk)
    mNames.getIdByName(definitionName.c_str(), mDefinitionId);
  for (QorEditBoxDist* box : {&mXScale, &mYScale, &mZScale}) {
    box->setValue(1.0, false);
    box->notifyMessage = kScaleChanged;
  }
  mZScale.allowEmpty = true;
  double common = 0.0;
  if (!selection.empty())
    rotationOf(selection.front(), common);
  // Each object is compared with the first, and the loop ends at the first difference: 0.5 and 0.6
  // are mixed, 0.5 and 0.5 + 1e-9 are not. Objects that do not open are skipped. The negated test
  // makes a NaN count as different.
  for (std::size_t i = 1; i < selection.size() && !mMixed; ++i)
    if (double other = 0.0; rotationOf(selection[i], other))
      mMixed = !(std::fabs(other - common) < kSameRotation);
  mObjectRotationBox.allowVaries = true;
  mObjectRotationBox.allowEmpty = true;
  if (mMixed) {
    mObjectRotationBox.varies = true;
  } else {
    // The UCS angle is the same for all the objects, so it is added once, after the comparison.
    mObjectRotation = common + qorGetUcsRotationAngle(drawing);
    mObjectRotationBox.setValue(mObjectRotation, false);
  }
  mRotationBox.setValue(0.0, false);
  mRotationBox.allowEmpty = true;
  mRotationBox.notifyMessage = kRotationChanged;
}

double QorUiDlgTagCreate::objectRotation(bool& mixed) const
{
  mixed = mMixed;
  return mMixed ? 0.0 : mObjectRotation;
}

BOOL QorUiDlgTagCreate::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  SetWindowText(qorTazmirLoadString(kTagTitleText).c_str());
  std::vector<std::string> names;
  for (int i = 0; i < mNames.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    mNames.getAt(i, name, id);
    names.emplace_back(name.c_str());
  }
  // An id that is not in the list gives -1, which SetCurSel() takes as no selection.
  if (!mNames.findId(mDefinitionId, mListIndex))
    mListIndex = -1;
  // The rows must keep the order of mNames, because onDefinitionChosen() passes the row number to
  // getAt().
  qorFillComboFromList(&mDefinitions, names);
  mDefinitions.SetCurSel(mListIndex);
  return TRUE;
}

void QorUiDlgTagCreate::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgBase::DoDataExchange(dx);
  DDX_Control(dx, kDefinitionCombo, mDefinitions);
  qorDdxEditBox(dx, kXScaleBox, mXScale);
  qorDdxEditBox(dx, kYScaleBox, mYScale);
  qorDdxEditBox(dx, kZScaleBox, mZScale);
  qorDdxEditBox(dx, kRotationBox, mRotationBox);
  qorDdxEditBox(dx, kObjectRotationBox, mObjectRotationBox);
}

void QorUiDlgTagCreate::OnOK()
{
  // Brings the typed text into the boxes; without it the values read below would be the earlier
  // ones.
  UpdateData(TRUE);
  mRotation = mRotationBox.value();
  mScale = KyGeScale3d(mXScale.value(), mYScale.value(), mZScale.value());
  QorUiDlgBase::OnOK();
}

BOOL QorUiDlgTagCreate::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The list's selection may change only after the choice is accepted.
  if (LOWORD(wParam) == kDefinitionCombo &&
      (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    // One choice can raise both notifications, so the handler has to bear being called twice.
    // Returning TRUE ends the routing of the command here.
    onDefinitionChosen();
    return TRUE;
  }
  return QorUiDlgBase::OnCommand(wParam, lParam);
}

LRESULT QorUiDlgTagCreate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kScaleChanged) {
    // Nothing in the message is read to tell the boxes apart, so all three are marked as changed.
    for (QorEditBoxDist* box : {&mXScale, &mYScale, &mZScale})
      box->valueChanged = true;
    return 1;
  }
  if (message == kRotationChanged) {
    mRotationBox.valueChanged = true;
    return 1;
  }
  return QorUiDlgBase::WindowProc(message, wParam, lParam);
}

void QorUiDlgTagCreate::onDefinitionChosen()
{
  const int position = mDefinitions.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (position < 0 || !mNames.getAt(position, name, id))
    return;
  mDefinitionId = id;
  // The second notification of a choice, or choosing the same row again, stops here and leaves the
  // controls as they are.
  if (position == mListIndex)
    return;
  mListIndex = position;
  for (int control : {kXScaleBox, kYScaleBox, kZScaleBox, kRotationBox})
    qorUiEnableControl(this, control, true);
  qorUiEnableControl(this, kObjectRotationBox, false);
}
