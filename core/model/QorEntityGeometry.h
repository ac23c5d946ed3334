// QorEntityGeometry.h - questions about the host's lightweight polylines:
// whether they have widths, how many segments they have, degenerate ones.
#pragma once

class KyDbPolyline;

/// Any vertex with a start or end width above 0; unreadable widths are skipped.
bool qorPolylineHasWidth(const KyDbPolyline& polyline);
/// The same for the vertices first to end - 1.
bool qorPolylineRangeHasWidth(const KyDbPolyline& polyline, unsigned first, unsigned end);
/// The vertex count when closed, one less when open; never below 0.
unsigned qorPolylineSegmentCount(const KyDbPolyline& polyline);
/// Any segment that is coincident, a point or empty.
bool qorPolylineHasDegenerateSegment(const KyDbPolyline& polyline);
