// QorEdifexAnchors.cpp - the further anchors' classes and the wall anchor's
// refusal of other curves.
#include "QorEdifexAnchors.h"

#include "QorDbWall.h"
#include "QorEdifexClassDefs.h"

// Registers the classes of the further anchors, each with its parent, and limits the
// entity-to-wall anchor to curves that are walls.
QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorEntToWall, QorDbAnchorEntToCurve, 129, "QOR_ANCHOR_ENT_TO_WALL")
QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorWindowAssemblyToWall, QorDbAnchorOpeningBaseToWall, 129,
                        "QOR_ANCHOR_WINDOW_ASSEMBLY_TO_WALL")
QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorElemFree, QorDbAnchor, 129, "QOR_ANCHOR_ELEM_FREE")
QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorElemToCurve, QorDbAnchorEntToCurve, 129,
                        "QOR_ANCHOR_ELEM_TO_CURVE")
QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorElemToNode, QorDbAnchorEntToLayoutNode, 129,
                        "QOR_ANCHOR_ELEM_TO_NODE")

Kymo::ErrorStatus QorDbAnchorEntToWall::setCurve(KyDbObjectId id)
{
  // A null id is refused as well, so this can't be used to clear the anchor. Returning before
  // setReference is what leaves the old wall in place.
  if (id.isNull() || qorCheckNullOr<QorDbWall>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  return setReference(id, 5);
}
