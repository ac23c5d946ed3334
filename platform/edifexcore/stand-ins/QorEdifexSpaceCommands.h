// QorEdifexSpaceCommands.h - QorEdifexSpaceAdd and QorEdifexSpaceBoundaryAdd:
// the library's own ways to place spaces and boundaries from the command line.
#pragma once

void qorAddEdifexSpaceCommands();
void qorRemoveEdifexSpaceCommands();
