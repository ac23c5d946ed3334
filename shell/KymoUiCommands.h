// KymoUiCommands.h - the host program's window commands: the scripted user's
// actions as "ui ..." lines of a script.
#pragma once

class KymoShell;

/// Adds UI: "ui open MODULE TEMPLATE-ID" runs a dialog of a resource module
/// modally, answered by the "ui" lines after it; any other "ui ACTION ..."
/// line (set, click, check, select, key, mouse, menu, answer, file, folder,
/// wait, dialog, window, dump, snapshot FILE.png, strict on|off) acts at once.
/// "ui exchange MODULE TEMPLATE-ID..." runs a class-library dialog (or a
/// property sheet of one page per template) the same way and, after OK,
/// prints what its data exchange took from each control. Adds OPTIONS: the
/// host's Options dialog with the tabs modules add, answered the same way.
void addUiCommands(KymoShell& shell);
