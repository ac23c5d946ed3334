// QorGeCurveSampling.h - curves turned into points, host curves moved
// between 2d and 3d and to unbounded forms, and between host curves and
// drawing entities. New curves and entities belong to the caller.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"

class KyDbCurve;
class KyDbEntity;
class KyDb2dPolyline;
class KyDb3dPolyline;
class KyDbPolyline;
class KyGeCircArc3d;
class KyGeCurve2d;
class KyGeCurve3d;
class KyGeMatrix3d;

KyGePoint3d qorPointNearStart3d(const KyGeCurve3d& curve);
KyGePoint2d qorPointNearStart2d(const KyGeCurve2d& curve);
KyGePoint3d qorPointNearEnd3d(const KyGeCurve3d& curve);
KyGePoint2d qorPointNearEnd2d(const KyGeCurve2d& curve);

/// Chords of an arc at `steps` per full turn, at least 2.
int qorArcSegmentCount3d(const KyGeCurve3d& curve, int steps);
int qorArcSegmentCount2d(const KyGeCurve2d& curve, int steps);
/// The same over an entity's parameter range, without the minimum.
int qorCurveSegmentCount(const KyDbCurve& curve, int steps);

/// A line segment gives its two ends; any other curve n + 1 points.
void qorSampleCurve3d(const KyGeCurve3d& curve, std::vector<KyGePoint3d>& points, int n);
void qorSampleDbCurve(const KyDbCurve& curve, std::vector<KyGePoint3d>& points, int n);
/// As the 3d form; the last point is exactly the curve's end.
void qorSampleCurve2d(const KyGeCurve2d& curve, std::vector<KyGePoint2d>& points, int n);
/// Appends at z = 0; the array is not emptied first.
void qorSampleCurve2dTo3d(const KyGeCurve2d& curve, std::vector<KyGePoint3d>& points, int n);
/// eInvalidInput (with the nearer end) for a distance before the start or past the end.
Kymo::ErrorStatus qorGetParamAtDistance(const KyDbCurve& curve, double distance, double& param);

// Line segments and circular arcs; null for other kinds.
std::unique_ptr<KyGeCurve3d> qorCurve2dTo3d(const KyGeCurve2d& curve);
std::unique_ptr<KyGeCurve2d> qorCurve3dTo2d(const KyGeCurve3d& curve);
std::unique_ptr<KyGeCurve2d> qorToUnboundedCurve2d(const KyGeCurve2d& curve);
std::unique_ptr<KyGeCurve3d> qorToUnboundedCurve3d(const KyGeCurve3d& curve);
/// The piece between two parameters; null when they are within 1e-8.
std::unique_ptr<KyGeCurve3d> qorSubCurve3d(const KyGeCurve3d& curve, double t1, double t2);
std::unique_ptr<KyGeCurve2d> qorSubCurve2d(const KyGeCurve2d& curve, double t1, double t2);

/// Transforms a 2d line segment or circular arc through 3d, so that every
/// point lands where the matrix takes it (mirrors and uniform scales
/// included); eInvalidInput and no change for other kinds.
Kymo::ErrorStatus qorTransformCurve2d(std::unique_ptr<KyGeCurve2d>& curve,
                                      const KyGeMatrix3d& matrix);
/// Rebuilds the arc backwards when its normal disagrees with the polyline's.
void qorOrientArcToPolyline(KyGeCircArc3d& arc, const KyDbPolyline& polyline);

/// Line, circle, arc or ellipse for a host curve; null for other kinds.
std::unique_ptr<KyDbEntity> qorCreateEntityFromCurve3d(const KyGeCurve3d& curve);
/// Host curve of a line, circle, arc, ellipse or spline entity; null for others.
std::unique_ptr<KyGeCurve3d> qorCreateCurveFromEntity(const KyDbEntity& entity);
/// Appends the line and arc segments; coincident, point and empty ones give nothing.
void qorExplodePolyline(const KyDbPolyline& polyline,
                        std::vector<std::unique_ptr<KyGeCurve3d>>& curves, bool orient);
void qorExplodePolyline2d(const KyDbPolyline& polyline,
                          std::vector<std::unique_ptr<KyGeCurve2d>>& curves);
/// Appends a line segment or an arc (turned to the polyline's normal with
/// orient) in world coordinates per pair of curve vertices.
void qorExplodeOldPolyline(const KyDb2dPolyline& polyline,
                           std::vector<std::unique_ptr<KyGeCurve3d>>& curves, bool orient);
/// Appends a line per pair of curve vertices.
void qorExplode3dPolyline(const KyDb3dPolyline& polyline,
                          std::vector<std::unique_ptr<KyDbEntity>>& entities);

class QorGeCompCurve2d;
/// A lightweight polyline of the curve's segments (bulges for arcs); null
/// for a curve without segments.
std::unique_ptr<KyDbPolyline> qorCreatePolylineFromCurve(const QorGeCompCurve2d& curve);
