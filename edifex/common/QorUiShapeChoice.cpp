// QorUiShapeChoice.cpp - a style's outline chosen on its page.
#include "QorUiShapeChoice.h"

#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorDlgItems.h"
#include "QorOpeningShape.h"

// Keeps a shape code and a profile id in step with two combo boxes and a pair of radio buttons.
// The profile list, the loaded values and the bound controls must be in place before show fills
// the page; from then on onCommand turns control messages into a new shape or profile and reports
// it through its callback.
QorUiShapeChoice::QorUiShapeChoice(std::span<const int> shapes)
    : mShapeCodes(shapes), mProfiles(QorDbProfileDef::desc())
{
}

void QorUiShapeChoice::readProfiles(bool create)
{
  KyDbDatabase* database = qorWorkingDatabase();
  if (!create && qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull())
    return;
  QorDictProfileDef profiles(database);
  if (profiles.isValid(!create))
    profiles.getNameIdList(mProfileList);
}

int QorUiShapeChoice::shapeAt(int index) const
{
  return index >= 0 && index < int(mShapeCodes.size()) ? mShapeCodes[std::size_t(index)]
                                                       : QorOpeningShape::kRectangle;
}

int QorUiShapeChoice::indexOf(int shape) const
{
  for (std::size_t i = 0; i < mShapeCodes.size(); ++i)
    if (mShapeCodes[i] == shape)
      return int(i);
  return 0;
}

void QorUiShapeChoice::exchange(CDataExchange* dx)
{
  DDX_Control(dx, kShapeCombo, mShapes);
  qorDdxComboExObject(dx, kProfileCombo, mProfiles);
  DDX_Radio(dx, kPredefinedButton, mUseProfile);
}

void QorUiShapeChoice::show(CWnd* page)
{
  mShapes.ResetContent();
  for (int shape : mShapeCodes)
    mShapes.AddString(QorOpeningShape::name(shape));
  if (mProfileList.count() == 0) {
    qorEnableDlgItem(page, kProfileButton, false);
    if (mShape == QorOpeningShape::kCustom)
      mShape = QorOpeningShape::kRectangle;
  } else {
    if (!mProfileList.findId(mProfileId, mProfileIndex)) {
      mProfileIndex = 0;
      QorRmCString name;
      mProfileList.getAt(0, name, mProfileId);
    }
    mProfiles.fillFromList(mProfileList, -1);
    mProfileIndex = mProfiles.selectObjectId(mProfileId);
  }
  // A custom shape leaves mLastShape and mShapeIndex as they were, 0 at first, so the shape box
  // still has a row to show.
  if (mShape != QorOpeningShape::kCustom) {
    mLastShape = mShape;
    mShapeIndex = indexOf(mShape);
  }
  mShapes.SetCurSel(mShapeIndex);
  if (mShape == QorOpeningShape::kCustom) {
    mUseProfile = 1;
    page->UpdateData(FALSE);
  }
  // Comes last because it reads mUseProfile: 0 leaves the shape box active, 1 the profile box.
  enable(page);
}

void QorUiShapeChoice::enable(CWnd* page)
{
  qorEnableDlgItem(page, kShapeCombo, mUseProfile == 0);
  qorEnableDlgItem(page, kProfileCombo, mUseProfile == 1);
}

bool QorUiShapeChoice::shapeChosen()
{
  const int index = mShapes.GetCurSel();
  if (index < 0 || index == mShapeIndex)
    return false;
  mShapeIndex = index;
  mShape = mLastShape = shapeAt(index);
  return true;
}

bool QorUiShapeChoice::profileChosen()
{
  const int index = mProfiles.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  // The lookup fills locals, so a row that can't be read leaves the held profile and its index
  // untouched.
  if (index < 0 || index == mProfileIndex || !mProfileList.getAt(index, name, id))
    return false;
  mProfileId = id;
  mProfileIndex = index;
  return true;
}

bool QorUiShapeChoice::onCommand(CWnd* page, int id, int code, const std::function<void()>& changed)
{
  // A choice ends with OK, the selection moved before or after it: the
  // first of the two that finds a new item takes it.
  const bool chosen = code == CBN_SELENDOK || code == CBN_SELCHANGE;
  bool change = false;
  if (id == kShapeCombo && chosen)
    change = shapeChosen();
  else if (id == kProfileCombo && chosen)
    change = profileChosen();
  else if ((id == kPredefinedButton || id == kProfileButton) && code == BN_CLICKED) {
    // Brings the clicked radio button into mUseProfile first; the shape and the enabling below
    // depend on it.
    page->UpdateData(TRUE);
    // With mLastShape 2, choosing the profile gives 13, and the predefined button brings 2 back.
    mShape = mUseProfile == 1 ? int(QorOpeningShape::kCustom) : mLastShape;
    enable(page);
    change = true;
  } else
    return false;
  if (change)
    changed();
  // True without a change too, since the message was handled; a notification code not tested above
  // gives false even from these controls.
  return true;
}
