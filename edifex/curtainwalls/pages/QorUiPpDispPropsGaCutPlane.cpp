// QorUiPpDispPropsGaCutPlane.cpp - the cut-plane page of the grid-assembly
// plan display properties.
#include "QorUiPpDispPropsGaCutPlane.h"

#include <vector>

#include "EdifexApp.h"
#include "QorDlgItems.h"
#include "QorEditBox.h"
#include "QorGridAssemblyDispProps.h"
#include "QorUiPrBase.h"

namespace {

constexpr unsigned kGaCutPlaneHeightLabel = 4114;
/// The grouped list's own styles the cut planes take: cell selection, no
/// column highlight, several rows at once, title buttons, owner drawing and
/// editing on a click.
constexpr DWORD kGaCutPlaneListStyles = 0x403B;
/// Shown with the cut height, enabled with it.
constexpr int kGaCutPlaneHeightFrame = 6926;

} // namespace

QorUiPpDispPropsGaCutPlane::QorUiPpDispPropsGaCutPlane()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0),
      mHeightBox(qorEdifexText(kGaCutPlaneHeightLabel).c_str(), kQorAnyValue)
{
}

QorUiPpDispPropsGaCutPlane::~QorUiPpDispPropsGaCutPlane() = default;

void QorUiPpDispPropsGaCutPlane::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsGridAssemblyPlan::cast(object);
  if (!props)
    return;
  mHeightBox.setValue(props->cutHeights().front(), false);
  mFirstFlag = props->firstFlag() ? 1 : 0;
  mOwnHeight = props->secondFlag() ? 0 : 1;
  // The object may be open only for read while the sheet shows: the list
  // edits a copy of its heights.
  if (!mEdited) // made once: the list keeps it
    mEdited = std::make_unique<QorDbDispPropsGridAssemblyPlan>();
  mEdited->cutPlaneHeights() = props->cutHeights();
  mEditedId = props->objectId();
}

void QorUiPpDispPropsGaCutPlane::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsGridAssemblyPlan::cast(object);
  if (!props)
    return;
  std::vector<double> heights =
      mEdited && props->objectId() == mEditedId ? mEdited->cutHeights() : props->cutHeights();
  if (mHeightBox.isValueChanged())
    heights.front() = mHeightBox.value();
  mPlanes.applyToObject(props);
  if (heights != props->cutHeights())
    props->setCutHeights(std::move(heights));
  props->setFirstFlag(mFirstFlag != 0);
  props->setSecondFlag(mOwnHeight == 0);
}

void QorUiPpDispPropsGaCutPlane::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kHeightBox, mHeightBox);
  DDX_Check(dx, kFirstFlag, mFirstFlag);
  DDX_Check(dx, kOwnHeight, mOwnHeight);
}

BOOL QorUiPpDispPropsGaCutPlane::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  if (mPlanes.createOverControl(WS_CHILD | WS_VISIBLE, this, kPlaneList)) {
    mPlanes.ModifyStyle(0, kGaCutPlaneListStyles);
    mPlanes.SetFont(GetFont());
    mPlanes.init(mEdited.get());
  }
  enableControls();
  return TRUE;
}

LRESULT QorUiPpDispPropsGaCutPlane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kAddPlane:
      mPlanes.appendHeight();
      enableControls();
      return 0;
    case kRemovePlane:
      mPlanes.removeSelectedHeight();
      enableControls();
      return 0;
    case kOwnHeight:
      UpdateData(TRUE);
      enableControls();
      return 0;
    default:
      break;
    }
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

void QorUiPpDispPropsGaCutPlane::enableControls()
{
  qorEnableDlgItem(this, kRemovePlane, mPlanes.getRowCount() > 0);
  qorEnableDlgItem(this, kHeightBox, mOwnHeight != 0);
  qorEnableDlgItem(this, kHeightLabel, mOwnHeight != 0);
  for (int id : {int(kAddPlane), int(kPlaneList), int(kFirstFlag), kGaCutPlaneHeightFrame})
    qorEnableDlgItem(this, id, true);
}
