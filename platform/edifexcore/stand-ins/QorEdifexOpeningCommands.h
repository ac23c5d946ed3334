// QorEdifexOpeningCommands.h - QorEdifexWindowAssemblyAdd, the library's own
// way to put a window assembly in a wall until the window-assembly module
// brings its own.
#pragma once
void qorAddEdifexOpeningCommands();
void qorRemoveEdifexOpeningCommands();
