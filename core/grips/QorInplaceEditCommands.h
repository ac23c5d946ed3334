// QorInplaceEditCommands.h - beginning an in-place edit on an object, and
// the commands that end the in-place edits of the current drawing: save
// them all, or discard them.
#pragma once
#include <memory>

#include "KyDbObjectId.h"

class KyDbDatabase;
class QorDbInplaceEditor;

/// Stores the editor on the object and begins the edit, reporting a
/// failure; the editor's id, null on failure.
KyDbObjectId qorBeginInplaceEdit(KyDbObjectId objectId, std::unique_ptr<QorDbInplaceEditor> record);

/// Ends the edit of the object, saving its result or discarding it; false
/// when the object has no edit.
bool qorEndInplaceEdit(KyDbObjectId objectId, bool save);

/// Ends every edit of the drawing, saving its result or discarding it; the
/// number of edits ended.
int qorEndInplaceEdits(KyDbDatabase* database, bool save);

void qorAddInplaceEditCommands();
void qorRemoveInplaceEditCommands();
