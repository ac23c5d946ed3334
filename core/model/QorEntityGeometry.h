// QorEntityGeometry.h - questions about the host's lightweight polylines:
// whether they have widths, how many segments they have, degenerate ones;
// and the point of a family entity nearest a pick.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbPolyline;

/// Any vertex with a start or end width above 0; unreadable widths are skipped.
bool qorPolylineHasWidth(const KyDbPolyline& polyline);
/// The same for the vertices first to end - 1.
bool qorPolylineRangeHasWidth(const KyDbPolyline& polyline, unsigned first, unsigned end);
/// The vertex count when closed, one less when open; never below 0.
unsigned qorPolylineSegmentCount(const KyDbPolyline& polyline);
/// Any segment that is coincident, a point or empty.
bool qorPolylineHasDegenerateSegment(const KyDbPolyline& polyline);

/// The nearest-mode snap point of a family entity for the pick in the
/// current view; of several, the one nearest the line through the pick along
/// the direction (the first of equals). False for other objects or no point.
bool qorGetNearestPointOnEntity(KyDbObjectId id, const KyGePoint3d& pickPoint,
                                const KyGeVector3d& lineDirection, std::intptr_t gsMarker,
                                KyGePoint3d& nearestPoint);
