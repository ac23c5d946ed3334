// QorEdifexSlabCommand.h - the least way to place and trim a slab from kymo.
#pragma once

void qorAddEdifexSlabCommands();
void qorRemoveEdifexSlabCommands();
