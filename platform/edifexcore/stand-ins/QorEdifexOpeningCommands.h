// QorEdifexOpeningCommands.h - QorEdifexOpeningAdd and QorEdifexWindowAssemblyAdd,
// the library's own ways to put a plain opening or a window assembly in a
// wall until the opening and window-assembly modules bring their own.
#pragma once
void qorAddEdifexOpeningCommands();
void qorRemoveEdifexOpeningCommands();
