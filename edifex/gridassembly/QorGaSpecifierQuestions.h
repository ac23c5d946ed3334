// QorGaSpecifierQuestions.h - the command-line questions that choose which
// cells or edges of one grid an assignment takes: by index (typed, or
// picked in the drawing), by location in the run, or by boundary side.
#pragma once
#include <memory>

class QorDbGridAssembly;
class QorGridAssemblyCell;
class QorGridAssemblyEdge;
class QorIndexSpecifier;

// Each answers true when the user cancelled; then nothing was changed. On
// success `made` holds a new specifier, or stays empty when `existing`, of
// the kind answered, was changed in place.

/// For the cells of the picked cell's grid; indices are shown 1-based.
bool qorPickCellIndexSpecifier(std::unique_ptr<QorIndexSpecifier>& made,
                               QorIndexSpecifier* existing, const QorDbGridAssembly& assembly,
                               const QorGridAssemblyCell& cell);
/// For the internal edges of the picked edge's grid.
bool qorPickEdgeIndexSpecifier(std::unique_ptr<QorIndexSpecifier>& made,
                               QorIndexSpecifier* existing, const QorDbGridAssembly& assembly,
                               const QorGridAssemblyEdge& edge);
/// For the boundary edges: four yes/no questions, one a side (all no is 0 sides).
bool qorPickBoundaryEdgeSides(std::unique_ptr<QorIndexSpecifier>& made,
                              QorIndexSpecifier* existing);
