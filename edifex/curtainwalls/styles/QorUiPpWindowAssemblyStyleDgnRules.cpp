// QorUiPpWindowAssemblyStyleDgnRules.cpp - a window assembly style's shape on
// its sheet.
#include "QorUiPpWindowAssemblyStyleDgnRules.h"

#include <array>

#include "EdifexApp.h"
#include "QorCurtainWallStyles.h"
#include "QorDlgItems.h"
#include "QorOpeningShape.h"

IMPLEMENT_DYNAMIC(QorUiPpWindowAssemblyStyleDgnRules, QorUiPpFloatingViewerBased)

namespace {

/// The predefined shapes in list order.
constexpr std::array<int, 13> kListedShapes = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 6};

} // namespace

QorUiPpWindowAssemblyStyleDgnRules::QorUiPpWindowAssemblyStyleDgnRules()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
  mProfile.read(true);
}

int QorUiPpWindowAssemblyStyleDgnRules::shapeAt(int index)
{
  return index >= 0 && index < int(kListedShapes.size()) ? kListedShapes[std::size_t(index)]
                                                         : QorOpeningShape::kRectangle;
}

int QorUiPpWindowAssemblyStyleDgnRules::indexOf(int shape)
{
  for (std::size_t i = 0; i < kListedShapes.size(); ++i)
    if (kListedShapes[i] == shape)
      return int(i);
  return 0;
}

void QorUiPpWindowAssemblyStyleDgnRules::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbWindowAssemblyStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectLoad())
    return;
  mShape = style->shapeCode();
  mProfile.setId(style->profileId());
}

void QorUiPpWindowAssemblyStyleDgnRules::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbWindowAssemblyStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  if (mShape == QorOpeningShape::kCustom)
    style->setCustomProfile(mProfile.id());
  else
    style->setShapeCode(mShape);
}

void QorUiPpWindowAssemblyStyleDgnRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kShapeCombo, mShapes);
  qorDdxComboExObject(dx, kProfileCombo, mProfile.box());
  DDX_Radio(dx, kPredefinedButton, mUseProfile);
}

BOOL QorUiPpWindowAssemblyStyleDgnRules::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  mShapes.ResetContent();
  for (int shape : kListedShapes)
    mShapes.AddString(QorOpeningShape::name(shape));
  // Without profiles a custom shape can't stay: OK writes the rectangle.
  if (!mProfile.fill(this, kProfileButton) && mShape == QorOpeningShape::kCustom)
    mShape = QorOpeningShape::kRectangle;
  if (mShape != QorOpeningShape::kCustom) {
    mLastShape = mShape;
    mShapeIndex = indexOf(mShape);
  }
  mShapes.SetCurSel(mShapeIndex);
  if (mShape == QorOpeningShape::kCustom) {
    mUseProfile = 1;
    UpdateData(FALSE);
  }
  enableShapeControls();
  return TRUE;
}

void QorUiPpWindowAssemblyStyleDgnRules::enableShapeControls()
{
  qorEnableDlgItem(this, kShapeCombo, mUseProfile == 0);
  qorEnableDlgItem(this, kProfileCombo, mUseProfile == 1);
}

void QorUiPpWindowAssemblyStyleDgnRules::onShapeSourceChanged()
{
  UpdateData(TRUE);
  mShape = mUseProfile == 1 ? int(QorOpeningShape::kCustom) : mLastShape;
  enableShapeControls();
  SetModified(TRUE);
}

void QorUiPpWindowAssemblyStyleDgnRules::onShapeChanged()
{
  const int index = mShapes.GetCurSel();
  if (index < 0)
    return;
  mShapeIndex = index;
  mLastShape = mShape = shapeAt(index);
  SetModified(TRUE);
}

void QorUiPpWindowAssemblyStyleDgnRules::onProfileChanged()
{
  if (mProfile.take())
    SetModified(TRUE);
}

LRESULT QorUiPpWindowAssemblyStyleDgnRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kShapeCombo && code == CBN_SELENDOK) {
      onShapeChanged();
      return 0;
    }
    if (id == kProfileCombo && code == CBN_SELENDOK) {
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
