// KymoPropertyCommands.h - the host program's commands for the properties
// what is drawn next takes: the current colour and the layers.
#pragma once
class KymoShell;

/// Adds COLOR (an index 1..255, BYLAYER or BYBLOCK for what is drawn next) and
/// LAYER, whose options until an empty answer are Make (new and current),
/// Set (current), New, Color (index, then layer), OFF, ON, Freeze, Thaw, LOck
/// and Unlock, each followed by a layer name.
void addPropertyCommands(KymoShell& shell);
