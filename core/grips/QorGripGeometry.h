// QorGripGeometry.h - what grips of building objects ask of arcs, start
// directions and the view, and the moves and turns of their points.
#pragma once
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbEntity;
class KyGeCurve2d;
class KyGeCurve3d;
class KyGeCircArc2d;
class KyGeCircArc3d;

/// True when the points coincide within the host's current tolerance.
bool qorSamePoint(const KyGePoint3d& a, const KyGePoint3d& b);

// Each answers 3 for null or a curve of another kind.
Kymo::ErrorStatus qorArcData3d(const KyGeCircArc3d* arc, double& sweep, double& radius,
                               KyGePoint3d& center);
Kymo::ErrorStatus qorArcCenter3d(const KyGeCircArc3d* arc, KyGePoint3d& center);
Kymo::ErrorStatus qorArcData2d(const KyGeCircArc2d* arc, double& sweep, double& radius,
                               KyGePoint2d& center);
Kymo::ErrorStatus qorArcCenter2d(const KyGeCircArc2d* arc, KyGePoint2d& center);
Kymo::ErrorStatus qorCurveArcData(const KyGeCurve2d* curve, double& sweep, double& radius,
                                  KyGePoint3d& center);
/// The mid point halves the parameter interval.
Kymo::ErrorStatus qorArcDataEx3d(const KyGeCircArc3d* arc, KyGePoint3d& start, KyGePoint3d& end,
                                 KyGePoint3d& mid, KyGePoint3d& center, double& sweep,
                                 double& radius);
Kymo::ErrorStatus qorCurveArcDataEx(const KyGeCurve2d* curve, KyGePoint3d& start, KyGePoint3d& end,
                                    KyGePoint3d& mid, KyGePoint3d& center, double& sweep,
                                    double& radius);
Kymo::ErrorStatus qorArcDataEx2d(const KyGeCircArc2d* arc, KyGePoint2d& start, KyGePoint2d& end,
                                 KyGePoint2d& mid, KyGePoint2d& center, double& sweep,
                                 double& radius);
/// A segment's unit direction; an arc's start tangent, reversed.
Kymo::ErrorStatus qorStartDirection(const KyGeCurve3d* curve, KyGeVector3d& direction);

/// The view meets world Z between 60 and 120 degrees, bounds excluded.
bool qorIsSideView();
bool qorIsSideViewWithin(double toleranceDegrees);
/// As seen in the entity's own coordinate system.
bool qorIsSideViewInEcs(const KyDbEntity* entity, double toleranceDegrees);
/// The view and the vector, flattened onto the entity's plane, lie within the
/// tolerance of one line.
bool qorIsViewAlong(const KyDbEntity* entity, const KyGeVector3d& vector, double toleranceDegrees,
                    bool vectorInEcs);

/// 3 for a vector of no length.
Kymo::ErrorStatus qorOffsetPointAlong(KyGePoint3d& point, const KyGeVector3d& vector,
                                      double distance);
void qorRotatePointAbout(KyGePoint3d& point, double angle, const KyGePoint3d& center,
                         const KyGeVector3d& axis);

/// An empty object shared by the process.
class QorGripHelper {};
QorGripHelper& qorGripHelperInstance();
