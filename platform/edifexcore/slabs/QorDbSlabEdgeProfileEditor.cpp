// QorDbSlabEdgeProfileEditor.cpp - the slab edge profile editor record and
// its filing.
#include "QorDbSlabEdgeProfileEditor.h"

#include <utility>

#include "QorDbSlabBase.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorSlabStyles.h"

// Keeps the editor's own record, an edge index and an edge style id, on top of the
// profile-definition editor. The setters pass a small lambda to change(), which hands it with
// mData to qorChangeRecord, so record writes share one path. setEdgeOf fills both fields together
// from a slab.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSlabEdgeProfileEditor, QorDbProfileDefEditor, 129,
                                   "QOR_SLAB_EDGE_PROFILE_EDITOR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSlabEdgeProfileEditor, QorDbProfileDefEditor)

template <class Change> Kymo::ErrorStatus QorDbSlabEdgeProfileEditor::change(Change&& apply)
{
  return qorChangeRecord(*this, mData, std::forward<Change>(apply));
}

Kymo::ErrorStatus QorDbSlabEdgeProfileEditor::setEdgeIndex(int index)
{
  return change([index](QorSlabEdgeProfileEditData& d) { d.edgeIndex = index; });
}

Kymo::ErrorStatus QorDbSlabEdgeProfileEditor::setEdgeStyleId(KyDbObjectId id)
{
  if (qorCheckNullOr<QorDbSlabEdgeStyle>(id) != Kymo::eOk &&
      qorCheckNullOr<QorDbRoofSlabEdgeStyle>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  return change([id](QorSlabEdgeProfileEditData& d) { d.edgeStyleId = id; });
}

Kymo::ErrorStatus QorDbSlabEdgeProfileEditor::setEdgeOf(KyDbObjectId slabId, int edgeIndex)
{
  KyDbObjectId style;
  {
    // The guard lives in its own block, so the slab is closed again before the editor's record
    // changes.
    KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForRead);
    if (slab.status() != Kymo::eOk)
      return slab.status();
    // Edges count through the rings as the slab's edge list shows them.
    int ring = 0, edge = edgeIndex;
    const QorSlabOutline& outline = slab->outline();
    // With rings of 4 and 3 edges, index 5 becomes ring 1, edge 1.
    while (ring < outline.ringCount() && edge >= outline.ringAt(ring)->count())
      edge -= outline.ringAt(ring++)->count();
    // A negative index passes the loop untouched, so it is stopped here.
    const QorSlabEdge* record = edgeIndex >= 0 ? outline.edgeAt(ring, edge) : nullptr;
    if (!record)
      return Kymo::eInvalidIndex;
    style = record->edgeStyleId;
  }
  return change([&](QorSlabEdgeProfileEditData& d) {
    d.edgeIndex = edgeIndex;
    d.edgeStyleId = style;
  });
}
