// QorGaOverrideCommands.h - the override commands: another infill for
// picked cells, another edge component for a picked edge, another division
// for the nested grid holding a picked edge. Each replaces what overrides
// the same part already and leaves the grid definition itself alone.
#pragma once
#include <cstdint>
#include <vector>

class QorDbGridAssembly;

/// What picked cells take: an infill and its side flags, or no infill.
struct QorGaCellChoice {
  std::uint16_t infillId = 0;
  bool noInfill = false;
  std::uint8_t flags = 0;
};
/// Replaces the overrides of the cells of the marker indices (in their
/// order; indices without a cell are passed over) by one of the choice
/// each, and erases the element standing in each: the number of overrides
/// removed. One pass over the overrides, however many cells.
int qorGaWriteCellOverrides(QorDbGridAssembly& assembly, const std::vector<int>& cells,
                            const QorGaCellChoice& choice);

void qorGaAddCellOverrideCommand();
void qorGaAddEdgeOverrideCommand();
void qorGaAddDivisionOverrideCommand();
