// QorWallAutoEndCap.h - "QorWallAutoEndCap": polylines drawn at a wall's end
// become the endcap of that end, in a new or the existing endcap style, put
// on the wall's style or, as an override, on this wall's end only.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class QorDbEndcapStyle;
class QorDbWall;

/// The wall end a point is nearest: 1 for the end point (also when both
/// are as near), 0 for the start. An error status when the wall does not open.
Kymo::ErrorStatus qorFindNearestWallEnd(KyDbObjectId wallId, const KyGePoint3d& point, int& side);

/// Makes each open polyline the outline of the wall component whose end it
/// starts and ends on (else the nearest), replacing the style's outline of
/// that component (all of them first with `replace`); a straight wall is
/// then lengthened or shortened at the end by the outlines' reach beyond it
/// and the style's offset becomes 0, a curved wall keeps its length and the
/// offset becomes the negated reach. False when no outline was made.
bool qorBuildEndcapFromPolylines(QorDbWall& wall, QorDbEndcapStyle& style, int side, bool replace,
                                 const std::vector<KyDbObjectId>& polylines);

void qorWallAutoEndCapCommand();
