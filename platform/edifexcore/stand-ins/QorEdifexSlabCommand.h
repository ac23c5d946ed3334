// QorEdifexSlabCommand.h - the least way to trim a slab from kymo.
#pragma once

void qorAddEdifexSlabCommands();
void qorRemoveEdifexSlabCommands();
