// QorUiWallBodyModifierEditorCmdHandler.h - the steps of the in-place edit
// of a wall's body modifiers: the base's steps whole, the body-modifier
// editor record doing the edit.
#pragma once
#include "QorUiInplaceEditorCommandHandler.h"

class QorUiWallBodyModifierEditorCmdHandler : public QorUiInplaceEditorCommandHandler {};
