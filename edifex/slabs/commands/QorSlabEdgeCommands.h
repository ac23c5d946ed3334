// QorSlabEdgeCommands.h - changing the edges of slabs and roof slabs that
// exist: one edge value set on the chosen edges of every selected slab, over
// and over, and edges picked on screen edited in the edit-edges dialog. The
// element kind is 0 for a slab and 1 for a roof slab.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class QorDbSlabBase;
struct QorSlabEdge;

/// Which edges of a slab an edge value goes to.
enum class QorSlabEdgeScope : int { kBaseline = 0, kPerimeter = 1, kAll = 2 };
/// Which value of an edge is set.
enum class QorSlabEdgeValue : int { kOverhang = 0, kOrientation = 1, kAngle = 2 };

/// The slab's edges counted through its rings, the outer ring first; null
/// outside 0 to the edge count - 1.
const QorSlabEdge* qorSlabEdgeAt(const QorDbSlabBase& slab, int index);
/// The ring and the place in it of the edge with that index; false for none.
bool qorSlabEdgeRingAndPlace(const QorDbSlabBase& slab, int index, int& ring, int& place);
/// The index of the edge at the ring and place, counted as above; -1 for none.
int qorSlabEdgeIndexOf(const QorDbSlabBase& slab, int ring, int place);
/// The edit-edges dialog on the slab's edges of those ids, the slab open
/// for write in a transaction that OK ends and anything else aborts;
/// whether OK ended it.
bool qorSlabEditEdgesInDialog(KyDbObjectId slabId, const std::vector<int>& edgeIds);
/// Sets the value on the edges of the scope (baseline: the first edge; perimeter:
/// every other; all) and updates the slab. Edges already holding the value are
/// not written. The count of edges that refused it goes to `refused`; the
/// slab's status when it takes no edge at all (not open for write).
Kymo::ErrorStatus qorSlabSetEdgeValues(QorDbSlabBase& slab, QorSlabEdgeScope scope,
                                       QorSlabEdgeValue which, double value, int* refused);
/// The edge data of the records go to the slab's edges of their ids, without
/// checking the outline again: an edit of a few edges costs no more on a
/// large slab. Records of ids the slab lacks are left out; the first refusal
/// is answered, the other records are still taken.
Kymo::ErrorStatus qorSlabReplaceEdges(QorDbSlabBase& slab, const std::vector<QorSlabEdge>& edges);

/// "QorSlabModifyEdges": slabs of the kind, the scope, then property and
/// value over and over until the property question ends.
void qorSlabModifyEdgesCommand(int kind);
/// "QorSlabEdgeEdit": edges picked on one slab of the kind (a pick on another
/// starts over there), then the edit-edges dialog on them in one transaction
/// that OK keeps and Cancel takes back; a cancel or no edge opens nothing.
void qorSlabEdgeEditCommand(int kind);
