// QorDimOverrideCommands.h - the dimension commands on texts and overrides:
// a dimension's text changed with or without its dialog, a group switched to
// its override grips, and the extension lines or text positions the user
// moved by grips thrown away.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// Puts the group's moved extension lines (kind 0) or texts (kind 1) back,
/// says so and redraws it: 0; 2 when it could not (said); 123, silently,
/// for a group that does not open for write or lies in no drawing.
int qorDimRemoveOverrides(KyDbObjectId group, int kind);

/// Puts the remembered group in its override grip mode and selects it alone,
/// so that it shows its chain, text and extension-line grips; nothing when
/// the group is already in an edit state.
void qorCmdDimEditOverrides();
void qorCmdDimTextOverride();
void qorCmdDimTextOverrideCommandLine();
void qorCmdDimRemoveOverrideExtLines();
void qorCmdDimRemoveOverrideExtLinesCommandLine();
void qorCmdDimRemoveOverrideTextOffsets();
void qorCmdDimRemoveOverrideTextOffsetsCommandLine();
