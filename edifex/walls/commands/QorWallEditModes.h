// QorWallEditModes.h - the commands that put a picked wall into a grip edit
// mode and select it, and the one that repeats the reverse a grip asked for.
#pragma once

/// "QorWallEditJustification": the wall shows its justification grips.
void qorWallEditJustificationCommand();
/// "QorWallEditGraphlinePosition": the wall shows its graph-line grips.
void qorWallEditGraphlinePositionCommand();
/// "QorWallReverseUsingGrip": the wall the reverse grip last reversed is
/// reversed again, and moved across by the request's distance when Ctrl was
/// held then.
void qorWallReverseUsingGripCommand();
