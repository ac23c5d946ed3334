// QorGePoints.h - free functions on single points and on point arrays:
// moving between 2d and 3d, side tests, planes through points, polygon
// normals and polygons expressed in their own plane.
#pragma once
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "KyGeVector3d.h"

class KyGeBoundBlock3d;
class KyGeLinearEnt2d;
class KyGeLinearEnt3d;
class KyGeMatrix3d;
class KyGePlanarEnt;
class KyGePlane;

using QorPoint3dArray = std::vector<KyGePoint3d>;
using QorPoint2dArray = std::vector<KyGePoint2d>;

KyGePoint3d qorToPoint3d(const KyGePoint2d& point);
KyGePoint3d& qorSetPoint3dFrom2d(const KyGePoint2d& point, KyGePoint3d& result);
KyGeVector3d qorToVector3d(const KyGeVector2d& vector);
KyGeVector3d& qorSetVector3dFrom2d(const KyGeVector2d& vector, KyGeVector3d& result);
KyGePoint2d qorToPoint2d(const KyGePoint3d& point);
KyGePoint2d& qorSetPoint2dFrom3d(const KyGePoint3d& point, KyGePoint2d& result);
KyGeVector2d qorToVector2d(const KyGeVector3d& vector);
KyGeVector2d& qorSetVector2dFrom3d(const KyGeVector3d& vector, KyGeVector2d& result);
/// Whether the transform only moves (its axes the identity's, exactly up to
/// rounding); `offset` is then how far.
bool qorIsTranslation(const KyGeMatrix3d& transform, KyGeVector3d& offset);

/// A ray from the point towards the line's right-hand side meets the line
/// elsewhere than at the point; a point on the line is not left of it.
bool qorIsLeftOfLine2d(const KyGePoint2d& point, const KyGeLinearEnt2d& line);
/// The same seen from above (the ray runs along direction x Z).
bool qorIsLeftOfLine3d(const KyGePoint3d& point, const KyGeLinearEnt3d& line);
/// Judged by the direction from the plane's own point, so a far point
/// almost in the plane is not above it.
bool qorIsAbovePlane(const KyGePoint3d& point, const KyGePlanarEnt& plane);
/// b lies on the unbounded line through a and c.
bool qorIsOnLineThrough(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& c);
/// Positive for a counter-clockwise triangle.
double qorSignedTriangleArea(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& c);
/// Shears x by (y - base.y) tan(angle), for oblique text.
KyGePoint3d qorSlantPoint(const KyGePoint3d& point, double angle, const KyGePoint3d& base);
void qorSetBoundBlockSize(KyGeBoundBlock3d& block, double a, double b, double c);
void qorGetBoundBlockSideLengths(const KyGeBoundBlock3d& block, double& a, double& b, double& c);

void qorTransformPoints(QorPoint3dArray& points, const KyGeMatrix3d& matrix);
void qorTranslatePoints(QorPoint3dArray& points, const KyGeVector3d& offset);
/// Appends the projections; the output is not emptied first.
void qorProjectPoints(const QorPoint3dArray& points, const KyGePlane& plane,
                      const KyGeVector3d& direction, QorPoint3dArray& projected);
/// Drops inner points on a zero-length or parallel (either sense) edge pair.
void qorRemoveRedundantPoints(QorPoint3dArray& points);
void qorRemoveRedundantPoints(QorPoint2dArray& points);
/// P, Q, R, S becomes Q, P, S, R: the first edge stays first, run backwards.
bool qorReverseLoop(QorPoint3dArray& points);
/// eInvalidInput when no plane fits or the points are not in one plane; a
/// plane with p0-p1 as its first axis otherwise.
Kymo::ErrorStatus qorPlaneThroughPoints(const KyGePoint3d* points, int count, KyGePlane& plane);
/// The normal at a convex-hull corner, turned to agree with the reference.
bool qorGetPolygonNormal(const QorPoint3dArray& points, const KyGeVector3d& reference,
                         KyGeVector3d& normal, bool& counterClockwise);
/// Appends the polygon in its own plane: p0 at the origin, the first edge along x.
bool qorToPolygonPlane(const QorPoint3dArray& points, const KyGeVector3d& reference,
                       KyGeMatrix3d& matrix, QorPoint3dArray& local, bool& counterClockwise);
/// As above after tilting the polygon by the slope angle about its first edge.
bool qorToSlopedPolygonPlane(const QorPoint3dArray& points, const KyGeVector3d& reference,
                             double slope, KyGeMatrix3d& matrix, QorPoint3dArray& local,
                             bool& counterClockwise);
