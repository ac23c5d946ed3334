// QorWallCleanup.h - the commands that change how walls meet: L and T
// cleanups, merging walls into a wall's cleanup, a cleanup-radius override
// at one end, and the wall graph shown or hidden.
#pragma once

/// "QorWallCleanupL": two walls run to where their baselines meet.
void qorWallCleanupLCommand();
/// "QorWallCleanupT": walls trimmed or extended to a boundary wall.
void qorWallCleanupTCommand();
/// "QorWallMerge": Add, Remove or RemoveAll by keyword until Enter.
void qorWallMergeCommand();
/// "QorWallMergeAdd": walls added to a wall's merge records.
void qorWallMergeAddCommand();
/// "QorWallMergeRemoveAll": every merge record of the walls removed.
void qorWallMergeRemoveAllCommand();
/// "QorWallApplyCleanupRadiusOverride": a cleanup radius at the wall's end
/// nearer to a point.
void qorWallApplyCleanupRadiusOverrideCommand();
/// "QorWallGraphDisplayToggle": the wall graph display representation in or
/// out of the current view's display set.
void qorWallGraphDisplayToggleCommand();
