// QorGaLayoutGridConversion.h - a rectangular layout grid made into a
// curtain wall, curtain-wall unit or window assembly of a new style whose
// grid repeats the layout grid's bays as two nested divisions.
#pragma once
#include <memory>

#include "KyGeMatrix3d.h"

class KyRxClass;
class QorDbGridAssemblyStyle;
class QorGeGridUV;

/// Fills the new style with the divisions of the grid's U and V axes (the
/// V one outer, or with `vertical` the U one), an infill and two edge
/// members copied from the style's own first ones, and the two grids.
Kymo::ErrorStatus qorGaStyleFromLayoutGrid(const QorGeGridUV& grid, bool vertical,
                                           QorDbGridAssemblyStyle& style);
/// Where the object stands for a layout grid of the axes at `origin`: its X
/// along the grid's X, its height along the grid's Y (the world Z for a grid
/// lying flat), its depth along the reversed normal.
KyGeMatrix3d qorGaLayoutGridPlacement(const KyGePoint3d& origin, KyGeVector3d x, KyGeVector3d y,
                                      KyGeVector3d z);
/// Picks a layout grid and asks the questions; a new style and an object of
/// the class (a curtain wall, a curtain-wall unit or a window assembly) follow.
void qorGaConvertLayoutGrid(const KyRxClass* cls);
