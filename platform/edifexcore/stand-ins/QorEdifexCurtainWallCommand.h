// QorEdifexCurtainWallCommand.h - QorEdifexCurtainWallAdd, the library's own
// way to place a straight or arc curtain wall from the command line.
#pragma once

void qorAddEdifexCurtainWallCommand();
void qorRemoveEdifexCurtainWallCommand();
