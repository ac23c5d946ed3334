// QorEdifexOpeningCommands.h - QorEdifexOpeningAdd, the library's own way to
// put a plain opening in a wall until the opening module brings its own.
#pragma once
void qorAddEdifexOpeningCommands();
void qorRemoveEdifexOpeningCommands();
