// QorPanelsDemoInplace.h - PANELDEMO InplaceEdit: the in-place edit of a
// profile definition begun through a command handler of the test module, so
// that the floating edit dialog shows.
#pragma once
#include "QorUiInplaceEditorCommandHandler.h"

/// The test module's handler: the base's steps, saying when a begin took.
class QorDemoInplaceEditHandler : public QorUiInplaceEditorCommandHandler {
protected:
  bool beginEdit() override;
};

/// Asks for the definition and the object and begins the edit.
void qorDemoInplaceEdit();
