// QorGeShapeBuilders.h - standard cross-sections added to a profile as one
// counter-clockwise ring each (rotated about the origin, then moved), and
// rings from lightweight polylines. Near-zero or inconsistent sizes are
// refused with eInvalidInput and add nothing.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeVector2d.h"

class KyDbPolyline;
class KyGeCircArc2d;
class KyGeMatrix3d;
class QorGeCompCurve2d;
class QorGeProfile;
class QorGeRing;

Kymo::ErrorStatus qorAddCircleRing(double radius, const KyGeVector2d& offset,
                                   QorGeProfile& profile);
/// The circle of the box's smaller half side about the centre.
Kymo::ErrorStatus qorAddCircleRingInBox(double width, double height, const KyGeVector2d& offset,
                                        QorGeProfile& profile);
/// The upper half disc; the InBox form takes half the box's smaller side.
Kymo::ErrorStatus qorAddHalfDiscRing(double radius, double angle, const KyGeVector2d& offset,
                                     QorGeProfile& profile);
Kymo::ErrorStatus qorAddHalfDiscRingInBox(double width, double height, double angle,
                                          const KyGeVector2d& offset, QorGeProfile& profile);
/// The first-quadrant quarter disc; the InBox form takes the box's smaller side.
Kymo::ErrorStatus qorAddQuarterDiscRing(double radius, double angle, const KyGeVector2d& offset,
                                        QorGeProfile& profile);
Kymo::ErrorStatus qorAddQuarterDiscRingInBox(double width, double height, double angle,
                                             const KyGeVector2d& offset, QorGeProfile& profile);
/// Upper half and first-quadrant quarter of an annulus; the thickness is
/// the caller's to keep below the outer radius.
Kymo::ErrorStatus qorAddHalfAnnulusRing(double outerRadius, double thickness, double angle,
                                        const KyGeVector2d& offset, QorGeProfile& profile);
Kymo::ErrorStatus qorAddHalfAnnulusRingInBox(double width, double height, double thickness,
                                             double angle, const KyGeVector2d& offset,
                                             QorGeProfile& profile);
Kymo::ErrorStatus qorAddQuarterAnnulusRing(double outerRadius, double thickness, double angle,
                                           const KyGeVector2d& offset, QorGeProfile& profile);
Kymo::ErrorStatus qorAddQuarterAnnulusRingInBox(double width, double height, double thickness,
                                                double angle, const KyGeVector2d& offset,
                                                QorGeProfile& profile);
/// Overall length along x and width; the box's lower-left corner at the origin.
Kymo::ErrorStatus qorAddSlotRing(double length, double width, double angle,
                                 const KyGeVector2d& offset, QorGeProfile& profile);
/// Centred on the origin.
Kymo::ErrorStatus qorAddRectangleRing(double width, double height, double angle,
                                      const KyGeVector2d& offset, QorGeProfile& profile);
Kymo::ErrorStatus qorAddIsoscelesTriangleRing(double base, double height, double angle,
                                              const KyGeVector2d& offset, QorGeProfile& profile);
Kymo::ErrorStatus qorAddRightTriangleRing(double base, double height, double angle,
                                          const KyGeVector2d& offset, QorGeProfile& profile);
/// The right angle at the base's end.
Kymo::ErrorStatus qorAddRightTriangleRingAtEnd(double base, double height, double angle,
                                               const KyGeVector2d& offset, QorGeProfile& profile);
/// Centred on the origin, the first side horizontal at the bottom.
Kymo::ErrorStatus qorAddPolygonRing(unsigned sides, double sideLength, double angle,
                                    const KyGeVector2d& offset, QorGeProfile& profile);
/// A U open at the top.
Kymo::ErrorStatus qorAddChannelRing(double width, double height, double thickness, double angle,
                                    const KyGeVector2d& offset, QorGeProfile& profile);

/// Null for an open polyline; else its segments, placed by the matrix times
/// the polyline's own plane, turned counter-clockwise (0) or clockwise (1).
std::unique_ptr<QorGeRing> qorCreateRingFromPolyline(const KyDbPolyline& polyline,
                                                     const KyGeMatrix3d& matrix, int orientation);
/// The curve's segments become the polyline's, as they lie in its plane.
void qorSetCurveFromPolyline(QorGeCompCurve2d& curve, const KyDbPolyline& polyline);
/// The profile's rings become one ring of the polyline's segments.
Kymo::ErrorStatus qorSetProfileFromPolyline(QorGeProfile& profile, const KyDbPolyline& polyline);
/// The outline of a lightweight polyline, circle, ellipse or spline (the
/// curved ones facetted by the working drawing's settings); null for other
/// kinds, fewer than two segments or a ring that crosses itself. inEntityPlane
/// keeps it in the entity's plane, counter-clockwise, and hands back the
/// world-to-plane matrix; otherwise the ring is placed by matrix times the
/// plane.
std::unique_ptr<QorGeRing> qorCreateRingFromEntity(KyDbObjectId id, bool inEntityPlane,
                                                   KyGeMatrix3d& matrix);
/// The arc sweeps more than a half turn.
bool qorIsArcMajor(const KyGeCircArc2d& arc);
