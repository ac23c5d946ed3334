// QorWallFillet.h - "QorFillet" and "QorChamfer": two straight walls joined
// by an arc wall or a straight wall the way the host's FILLET and CHAMFER
// join lines, with the host's settings; other objects go to those commands.
#pragma once
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

class QorDbWall;

void qorFilletCommand();
void qorChamferCommand();

/// The fillet of two straight walls picked at the points (world): an arc of
/// the radius tangent to both, a half circle for parallel walls, a sharp
/// corner for radius 0 with trim; with trim the walls run to the arc.
void qorFilletWalls(KyDbObjectId first, const KyGePoint3d& firstPick, KyDbObjectId second,
                    const KyGePoint3d& secondPick, double radius, bool trim);
/// The chamfer of two straight walls by the host's chamfer settings.
void qorChamferWalls(KyDbObjectId first, KyDbObjectId second, const KyGePoint3d& firstPick,
                     const KyGePoint3d& secondPick);
/// A copy of a wall made a new joining wall: no interference objects,
/// wall modifiers, merged walls, overrides or body modifiers; sweeps stay.
void qorStripWallCopy(QorDbWall& wall);
