// QorEntityCurves.h - the line and arc geometry that entities show, as 2d
// curves in a plane; and a layout grid's custom segments taken from the
// entities the user picks.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeCurve2d.h"
#include "KyGeMatrix3d.h"

class QorDbLayoutGrid2d;

/// Curves shorter than this don't make a reference line for the plane.
inline constexpr double kQorMinimumCurveLength = 0.0001;

/// The lines and circular arcs the entities draw in the working drawing's
/// display configuration, through `toPlane` and flattened to X and Y; with
/// `findPlane`, `toPlane` is first found from the geometry itself. A full
/// circle gives two half arcs; a segment or arc that flattens to nothing is
/// left out. 0 when any curve came of it, else 3 (also without a display
/// configuration or a plane).
int qorEntitiesToCurves2d(const KyDbObjectIdArray& ids,
                          std::vector<std::unique_ptr<KyGeCurve2d>>& out, KyGeMatrix3d& toPlane,
                          bool findPlane);

/// Asks for entities and adds their geometry to the custom layout grid as
/// segments, then asks whether to erase the picked entities. A new grid (in
/// no drawing) is placed in the current space, its id in `newId`, once
/// segments were added; else it goes. 0, or 3 when nothing was added (also
/// for a grid that isn't custom).
int qorAddGridSegmentsFromEntities(std::unique_ptr<QorDbLayoutGrid2d> grid, KyDbObjectId& newId);
/// The same for a grid of a drawing.
int qorAddGridSegmentsFromEntities(const KyDbObjectId& grid);
