// QorRoofSlabDormer.h - "QorRoofSlabDormer": the opening of a dormer cut
// into a roof slab where the dormer's walls and slabs pass through it.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"

class KyGeTol;
class QorDbSlabBase;
class QorGeProfile;

/// What the cut of a dormer's opening answers.
enum class QorDormerCut {
  kCut = 0,
  /// The walls and slabs give no opening at the roof slab's faces.
  kNoOutlines = 3,
  /// The roof slab takes no ring of the opening (one across its outline).
  kNoRing = 6,
};

/// Picks a roof slab and the walls and slabs of its dormer, cuts the
/// opening and trims the walls (when the user agrees) and slabs to the roof
/// slab's top face.
void qorRoofSlabDormerCommand();

/// Adds to the roof slab (open for write) the opening where the walls and
/// slabs among the ids pass through it: the ring of their section at its
/// top face, each edge at the angle that takes its face to their section at
/// its bottom face.
QorDormerCut qorCutDormerOpening(const KyDbObjectIdArray& ids, QorDbSlabBase& roof);

/// The opening (`inner`) and the ring round it (`outer`) that the section
/// of the walls and the one of the slabs give together, each one solid
/// ring; false when they enclose no opening.
bool qorDormerOutlines(const QorGeProfile& walls, const QorGeProfile& slabs,
                       std::vector<KyGePoint2d>& inner, std::vector<KyGePoint2d>& outer,
                       const KyGeTol& tol);
