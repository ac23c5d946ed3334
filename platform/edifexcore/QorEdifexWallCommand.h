// QorEdifexWallCommand.h - QorEdifexWallAdd and QorEdifexWallStyleAdd, the
// library's own way to place straight and arc walls and to make wall styles
// from the command line.
#pragma once

void qorAddEdifexWallCommand();
void qorRemoveEdifexWallCommand();
/// Registers QorEdifexWallStyleAdd in the group of QorEdifexWallAdd, which
/// removes it too.
void qorAddEdifexWallStyleCommand();
/// Registers QorEdifexWallInterference, QorEdifexWallCutLine and
/// QorEdifexWallPlanProfile in the same group.
void qorAddEdifexWallBodyCommands();
