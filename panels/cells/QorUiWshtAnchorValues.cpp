// QorUiWshtAnchorValues.cpp - the values and check states the anchor
// worksheets share.
#include "QorUiWshtAnchorValues.h"

#include <cmath>

#include "KyGeContext.h"
#include "QorPanelsApp.h"
#include "QorTextUtils.h"
#include "QorDlgItems.h"

namespace {

double KyGeVector3d::*const kComponents[3] = {&KyGeVector3d::x, &KyGeVector3d::y, &KyGeVector3d::z};

} // namespace

QorEditBoxDist qorAnchorDistanceBox(unsigned labelId, int checkKind)
{
  return QorEditBoxDist(qorPanelsText(labelId).c_str(), checkKind);
}

QorEditBoxAngle qorAnchorAngleBox(unsigned labelId)
{
  return QorEditBoxAngle(qorPanelsText(labelId).c_str(), QorEditBoxAngle::kAnyAngle);
}

void qorTraceAnchorOpen(Kymo::ErrorStatus status)
{
  qorTraceErrorStatus(status);
}

double qorAnchorLengthTolerance()
{
  return KyGeContext::gTol.equalPoint();
}

void qorLoadCheckState(CWnd* sheet, int controlId, bool first, bool flag, int& state)
{
  const int own = flag ? kCheckTicked : kCheckClear;
  if (first) {
    state = own;
    return;
  }
  if (state == kCheckMixed || state == own)
    return;
  qorSetThreeState(sheet, controlId, true);
  state = kCheckMixed;
}

void qorLoadBoxValue(QorEditBoxDist& box, bool first, double value, double tolerance)
{
  if (first) {
    box.setValue(value, false);
    return;
  }
  if (std::fabs(box.value() - value) <= tolerance)
    return;
  box.allowVaries = true;
  box.varies = true;
}

void qorLoadBoxVector(QorEditBoxDist* const (&boxes)[3], bool first, const KyGeVector3d& value,
                      double tolerance)
{
  for (int axis = 0; axis < 3; ++axis)
    qorLoadBoxValue(*boxes[axis], first, value.*kComponents[axis], tolerance);
}

double qorChangedValue(const QorEditBoxDist& box, double own)
{
  return box.isValueChanged() ? box.value() : own;
}

KyGeVector3d qorChangedVector(QorEditBoxDist* const (&boxes)[3], const KyGeVector3d& own)
{
  KyGeVector3d out = own;
  for (int axis = 0; axis < 3; ++axis)
    out.*kComponents[axis] = qorChangedValue(*boxes[axis], own.*kComponents[axis]);
  return out;
}
