// QorUiPpDispPropsSlabPlanOther.cpp - the cut plane page of the slab plan
// display properties.
#include "QorUiPpDispPropsSlabPlanOther.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorSlabDisplay.h"
#include "QorUiControlHelpers.h"

// Carries a cut plane height and its switch between slab plan display properties and two dialog
// controls. The first object loaded fills the members, DoDataExchange moves them to and from the
// controls, and applyToObject writes them into each object it is given. The switch member is the
// inverse of the stored flag, and it also decides whether the height box is enabled.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsSlabPlanOther, QorUiPpObject)

namespace {

constexpr unsigned kSlabPlanHeightLabel = 4037;

} // namespace

QorUiPpDispPropsSlabPlanOther::QorUiPpDispPropsSlabPlanOther()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0),
      mHeight(qorEdifexText(kSlabPlanHeightLabel).c_str(), QorEditBoxDist::kAny)
{
}

void QorUiPpDispPropsSlabPlanOther::loadFromObject(KyDbObject* object)
{
  // Roof-slab plan properties are slab plan properties of their own class.
  const auto* props = QorDbDispPropsSlabPlan::cast(object);
  if (!props)
    return;
  if (isFirstObjectLoad()) {
    mHeight.setValue(props->cutPlaneHeight(), false);
    mOwnCutPlane = props->usesConfigurationCutPlane() ? 0 : 1;
    return;
  }
  // Heights closer than the point tolerance count as equal, so rounding noise alone does not make
  // the box vary.
  if (std::abs(mHeight.value() - props->cutPlaneHeight()) > KyGeContext::gTol.equalPoint())
    mHeight.varies = true;
}

void QorUiPpDispPropsSlabPlanOther::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsSlabPlan::cast(object);
  if (!props)
    return;
  if (mHeight.isValueChanged())
    props->setCutPlaneHeight(mHeight.value());
  // The tick is stored inverted: ticked (1) passes false here, unticked (0) passes true.
  props->setUsesConfigurationCutPlane(mOwnCutPlane == 0);
}

void QorUiPpDispPropsSlabPlanOther::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    mHeight.allowVaries = true;
}

void QorUiPpDispPropsSlabPlanOther::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kHeight, mHeight);
  DDX_Check(dx, kOwnCutPlane, mOwnCutPlane);
}

BOOL QorUiPpDispPropsSlabPlanOther::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  enableControls();
  return TRUE;
}

void QorUiPpDispPropsSlabPlanOther::enableControls()
{
  qorUiEnableControl(this, kHeight, mOwnCutPlane != 0);
}

LRESULT QorUiPpDispPropsSlabPlanOther::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && LOWORD(wParam) == kOwnCutPlane && HIWORD(wParam) == BN_CLICKED) {
    // The member holds the old tick until this exchange reads the control, and enableControls
    // works from the member.
    UpdateData(TRUE);
    enableControls();
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
