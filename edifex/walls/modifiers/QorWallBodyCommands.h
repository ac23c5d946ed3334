// QorWallBodyCommands.h - objects turned into solids a wall takes in, and
// those solids given back as objects of their own.
#pragma once

/// "QorWallBody": the solids of the selected objects become body modifiers
/// of the picked wall; only objects that gave a solid may be erased.
void qorWallBodyCommand();
/// "QorWallBodyRestore": each body modifier of the selected walls becomes a
/// free-form mass element where it was, the modifiers kept or taken off.
void qorWallBodyRestoreCommand();
