// QorGaOverrideCommands.h - the override commands: another infill for
// picked cells, another edge component for a picked edge, another division
// for the nested grid holding a picked edge. Each replaces what overrides
// the same part already and leaves the grid definition itself alone.
#pragma once

void qorGaAddCellOverrideCommand();
void qorGaAddEdgeOverrideCommand();
void qorGaAddDivisionOverrideCommand();
