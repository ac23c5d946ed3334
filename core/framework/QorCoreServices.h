// QorCoreServices.h - the process-wide services object shared by every
// module of the family: per-drawing data packets, the drawing event reactor,
// the editor services and the process-wide flags.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyRxService.h"

class KyDbDatabase;
class QorAppEditorServices;
class QorAppEditorServicesGui;
class QorAppOvx;
class QorClassificationExecutiveManager;
class QorCoreEventReactor;
class QorCoreNotificationReactor;
class QorCoreTransactionReactor;
class QorDbAnchor;
class QorNotificationDispatcher;
class QorDatabaseData;
class QorDatabaseDataMgr;
class QorDatabaseDataQorCore;
class QorDbDeepCloneTracker;
class QorDbRefContextStack;
class QorDbRefWblockContext;
class QorDispRepMgr;
class QorGripManager;
class QorObjRelGraph;
class QorStreamKyGi;
class QorStreamKymo;

/// Registered in "ServiceDictionary" as "QorCoreServices". The first module
/// that acquires it creates it; each later one adds a dependency; the last
/// release destroys it, and the process never creates another.
class QorCoreServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorCoreServices)
  ~QorCoreServices() override;
  QorCoreServices(const QorCoreServices&) = delete;
  QorCoreServices& operator=(const QorCoreServices&) = delete;

  /// Joins the module to the services and attaches its resource library:
  /// 0, or 3 when that fails or the host has no "ServiceDictionary".
  static int acquire(QorAppOvx* app);
  /// Lets the module go; the last one destroys the services.
  static void release(QorAppOvx* app);
  /// Stops the process after shut-down or before creation.
  static QorCoreServices* instance();
  /// Null when the services don't exist (yet or any more).
  static QorCoreServices* existingInstance() { return m_shutdown ? nullptr : m_instance; }
  /// The host's unload takes the library's state with it, so a load after it
  /// starts afresh. A program linked with the library (a test) keeps that
  /// state mapped and calls this after the unload to start afresh the same way.
  static void restartAfterUnload();
  /// The registered editor services, else the library's own; null when the
  /// services don't exist (any more).
  static QorAppEditorServices* editorServices();
  /// Called by the destructor of editor services.
  static void forgetEditorServices(const QorAppEditorServices* services);
  static QorAppEditorServicesGui* guiServices() { return m_guiServices; }
  static void setGuiServices(QorAppEditorServicesGui* services) { m_guiServices = services; }
  /// Forward to the user-interface services; 3 when none are registered.
  static int retainGuiDocumentData();
  static int releaseGuiDocumentData();
  static int flushGuiDocumentData();

  // Per drawing: null or false for a null database or one without packet.
  QorDatabaseDataQorCore* databaseData(const KyDbDatabase* database) const;
  void collectDatabaseData(std::vector<QorDatabaseData*>& packets) const;
  /// Null also while the drawing is written out as a block.
  QorObjRelGraph* relationGraph(const KyDbDatabase* database) const;
  QorDispRepMgr* dispRepMgr(const KyDbDatabase* database) const;
  QorCoreTransactionReactor* transactionReactor(const KyDbDatabase* database) const;
  QorStreamKyGi* acquireStream(const KyDbDatabase* database) const;
  void releaseStream(QorStreamKymo* stream) const;
  /// The database is the id's, or the working database for an id without one.
  bool cloneOfSource(KyDbObjectId sourceId, KyDbObjectId& cloneId) const;
  bool sourceOfClone(KyDbObjectId cloneId, KyDbObjectId& sourceId) const;
  bool hasClone(KyDbObjectId sourceId) const;
  bool hasNoClone(KyDbObjectId sourceId) const { return !hasClone(sourceId); }
  /// Marks every family entity that the working drawing's graph knows as
  /// modified, without undo records in the database.
  void touchEntities(KyDbDatabase* database) const;
  /// The reference audit: the candidates whose references need repair
  /// repair them, and those left invalid are erased.
  void repairReferences(KyDbDatabase* database, const KyDbObjectIdArray& candidates) const;
  /// The same over every family object the drawing's relation graph knows.
  void repairReferences(KyDbDatabase* database) const;

  QorDatabaseDataMgr* dataMgr() const { return m_dataMgr; }
  QorGripManager* gripManager() const { return m_gripManager.get(); }
  QorClassificationExecutiveManager* classificationMgr() const { return m_classificationMgr.get(); }
  QorDbRefContextStack* refContexts() const { return m_refContexts.get(); }
  /// The tracker of the deep clone in progress; null outside one.
  QorDbDeepCloneTracker* cloneTracker() const { return m_cloneTracker.get(); }
  void setCloneTracker(std::unique_ptr<QorDbDeepCloneTracker> tracker);
  /// The context of the last write-block, kept for the save of the written
  /// drawing; the context stack owns it while it is pushed.
  QorDbRefWblockContext* pendingWblockContext() const { return m_pendingWblockContext; }
  void keepPendingWblockContext(std::unique_ptr<QorDbRefWblockContext> context);
  /// Hands the pending context over for pushing (it stays pending); null
  /// when the stack holds it already or there is none.
  std::unique_ptr<QorDbRefWblockContext> takePendingWblockContext();
  void clearPendingWblockContext();
  QorCoreEventReactor* eventReactor() const { return m_eventReactor.get(); }
  /// The free anchor of every geo entity without an anchor of its own; in no drawing.
  QorDbAnchor* defaultAnchor() const { return m_defaultAnchor.get(); }
  /// The notifications the modules send each other about drawing-wide changes.
  QorNotificationDispatcher& notificationDispatcher() { return *m_notifications; }

  bool ownerUpdateInProgress() const { return m_ownerUpdateInProgress; }
  void setOwnerUpdateInProgress(bool flag) { m_ownerUpdateInProgress = flag; }
  /// Set while a reference edit command runs: geo entities then put off the
  /// update of their coordinate systems and the relation graph keeps the
  /// changes it can't pass on, both for the command's end.
  bool updatesHeld() const { return m_updatesHeld; }
  void setUpdatesHeld(bool held) { m_updatesHeld = held; }
  /// Set while the host's quick selection (QSELECT) runs.
  bool quickSelectRunning() const { return m_quickSelectRunning; }
  void setQuickSelectRunning(bool running) { m_quickSelectRunning = running; }
  bool readFromDxfFiler() const { return m_readFromDxfFiler; }
  void setReadFromDxfFiler(bool flag) { m_readFromDxfFiler = flag; }
  void addObjectId(KyDbObjectId id) { m_objectIds.push_back(id); }
  void clearObjectIds() { m_objectIds.clear(); }
  void setObjectId(KyDbObjectId id);
  bool containsObjectId(KyDbObjectId id) const;
  /// The external references of the drawing being set up, by block record id.
  std::map<KyDbObjectId, KyDbDatabase*>& xrefDatabases() { return m_xrefDatabases; }

private:
  QorCoreServices();
  static QorCoreServices* checkedInstance();
  const QorDatabaseDataQorCore* packetOfId(KyDbObjectId id) const;

  static QorCoreServices* m_instance;
  static bool m_shutdown;
  static QorAppEditorServicesGui* m_guiServices;
  static QorAppEditorServices* m_cachedEditorServices;

  QorDatabaseDataMgr* m_dataMgr = nullptr;
  std::unique_ptr<QorCoreEventReactor> m_eventReactor;
  std::unique_ptr<QorAppEditorServices> m_editorServices;
  std::unique_ptr<QorGripManager> m_gripManager;
  std::unique_ptr<QorClassificationExecutiveManager> m_classificationMgr;
  std::unique_ptr<QorDbRefContextStack> m_refContexts;
  std::unique_ptr<QorDbDeepCloneTracker> m_cloneTracker;
  std::unique_ptr<QorDbRefWblockContext> m_ownedWblockContext;
  QorDbRefWblockContext* m_pendingWblockContext = nullptr;
  std::unique_ptr<QorDbAnchor> m_defaultAnchor;
  std::unique_ptr<QorNotificationDispatcher> m_notifications;
  std::unique_ptr<QorCoreNotificationReactor> m_notificationReactor;
  KyDbObjectIdArray m_objectIds;
  bool m_ownerUpdateInProgress = false;
  bool m_updatesHeld = false;
  bool m_quickSelectRunning = false;
  bool m_readFromDxfFiler = false;
  std::map<KyDbObjectId, KyDbDatabase*> m_xrefDatabases;
};

/// The running library's quick-select flag; nothing while it is not running.
void qorSetQuickSelectRunning(bool running);
