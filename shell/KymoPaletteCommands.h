// KymoPaletteCommands.h - the property palette and the tool palette.
#pragma once

class KymoShell;

/// Adds PALETTE (Show, Hide, Dump the rows, Set NAME VALUE on the selection
/// or the command's object; also at another command's prompt, "'PALETTE",
/// where a set interrupts that prompt), TOOLPALETTE (Load or Save FILE.xml)
/// and TOOL (N Click, Edit, Save, or Drop --objects [#HANDLE ...] | --file PATH).
void addPaletteCommands(KymoShell& shell);
