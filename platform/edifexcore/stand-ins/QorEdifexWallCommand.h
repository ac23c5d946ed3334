// QorEdifexWallCommand.h - the commands on a wall's solids, the library's
// own wall commands.
#pragma once

/// The command group of the library's wall commands.
inline constexpr const char* kQorEdifexWallGroup = "QOR_EDIFEX_WALLS";

void qorAddEdifexWallCommand();
void qorRemoveEdifexWallCommand();
/// Registers QorEdifexWallPlanProfile in the
/// wall group.
void qorAddEdifexWallBodyCommands();
