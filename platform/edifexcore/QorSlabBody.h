// QorSlabBody.h - the solid of a slab: its outline, grown by each edge's
// overhang, extruded between the slab's planes. Made from the slab's values
// whenever they change; never filed.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"

class KyGePlane;
class QorSlabOutline;
namespace Formix {
class Body;
}

/// The outline in plan, grown outward by each edge's overhang, standing
/// plumb between the top plane and the plane `plumbThickness` below it.
/// eInvalidInput (body emptied) when the modeller refuses the outline.
QOR_EDIFEX_API Kymo::ErrorStatus qorMakeSlabBody(const QorSlabOutline& outline,
                                                 const KyGePlane& top, double plumbThickness,
                                                 Formix::Body& body);
