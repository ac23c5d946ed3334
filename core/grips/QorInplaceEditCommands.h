// QorInplaceEditCommands.h - the commands that end the in-place edits of
// the current drawing: save them all, or discard them.
#pragma once

class KyDbDatabase;

/// Ends every edit of the drawing, saving its result or discarding it; the
/// number of edits ended.
int qorEndInplaceEdits(KyDbDatabase* database, bool save);

void qorAddInplaceEditCommands();
void qorRemoveInplaceEditCommands();
