// QorStairWinderCommands.h - the winder commands of the stair group.
#pragma once

/// Gives the stair named by the edit-turns grip, or the selected stairs, the
/// winder style chosen in the picker.
void qorStairWinderSelectCommand();
/// Moves the walking path of multi-landing stairs so that the number of
/// treads asked for fits their last winder turn.
void qorWinderTurnAdjustCommand();
