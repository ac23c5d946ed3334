// QorWallLineEdit.h - "QorWallLineEdit": the in-place edit of a wall's or a
// curtain wall's roof and floor lines, and how such an edit ends.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// Picks an unlocked wall or curtain wall and begins the edit of its lines.
void qorWallLineEditCommand();
/// Ends the object's in-place edit by saving it.
void qorInplaceEditSave(KyDbObjectId objectId);
/// Runs the in-place edit handler on the object in the mode (3 discards).
void qorInplaceEditRun(KyDbObjectId objectId, int mode);
/// How the drawing's save and discard end a cut-line edit: eInvalidInput
/// when the edit is still running afterwards.
Kymo::ErrorStatus qorEndCutLineEdit(KyDbObjectId objectId, bool save);
