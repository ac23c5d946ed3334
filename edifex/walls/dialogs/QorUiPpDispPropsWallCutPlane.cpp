// QorUiPpDispPropsWallCutPlane.cpp - the cut-plane page of the wall plan
// display properties.
#include "QorUiPpDispPropsWallCutPlane.h"

#include "EdifexApp.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDlgItems.h"
#include "QorEditBox.h"
#include "QorUiPrBase.h"

// Carries the cut height, three flags and list of further heights of wall plan display properties
// into the page and back. The height sits in an edit box and the flags in integers bound to check
// boxes, while the list edits a private copy of the heights. Objects are loaded before the window
// opens, because OnInitDialog hands the list a pointer to that copy. Clicks that change the rows
// or options B and C end in enableControls, which works out anew what the user may touch.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsWallCutPlane, QorUiPpObject)

namespace {

constexpr unsigned kWallCutPlaneHeightLabel = 4114;
/// The grouped list's own styles the heights list takes: cell selection, no
/// column highlight, several rows at once, title buttons, owner drawing and
/// editing on a click.
constexpr DWORD kWallCutPlaneListStyles = 0x403B;

} // namespace

QorUiPpDispPropsWallCutPlane::QorUiPpDispPropsWallCutPlane()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0),
      mHeightBox(qorEdifexText(kWallCutPlaneHeightLabel).c_str(), kQorAnyValue)
{
}

QorUiPpDispPropsWallCutPlane::~QorUiPpDispPropsWallCutPlane() = default;

void QorUiPpDispPropsWallCutPlane::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsWallPlan::cast(object);
  if (!props)
    return;
  mHeightBox.setValue(props->cutPlaneHeight(), false);
  // A set flag A loads as 0 and an unset one as 1; applying compares with 0 and so turns it back.
  // C works the same way, B goes through uninverted.
  mOptionA = props->cutPlaneFlagA() ? 0 : 1;
  mOptionB = props->cutPlaneFlagB() ? 1 : 0;
  mOptionC = props->cutPlaneFlagC() ? 0 : 1;
  // The object may be open only for read while the sheet shows: the list
  // edits a copy of its heights.
  if (!mEdited) // made once: the list keeps it
    mEdited = std::make_unique<QorDbDispPropsWallPlan>();
  mEdited->cutPlaneHeights() = props->cutPlaneHeights();
  mEditedId = props->objectId();
}

void QorUiPpDispPropsWallCutPlane::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsWallPlan::cast(object);
  if (!props)
    return;
  if (mHeightBox.isValueChanged())
    props->setCutPlaneHeight(mHeightBox.value());
  mHeights.applyToObject(props);
  // Only the object loaded last has this id, so the others keep their own heights. Equal heights
  // stop the test before write access is asked for.
  if (mEdited && props->objectId() == mEditedId &&
      props->cutPlaneHeights() != mEdited->cutPlaneHeights() &&
      props->assertWriteEnabled() == Kymo::eOk)
    props->cutPlaneHeights() = mEdited->cutPlaneHeights();
  props->setCutPlaneFlagA(mOptionA == 0);
  props->setCutPlaneFlagB(mOptionB != 0);
  props->setCutPlaneFlagC(mOptionC == 0);
}

void QorUiPpDispPropsWallCutPlane::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kHeightBox, mHeightBox);
  DDX_Check(dx, kOptionA, mOptionA);
  DDX_Check(dx, kOptionB, mOptionB);
  DDX_Check(dx, kOptionC, mOptionC);
}

BOOL QorUiPpDispPropsWallCutPlane::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  if (mHeights.createOverControl(WS_CHILD | WS_VISIBLE, this, kHeightList)) {
    mHeights.ModifyStyle(0, kWallCutPlaneListStyles);
    mHeights.SetFont(GetFont());
    mHeights.init(mEdited.get());
  }
  // Follows the filling of the list, since the remove button depends on its row count.
  enableControls();
  return TRUE;
}

LRESULT QorUiPpDispPropsWallCutPlane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kAddHeight:
      mHeights.appendHeight();
      enableControls();
      return 0;
    case kRemoveHeight:
      mHeights.removeSelectedHeight();
      enableControls();
      return 0;
    case kOptionB:
    case kOptionC:
      // enableControls reads the members, not the check boxes, so the new states must be fetched
      // first.
      UpdateData(TRUE);
      enableControls();
      return 0;
    default:
      break;
    }
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

void QorUiPpDispPropsWallCutPlane::enableControls()
{
  // Option B governs the list and its buttons, option C the single height box and its label;
  // neither looks at the other.
  const bool listOn = mOptionB != 0;
  qorEnableDlgItem(this, kRemoveHeight, listOn && mHeights.getRowCount() > 0);
  qorEnableDlgItem(this, kAddHeight, listOn);
  qorEnableDlgItem(this, kHeightList, listOn);
  qorEnableDlgItem(this, kHeightLabel, mOptionC != 0);
  qorEnableDlgItem(this, kHeightBox, mOptionC != 0);
  qorEnableDlgItem(this, kOptionA, true);
  qorEnableDlgItem(this, kOptionB, true);
}
