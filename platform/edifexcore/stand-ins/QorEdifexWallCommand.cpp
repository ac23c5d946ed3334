// QorEdifexWallCommand.cpp - the library's own wall commands, one group:
// the commands on a wall's solids.
// Walls themselves are drawn with the building-element plug-in's commands.
#include "QorEdifexWallCommand.h"

#include "KyEdCommandStack.h"

void qorAddEdifexWallCommand()
{
  qorAddEdifexWallBodyCommands();
}

void qorRemoveEdifexWallCommand()
{
  kyedRegCmds()->removeGroup(kQorEdifexWallGroup);
}
