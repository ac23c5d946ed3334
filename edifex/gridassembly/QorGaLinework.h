// QorGaLinework.h - freely drawn (custom) grids and plain linework: the
// test whether a grid assembly's grid in force is one, and giving its lines
// and arcs back to the drawing.
#pragma once

class QorDbGridAssembly;

/// Whether the grid in force (its own, else its style's) is a custom grid
/// definition; false when the style that would hold it can't be opened.
bool qorGaUsesCustomGrid(const QorDbGridAssembly& assembly);
/// "GridAssemblyRestoreCustomLinework": one line or arc (a circle for a
/// closed arc) a segment of the custom grid, placed where the assembly shows it.
void qorGaRestoreCustomLineworkCommand();
