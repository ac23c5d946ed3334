// QorSectionOutlines.h - a cut through drawing objects kept within a strip,
// handed back as closed polylines in the cutting plane.
#pragma once
#include <memory>
#include <vector>

#include "KyDbEntity.h"
#include "KyGeMatrix3d.h"

/// Cuts the objects by the XY plane of `placement` with a temporary slice,
/// keeps the part of the section with 0 <= x <= width, unites the outer
/// rings and puts the holes after them; appends one closed polyline per
/// ring, placed by `placement`. The polylines belong to the caller.
void qorGetSectionOutlines(std::vector<std::unique_ptr<KyDbEntity>>& outlines,
                           const KyDbObjectIdArray& ids, const KyGeMatrix3d& placement,
                           double width, KyDbDatabase* database);
