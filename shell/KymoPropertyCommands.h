// KymoPropertyCommands.h - the host program's commands for the properties
// what is drawn next takes: the current colour, the layers and the user
// coordinate system.
#pragma once
#include <string>

class KymoShell;

/// Asks for a new value of the system variable and sets it; false (and why)
/// when the name is unknown, the variable read-only or the value refused.
bool kymoSetVariable(const std::string& name);

/// Adds COLOR (an index 1..255, BYLAYER or BYBLOCK for what is drawn next) and
/// LAYER, whose options until an empty answer are Make (new and current),
/// Set (current), New, Color (index, then layer), OFF, ON, Freeze, Thaw, LOck
/// and Unlock, each followed by a layer name; and SETVAR (a system variable's
/// name, then its new value); UCS (a new origin and a point on its x axis or
/// Enter, World, or Z and a turn about the z axis).
void addPropertyCommands(KymoShell& shell);
