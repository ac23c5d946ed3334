// QorDbRefContext.cpp - the base reading and writing of references and the
// context stack.
#include "QorDbRefContext.h"

#include <algorithm>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbBlockRefPath.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbGeo.h"
#include "QorDbRefId.h"
#include "QorDbRefIdXlateFiler.h"
#include "QorGenericDbObject.h"
#include "QorObjRelGraph.h"

// Reads and writes reference records in the way the running operation needs, and remembers targets
// that a reference can't hold for the moment. A record is either a plain object id or a
// placeholder, made of a block id and a handle; contexts override translateReference to write it
// and processReference to read it. Kept placeholders are keyed by the address of the reference,
// and one linked list of live contexts lets a reference that moves or goes be followed in each of
// them. Reload and the write-out of objects work in two steps: filing out gathers placeholders,
// then a resolving call puts the references right and clears them.
Kymo::ErrorStatus QorDbRefRestoreContext::processReference(QorDbRefId& reference,
                                                           KyDbQdfFiler* filer, int idKind)
{
  bool isPlaceholder = false;
  // The meaning of id depends on the record: for a placeholder it is the block that stands for a
  // drawing, and handle names the object in that drawing; otherwise it is the object itself.
  KyDbObjectId id;
  KyDbHandle handle;
  if (auto es = qorReadRefRecord(filer, isPlaceholder, id, handle, idKind); es != Kymo::eOk)
    return es;
  if (isPlaceholder)
    reference.setResolver(new QorDbRefResolver(id, handle));
  else if (filer->filerType() == KyDb::kFileFiler)
    reference.setRawId(id); // later objects of the file are not there yet
  else
    reference.setObjectId(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefRestoreContext::translateReference(const QorDbRefId& reference,
                                                             KyDbQdfFiler* filer, int idKind)
{
  // Tested before the resolver, so outside a copy an id translation gets a plain id even for an
  // external reference. With kCopy the code goes on and can write a placeholder.
  if (filer->filerType() == KyDb::kIdXlateFiler && kind() != kCopy)
    return qorWriteRefIdRecord(filer, reference.objectId(), idKind);
  // A reference that still carries a resolver goes out with the same block and handle, so the
  // target survives the round trip without being looked up.
  if (const QorDbRefResolver* resolver = reference.resolver())
    return qorWriteRefPlaceholderRecord(filer, resolver->blockId(), resolver->handle());
  const KyDbObjectId id = reference.rawId();
  if (id.isNull() || !reference.isExternal(database()))
    return qorWriteRefIdRecord(filer, id, idKind);
  KyDbObjectId blockId;
  blockIdForDatabase(blockId, id.database());
  // No block stands for the target's drawing, so a null id is written rather than an id that
  // belongs to another drawing.
  if (blockId.isNull())
    return qorWriteRefIdRecord(filer, KyDbObjectId(), idKind);
  return qorWriteRefPlaceholderRecord(filer, blockId, id.handle());
}

Kymo::ErrorStatus QorDbRefRestoreContext::blockIdForDatabase(KyDbObjectId& blockId,
                                                             KyDbDatabase* database)
{
  // The parameter hides the method of the same name, hence this->. A context without a drawing of
  // its own counts as bound to the working drawing.
  KyDbDatabase* own = this->database() ? this->database() : qorWorkingDatabase();
  if (database && database == own) {
    blockId = database->modelSpaceId();
    return Kymo::eOk;
  }
  // The status is eOk even if no block was found; a null blockId is the only sign of that.
  blockId = qorXrefBlockIdOf(database);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefRestoreContext::processReferenceReleasingNull(QorDbRefId& reference,
                                                                        KyDbQdfFiler* filer,
                                                                        int idKind)
{
  // The status is held back so that the null test also runs after a failed read; the caller still
  // gets the read's own status.
  const Kymo::ErrorStatus es = processReference(reference, filer, idKind);
  if (reference.isNull())
    reference.release();
  return es;
}

// ---- contexts that keep placeholders ----

namespace {
// Live placeholder contexts, linked through themselves so that a reference
// going at any time (the end of the process too) finds them without a container.
QorDbRefPlaceholderContext* gFirstPlaceholderContext = nullptr;
} // namespace

// The new context goes to the front of the list. Its mPrevious stays null, and the destructor
// takes a null mPrevious to mean the head.
QorDbRefPlaceholderContext::QorDbRefPlaceholderContext() : mNext(gFirstPlaceholderContext)
{
  if (mNext)
    mNext->mPrevious = this;
  gFirstPlaceholderContext = this;
}

// Unlinks in constant time: with C, B, A in the list, destroying B makes C and A neighbours. This
// happens before the members are destroyed, so no walk of the list can meet a half-destroyed map.
QorDbRefPlaceholderContext::~QorDbRefPlaceholderContext()
{
  if (mPrevious)
    mPrevious->mNext = mNext;
  else
    gFirstPlaceholderContext = mNext;
  if (mNext)
    mNext->mPrevious = mPrevious;
}

void QorDbRefPlaceholderContext::clearPlaceholders()
{
  mPlaceholders.clear();
}

// The address serves only as a key and is not followed. The entry has to go with the reference, or
// a later reference built at the same address would inherit its placeholder.
void QorDbRefPlaceholderContext::forgetReference(const QorDbRefId& reference)
{
  for (QorDbRefPlaceholderContext* context = gFirstPlaceholderContext; context;
       context = context->mNext)
    context->mPlaceholders.erase(&reference);
}

void QorDbRefPlaceholderContext::moveReference(const QorDbRefId& from,
                                               const QorDbRefId& to) noexcept
{
  for (QorDbRefPlaceholderContext* context = gFirstPlaceholderContext; context;
       context = context->mNext) {
    // Must come before the insert: a map refuses a node whose key is already there, and the moved
    // placeholder would be lost with the node. For the same reason from and to must be two
    // different references.
    context->mPlaceholders.erase(&to);
    // Taking the node out, changing its key and putting it back allocates nothing and leaves the
    // placeholder object where it is, which fits the noexcept promise.
    if (auto moved = context->mPlaceholders.extract(&from)) {
      moved.key() = &to;
      context->mPlaceholders.insert(std::move(moved));
    }
  }
}

// The opposite priority to moveReference: a placeholder already kept for the new reference wins,
// and the one kept for the old reference then stays under its old key.
void QorDbRefPlaceholderContext::carryReference(const QorDbRefId& from, const QorDbRefId& to)
{
  for (QorDbRefPlaceholderContext* context = gFirstPlaceholderContext; context;
       context = context->mNext)
    if (!context->mPlaceholders.contains(&to))
      if (auto moved = context->mPlaceholders.extract(&from)) {
        moved.key() = &to;
        context->mPlaceholders.insert(std::move(moved));
      }
}

Kymo::ErrorStatus QorDbRefPlaceholderContext::translateReference(const QorDbRefId& reference,
                                                                 KyDbQdfFiler* filer, int idKind)
{
  // Placeholders matter only while the reference is null; once it has a target again, that target
  // is written even if an old placeholder is still kept.
  if (!reference.isNull())
    return QorDbRefRestoreContext::translateReference(reference, filer, idKind);
  // The kept placeholder is asked before the resolver, so it decides when a null reference has
  // both.
  if (const QorDbRefPlaceholder* placeholder = placeholderFor(reference))
    return qorWriteRefPlaceholderRecord(filer, placeholder->blockId, placeholder->handle);
  if (const QorDbRefResolver* resolver = reference.resolver();
      resolver && reference.isXrefUnavailable())
    return qorWriteRefPlaceholderRecord(filer, resolver->blockId(), resolver->handle());
  return qorWriteRefIdRecord(filer, KyDbObjectId(), idKind);
}

// The pointer is lent, not given: the context still owns the placeholder, and replacing, erasing
// or clearing the entry ends its life.
QorDbRefPlaceholder* QorDbRefPlaceholderContext::placeholderFor(const QorDbRefId& reference) const
{
  const auto found = mPlaceholders.find(&reference);
  return found == mPlaceholders.end() ? nullptr : found->second.get();
}

void QorDbRefPlaceholderContext::addPlaceholder(const QorDbRefId& reference, KyDbObjectId blockId,
                                                KyDbHandle handle)
{
  keep(reference, std::make_unique<QorDbRefPlaceholder>(blockId, handle));
}

void QorDbRefPlaceholderContext::keep(const QorDbRefId& reference,
                                      std::unique_ptr<QorDbRefPlaceholder> placeholder)
{
  // Assigning through the index both adds a new entry and replaces an old one, whose placeholder
  // is destroyed here.
  mPlaceholders[&reference] = std::move(placeholder);
}

std::vector<std::pair<QorDbRefId*, const QorDbRefPlaceholder*>>
QorDbRefPlaceholderContext::placeholders() const
{
  // A copy of the keys with borrowed placeholder pointers, so a caller can change the references
  // while walking it. The pointers last only as long as the entries, so clearPlaceholders has to
  // wait until the walk is over.
  std::vector<std::pair<QorDbRefId*, const QorDbRefPlaceholder*>> kept;
  kept.reserve(mPlaceholders.size());
  // The references were filed out read-only, but belong to live objects of a
  // drawing; they are put right in place.
  for (const auto& [reference, placeholder] : mPlaceholders)
    kept.emplace_back(const_cast<QorDbRefId*>(reference), placeholder.get());
  return kept;
}

// ---- merge and insert ----

Kymo::ErrorStatus QorDbRefMergeContext::translateReference(const QorDbRefId& reference,
                                                           KyDbQdfFiler* filer, int idKind)
{
  // Goes past the parent's version on purpose of the merge rule: a placeholder kept for a null
  // reference is not looked up here.
  return qorWriteRefIdRecord(filer, reference.objectId(), idKind);
}

namespace {
bool isCloneFiler(const KyDbQdfFiler* filer)
{
  return filer->filerType() == KyDb::kDeepCloneFiler ||
         filer->filerType() == KyDb::kWblockCloneFiler;
}

bool readRecord(KyDbQdfFiler* filer, int idKind, bool& isPlaceholder, KyDbObjectId& id,
                KyDbHandle& handle, Kymo::ErrorStatus& es)
{
  es = qorReadRefRecord(filer, isPlaceholder, id, handle, idKind);
  return es == Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus QorDbRefInsertContext::translateReference(const QorDbRefId& reference,
                                                            KyDbQdfFiler* filer, int idKind)
{
  const KyDbObjectId id = reference.objectId();
  // Null and erased targets count as being nowhere and take the plain id path below.
  KyDbDatabase* elsewhere = id.isNull() || id.isErased() ? nullptr : id.database();
  // With source A and destination B, a clone of a reference into A or B writes its id, while one
  // into a third drawing C goes on to be written as a placeholder. Other filers get the plain id
  // in each case.
  if (!isCloneFiler(filer) || !elsewhere || elsewhere == mDestination || elsewhere == mSource)
    return QorDbRefMergeContext::translateReference(reference, filer, idKind);
  // The clone files ids as handles of the source: an object of a third
  // drawing goes as its block and handle, or it would read as another.
  KyDbObjectId blockId;
  blockIdForDatabase(blockId, elsewhere);
  return qorWriteRefPlaceholderRecord(filer, blockId, id.handle());
}

Kymo::ErrorStatus QorDbRefInsertContext::processReference(QorDbRefId& reference,
                                                          KyDbQdfFiler* filer, int idKind)
{
  bool isPlaceholder = false;
  KyDbObjectId id;
  KyDbHandle handle;
  Kymo::ErrorStatus es;
  if (!readRecord(filer, idKind, isPlaceholder, id, handle, es))
    return es;
  // Only file and clone filers turn the record into a kept placeholder and a null reference. With
  // another filer the reference gets a resolver and carries the block and handle itself.
  if (isPlaceholder && (filer->filerType() == KyDb::kFileFiler || isCloneFiler(filer))) {
    addPlaceholder(reference, id, handle);
    reference.release();
  } else if (isPlaceholder) {
    reference.setResolver(new QorDbRefResolver(id, handle));
  } else {
    reference.setObjectId(id);
  }
  return Kymo::eOk;
}

// ---- external-reference reload ----

Kymo::ErrorStatus QorDbRefXrefReloadContext::translateReference(const QorDbRefId& reference,
                                                                KyDbQdfFiler* filer, int idKind)
{
  // Only a scan gathers placeholders. While idle or resolving, filing has to produce a normal
  // record, so the id is written as it resolves.
  if (mPhase != kScanning)
    return qorWriteRefIdRecord(filer, reference.objectId(), idKind);
  const KyDbObjectId id = reference.objectId();
  KyDbDatabase* shown = id.isNull() ? nullptr : id.database();
  // Keeps only references into a drawing that is shown through an external-reference block and is
  // not the working drawing itself; the others are untouched by a reload.
  if (shown && shown != qorWorkingDatabase() && !qorXrefBlockIdOf(shown).isNull()) {
    KyDbObjectId blockId;
    blockIdForDatabase(blockId, shown);
    addPlaceholder(reference, blockId, id.handle());
  }
  // A scan writes no record at all to the filer; the placeholders kept above are its whole result.
  return Kymo::eOk;
}

namespace {
/// Files each object out through the filer and back to where it started.
void fileOut(const KyDbObjectIdArray& ids, QorDbRefScanIdFiler& filer)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    // Objects that can't be opened are passed over, and the scan goes on with the rest.
    if (!object)
      continue;
    filer.clear();
    object->qdfOutFields(&filer);
  }
}

/// The objects of the drawing that can hold references: the paths, what its
/// relation graph holds and the anchors of its geo entities.
KyDbObjectIdArray referenceHolders(KyDbDatabase* database, const QorObjRelGraph& graph)
{
  // The list may name an object twice, for example an anchor shared by two geo entities. Filing it
  // again only replaces the placeholders kept for the same references.
  KyDbObjectIdArray ids;
  const KyDbObjectId containerId = QorDictBlockRefPath(database).containerId();
  if (QorDbBlockRefPathDictRec* container = nullptr;
      !containerId.isNull() &&
      QorDbBlockRefPathDictRec::open(container, containerId, KyDbOpenMode::eForRead) == Kymo::eOk) {
    container->getPathIds(ids);
    container->close();
  }
  KyDbObjectIdArray held;
  graph.getObjectIds(held);
  for (KyDbObjectId id : held) {
    ids.push_back(id);
    // The guard is empty for an object that doesn't open as QorDbGeo, so only geo entities with an
    // anchor add a second id.
    if (KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead); geo && !geo->anchorId().isNull())
      ids.push_back(geo->anchorId());
  }
  return ids;
}
} // namespace

void QorDbRefXrefReloadContext::scanReferences(const KyDbObjectIdArray& blockIds,
                                               std::vector<KyDbDatabase*>& databases)
{
  // The phase is what makes the filing below gather placeholders. The objects file their
  // references through the top of the context stack, so this context must be on top during the
  // call.
  mPhase = kScanning;
  QorDbRefScanIdFiler filer;
  qorCollectReferencingDatabases(blockIds, databases);
  // A drawing without a relation graph is not filed out, but it stays in the databases handed
  // back.
  for (KyDbDatabase* database : databases)
    if (const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database)) {
      const KyDbObjectIdArray ids = referenceHolders(database, *graph);
      fileOut(ids, filer);
      // Remembered for resolveReferences, which updates the graphs; several scans before one
      // resolve add up.
      mScannedIds.insert(mScannedIds.end(), ids.begin(), ids.end());
    }
  mPhase = kIdle;
}

void QorDbRefXrefReloadContext::resolveReferences()
{
  mPhase = kResolving;
  // For a placeholder with block B and handle 1F: if B shows no drawing, the reference gets a
  // resolver for B and 1F; if B shows one, 1F is looked up there. A handle that isn't found leaves
  // the reference null.
  for (const auto& [reference, placeholder] : placeholders()) {
    KyDbDatabase* shown = nullptr;
    int xrefStatus = 0;
    // The status can be ignored, because shown stays null in each failing case.
    qorGetXrefDatabase(placeholder->blockId, shown, xrefStatus);
    // The placeholder is still read after this call, so releasing a reference must not drop its
    // entry from the context.
    reference->release();
    if (!shown) // still away: the block and handle find it once it is back
      reference->setResolver(new QorDbRefResolver(placeholder->blockId, placeholder->handle));
    else if (KyDbObjectId id; shown->getKyDbObjectId(id, placeholder->handle) == Kymo::eOk)
      reference->setObjectId(id);
  }
  clearPlaceholders();
  // Runs after the references are re-pointed, so that the graphs learn the new targets. The
  // exchange empties the member first, and the next reload starts with a clean list.
  for (KyDbObjectId id : std::exchange(mScannedIds, {}))
    if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead); object)
      QorGenericDbObject(object.get(), false).updateRelationGraph();
  mPhase = kIdle;
}

// ---- write-blocks ----

Kymo::ErrorStatus QorDbRefWblockContext::processReference(QorDbRefId& reference,
                                                          KyDbQdfFiler* filer, int idKind)
{
  bool isPlaceholder = false;
  KyDbObjectId id;
  KyDbHandle handle;
  Kymo::ErrorStatus es;
  if (!readRecord(filer, idKind, isPlaceholder, id, handle, es))
    return es;
  // Unlike an insert, the kind of filer plays no part here: each placeholder record is kept by the
  // context and leaves the reference null.
  if (!isPlaceholder) {
    reference.setObjectId(id);
    return Kymo::eOk;
  }
  addPlaceholder(reference, id, handle);
  reference.release();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefWblockContext::blockIdForDatabase(KyDbObjectId& blockId,
                                                            KyDbDatabase* database)
{
  // Null is the answer unless a case below finds a block; the status is eOk either way.
  blockId = KyDbObjectId();
  if (!mSource)
    return Kymo::eOk;
  if (database == mSource) {
    blockId = mSource->modelSpaceId();
    return Kymo::eOk;
  }
  KyDbOpenGuard<KyDbBlockTable> blocks(mSource->blockTableId(), KyDbOpenMode::eForRead);
  // If the block table can't be opened, an empty iterator stands in and the loop doesn't run. A
  // drawing that no block of the source shows thus gets a null block.
  for (KyDbIdIterator it = blocks ? blocks->newIterator() : KyDbIdIterator({}); !it.done();
       it.step())
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
        block && database && block->xrefDatabase() == database) {
      blockId = qorXrefBlockIdOf(database);
      return Kymo::eOk;
    }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefWblockObjectsContext::translateReference(const QorDbRefId& reference,
                                                                   KyDbQdfFiler* filer, int idKind)
{
  const QorDbRefResolver* resolver = reference.resolver();
  // Away means that the reference has a resolver and the drawing it points into can't be reached
  // now.
  const bool away = resolver && resolver->isXrefUnavailable();
  switch (filer->filerType()) {
  case KyDb::kIdXlateFiler: {
    if (!away && reference.objectId().isNull())
      return qorWriteRefIdRecord(filer, KyDbObjectId(), idKind);
    const QorCoreServices* services = QorCoreServices::existingInstance();
    const QorDbDeepCloneTracker* tracker = services ? services->cloneTracker() : nullptr;
    // Each link of this chain may be missing. Without a mapping no target counts as copied, so a
    // live reference falls into the left-behind case.
    const KyDbIdMapping* mapping = tracker ? tracker->mapping() : nullptr;
    if (away) {
      // If the block was cloned too, the placeholder names the copy, so the block and handle hold
      // in the written drawing; otherwise the original block is kept.
      const KyDbObjectId copied =
          mapping ? mapping->translated(resolver->blockId()) : KyDbObjectId();
      addPlaceholder(reference, copied.isNull() ? resolver->blockId() : copied, resolver->handle());
    } else if (mapping && !mapping->translated(reference.objectId()).isNull()) {
      // The filer writes the copy's id.
      return qorWriteRefIdRecord(filer, reference.objectId(), idKind);
    } else {
      // Left behind: the id it held comes back once the clone ends.
      addPlaceholder(reference, KyDbObjectId(), KyDbHandle());
    }
    // Both kept cases end here: the copy gets a null id, and the real target waits in the
    // placeholder for resolvePlaceholders.
    return qorWriteRefIdRecord(filer, KyDbObjectId(), idKind);
  }
  case KyDb::kDeepCloneFiler:
  case KyDb::kWblockCloneFiler:
    // The base version finds the resolver and writes its block and handle, which a plain id record
    // could not carry.
    if (away)
      return QorDbRefRestoreContext::translateReference(reference, filer, idKind);
    return qorWriteRefIdRecord(filer, reference.objectId(), idKind);
  // For other filers no record is written and the call still succeeds.
  default:
    return Kymo::eOk;
  }
}

void QorDbRefWblockObjectsContext::addPlaceholder(const QorDbRefId& reference, KyDbObjectId blockId,
                                                  KyDbHandle handle)
{
  // The prior id is read at this moment, so the call must come before the reference is released or
  // changed. It is what brings back a left-behind reference, whose block and handle are both null.
  keep(reference, std::make_unique<QorDbRefPlaceholder>(blockId, handle, reference.objectId()));
}

void QorDbRefWblockObjectsContext::resolvePlaceholders()
{
  for (const auto& [reference, placeholder] : placeholders()) {
    reference->release();
    // The prior id comes first, then block and handle. A left-behind reference has only the first;
    // a reference with no prior id gets a resolver. If both are null, the reference stays null.
    if (!placeholder->priorId.isNull())
      reference->setObjectId(placeholder->priorId);
    else if (!placeholder->blockId.isNull())
      reference->setResolver(new QorDbRefResolver(placeholder->blockId, placeholder->handle));
  }
  clearPlaceholders();
  // The mapping is fetched from the clone tracker again, so this has to run while the tracker
  // still holds it; without it the copies' graphs are not updated.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDbDeepCloneTracker* tracker = services ? services->cloneTracker() : nullptr;
  const KyDbIdMapping* mapping = tracker ? tracker->mapping() : nullptr;
  if (!mapping)
    return;
  // A pair that wasn't cloned is opened with a null id, which gives an empty guard and skips it.
  for (const KyDbIdPair& pair : mapping->pairs())
    if (KyDbOpenGuard<KyDbObject> copy(pair.isCloned() ? pair.value() : KyDbObjectId(),
                                       KyDbOpenMode::eForRead);
        copy)
      QorGenericDbObject(copy.get(), false).updateRelationGraph();
}

// ---- external-reference save ----

namespace {
/// The named external-reference blocks of the drawing with what they show.
std::vector<std::pair<std::string, KyDbObjectId>> namedXrefBlocks(KyDbDatabase* database)
{
  std::vector<std::pair<std::string, KyDbObjectId>> named;
  // A null drawing leads to a null table id, an empty guard and so an empty list.
  KyDbOpenGuard<KyDbBlockTable> blocks(database ? database->blockTableId() : KyDbObjectId(),
                                       KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = blocks ? blocks->newIterator() : KyDbIdIterator({}); !it.done();
       it.step())
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
        block && block->isFromExternalReference() && !block->getName().empty())
      named.emplace_back(block->getName(), it.objectId());
  return named;
}
} // namespace

QorDbRefXrefSaveContext::QorDbRefXrefSaveContext(KyDbDatabase* saved)
    : QorDbRefDatabaseContext(saved)
{
  // The block through which a host shows the saved drawing. Without one there is no host to
  // compare with, mBlocks stays empty and each lookup answers null.
  const KyDbObjectId ownBlock = saved ? qorXrefBlockIdOf(saved) : KyDbObjectId();
  if (ownBlock.isNull())
    return;
  // Joins the two drawings by block name. If the host's block Site shows drawing D and the saved
  // drawing has its own block Site, mBlocks maps D to that own block. Names must match exactly,
  // and a host block that shows no drawing at the moment is left out.
  std::map<std::string, KyDbDatabase*, std::less<>> hostShows;
  for (const auto& [name, blockId] : namedXrefBlocks(ownBlock.database()))
    if (KyDbDatabase* shown = qorXrefDatabaseOf(blockId))
      hostShows.emplace(name, shown);
  for (const auto& [name, blockId] : namedXrefBlocks(saved))
    if (const auto found = hostShows.find(name); found != hostShows.end())
      mBlocks[found->second] = blockId;
}

Kymo::ErrorStatus QorDbRefXrefSaveContext::blockIdForDatabase(KyDbObjectId& blockId,
                                                              KyDbDatabase* database)
{
  // A drawing that isn't in the map gives a null block, and translateReference in the base then
  // writes a null id for a reference into it.
  const auto found = mBlocks.find(database);
  blockId = found == mBlocks.end() ? KyDbObjectId() : found->second;
  return Kymo::eOk;
}

// ---- external-reference helpers ----

bool qorIsWorkingDbXrefBlock(KyDbObjectId blockId)
{
  if (blockId.isNull() || blockId.database() != qorWorkingDatabase())
    return false;
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  return block && block->isFromExternalReference();
}

Kymo::ErrorStatus qorGetXrefDatabase(KyDbObjectId blockId, KyDbDatabase*& database, int& xrefStatus)
{
  // Set before the checks, so a block that isn't a working-drawing external reference also reports
  // kXrfResolved. Success has to be read from the returned status or from database.
  xrefStatus = KyDb::kXrfResolved;
  database = nullptr;
  if (!qorIsWorkingDbXrefBlock(blockId))
    return Kymo::eInvalidInput;
  database = qorXrefDatabaseOf(blockId);
  if (database)
    return Kymo::eOk;
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead); block)
    xrefStatus = block->xrefStatus();
  return Kymo::eInvalidInput;
}

void qorCollectReferencingDatabases(const KyDbObjectIdArray& blockIds,
                                    std::vector<KyDbDatabase*>& databases)
{
  databases.clear();
  std::vector<KyDbDatabase*> shown;
  // Keeps the order of first finding and drops nulls and repeats.
  const auto addOnce = [&databases](KyDbDatabase* database) {
    if (database && std::find(databases.begin(), databases.end(), database) == databases.end())
      databases.push_back(database);
  };
  for (KyDbObjectId blockId : blockIds) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
    KyDbDatabase* external = block ? qorXrefDatabaseOf(blockId) : nullptr;
    if (!block || !block->isFromExternalReference())
      continue;
    // May be null when the block's drawing isn't there; that does no harm, since addOnce never
    // lets a null into databases.
    shown.push_back(external);
    // Closed before the search below, which opens the records of the same block table, this one
    // included.
    block.close();
    // The drawing that attached it shows it even before a reference is placed.
    addOnce(blockId.database());
    for (KyDbObjectId referenceId : qorBlockReferencesOf(blockId))
      addOnce(referenceId.database());
  }
  // Done after the loop, because a drawing added for one block may turn out to be shown by a later
  // one.
  std::erase_if(databases, [&shown](KyDbDatabase* database) {
    return std::find(shown.begin(), shown.end(), database) != shown.end();
  });
}

KyDbObjectIdArray qorBlockReferencesOf(KyDbObjectId blockId)
{
  KyDbObjectIdArray references;
  KyDbDatabase* database = blockId.database();
  KyDbOpenGuard<KyDbBlockTable> blocks(database ? database->blockTableId() : KyDbObjectId(),
                                       KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = blocks ? blocks->newIterator() : KyDbIdIterator({}); !it.done();
       it.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
    // Looks through each block of the drawing, not just model space, so references nested in other
    // block definitions are found as well. Only direct references to blockId count.
    for (KyDbIdIterator entity = block ? block->newIterator() : KyDbIdIterator({}); !entity.done();
         entity.step())
      if (KyDbOpenGuard<KyDbBlockReference> reference(entity.objectId(), KyDbOpenMode::eForRead);
          reference && reference->blockTableRecord() == blockId)
        references.push_back(entity.objectId());
  }
  return references;
}

// ---- the stack ----

void QorDbRefContextStack::push(std::unique_ptr<QorDbRefRestoreContext> context)
{
  if (context)
    mContexts.push_back(std::move(context));
}

std::unique_ptr<QorDbRefRestoreContext> QorDbRefContextStack::pop(bool deleteIt)
{
  if (mContexts.empty())
    return nullptr;
  // The context leaves the stack before it can be deleted, so whatever its destructor sets off
  // already sees the one below as the top.
  std::unique_ptr<QorDbRefRestoreContext> context = std::move(mContexts.back());
  mContexts.pop_back();
  if (deleteIt)
    context.reset();
  return context;
}

QorDbRefRestoreContext* QorDbRefContextStack::top()
{
  // The result is never null, since push refuses null contexts. The stack keeps ownership of both
  // kinds, so the caller must not delete the pointer or hold it past a pop.
  if (mContexts.empty())
    return &mNullContext;
  return mContexts.back().get();
}
