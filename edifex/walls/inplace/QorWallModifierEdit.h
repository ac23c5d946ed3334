// QorWallModifierEdit.h - "QorWallModifierEdit": the in-place edit of a
// wall's modifiers in plan, finding the modifier an edit profile's outline
// stands for, replacing or removing it, adding and removing vertices of its
// outline, and how the edit ends.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// Picks a wall and begins the edit of its modifiers; nothing while the
/// drawing runs an in-place edit.
void qorWallModifierEditCommand();
/// "QorInplaceEditReplaceModifier": an open polyline drawn in plan becomes
/// the picked modifier's outline.
void qorInplaceEditReplaceModifierCommand();
/// "QorInplaceEditRemoveModifier": the picked modifier leaves the edit; a
/// save takes it off the wall.
void qorInplaceEditRemoveModifierCommand();

/// Where the edit keeps a wall modifier: its index in the wall, the editor
/// component whose profile shows it and its entry there.
struct QorEditedWallModifier {
  int modifierIndex = -1;
  int componentIndex = -1;
  int recordIndex = -1;
};
/// The modifier the edit profile stands for; a profile of several asks for
/// a pick on its outline. False when none is found.
bool qorFindEditedWallModifier(KyDbObjectId wallId, KyDbObjectId profileId,
                               QorEditedWallModifier& found);
/// The wall's modifier of the component's first active entry's style and
/// wall component: the last such one in the wall that the edit still shows.
/// False for none.
bool qorFindModifierOfRecord(KyDbObjectId wallId, KyDbObjectId profileId, KyDbObjectId editorId,
                             int componentId, int& modifierIndex);
/// Asks for a pick on the profile's outline; the marker of the edge picked
/// names the modifier. False (with a message) when it names none.
bool qorPickModifierOnProfile(KyDbObjectId wallId, KyDbObjectId profileId, int componentId,
                              int& modifierIndex);

/// Until the user picks nothing: a vertex added to the picked modifier edge
/// of the profile, carried into the modifier's working style.
void qorAddModifierProfileVertices(KyDbObjectId profileId, KyDbObjectId wallId);
/// The same removing the vertex nearest the pick (the earlier one of two as near).
void qorRemoveModifierProfileVertices(KyDbObjectId profileId, KyDbObjectId wallId);

/// Ends the wall's modifier edit by a save (the handler's kSave), a save as
/// a new style (kSaveAsNew) or a discard (kDiscard); false when it did not end so.
bool qorRunModifierEditorHandler(KyDbObjectId wallId, int mode);
/// Ends the edit so for the modifier the edit profile shows (a pick on a
/// profile of several asks which): a save as a new style copies that one.
/// False, with nothing ended, when the profile names no modifier.
bool qorRunModifierEditorHandlerForProfile(KyDbObjectId wallId, KyDbObjectId profileId, int mode);
/// How the drawing's save and discard end a modifier edit of the object.
Kymo::ErrorStatus qorEndWallModifierEdit(KyDbObjectId objectId, bool save);
