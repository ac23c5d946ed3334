// QorSlabHelpers.h - what the slab and roof-slab commands share: pick
// prompts restricted to the element's class, a picked point carried onto a
// slab, a polyline's points, and the hole commands. The element kind is 0 for a slab and
// 1 for a roof slab.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbSlabBase.h"
#include "QorStrObjIdList.h"

class KyDbEntity;
class KyDbPolyline;
class QorUiPrEntity;
class QorUiPrEntitySet;

/// Keeps an object highlighted while the questions after its pick run.
class QorSlabHighlight {
public:
  explicit QorSlabHighlight(const KyDbEntity& entity);
  ~QorSlabHighlight() { release(); }
  QorSlabHighlight(const QorSlabHighlight&) = delete;
  QorSlabHighlight& operator=(const QorSlabHighlight&) = delete;
  /// Takes the highlight away early.
  void release();

private:
  const KyDbEntity* mEntity;
};

/// Prints the module's text of the id.
void qorSlabSay(unsigned message);

/// The class of the kind: QorDbSlab for 0, QorDbRoofSlab otherwise.
const KyRxClass* qorSlabClassOfKind(int kind);
void qorSlabFilterPickPrompt(int kind, QorUiPrEntity& prompt);
void qorSlabFilterEntityPrompt(int kind, QorUiPrEntitySet& prompt);
/// The point moved along the view direction onto the slab's top plane;
/// unchanged when the view runs along that plane.
KyGePoint3d qorProjectPointOntoSlab(const QorDbSlabBase& slab, const KyGePoint3d& point);
/// Whether some ring of the slab has more than three vertices, so that one
/// can go; false when it can't be opened.
bool qorSlabCanRemoveVertex(KyDbObjectId id);
/// A new element of the kind with the working drawing's defaults and its
/// style's, on the layer of its layer key, not yet in the drawing.
Kymo::ErrorStatus qorCreateSlabObject(int kind, std::unique_ptr<QorDbSlabBase>& object);
/// What every new element takes: the working drawing's defaults, the
/// object defaults, the layer of its layer key, the drawing's standard
/// style when it has none, and that style's defaults; their status.
Kymo::ErrorStatus qorApplySlabDefaults(QorDbSlabBase& slab);
/// Picks a slab of the kind with the message: the picked id, the pick
/// point in world coordinates on the slab, and, when an edge lies there,
/// its ring and index (left as preset otherwise). The prompt's status: 3
/// after a pick, whether or not an edge was found; with `allowNone`, 1 for Enter.
int qorSlabPickEdge(int kind, const char* message, KyDbObjectId& id, int& ring, int& edge,
                    KyGePoint3d& point, bool allowNone = false);
/// The (name, id) pairs of the drawing's slab styles (kind 0) or roof-slab
/// styles, names compared without case; the dictionary is made when the
/// drawing has none, eNotApplicable when it can't be.
Kymo::ErrorStatus qorListSlabStylesOfKind(int kind, QorStrObjIdList& list);
/// The same of the slab edge styles (kind 0) or roof-slab edge styles.
Kymo::ErrorStatus qorListSlabEdgeStylesOfKind(int kind, QorStrObjIdList& list);
/// The parts a trim or cut of the slab handed back, each a copy of the
/// slab on that outline in the current space; a part no copy takes is
/// left out. The slab keeps its own part.
void qorSlabSeparateParts(const QorDbSlabBase& slab, const std::vector<QorSlabOutline>& parts);
/// Picks a slab of the kind and removes the hole at the picked point;
/// whether there was one is not said.
void qorSlabRemoveHoleCommand(int kind);
/// Picks a slab of the kind and cuts a hole into it from a closed
/// polyline, projected along the UCS z axis; the polyline is erased only
/// when asked and the hole was made.
void qorSlabAddHoleCommand(int kind);
/// "QorSlabHole": add (the default) or remove a hole of a slab of the kind.
void qorSlabHoleCommand(int kind);
/// Picks a slab of the kind and a point: a vertex goes into the edge
/// nearest it, at the point.
void qorSlabAddVertexCommand(int kind);
/// Picks a slab of the kind and a point: the vertex nearest it of the edge
/// nearest it goes; a ring of three vertices keeps them all (6390).
void qorSlabRemoveVertexCommand(int kind);
/// A polyline's points in world coordinates, its arcs sampled at the
/// drawing's facet deviation; false when its curves can't be taken over.
bool qorPolylineToPoints(const KyDbPolyline& polyline, std::vector<KyGePoint3d>& points);
