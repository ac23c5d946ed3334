// QorUiSlabEdgeProfilesEditorCmdHandler.cpp - the slab's hooks on the
// in-place edit steps of an edge's profiles.
#include "QorUiSlabEdgeProfilesEditorCmdHandler.h"

#include <algorithm>
#include <memory>

#include "KyGeMatrix3d.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbSlabBase.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditEnd.h"
#include "QorProfileCopyOnSave.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabStyles.h"

namespace {

/// Where a profile stands across the edge at the point: its origin on the
/// edge's top line nearest the point, x outward, y up the slab's face, z
/// along the edge. Arcs count by their chords.
KyGeMatrix3d slabEdgeProfilePlacement(const QorDbSlabBase& slab, int ring, int place,
                                      const KyGePoint3d& point)
{
  // The ring is used without a null test, so ring and place must be valid; canCreateEditor takes
  // them from qorSlabEdgeRingAndPlace and stops if that fails.
  const QorSlabRing& vertices = *slab.outline().ringAt(ring);
  const KyGePoint2d from = vertices.vertices[place].point;
  // The remainder closes the ring: with four vertices the edge at place 3 runs back to vertex 0.
  const KyGePoint2d to = vertices.vertices[(place + 1) % vertices.count()].point;
  KyGeVector2d along = to - from;
  const double length = along.length();
  // Two vertices at one point give no direction; the x axis stands in, which avoids dividing by
  // zero.
  along = length > 0.0 ? along / length : KyGeVector2d::kXAxis;
  // The point is projected onto the edge and held between its ends. On an edge from (0, 0) to
  // (1000, 0), a point at x = 1300 gives 1000 and one at x = -50 gives 0.
  const double at =
      length > 0.0
          ? std::clamp((KyGePoint2d(point.x, point.y) - from).dotProduct(along), 0.0, length)
          : 0.0;
  const KyGePoint2d onEdge = from + along * at;
  const KyGePlane top = slab.topPlane();
  const KyGeVector3d up = top.normal();
  KyGePoint3d origin(onEdge.x, onEdge.y, 0.0);
  // Solves the top plane for z. With the plane through (0, 0, 2400) and normal (0, -0.6, 0.8), y =
  // 400 gives 2400 + 240 / 0.8 = 2700. A vertical plane has no single height there, so z stays 0.
  if (std::abs(up.z) > 0.0)
    origin.z = top.pointOnPlane().z - (up.x * (origin.x - top.pointOnPlane().x) +
                                       up.y * (origin.y - top.pointOnPlane().y)) /
                                          up.z;
  KyGeVector3d direction(along.x, along.y, 0.0);
  // Taking away the part along the normal tilts the plan direction into the sloping top plane, at
  // right angles to `up`.
  direction = (direction - up * direction.dotProduct(up)).normal();
  const KyGeVector3d outward = direction.crossProduct(up);
  KyGeMatrix3d placement;
  placement.setCoordSystem(origin, outward, up, direction);
  return placement;
}

template <class Dictionary> bool slabEdgeStylePurge(KyDbObjectId styleId)
{
  // The dictionary comes from the style's own database. A purge that does not return eOk gives
  // false, and so does a dictionary that is not valid.
  Dictionary styles(styleId.database());
  return styles.isValid() && qorPurgeDictionaryRecord(styles, styleId) == Kymo::eOk;
}

} // namespace

// The editor must take the edge first, because its edge style is read back from it further down.
bool QorUiSlabEdgeProfilesEditorCmdHandler::canCreateEditor()
{
  auto* editor = QorDbSlabEdgeProfileEditor::cast(newEditor.get());
  if (!editor || editor->setEdgeOf(editedObject, edgeIndex) != Kymo::eOk ||
      editor->setEditPoint(editPoint) != Kymo::eOk)
    return false;
  KyDbOpenGuard<QorDbSlabBase> slab(editedObject, KyDbOpenMode::eForRead);
  int ring = 0, place = 0;
  if (!slab || !qorSlabEdgeRingAndPlace(*slab, edgeIndex, ring, place))
    return false;
  KyDbOpenGuard<QorDbDictRecord> record(editor->edgeStyleId(), KyDbOpenMode::eForRead);
  // A dynamic_cast of null is null, so the one test below covers a record that did not open and
  // one of another type.
  const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
  if (!style)
    return false;
  const KyGeMatrix3d placement = slabEdgeProfilePlacement(*slab, ring, place, editPoint);
  editor->editor()->setEditedObjectId(editedObject);
  int added = 0;
  // A profile that is switched off or has no definition is passed over, while a component that
  // cannot be made or added ends the begin.
  for (const QorSlabEdgeProfile* profile : {&style->data().fascia, &style->data().soffit}) {
    if (!profile->use || profile->profileId.isNull())
      continue;
    std::unique_ptr<QorProfileDefEditorComponent> component =
        qorNewProfileEditComponent(profile->profileId, placement);
    if (!component || editor->editor()->addComponent(std::move(component)) != Kymo::eOk)
      return false;
    ++added;
  }
  // With neither fascia nor soffit added there would be nothing to edit, so the begin is refused.
  return added > 0;
}

bool QorUiSlabEdgeProfilesEditorCmdHandler::selectComponent()
{
  // The block below closes the editor again before qorPrepareProfileCopy runs; only the index
  // leaves it.
  int chosen = -1;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    if (!editor)
      return false;
    const QorImpInplaceEditor& components = *editor->editor();
    // The loop ends at the first match, so an earlier component wins over a later one.
    for (int i = 0; chosen < 0 && i < components.componentCount(); ++i) {
      const QorInplaceEditorComponent& component = *components.componentAt(i);
      if (changeComponent.isNull() ? component.hasEditEntity()
                                   : component.objectId() == changeComponent)
        chosen = i;
    }
  }
  if (chosen < 0)
    return false;
  if (!changeComponent.isNull())
    componentSlot = chosen;
  // Only a save into a new profile still has to make its copy; other modes are done once a
  // component is found.
  return mode != kSaveAsNew || qorPrepareProfileCopy(*this, chosen);
}

bool QorUiSlabEdgeProfilesEditorCmdHandler::rememberEdgeStyle()
{
  KyDbOpenGuard<QorDbSlabEdgeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return false;
  // Noted while the editor can still be opened, since purgeEdgeStyle runs after the ending step
  // and has only this id to go by.
  mPurgeStyleId = editor->edgeStyleId();
  return true;
}

bool QorUiSlabEdgeProfilesEditorCmdHandler::purgeEdgeStyle()
{
  if (mPurgeStyleId.isNull())
    return false;
  return roofSlab ? slabEdgeStylePurge<QorDictRoofSlabEdgeStyle>(mPurgeStyleId)
                  : slabEdgeStylePurge<QorDictSlabEdgeStyle>(mPurgeStyleId);
}

namespace {

/// A handler over the slab, its kind read from it.
void slabEdgeProfileHandlerFor(QorUiSlabEdgeProfilesEditorCmdHandler& handler, KyDbObjectId slabId,
                               int mode)
{
  handler.editedObject = slabId;
  handler.mode = mode;
  KyDbOpenGuard<KyDbObject> slab(slabId, KyDbOpenMode::eForRead);
  // A slab that does not open counts as kind 0, and its edge style is then sought among those of
  // plain slabs.
  handler.roofSlab = slab && slab->isKindOf(QorDbRoofSlab::desc()) ? 1 : 0;
}

} // namespace

bool qorSlabRunEdgeProfileHandler(KyDbObjectId slabId, int mode, std::uint16_t edgeIndex,
                                  const KyGePoint3d& editPoint)
{
  QorUiSlabEdgeProfilesEditorCmdHandler handler;
  slabEdgeProfileHandlerFor(handler, slabId, mode);
  handler.edgeIndex = edgeIndex;
  handler.editPoint = editPoint;
  // Only a begin brings a new editor, which canCreateEditor then fills; the other modes work on an
  // edit that exists.
  if (mode == QorUiInplaceEditorCommandHandler::kBegin)
    handler.newEditor = std::make_unique<QorDbSlabEdgeProfileEditor>();
  return handler.run();
}

Kymo::ErrorStatus qorEndSlabEdgeProfileEdit(KyDbObjectId slabId, bool save)
{
  QorUiSlabEdgeProfilesEditorCmdHandler handler;
  slabEdgeProfileHandlerFor(handler, slabId,
                            save ? QorUiInplaceEditorCommandHandler::kSave
                                 : QorUiInplaceEditorCommandHandler::kDiscard);
  // Uses the same handler as qorSlabRunEdgeProfileHandler but returns a status, so the caller can
  // tell what stopped the end of the edit.
  return qorRunHandlerToEndOfEdit(handler);
}
