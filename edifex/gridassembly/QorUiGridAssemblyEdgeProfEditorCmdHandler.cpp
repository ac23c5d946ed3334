// QorUiGridAssemblyEdgeProfEditorCmdHandler.cpp - the grid assembly's hooks
// on the in-place edit steps of an edge's profile.
#include "QorUiGridAssemblyEdgeProfEditorCmdHandler.h"

#include <memory>
#include <optional>
#include <vector>

#include "KyGeCurve2d.h"
#include "KyGeMatrix3d.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGridAssemblyCells.h"
#include "QorProfileCopyOnSave.h"

namespace {

template <class Dictionary> bool edgeProfPurge(KyDbObjectId recordId)
{
  // The dictionary is opened in the record's own database, so no current database has to be
  // assumed.
  Dictionary styles(recordId.database());
  return styles.isValid() && qorPurgeDictionaryRecord(styles, recordId) == Kymo::eOk;
}

/// Where the edge's profile stands at the point: across the edge, its x
/// along the object's depth, its insertion point on the edge nearest the point.
KyGeMatrix3d edgeProfPlacement(const QorDbGridAssembly& assembly, const QorGridAssemblyEdge& edge,
                               const KyGePoint3d& pickPoint)
{
  KyGeMatrix3d ecs;
  assembly.getEcs(ecs);
  // The pick point is brought into the object's coordinates, because the edge curve is defined
  // there.
  const KyGePoint3d local = KyGePoint3d(pickPoint).transformBy(ecs.inverse());
  // The grid lies in the object's XZ plane; the curve's y is the object's Z.
  const KyGeCurve2d& curve = *edge.curve();
  // Leaving out local.y projects the pick onto the grid plane before the nearest curve point is
  // sought.
  const double param = curve.paramOf(curve.closestPointTo(KyGePoint2d(local.x, local.z)));
  std::vector<KyGeVector2d> derivatives;
  const KyGePoint2d near = curve.evalPoint(param, 1, derivatives);
  KyGeVector2d along = derivatives.empty() ? KyGeVector2d::kXAxis : derivatives.front();
  // A zero vector has no direction to normalize, so the X axis stands in for it.
  if (along.isZeroLength())
    along = KyGeVector2d::kXAxis;
  along.normalize();
  const KyGeVector3d z(along.x, 0.0, along.y);
  // This is the edge direction turned by a quarter in the XZ plane, which keeps the system
  // right-handed. For an edge along (1, 0), z is (1, 0, 0) and y is (0, 0, 1); with x as (0, 1,
  // 0), x cross y gives z.
  const KyGeVector3d y(-along.y, 0.0, along.x);
  KyGeMatrix3d across;
  across.setCoordSystem(KyGePoint3d(near.x, 0.0, near.y), KyGeVector3d::kYAxis, y, z);
  // Applied right to left: profile coordinates go to the object's first, then through the ecs to
  // the world.
  return ecs * across;
}

/// The profile the edge is drawn with: its own, else its member's in the
/// definition and set in force.
KyDbObjectId edgeProfDefinition(const QorDbGridAssembly& assembly, const QorGridAssemblyEdge& edge)
{
  if (!edge.profileDefId().isNull())
    return edge.profileDefId();
  const QorGeGridAssemblyDef* definition = assembly.gridDefinition();
  const QorGaComponentSet* set = assembly.componentSet();
  // Declared at function level so that the style stays open while definition and set, which come
  // from it, are still in use below.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  if (!definition) {
    style.emplace(assembly.styleId(), KyDbOpenMode::eForRead);
    if (!*style)
      return {};
    // Both pointers are replaced together, so the member is looked up in a set and a definition
    // from the same source.
    definition = (*style)->gridDefinition();
    set = (*style)->componentSet();
  }
  const QorGeNestedGridEdgeDef* member =
      definition && set ? edge.edgeComponent(*set, *definition) : nullptr;
  return member ? member->profileDefId() : KyDbObjectId();
}

} // namespace

bool QorUiGridAssemblyEdgeProfEditorCmdHandler::canCreateEditor()
{
  // The cast also fails when there is no new editor, as in the modes other than begin.
  auto* editor = QorDbGridAssemblyEdgeProfileEditor::cast(newEditor.get());
  if (!editor)
    return false;
  editor->setEdge(edge);
  editor->setEditPoint(pickPoint);
  KyDbOpenGuard<QorDbGridAssembly> assembly(editedObject, KyDbOpenMode::eForRead);
  const QorGridAssemblyEdge* shown =
      assembly ? assembly->findEdgeByMarker(static_cast<int>(edge)) : nullptr;
  const KyDbObjectId profile = shown ? edgeProfDefinition(*assembly, *shown) : KyDbObjectId();
  // The placement needs the curve and the component needs the profile, so both are checked before
  // either is built.
  if (!shown || !shown->curve() || profile.isNull())
    return false;
  std::unique_ptr<QorProfileDefEditorComponent> component =
      qorNewProfileEditComponent(profile, edgeProfPlacement(*assembly, *shown, pickPoint));
  if (!component)
    return false;
  // Gives the reported id its starting value, the assembly's style. rememberResult() reads that
  // property from the editor before the edit ends, and purgeResult() looks the id up among the
  // styles.
  editor->setReportedId(assembly->styleId());
  editor->editor()->setEditedObjectId(editedObject);
  return editor->editor()->addComponent(std::move(component)) == Kymo::eOk;
}

bool QorUiGridAssemblyEdgeProfEditorCmdHandler::prepareProfileCopy()
{
  // The short circuit keeps the copy, and its question for a name, out of the other modes.
  return mode != kSaveAsNew || qorPrepareProfileCopy(*this);
}

// Runs in the canSave and canDiscard steps because finishSave and finishDiscard need the id
// afterwards. On failure the noted id is left unchanged.
bool QorUiGridAssemblyEdgeProfEditorCmdHandler::rememberResult()
{
  KyDbOpenGuard<QorDbGridAssemblyEdgeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return false;
  mResultId = editor->reportedId();
  return true;
}

bool QorUiGridAssemblyEdgeProfEditorCmdHandler::purgeResult()
{
  if (mResultId.isNull())
    return false;
  // The class pointer is carried out of the block so that the assembly is closed again before the
  // purge starts.
  const KyRxClass* cls = nullptr;
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(editedObject, KyDbOpenMode::eForRead);
    if (!assembly)
      return false;
    cls = assembly->isA();
  }
  // Classes are compared for identity, so an object of a class derived from one of these three
  // matches none and gives false.
  if (cls == QorDbCurtainWallLayout::desc())
    return edgeProfPurge<QorDictCurtainWallLayoutStyle>(mResultId);
  if (cls == QorDbCurtainWallUnit::desc())
    return edgeProfPurge<QorDictCurtainWallUnitStyle>(mResultId);
  if (cls == QorDbWindowAssembly::desc())
    return edgeProfPurge<QorDictWindowAssemblyStyle>(mResultId);
  return false;
}

// The handler lives for one call, so a noted id does not carry over to the next. Edge and pick
// point matter for a begin, where canCreateEditor() reads them.
bool qorGaRunEdgeProfileHandler(KyDbObjectId id, int mode, std::uint32_t edge,
                                const KyGePoint3d& pickPoint)
{
  QorUiGridAssemblyEdgeProfEditorCmdHandler handler;
  handler.editedObject = id;
  handler.mode = mode;
  handler.edge = edge;
  handler.pickPoint = pickPoint;
  if (mode == QorUiInplaceEditorCommandHandler::kBegin)
    handler.newEditor = std::make_unique<QorDbGridAssemblyEdgeProfileEditor>();
  return handler.run();
}
