// QorSlabSetOperation.h - union, difference and intersection of two slab
// outlines by splitting their segments where they cross and keeping the
// pieces on the wanted side of the other outline; private to the outline.
#pragma once
#include <vector>

#include "QorSlabOutline.h"

/// The rings of `first` combined with `second`, each piece keeping the
/// record of the edge it came from. False, for the caller to take the exact
/// way, where the outlines touch rather than cross: a vertex on the other's
/// edge, edges running along each other, arcs meeting at a tangent, or a
/// piece lying on the other's boundary.
bool qorSlabQuickSetOperation(const QorSlabOutline& first, const QorSlabOutline& second,
                              QorSlabOutline::Boolean operation, std::vector<QorSlabRing>& rings);
