// QorInplaceEditEnd.h - the end of an element's in-place edit through its
// command handler, as the drawing-wide save and discard want it answered.
#pragma once
#include "KyErrorStatus.h"
#include "QorInplaceEditor.h"
#include "QorUiInplaceEditorCommandHandler.h"

/// Runs the handler, set up for a save or a discard of its object's edit:
/// eOk when the edit ended, else the status of what stopped it.
inline Kymo::ErrorStatus qorRunHandlerToEndOfEdit(QorUiInplaceEditorCommandHandler& handler)
{
  handler.run();
  if (handler.endStatus != Kymo::eOk)
    return handler.endStatus;
  return qorHasInplaceEditsFor(handler.editedObject) ? Kymo::eInvalidInput : Kymo::eOk;
}
