// QorBodySlice.h - the section of a solid body by a plane as a profile.
#pragma once
#include <memory>

#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"

namespace Formix {
class Body;
}

/// The loops where the plane cuts the body, each a ring of the segments
/// between its section points taken into the plane's coordinates by the
/// matrix: outer rings counter-clockwise, holes clockwise. Null when the
/// plane misses the body.
std::unique_ptr<QorGeProfile> qorSliceBodyToProfile(const Formix::Body& body,
                                                    const KyGePlane& plane,
                                                    const KyGeMatrix3d& toPlane);
