// QorGeBulge.h - arcs from bulges, the bands of wide polyline segments with
// their mitred joins, wide polylines exploded into faces, and sideways
// offsets of open point polylines.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorPolylineVertices.h"

class KyDb2dPolyline;
class KyDbEntity;
class KyDbPolyline;
class KyGeCircArc2d;
class KyGeCircArc3d;
class KyGeCurve3d;
class KyGeLineSeg3d;

/// One side curve per polyline segment: a line segment or a circular arc; an
/// arc side that shrank to the centre is a zero-length segment there. A
/// segment that gives no band (coincident vertices, a point) holds null on
/// both lists, so that list positions stay the polyline's segment numbers.
/// A bulge no larger than this, either way, is a straight segment.
inline constexpr double kQorStraightBulge = 1e-8;

using QorGeSideCurves = std::vector<std::unique_ptr<KyGeCurve3d>>;

/// A positive bulge turns counter-clockwise about the normal. eInvalidInput
/// (arc unchanged) for bulge 0 or points closer than the medium tolerance.
/// With keepNormal the arc is turned to the given normal, then running p2 to p1.
Kymo::ErrorStatus qorArcFromBulge3d(const KyGePoint3d& p1, const KyGePoint3d& p2, double bulge,
                                    const KyGeVector3d& normal, KyGeCircArc3d& arc,
                                    bool keepNormal);
Kymo::ErrorStatus qorArcFromBulge2d(const KyGePoint2d& p1, const KyGePoint2d& p2, double bulge,
                                    KyGeCircArc2d& arc);
/// The two sides of a straight band; the first is the left one for normal +z.
void qorBandSides(const KyGePoint3d& p1, const KyGePoint3d& p2, double startWidth, double endWidth,
                  const KyGeVector3d& normal, KyGeLineSeg3d& first, KyGeLineSeg3d& second);
/// The two concentric sides of an arc band (widths capped at the diameter);
/// the bulge comes back as +1 or -1 by the centre arc's turn.
void qorBandSideArcs(const KyGePoint3d& p1, const KyGePoint3d& p2, double& bulge, double startWidth,
                     double endWidth, const KyGeVector3d& normal,
                     std::unique_ptr<KyGeCurve3d>& first, std::unique_ptr<KyGeCurve3d>& second);
/// Side curves of segments firstSegment up to endSegment (excluded); a range
/// beyond the polyline's segments is refused (eInvalidIndex) with nothing added.
Kymo::ErrorStatus qorGetPolylineSideCurves(const KyDbPolyline& polyline, QorGeSideCurves& first,
                                           QorGeSideCurves& second, int firstSegment,
                                           int endSegment);
/// Mitres or cuts the sides at each vertex from firstVertex on.
void qorJoinPolylineSideCurves(const KyDbPolyline& polyline, QorGeSideCurves& first,
                               QorGeSideCurves& second, int firstVertex);
/// Side curves of an old-style 2d polyline from its vertex data, one list
/// position per pair of vertices; the bulges of arc bands come back as +1 or -1.
void qorGetOldPolylineSideCurves(const KyDb2dPolyline& polyline, QorGeSideCurves& first,
                                 QorGeSideCurves& second, QorPolylineVertexData& vertices);
/// As for lightweight polylines, by the vertex data's widths and bulges.
void qorJoinOldPolylineSideCurves(const KyDb2dPolyline& polyline, QorGeSideCurves& first,
                                  QorGeSideCurves& second, const QorPolylineVertexData& vertices);
/// Faces (boxes with a thickness) of a wide polyline, lines and arcs of a
/// plain one; appended, owned by the caller. The host program finds it by
/// name in the loaded module.
extern "C" __attribute__((visibility("default"))) void
qorExplodeWidePolyline(const KyDbPolyline& polyline,
                       std::vector<std::unique_ptr<KyDbEntity>>& entities);
/// The same for an old-style 2d polyline: mitred faces where it is wide,
/// lines and arcs where not.
extern "C" __attribute__((visibility("default"))) void
qorExplodeWideOldPolyline(const KyDb2dPolyline& polyline,
                          std::vector<std::unique_ptr<KyDbEntity>>& entities);
/// Offsets an open polyline to the right of its first edge (positive
/// distance) with mitred corners; false when fewer than two distinct points.
bool qorOffsetPointPolyline2d(const std::vector<KyGePoint2d>& points, double distance,
                              std::vector<KyGePoint2d>& offset);
