// QorGaLinework.h - freely drawn (custom) grids and plain linework: the
// test whether a grid assembly's grid in force is one, and giving its lines
// and arcs back to the drawing.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeCurve2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"

class QorDbGridAssembly;
class QorGeCustomGrid;

/// The lines and arcs the entities draw (in the display configuration in
/// force), flattened into the frame of the sketch: origin at the baseline's
/// start on the sketch's plane, X along the baseline, Z the plane's normal,
/// Y their cross X x Z. Without a baseline one is made from the drawing's
/// lowest corner, a unit along world X (world Y when the plane faces X). A
/// full circle comes as two halves. 0, or 3 for no display configuration,
/// no plane, a baseline on a point in the plane, or fewer than two curves.
Kymo::ErrorStatus qorGaCollectLineworkCurves(const std::vector<KyDbObjectId>& ids, KyGePlane& plane,
                                             std::vector<std::unique_ptr<KyGeCurve2d>>& curves,
                                             KyGeMatrix3d& worldToLocal, bool noBaseline,
                                             KyGeLineSeg3d& baseline);
/// Asks for a sketch and its baseline (a line or a polyline's segment, or
/// none) and makes a custom grid of it on the baseline's positive side,
/// anchored at the baseline's start when `anchorAtBaseline`; the baseline
/// moved to the grid's corner, the up direction, width and height with it.
/// Asks whether to erase the sketch. Null when cancelled or, with message
/// 4194, when the sketch makes no grid.
std::unique_ptr<QorGeCustomGrid> qorGaGridFromLinework(KyGeLineSeg3d& baseline, KyGeVector3d& up,
                                                       double& width, double& height,
                                                       bool& noBaseline, bool anchorAtBaseline);
/// A new grid assembly takes its defaults and a custom grid definition
/// around the grid, whose assignments give its style's first infill and
/// edge members.
void qorGaSetUpFromLinework(QorDbGridAssembly& assembly, std::unique_ptr<QorGeCustomGrid> grid);

/// Whether the grid in force (its own, else its style's) is a custom grid
/// definition; false when the style that would hold it can't be opened.
bool qorGaUsesCustomGrid(const QorDbGridAssembly& assembly);
/// "GridAssemblyRestoreCustomLinework": one line or arc (a circle for a
/// closed arc) a segment of the custom grid, placed where the assembly shows it.
void qorGaRestoreCustomLineworkCommand();
