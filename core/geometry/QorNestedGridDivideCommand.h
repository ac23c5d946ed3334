// QorNestedGridDivideCommand.h - QorNestedGridDivide: the edge positions a
// division gives over a length, printed at the command line.
#pragma once

void qorAddNestedGridCommands();
void qorRemoveNestedGridCommands();
