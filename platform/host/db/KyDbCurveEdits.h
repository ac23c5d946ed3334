// KyDbCurveEdits.h - what the curve edits of the host's curves share.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"

class KyDbCurve;

/// The parameters strictly between start and end, sorted and without
/// repeats. False with eOutOfRange when one lies off [start, end].
bool kydbSplitParams(const std::vector<double>& params, double start, double end,
                     std::vector<double>& inner, Kymo::ErrorStatus& es);

/// A matrix that does on the `from` plane what the projection onto `to`
/// along the direction does, and stays invertible: planar entities that
/// only take regular transforms go through it. False for a direction in
/// the `from` plane (the shadow would be flat).
bool kydbPlaneToPlane(const KyGePlane& from, const KyGePlane& to, const KyGeVector3d& direction,
                      KyGeMatrix3d& matrix);

/// The copy of a planar curve carried onto the plane along the direction by
/// `kydbPlaneToPlane` (the copy's class must take such a transform).
/// eDegenerateGeometry for a direction in the curve's plane.
Kymo::ErrorStatus kydbProjectPlanar(const KyDbCurve& curve, std::unique_ptr<KyDbCurve> copy,
                                    const KyGePlane& plane, const KyGeVector3d& direction,
                                    std::unique_ptr<KyDbCurve>& projected);
