// QorWallSweepProfileEdit.h - "QorWallSweepProfileEdit": the in-place edit of
// the profile of a wall's sweep, standing across the wall where it is picked.
#pragma once
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

/// Picks a point on a wall's sweep and begins the edit of its profile there.
void qorWallSweepProfileEditCommand();
/// Begins the edit of the profile of the wall's sweep at the point (in the
/// drawing's coordinates): false when it did not begin.
bool qorBeginWallSweepProfileEdit(KyDbObjectId wallId, const KyGePoint3d& point);
