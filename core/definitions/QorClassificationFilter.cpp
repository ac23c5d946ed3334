// QorClassificationFilter.cpp - an object's classifications are those of its
// style; systems are merged by moving or repointing their classifications.
#include "QorClassificationFilter.h"

#include <algorithm>
#include <map>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbClassificationDef.h"
#include "QorDbClassificationSystemDef.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDesc.h"
#include "QorObjRelGraph.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

namespace {

// Finds, compares, files and describes the classifications of objects, and merges one
// classification system into another. The ids are held by dictionary records; an entity is
// answered through its style, so the entity functions open the style and hand over to the record
// functions. The filter runs the same match over a list of objects. A merge works inside one
// transaction: it moves or repoints the classifications, then repoints references to the source
// system, and erases that system last if asked. The numbers below select message texts.
constexpr unsigned kNoneText = 14011;
constexpr unsigned kClassificationsLabel = 14215;
constexpr unsigned kPurgeFailed = 14951;

bool holds(const KyDbObjectIdArray& ids, KyDbObjectId id)
{
  return std::ranges::find(ids, id) != ids.end();
}

// The record's referenced ids: its classifications.
KyDbObjectIdArray classificationsOf(const QorDbDictRecord& record)
{
  KyDbObjectIdArray ids;
  if (const QorImpDictRecord* imp = record.recordImp())
    for (int i = 0; i < imp->classificationCount(); ++i)
      ids.push_back(imp->classificationIdAt(i));
  return ids;
}

// Entities without a style answer 0 with `style` null.
Kymo::ErrorStatus openStyleOf(const QorDbEntity& entity, KyDbOpenGuard<QorDbDictRecord>*& style,
                              std::unique_ptr<KyDbOpenGuard<QorDbDictRecord>>& holder)
{
  style = nullptr;
  KyDbObjectId styleId;
  // A style id that can't be read is treated like a missing style, so callers must test the style
  // pointer as well as the status.
  if (entity.styleId(styleId) != Kymo::eOk || styleId.isNull())
    return Kymo::eOk;
  // The guard is made in the caller's holder, since the style pointer refers to the guard itself;
  // the record stays open just as long as the holder lives.
  holder = std::make_unique<KyDbOpenGuard<QorDbDictRecord>>(styleId, KyDbOpenMode::eForRead);
  if (!*holder)
    return holder->status();
  style = holder.get();
  return Kymo::eOk;
}

// Keeps the systems of the drawing's dictionary for which `keep` holds.
template <class Keep>
Kymo::ErrorStatus listSystems(KyDbDatabase* database, QorStrObjIdList& list, Keep keep)
{
  QorDictClassificationSystemDef systems(database);
  if (!systems.isValid())
    return Kymo::eInvalidInput;
  // The caller's list may hold entries already; those below this index are neither tested nor
  // removed.
  const int first = list.count();
  if (auto es = systems.getNameIdList(list); es != Kymo::eOk)
    return es;
  // Going from the end keeps the indexes still to come valid after a removeAt. With first 2 and a
  // count of 5 the loop visits 4, 3 and 2.
  for (int i = list.count(); i-- > first;) {
    QorRmCString name;
    KyDbObjectId id;
    if (!list.getAt(i, name, id))
      return Kymo::eInvalidInput;
    QorDbClassificationSystemDef* system = nullptr;
    if (auto es = openClassificationSystemDef(system, id, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return es;
    // The verdict is taken before the close, because the system may not be used after it and no
    // guard closes it here.
    const bool kept = keep(*system);
    system->close();
    if (!kept)
      list.removeAt(i);
  }
  return Kymo::eOk;
}

// Every record the relation graph relates to `id` answers `replace` with it open for write.
template <class Replace> bool forEachReferrer(KyDbObjectId id, Replace replace)
{
  KyDbOpenGuard<KyDbObject> target(id, KyDbOpenMode::eForRead);
  QorObjRelGraph* graph = target ? QorObjRelGraph::ofDatabase(target->database()) : nullptr;
  if (!graph)
    return true;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(target.get(), related, kinds);
  // The target was needed open only for the graph query and is released before the referrers are
  // opened for write.
  target.close();
  bool allOpened = true;
  for (KyDbObjectId referrer : related) {
    KyDbOpenGuard<QorDbDictRecord> record(referrer, KyDbOpenMode::eForWrite);
    if (record && record->recordImp())
      replace(*record->recordImp());
    else if (record.status() != Kymo::eNotThatKindOfClass)
      allOpened = false;
  }
  return allOpened;
}

// Moves the classification from the source's dictionary to the target's.
Kymo::ErrorStatus moveClassification(QorDbClassificationSystemDef& source,
                                     QorDbClassificationSystemDef& target, KyDbObjectId id,
                                     const std::string& name)
{
  KyDbOpenGuard<KyDbDictionary> from = source.openClassifications(KyDbOpenMode::eForWrite);
  KyDbOpenGuard<KyDbDictionary> to = target.openClassifications(KyDbOpenMode::eForWrite);
  // Both dictionaries must be open before the first change, so a failure here leaves the
  // classification where it was.
  if (!from || !to)
    return Kymo::eInvalidInput;
  if (auto es = from->remove(name); es != Kymo::eOk)
    return es;
  if (auto es = to->setAt(name, id); es != Kymo::eOk)
    return es;
  // A system lists its classifications in an id array beside the dictionary, and both need the new
  // one. The source's array is not trimmed here, as the merge clears it after its loop.
  target.imp()->classificationIds().push_back(id);
  return Kymo::eOk;
}

// Step 2 of a merge for one classification of the source.
Kymo::ErrorStatus mergeClassification(QorDbClassificationSystemDef& source,
                                      QorDbClassificationSystemDef& target, KyDbObjectId id)
{
  std::string name;
  {
    // The inner scope closes the classification before it is moved or its referrers are rewritten.
    KyDbOpenGuard<QorDbClassificationDef> classification(id, KyDbOpenMode::eForRead);
    if (!classification || classification->getEntryName(name) != Kymo::eOk)
      return Kymo::eOk;
  }
  KyDbObjectId existing;
  // The name decides. If the source has A and B and the target has only B, A moves over, while
  // records that refer to the source's B are pointed to the target's B.
  if (target.findClassification(name.c_str(), existing) != Kymo::eOk)
    return moveClassification(source, target, id, name);
  qorReplaceClassificationReferences(source.objectId(), id, target.objectId(), existing);
  return Kymo::eOk;
}

// Step 5: erases the source and takes it out of its dictionary.
Kymo::ErrorStatus purgeSystem(QorDbClassificationSystemDef& source,
                              KyDbTransactionManager& transactions)
{
  if (auto es = source.erase(); es != Kymo::eOk)
    return es;
  // The owner is opened through the transaction, which also closes it, so no close follows here.
  KyDbObject* owner = nullptr;
  if (auto es = transactions.getObject(owner, source.ownerId(), KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    return es;
  auto* dictionary = KyDbDictionary::cast(owner);
  std::string name;
  // The dictionary is searched by id for the name, because its remove works by name.
  if (!dictionary || dictionary->nameAt(source.objectId(), name) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return dictionary->remove(name);
}

} // namespace

Kymo::ErrorStatus qorQdfOutClassificationIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids)
{
  KyDbObjectIdArray systems;
  // One system id is written for each classification, repeats included: three classifications from
  // two systems give three system ids. qorQdfInClassificationIds reads the two lists in the same
  // order, so a change here needs the same change there.
  for (KyDbObjectId id : ids)
    systems.push_back(qorClassificationSystemId(id));
  qorQdfOutHardPointerIds(filer, ids);
  qorQdfOutHardPointerIds(filer, systems);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorQdfInClassificationIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids)
{
  qorQdfInHardPointerIds(filer, ids, true);
  // These ids are read only to move the filer past them and are then dropped; without this,
  // whatever is read next would start at the system ids.
  KyDbObjectIdArray systems;
  qorQdfInHardPointerIds(filer, systems);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorClassificationOfRecord(const QorDbDictRecord* record, KyDbObjectId systemId,
                                            KyDbObjectId& id)
{
  // Cleared first, so a null id with eOk means that the record has no classification in the
  // system.
  id = KyDbObjectId();
  if (!record)
    return Kymo::eInvalidInput;
  for (KyDbObjectId held : classificationsOf(*record)) {
    KyDbOpenGuard<QorDbClassificationDef> classification(held, KyDbOpenMode::eForRead);
    // A classification that doesn't open ends the search with its status, even if a later one
    // would have matched.
    if (!classification)
      return classification.status();
    if (classification->systemDefId() == systemId) {
      id = held;
      return Kymo::eOk;
    }
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorEntityClassification(const QorDbEntity* entity, KyDbObjectId systemId,
                                          KyDbObjectId& id)
{
  id = KyDbObjectId();
  if (!entity)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbDictRecord>* style = nullptr;
  std::unique_ptr<KyDbOpenGuard<QorDbDictRecord>> holder;
  // For an entity without a style the status is eOk, so this returns success with the id still
  // null.
  if (auto es = openStyleOf(*entity, style, holder); es != Kymo::eOk || !style)
    return es;
  return qorClassificationOfRecord(style->get(), systemId, id);
}

Kymo::ErrorStatus qorSystemsApplyingToObject(KyDbDatabase* database, const KyDbObject* object,
                                             QorStrObjIdList& list)
{
  if (!object)
    return Kymo::eInvalidInput;
  const std::string className = object->isA()->name();
  return listSystems(database, list, [&](const QorDbClassificationSystemDef& system) {
    return system.appliesToClass(className);
  });
}

Kymo::ErrorStatus qorSystemsApplyingToAll(KyDbDatabase* database,
                                          const std::vector<std::string>& classNames,
                                          bool requireNames, QorStrObjIdList& list)
{
  return listSystems(database, list, [&](const QorDbClassificationSystemDef& system) {
    return system.appliesToAll(classNames, requireNames);
  });
}

// Order and repeats don't matter, and an empty list on either side counts as the same. With a =
// {1, 2} and b = {1, 2, 3} the answer is true one way, but false both ways because 3 is missing
// from a.
bool qorSameClassificationIds(const KyDbObjectIdArray& a, const KyDbObjectIdArray& b, bool bothWays)
{
  if (a.empty() || b.empty())
    return true;
  const auto within = [](const KyDbObjectIdArray& part, const KyDbObjectIdArray& whole) {
    return std::ranges::all_of(part, [&](KyDbObjectId id) { return holds(whole, id); });
  };
  return within(a, b) && (!bothWays || within(b, a));
}

Kymo::ErrorStatus qorRecordMatchesClassifications(const QorDbDictRecord* record,
                                                  const KyDbObjectIdArray& ids, bool& matches)
{
  matches = false;
  if (!record || ids.empty())
    return Kymo::eInvalidInput;
  const QorImpDictRecord* imp = record->recordImp();
  // Ids of one system are alternatives, while each system named must be met. Asked for A1 and A2
  // of system A and B1 of system B, a record with A2 and B1 matches, but one with A1 and A2 does
  // not.
  std::map<KyDbObjectId, bool> metBySystem;
  for (KyDbObjectId id : ids) {
    {
      // Opened only to prove that the id is good; a bad one ends the test with its status and no
      // match.
      KyDbOpenGuard<KyDbObject> classification(id, KyDbOpenMode::eForRead);
      if (!classification)
        return classification.status();
    }
    // The map starts a new system at false, so it counts as unmet until one of its ids is found in
    // the record.
    bool& met = metBySystem[qorClassificationSystemId(id)];
    met = met || (imp && imp->hasClassificationId(id));
  }
  matches = std::ranges::all_of(metBySystem, [](const auto& entry) { return entry.second; });
  return Kymo::eOk;
}

Kymo::ErrorStatus qorEntityMatchesClassifications(const QorDbEntity* entity,
                                                  const KyDbObjectIdArray& ids, bool& matches)
{
  matches = false;
  if (!entity || ids.empty())
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbDictRecord>* style = nullptr;
  std::unique_ptr<KyDbOpenGuard<QorDbDictRecord>> holder;
  // An entity without a style is no error: it returns eOk and does not match.
  if (auto es = openStyleOf(*entity, style, holder); es != Kymo::eOk || !style)
    return es;
  return qorRecordMatchesClassifications(style->get(), ids, matches);
}

Kymo::ErrorStatus qorObjectMatchesClassifications(KyDbObjectId id, const KyDbObjectIdArray& ids,
                                                  bool& matches)
{
  matches = false;
  {
    // The id is tried as an entity first and then as a dictionary record. The scope ends the first
    // attempt before the second opens the same object.
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity)
      return qorEntityMatchesClassifications(entity.get(), ids, matches);
  }
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  // Objects of other kinds carry no classifications.
  if (record.status() == Kymo::eWrongObjectType || record.status() == Kymo::eNotThatKindOfClass)
    return Kymo::eOk;
  if (!record)
    return record.status();
  return qorRecordMatchesClassifications(record.get(), ids, matches);
}

Kymo::ErrorStatus qorFilterByClassifications(KyDbObjectIdArray& ids,
                                             const KyDbObjectIdArray& classifications,
                                             bool stopAtFirst)
{
  // No classifications means no filter, so the ids all stay. The match functions would refuse an
  // empty list with eInvalidInput.
  if (ids.empty() || classifications.empty())
    return Kymo::eOk;
  // Marked first and taken out in one pass: erasing one by one grows as n squared.
  std::vector<bool> dropped(ids.size(), false);
  Kymo::ErrorStatus status = Kymo::eOk;
  // The walk runs from the end, so stopAtFirst drops the last id that doesn't match. From x, y, z
  // where only z matches, y goes and x stays.
  for (std::size_t i = ids.size(); i-- > 0;) {
    bool matches = false;
    status = qorObjectMatchesClassifications(ids[i], classifications, matches);
    // An error stops the walk, but ids already marked are still taken out below; the ones not
    // reached stay in the list.
    if (status != Kymo::eOk)
      break;
    if (matches)
      continue;
    dropped[i] = true;
    if (stopAtFirst)
      break;
  }
  // The ids that stay are moved forward in their old order. The write index never passes the read
  // index, so no id is overwritten before it is read.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (!dropped[i])
      ids[kept++] = ids[i];
  ids.resize(kept);
  return status;
}

Kymo::ErrorStatus qorDescribeClassifications(QorDesc& list, const KyDbObjectIdArray& ids)
{
  // The label always gets a line, carrying the none text only when there are no ids. If a
  // classification fails later, the lines added so far remain in the list.
  list.addText(qorCoreMessage(kClassificationsLabel),
               ids.empty() ? qorCoreMessage(kNoneText) : std::string());
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbClassificationDef> classification(id, KyDbOpenMode::eForRead);
    if (!classification)
      return classification.status();
    std::string name, systemName;
    if (auto es = classification->getNames(name, systemName); es != Kymo::eOk)
      return es;
    list.addText(systemName, name);
  }
  return Kymo::eOk;
}

void qorDescribeRecordClassifications(QorDesc& list, KyDbObjectId recordId)
{
  KyDbObjectIdArray ids;
  {
    KyDbOpenGuard<QorDbDictRecord> record(recordId, KyDbOpenMode::eForRead);
    if (record)
      ids = classificationsOf(*record);
  }
  // A record without classifications adds nothing at all here, not even the label line with the
  // none text.
  if (ids.empty())
    return;
  if (auto es = qorDescribeClassifications(list, ids); es != Kymo::eOk)
    qorTraceErrorStatus(es);
}

void qorReplaceClassificationReferences(KyDbObjectId, KyDbObjectId oldClassification, KyDbObjectId,
                                        KyDbObjectId newClassification)
{
  // Referrers are found through the old classification's own id, so the system ids play no part in
  // the replacement.
  forEachReferrer(oldClassification, [&](QorImpDictRecord& record) {
    record.replaceReference(oldClassification, newClassification);
  });
}

Kymo::ErrorStatus qorMergeClassificationSystems(KyDbObjectId targetId, KyDbObjectId sourceId,
                                                bool purge)
{
  KyDbDatabase* database = targetId.database();
  KyDbTransactionManager* transactions = database ? database->transactionManager() : nullptr;
  if (!transactions)
    return Kymo::eInvalidInput;
  transactions->startTransaction();
  QorDbClassificationSystemDef* target = nullptr;
  QorDbClassificationSystemDef* source = nullptr;
  Kymo::ErrorStatus es =
      openClassificationSystemDefInTransaction(target, targetId, KyDbOpenMode::eForWrite);
  if (es == Kymo::eOk)
    es = openClassificationSystemDefInTransaction(source, sourceId, KyDbOpenMode::eForWrite);
  // Only a failure to open one of the two systems aborts. Later failures are remembered in the
  // status while the work goes on, and the transaction is ended normally.
  if (es != Kymo::eOk) {
    transactions->abortTransaction();
    return es;
  }
  Kymo::ErrorStatus last = Kymo::eOk;
  // The loop runs over a copy of the ids, so changes to the systems' own arrays during the merge
  // can't disturb it. The last failure is the one reported.
  for (KyDbObjectId id : KyDbObjectIdArray(source->imp()->classificationIds()))
    if (auto moved = mergeClassification(*source, *target, id); moved != Kymo::eOk)
      last = moved;
  source->imp()->classificationIds().clear();
  const bool allOpened = forEachReferrer(
      sourceId, [&](QorImpDictRecord& record) { record.replaceReference(sourceId, targetId); });
  // The source may be erased only when the referrers could all be opened; otherwise a record that
  // was not repointed would be left referring to an erased system.
  if (!allOpened) {
    last = Kymo::eInvalidInput;
    if (purge)
      kyutPrintf("%s", qorCoreMessage(kPurgeFailed).c_str());
  } else if (purge) {
    if (auto purged = purgeSystem(*source, *transactions); purged != Kymo::eOk)
      last = purged;
  }
  transactions->endTransaction();
  return last;
}
