// QorRailingCommands.h - the railing commands that change existing objects:
// polylines into railings, fixed posts added, removed, hidden, shown and
// spread anew, railings reversed, raised onto and cleaned up against other
// objects, and anchored to a stair or to objects.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// Polylines into railings, one each; the palette shows them when
/// `interactive`, the document's palette tool given to each with `applyTool`.
void qorConvertToRailings(bool interactive, bool applyTool);
void qorRailingConvertCommand();
void qorRailingConvertCommandLine();
/// "QorRailingToolToPline": the palette's railing tool turns polylines into
/// railings with its settings.
void qorRailingToolToPlineCommand();

void qorRailingPostsCommand();
void qorRailingPostAddCommand();
void qorRailingPostRemoveCommand();
void qorRailingPostHideCommand();
void qorRailingPostShowCommand();
void qorRailingRedistributePostsCommand();

/// The railing runs the other way; on a stair only its rails change sides.
/// 0, or the status of opening it for write (nothing changed then).
Kymo::ErrorStatus qorReverseRailing(KyDbObjectId id);
void qorRailingReverseCommand();
void qorRailingElevateCommand();
void qorRailingCleanupCommand();

void qorRailingAnchorToStairCommand();
void qorRailingAnchorToObjectsCommand();

/// The railings the user selects with the prompt text of `message`, on
/// locked layers refused; empty when cancelled.
std::vector<KyDbObjectId> qorSelectRailings(unsigned message);
