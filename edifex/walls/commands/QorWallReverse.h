// QorWallReverse.h - "QorWallProps" and "QorWallReverse", and the reverse
// step that the wall's grips and joins share.
#pragma once
#include "KyErrorStatus.h"

class QorDbWall;

/// Reverses the wall, open for write, and the entity-to-curve anchors of
/// the objects related to it; the wall is open for write again on return
/// (null when it could not be opened again).
Kymo::ErrorStatus qorReverseWall(QorDbWall*& wall);
/// The shift across a reversed wall that keeps its faces where they were:
/// by justification, from the style's edges for its width (a wall without a
/// style is one band of its width).
double qorWallReverseOffset(const QorDbWall& wall);
/// Moves a reversed wall across itself by the offset: a straight wall along
/// its left normal, an arc wall to the radius that keeps its band (kept
/// when that radius would fold through the centre).
void qorShiftReversedWall(QorDbWall& wall, double offset);

/// "QorWallProps": the selected walls on the property palette.
void qorWallPropsCommand();
/// "QorWallReverse": each selected wall reversed and shifted by its offset.
void qorWallReverseCommand();
