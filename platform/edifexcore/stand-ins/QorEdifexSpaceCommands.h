// QorEdifexSpaceCommands.h - QorEdifexSpaceAdd, QorEdifexSpaceBoundaryAdd and
// QorEdifexSpaceInfoExport: the library's own ways to place spaces and
// boundaries and to write their information from the command line.
#pragma once

void qorAddEdifexSpaceCommands();
void qorRemoveEdifexSpaceCommands();
