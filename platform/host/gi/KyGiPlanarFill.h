// KyGiPlanarFill.h - the 2d geometry behind filled and hatched drawing, in an
// entity's plane: bulged segments as points, outlines of polyline segments
// with widths, and pattern lines clipped to boundary loops.
#pragma once
#include <vector>

#include "KyGePoint2d.h"

/// A polyline vertex in its plane: the bulge and widths of the segment it starts.
struct KyGiWideVertex {
  KyGePoint2d point;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
};

/// The arc of the bulged segment from a to b: its centre, radius, the angle of
/// a from the centre and the signed sweep. False for a straight segment (no
/// bulge, or a and b the same point).
bool kygiBulgeArc(const KyGePoint2d& a, const KyGePoint2d& b, double bulge, KyGePoint2d& center,
                  double& radius, double& startAngle, double& sweep);

/// The segment from a to b, straight or bulged (the tangent of a quarter of
/// its included angle, positive counter-clockwise), as points no chord of
/// which strays further than the deviation; both ends included.
std::vector<KyGePoint2d> kygiBulgePoints(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                                         double deviation);

/// The points of the arc about the centre from the start angle through the
/// (signed) sweep, at the deviation; both ends included.
std::vector<KyGePoint2d> kygiArcPoints(const KyGePoint2d& center, double radius, double startAngle,
                                       double sweep, double deviation);

/// Per segment of the polyline (as many as vertices when closed, one fewer
/// when open), the closed outline of its width: the left edge forwards, then
/// the right edge back. Empty for a segment with no width or no length. The
/// edges of neighbouring wide segments meet in mitres, unless the corner is so
/// sharp that a mitre would reach beyond four half-widths.
std::vector<std::vector<KyGePoint2d>>
kygiWideSegmentOutlines(const std::vector<KyGiWideVertex>& vertices, bool closed, double deviation);

/// A family of parallel lines: through the base point and then every
/// `spacing` along the perpendicular, running at the angle.
struct KyGiLineFamily {
  double angle = 0.0;
  KyGePoint2d base;
  double spacing = 1.0;
};

/// The pieces of the family's lines inside the loops (closed polygons, last
/// point not repeated) by the even-odd rule: pairs of start and end points.
/// Nothing when the loops would need more than `maxLines` lines.
std::vector<KyGePoint2d> kygiClipLineFamily(const std::vector<std::vector<KyGePoint2d>>& loops,
                                            const KyGiLineFamily& family, int maxLines);
