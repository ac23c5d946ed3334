// QorDatabaseData.cpp - data packets, their managers and the manager dictionary.
#include "QorDatabaseData.h"

#include "QorConnectionGraph.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "KyRxService.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbRefContext.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepMgr.h"
#include "QorGripDimensions.h"
#include "QorGripManager.h"
#include "QorInplaceEditor.h"
#include "QorObjRelGraph.h"
#include "QorStreamKyGi.h"
#include "QorStreamOSnap.h"
#include "QorUCSTableRecordReactor.h"

namespace {
// Factory for the class descriptor. The packet comes out without a database: createDatabaseData
// sets one and calls init before it stores the packet.
KyRxObject* newBarePacket()
{
  return new QorDatabaseData;
}
KyRxObject* newCorePacket()
{
  return new QorDatabaseDataQorCore;
}
} // namespace

// The two packet classes name a factory because createDatabaseData builds packets through their
// descriptor. The manager and the reactor pass null: their constructors need an argument, so code
// creates them with it directly.
KYRX_DEFINE_MEMBERS(QorDatabaseData, KyRxObject, kQorRxProxyFlags, newBarePacket)
KYRX_DEFINE_MEMBERS(QorDatabaseDataQorCore, QorDatabaseData, kQorRxProxyFlags, newCorePacket)
KYRX_DEFINE_MEMBERS(QorDatabaseDataMgr, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorCoreTransactionReactor, KyTransactionReactor, 0, nullptr)

QOR_CLASS_INFO(QorDatabaseData, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDatabaseDataQorCore, QorDatabaseData, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDatabaseDataMgr, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorCoreTransactionReactor, KyTransactionReactor, gQorCoreModule, -1, -1);

// ---- packets ----

void QorDatabaseData::init()
{
  if (!m_database)
    kyrx_abort("QorDatabaseData::init() NULL database!");
}

namespace {
// Keeps the order of first arrival: adding A, B, A leaves A, B. The search is linear over the
// whole list.
void appendUnlessPresent(KyDbObjectIdArray& ids, KyDbObjectId id)
{
  if (std::ranges::find(ids, id) == ids.end())
    ids.push_back(id);
}
} // namespace

// The session manager is made here and not in init because gripDimSessions() dereferences it
// without a check.
QorDatabaseDataQorCore::QorDatabaseDataQorCore()
    : m_gripDimSessions(std::make_unique<QorGripDimEditSessionManager>())
{
}

// Members go in the order the owned objects may still reach each other:
// the graph and display manager before the streams they draw through.
QorDatabaseDataQorCore::~QorDatabaseDataQorCore()
{
  // The explicit resets are needed because members are otherwise destroyed in reverse order of
  // declaration, which would drop m_streams before the graph.
  m_relationGraph.reset();
  m_dispRepMgr.reset();
  // The reactor's destructor reaches the transaction manager through this packet's database, so
  // both must still be alive when a packet is destroyed.
  m_transactionReactor.reset();
  m_cgGraphMgr.reset();
  m_ucsReactor.reset();
  m_streams.clear();
  m_osnapStream.reset();
  deletePendingRenames();
  m_inPlaceEditors.reset();
}

void QorDatabaseDataQorCore::init()
{
  // Must come first: the objects built below are given the database or this packet and rely on the
  // database being set.
  QorDatabaseData::init();
  m_relationGraph = std::make_unique<QorObjRelGraph>(this);
  m_dispRepMgr = std::make_unique<QorDispRepMgr>(m_database);
  m_cgGraphMgr = std::make_unique<QorCgGraphMgr>(this);
  m_ucsReactor = std::make_unique<QorUCSTableRecordReactor>(m_database);
  // Stream and lent flag are added as a pair; acquireStream and releaseStream use one index for
  // both vectors.
  m_streams.push_back(std::make_unique<QorStreamKyGi>(m_database));
  m_streamInUse.push_back(0);
  m_osnapStream = std::make_unique<QorStreamOSnap>(m_database);
  // A database without a transaction manager leaves the reactor null, since its constructor would
  // stop the process.
  if (m_database->transactionManager())
    m_transactionReactor = std::make_unique<QorCoreTransactionReactor>(this);
  m_inPlaceEditors = std::make_unique<QorInPlaceEditorTable>();
  clearAuditFlags();
}

QorStreamKyGi* QorDatabaseDataQorCore::acquireStream()
{
  // With flags {1, 0, 1} the search stops at index 1 and lends that stream; with {1, 1} it finds
  // nothing and a third stream is added at index 2, already marked as lent. The pool owns the
  // streams by pointer, so growing it leaves streams lent earlier where they are.
  const auto free = std::ranges::find(m_streamInUse, 0);
  if (free != m_streamInUse.end()) {
    *free = 1;
    return m_streams[free - m_streamInUse.begin()].get();
  }
  m_streams.push_back(std::make_unique<QorStreamKyGi>(m_database));
  m_streamInUse.push_back(1);
  return m_streams.back().get();
}

void QorDatabaseDataQorCore::releaseStream(const QorStreamKymo* stream)
{
  for (std::size_t i = 0; i < m_streams.size(); ++i)
    if (m_streams[i].get() == stream)
      m_streamInUse[i] = 0;
}

void QorDatabaseDataQorCore::recordClone(KyDbObjectId sourceId, KyDbObjectId cloneId)
{
  // The source must belong to this drawing; the clone may belong to another one and is not
  // checked.
  if (!sourceId.database() || sourceId.database() != m_database)
    return;
  // Every copy of a large clone is recorded: found by the index, which may
  // outlive arrays that their owners emptied, so each hit is checked.
  std::size_t* const place = m_cloneIndex.emplace(sourceId, m_cloneSources.size());
  // Example: A was at place 0, the arrays were emptied and B now sits there. Recording A finds
  // place 0, sees B, and appends A at place 1, correcting the index. Without the comparison, B's
  // clone would be overwritten. A new source gets the array size as its place, fails the first
  // test and is appended as well.
  if (*place < m_cloneSources.size() && m_cloneSources[*place] == sourceId) {
    m_cloneTargets[*place] = cloneId;
    return;
  }
  *place = m_cloneSources.size();
  m_cloneSources.push_back(sourceId);
  m_cloneTargets.push_back(cloneId);
}

bool QorDatabaseDataQorCore::cloneOfSource(KyDbObjectId sourceId, KyDbObjectId& cloneId) const
{
  const auto source = std::ranges::find(m_cloneSources, sourceId);
  if (source == m_cloneSources.end())
    return false;
  // The position in one array is the position in the other, so code that changes either array
  // directly must keep both the same length and order.
  cloneId = m_cloneTargets[source - m_cloneSources.begin()];
  return true;
}

bool QorDatabaseDataQorCore::sourceOfClone(KyDbObjectId cloneId, KyDbObjectId& sourceId) const
{
  // When several sources share a clone, the one stored first is returned. On failure the output id
  // is left as it was.
  const auto clone = std::ranges::find(m_cloneTargets, cloneId);
  if (clone == m_cloneTargets.end())
    return false;
  sourceId = m_cloneSources[clone - m_cloneTargets.begin()];
  return true;
}

Kymo::ErrorStatus QorDatabaseDataQorCore::setSetUpVarsId(KyDbObjectId id)
{
  if (id.database() != m_database)
    return Kymo::eWrongDatabase;
  m_setUpVarsId = id;
  return Kymo::eOk;
}

void QorDatabaseDataQorCore::setReleaseGeneration(int generation, int version)
{
  m_releaseGeneration = generation;
  m_setUpVarsVersion = version;
}

void QorDatabaseDataQorCore::clearAuditFlags()
{
  m_auditPass1Seen = false;
  m_auditPass2Seen = false;
  m_recoverActive = false;
}

void QorDatabaseDataQorCore::deletePendingRenames()
{
  // The list owns its records, so pointers taken from pendingRenames() end here.
  m_pendingRenames.clear();
}

void QorDatabaseDataQorCore::addChangedDispProps(KyDbObjectId id)
{
  appendUnlessPresent(m_changedDispProps, id);
}
void QorDatabaseDataQorCore::addScheduleNotifyId(KyDbObjectId id)
{
  appendUnlessPresent(m_scheduleNotifyIds, id);
}
void QorDatabaseDataQorCore::addDeferredMvBlockId(KyDbObjectId id)
{
  appendUnlessPresent(m_deferredMvBlockIds, id);
}

void QorDatabaseDataQorCore::holdGeoUpdate(KyDbObjectId id)
{
  appendUnlessPresent(m_heldGeoUpdates, id);
}

KyDbObjectIdArray QorDatabaseDataQorCore::takeHeldGeoUpdates()
{
  // The list is emptied as it is handed over, so ids held while the caller works through the
  // result start a new list and do not disturb the loop.
  return std::exchange(m_heldGeoUpdates, {});
}

Kymo::ErrorStatus QorDatabaseDataQorCore::addClonedDictionary(const std::string& name,
                                                              KyDbDictionary* dictionary)
{
  // A name already present keeps its first dictionary. The map stores a bare pointer and does not
  // own it.
  return m_clonedDictionaries.emplace(name, dictionary).second ? Kymo::eOk : Kymo::eDuplicateKey;
}

Kymo::ErrorStatus QorDatabaseDataQorCore::findClonedDictionary(const std::string& name,
                                                               KyDbDictionary*& dictionary) const
{
  const auto entry = m_clonedDictionaries.find(name);
  if (entry == m_clonedDictionaries.end())
    return Kymo::eKeyNotFound;
  dictionary = entry->second;
  return Kymo::eOk;
}

// Entries left behind by an inserted paper space go when nothing uses them;
// the modules protect what they still need.
void QorDatabaseDataQorCore::purgeUnusedDictionaryEntries()
{
  KyDbObjectIdArray candidates;
  for (KyDbObjectId dictionaryId : m_purgeDictionaries)
    if (KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead); dictionary)
      qorGetDictionaryEntryIds(dictionary.get(), candidates);
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  // Each module sees the list before the database does, and can take out ids it wants to keep.
  for (QorAppOvx* app : apps)
    app->beforePurge(m_database, candidates);
  // The database reduces the list to entries that nothing refers to. If it fails, the list can't
  // be relied on and nothing is erased.
  if (m_database->purge(candidates) != Kymo::eOk)
    return;
  for (KyDbObjectId id : candidates)
    if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite); object)
      object->erase();
}

// Family objects are those of the persistent base class; the graph knows
// each one that has references.
void QorDatabaseDataQorCore::audit(KyDbAuditInfo* info)
{
  if (!info)
    return;
  (info->pass() == 1 ? m_auditPass1Seen : m_auditPass2Seen) = true;
  // The ids are gathered before the first object is opened, so repairs made during the audit don't
  // alter the list being walked. The graph is used without a check, so init must have run.
  KyDbObjectIdArray ids;
  ids.reserve(128);
  for (const char* family : {"QorDbObject", "QorDbEntity"})
    m_relationGraph->getObjectsOfClass(kyrxFindClass(family), ids, false);
  // Objects are opened for writing only when errors are to be fixed. One that can't be opened in
  // this mode is skipped and not counted.
  const KyDbOpenMode mode = info->fixErrors() ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, mode);
    if (!object)
      continue;
    object->audit(info);
    info->incNumEntities();
  }
}

// ---- transaction reactor ----

QorCoreTransactionReactor::QorCoreTransactionReactor(QorDatabaseDataQorCore* packet)
    : m_packet(packet)
{
  if (!packet->database())
    kyrx_abort("QorCoreTransactionReactor : null database!");
  if (!packet->database()->transactionManager())
    kyrx_abort("QorCoreTransactionReactor : null transaction mgr!");
  packet->database()->transactionManager()->addReactor(this);
}

QorCoreTransactionReactor::~QorCoreTransactionReactor()
{
  m_packet->database()->transactionManager()->removeReactor(this);
}

bool QorCoreTransactionReactor::isHeldByTransaction(const KyDbObject* object) const
{
  return m_packet->database()->transactionManager()->isHeld(object);
}

// This list is separate from the packet's list of the same name and is emptied when the outermost
// transaction has ended.
void QorCoreTransactionReactor::addScheduleNotifyId(KyDbObjectId id)
{
  appendUnlessPresent(m_scheduleNotifyIds, id);
}

// The host reports the depth after the change: 1 is the outermost starting,
// 0 the outermost ended.
void QorCoreTransactionReactor::transactionStarted(int numTransactions)
{
  if (numTransactions != 1)
    return;
  // The graph can be missing: the packet's destructor drops it before this reactor.
  if (m_packet->m_relationGraph)
    m_packet->m_relationGraph->clearTransactionDelayedMessages();
}

void QorCoreTransactionReactor::endCalledOnOutermostTransaction(int /*numTransactions*/)
{
  m_outermostEnding = true;
}

void QorCoreTransactionReactor::transactionEnded(int numTransactions)
{
  if (numTransactions != 0)
    return;
  // Runs before the flag below is cleared, so code reached by these messages can still see
  // outermostEnding() as true.
  if (m_packet->m_relationGraph)
    m_packet->m_relationGraph->fireTransactionDelayedMessages();
  // Without a preceding endCalledOnOutermostTransaction the schedule ids stay in the list.
  if (!m_outermostEnding)
    return;
  m_outermostEnding = false;
  m_scheduleNotifyIds.clear();
}

// ---- managers ----

namespace {
// The packet found last: reading a drawing asks for its packet at every object.
// Only packets found are kept, and forgotten before their manager drops any.
struct LastPacket {
  const QorDatabaseDataMgr* manager = nullptr;
  const KyDbDatabase* database = nullptr;
  QorDatabaseData* packet = nullptr;
};
// One entry serves the managers of all modules, which is why the manager is part of the key beside
// the database.
LastPacket gLastPacket;

void forgetLastPacket(const QorDatabaseDataMgr* manager)
{
  if (gLastPacket.manager == manager)
    gLastPacket = {};
}
} // namespace

QorDatabaseDataMgr::QorDatabaseDataMgr(KyRxClass* packetClass) : m_packetClass(packetClass)
{
  // The virtual call resolves to this class's own version, because a derived part doesn't exist
  // yet during construction.
  for (KyDbDatabase* database : kydbActiveDatabaseArray())
    createDatabaseData(database);
}

QorDatabaseDataMgr::~QorDatabaseDataMgr()
{
  forgetLastPacket(this);
  m_packets.clear();
}

QorDatabaseData* QorDatabaseDataMgr::databaseData(const KyDbDatabase* database) const
{
  if (gLastPacket.manager == this && gLastPacket.database == database)
    return gLastPacket.packet;
  const auto entry = m_packets.find(database);
  if (entry == m_packets.end())
    return nullptr;
  // A miss is not remembered, so a packet created later for the same database is found at once.
  gLastPacket = {this, database, entry->second.get()};
  return gLastPacket.packet;
}

void QorDatabaseDataMgr::collectDatabaseData(std::vector<QorDatabaseData*>& packets) const
{
  packets.clear();
  // The map is ordered by database address, not by when the drawings were opened. The pointers
  // stay owned by the manager.
  for (const auto& entry : m_packets)
    packets.push_back(entry.second.get());
}

void QorDatabaseDataMgr::createDatabaseData(KyDbDatabase* database)
{
  if (!database || m_packets.count(database))
    return;
  std::unique_ptr<KyRxObject> created(m_packetClass->create());
  if (!created) {
    kyutPrintf("\nERROR: Could not create QorDatabaseData packet!");
    return;
  }
  // Until the release below, both pointers hold the same object, so nothing may return in between
  // once the cast succeeds. When the cast fails, only the first one owns the object and deletes
  // it.
  std::unique_ptr<QorDatabaseData> packet(QorDatabaseData::cast(created.get()));
  if (!packet) {
    kyutPrintf("\nERROR: QorDatabaseData not of correct type!");
    return;
  }
  created.release();
  packet->setDatabase(database);
  packet->init();
  m_packets.emplace(database, std::move(packet));
}

void QorDatabaseDataMgr::databaseConstructed(KyDbDatabase* database)
{
  createDatabaseData(database);
}

void QorDatabaseDataMgr::destroyDatabaseData(KyDbDatabase* database)
{
  // Comes before the erase: a later database could get the same address, match the remembered
  // entry and receive a deleted packet.
  forgetLastPacket(this);
  m_packets.erase(database);
}

// ---- manager dictionary ----

namespace {

constexpr const char* kRegistryName = "QorDatabaseDataRegistry";

// The process-wide dictionary of managers; the system registry holds its
// host dictionary while it exists.
std::unique_ptr<KyRxDictionary> gManagers;

void createManagerDictionary()
{
  gManagers = kyrxKernel()->newKyRxDictionary(QorDatabaseDataMgr::desc(), true);
  kyrxSysRegistry()->atPut(kRegistryName, gManagers.get());
}

void deleteManagerDictionary()
{
  // The registry holds only a bare pointer, so the entry must go before the dictionary is
  // destroyed.
  kyrxSysRegistry()->remove(kRegistryName);
  gManagers.reset();
}

} // namespace

Kymo::ErrorStatus qorRegisterDatabaseDataMgr(const std::string& moduleName, KyRxClass* packetClass)
{
  if (!packetClass)
    kyrx_abort("QorDatabaseDataMgrDictionary: packetClassType == NULL");
  if (!gManagers)
    createManagerDictionary();
  // Checked before the manager is built, since its constructor already creates and initialises a
  // packet for every open drawing.
  if (gManagers->has(moduleName))
    return Kymo::eInvalidInput;
  gManagers->atPut(moduleName, new QorDatabaseDataMgr(packetClass));
  return Kymo::eOk;
}

QorDatabaseDataMgr* qorDatabaseDataMgr(const std::string& moduleName)
{
  return gManagers ? QorDatabaseDataMgr::cast(gManagers->at(moduleName)) : nullptr;
}

Kymo::ErrorStatus qorRemoveDatabaseDataMgr(const std::string& moduleName)
{
  if (!gManagers)
    return Kymo::eInvalidInput;
  // The manager leaves the dictionary before it is deleted, so a lookup by name made while its
  // packets are destroyed no longer finds it. Removing the last manager also removes the
  // dictionary, and the next registration creates a new one.
  delete gManagers->remove(moduleName);
  if (gManagers->numEntries() == 0)
    deleteManagerDictionary();
  return Kymo::eOk;
}

void qorCollectDatabaseDataMgrs(std::vector<QorDatabaseDataMgr*>& managers)
{
  if (!gManagers)
    return;
  // Earlier contents of the array are kept, unlike in collectDatabaseData, which clears its array
  // first.
  for (const auto& entry : gManagers->entries())
    managers.push_back(QorDatabaseDataMgr::cast(entry.second));
}
