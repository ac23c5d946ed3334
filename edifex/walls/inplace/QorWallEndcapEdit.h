// QorWallEndcapEdit.h - "QorWallEndcapEdit": the in-place edit of the endcap
// at a wall's end, the commands that remove or replace one of its outlines
// while it runs, hiding and showing the outline's edges, and how the edit
// ends.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// Picks a wall and the end to edit, and begins the edit of its endcap.
void qorWallEndcapEditCommand();
/// "QorInplaceEditRemoveEndcap": the picked edit profile's outline leaves the endcap.
void qorInplaceEditRemoveEndcapCommand();
/// "QorInplaceEditReplaceEndcap": an open polyline takes the place of the
/// picked edit profile's outline; refused in a drawing of a newer release.
void qorInplaceEditReplaceEndcapCommand();

/// Ends the editor's endcap edit by a save (the handler's kSave) or a save
/// as a new style (kSaveAsNew); a save into the style of the reserved
/// standard name goes as new. False when the edit did not end that way.
bool qorRunEndcapEditorCommand(KyDbObjectId editorId, int mode);
/// Ends the editor's endcap edit leaving the endcap as it was.
bool qorDiscardEndcapEdit(KyDbObjectId editorId);
/// Until the user picks nothing: the picked edge of the edit profile's
/// outline is shown (`visible`) or hidden.
void qorSetEndcapEdgeVisibility(KyDbObjectId profileId, bool visible);
/// How the drawing's save and discard end an endcap edit of the object.
Kymo::ErrorStatus qorEndWallEndcapEdit(KyDbObjectId objectId, bool save);
