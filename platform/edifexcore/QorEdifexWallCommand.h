// QorEdifexWallCommand.h - QorEdifexWallAdd, the library's own way to place
// a straight wall from the command line.
#pragma once

void qorAddEdifexWallCommand();
void qorRemoveEdifexWallCommand();
