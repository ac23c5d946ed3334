// QorCurveHelpers.h - turn, angle, handedness, planarity and area tests on
// points, and the meeting of planes with curves, that other modules share.
// Comparisons use the global tolerance; nothing here changes a drawing.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"

class KyDbDatabase;
class KyGeCurve3d;
class KyGeMatrix3d;
class KyGePlanarEnt;
class KyGePlane;

/// True for an outline that closes: a circle, an ellipse (also an elliptical
/// arc), a lightweight polyline that is closed or ends where it starts, or a
/// closed planar spline; false for any other entity or one that can't be opened.
bool qorIsClosedCurveEntity(const KyDbObjectId& id);

/// The path p1, p2, p3 turns counter-clockwise; false when straight.
bool qorIsLeftTurn2d(const KyGePoint2d& p1, const KyGePoint2d& p2, const KyGePoint2d& p3);
/// The path turns clockwise; false when straight.
bool qorIsRightTurn2d(const KyGePoint2d& p1, const KyGePoint2d& p2, const KyGePoint2d& p3);
/// False exactly when X cross Y points against Z; parallel X and Y count as right-handed.
bool qorIsRightHandedMatrix(const KyGeMatrix3d& matrix);
/// The direction from (x1, y1) to (x2, y2) as a number in [0, 4) that grows
/// with the angle: +X 0, +Y 1, -X 2, -Y 3; 0 for no direction.
double qorPseudoAngle2d(double x1, double y1, double x2, double y2);
/// Whether the open polyline through the points lies in one plane (never for
/// fewer than three); the plane, when asked for, is set to it.
bool qorIsPlanarPolyline(const std::vector<KyGePoint3d>& points, KyGePlane* plane);
/// Of a closed polygon (last point not repeated); positive counter-clockwise.
double qorSignedArea2d(std::vector<KyGePoint2d>& points);
/// Of a planar polygon, about the normal its first corner turns around: a
/// convex polygon is positive whichever way it runs. 0 without a corner.
double qorSignedArea3d(const std::vector<KyGePoint3d>& points);
int qorIsCounterClockwise2d(std::vector<KyGePoint2d>& points);
int qorIsCounterClockwise3d(const std::vector<KyGePoint3d>& points);
/// Whether the plane meets the curve; the meeting points not yet in the list
/// are appended. Curves other than lines and arcs are sampled with the
/// drawing's facet deviation.
bool qorIntersectPlaneWithCurve(const KyGePlanarEnt& plane, const KyGeCurve3d& curve,
                                std::vector<KyGePoint3d>& points, KyDbDatabase* database);
/// The parameters of the curve's start and end points, whichever way its
/// interval runs.
void qorGetCurveEndParams(const KyGeCurve3d& curve, double& start, double& end);
/// The curve's points from start to end, no chord further than the drawing's
/// facet deviation from the curve.
void qorSampleCurveByDeviation(const KyGeCurve3d& curve, std::vector<KyGePoint3d>& points,
                               KyDbDatabase* database);
