// QorCoreEventReactorClone.cpp - the drawing event reactor's part in deep
// clones, inserts and write-blocks: reference contexts, family objects kept
// out, dictionaries merged by name, references repaired, units converted.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbEntity.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "KyGeTol.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorCoreEventReactor.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDbBlockRefPath.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbDictRecord.h"
#include "QorDbDispRep.h"
#include "QorDbEntity.h"
#include "QorDbMvBlockRef.h"
#include "QorDbRefContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepMgr.h"
#include "QorGenericDbObject.h"
#include "QorGripManager.h"
#include "QorInplaceEditor.h"
#include "QorInsertScaling.h"
#include "QorObjRelGraph.h"
#include "QorRecordNames.h"
#include "QorTextUtils.h"

namespace {
// Message numbers for qorCoreMessage, whose text goes to print. Some calls add an argument, either
// an error status text or the name of the record that failed, so a number has to stay paired with
// a text that takes the same argument.
constexpr unsigned kEditorRecordsKeptOut = 13856;
constexpr unsigned kDictionaryWithoutName = 13859;
constexpr unsigned kMergedDictionaryFailed = 13860;
constexpr unsigned kEntryCloneFailed = 13587;
constexpr unsigned kReplaceFailed = 13858;
constexpr unsigned kMergeFailed = 14353;
constexpr unsigned kIdSwapFailed = 13743;
constexpr unsigned kSetUpOpenFailed = 13734;

using Context = KyDb::DeepCloneType;

// Null has to be expected. The helpers below turn a null here into a null packet, a null stack or
// kNull, so an event that arrives while no services exist falls through their callers' tests.
QorCoreServices* services()
{
  return QorCoreServices::existingInstance();
}

QorDatabaseDataQorCore* clonePacketOf(const KyDbDatabase* database)
{
  QorCoreServices* core = services();
  return core ? core->databaseData(database) : nullptr;
}

/// Each clone joins its drawing's list of the last clone, kept sorted: each
/// of n clones that follows another asks whether that one was cloned too.
void recordClones(const KyDbIdMapping& mapping)
{
  // The set holds each owner once, so a list that received many clones is sorted a single time
  // after all ids are appended, not once per pair.
  std::unordered_set<QorDatabaseDataQorCore*> owners;
  for (const KyDbIdPair& pair : mapping.pairs())
    if (pair.isCloned() && !pair.value().isNull())
      if (QorDatabaseDataQorCore* owner = clonePacketOf(pair.value().database())) {
        owner->m_lastClonedIds.push_back(pair.value());
        owners.insert(owner);
      }
  for (QorDatabaseDataQorCore* owner : owners)
    std::ranges::sort(owner->m_lastClonedIds);
}

QorDbRefContextStack* contexts()
{
  QorCoreServices* core = services();
  return core ? core->refContexts() : nullptr;
}

// Reports kNull when there is no stack, so a caller can compare the result with kWblock without
// testing the stack itself.
int topKind()
{
  QorDbRefContextStack* stack = contexts();
  return stack ? stack->top()->kind() : QorDbRefRestoreContext::kNull;
}

void popContext()
{
  if (QorDbRefContextStack* stack = contexts())
    stack->pop(true);
}

// Setting null drops the tracker the services own. Any pointer to it obtained earlier dangles
// afterwards, which is why callers read its kind first.
void deleteTracker()
{
  if (QorCoreServices* core = services())
    core->setCloneTracker(nullptr);
}

bool isOneOf(int context, std::initializer_list<int> contexts)
{
  return std::find(contexts.begin(), contexts.end(), context) != contexts.end();
}

void print(const std::string& text)
{
  // The text goes in as an argument and not as the format, so a percent sign in a record name or
  // status text is printed as it is.
  kyutPrintf("%s", text.c_str());
}

/// The host treats the object as copied already: it stays out of the clone.
void keepOut(KyDbIdMapping& mapping, KyDbObjectId id)
{
  KyDbDatabase* destination = mapping.destDb();
  // The pair needs some target in the destination, and the named-objects dictionary merely fills
  // that place. The pair must be deleted again before references are translated, or references to
  // the kept-out object would lead to that dictionary. beginDeepCloneXlation does this from the id
  // lists the callers keep.
  if (destination)
    mapping.assign(KyDbIdPair(id, destination->namedObjectsDictionaryId(), true, true, true));
}

/// In-place editor records of the source stay in their drawing.
void keepEditorRecordsOut(KyDbIdMapping& mapping, KyDbDatabase* source, KyDbDatabase* destination)
{
  // Null arguments fall back to the mapping's own databases. beginDeepClone relies on that, while
  // the write-block handlers pass the databases they were given.
  const QorDatabaseDataQorCore* from = clonePacketOf(source ? source : mapping.origDb());
  if (!from || !from->inPlaceEditors() || from->inPlaceEditors()->size() == 0)
    return;
  KyDbObjectIdArray records;
  from->inPlaceEditors()->collectRecordIds(records);
  QorDatabaseDataQorCore* to = clonePacketOf(destination ? destination : mapping.destDb());
  if (records.empty() || !to)
    return;
  // The flag and the ids sit in the destination's packet because beginDeepCloneXlation looks there
  // to print the notice and take the pairs out of the mapping again.
  to->m_editorCloneActive = true;
  to->m_editorCloneIds.clear();
  for (KyDbObjectId id : records) {
    keepOut(mapping, id);
    to->m_editorCloneIds.push_back(id);
  }
}

/// Family objects of a newer release than this one can read stay behind.
void keepNewerReleaseOut(KyDbIdMapping& mapping, QorDatabaseDataQorCore& to)
{
  to.m_excludedCloneIds.clear();
  const QorDatabaseDataQorCore* from = clonePacketOf(mapping.origDb());
  // A source without a packet counts as generation 4, the highest that is copied normally. With
  // source 5 and destination 4 the flag becomes true; with 4 and 4 it stays false and the function
  // returns without touching the mapping. The same flag later makes otherInsert skip the merging
  // of dictionaries.
  const int sourceGeneration = from ? from->m_releaseGeneration : 4;
  to.m_cloneAcrossNewerRelease = to.m_releaseGeneration > 4 || sourceGeneration > 4;
  if (!to.m_cloneAcrossNewerRelease || !from || !from->m_relationGraph)
    return;
  KyDbObjectIdArray ids;
  // Objects and entities are gathered by two calls into the same array, since neither class covers
  // the other here. The ids are noted in the packet so that the pairs can be removed at
  // translation.
  from->m_relationGraph->getObjectsOfClass(QorDbObject::desc(), ids, false);
  from->m_relationGraph->getObjectsOfClass(QorDbEntity::desc(), ids, false);
  for (KyDbObjectId id : ids) {
    keepOut(mapping, id);
    to.m_excludedCloneIds.push_back(id);
  }
}

void deleteFromMapping(KyDbIdMapping& mapping, KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids)
    mapping.del(id);
  // Emptying the list makes a second translation event harmless: no pair is deleted twice, and the
  // notice about editor records is not printed again.
  ids.clear();
}

/// Cloned family objects whose references need repair: they repair them,
/// and those left invalid are erased.
void repairReferences(KyDbDatabase* database, const KyDbIdMapping& mapping)
{
  KyDbObjectIdArray clones;
  clones.reserve(mapping.pairs().size());
  for (const KyDbIdPair& pair : mapping.pairs())
    if (pair.isCloned() && !pair.value().isNull())
      clones.push_back(pair.value());
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    services->repairReferences(database, clones);
}

/// Multi-view block references told of a definition change during the
/// clone follow their definitions now that every id is translated. Those
/// closed during it would go to the listing applications, which this family
/// hasn't: that list only ends with the clone.
void announceChangedBlocks(QorDatabaseDataQorCore& packet)
{
  packet.clearScheduleNotifyIds();
  // The packet's list is emptied before the loop starts, so a reference that gets deferred while
  // another one updates lands in the fresh list and cannot disturb the iteration.
  const KyDbObjectIdArray deferred = std::exchange(packet.m_deferredMvBlockIds, {});
  for (KyDbObjectId id : deferred) {
    QorDbMvBlockRef* reference = nullptr;
    if (QorDbMvBlockRef::open(reference, id, KyDbOpenMode::eForWrite) != Kymo::eOk)
      continue;
    reference->updateFromDefinitionByTag();
    reference->close();
  }
}

/// The name a renamed record takes: a numbered variant the dictionary lacks.
std::string variantName(const std::string& name, const KyDbDictionary& dictionary)
{
  // The helper changes the string it is given, so it works on a copy. When no variant can be found
  // the result is "*", the name under which mergeEntries also files its anonymous records.
  std::string unique = name;
  return qorMakeUniqueRecordName(unique, dictionary) ? unique : "*";
}

/// Clones the entry into the dictionary under the name; the clone's id, or
/// null (the failure printed).
KyDbObjectId cloneEntry(const KyDbObject& entry, KyDbDictionary& destination,
                        const std::string& name, KyDbIdMapping& mapping)
{
  KyDbObject* clone = nullptr;
  const Kymo::ErrorStatus es = entry.deepClone(&destination, clone, mapping, true);
  if (es != Kymo::eOk) {
    print(qorCoreMessage(kEntryCloneFailed, qorErrorStatusText(es)));
    return {};
  }
  // Success without a clone means the entry was already copied in this operation, for example
  // because another object refers to it. The mapping then knows the id, and nothing is open that
  // would need closing.
  if (!clone)
    return mapping.translated(entry.objectId());
  const KyDbObjectId id = clone->objectId();
  // The clone may already have been entered in its new owner while it was copied, and a second
  // setAt would file it twice. A failing setAt is only traced: the clone exists, so its id is
  // still returned.
  if (!destination.has(id))
    if (auto added = destination.setAt(name, id); added != Kymo::eOk)
      qorTraceErrorStatus(added);
  clone->close();
  return id;
}

/// The source's dictionaries in order, the display representations before
/// their defaults, and the family objects kept directly in the named-objects
/// dictionary or anywhere below it.
void collectFamilyDictionaryObjects(KyDbDatabase* source, KyDbObjectIdArray& objects)
{
  std::unordered_set<KyDbObjectId> seen;
  std::function<void(KyDbObjectId)> walk = [&](KyDbObjectId dictionaryId) {
    KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
    if (!dictionary)
      return;
    // Nested dictionaries are collected first and walked only after this one is closed, so the
    // recursion never holds a chain of open dictionaries. Objects of a dictionary therefore come
    // before those of its children.
    KyDbObjectIdArray nested;
    for (const auto& [key, id] : dictionary->entries()) {
      KyDbOpenGuard<KyDbObject> entry(id, KyDbOpenMode::eForRead);
      if (KyDbDictionary::cast(entry.get()))
        nested.push_back(id);
      else if (QorDbObject::cast(entry.get()) && seen.insert(id).second)
        objects.push_back(id);
    }
    dictionary.close();
    for (KyDbObjectId id : nested)
      walk(id);
  };
  KyDbOpenGuard<KyDbDictionary> named(source->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  if (!named)
    return;
  auto entries = named->entries();
  named.close();
  const auto at = [&](const char* name) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& e) { return kydbSymbolNamesEqual(e.first, name); });
  };
  // mergeEntries depends on this order. Representations that give way to existing ones note their
  // default properties in m_anonymousRecordIds, and the defaults dictionary, merged later, skips
  // the noted records. With the defaults first, they would be cloned before anything is noted.
  if (auto reps = at("QOR_DISP_REPS"), defaults = at("QOR_DISPLAY_PROPS_DEFAULTS");
      reps != entries.end() && defaults != entries.end() && defaults < reps)
    std::iter_swap(reps, defaults);
  for (const auto& [key, id] : entries)
    walk(id);
}

// Nothing is cloned here. Source UCS records are mapped to destination records of the same name so
// that references held by inserted objects can be translated. The records come from the relation
// graph; without one only the table itself is mapped.
void mapUcsRecords(KyDbDatabase* source, KyDbDatabase* destination, KyDbIdMapping& mapping)
{
  KyDbObjectIdArray records;
  if (const QorDatabaseDataQorCore* from = clonePacketOf(source); from && from->m_relationGraph)
    from->m_relationGraph->getObjectsOfClass(KyDbUCSTableRecord::desc(), records, true);
  KyDbOpenGuard<KyDbSymbolTable> to(destination->UCSTableId(), KyDbOpenMode::eForRead);
  if (!to)
    return;
  for (KyDbObjectId id : records) {
    KyDbOpenGuard<KyDbUCSTableRecord> record(id, KyDbOpenMode::eForRead);
    // The table's own id is the starting value, so a record that cannot be opened still gets a
    // target in the destination.
    KyDbObjectId target = to->objectId();
    if (record)
      to->getAt(record->getName(), target);
    mapping.assign(KyDbIdPair(id, target, false));
  }
  mapping.assign(KyDbIdPair(source->UCSTableId(), to->objectId(), false));
}

/// Swaps the ids of a replaced record and its replacement; the replaced one
/// (under the replacing id now) is erased. Both ids, on success.
bool swapIn(KyDbObjectId existing, KyDbObjectId replacing, QorObjRelGraph* graph)
{
  KyDbOpenGuard<KyDbObject> record(existing, KyDbOpenMode::eForWrite);
  if (!record)
    return false;
  // With the existing record under id A and its replacement under B, the new record answers to A
  // after the swap and the old one to B. References and the dictionary entry holding A now reach
  // the new record without being changed, and erasing the opened record removes the old one.
  if (auto es = record->swapIdWith(replacing); es != Kymo::eOk) {
    print(qorCoreMessage(kIdSwapFailed, qorErrorStatusText(es)));
    return false;
  }
  if (graph)
    graph->delayMessage(existing, QorObjRelGraph::kModified);
  record->erase();
  record.close();
  // Both ids now stand for other objects than the relation graph recorded, so each object enters
  // its references anew. The record under the replacing id has just been erased, hence the guard's
  // last argument.
  for (KyDbObjectId id : {replacing, existing})
    if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite, true); object)
      QorGenericDbObject(object.get(), true).updateRelationGraph();
  return true;
}

/// The merged-from container hands its paths to the one it merges into.
void mergePaths(KyDbObjectId into, KyDbObjectId from)
{
  QorDbBlockRefPathDictRec* target = nullptr;
  QorDbBlockRefPathDictRec* source = nullptr;
  if (QorDbBlockRefPathDictRec::open(target, into, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  if (QorDbBlockRefPathDictRec::open(source, from, KyDbOpenMode::eForWrite) != Kymo::eOk) {
    target->close();
    return;
  }
  // The ids are copied out before the loop because removePathId changes the container being read.
  // A path that cannot be removed stays with the source and is not added to the target, so no path
  // is listed in both.
  KyDbObjectIdArray paths;
  source->getPathIds(paths);
  for (KyDbObjectId pathId : paths) {
    if (source->removePathId(pathId) != Kymo::eOk)
      continue;
    // Ownership has to follow the move: the source is erased below, and a path still naming it as
    // owner would belong to an erased object.
    if (KyDbOpenGuard<KyDbObject> path(pathId, KyDbOpenMode::eForWrite); path)
      path->setOwnerId(into);
    target->addPathId(pathId);
  }
  target->close();
  source->erase();
  source->close();
}
} // namespace

// ---- deep clone ----

void QorCoreEventReactor::beginDeepClone(KyDbDatabase*, KyDbIdMapping& mapping)
{
  const int context = mapping.deepCloneContext();
  // Symbol table merges are left out of the whole bookkeeping. The translation, abort and end
  // handlers test for the same context, so none of them undoes something that was not set up here.
  if (context == KyDb::kDcSymTableMerge)
    return;
  // The pointer is borrowed from the host and valid only while the clone runs; end and abort reset
  // it. beginWblockAny reads it to learn whether it was called inside a write-block clone.
  m_currentMapping = &mapping;
  KyDbDatabase* destination = mapping.destDb();
  QorDatabaseDataQorCore* packet = clonePacketOf(destination);
  // Both flags are cleared before the two calls below may set them, so that a result from an
  // earlier clone cannot make beginDeepCloneXlation delete pairs from this mapping.
  if (packet)
    packet->m_cloneAcrossNewerRelease = packet->m_editorCloneActive = false;
  if (isOneOf(context, {KyDb::kDcCopy, KyDb::kDcBlock, KyDb::kDcObjects}))
    keepEditorRecordsOut(mapping, nullptr, nullptr);
  if (packet && isOneOf(context, {KyDb::kDcInsert, KyDb::kDcInsertCopy}))
    keepNewerReleaseOut(mapping, *packet);
  if (packet) {
    packet->m_lastClonedIds.clear();
    packet->clearScheduleNotifyIds();
    packet->clearDeferredMvBlockIds();
    packet->m_deepCloneActive = true;
    // Relation graph updates are held back for these contexts until the clones are finished. The
    // flag remembers the push, so a second one is not made while it is set and endDeepClone knows
    // that it has to pop.
    if (isOneOf(context, {KyDb::kDcExplode, KyDb::kDcBlock, KyDb::kDcXrefBind, KyDb::kDcObjects,
                          KyDb::kDcXrefInsert}) &&
        !packet->m_relationUpdatesHeld && packet->m_relationGraph) {
      packet->m_relationGraph->pushDelayUpdates();
      packet->m_relationUpdatesHeld = true;
    }
  }
  QorCoreServices* core = services();
  if (!core)
    return;
  // The tracker comes before the contexts because its kind, which can differ from the mapping's
  // context, decides whether a copy context is pushed. endDeepClone tests the same kind before
  // popping, so the two conditions have to change together.
  core->setCloneTracker(std::make_unique<QorDbDeepCloneTracker>(destination, &mapping));
  core->cloneTracker()->beginDeepClone();
  // A copy the BLOCK command makes counts as the block's: no copy context.
  const int kind = core->cloneTracker()->kind();
  if (kind == KyDb::kDcCopy || kind == KyDb::kDcObjects)
    contexts()->push(std::make_unique<QorDbRefCopyContext>());
  else if (context == KyDb::kDcWblock)
    contexts()->push(std::make_unique<QorDbRefWblockContext>(mapping.origDb(), destination));
}

void QorCoreEventReactor::beginDeepCloneXlation(KyDbIdMapping& mapping, Kymo::ErrorStatus*)
{
  const int context = mapping.deepCloneContext();
  if (context == KyDb::kDcSymTableMerge)
    return;
  if (QorCoreServices* core = services(); core && core->cloneTracker())
    core->cloneTracker()->beginTranslation();
  QorDatabaseDataQorCore* packet = clonePacketOf(mapping.destDb());
  // The kept-out pairs have done their work once copying is over. They leave the mapping now so
  // that references to those objects are not translated to the dictionary that keepOut entered.
  if (packet && packet->m_cloneAcrossNewerRelease &&
      isOneOf(context, {KyDb::kDcInsert, KyDb::kDcInsertCopy}))
    deleteFromMapping(mapping, packet->m_excludedCloneIds);
  if (context == KyDb::kDcWblkObjects) {
    clearCloneEntries();
    // For this context the collection of extra objects is run from here. The source is passed as
    // null, so otherWblock takes the drawing from a family object it finds in the mapping.
    otherWblock(mapping.destDb(), mapping, nullptr);
    clearCloneEntries();
  }
  if (packet && packet->m_editorCloneActive) {
    if (!packet->m_editorCloneIds.empty())
      print(qorCoreMessage(kEditorRecordsKeptOut));
    deleteFromMapping(mapping, packet->m_editorCloneIds);
  }
}

void QorCoreEventReactor::abortDeepClone(KyDbIdMapping& mapping)
{
  if (mapping.deepCloneContext() != KyDb::kDcSymTableMerge) {
    if (QorDatabaseDataQorCore* packet = clonePacketOf(mapping.destDb())) {
      packet->m_lastClonedIds.clear();
      packet->m_deepCloneActive = false;
      packet->clearScheduleNotifyIds();
      packet->clearDeferredMvBlockIds();
      if (packet->m_cloneAcrossNewerRelease)
        packet->m_excludedCloneIds.clear();
      if (packet->m_relationGraph)
        packet->m_relationGraph->clearPathsInFlux();
    }
    QorCoreServices* core = services();
    QorDbDeepCloneTracker* tracker = core ? core->cloneTracker() : nullptr;
    // The kind is read before deleteTracker destroys the tracker, since the test after it still
    // needs the value to decide whether a write-block context is on top and must go.
    const int kind = tracker ? tracker->kind() : 0;
    if (tracker)
      tracker->abortDeepClone();
    deleteTracker();
    if (kind == KyDb::kDcWblkObjects && topKind() == QorDbRefRestoreContext::kWblock)
      popContext();
  }
  m_currentMapping = nullptr;
}

void QorCoreEventReactor::endDeepClone(KyDbIdMapping& mapping)
{
  const int context = mapping.deepCloneContext();
  if (context == KyDb::kDcSymTableMerge) {
    // Nothing else was started for a symbol table merge, so there is no context, tracker or packet
    // state to wind up.
    m_currentMapping = nullptr;
    return;
  }
  KyDbDatabase* destination = mapping.destDb();
  QorDatabaseDataQorCore* packet = clonePacketOf(destination);
  if (packet) {
    packet->m_deepCloneActive = false;
    if (packet->m_relationGraph)
      packet->m_relationGraph->endDeepClone(mapping);
  }
  QorCoreServices* core = services();
  QorDbDeepCloneTracker* tracker = core ? core->cloneTracker() : nullptr;
  if (tracker)
    tracker->endDeepClone(mapping);
  // Kept in a local because it is tested here and again at the end, where it decides the tracker's
  // fate. It is the tracker's kind and not the mapping's context, so it matches what
  // beginDeepClone pushed.
  const int kind = tracker ? tracker->kind() : 2;
  if (kind == KyDb::kDcWblkObjects && topKind() == QorDbRefRestoreContext::kWblock) {
    // What the copies could not carry is put back before the context goes.
    if (auto* objects = dynamic_cast<QorDbRefWblockObjectsContext*>(contexts()->top()))
      objects->resolvePlaceholders();
    popContext();
  } else if (kind == KyDb::kDcCopy || kind == KyDb::kDcObjects) {
    popContext();
  }
  // Repair needs the final ids, so it comes after the tracker and the relation graph have ended
  // their part. The contexts for a plain copy and for a write-block are not in the list.
  if (destination && isOneOf(context, {KyDb::kDcBlock, KyDb::kDcInsert, KyDb::kDcObjects,
                                       KyDb::kDcInsertCopy, KyDb::kDcWblkObjects}))
    repairReferences(destination, mapping);
  if (packet)
    announceChangedBlocks(*packet);
  if (context == KyDb::kDcBlock || context == KyDb::kDcObjects) {
    for (const KyDbIdPair& pair : mapping.pairs()) {
      // Pairs that were not cloned give a null id, so the guard opens nothing and they are passed
      // over. A clone is erased when purgeReferences returns something other than zero.
      KyDbOpenGuard<KyDbObject> clone(pair.isCloned() ? pair.value() : KyDbObjectId(),
                                      KyDbOpenMode::eForWrite);
      int count = 0;
      if (clone && QorGenericDbObject(clone.get(), true).purgeReferences(count, nullptr) != 0)
        clone->erase();
    }
  } else if (context == KyDb::kDcInsert || context == KyDb::kDcInsertCopy) {
    convertUnits(mapping);
  }
  recordClones(mapping);
  // Released only after repair, purge and recording, so the graph handles the held updates against
  // the finished clones and not against states in between.
  if (packet && packet->m_relationUpdatesHeld) {
    packet->m_relationUpdatesHeld = false;
    if (packet->m_relationGraph)
      packet->m_relationGraph->popDelayUpdates();
  }
  runDeepCloneSetUp(mapping);
  // Inserts and write-blocks go on after their deep clone ends, and endInsert or endWblock deletes
  // the tracker then. It has to keep the mapping's contents itself in the meantime.
  if (!isOneOf(kind, {KyDb::kDcWblock, KyDb::kDcInsert, KyDb::kDcInsertCopy}))
    deleteTracker();
  else if (tracker)
    tracker->keepMapping(); // the host's mapping goes with the clone
  m_currentMapping = nullptr;
}

// ---- units ----

void QorCoreEventReactor::convertUnits(KyDbIdMapping& mapping) const
{
  if (m_skipUnitScaling)
    return;
  KyDbDatabase* destination = mapping.destDb();
  KyDbDatabase* source = mapping.origDb();
  const KyDbObjectId toId = QorDbVarsQdfSetup::idForDatabase(destination);
  const KyDbObjectId fromId = QorDbVarsQdfSetup::idForDatabase(source);
  // Without a set-up object in both drawings there is nothing to compare, and the clones keep
  // their size.
  if (toId.isNull() || fromId.isNull())
    return;
  QorInsertScales scales;
  {
    KyDbOpenGuard<QorDbVarsQdfSetup> to(toId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbVarsQdfSetup> from(fromId, KyDbOpenMode::eForRead);
    if (!to || !from) {
      print(qorCoreMessage(kSetUpOpenFailed, qorErrorStatusText(to ? from.status() : to.status())));
      return;
    }
    // The destination alone decides whether inserted objects are scaled; the source's setting is
    // not read.
    if (!to->scaleOnInsert())
      return;
    // Only plain values leave this block, so both set-up objects are closed again before the
    // rescaling functions run on the two drawings.
    scales = {from->linearUnit(), to->linearUnit(),   from->drawingScale(),
              to->drawingScale(), from->textHeight(), to->textHeight()};
  }
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const bool sourcePaper = editor && editor->isPaperSpaceCurrent(source);
  const bool destinationPaper = editor && editor->isPaperSpaceCurrent(destination);
  // Skipped only when unit, text height, scale and space all agree. With equal units and text
  // heights but scales of 50 and 100, the difference of 50 exceeds 1e-8 and the clones are
  // rescaled by the same-unit function below.
  if (scales.sourceUnit == scales.destinationUnit &&
      std::abs(scales.sourceTextHeight - scales.destinationTextHeight) <=
          KyGeContext::gTol.equalPoint() &&
      std::abs(scales.sourceScale - scales.destinationScale) <= 1e-8 &&
      sourcePaper == destinationPaper)
    return;
  KyDbObjectIdArray ids;
  for (const KyDbIdPair& pair : mapping.pairs())
    if (pair.isCloned() && !pair.value().isNull())
      ids.push_back(pair.value());
  if (scales.sourceUnit == scales.destinationUnit)
    qorRescaleInsertedObjects(scales, source, destination, ids);
  else
    qorRescaleInsertedObjectsToUnits(scales, source, destination, ids);
}

// ---- insert ----

void QorCoreEventReactor::beginInsertAny(KyDbDatabase* destination, KyDbDatabase* source,
                                         bool blockForm, bool paperSpace)
{
  if (QorDatabaseDataQorCore* packet = clonePacketOf(destination)) {
    packet->m_cloneSources.clear();
    packet->m_cloneTargets.clear();
    packet->m_insertActive = true;
    packet->m_paperSpaceInserted = paperSpace;
    if (paperSpace)
      packet->m_purgeDictionaries.clear();
  }
  // The block form pushes its own context in every case. The transform form does without one when
  // a merge context is already on top.
  if (QorDbRefContextStack* stack = contexts();
      stack && (blockForm || stack->top()->kind() != QorDbRefRestoreContext::kMerge))
    stack->push(std::make_unique<QorDbRefInsertContext>(source, destination, blockForm ? 0 : 1));
}

void QorCoreEventReactor::beginInsert(KyDbDatabase* destination, const char* blockName,
                                      KyDbDatabase* source)
{
  beginInsertAny(destination, source, true,
                 blockName && kydbSymbolNamesEqual(blockName, "*Paper_Space"));
}

void QorCoreEventReactor::beginInsert(KyDbDatabase* destination, const KyGeMatrix3d&,
                                      KyDbDatabase* source)
{
  beginInsertAny(destination, source, false, false);
}

void QorCoreEventReactor::otherInsert(KyDbDatabase* destination, KyDbIdMapping& mapping,
                                      KyDbDatabase* source)
{
  // These lists pass work from this event to endInsert, so they are emptied before the early
  // return below. Otherwise an insert that merges nothing would swap or merge the pairs of the one
  // before it.
  for (KyDbObjectIdArray* ids : {&m_replacedIds, &m_replacingIds, &m_mergedIntoIds,
                                 &m_mergedFromIds, &m_visitedDictionaries, &m_anonymousRecordIds})
    ids->clear();
  QorDatabaseDataQorCore* packet = clonePacketOf(destination);
  if (packet)
    packet->deletePendingRenames();
  if (!source || !destination || (packet && packet->m_cloneAcrossNewerRelease))
    return;
  KyDbObjectIdArray objects;
  collectFamilyDictionaryObjects(source, objects);
  for (KyDbObjectId id : objects) {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    if (!record) {
      qorTraceErrorStatus(record.status());
      continue;
    }
    // The objects serve only to find their dictionaries. Ten records in one dictionary lead to ten
    // calls, and m_visitedDictionaries lets just the first of them do the work.
    const KyDbObjectId owner = record->ownerId();
    record.close();
    mergeDictionary(owner, destination, mapping);
  }
  mapUcsRecords(source, destination, mapping);
}

void QorCoreEventReactor::mergeDictionary(KyDbObjectId dictionaryId, KyDbDatabase* destination,
                                          KyDbIdMapping& mapping)
{
  if (std::find(m_visitedDictionaries.begin(), m_visitedDictionaries.end(), dictionaryId) !=
      m_visitedDictionaries.end())
    return;
  // Marked before anything can fail, so a dictionary without a name or one that cannot be opened
  // is reported once and not again for each of its records.
  m_visitedDictionaries.push_back(dictionaryId);
  std::string name;
  if (!qorGetNameInNamedObjectsDictionary(dictionaryId, name)) {
    print(qorCoreMessage(kDictionaryWithoutName));
    return;
  }
  KyDbOpenGuard<KyDbDictionary> source(dictionaryId, KyDbOpenMode::eForRead);
  if (!source)
    return;
  const KyDbObjectId existing = qorGetNamedDictionaryId(name.c_str(), false, destination);
  // A dictionary the destination already has is merged entry by entry. One it lacks is cloned
  // whole into the named-objects dictionary, and no merge mode is asked for.
  if (!existing.isNull()) {
    KyDbOpenGuard<KyDbDictionary> target(existing, KyDbOpenMode::eForWrite);
    if (!target) {
      qorTraceErrorStatus(target.status());
      return;
    }
    mergeEntries(*source.get(), *target.get(), mapping);
    m_visitedDictionaries.push_back(existing);
    return;
  }
  KyDbOpenGuard<KyDbDictionary> named(destination->namedObjectsDictionaryId(),
                                      KyDbOpenMode::eForWrite);
  if (!named)
    return;
  const KyDbObjectId clone = cloneEntry(*source.get(), *named.get(), name, mapping);
  if (clone.isNull())
    print(qorCoreMessage(kMergedDictionaryFailed, qorErrorStatusText(Kymo::eCopyFailed)));
  else
    m_visitedDictionaries.push_back(clone);
}

int QorCoreEventReactor::mergeModeOf(const KyDbObject& entry, KyDbObjectId existing,
                                     bool& fromRecord, int& registered) const
{
  registered = 0;
  // The loop does not stop at the first hit, so the latest matching registration wins. If a base
  // class is registered with mode 1 and a derived class after it with 3, a derived record gets 3.
  for (std::size_t i = 0; i < m_mergeClasses.size(); ++i)
    if (m_mergeClasses[i] && entry.isKindOf(m_mergeClasses[i]))
      registered = m_mergeModes[i];
  const auto* record = QorDbDictRecord::cast(&entry);
  const int answer = record && record->recordImp()
                         ? record->recordImp()->queryStatus(KyDb::kDcInsert, existing)
                         : 0;
  // A nonzero answer from the record itself overrides the registered mode. Zero means it has no
  // opinion, and both values go back to the caller because renames depend on where the mode came
  // from.
  fromRecord = answer != 0;
  return fromRecord ? answer : registered;
}

void QorCoreEventReactor::mergeEntries(const KyDbDictionary& source, KyDbDictionary& destination,
                                       KyDbIdMapping& mapping)
{
  const KyRxClass* dispProps = kyrxFindClass("QorDbDispProps");
  QorDatabaseDataQorCore* packet = clonePacketOf(destination.database());
  for (const auto& [name, id] : source.entries()) {
    KyDbOpenGuard<KyDbObject> entry(id, KyDbOpenMode::eForRead);
    // A translated id means the entry was cloned or mapped earlier in this insert, perhaps through
    // a reference from another record. Handling it again would produce a second copy.
    if (!entry || !mapping.translated(id).isNull())
      continue;
    if (name.front() == '*') {
      // Anonymous entries have no name that could collide, so they are cloned, except display
      // properties noted by the default case below. The representation that used those was mapped
      // to an existing one.
      const bool needless = dispProps && entry->isKindOf(dispProps) &&
                            std::find(m_anonymousRecordIds.begin(), m_anonymousRecordIds.end(),
                                      id) != m_anonymousRecordIds.end();
      if (!needless)
        cloneEntry(*entry.get(), destination, "*", mapping);
      continue;
    }
    KyDbObjectId existing;
    if (destination.getAt(name, existing) != Kymo::eOk) {
      cloneEntry(*entry.get(), destination, name, mapping);
      continue;
    }
    bool fromRecord = false;
    int registered = 0;
    switch (mergeModeOf(*entry.get(), existing, fromRecord, registered)) {
    case 1:
      // The name is still taken, so the replacement waits as an anonymous entry. When endInsert
      // swaps the ids, the named entry, which holds the existing id, leads to the new record. The
      // two arrays are read by index and must grow together.
      if (const KyDbObjectId clone = cloneEntry(*entry.get(), destination, "*", mapping);
          !clone.isNull()) {
        m_replacedIds.push_back(existing);
        m_replacingIds.push_back(clone);
      } else {
        print(qorCoreMessage(kReplaceFailed, name));
      }
      break;
    case 2: {
      const KyDbObjectId clone =
          cloneEntry(*entry.get(), destination, variantName(name, destination), mapping);
      // Noted only when the record itself asked for the rename and the registered mode was
      // something else. The registered mode is stored along with both ids, and the notes last
      // until endInsert has called the applications.
      if (packet && !clone.isNull() && fromRecord && registered != 2)
        packet->m_pendingRenames.push_back(
            std::make_unique<QorRenameRecord>(QorRenameRecord{existing, clone, 2, registered}));
      break;
    }
    case 3:
      // The clone is needed only until endInsert, where mergePaths moves its paths to the existing
      // container and erases it.
      if (const KyDbObjectId clone = cloneEntry(*entry.get(), destination, "*", mapping);
          !clone.isNull()) {
        m_mergedIntoIds.push_back(existing);
        m_mergedFromIds.push_back(clone);
      } else {
        print(qorCoreMessage(kMergeFailed, name));
      }
      break;
    default:
      // The existing record stands in for the source's. The pair is entered as not cloned, so
      // references are translated to the existing record while steps that go through cloned pairs
      // leave it alone.
      mapping.assign(KyDbIdPair(id, existing, false));
      // Its default properties need no copy of their own now.
      if (const auto* rep = QorDbDispRep::cast(entry.get()); rep && !rep->dispPropsId().isNull())
        m_anonymousRecordIds.push_back(rep->dispPropsId());
      break;
    }
  }
}

void QorCoreEventReactor::endInsert(KyDbDatabase* destination)
{
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(destination);
  KyDbObjectIdArray before, after;
  // Only swaps that succeeded are passed on. If the second of three fails, the applications
  // receive two pairs, still matching by index.
  for (std::size_t i = 0; i < m_replacedIds.size() && i < m_replacingIds.size(); ++i)
    if (swapIn(m_replacedIds[i], m_replacingIds[i], graph)) {
      before.push_back(m_replacedIds[i]);
      after.push_back(m_replacingIds[i]);
    }
  if (QorDatabaseDataQorCore* packet = clonePacketOf(destination)) {
    packet->m_insertActive = false;
    std::vector<QorAppOvx*> apps;
    qorListApps(apps);
    for (QorAppOvx* app : apps)
      app->onIdsSwapped(before, after);
    // All applications hear of the swapped ids before the first afterIdSwap call. The pending
    // renames are deleted after both rounds, so they are still there while the applications run.
    for (QorAppOvx* app : apps)
      app->afterIdSwap(destination);
    packet->deletePendingRenames();
  }
  for (std::size_t i = 0; i < m_mergedFromIds.size() && i < m_mergedIntoIds.size(); ++i)
    mergePaths(m_mergedIntoIds[i], m_mergedFromIds[i]);
  popContext();
  deleteTracker();
}

void QorCoreEventReactor::abortInsert(KyDbDatabase* destination)
{
  if (QorDatabaseDataQorCore* packet = clonePacketOf(destination)) {
    // The packet's insert state and the collected renames are dropped first; the deep clone state
    // is then cleared through abortDeepClone, using an empty mapping because this event supplies
    // none.
    packet->m_insertActive = false;
    packet->m_paperSpaceInserted = false;
    packet->deletePendingRenames();
  }
  KyDbIdMapping empty;
  abortDeepClone(empty);
  popContext();
  deleteTracker();
}

// ---- write-block ----

void QorCoreEventReactor::beginWblockAny(KyDbDatabase* destination, KyDbDatabase* source)
{
  if (QorDatabaseDataQorCore* packet = clonePacketOf(destination)) {
    packet->m_cloneSources.clear();
    packet->m_cloneTargets.clear();
    packet->m_wblockActive = true;
  }
  // beginDeepClone may already have pushed a write-block context for this operation, and a second
  // one would be left on the stack, since the end handlers take off just one.
  if (QorDbRefContextStack* stack = contexts();
      stack && stack->top()->kind() != QorDbRefRestoreContext::kWblock)
    stack->push(std::make_unique<QorDbRefWblockContext>(source, destination));
  if (m_currentMapping && m_currentMapping->deepCloneContext() == KyDb::kDcWblock)
    keepEditorRecordsOut(*m_currentMapping, source, destination);
}

void QorCoreEventReactor::beginWblock(KyDbDatabase* destination, KyDbDatabase* source,
                                      const KyGePoint3d&)
{
  beginWblockAny(destination, source);
}

void QorCoreEventReactor::beginWblock(KyDbDatabase* destination, KyDbDatabase* source,
                                      const KyDbObjectId&)
{
  beginWblockAny(destination, source);
}

void QorCoreEventReactor::beginWblock(KyDbDatabase* destination, KyDbDatabase* source)
{
  beginWblockAny(destination, source);
}

void QorCoreEventReactor::beginWblockObjects(KyDbDatabase* source, KyDbIdMapping& mapping)
{
  if (QorCoreServices* core = services(); core && core->cloneTracker())
    core->cloneTracker()->tellSource(source);
  if (QorDbRefContextStack* stack = contexts()) {
    // A write-block context already on top is only told its source. Otherwise a context for
    // written objects is pushed, which endDeepClone resolves and pops.
    if (stack->top()->kind() == QorDbRefRestoreContext::kWblock)
      static_cast<QorDbRefWblockContext*>(stack->top())->setSourceDatabase(source);
    else
      stack->push(std::make_unique<QorDbRefWblockObjectsContext>(source, mapping.destDb()));
  }
  const int context = mapping.deepCloneContext();
  if (context == KyDb::kDcWblock || context == KyDb::kDcWblkObjects)
    keepEditorRecordsOut(mapping, source, nullptr);
}

void QorCoreEventReactor::otherWblock(KyDbDatabase* destination, KyDbIdMapping& mapping,
                                      KyDbDatabase* source)
{
  QorDispRepMgr* sourceDisplay = source ? QorCoreServices::instance()->dispRepMgr(source) : nullptr;
  // Error reporting is switched off while the extras are collected and cloned. The matching pop is
  // at the end, so a return added in between would leave it off for the source drawing.
  if (sourceDisplay)
    sourceDisplay->pushErrorReporting(false);
  bool entities = false, objects = false;
  KyDbDatabase* noted = nullptr;
  // The registered ids are copied because the applications may add to the member later. Mapping
  // keys are the source objects, so the search below looks at what is being written and not at the
  // clones.
  KyDbObjectIdArray candidates = m_wblockExtraIds;
  for (const KyDbIdPair& pair : mapping.pairs())
    candidates.push_back(pair.key());
  for (KyDbObjectId id : candidates) {
    // Once both kinds are found, more objects cannot change the flags. Entities are tested first,
    // so a family entity never counts as a plain object.
    if (entities && objects)
      break;
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (QorDbEntity::cast(object.get()))
      entities = true;
    else if (QorDbObject::cast(object.get()))
      objects = true;
    else
      continue;
    noted = object->database();
  }
  KyDbDatabase* database = source ? source : noted;
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  // The applications come before the library's own collection, which skips ids they have already
  // added, so each extra is cloned once.
  for (QorAppOvx* app : apps)
    app->afterWblockClone(database, mapping, m_wblockExtraIds, entities, objects);
  qorCollectWblockExtras(database, mapping, m_wblockExtraIds, entities, objects);
  for (KyDbObjectId id : m_wblockExtraIds) {
    KyDbOpenGuard<KyDbObject> extra(id, KyDbOpenMode::eForRead);
    if (!extra) {
      // A registered object may have been erased since, which is no error and passes silently;
      // other failures to open are traced.
      if (extra.status() != Kymo::eWasErased)
        qorTraceErrorStatus(extra.status());
      continue;
    }
    KyDbObject* clone = nullptr;
    extra->wblockClone(destination, clone, mapping, false);
    if (clone)
      clone->close();
  }
  if (sourceDisplay)
    sourceDisplay->popErrorReporting();
}

void QorCoreEventReactor::abortWblock(KyDbDatabase* destination)
{
  // The ids belong to this write-block alone; left in place they would be carried into the next
  // one. Unlike endWblock, the context is dropped here, as no written drawing is left to save.
  m_wblockExtraIds.clear();
  if (QorDatabaseDataQorCore* packet = clonePacketOf(destination))
    packet->m_wblockActive = false;
  popContext();
  deleteTracker();
}

void QorCoreEventReactor::endWblock(KyDbDatabase* destination)
{
  m_wblockExtraIds.clear();
  if (QorDatabaseDataQorCore* packet = clonePacketOf(destination))
    packet->m_wblockActive = false;
  deleteTracker();
  QorDbRefContextStack* stack = contexts();
  if (!stack)
    return;
  // Kept for the save of the written drawing.
  if (stack->top()->kind() != QorDbRefRestoreContext::kWblock)
    return;
  static_cast<QorDbRefWblockContext*>(stack->top())->switchToDestination();
  // Popping with false hands the context over instead of destroying it. It is then released and
  // wrapped again under its own type, so that exactly one owner exists when the services take it.
  std::unique_ptr<QorDbRefRestoreContext> top = stack->pop(false);
  services()->keepPendingWblockContext(
      std::unique_ptr<QorDbRefWblockContext>(static_cast<QorDbRefWblockContext*>(top.release())));
}

void qorCollectWblockExtras(KyDbDatabase* database, KyDbIdMapping&, KyDbObjectIdArray& ids,
                            bool entities, bool objects)
{
  // Without any family entity or object in the selection nothing is added, so a plain drawing part
  // is written without the library's set-up data.
  if (!database || (!entities && !objects))
    return;
  // Null ids are dropped, so a drawing without a set-up object adds nothing. Ids already present
  // are skipped, which also covers those registered or added by applications beforehand.
  const auto add = [&ids](KyDbObjectId id) {
    if (!id.isNull() && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  };
  add(QorDbVarsQdfSetup::idForDatabase(database));
  if (KyDbOpenGuard<KyDbSymbolTable> apps(database->regAppTableId(), KyDbOpenMode::eForRead);
      apps) {
    KyDbObjectId coreApp;
    if (apps->getAt("QORCORE", coreApp) == Kymo::eOk)
      add(coreApp);
  }
  // Asked only of drawings with display sets: the lookup reports a missing dictionary.
  QorCoreServices* core = services();
  const QorDispRepMgr* display = core ? core->dispRepMgr(database) : nullptr;
  if (display && !qorGetNamedDictionaryId("QOR_DISP_REP_SETS", false, database).isNull())
    add(display->drawingSetId());
}
