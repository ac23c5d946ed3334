// QorEdifexSpaceCommands.h - QorEdifexSpaceAdd: the library's own way to
// place spaces from the command line.
#pragma once

void qorAddEdifexSpaceCommands();
void qorRemoveEdifexSpaceCommands();
