// QorDbDeepCloneTracker.cpp - paths of block references carried through a
// deep clone, and the relation graph told of the objects that hold them.
#include "QorDbDeepCloneTracker.h"

#include <algorithm>

#include "KyDbIdMapping.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbGeo.h"
#include "QorDbRefContext.h"
#include "QorDbRefIdXlateFiler.h"
#include "QorFlatHash.h"
#include "QorGenericDbObject.h"
#include "QorObjRelGraph.h"

namespace {
// Runs once, in the constructor, so a command that starts or ends later doesn't change the
// tracker's kind. With no editor services the host's kind stands.
int kindOf(int hostKind)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const bool blockCommand =
      editor && (editor->isCurrentCommand("BLOCK") || editor->isCurrentCommand("BMAKE"));
  return blockCommand ? KyDb::kDcBlock : hostKind;
}

bool isBind(int kind)
{
  return kind == KyDb::kDcXrefBind || kind == KyDb::kDcXrefInsert;
}

/// Tells the destination's relation graph the references of each object.
void updateRelationGraph(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<KyDbObject> holder(id, KyDbOpenMode::eForRead); holder)
      QorGenericDbObject(holder.get(), false).updateRelationGraph();
}
} // namespace

QorDbDeepCloneTracker::QorDbDeepCloneTracker(KyDbDatabase* destination,
                                             const KyDbIdMapping* hostMapping)
    : mDestination(destination),
      mKind(kindOf(hostMapping ? hostMapping->deepCloneContext() : KyDb::kDcCopy)),
      mHostMapping(hostMapping)
{
  if (mKind != KyDb::kDcInsert && mKind != KyDb::kDcInsertCopy)
    return;
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDbRefContextStack* stack = services ? services->refContexts() : nullptr;
  // Only the context on top of the stack is looked at; a placeholder context lower down keeps its
  // placeholders.
  if (auto* insert = stack ? dynamic_cast<QorDbRefPlaceholderContext*>(stack->top()) : nullptr)
    insert->clearPlaceholders();
}

bool QorDbDeepCloneTracker::fixesPaths() const
{
  // Asked both when translation begins and when the clone ends, so the objects noted in between
  // are those of a kind whose paths get fixed. Inserts are neither here nor in `isBind`.
  return mKind == KyDb::kDcCopy || mKind == KyDb::kDcExplode || mKind == KyDb::kDcBlock;
}

void QorDbDeepCloneTracker::beginTranslation()
{
  mState = kTranslating;
  mRecordedAtEnd.clear();
  if (!fixesPaths())
    return;
  // The anchors holding paths and their entities, as the path fixing finds them.
  for (const auto& [owner, pathId] : mPathReferences) {
    // The same test as in `fixBlockRefPaths`: an object noted here but skipped there would have
    // its references recorded by neither.
    if (!owner || owner->objectId().isNull() || pathId.isNull())
      continue;
    mRecordedAtEnd.insert(owner->objectId());
    mRecordedAtEnd.insert(owner->ownerId());
  }
}

void QorDbDeepCloneTracker::abortDeepClone()
{
  mState = kAborted;
  mRetranslateIds.clear();
  mPathReferences.clear();
  mRecordedAtEnd.clear();
}

void QorDbDeepCloneTracker::keepMapping()
{
  // Must run while the host's mapping is still alive. Without one, `mapping()` returns the empty
  // member from here on instead of null.
  if (mHostMapping)
    mKeptMapping = *mHostMapping;
  mMappingKept = true;
}

void QorDbDeepCloneTracker::addPathReference(const KyDbObject* owner, KyDbObjectId pathId)
{
  mPathReferences.push_back({owner, pathId});
}

void QorDbDeepCloneTracker::beginDeepClone()
{
  // Drops every path noted so far, so this has to come before the filer's first
  // `addPathReference`.
  mPathReferences.clear();
  mRetranslateIds.clear();
  const QorObjRelGraph* graph = isBind(mKind) ? QorObjRelGraph::ofDatabase(mDestination) : nullptr;
  if (graph)
    graph->getObjectIds(mRetranslateIds);
}

void QorDbDeepCloneTracker::endDeepClone(const KyDbIdMapping& mapping)
{
  mState = kEnded;
  // From here `recordsAtEnd` answers false, also while the fixing below has the references
  // recorded.
  mRecordedAtEnd.clear();
  if (fixesPaths())
    fixBlockRefPaths(mapping);
  else if (isBind(mKind))
    retranslate(mapping);
  mPathReferences.clear();
}

void QorDbDeepCloneTracker::retranslate(const KyDbIdMapping& mapping)
{
  QorDbRefIdXlateFiler filer(&mapping);
  KyDbObjectIdArray changed;
  for (KyDbObjectId id : mRetranslateIds) {
    // What the clone copied stays as it was; its copy was translated by the clone.
    KyDbIdPair pair(id, KyDbObjectId(), false);
    // An object the mapping knows but didn't clone is still translated.
    if (mapping.compute(pair) && pair.isCloned())
      continue;
    filer.translateObject(id);
    bool translated = filer.filedBack();
    KyDbObjectId anchorId;
    // Only the id leaves this statement, so the geo entity is closed again before its anchor is
    // translated.
    if (KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead); geo)
      anchorId = geo->anchorId();
    if (!anchorId.isNull()) {
      filer.translateObject(anchorId, id);
      // The filer is shared by both calls, so a change in the entity itself still counts when its
      // anchor had none.
      translated = filer.filedBack() || translated;
    }
    if (translated)
      changed.push_back(id);
  }
  mRetranslateIds.clear();
  updateRelationGraph(changed);
}

KyDbObjectId QorDbDeepCloneTracker::pathInDestination(KyDbObjectId pathId,
                                                      const KyDbIdMapping& mapping) const
{
  KyDbOpenGuard<QorDbBlockRefPath> path(pathId, KyDbOpenMode::eForRead);
  if (!path || path->path().empty())
    return pathId;
  // A copy, because `path()` refers to the source path's own list. Only the front is replaced:
  // with A cloned to D, the chain A, B, C is looked up as D, B, C.
  std::vector<QorDbRefId> elements = path->path();
  const KyDbObjectId outermost = mapping.translated(elements.front().objectId());
  if (outermost.isNull())
    return mKind == KyDb::kDcCopy ? pathId : KyDbObjectId();
  elements.front() = QorDbRefId(outermost);
  KyDbObjectId copied;
  // A path that can't be made leaves the references as they are.
  return qorGetOrCreateBlockRefPath(mDestination, elements, copied) == Kymo::eOk ? copied : pathId;
}

void QorDbDeepCloneTracker::fixBlockRefPaths(const KyDbIdMapping& mapping)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(mDestination) : nullptr;
  if (!packet || !packet->m_relationGraph)
    return;
  QorFlatHash<KyDbObjectId, KyDbObjectId> handled;
  KyDbObjectIdArray holders;
  QorFlatHash<KyDbObjectId> listed;
  for (const auto& [owner, pathId] : mPathReferences) {
    const KyDbObjectId ownerId = owner ? owner->objectId() : KyDbObjectId();
    if (ownerId.isNull() || pathId.isNull())
      continue;
    KyDbObjectId destinationPath;
    // A null result is kept too: `find` returns a pointer, so a path that goes is told apart from
    // one not yet handled.
    if (const KyDbObjectId* found = handled.find(pathId))
      destinationPath = *found;
    else
      destinationPath = *handled.emplace(pathId, pathInDestination(pathId, mapping));
    KyDbOpenGuard<QorDbAnchorToRef> anchor(ownerId, KyDbOpenMode::eForWrite);
    // A null `destinationPath` also differs from `pathId`, and that is how an explode or a block
    // drops the path.
    if (anchor && destinationPath != pathId)
      anchor->refImp()->replacePath(pathId, destinationPath);
    // An anchor's references are its entity's.
    const KyDbObjectId holder = owner->ownerId().isNull() ? ownerId : owner->ownerId();
    // An entity reached through several paths is listed once, even when its path stayed the same.
    if (listed.insert(holder))
      holders.push_back(holder);
  }
  // Waits until the loop is done, when each anchor opened for write is closed and holds its final
  // paths.
  updateRelationGraph(holders);
}
