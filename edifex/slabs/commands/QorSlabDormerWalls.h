// QorSlabDormerWalls.h - a dormer's wall ended at the roof plane it stands on.
#pragma once

class KyGePlane;
class QorDbWall;

/// Sets the wall's floor line so that its bottom follows the plane, where
/// the plane crosses its elevation outline: both ends keep their place when
/// the plane crosses its two sides, and the wall is shortened to the part
/// under the plane where it crosses its top or bottom (the roof line's end
/// offsets follow). The wall open for write. False, the wall unchanged,
/// when the plane misses the outline, touches it once, or crosses it on a
/// pair of edges not handled.
bool qorTrimWallToPlane(const KyGePlane& plane, QorDbWall& wall);
