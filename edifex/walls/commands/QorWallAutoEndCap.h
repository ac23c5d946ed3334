// QorWallAutoEndCap.h - "QorWallAutoEndCap": polylines drawn at a wall's end
// or at a jamb of an opening in it become the endcap there, in a new or the
// existing endcap style, put on the wall's style or, as an override, on
// this wall's end or this opening only.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class QorDbEndcapStyle;
class QorDbWall;

/// Where an endcap goes: a wall end (no opening; side 0 the start, 1 the
/// end) or an edge of an opening of the wall (side 2 the jamb nearer the
/// wall's start, 3 the other; 4 the sill and 5 the head as the opening
/// stands, so that one flipped upside down has its sill at the top).
struct QorWallEndcapTarget {
  KyDbObjectId openingId;
  int side = 1;
  bool isWallEnd() const { return openingId.isNull(); }
};

/// The wall end or opening edge a point is nearest: an opening only when
/// its jamb is strictly nearer than both ends; of the ends the end point
/// when both are as near. A view that does not show walls in plan sees the
/// openings' heads and sills too, so there the edge nearest in the wall's
/// elevation is taken. An error status when the wall does not open.
Kymo::ErrorStatus qorFindNearestWallEndOrOpening(KyDbObjectId wallId, const KyGePoint3d& point,
                                                 QorWallEndcapTarget& target);

/// Whether the wall has a component an endcap can cap: one neither replaced
/// by a body nor swept along a profile. False when the wall or its style
/// does not open.
bool qorWallHasCappableComponents(KyDbObjectId wallId);

/// Makes each open polyline the outline of the wall component whose end it
/// starts and ends on (else the nearest), replacing the style's outline of
/// that component (all of them first with `replace`). At a straight wall's
/// end the wall is then lengthened or shortened by the outlines' reach
/// beyond it and the style's offset becomes 0; a curved wall, a jamb or a
/// wall that can't take that length keeps the wall and the offset becomes
/// the negated reach. False when no
/// outline was made.
bool qorBuildEndcapFromPolylines(QorDbWall& wall, QorDbEndcapStyle& style,
                                 const QorWallEndcapTarget& target, bool replace,
                                 const std::vector<KyDbObjectId>& polylines);

void qorWallAutoEndCapCommand();
