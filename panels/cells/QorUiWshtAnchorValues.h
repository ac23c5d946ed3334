// QorUiWshtAnchorValues.h - what the anchor worksheets share: check states
// that turn mixed when the selected objects' flags differ, value boxes that
// take the first object's value and show "*VARIES*" once a later one differs,
// and the values written back only where the user changed them.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeVector3d.h"
#include "QorDbGeo.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"

class CWnd;

/// A box labelled with the panel module's text.
QorEditBoxDist qorAnchorDistanceBox(unsigned labelId, int checkKind = QorEditBoxDist::kAny);
QorEditBoxAngle qorAnchorAngleBox(unsigned labelId);

/// Traces a failed open of an entity's anchor.
void qorTraceAnchorOpen(Kymo::ErrorStatus status);
/// The entity's anchor open as `Anchor` in the running transaction; null
/// when it is none (no anchor, another kind, a failed open), traced when asked.
template <class Anchor>
Anchor* qorOpenEntityAnchor(const QorDbGeo& entity, KyDbOpenMode mode, bool trace = true)
{
  Anchor* anchor = nullptr;
  const Kymo::ErrorStatus status =
      qorOpenFamilyObjectInTransaction(anchor, entity.anchorId(), mode, false);
  if (status != Kymo::eOk && trace)
    qorTraceAnchorOpen(status);
  return status == Kymo::eOk ? anchor : nullptr;
}

/// Check states of the anchor worksheets' boxes.
enum QorUiCheckState : int { kCheckClear = 0, kCheckTicked = 1, kCheckMixed = 2 };

/// Angles and normal components of the selected objects are equal within this.
inline constexpr double kQorAnchorAngleTolerance = 1e-8;
/// Lengths and offsets are equal within the host's point tolerance.
double qorAnchorLengthTolerance();

/// Takes the flag of the first object; a later object's differing flag turns
/// the box into a three-state one showing mixed.
void qorLoadCheckState(CWnd* sheet, int controlId, bool first, bool flag, int& state);
/// Writes the state unless it is mixed: each object then keeps its own flag.
template <class Anchor>
void qorApplyCheckState(int state, Anchor& anchor, Kymo::ErrorStatus (Anchor::*set)(bool))
{
  if (state != kCheckMixed)
    (anchor.*set)(state == kCheckTicked);
}

/// Takes the first object's value without a changed mark; a later value
/// farther than `tolerance` makes the box show "*VARIES*".
void qorLoadBoxValue(QorEditBoxDist& box, bool first, double value, double tolerance);
/// The same for three boxes, one per component.
void qorLoadBoxVector(QorEditBoxDist* const (&boxes)[3], bool first, const KyGeVector3d& value,
                      double tolerance);
/// The box's value where the user changed it, else the object's own.
double qorChangedValue(const QorEditBoxDist& box, double own);
/// The object's vector with the components the user changed replaced.
KyGeVector3d qorChangedVector(QorEditBoxDist* const (&boxes)[3], const KyGeVector3d& own);
/// Calls the setter with the box's value when the user changed it.
template <class Anchor>
void qorApplyBoxValue(const QorEditBoxDist& box, Anchor& anchor,
                      Kymo::ErrorStatus (Anchor::*set)(double))
{
  if (box.isValueChanged())
    (anchor.*set)(box.value());
}
