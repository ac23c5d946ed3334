// QorGripGeometry.cpp - arcs, directions, side views and point moves for grips.
#include "QorGripGeometry.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "KyDbEntity.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorGeCurveSampling.h"
#include "QorGeTolerance.h"

namespace {
// Tests the runtime kind before the static cast, so null and curves of other kinds both come out
// as null, which the arc functions answer with eInvalidInput.
const KyGeCircArc3d* arc3dOf(const KyGeCurve3d* curve)
{
  return curve && curve->isKindOf(KyGe::kCircArc3d) ? static_cast<const KyGeCircArc3d*>(curve)
                                                    : nullptr;
}

/// The 3d form of a 2d arc; null for other curves.
std::unique_ptr<KyGeCurve3d> arc3dFrom(const KyGeCurve2d* curve)
{
  if (!curve || !curve->isKindOf(KyGe::kCircArc2d))
    return nullptr;
  // The result is a new curve owned by the caller, who must keep it alive while using a pointer
  // that arc3dOf takes from it.
  return qorCurve2dTo3d(*curve);
}

// Averages the interval's bounds: an arc running from 0.5 to 2.5 gives 1.5. The curve must have a
// bounded interval for this to mean anything.
double midParam(const auto& curve)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return 0.5 * (interval.lowerBound() + interval.upperBound());
}

/// The reversed current view direction; none without editor services.
bool lookDirection(KyGeVector3d& look)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // On false the output is left unset, so callers test the result before reading it.
  if (!editor)
    return false;
  KyGeVector3d view;
  editor->currentViewDirection(view);
  look = -view;
  return true;
}

bool isSideOf(const KyGeVector3d& look, const KyGeVector3d& up, double toleranceDegrees)
{
  // A vector without length has no angle to anything, so it never counts as a side view.
  if (look.isZeroLength())
    return false;
  const double angle = look.angleTo(up);
  const double half = qorDegreesToRadians(toleranceDegrees);
  // Both bounds are excluded: a tolerance of 10 degrees accepts angles strictly between 80 and
  // 100, and a tolerance of 0 accepts none.
  return angle > std::numbers::pi / 2 - half && angle < std::numbers::pi / 2 + half;
}

// Arcs of either dimension.
template <class Arc, class Point> Kymo::ErrorStatus arcCenter(const Arc* arc, Point& center)
{
  // On null the center keeps whatever value it had.
  if (!arc)
    return Kymo::eInvalidInput;
  center = arc->center();
  return Kymo::eOk;
}

template <class Arc, class Point>
Kymo::ErrorStatus arcData(const Arc* arc, double& sweep, double& radius, Point& center)
{
  if (!arc)
    return Kymo::eInvalidInput;
  // The plain difference of the arc's angles, without normalising: a start of 0.5 and an end of
  // 2.0 give a sweep of 1.5.
  sweep = arc->endAng() - arc->startAng();
  radius = arc->radius();
  return arcCenter(arc, center);
}

KyGeMatrix3d worldToEcs(const KyDbEntity* entity)
{
  KyGeMatrix3d ecs;
  entity->getEcs(ecs);
  // The entity's matrix leads from its own system to world coordinates, so the inverse is needed
  // to bring a world vector in. The entity must not be null.
  return ecs.inverse();
}
} // namespace

bool qorSamePoint(const KyGePoint3d& a, const KyGePoint3d& b)
{
  return a.isEqualTo(b, KyGeContext::gTol);
}

Kymo::ErrorStatus qorArcData3d(const KyGeCircArc3d* arc, double& sweep, double& radius,
                               KyGePoint3d& center)
{
  return arcData(arc, sweep, radius, center);
}

Kymo::ErrorStatus qorArcCenter3d(const KyGeCircArc3d* arc, KyGePoint3d& center)
{
  return arcCenter(arc, center);
}

Kymo::ErrorStatus qorArcData2d(const KyGeCircArc2d* arc, double& sweep, double& radius,
                               KyGePoint2d& center)
{
  return arcData(arc, sweep, radius, center);
}

Kymo::ErrorStatus qorArcCenter2d(const KyGeCircArc2d* arc, KyGePoint2d& center)
{
  return arcCenter(arc, center);
}

Kymo::ErrorStatus qorCurveArcData(const KyGeCurve2d* curve, double& sweep, double& radius,
                                  KyGePoint3d& center)
{
  // The local owner keeps the converted arc alive through the call below, which gets a bare
  // pointer. A curve that isn't an arc arrives there as null.
  const auto arc = arc3dFrom(curve);
  return qorArcData3d(arc3dOf(arc.get()), sweep, radius, center);
}

Kymo::ErrorStatus qorArcDataEx3d(const KyGeCircArc3d* arc, KyGePoint3d& start, KyGePoint3d& end,
                                 KyGePoint3d& mid, KyGePoint3d& center, double& sweep,
                                 double& radius)
{
  // Tested here as well as in qorArcData3d, because the end points are read before that call.
  if (!arc)
    return Kymo::eInvalidInput;
  start = arc->startPoint();
  end = arc->endPoint();
  mid = arc->evalPoint(midParam(*arc));
  return qorArcData3d(arc, sweep, radius, center);
}

Kymo::ErrorStatus qorCurveArcDataEx(const KyGeCurve2d* curve, KyGePoint3d& start, KyGePoint3d& end,
                                    KyGePoint3d& mid, KyGePoint3d& center, double& sweep,
                                    double& radius)
{
  const auto arc = arc3dFrom(curve);
  return qorArcDataEx3d(arc3dOf(arc.get()), start, end, mid, center, sweep, radius);
}

Kymo::ErrorStatus qorArcDataEx2d(const KyGeCircArc2d* arc, KyGePoint2d& start, KyGePoint2d& end,
                                 KyGePoint2d& mid, KyGePoint2d& center, double& sweep,
                                 double& radius)
{
  if (!arc)
    return Kymo::eInvalidInput;
  start = arc->startPoint();
  end = arc->endPoint();
  mid = arc->evalPoint(midParam(*arc));
  return qorArcData2d(arc, sweep, radius, center);
}

Kymo::ErrorStatus qorStartDirection(const KyGeCurve3d* curve, KyGeVector3d& direction)
{
  if (curve && curve->isKindOf(KyGe::kLineSeg3d)) {
    const auto* segment = static_cast<const KyGeLineSeg3d*>(curve);
    direction = segment->direction();
    return Kymo::eOk;
  }
  const KyGeCircArc3d* arc = arc3dOf(curve);
  if (!arc)
    return Kymo::eInvalidInput;
  const KyGeVector3d tangent = arc->derivAt(arc->startAng(), 1);
  // A zero tangent has no direction to normalise and is handed back as it is, still with eOk, so a
  // caller that divides by the length has to check.
  direction = tangent.isZeroLength() ? tangent : -tangent.normal();
  return Kymo::eOk;
}

bool qorIsSideView()
{
  return qorIsSideViewWithin(30.0);
}

bool qorIsSideViewWithin(double toleranceDegrees)
{
  KyGeVector3d look;
  // The left side must run first, since it fills look for the right side.
  return lookDirection(look) && isSideOf(look, KyGeVector3d::kZAxis, toleranceDegrees);
}

bool qorIsSideViewInEcs(const KyDbEntity* entity, double toleranceDegrees)
{
  KyGeVector3d look;
  if (!entity || !lookDirection(look))
    return false;
  // transformBy changes look in place, which is harmless as it is a local copy of the direction.
  return isSideOf(look.transformBy(worldToEcs(entity)), KyGeVector3d::kZAxis, toleranceDegrees);
}

bool qorIsViewAlong(const KyDbEntity* entity, const KyGeVector3d& vector, double toleranceDegrees,
                    bool vectorInEcs)
{
  KyGeVector3d look;
  if (!entity || !lookDirection(look))
    return false;
  const KyGeMatrix3d toEcs = worldToEcs(entity);
  KyGeVector3d along = vector;
  // Both vectors must be in the entity's system before they are compared, so a world vector is
  // converted and one already there is left alone.
  if (!vectorInEcs)
    along.transformBy(toEcs);
  look.transformBy(toEcs);
  // Dropping z compares headings within the entity's plane. Looking straight down on that plane
  // leaves no heading, and the answer is then false.
  look.z = along.z = 0.0;
  if (look.isZeroLength() || along.isZeroLength())
    return false;
  const double angle = look.angleTo(along);
  const double tolerance = qorDegreesToRadians(toleranceDegrees);
  // Looking along the vector or against it both count: with a tolerance of 5 degrees, 3 and 177
  // pass while 90 does not.
  return angle < tolerance || angle > std::numbers::pi - tolerance;
}

Kymo::ErrorStatus qorOffsetPointAlong(KyGePoint3d& point, const KyGeVector3d& vector,
                                      double distance)
{
  // The vector gives direction only: (0, 0, 2) with distance 5 raises the point by 5, and a
  // negative distance moves it the other way. On failure the point is unchanged.
  if (vector.length() <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  // Scaled up first so that very short vectors still normalise.
  point += (vector * 100.0).normal() * distance;
  return Kymo::eOk;
}

void qorRotatePointAbout(KyGePoint3d& point, double angle, const KyGePoint3d& center,
                         const KyGeVector3d& axis)
{
  // For a negligible angle of either sign the point keeps its exact coordinates, and the axis is
  // not used.
  if (std::abs(angle) <= 1e-8)
    return;
  point.transformBy(KyGeMatrix3d::rotation(angle, axis, center));
}

QorGripHelper& qorGripHelperInstance()
{
  // Created on the first call and shared from then on; the language makes that first creation
  // happen once even across threads.
  static QorGripHelper helper;
  return helper;
}
