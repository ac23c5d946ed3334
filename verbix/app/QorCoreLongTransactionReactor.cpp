// QorCoreLongTransactionReactor.cpp - reference edits seen from the family's side.
#include "QorCoreLongTransactionReactor.h"

#include <algorithm>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbBlockRefPath.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDispRepMgr.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorReactorHelpers.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

// Follows a reference edit from check-out to check-in or abort and keeps the block path records of
// the two drawings from clashing meanwhile. Before objects travel, the record of the receiving
// drawing is parked under a second name: the destination's at check-out, the origin's at check-in.
// Two flags carry what was parked from call to call; a finished check-in merges the parked records
// back, an abort renames them. Each stage is passed on to the family modules, and relation-graph
// updates in the destination are held during the check-in, after which anchored objects in the
// origin are placed again.
KYRX_DEFINE_MEMBERS(QorCoreLongTransactionReactor, KyApLongTransactionReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreLongTransactionReactor, KyApLongTransactionReactor, gQorVerbixModule, -1, -1);

namespace {
constexpr int kDisplayRelation = 1;

KyDbDatabase* originOf(const KyDbLongTransaction& transaction)
{
  return transaction.originBlock().database();
}

KyDbDatabase* destinationOf(const KyDbLongTransaction& transaction)
{
  return transaction.destinationBlock().database();
}

void resetViewportCache(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  // The conditional covers both missing services and a null database, so callers can pass on what
  // a transaction's block id yields untested.
  if (QorDispRepMgr* manager = services && database ? services->dispRepMgr(database) : nullptr)
    manager->flushViewportCache(true);
}

/// Renames the path record `from` to `to`; the statuses of parking.
Kymo::ErrorStatus renameContainer(KyDbDatabase* database, const char* from, const char* to)
{
  if (!database)
    return Kymo::eInvalidInput;
  // Tells "nothing to rename" apart from a failed rename. Callers raise their parked flag on eOk
  // alone, so neither case is later taken for a parked record.
  if (!QorCoreLongTransactionReactor::containerExists(database, from))
    return Kymo::eNotApplicable;
  QorDictBlockRefPath dictionary(database);
  if (!dictionary.exists() || !dictionary.isValid(false))
    return Kymo::eKeyNotFound;
  // A refused rename is reported as a duplicate key, and the record keeps the name it had.
  return dictionary.renameRecord(from, to) ? Kymo::eOk : Kymo::eDuplicateKey;
}

std::vector<QorDbRefId> elementsOf(KyDbObjectId pathId)
{
  // A path that can't be opened comes back as an empty list, the same as one without elements;
  // mergeParkedContainer skips both.
  KyDbOpenGuard<QorDbBlockRefPath> path(pathId, KyDbOpenMode::eForRead);
  return path ? path->path() : std::vector<QorDbRefId>();
}

/// Anchored objects of the block take their place again; their ids come back.
KyDbObjectIdArray placeAnchoredObjects(KyDbObjectId blockId)
{
  KyDbObjectIdArray placed;
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  if (!block) {
    qorTraceErrorStatus(block.status());
    return placed;
  }
  QorAppOvx* listings = qorFindApp("QorListingsData40");
  KyDbIdIterator it = block->newIterator();
  for (it.start(); !it.done(); it.step()) {
    // Opened for read, as most of the checks need no more; only anchored objects are upgraded to
    // write below.
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    // Comes before the cast, so the listings module hears of every entity that could be opened,
    // anchored or not.
    if (listings)
      listings->onEntityCheckedIn(entity.get());
    auto* geo = QorDbGeo::cast(entity.get());
    if (!geo)
      continue;
    const Kymo::ErrorStatus upgraded = geo->upgradeOpen();
    // An object somebody already holds open for write can be changed as well, so that status
    // counts as success.
    if (upgraded == Kymo::eOk || upgraded == Kymo::eWasOpenForWrite) {
      int purged = 0;
      geo->purgeReferences(purged, reinterpret_cast<void*>(1));
      geo->updateEcs(true);
      placed.push_back(it.objectId());
    } else if (upgraded != Kymo::eWasOpenForNotify) {
      qorTraceErrorStatus(upgraded);
    }
  }
  return placed;
}

/// The block the relation graphs hear of: an external reference's block in
/// the drawing showing it, else the origin block itself.
KyDbObjectId reportedBlock(const KyDbLongTransaction& transaction)
{
  KyDbDatabase* origin = originOf(transaction);
  // The id returned may belong to another drawing than the origin: if drawing B is shown in
  // drawing A, it is A's block. Callers must therefore take the graph from the id's own database.
  if (transaction.type() == 1 && origin && !origin->xrefBlockId().isNull())
    return origin->xrefBlockId();
  return transaction.originBlock();
}
} // namespace

QorCoreLongTransactionReactor::QorCoreLongTransactionReactor()
{
  kyapLongTransactionManagerPtr()->addReactor(this);
}

QorCoreLongTransactionReactor::~QorCoreLongTransactionReactor()
{
  // The manager keeps calling whatever is registered, so the reactor must be off its list before
  // it is gone.
  kyapLongTransactionManagerPtr()->removeReactor(this);
}

void QorCoreLongTransactionReactor::beginCheckOut(KyDbLongTransaction& transaction,
                                                  KyDbObjectIdArray& originIds)
{
  // A flag left from an earlier edit would make the next check-in merge, or an abort rename, a
  // record this edit never parked.
  mDestinationParked = false;
  mEditActive = true;
  KyDbDatabase* destination = destinationOf(transaction);
  if (containerExists(destination, kContainerName) && parkContainer(destination) == Kymo::eOk)
    mDestinationParked = true;
  // The list grows while it is walked: it ends closed under display references.
  for (std::size_t i = 0; i < originIds.size(); ++i)
    addReferencedObjects(originIds[i], originIds);
  // Assigned, so participants of an earlier edit are replaced; beginCheckIn adds to this list. It
  // has to follow the loop above, which completes the ids.
  if (QorDatabaseDataQorCore* data = qorLibraryData(originOf(transaction)))
    data->editParticipants() = originIds;
  qorTellApplications(
      [&](QorAppOvx& app) { app.onBeginCheckOut(originOf(transaction), destination, originIds); });
}

void QorCoreLongTransactionReactor::endCheckOut(KyDbLongTransaction& transaction)
{
  qorTellApplications([&](QorAppOvx& app) {
    app.onEndCheckOut(originOf(transaction), destinationOf(transaction));
  });
  // mDestinationParked stays as it is: the record remains parked through the whole edit, until
  // endCheckIn or abortLongTransaction deals with it.
  mEditActive = false;
}

void QorCoreLongTransactionReactor::beginCheckIn(KyDbLongTransaction& transaction)
{
  mEditActive = true;
  // Only the origin's flag is reset. The destination's was set at check-out and is still needed by
  // endCheckIn.
  mOriginParked = false;
  KyDbDatabase* origin = originOf(transaction);
  if (containerExists(origin, kContainerName) && parkContainer(origin) == Kymo::eOk)
    mOriginParked = true;
  if (QorDatabaseDataQorCore* data = qorLibraryData(origin)) {
    std::unique_ptr<KyDbLongTransWorkSetIterator> it;
    // Objects made during the edit join the participants here, as the work set is read anew;
    // erased ones are left out.
    if (transaction.newWorkSetIterator(it, false, false) == Kymo::eOk) {
      for (it->start(false, false); !it->done(); it->step())
        if (!it->curObjectIsErased())
          data->editParticipants().push_back(it->objectId());
    }
  }
  // Holds the destination's updates while objects leave it; endCheckIn releases them with
  // popDelayUpdates.
  if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(destinationOf(transaction)))
    graph->pushDelayUpdates();
  qorTellApplications(
      [&](QorAppOvx& app) { app.onBeginCheckIn(origin, destinationOf(transaction)); });
}

void QorCoreLongTransactionReactor::endCheckIn(KyDbLongTransaction& transaction)
{
  KyDbDatabase* origin = originOf(transaction);
  KyDbDatabase* destination = destinationOf(transaction);
  // Reads and lowers the flag in one step, so a parked record is merged once. Both merges come
  // before the modules are told, who then find the paths under the usual name.
  if (std::exchange(mOriginParked, false))
    mergeParkedContainer(origin);
  if (std::exchange(mDestinationParked, false))
    mergeParkedContainer(destination);
  resetViewportCache(destination);
  qorTellApplications([&](QorAppOvx& app) { app.onEndCheckIn(origin, destination); });
  // Released after the modules have finished, so changes they make in the destination are still
  // part of the held updates.
  if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(destination))
    graph->popDelayUpdates();
  mEditActive = false;
  // The flag is already down here, so notifications caused by placing the objects no longer count
  // as part of the edit. The origin's graph then updates just the objects that were really placed.
  const KyDbObjectIdArray placed = placeAnchoredObjects(transaction.originBlock());
  if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(origin))
    graph->updateObjects(placed);
  const KyDbObjectId block = reportedBlock(transaction);
  if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(block.database()))
    graph->relayNotificationForBlockModify(block, true);
}

void QorCoreLongTransactionReactor::abortLongTransaction(KyDbLongTransaction& transaction)
{
  KyDbDatabase* origin = originOf(transaction);
  KyDbDatabase* destination = destinationOf(transaction);
  resetViewportCache(destination);
  // Unlike in endCheckIn, the modules are told while the records are still parked.
  qorTellApplications([&](QorAppOvx& app) { app.onAbortLongTransaction(origin, destination); });
  // Nothing has to be combined after an abort, so the record gets its name back whole. An abort
  // during the edit finds the destination's flag up, one during the check-in possibly both.
  if (std::exchange(mDestinationParked, false))
    unparkContainer(destination);
  if (std::exchange(mOriginParked, false))
    unparkContainer(origin);
  mEditActive = false;
}

bool QorCoreLongTransactionReactor::containerExists(KyDbDatabase* database, const char* recordName)
{
  if (!database)
    return false;
  QorDictBlockRefPath dictionary(database);
  // The order matters: the record is looked up only in a dictionary that exists and is valid. A
  // null database, like a missing dictionary, answers false.
  return dictionary.exists() && dictionary.isValid(false) && dictionary.has(recordName);
}

Kymo::ErrorStatus QorCoreLongTransactionReactor::parkContainer(KyDbDatabase* database)
{
  return renameContainer(database, kContainerName, kParkedName);
}

Kymo::ErrorStatus QorCoreLongTransactionReactor::unparkContainer(KyDbDatabase* database)
{
  return renameContainer(database, kParkedName, kContainerName);
}

void QorCoreLongTransactionReactor::mergeParkedContainer(KyDbDatabase* database)
{
  if (!containerExists(database, kParkedName))
    return;
  QorDictBlockRefPath dictionary(database);
  if (!dictionary.isValid(false))
    return;
  KyDbObjectId parkedId, containerId;
  dictionary.getAt(kParkedName, parkedId);
  // No record took the usual name during the edit, so there is nothing to merge with and a rename
  // does the whole job.
  if (dictionary.getAt(kContainerName, containerId) != Kymo::eOk) {
    dictionary.renameRecord(kParkedName, kContainerName);
    return;
  }
  // Paths are sorted before anything is changed, so the parked record isn't altered while it is
  // read. Suppose it holds P1 with elements [a, b] and P2 with [c], and an equal of P1 is found:
  // P1 goes to `dropped`, P2 to `moved`.
  KyDbObjectIdArray paths, moved, dropped;
  if (KyDbOpenGuard<QorDbBlockRefPathDictRec> parked(parkedId, KyDbOpenMode::eForRead); parked)
    parked->getPathIds(paths);
  for (KyDbObjectId id : paths) {
    KyDbObjectId equal;
    const std::vector<QorDbRefId> elements = elementsOf(id);
    if (elements.empty())
      continue;
    (qorFindBlockRefPath(database, elements, equal) ? dropped : moved).push_back(id);
  }
  KyDbOpenGuard<QorDbBlockRefPathDictRec> parked(parkedId, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(containerId, KyDbOpenMode::eForWrite);
  // Both records must be writable before the first path is touched; otherwise a path could leave
  // one without entering the other.
  if (!parked || !container)
    return;
  for (KyDbObjectId id : moved)
    if (KyDbOpenGuard<QorDbBlockRefPath> path(id, KyDbOpenMode::eForWrite); path) {
      // The lists of both records and the path's owner change together. A path still owned by the
      // parked record would belong to an object erased at the end.
      container->addPathId(id);
      parked->removePathId(id);
      path->setOwnerId(containerId);
    }
  for (KyDbObjectId id : dropped)
    if (KyDbOpenGuard<QorDbBlockRefPath> path(id, KyDbOpenMode::eForWrite); path) {
      // Taken off the list before it is erased, so the record doesn't keep the id of an erased
      // path.
      parked->removePathId(id);
      path->erase();
    }
  container.close();
  // Last, when the moved paths already belong to the container.
  parked->erase();
}

// Called by beginCheckOut for each id in a list it extends itself. If A displays B and B displays
// C, a list of A grows to A, B after the first call and A, B, C after the second; the third adds
// nothing. The id is taken by value, so it survives the list moving in memory.
void QorCoreLongTransactionReactor::addReferencedObjects(KyDbObjectId id, KyDbObjectIdArray& ids)
{
  QorObjReferenceMap references(QorObjReferenceMap::kCommand);
  if (references.collectReferences(id) != Kymo::eOk)
    return;
  for (int i = 0; i < references.length(); ++i) {
    const QorObjReferenceInfo* info = references.at(i);
    // The search for duplicates also ends the walk: if A and B display each other, neither is
    // added twice and the caller's loop runs out.
    if (info->kind() == kDisplayRelation && std::ranges::find(ids, info->targetId()) == ids.end())
      ids.push_back(info->targetId());
  }
}
