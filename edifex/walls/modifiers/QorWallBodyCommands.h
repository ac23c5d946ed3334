// QorWallBodyCommands.h - objects turned into solids a wall takes in, those
// solids given back as objects of their own, and walls made of a solid.
#pragma once

/// "QorWallBody": the solids of the selected objects become body modifiers
/// of the picked wall; only objects that gave a solid may be erased.
void qorWallBodyCommand();
/// "QorWallBodyRestore": each body modifier of the selected walls becomes a
/// free-form mass element where it was, the modifiers kept or taken off.
void qorWallBodyRestoreCommand();
/// "QorWallBodyConvert": a new wall along two points or a picked line or
/// arc, of a style of one component, which the object's solid replaces.
void qorWallBodyConvertCommand();
