// KyGeCurveIntersect.h - curve-curve intersection: closed form for lines and circular arcs,
// a bounded numerical search for every other pair. Private to the geometry library.
#pragma once
#include "KyGePoint3d.h"

#include <vector>

class KyGeCurve3d;

namespace KyGeCurveIntersect {

/// Isolated meeting points, without duplicates. Overlapping stretches give no points.
std::vector<KyGePoint3d> intersect(const KyGeCurve3d& a, const KyGeCurve3d& b, const KyGeTol& tol);

} // namespace KyGeCurveIntersect
