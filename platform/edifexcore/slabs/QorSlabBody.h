// QorSlabBody.h - the solid of a slab: its outline, grown by each edge's
// overhang and cut at each edge's angle, extruded between the slab's planes,
// with the objects that add to or cut it. Made from the slab's values
// whenever they change; never filed.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"
#include "QorSlabOutline.h"

class KyGePlane;
struct QorSlabInterference;
namespace Formix {
class Body;
}

/// The outline in plan, grown outward by each edge's overhang, between the
/// top plane and the plane `plumbThickness` below it. Each straight edge's
/// face turns about its top edge by its angle, from the slab's face (square
/// edges) or the horizontal (plumb ones); an arc takes the angle at its
/// middle. Edges the faces cannot be cut at (a bottom that would fold) all
/// stand plumb. eInvalidInput (body emptied) when the modeller refuses the
/// outline.
QOR_EDIFEX_API Kymo::ErrorStatus qorMakeSlabBody(const QorSlabOutline& outline,
                                                 const KyGePlane& top, double plumbThickness,
                                                 Formix::Body& body);
/// The plan area of the outline grown outward by each edge's overhang.
QOR_EDIFEX_API double qorSlabGrownArea(const QorSlabOutline& outline);
/// Adds (kind 0) or cuts (kind 1) each object's body; an object without a
/// body, or one the modeller cannot combine, changes nothing.
QOR_EDIFEX_API void qorApplySlabInterferences(const std::vector<QorSlabInterference>& interferences,
                                              Formix::Body& body);
/// Where the objects' bodies (a slab's own, else what an object draws) cross
/// the plane, seen from above in plan, as one outline whose parts need not
/// hold together; empty when none crosses it. An object without a body, or
/// one the modeller can't cut, adds nothing.
QOR_EDIFEX_API QorSlabOutline qorSlabBodiesSection(const KyDbObjectIdArray& ids,
                                                   const KyGePlane& plane);
