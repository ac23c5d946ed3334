// KymoUiCommands.h - the host program's window commands: the scripted user's
// actions as "ui ..." lines of a script.
#pragma once
#include <functional>

#include "KyWinUserTypes.h"

class KymoShell;

/// Nothing more is on the command's line and the next line is a "ui" line:
/// the scripted user sits at the dialog the command would open.
bool kymoUiLinesFollow();
/// Runs a modal window answered by the script's next "ui" lines; its result,
/// and false in `answered` when strict mode saw a failure meanwhile.
INT_PTR kymoRunAnswered(const std::function<INT_PTR()>& run, bool& answered);

/// Adds UI: "ui open MODULE TEMPLATE-ID" runs a dialog of a resource module
/// modally, answered by the "ui" lines after it; any other "ui ACTION ..."
/// line (set, click, check, select, key, mouse, menu, answer, file, folder,
/// wait, dialog, window, dump, snapshot FILE.png, strict on|off) acts at once.
/// "ui exchange MODULE TEMPLATE-ID..." runs a class-library dialog (or a
/// property sheet of one page per template) the same way and, after OK,
/// prints what its data exchange took from each control. Adds OPTIONS: the
/// host's Options dialog with the tabs modules add, answered the same way.
void addUiCommands(KymoShell& shell);
