// QorDbDispRepMvBlockRef.cpp - the display of multi-view block references:
// the view code in the reference's frame, the blocks of that view with
// their attributes, attribute grips and the placeholder.
#include "QorDbDispRepMvBlockRef.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPoint.h"
#include "KyDbSymbolTable.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRepMaskBlockRef.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorVersionLevelFiling.h"

// Shows a multi-view block reference by picking the blocks of its definition that suit the
// direction of view, and puts attribute grips and node snaps where those blocks appear. Drawing,
// grips and snaps take the same path: find the definition's part for this representation's object
// id, turn the view into a code in the reference's frame, then visit the view definitions that are
// on for that code. All of them place a block with blockTransform, which keeps the three in step.
// beginDraw opens the definition, drawGeometry uses it and endDraw closes it, while the grip and
// snap methods open it for themselves.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMvBlockRef, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMvBlockRef; }, "QOR_DISP_REP_MVBLOCK_REF",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMvBlockRefModel, QorDbDispRepMvBlockRef, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMvBlockRefModel; },
    "QOR_DISP_REP_MVBLOCK_REF_MODEL", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataMvBlockRef, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataMvBlockRef; })
QOR_CLASS_INFO(QorDbDispRepMvBlockRef, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepMvBlockRefModel, QorDbDispRepMvBlockRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataMvBlockRef, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepMvBlockRef, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepMvBlockRefModel, QorDbDispRepMvBlockRef)

namespace {

/// The view codes in the order their directions are tried.
struct ViewDirection {
  // A unit vector in the reference's own frame, pointing from the viewer towards the object. The
  // top view therefore has (0, 0, -1): the viewer is above and looks down.
  KyGeVector3d looking;
  int code;
};
const ViewDirection kViewDirections[] = {
    {KyGeVector3d(0, 0, 1), kQorMvViewBottom}, {KyGeVector3d(0, 0, -1), kQorMvViewTop},
    {KyGeVector3d(-1, 0, 0), kQorMvViewRight}, {KyGeVector3d(1, 0, 0), kQorMvViewLeft},
    {KyGeVector3d(0, 1, 0), kQorMvViewFront},  {KyGeVector3d(0, -1, 0), kQorMvViewBack}};

/// The drawing's attribute display mode: 0 none, 1 those not invisible, 2 all.
int attributeMode(const KyDbObject& object)
{
  // A reference that is in no database yet takes the mode of the host's working database. With
  // neither of them the mode is 1, which hides just the invisible attributes.
  const KyDbDatabase* database = object.database();
  if (!database && hostApplicationServices())
    database = hostApplicationServices()->workingDatabase();
  return database ? database->attmode() : 1;
}

bool isShown(const QorMvBlockAttribute& attribute, int mode)
{
  return mode == 2 || (mode == 1 && !attribute.attribute()->isInvisible());
}

// Snaps to points within the blocks answer the modes with this bit.
constexpr int kNodeSnapBit = 4;

/// The reference's frame, without its scale.
KyGeMatrix3d ecsOf(const QorDbMvBlockRef& reference)
{
  KyGeMatrix3d ecs;
  reference.getEcs(ecs);
  return ecs;
}

/// Where the block of the view instance is drawn: the frame, moved by the
/// offset, then scaled.
KyGeMatrix3d blockTransform(const QorDbMvBlockRef& reference,
                            const QorMvBlockViewInstance* instance)
{
  // The offset is multiplied in before the scale, so it counts in unscaled units of the frame.
  // With offset (3, 0, 0) and scale 2, the block's point (1, 0, 0) lands at 1 * 2 + 3 = 5 along
  // the frame's x axis.
  KyGeMatrix3d transform = ecsOf(reference);
  if (instance && !instance->offset().isZeroLength())
    transform *= KyGeMatrix3d::translation(instance->offset());
  return transform * qorBlockRefScaling(reference);
}

/// Lines with breaks show as multiline texts, rebuilt while the reference
/// asks for it (once, by the first instance drawn); every attribute goes to
/// one of the lists, the block's drawing leaving out those not shown.
void collectAttributeTexts(const QorDbMvBlockRef& reference, const QorMvBlockViewInstance& instance,
                           std::vector<const KyDbEntity*>& texts,
                           std::vector<const KyDbEntity*>& mtexts)
{
  // The flag is read once, before the loop, so all attributes of this instance are treated alike;
  // it is cleared only after the last of them.
  const bool refresh = reference.data()->mtextRefreshFlag();
  const int mode = attributeMode(reference);
  for (int a = 0; a < instance.attributeCount(); ++a) {
    QorMvBlockAttribute& attribute = *instance.attributeAt(a);
    if (refresh && isShown(attribute, mode)) {
      std::string text = attribute.attribute()->textString();
      // Trailing blanks and line ends go first, so that a text merely ending in a line break still
      // counts as a single line. For a text of blanks alone the search gives npos, npos + 1 wraps
      // to 0, and the whole text is erased.
      text.erase(text.find_last_not_of(" \t\r\n") + 1);
      if (text.find("\r\n") != std::string::npos || text.find("\\mt") != std::string::npos)
        attribute.updateMText();
      else
        attribute.clearMText();
    }
    if (attribute.mtext())
      mtexts.push_back(attribute.mtext());
    else
      texts.push_back(attribute.attribute());
  }
  reference.data()->setMTextRefreshFlag(false);
}

} // namespace

const KyRxClass* QorDbDispRepMvBlockRef::objectClass() const
{
  return QorDbMvBlockRef::desc();
}

Kymo::ErrorStatus QorDbDispRepMvBlockRef::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepMvBlockRefModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(2, name);
}

int QorDbDispRepMvBlockRef::viewCode(const QorStreamKymo* stream, const KyGeMatrix3d& ecs)
{
  // With neither a stream nor an editor the viewer stays on the z axis, which gives the top view
  // for a reference lying in the world plane.
  KyGeVector3d towardsViewer = KyGeVector3d::kZAxis;
  KyGeMatrix3d frame = ecs;
  if (stream) {
    stream->viewDirection(towardsViewer);
    // While drawing, the reference may itself sit under an outer transform. Taking that into the
    // frame makes the code depend on how the reference finally lies to the viewer.
    frame = stream->modelTransform() * ecs;
  } else if (QorAppEditorServices* editor = QorCoreServices::editorServices()) {
    editor->currentViewDirection(towardsViewer);
  }
  KyGeVector3d looking = -towardsViewer;
  // The inverse takes the world direction into the reference's coordinates. For a reference turned
  // 90 degrees about z, a viewer looking along world (0, 1, 0) looks along (1, 0, 0) in the frame,
  // so the left view is shown and not the front one.
  looking.transformBy(frame.inverse());
  if (looking.isZeroLength())
    return kQorMvViewOther;
  // The table holds unit vectors and a scale in the frame changes the length, so the direction
  // must be normalized before it is compared. An oblique direction matches no entry and gives
  // kQorMvViewOther.
  looking.normalize();
  for (const ViewDirection& direction : kViewDirections)
    if (looking.isEqualTo(direction.looking))
      return direction.code;
  return kQorMvViewOther;
}

Kymo::ErrorStatus QorDbDispRepMvBlockRef::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMvBlockRef&>(*base);
  // Both pointers are cleared before the first return, because drawGeometry and endDraw tell from
  // null that there is nothing to draw or close.
  data.reference = nullptr;
  data.definition = nullptr;
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  const Formix::Body* body = nullptr;
  bool intersect = false;
  // This return comes before the definition is opened, so a skipped pass leaves nothing to close.
  if (qorSkipsQuickOsnapPass(stream, body, intersect))
    return kSkipQuickOsnap;
  const auto* reference = QorDbMvBlockRef::cast(stream->currentObject());
  if (!reference)
    return Kymo::eInvalidInput;
  KyDbObjectId definitionId;
  reference->definitionId(definitionId);
  if (QorDbMvBlockDef::open(data.definition, definitionId, KyDbOpenMode::eForRead) != Kymo::eOk) {
    data.definition = nullptr;
    return Kymo::eInvalidInput;
  }
  // Set last, once the definition is open: a reference in the data means the definition is there
  // as well.
  data.reference = reference;
  return Kymo::eOk;
}

int QorDbDispRepMvBlockRef::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMvBlockRef&>(*base);
  if (!data.reference || !data.definition)
    return 0;
  const QorMvBlockDispRepDef* part = data.definition->findDispRepDef(objectId());
  if (!part)
    return 0;
  // The code is worked out once, before the loop pushes any block transform onto the stream, since
  // viewCode reads the stream's model transform.
  const int code = viewCode(stream, ecsOf(*data.reference));
  for (int i = 0; i < part->viewDefinitionCount(); ++i) {
    const QorMvBlockViewDefinition& view = *part->viewDefinitionAt(i);
    if (!view.isViewOn(code))
      continue;
    KyDbOpenGuard<KyDbBlockTableRecord> block(view.blockId(), KyDbOpenMode::eForRead);
    if (!block)
      continue;
    // May be null: the block is then drawn without an offset and without attributes, though it
    // gets no grips or node snaps.
    const QorMvBlockViewInstance* instance = data.reference->findViewInstance(view.blockId());
    std::vector<const KyDbEntity*> texts, mtexts;
    if (instance)
      collectAttributeTexts(*data.reference, *instance, texts, mtexts);
    // When the push fails the block is skipped before the pop below, so pushes and pops stay
    // paired.
    if (stream->pushModelTransform(blockTransform(*data.reference, instance)) != Kymo::eOk)
      continue;
    // The attributes and multiline texts hold positions in the block's coordinates, so they have
    // to be drawn before the transform is popped.
    stream->drawBlock(block.get(), texts);
    for (const KyDbEntity* mtext : mtexts)
      stream->drawEntity(mtext, true);
    stream->popModelTransform();
  }
  return 1;
}

void QorDbDispRepMvBlockRef::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMvBlockRef&>(*base);
  // Null when beginDraw failed or skipped the pass. The definition is closed here exactly once,
  // and the pointer is cleared so that a second call finds nothing to close.
  if (data.definition)
    data.definition->close();
  data.definition = nullptr;
  data.reference = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

void QorDbDispRepMvBlockRef::drawPlaceholder(QorStreamKymo* stream)
{
  qorDrawBlockRefPlaceholder(stream);
}

std::vector<QorDbDispRepMvBlockRef::GripAttribute>
QorDbDispRepMvBlockRef::gripAttributes(const QorDbMvBlockRef& reference) const
{
  std::vector<GripAttribute> found;
  const int mode = attributeMode(reference);
  KyDbObjectId definitionId;
  reference.definitionId(definitionId);
  KyDbOpenGuard<QorDbMvBlockDef> definition(definitionId, KyDbOpenMode::eForRead);
  const QorMvBlockDispRepDef* part = definition ? definition->findDispRepDef(objectId()) : nullptr;
  if (mode == 0 || !part)
    return found;
  // No stream exists while grips are computed, so the editor's current view decides which blocks
  // count. The list and its order can therefore change with the view.
  const int code = viewCode(nullptr, ecsOf(reference));
  for (int i = 0; i < part->viewDefinitionCount(); ++i) {
    const QorMvBlockViewDefinition& view = *part->viewDefinitionAt(i);
    const QorMvBlockViewInstance* instance = reference.findViewInstance(view.blockId());
    if (!view.isViewOn(code) || view.noAttributeGrips() || !instance)
      continue;
    const KyGeMatrix3d transform = blockTransform(reference, instance);
    for (int a = 0; a < instance->attributeCount(); ++a)
      if (QorMvBlockAttribute* attribute = instance->attributeAt(a); isShown(*attribute, mode))
        found.push_back({transform, attribute});
  }
  return found;
}

Kymo::ErrorStatus QorDbDispRepMvBlockRef::getGripPoints(QorDbEntity* entity,
                                                        std::vector<KyGePoint3d>& points,
                                                        std::vector<int>&, std::vector<int>&)
{
  const auto* reference = QorDbMvBlockRef::cast(entity);
  if (!reference)
    return Kymo::eOk;
  // The location must stay first: moveGripPointsAt takes index 0 for it and index n for entry n -
  // 1 of gripAttributes.
  points.push_back(reference->location());
  for (const GripAttribute& grip : gripAttributes(*reference))
    points.push_back(
        KyGePoint3d(grip.attribute->attribute()->position()).transformBy(grip.transform));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMvBlockRef::getOsnapPoints(
    QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker, const KyGePoint3d& pickPoint,
    const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
    std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds)
{
  const auto* reference = QorDbMvBlockRef::cast(entity);
  if (!reference || (snapMode & kNodeSnapBit) == 0)
    return Kymo::eOk;
  KyDbObjectId definitionId;
  reference->definitionId(definitionId);
  KyDbOpenGuard<QorDbMvBlockDef> definition(definitionId, KyDbOpenMode::eForRead);
  if (!definition)
    return definition.status();
  const QorMvBlockDispRepDef* part = definition->findDispRepDef(objectId());
  if (!part)
    return Kymo::eOk;
  const int code = viewCode(nullptr, ecsOf(*reference));
  // Holds the latest failure to open a block or a member. The loop goes on after one, so points
  // can be returned along with an error status.
  Kymo::ErrorStatus status = Kymo::eOk;
  for (int i = 0; i < part->viewDefinitionCount(); ++i) {
    const QorMvBlockViewDefinition& view = *part->viewDefinitionAt(i);
    const QorMvBlockViewInstance* instance = reference->findViewInstance(view.blockId());
    if (!view.isViewOn(code) || !instance)
      continue;
    KyDbOpenGuard<KyDbBlockTableRecord> block(view.blockId(), KyDbOpenMode::eForRead);
    if (!block) {
      status = block.status();
      continue;
    }
    const KyGeMatrix3d transform = blockTransform(*reference, instance);
    // Members are read in the block's own coordinates, with an identity matrix passed to family
    // objects; the points found are taken to the drawn place in one step below.
    for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
      std::vector<KyGePoint3d> found;
      KyDbOpenGuard<KyDbEntity> member(it.objectId(), KyDbOpenMode::eForRead);
      if (!member)
        status = member.status();
      else if (const auto* point = KyDbPoint::cast(member.get()))
        found.push_back(point->position());
      else if (const auto* family = QorDbEntity::cast(member.get()))
        family->getOsnapPoints(kQorOsnapNode, selectionMarker, pickPoint, lastPoint, viewTransform,
                               found, geometryIds, KyGeMatrix3d());
      for (KyGePoint3d& at : found)
        points.push_back(at.transformBy(transform));
    }
  }
  return status;
}

Kymo::ErrorStatus QorDbDispRepMvBlockRef::moveGripPointsAt(QorDbEntity* entity,
                                                           const std::vector<int>& indices,
                                                           const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* reference = QorDbMvBlockRef::cast(entity);
  if (!reference)
    return Kymo::eOk;
  // The location grip takes precedence: when it is among the indices, the reference moves and the
  // attribute grips picked with it get no move of their own.
  if (std::find(indices.begin(), indices.end(), 0) != indices.end())
    return reference->setLocation(reference->location() + offset);
  // The same list that getGripPoints used, built before anything is moved, so each index still
  // names the attribute whose grip was picked.
  const std::vector<GripAttribute> grips = gripAttributes(*reference);
  for (const int index : indices) {
    if (index < 1 || index > int(grips.size()))
      continue;
    const GripAttribute& grip = grips[index - 1];
    // Attribute positions are in block coordinates, so the world offset is taken back through the
    // block's transform. With scale 2 and no rotation, a move of (10, 0, 0) becomes (5, 0, 0),
    // which the scale draws as 10 again.
    const KyGeVector3d local = KyGeVector3d(offset).transformBy(grip.transform.inverse());
    if (reference->assertWriteEnabled() != Kymo::eOk)
      return Kymo::eOk;
    KyDbAttribute* attribute = grip.attribute->attributeForWrite();
    // Position and alignment point move by the same amount, which keeps the text's placement
    // relative to its alignment point.
    attribute->setPosition(attribute->position() + local);
    attribute->setAlignmentPoint(attribute->alignmentPoint() + local);
  }
  return Kymo::eOk;
}
