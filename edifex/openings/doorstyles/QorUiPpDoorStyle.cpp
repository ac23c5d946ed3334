// QorUiPpDoorStyle.cpp - the dimensions and design-rules pages of door styles.
#include "QorUiPpDoorStyle.h"

#include <array>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorDlgItems.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorUiPpStdSizeOpening.h"
#include "QorUiPsDoorStyle.h"

IMPLEMENT_DYNAMIC(QorUiPpDoorStyleDim, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpDoorStyleDgnRules, QorUiPpFloatingViewerBased)

namespace {

constexpr unsigned kDoorDimThicknessLabel = 3938, kDoorDimFrameDepthLabel = 3939;
constexpr unsigned kDoorDimFrameWidthLabel = 3940, kDoorDimStopDepthLabel = 3941;
constexpr unsigned kDoorDimStopWidthLabel = 3942, kDoorDimGlassLabel = 4130;

/// The predefined shapes by their place in the shape list.
constexpr std::array<int, 7> kDoorRulesShapes = {0, 2, 3, 5, 7, 10, 6};

int doorRulesShapeAt(int index)
{
  return index >= 0 && index < int(kDoorRulesShapes.size()) ? kDoorRulesShapes[std::size_t(index)]
                                                            : QorOpeningShape::kRectangle;
}

int doorRulesIndexOf(int shape)
{
  for (std::size_t i = 0; i < kDoorRulesShapes.size(); ++i)
    if (kDoorRulesShapes[i] == shape)
      return int(i);
  return 0;
}

} // namespace

// ---- dimensions ------------------------------------------------------------------

QorUiPpDoorStyleDim::QorUiPpDoorStyleDim()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mFrameDepth(qorEdifexText(kDoorDimFrameDepthLabel).c_str(), QorEditBoxDist::kNotNegative),
      mFrameWidth(qorEdifexText(kDoorDimFrameWidthLabel).c_str(), QorEditBoxDist::kAny),
      mStopDepth(qorEdifexText(kDoorDimStopDepthLabel).c_str(), QorEditBoxDist::kNotNegative),
      mStopWidth(qorEdifexText(kDoorDimStopWidthLabel).c_str(), QorEditBoxDist::kNotNegative),
      mThickness(qorEdifexText(kDoorDimThicknessLabel).c_str(), QorEditBoxDist::kPositive),
      mGlassThickness(qorEdifexText(kDoorDimGlassLabel).c_str(), QorEditBoxDist::kPositive)
{
  for (QorEditBoxDist* box :
       {&mFrameDepth, &mFrameWidth, &mStopDepth, &mStopWidth, &mThickness, &mGlassThickness})
    box->notifyMessage = kValueCommitted;
}

void QorUiPpDoorStyleDim::loadFromObject(KyDbObject* object)
{
  auto* style = QorDbDoorStyle::cast(object);
  if (!style || !isFirstObjectLoad())
    return;
  mStopDepth.setValue(style->stopDepth(), false);
  mStopWidth.setValue(style->stopWidth(), false);
  mFrameDepth.setValue(style->frameDepth(), false);
  mFrameWidth.setValue(style->frameWidth(), false);
  mThickness.setValue(style->doorThickness(), false);
  mGlassThickness.setValue(style->glassThickness(), false);
  mAutoFrameDepth = style->autoFrameDepth() ? 1 : 0;
}

void QorUiPpDoorStyleDim::applyToObject(KyDbObject* object)
{
  auto* style = QorDbDoorStyle::cast(object);
  if (!style || !isFirstObjectApply())
    return;
  // The boxes refused what the style would refuse; a value it refuses all
  // the same leaves the style's own.
  style->setFrameWidth(mFrameWidth.value());
  style->setFrameDepth(mFrameDepth.value());
  style->setStopWidth(mStopWidth.value());
  style->setStopDepth(mStopDepth.value());
  style->setDoorThickness(mThickness.value());
  style->setGlassThickness(mGlassThickness.value());
  style->setAutoFrameDepth(mAutoFrameDepth != 0);
}

void QorUiPpDoorStyleDim::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kFrameDepth, mFrameDepth);
  qorDdxEditBox(dx, kFrameWidth, mFrameWidth);
  qorDdxEditBox(dx, kStopDepth, mStopDepth);
  qorDdxEditBox(dx, kStopWidth, mStopWidth);
  qorDdxEditBox(dx, kThickness, mThickness);
  qorDdxEditBox(dx, kGlassThickness, mGlassThickness);
  DDX_Check(dx, kAutoFrameDepth, mAutoFrameDepth);
}

BOOL QorUiPpDoorStyleDim::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  if (mPicture.SubclassDlgItem(kPicture, this))
    mPicture.setBitmap(kPicture, 0, 0);
  onAutoFrameDepthClicked();
  return TRUE;
}

void QorUiPpDoorStyleDim::onAutoFrameDepthClicked()
{
  UpdateData(TRUE);
  // A depth taken from the wall needs none typed; the one there is kept.
  qorEnableDlgItem(this, kFrameDepth, mAutoFrameDepth == 0);
}

LRESULT QorUiPpDoorStyleDim::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueCommitted) {
    SetModified(TRUE);
    return 1;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kAutoFrameDepth && HIWORD(wParam) == BN_CLICKED) {
    onAutoFrameDepthClicked();
    SetModified(TRUE);
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

// ---- design rules ----------------------------------------------------------------

QorUiPpDoorStyleDgnRules::QorUiPpDoorStyleDgnRules()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0), mProfiles(QorDbProfileDef::desc())
{
  // Only looked up, and quietly: a drawing without profiles is no fault, and
  // opening the sheet makes no dictionary.
  KyDbDatabase* database = qorWorkingDatabase();
  if (qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull())
    return;
  QorDictProfileDef profiles(database);
  if (profiles.isValid(true))
    profiles.getNameIdList(mProfileList);
}

void QorUiPpDoorStyleDgnRules::loadFromObject(KyDbObject* object)
{
  auto* style = QorDbDoorStyle::cast(object);
  if (!style || !isFirstObjectLoad())
    return;
  mType = style->type();
  mShape = style->shapeCode();
  mProfileId = style->profileId();
}

void QorUiPpDoorStyleDgnRules::applyToObject(KyDbObject* object)
{
  auto* style = QorDbDoorStyle::cast(object);
  if (!style || !isFirstObjectApply())
    return;
  if (mShape == QorOpeningShape::kCustom)
    style->setProfileId(mProfileId);
  // Type and shape together: each may be valid only with the other.
  style->setTypeAndShape(mType, mShape);
}

void QorUiPpDoorStyleDgnRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kTypeList, mTypes);
  DDX_Control(dx, kShapeCombo, mShapes);
  qorDdxComboExObject(dx, kProfileCombo, mProfiles);
  DDX_Radio(dx, kPredefinedButton, mShapeSource);
}

BOOL QorUiPpDoorStyleDgnRules::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  fillShapes();
  fillProfiles();
  if (mShape != QorOpeningShape::kCustom) {
    mSavedShape = mShape;
    mShapeIndex = doorRulesIndexOf(mShape);
  }
  mShapes.SetCurSel(mShapeIndex);
  if (mShape == QorOpeningShape::kCustom) {
    mShapeSource = 1;
    UpdateData(FALSE);
  }
  enableShapeControls();
  fillTypes();
  selectType();
  return TRUE;
}

void QorUiPpDoorStyleDgnRules::fillShapes()
{
  mShapes.ResetContent();
  for (int shape : kDoorRulesShapes)
    mShapes.AddString(QorOpeningShape::name(shape));
}

void QorUiPpDoorStyleDgnRules::fillProfiles()
{
  if (mProfileList.count() == 0) {
    qorEnableDlgItem(this, kProfileButton, false);
    if (mShape == QorOpeningShape::kCustom)
      mShape = QorOpeningShape::kRectangle;
    return;
  }
  if (!mProfileList.findId(mProfileId, mProfileIndex)) {
    mProfileIndex = 0;
    QorRmCString name;
    mProfileList.getAt(0, name, mProfileId);
  }
  mProfiles.fillFromList(mProfileList, -1);
  mProfileIndex = mProfiles.selectObjectId(mProfileId);
}

void QorUiPpDoorStyleDgnRules::fillTypes()
{
  mTypes.ResetContent();
  for (int type = 1; type <= qorLastType(QorOpenFillerKind::kDoor); ++type)
    if (QorDbDoorStyle::isTypeValidForShape(type, mShape)) {
      const int item = mTypes.AddString(QorDbDoorStyle::typeName(type));
      mTypes.SetItemData(item, DWORD_PTR(type));
    }
}

void QorUiPpDoorStyleDgnRules::selectType()
{
  for (int item = 0; item < mTypes.GetCount(); ++item)
    if (int(mTypes.GetItemData(item)) == mType) {
      mTypes.SetCurSel(item);
      return;
    }
  mTypes.SetCurSel(0);
}

void QorUiPpDoorStyleDgnRules::enableShapeControls()
{
  qorEnableDlgItem(this, kShapeCombo, mShapeSource == 0);
  qorEnableDlgItem(this, kProfileCombo, mShapeSource == 1);
}

void QorUiPpDoorStyleDgnRules::updateStdSizePage()
{
  if (!mStdSizePage)
    return;
  mStdSizePage->setStyleShape(mShape);
  mStdSizePage->setStyleType(mType);
}

void QorUiPpDoorStyleDgnRules::keepTypeValid()
{
  if (!QorDbDoorStyle::isTypeValidForShape(mType, mShape))
    mType = 1;
}

void QorUiPpDoorStyleDgnRules::onTypeChanged()
{
  const int item = mTypes.GetCurSel();
  if (item < 0)
    return;
  mType = int(mTypes.GetItemData(item));
  updateStdSizePage();
  SetModified(TRUE);
}

void QorUiPpDoorStyleDgnRules::onShapeChanged()
{
  const int index = mShapes.GetCurSel();
  if (index < 0 || index == mShapeIndex)
    return;
  mShapeIndex = index;
  mShape = mSavedShape = doorRulesShapeAt(index);
  fillTypes();
  keepTypeValid();
  selectType();
  updateStdSizePage();
  SetModified(TRUE);
}

void QorUiPpDoorStyleDgnRules::onShapeSourceChanged()
{
  UpdateData(TRUE);
  mShape = mShapeSource == 0 ? mSavedShape : QorOpeningShape::kCustom;
  fillTypes();
  keepTypeValid();
  selectType();
  updateStdSizePage();
  enableShapeControls();
  SetModified(TRUE);
}

void QorUiPpDoorStyleDgnRules::onProfileChanged()
{
  const int index = mProfiles.GetCurSel();
  if (index < 0 || index == mProfileIndex || index >= mProfileList.count())
    return;
  mProfileId = mProfiles.objectIdAt(index);
  mProfileIndex = index;
  SetModified(TRUE);
}

BOOL QorUiPpDoorStyleDgnRules::OnKillActive()
{
  // Leaving the rules writes every page into the style at once, so that the
  // other pages (and the sample door) see the shape and type chosen.
  if (auto* sheet = dynamic_cast<QorUiPsDoorStyle*>(getOwnerSheet())) {
    KyDbObject* style = nullptr;
    if (sheet->getStyleObject(style, KyDbOpenMode::eForWrite) == Kymo::eOk)
      sheet->applyToObject(style);
  }
  return QorUiPpFloatingViewerBased::OnKillActive();
}

LRESULT QorUiPpDoorStyleDgnRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // A choice ends with OK, the selection moved before or after it: the
    // first of the two that finds a new item takes it.
    const bool chosen = code == CBN_SELENDOK || code == CBN_SELCHANGE;
    if (id == kTypeList && code == LBN_SELCHANGE) {
      onTypeChanged();
      return 0;
    }
    if (id == kShapeCombo && chosen) {
      onShapeChanged();
      return 0;
    }
    if (id == kProfileCombo && chosen) {
      onProfileChanged();
      return 0;
    }
    if ((id == kPredefinedButton || id == kProfileButton) && code == BN_CLICKED) {
      onShapeSourceChanged();
      return 0;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
