// QorGripConstraint.cpp - the constraint base and the None constraint.
#include "QorGripConstraint.h"

#include "KyDbDatabase.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorGrip.h"
#include "QorGripGeometry.h"
#include "QorStreamKymo.h"

// Turns a requested grip position into an allowed one and stores it on the grip as its dragged
// point. Offsets arrive through moveBy and host input through inputPoint; both save the
// unconstrained point in mInputPoint, call the virtual constrainPoint, and take new grip axes only
// when the point was moved by the constraint. Host input may also leave a tracking segment for
// drawTracking to draw. The None constraint simply hands mInputPoint back.
KYRX_DEFINE_MEMBERS(QorGripConstraint, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorGripConstraint, KyRxObject, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstraintNone, QorGripConstraint, 0, nullptr)
QOR_CLASS_INFO(QorGripConstraintNone, QorGripConstraint, gQorCoreModule, -1, -1);

QorGripConstraint::QorGripConstraint(QorGrip* grip) : mGrip(grip)
{
  // A null grip is tolerated here and in initTraits; moveBy, inputPoint, drawTracking and
  // getGripAxes dereference it without a test.
  if (grip && grip->hasGripPoint())
    mInputPoint = grip->gripPoint();
  initTraits();
}

void QorGripConstraint::initTraits()
{
  // The user-interface services' grip linetypes are not here: continuous lines.
  mLinetype1 = mLinetype2 = KyDbObjectId();
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const double height = editor ? editor->viewSize() : 100.0;
  mScale1 = 0.02 * height;
  mScale2 = 0.025 * height;
  // Dividing by the drawing's linetype scale offsets its effect on the dashes. With a view height
  // of 50 and ltscale 2, mScale1 is 0.02 * 50 / 2 = 0.5 and mScale2 is 0.625. The test for a
  // positive scale also prevents a division by zero.
  if (const KyDbDatabase* database = mGrip ? mGrip->objectId().database() : nullptr;
      database && database->ltscale() > 0.0) {
    mScale1 /= database->ltscale();
    mScale2 /= database->ltscale();
  }
  mLineweight1 = 15;
  mLineweight2 = 5;
}

void QorGripConstraint::applyTraits(QorStreamKymo* stream, int which) const
{
  const bool second = which == 1;
  stream->pushColorIndex(second ? 1 : 253);
  stream->pushLinetype(second ? mLinetype2 : mLinetype1);
  stream->pushLinetypeScale(second ? mScale2 : mScale1);
  stream->pushLineWeight(second ? mLineweight2 : mLineweight1);
}

// Undoes the four pushes of applyTraits in reverse order, so each applyTraits needs exactly one
// call of this on the same stream.
void QorGripConstraint::restoreTraits(QorStreamKymo* stream) const
{
  stream->popLineWeight();
  stream->popLinetypeScale();
  stream->popLinetype();
  stream->popColor();
}

Kymo::ErrorStatus QorGripConstraint::moveBy(const KyGeVector3d& offset, bool takeAxes)
{
  mInputPoint = mGrip->gripPoint() + offset;
  KyGePoint3d constrained;
  // When no point can be found, the dragged point stays where it was, although mInputPoint already
  // holds the new request.
  if (constrainPoint(constrained) != Kymo::eOk)
    return Kymo::eOk;
  mGrip->setDraggedPoint(constrained);
  KyGeVector3d x, y;
  if (takeAxes && !qorSamePoint(constrained, mInputPoint) && getGripAxes(x, y) == Kymo::eOk) {
    mGrip->setDraggedXAxis(x);
    mGrip->setDraggedYAxis(y);
  }
  return Kymo::eOk;
}

void QorGripConstraint::drawTracking(QorStreamKymo* stream) const
{
  if (!mTracking)
    return;
  applyTraits(stream, 0);
  stream->line3d(mTrackStart, mTrackEnd);
  stream->line3d(mGrip->gripPoint(), mInputPoint);
  restoreTraits(stream);
}

Kymo::ErrorStatus QorGripConstraint::getGripAxes(KyGeVector3d& xAxis, KyGeVector3d& yAxis) const
{
  xAxis = mGrip->xAxis();
  yAxis = mGrip->yAxis();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstraint::beginDrag()
{
  // The hook runs before enabling here and after disabling in endDrag, so onEndDrag already sees
  // isEnabled() as false.
  onBeginDrag();
  if (!mEnabled)
    enable();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstraint::endDrag()
{
  disable();
  onEndDrag();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstraint::enable()
{
  mEnabled = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstraint::disable()
{
  mEnabled = false;
  return Kymo::eOk;
}

int QorGripConstraint::gripOpStatus(int status)
{
  if (status == 0)
    return beginDrag();
  if (status == 1 || status == 2)
    return endDrag();
  return status;
}

Kymo::ErrorStatus QorGripConstraint::inputPoint(bool& changed, KyGePoint3d& newPoint,
                                                bool pointComputed, int history,
                                                const KyGePoint3d& lastPoint,
                                                const KyGePoint3d& computedPoint)
{
  if (!pointComputed)
    return Kymo::eOk;
  KyGePoint3d p = computedPoint;
  // With history 4 the point counts as a move from lastPoint, replayed from the grip's base. Base
  // (10,0,0), last (4,0,0) and computed (6,1,0) give (12,1,0).
  if (history & 4)
    p = mGrip->gripPoint() + (p - lastPoint);
  mInputPoint = p;
  KyGePoint3d q;
  if (constrainPoint(q) == Kymo::eOk) {
    mGrip->setDraggedPoint(q);
    // The host's outputs are written only if the constraint really moved the point; otherwise
    // changed and newPoint keep the caller's values.
    if (!qorSamePoint(q, p)) {
      KyGeVector3d x, y;
      if (getGripAxes(x, y) == Kymo::eOk) {
        mGrip->setDraggedXAxis(x);
        mGrip->setDraggedYAxis(y);
      }
      changed = true;
      newPoint = q;
    }
  }
  // A last point on the grip's base or start point is no separate tracking origin, so no new
  // segment is recorded.
  if (qorSamePoint(lastPoint, mGrip->gripPoint()) || qorSamePoint(lastPoint, mGrip->startPoint()))
    return Kymo::eOk;
  mTracking = true;
  mTrackStart = lastPoint;
  mTrackEnd = computedPoint;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstraintNone::constrainPoint(KyGePoint3d& point)
{
  point = inputPointValue();
  return Kymo::eOk;
}

void QorGripConstraintNone::draw(QorStreamKymo* stream)
{
  applyTraits(stream, 0);
  stream->linePrimitive(grip()->gripPoint(), grip()->currentPoint());
  restoreTraits(stream);
}
