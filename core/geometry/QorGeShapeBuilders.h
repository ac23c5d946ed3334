// QorGeShapeBuilders.h - standard cross-sections added to a profile as one
// counter-clockwise ring each (rotated about the origin, then moved), and
// rings from lightweight polylines. Near-zero or inconsistent sizes are
// refused with eInvalidInput and add nothing.
#pragma once
#include <memory>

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
/// The arc sweeps more than a half turn.
bool qorIsArcMajor(const KyGeCircArc2d& arc);
