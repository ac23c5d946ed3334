// QorDbEntity.cpp - the family's entity root: relation-graph reactions,
// filing, subentities and the curve queries through a temporary curve.
#include "QorDbEntity.h"

#include "QorConnectionGraph.h"

#include "QorInplaceEditor.h"

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbHighlight.h"
#include "KyDbQdfFiler.h"
#include "KyGeTol.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGripManager.h"
#include "QorObjRelGraph.h"
#include "QorOsnapSolutionCache.h"

namespace {
constexpr unsigned kEntityClassIdText = 13286;
// The relation kinds under which the entity hears of its owner and its parts.
constexpr int kDisplayReferrer = 0;
// For a modified message this kind is treated like kOwner, but for an erase it only causes a
// redraw, while kOwner erases this entity as well.
constexpr int kLocationReferrer = 2;
constexpr int kOwner = 4;
constexpr int kOwned = 5;

KyRxObject* createEntity()
{
  return new QorDbEntity;
}

// The open mode is raised for a change and lowered again afterwards.
class QorWriteUpgrade {
public:
  // The constructor tries the upgrade at once and keeps its status, so callers must ask writable()
  // before they change the object.
  explicit QorWriteUpgrade(KyDbObject* object) : mObject(object), mStatus(object->upgradeOpen()) {}
  ~QorWriteUpgrade()
  {
    // Only an upgrade made here is taken back. After eWasOpenForWrite the object was already open
    // for writing, and whoever opened it still needs that mode.
    if (mStatus == Kymo::eOk)
      mObject->downgradeOpen();
  }
  // A copy would hold the same eOk status and lower the open mode a second time.
  QorWriteUpgrade(const QorWriteUpgrade&) = delete;
  QorWriteUpgrade& operator=(const QorWriteUpgrade&) = delete;
  /// Write-open now (upgraded, or it was already).
  bool writable() const { return mStatus == Kymo::eOk || mStatus == Kymo::eWasOpenForWrite; }
  Kymo::ErrorStatus status() const { return mStatus; }

private:
  KyDbObject* mObject;
  Kymo::ErrorStatus mStatus;
};
} // namespace

KYRX_DEFINE_MEMBERS_DXF(QorDbEntity, KyDbCurve, 21, 0, 893, createEntity, "QOR_ENTITY",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbEntity, KyDbCurve, gQorCoreModule, -1, 13361);

QorDbEntity::QorDbEntity() : QorDbEntity(true)
{
  setImp(std::make_unique<QorImpEnt>());
}

// Sets no implementation object. impEnt() is an unchecked static_cast, so a derived class must set
// one derived from QorImpEnt before any forwarding method runs.
QorDbEntity::QorDbEntity(bool) {}

QorDbEntity::~QorDbEntity() = default;

const KyRxClass* QorDbEntity::impBaseClass() const
{
  return QorImpEnt::desc();
}

std::string& QorDbEntity::defaultLayerKey(std::string& key) const
{
  // The caller's string is emptied and handed back by reference, so nothing it held before can
  // pass for a key.
  key.clear();
  return key;
}

Kymo::ErrorStatus QorDbEntity::styleId(KyDbObjectId& id) const
{
  return impEnt()->styleId(id);
}

namespace {

/// The edge paths of the entity at each marker.
std::vector<KyDbFullSubentPath> edgePathsAt(const KyDbEntity& entity,
                                            const std::vector<int>& markers)
{
  std::vector<KyDbFullSubentPath> all;
  for (int marker : markers) {
    std::vector<KyDbFullSubentPath> paths;
    // A marker that gives no paths is skipped, and the others still count. The results go into a
    // fresh vector each time, as getSubentPathsAtGsMarker() appends to what it is given.
    if (entity.getSubentPathsAtGsMarker(KyDbSubentId::kEdgeSubentType, marker, paths) == Kymo::eOk)
      all.insert(all.end(), paths.begin(), paths.end());
  }
  return all;
}

} // namespace

void QorDbEntity::highlightSubentities(const std::vector<int>& markers) const
{
  for (const KyDbFullSubentPath& path : edgePathsAt(*this, markers))
    kydbHighlight(*this, path);
}

void QorDbEntity::unhighlightSubentities(const std::vector<int>& markers) const
{
  for (const KyDbFullSubentPath& path : edgePathsAt(*this, markers))
    kydbUnhighlight(*this, path);
}

Kymo::ErrorStatus QorDbEntity::getStyleReferences(std::vector<int>& flags,
                                                  KyDbObjectIdArray& ids) const
{
  return impEnt()->getStyleReferences(flags, ids);
}

Kymo::ErrorStatus QorDbEntity::getCachedExtents(KyGeBoundBlock3d& extents) const
{
  return impEnt()->getCachedExtents(extents);
}

std::unique_ptr<KyDbEntity> QorDbEntity::createSubentity(int index, int type) const
{
  return impEnt()->createSubentity(index, type);
}

Kymo::ErrorStatus QorDbEntity::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  return impEnt()->getLocalExtents(extents);
}

Kymo::ErrorStatus QorDbEntity::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  return impEnt()->setLocalExtents(extents, flags);
}

Kymo::ErrorStatus QorDbEntity::getWorldExtents(KyGeBoundBlock3d& extents) const
{
  return impEnt()->getWorldExtents(extents);
}

std::unique_ptr<KyDbCurve> QorDbEntity::createCurve() const
{
  return impEnt()->createCurve();
}

void QorDbEntity::regenHook()
{
  impEnt()->regenHook();
}

Kymo::ErrorStatus QorDbEntity::copyImpFrom(const QorDbEntity* other)
{
  if (!other)
    return Kymo::eInvalidInput;
  // When the copy fails, the owner and the cached matrices are left as they were; both are touched
  // only after success.
  if (auto es = imp()->copyFrom(other->imp()); es != Kymo::eOk)
    return es;
  imp()->setOwnerObject(this);
  dropMatrixCaches();
  return Kymo::eOk;
}

// A field added here must also be tested in dropEmptyExtras(), or its value is lost as soon as the
// other fields are empty.
struct QorDbEntity::Extras {
  KyDbObjectId copiedFrom;
  KyDbObjectId substitute;
  std::unique_ptr<KyGeMatrix3d> ecs;
  std::unique_ptr<KyGeMatrix3d> inverse;
  std::unique_ptr<QorOsnapSolutionCache> osnapCache;
  bool osnapCacheOff = false;
};

QorDbEntity::Extras& QorDbEntity::extras() const
{
  // Const methods can get here because mExtras is mutable. The reference returned is good only
  // until dropEmptyExtras() frees the struct.
  if (!mExtras)
    mExtras = std::make_unique<Extras>();
  return *mExtras;
}

void QorDbEntity::dropEmptyExtras() const
{
  // osnapCacheOff counts as content: without that test, switching the cache off on an entity with
  // no other extras would be forgotten at once.
  if (mExtras && mExtras->copiedFrom.isNull() && mExtras->substitute.isNull() && !mExtras->ecs &&
      !mExtras->inverse && !mExtras->osnapCache && !mExtras->osnapCacheOff)
    mExtras.reset();
}

QorOsnapSolutionCache* QorDbEntity::osnapCache() const
{
  Extras& more = extras();
  if (more.osnapCacheOff)
    return nullptr;
  if (!more.osnapCache)
    more.osnapCache = std::make_unique<QorOsnapSolutionCache>();
  return more.osnapCache.get();
}

void QorDbEntity::setOsnapCacheEnabled(bool on)
{
  Extras& more = extras();
  // On an entity without extras, off creates the struct and keeps it for the flag alone; a later
  // on clears the flag, and dropEmptyExtras() frees the struct again.
  more.osnapCacheOff = !on;
  if (!on)
    more.osnapCache.reset();
  dropEmptyExtras();
}

void QorDbEntity::clearOsnapCache() const
{
  if (mExtras && mExtras->osnapCache)
    mExtras->osnapCache->clear();
}

KyDbObjectId QorDbEntity::copiedFrom() const
{
  return mExtras ? mExtras->copiedFrom : KyDbObjectId();
}

KyDbObjectId QorDbEntity::substituteObjectId() const
{
  return mExtras ? mExtras->substitute : KyDbObjectId();
}

void QorDbEntity::setSubstituteObjectId(KyDbObjectId id)
{
  // Setting a null id is how the substitute is removed; the struct then goes too, unless another
  // field still holds something.
  extras().substitute = id;
  dropEmptyExtras();
}

const KyGeMatrix3d* QorDbEntity::ecsMatrix() const
{
  // The heap slot keeps the returned address stable while getEcs() refills it on each call. A
  // caller's pointer therefore sees later values, and it dangles once dropMatrixCaches() has run.
  std::unique_ptr<KyGeMatrix3d>& cache = extras().ecs;
  if (!cache)
    cache = std::make_unique<KyGeMatrix3d>();
  getEcs(*cache);
  return cache.get();
}

const KyGeMatrix3d* QorDbEntity::inverseEcsMatrix() const
{
  // The inverse is taken by value from a freshly filled ecsMatrix(), so this call also creates or
  // refreshes the ecs slot.
  const KyGeMatrix3d inverse = ecsMatrix()->inverse();
  std::unique_ptr<KyGeMatrix3d>& cache = extras().inverse;
  if (!cache)
    cache = std::make_unique<KyGeMatrix3d>();
  *cache = inverse;
  return cache.get();
}

void QorDbEntity::dropMatrixCaches() const
{
  if (!mExtras)
    return;
  mExtras->ecs.reset();
  mExtras->inverse.reset();
  dropEmptyExtras();
}

Kymo::ErrorStatus QorDbEntity::recordGraphicsOnlyModified()
{
  // The mark lasts until the next subOpen() or until the entity is filed out; subClose() reads it
  // to tell a redraw from a change of data.
  mGraphicsOnlyModified = true;
  return recordGraphicsModified(true);
}

// ---- relation-graph messages ----

Kymo::ErrorStatus QorDbEntity::message(const KyDbObject* sender, int messageKind, int relationKind)
{
  int status = 0;
  if (messageKind == QorObjRelGraph::kModified) {
    if (relationKind == kDisplayReferrer)
      return relatedObjectModified(sender);
    if (relationKind == kLocationReferrer || relationKind == kOwner)
      return ownerModified(sender);
    if (relationKind == kOwned)
      return ownedModified(sender);
  } else if (messageKind == QorObjRelGraph::kErased || messageKind == QorObjRelGraph::kUnErased) {
    // kErased and kUnErased share this branch and differ in this flag only. With relation kind 4,
    // kErased calls ownerErased() with true and kUnErased with false; kinds 0 and 2 redraw in both
    // cases.
    const bool erasing = messageKind == QorObjRelGraph::kErased;
    if (relationKind == kDisplayReferrer || relationKind == kLocationReferrer)
      return relatedObjectModified(sender);
    if (relationKind == kOwner)
      return ownerErased(sender, erasing, status);
    if (relationKind == kOwned)
      return ownedErased(sender, erasing);
  }
  // Reached by a message kind or relation kind not matched above. It is traced when diagnostics
  // are on, and the sender gets eOk either way.
  if (QorObjRelGraph::diagnostics()) {
    QorObjRelGraph::traceMessage(this, sender, messageKind, relationKind);
    kyutPrintf(" ** BOUNCED ** ");
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::relatedObjectModified(const KyDbObject*)
{
  if (isErased())
    return Kymo::eNotImplemented;
  // The upgrade lives to the end of the function, so the change is recorded while the entity is
  // write-open, and the mode is lowered only after the result is known.
  const QorWriteUpgrade upgrade(this);
  if (upgrade.writable())
    return recordGraphicsModified(true);
  // Any other refusal goes back to the sender, unlike in ownerModified(), which answers eOk when
  // it can't get write access.
  if (upgrade.status() != Kymo::eWasOpenForNotify)
    return upgrade.status();
  // Still notifying: it can't change now, so it is only drawn anew.
  regenHook();
  return kydbQueueForRegen({objectId()});
}

Kymo::ErrorStatus QorDbEntity::ownerModified(const KyDbObject*)
{
  if (isErased())
    return Kymo::eOk;
  const QorWriteUpgrade upgrade(this);
  return upgrade.writable() ? recordGraphicsModified(true) : Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::ownerErased(const KyDbObject*, bool erasing, int& status)
{
  // An erased entity has nothing left to do when its owner is erased, but it must go on when the
  // owner is unerased, since erase(false) is what brings it back.
  if (isErased() && erasing)
    return Kymo::eOk;
  const QorWriteUpgrade upgrade(this);
  if (!upgrade.writable())
    return Kymo::eOk;
  const Kymo::ErrorStatus es = erase(erasing);
  // 2 stands for erased and 3 for unerased. It is set whatever erase() returned, and the early
  // returns leave the caller's value alone.
  status = erasing ? 2 : 3;
  return es;
}

Kymo::ErrorStatus QorDbEntity::ownedModified(const KyDbObject*)
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::ownedErased(const KyDbObject*, bool)
{
  return Kymo::eOk;
}

// ---- the host's protocol ----

Kymo::ErrorStatus QorDbEntity::subOpen(KyDbOpenMode mode)
{
  // Each open starts with the mark down, so a redraw recorded in an earlier session can't hide a
  // change made in this one.
  mGraphicsOnlyModified = false;
  return KyDbCurve::subOpen(mode);
}

Kymo::ErrorStatus QorDbEntity::subClose()
{
  if (auto es = KyDbCurve::subClose(); es != Kymo::eOk)
    return es;
  // Taken before setNotNew(), because the relation graph and the connection report below still
  // need to know that the entity was new. An entity in no drawing, or not open for writing, stays
  // new.
  const bool isNew = isNewObject() && database() && isWriteEnabled();
  if (isNew) {
    setNotNew();
    subSetDatabaseDefaults(database());
  }
  mCopiedByCopyFiler = false;
  if (isNew || referencesChanged())
    updateRelationGraph();
  // A session marked by recordGraphicsOnlyModified() passes false as the last argument. The snap
  // cache below is cleared even then, as that test doesn't look at the mark.
  qorReportConnectionChange(*this, isNew,
                            isModified() && isWriteEnabled() && !mGraphicsOnlyModified);
  if (isModified() && isWriteEnabled() && mExtras) {
    // A change may move the snap points before the next draw (a script, a
    // frozen layer): no cached answer outlives it.
    if (mExtras->osnapCache)
      mExtras->osnapCache->clear();
    // The link to the source of a copy ends with the first close after a change; if it was the
    // last thing held, the extras go with it.
    mExtras->copiedFrom = KyDbObjectId();
    dropEmptyExtras();
  }
  return Kymo::eOk;
}

void QorDbEntity::subSetDatabaseDefaults(KyDbDatabase* database)
{
  KyDbCurve::subSetDatabaseDefaults(database);
  // The host's defaults are applied in either case, but the implementation object is changed only
  // under write access.
  if (isWriteEnabled())
    imp()->setDatabaseDefaults(database);
}

Kymo::ErrorStatus QorDbEntity::subErase(bool erasing)
{
  QorAppEditorServices* services = QorCoreServices::editorServices();
  // While the services report this state for the drawing, the id is handed to them as pending and
  // the host's erase is not reached. Without services the erase goes straight on.
  if (services && services->documentStateK(database())) {
    services->addPendingObject(objectId());
    return Kymo::eInvalidInput;
  }
  return KyDbCurve::subErase(erasing);
}

Kymo::ErrorStatus QorDbEntity::audit(KyDbAuditInfo* info)
{
  // The host's status is dropped, so the result tells only how auditParts() went. An entity
  // outside a drawing has its parts left out and gives eOk.
  KyDbCurve::audit(info);
  return database() ? auditParts(info) : Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::applyPartialUndo(KyDbQdfFiler* undoFiler, const KyRxClass* cls)
{
  return cls ? KyDbCurve::applyPartialUndo(undoFiler, cls) : Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::getClassID(GUID& classId) const
{
  // One static serves all calls of this method, so a derived class needs an override with its own
  // static and text id to answer with another id.
  static GUID cached{};
  return qorCachedClassId(cached, kEntityClassIdText, true, classId);
}

namespace {
constexpr unsigned kConnectedObjectLabel = 14956;
constexpr unsigned kConnectedObjectsLabel = 14957;
constexpr unsigned kNoneText = 14958;

/// What the entity's connection components meet, one line each; nothing
/// for an entity that offers none.
void describeConnections(const QorDbEntity& entity, QorDesc& list)
{
  if (entity.connectionComponentCount() <= 0)
    return;
  std::vector<KyDbObjectId> ids;
  QorCgGraphMgr::getConnectedObjects(ids, &entity, nullptr, false);
  // An entity with components but no neighbours still gets one line, "None"; with three connected
  // objects it gets three lines and no "None".
  if (ids.empty())
    list.addText(qorCoreLabel(kConnectedObjectsLabel, "Connected objects"),
                 qorCoreLabel(kNoneText, "None"));
  for (KyDbObjectId id : ids)
    list.addEntity(qorCoreLabel(kConnectedObjectLabel, "Connected object"), id);
}
} // namespace

void QorDbEntity::list() const
{
  KyDbCurve::list();
  QorDescListCmd description;
  describe(description);
  describeConnections(*this, description);
  kyutPrintf("\n");
}

KyDbEntity* QorDbEntity::subentPtr(const KyDbFullSubentPath& path) const
{
  // Ownership passes to the caller, who must delete the result; it is null when the implementation
  // object makes no subentity for the path.
  return createSubentity(path.subentId.index, path.subentId.type).release();
}

Kymo::ErrorStatus
QorDbEntity::getSubentPathsAtGsMarker(int, std::intptr_t gsMark,
                                      std::vector<KyDbFullSubentPath>& paths) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  KyDbFullSubentPath path;
  path.objectIds.push_back(objectId());
  // The requested type is ignored and the marker becomes the edge's index, so marker 7 gives edge
  // 7, which getGsMarkersAtSubentPath() turns back into 7. The cast to int limits markers to that
  // range.
  path.subentId = {KyDbSubentId::kEdgeSubentType, static_cast<int>(gsMark)};
  paths.push_back(path);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::getGsMarkersAtSubentPath(const KyDbFullSubentPath& path,
                                                        std::vector<std::intptr_t>& markers) const
{
  // The test relies on the subentity types being numbered in sequence from face to vertex. Other
  // types add no marker but still return eOk, and the path's object ids are not compared with this
  // entity.
  if (path.subentId.type >= KyDbSubentId::kFaceSubentType &&
      path.subentId.type <= KyDbSubentId::kVertexSubentType)
    markers.push_back(path.subentId.index);
  return Kymo::eOk;
}

// ---- filing ----

Kymo::ErrorStatus QorDbEntity::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qdfOutEntity(filer, kQorSubObjectHeadVersion);
}

Kymo::ErrorStatus QorDbEntity::qdfInFields(KyDbQdfFiler* filer)
{
  return qdfInEntity(filer, QorDbEntity::desc());
}

Kymo::ErrorStatus QorDbEntity::qdfOutEntity(KyDbQdfFiler* filer, std::int16_t head) const
{
  if (auto es = qdfOutFamily(filer, head); es != Kymo::eOk)
    return es;
  // Once the data is filed out the mark is down, so if the entity is still modified and
  // write-open, subClose() reports a change even when a graphics-only one was recorded before.
  mGraphicsOnlyModified = false;
  const KyDb::FilerType type = filer->filerType();
  // This trailing id exists for these two filer types alone. qdfInEntity() must test the same two,
  // or it would read an id that was never written or leave one unread.
  if (type == KyDb::kCopyFiler || type == KyDb::kDeepCloneFiler)
    filer->writeSoftPointerId(objectId());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbEntity::qdfInEntity(KyDbQdfFiler* filer, const KyRxClass* level)
{
  if (auto es = qdfInFamily(filer, level); es != Kymo::eOk)
    return es;
  const KyDb::FilerType type = filer->filerType();
  if (type == KyDb::kCopyFiler || type == KyDb::kDeepCloneFiler) {
    // This creates the extras, so the block below runs for every copy; if the id read is null and
    // nothing else is held, dropMatrixCaches() frees them again.
    filer->readSoftPointerId(&extras().copiedFrom);
    mCopiedByCopyFiler = type == KyDb::kCopyFiler;
  }
  // Most objects read hold no extras, and so no caches to drop.
  if (mExtras) {
    // This empties the snap cache but keeps the object, so extras that hold one survive the
    // dropEmptyExtras() call inside dropMatrixCaches().
    clearOsnapCache();
    dropMatrixCaches();
  }
  // Undo, reload and copies keep the in-place editor table in step with the
  // marks, which only overrides carry; an undo may also take a mark away.
  if ((overrides() || type == KyDb::kUndoFiler) && filer->filerStatus() == Kymo::eOk)
    qorReenterInplaceEditorEntry(this, type == KyDb::kUndoFiler);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbEntity::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  // The refusal comes before the host's fields, so nothing of the entity has been written when
  // eNotImplemented goes back.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbEntity", kCurrentVersion);
  dxfOutParts(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbEntity::dxfInFields(KyDbDxfFiler* filer)
{
  markDxfReading(filer);
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Without this, subClose() could take the entity for a new one and apply the drawing's defaults
  // over what was just read.
  setNotNew();
  std::int16_t version = 0;
  // A version that can't be read ends the method here, before setVersion() and before any part is
  // read.
  if (auto es = qorDxfInVersion(filer, "QorDbEntity", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return dxfInParts(filer);
}

Kymo::ErrorStatus qorOpenEntity(QorDbEntity*& entity, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased)
{
  return qorOpenFamilyObject(entity, id, mode, openErased);
}

// ---- the grip protocol ----

// The grips made keep the entity's id only; collecting them changes nothing of it.
Kymo::ErrorStatus QorDbEntity::getGripPoints(KyDbGripDataArray& grips, double viewUnitSize,
                                             int gripSize, const KyGeVector3d& viewDirection,
                                             int bitFlags) const
{
  // Without a grip manager the caller gets eNotApplicable and the grip array stays as it was
  // passed in.
  QorGripManager* manager = qorGripManager();
  return manager ? manager->getGripPoints(const_cast<QorDbEntity*>(this), grips, viewUnitSize,
                                          gripSize, viewDirection, bitFlags)
                 : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorDbEntity::moveGripPointsAt(const std::vector<void*>& appData,
                                                const KyGeVector3d& offset)
{
  QorGripManager* manager = qorGripManager();
  return manager ? manager->moveGripPointsAt(this, appData, offset) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorDbEntity::getStretchPoints(std::vector<KyGePoint3d>& points) const
{
  QorGripManager* manager = qorGripManager();
  return manager ? manager->getStretchPoints(const_cast<QorDbEntity*>(this), points)
                 : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorDbEntity::moveStretchPointsAt(const std::vector<int>& indices,
                                                   const KyGeVector3d& offset)
{
  QorGripManager* manager = qorGripManager();
  return manager ? manager->moveStretchPointsAt(this, indices, offset) : Kymo::eNotApplicable;
}

void QorDbEntity::dragStatus(int status) const
{
  // There is no status to return here, so without a manager the notice is simply dropped.
  if (QorGripManager* manager = qorGripManager())
    manager->dragStatus(this, status);
}

void QorDbEntity::gripStatus(int status) const
{
  if (QorGripManager* manager = qorGripManager())
    manager->gripStatus(this, status);
}
