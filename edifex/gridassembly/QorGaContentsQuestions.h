// QorGaContentsQuestions.h - the command-line questions that choose what an
// assignment puts into its cells or edges (an infill, a nested grid and its
// division, an edge member) from numbered lists of the components, and the
// nested grid a cell receives when it first gets one.
#pragma once
#include <cstdint>
#include <memory>

class QorDbGridAssembly;
class QorGaComponentSet;
class QorGeNestedGridDef;
class QorGeNgCellAssignment;

/// A new nested grid over the set: default assignments of the set's first
/// infill, first boundary edge (a side specifier of no side) and first
/// internal edge, divided by the set's first division (id 0 without one);
/// no ids are given, the caller numbers its assignments.
std::unique_ptr<QorGeNestedGridDef> qorCreateNestedGridDef(const QorGaComponentSet& set);

// Each answers true when the user cancelled; then nothing was changed.

/// "Grid" or "Infill" for the assignment, which takes the answer; `grid`
/// becomes the nested grid made or given a new division (untouched when an
/// infill was chosen).
bool qorChooseCellContents(QorGeNgCellAssignment& assignment, const QorDbGridAssembly& assembly,
                           QorGeNestedGridDef*& grid);
/// The grid's division, from the assembly's own divisions.
bool qorChooseNestedGridDivision(QorGeNestedGridDef& grid, const QorDbGridAssembly& assembly);
/// A component of the kind by its number in the printed list: divisions
/// from the assembly's own set, the others from its own or else its style's.
bool qorChooseDivisionComponent(std::uint16_t& id, const QorDbGridAssembly& assembly);
bool qorChooseInfillComponent(std::uint16_t& id, const QorDbGridAssembly& assembly);
bool qorChooseBoundaryEdgeComponent(std::uint16_t& id, const QorDbGridAssembly& assembly);
bool qorChooseInternalEdgeComponent(std::uint16_t& id, const QorDbGridAssembly& assembly);
