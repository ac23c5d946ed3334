// QorGaSpecifierCommands.h - adding, changing and removing the cell and edge
// assignments of a grid assembly's own grid from a picked cell or edge.
#pragma once
#include <cstdint>
#include <string>

class QorDbGridAssembly;
class QorGeGridAssemblyDef;
class QorGeNestedGridDef;

/// The first free name made from base text `baseText` among the names of
/// the assignments of one kind (`kind` 0 cell, 1 boundary edge, 2 internal
/// edge) of the top-level definition and of the grid the new one joins (a
/// nested grid's names would repeat otherwise); empty when none is free.
std::string qorGaNewAssignmentName(const QorGeGridAssemblyDef& top,
                                   const QorGeGridAssemblyDef& target, int kind, unsigned baseText);
/// Fresh ids for the default assignments of a nested grid the contents
/// question handed back (the assembly open for write); a set of one boundary
/// edge gets a second one, 2 deep at -1, for the grid's boundary.
void qorGaNumberNestedGrid(QorDbGridAssembly& assembly, QorGeNestedGridDef& grid);

void qorGaAddCellSpecifierCommand();
void qorGaModifyCellSpecifierCommand();
void qorGaRemoveCellSpecifierCommand();
void qorGaAddEdgeSpecifierCommand();
void qorGaModifyEdgeSpecifierCommand();
void qorGaRemoveEdgeSpecifierCommand();
