// QorDatabaseData.h - per-drawing data packets of the family's modules, the
// managers that create them for every database, and the object library's
// own packet with its transaction reactor.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDbObjectId.h"
#include "KyDbTransactionManager.h"
#include "KyRxObject.h"
#include "QorFlatHash.h"

class KyDbAuditInfo;
class KyDbDatabase;
class KyDbDictionary;
class KyDbObject;
class KyRxClass;
class QorCgGraphMgr;
class QorCoreTransactionReactor;
class QorDispRepMgr;
class QorGripDimEditSessionManager;
class QorInPlaceEditorTable;
class QorObjRelGraph;
class QorStreamKyGi;
class QorStreamKymo;
class QorUCSTableRecordReactor;
class QorStreamOSnap;

/// Base of every module's per-drawing packet. The manager sets the database,
/// then calls `init`.
class QorDatabaseData : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDatabaseData)
  QorDatabaseData() = default;
  QorDatabaseData(const QorDatabaseData&) = delete;
  QorDatabaseData& operator=(const QorDatabaseData&) = delete;

  /// Stops the process when no database is set; derived packets call it first.
  virtual void init();

  KyDbDatabase* database() const { return m_database; }
  void setDatabase(KyDbDatabase* database) { m_database = database; }
  bool isSetUp() const { return m_setUp; }
  void setSetUp(bool setUp) { m_setUp = setUp; }

protected:
  KyDbDatabase* m_database = nullptr;
  bool m_setUp = false;
};

/// A dictionary entry cloned under a new name during an insert.
struct QorRenameRecord {
  KyDbObjectId existingId;
  KyDbObjectId renamedId;
  int kind = 2;
  int mergeMode = 0;
  bool done = false;
};

/// Everything the object library keeps per drawing. Fields are read and set
/// directly by the code that owns each state; the operations below keep the
/// lists' rules.
class QorDatabaseDataQorCore : public QorDatabaseData {
public:
  KYRX_DECLARE_MEMBERS(QorDatabaseDataQorCore)
  QorDatabaseDataQorCore();
  ~QorDatabaseDataQorCore() override;

  /// Builds the relation graph, display manager, connection graph, one pooled
  /// drawing stream, the object-snap stream, the transaction reactor (when the
  /// database has a transaction manager) and the in-place editor table.
  void init() override;

  /// Lends the first free pooled stream; grows the pool when all are lent.
  QorStreamKyGi* acquireStream();
  /// Frees a lent stream; nothing for a stream of another pool.
  void releaseStream(const QorStreamKymo* stream);
  /// Source-to-clone table: a source recorded again keeps only its newer clone.
  void recordClone(KyDbObjectId sourceId, KyDbObjectId cloneId);
  bool cloneOfSource(KyDbObjectId sourceId, KyDbObjectId& cloneId) const;
  bool sourceOfClone(KyDbObjectId cloneId, KyDbObjectId& sourceId) const;
  /// eWrongDatabase (nothing stored) for an id of another database.
  Kymo::ErrorStatus setSetUpVarsId(KyDbObjectId id);
  void setReleaseGeneration(int generation, int version);
  void clearAuditFlags();
  void deletePendingRenames();
  void addChangedDispProps(KyDbObjectId id);
  void addScheduleNotifyId(KyDbObjectId id);
  void addDeferredMvBlockId(KyDbObjectId id);
  void clearScheduleNotifyIds() { m_scheduleNotifyIds.clear(); }
  void clearDeferredMvBlockIds() { m_deferredMvBlockIds.clear(); }
  /// Older cameras read from a file, converted once the drawing is read.
  void addLegacyCameraId(KyDbObjectId id) { m_legacyCameraIds.push_back(id); }
  KyDbObjectIdArray takeLegacyCameraIds() { return std::exchange(m_legacyCameraIds, {}); }
  /// Geo entities whose coordinate-system update waits for the end of a held
  /// edit, each once, in the order they were held.
  void holdGeoUpdate(KyDbObjectId id);
  KyDbObjectIdArray takeHeldGeoUpdates();
  const KyDbObjectIdArray& heldGeoUpdates() const { return m_heldGeoUpdates; }
  /// The objects taking part in the current clone or reference edit.
  KyDbObjectIdArray& editParticipants() { return m_editParticipants; }
  /// eDuplicateKey when the name is present.
  Kymo::ErrorStatus addClonedDictionary(const std::string& name, KyDbDictionary* dictionary);
  /// eKeyNotFound when absent.
  Kymo::ErrorStatus findClonedDictionary(const std::string& name,
                                         KyDbDictionary*& dictionary) const;
  void removeClonedDictionary(const std::string& name) { m_clonedDictionaries.erase(name); }
  /// Erases the entries of `m_purgeDictionaries` that nothing refers to and
  /// no module's `beforePurge` protects.
  void purgeUnusedDictionaryEntries();
  /// Audits every family object the relation graph knows.
  void audit(KyDbAuditInfo* info);

  const std::vector<std::unique_ptr<QorRenameRecord>>& pendingRenames() const
  {
    return m_pendingRenames;
  }
  QorInPlaceEditorTable* inPlaceEditors() const { return m_inPlaceEditors.get(); }
  const std::list<std::string>& pendingNotifications() const { return m_pendingNotifications; }
  QorGripDimEditSessionManager& gripDimSessions() const { return *m_gripDimSessions; }
  const std::map<std::string, KyDbObjectId>& xrefNames() const { return m_xrefNames; }
  bool recoverActive() const { return m_recoverActive; }
  bool dxfReadFamilyObjects() const { return m_dxfReadFamilyObjects; }
  bool qdfReadFamilyObjects() const { return m_qdfReadFamilyObjects; }
  /// The drawing was read whole from a .qdf or a DXF file, its release noted.
  bool readFromQdfFile() const { return m_readFromQdfFile; }
  bool readFromDxf() const { return m_readFromDxf; }
  /// A DXF file carries the records of the set-up as a .qdf does: a read of
  /// those while a DXF file is read counts as the DXF file's.
  void noteFileRead(bool dxf) { (dxf || m_dxfInActive ? m_readFromDxf : m_readFromQdfFile) = true; }
  std::size_t streamPoolSize() const { return m_streams.size(); }

  std::unique_ptr<QorObjRelGraph> m_relationGraph;
  std::unique_ptr<QorDispRepMgr> m_dispRepMgr;
  std::unique_ptr<QorCgGraphMgr> m_cgGraphMgr;
  std::unique_ptr<QorUCSTableRecordReactor> m_ucsReactor;
  std::unique_ptr<QorStreamOSnap> m_osnapStream;
  std::unique_ptr<QorCoreTransactionReactor> m_transactionReactor;
  KyDbObjectIdArray m_cloneSources;
  KyDbObjectIdArray m_cloneTargets;
  /// The objects the last deep clone into the drawing made, sorted.
  KyDbObjectIdArray m_lastClonedIds;
  KyDbObjectIdArray m_extraClonedIds;
  KyDbObjectIdArray m_excludedCloneIds;
  KyDbObjectIdArray m_editorCloneIds;
  KyDbObjectIdArray m_camerasToUpdate;
  KyDbObjectIdArray m_purgeDictionaries;
  KyDbObjectId m_setUpVarsId;
  bool m_deepCloneActive = false;
  bool m_dxfInActive = false;
  bool m_dxfOutActive = false;
  bool m_wblockActive = false;
  bool m_insertActive = false;
  bool m_paperSpaceInserted = false;
  bool m_relationUpdatesHeld = false;
  bool m_cloneAcrossNewerRelease = false;
  /// A resolver whose external drawing is missing releases its reference (3) instead of waiting
  /// (374).
  bool m_releaseMissingXrefReferences = false;
  bool m_saveActive = false;
  bool m_auditPass1Seen = false;
  bool m_auditPass2Seen = false;
  bool m_recoverActive = false;
  bool m_partialOpenDisabled = false;
  bool m_dxfReadFamilyObjects = false;
  bool m_qdfReadFamilyObjects = false;
  bool m_readFromQdfFile = false;
  bool m_readFromDxf = false;
  bool m_editorCloneActive = false;
  bool m_openNotSetUp = false;
  int m_releaseGeneration = 4;
  int m_setUpVarsVersion = 41;
  int m_hasStairDispRep = -1;
  std::vector<std::unique_ptr<QorRenameRecord>> m_pendingRenames;
  std::unique_ptr<QorInPlaceEditorTable> m_inPlaceEditors;
  KyDbObjectIdArray m_mirroredIds;
  /// Mass-element display properties read from older files, adjusted once the drawing is loaded.
  KyDbObjectIdArray m_legacyMassElemDispProps;
  std::list<std::string> m_pendingNotifications;
  KyDbObjectId m_notificationTrackerId;
  std::unique_ptr<QorGripDimEditSessionManager> m_gripDimSessions;
  int m_refOpStage = 0;
  int m_refOpKind = 7;
  KyDbObjectIdArray m_refOpIds;
  KyDbObjectIdArray m_changedDispProps;
  std::map<std::string, KyDbDictionary*> m_clonedDictionaries;
  KyDbObjectIdArray m_scheduleNotifyIds;
  KyDbObjectIdArray m_deferredMvBlockIds;
  KyDbObjectIdArray m_legacyCameraIds;
  KyDbObjectIdArray m_editParticipants;
  KyDbObjectIdArray m_heldGeoUpdates;
  std::map<std::string, KyDbObjectId> m_xrefNames;

private:
  QorFlatHash<KyDbObjectId, std::size_t> m_cloneIndex; // source to its place
  // Parallel: 1 while the stream at that index is lent.
  std::vector<std::unique_ptr<QorStreamKyGi>> m_streams;
  std::vector<int> m_streamInUse;
};

/// Creates, finds and deletes one module's packets, one per database.
class QorDatabaseDataMgr : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDatabaseDataMgr)
  /// Creates a packet for every active database, in the host's order.
  explicit QorDatabaseDataMgr(KyRxClass* packetClass);
  ~QorDatabaseDataMgr() override;
  QorDatabaseDataMgr(const QorDatabaseDataMgr&) = delete;
  QorDatabaseDataMgr& operator=(const QorDatabaseDataMgr&) = delete;

  /// Null while the packet's `init` runs.
  virtual QorDatabaseData* databaseData(const KyDbDatabase* database) const;
  /// Replaces the array's contents by every packet.
  virtual void collectDatabaseData(std::vector<QorDatabaseData*>& packets) const;
  /// Nothing for a null database or one that has a packet.
  virtual void createDatabaseData(KyDbDatabase* database);
  virtual void databaseConstructed(KyDbDatabase* database);
  virtual void destroyDatabaseData(KyDbDatabase* database);

private:
  KyRxClass* m_packetClass;
  std::map<const KyDbDatabase*, std::unique_ptr<QorDatabaseData>> m_packets;
};

/// Watches the transactions of one drawing for its packet.
class QorCoreTransactionReactor : public KyTransactionReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreTransactionReactor)
  /// Stops the process when the packet has no database or the database no
  /// transaction manager.
  explicit QorCoreTransactionReactor(QorDatabaseDataQorCore* packet);
  ~QorCoreTransactionReactor() override;
  QorCoreTransactionReactor(const QorCoreTransactionReactor&) = delete;
  QorCoreTransactionReactor& operator=(const QorCoreTransactionReactor&) = delete;

  bool isHeldByTransaction(const KyDbObject* object) const;
  void addScheduleNotifyId(KyDbObjectId id);
  bool outermostEnding() const { return m_outermostEnding; }

  void transactionStarted(int numTransactions) override;
  void endCalledOnOutermostTransaction(int numTransactions) override;
  void transactionEnded(int numTransactions) override;

private:
  QorDatabaseDataQorCore* m_packet;
  bool m_outermostEnding = false;
  KyDbObjectIdArray m_scheduleNotifyIds;
};

/// The manager dictionary ("QorDatabaseDataRegistry" of the system registry).
/// eInvalidInput when a manager of that name exists (the first stays); a
/// null packet class stops the process.
Kymo::ErrorStatus qorRegisterDatabaseDataMgr(const std::string& moduleName, KyRxClass* packetClass);
QorDatabaseDataMgr* qorDatabaseDataMgr(const std::string& moduleName);
/// eInvalidInput when no manager dictionary exists.
Kymo::ErrorStatus qorRemoveDatabaseDataMgr(const std::string& moduleName);
/// Appends every registered manager, in the dictionary's order.
void qorCollectDatabaseDataMgrs(std::vector<QorDatabaseDataMgr*>& managers);
