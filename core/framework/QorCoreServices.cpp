// QorCoreServices.cpp - the process-wide services object: lifetime, editor
// services and per-drawing access.
#include "QorCoreServices.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationManager.h"
#include "QorCoreApp.h"
#include "QorCoreEventReactor.h"
#include "QorDatabaseData.h"
#include "QorDbAnchor.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorDbRefAuditContext.h"
#include "QorDbRefContext.h"
#include "QorDispRepMgr.h"
#include "QorGripManager.h"
#include "QorNotification.h"
#include "QorObjRelGraph.h"
#include "QorStreamKyGi.h"
#include "QorStreamOSnap.h"

KYRX_DEFINE_MEMBERS(QorCoreServices, KyRxService, 0, nullptr)
QOR_CLASS_INFO(QorCoreServices, KyRxService, gQorCoreModule, -1, -1);

// Set by acquire and cleared by release after the delete, so it is still valid while the
// destructor runs.
QorCoreServices* QorCoreServices::m_instance = nullptr;
// Raised at the end of the destructor and lowered only by restartAfterUnload. While it is up,
// acquire, release and instance abort the process.
bool QorCoreServices::m_shutdown = false;
QorAppEditorServicesGui* QorCoreServices::m_guiServices = nullptr;
// Points at an object the service dictionary supplied and is not owned here. Its owner has to call
// forgetEditorServices before destroying it, or editorServices would return a dead pointer.
QorAppEditorServices* QorCoreServices::m_cachedEditorServices = nullptr;

namespace {
constexpr const char* kServiceName = "QorCoreServices";
constexpr const char* kShutdownText = "Attempt to access QorCoreServices after shutdown!";
} // namespace

// ---- lifetime ----

QorCoreServices::QorCoreServices()
    : m_eventReactor(std::make_unique<QorCoreEventReactor>()),
      m_editorServices(std::make_unique<QorAppEditorServices>()),
      m_gripManager(std::make_unique<QorGripManager>()),
      m_classificationMgr(std::make_unique<QorClassificationExecutiveManager>()),
      m_refContexts(std::make_unique<QorDbRefContextStack>()),
      m_defaultAnchor(std::make_unique<QorDbAnchor>()),
      m_notifications(std::make_unique<QorNotificationDispatcher>()),
      m_notificationReactor(std::make_unique<QorCoreNotificationReactor>())
{
  // The dispatcher gets a plain pointer; m_notificationReactor keeps the ownership.
  m_notifications->addReactor(m_notificationReactor.get());
  // Registering creates a packet for every drawing that is already open.
  if (qorRegisterDatabaseDataMgr(qorCoreAppName(), QorDatabaseDataQorCore::desc()) == Kymo::eOk)
    m_dataMgr = qorDatabaseDataMgr(qorCoreAppName());
}

// The parts are released in an explicit order instead of the one the member declarations would
// give. The drawings' data manager goes after them, so packets can still be reached while the
// parts are torn down.
QorCoreServices::~QorCoreServices()
{
  QorDispRepMgr::clearRegistries();
  clearPendingWblockContext();
  m_cloneTracker.reset();
  m_gripManager.reset();
  m_editorServices.reset();
  m_eventReactor.reset();
  m_classificationMgr.reset();
  m_refContexts.reset();
  m_defaultAnchor.reset();
  // Only our own manager: a refused registration left another module's in place.
  if (m_dataMgr)
    qorRemoveDatabaseDataMgr(qorCoreAppName());
  // Raised last: code called during the teardown above can still use instance without stopping the
  // process.
  m_shutdown = true;
}

// Takes ownership and destroys any earlier tracker; passing null just drops the current one.
void QorCoreServices::setCloneTracker(std::unique_ptr<QorDbDeepCloneTracker> tracker)
{
  m_cloneTracker = std::move(tracker);
}

void QorCoreServices::keepPendingWblockContext(std::unique_ptr<QorDbRefWblockContext> context)
{
  // The address must be taken before the move, which leaves context empty.
  m_pendingWblockContext = context.get();
  m_ownedWblockContext = std::move(context);
}

// Ownership passes to the caller, and the result is null if nothing was kept. The plain pointer
// m_pendingWblockContext is not touched here; clearPendingWblockContext resets it.
std::unique_ptr<QorDbRefWblockContext> QorCoreServices::takePendingWblockContext()
{
  return std::move(m_ownedWblockContext);
}

void QorCoreServices::clearPendingWblockContext()
{
  m_ownedWblockContext.reset();
  m_pendingWblockContext = nullptr;
}

// Without a service dictionary nothing can be shared, and every later
// `instance` would stop the process: refuse the module's init instead.
int QorCoreServices::acquire(QorAppOvx* app)
{
  if (m_shutdown)
    kyrx_abort(kShutdownText);
  KyRxDictionary* services = kyrxServiceDictionary();
  if (!services)
    return KyRx::kRetError;
  // An object already in the dictionary is shared: this caller adds a dependency and loads its own
  // resources instead of building a second one.
  if (auto* present = QorCoreServices::cast(services->at(kServiceName))) {
    present->addDependency();
    const int result = app->loadResourceLibrary();
    present->m_readFromDxfFiler = false;
    return result;
  }
  m_instance = new QorCoreServices;
  services->atPut(kServiceName, m_instance);
  // Counted before the resources load, so the dependency is held whatever result the load returns.
  // The removeDependency in release is its counterpart.
  m_instance->addDependency();
  return app->loadResourceLibrary();
}

void QorCoreServices::release(QorAppOvx* app)
{
  if (m_shutdown)
    kyrx_abort(kShutdownText);
  // Nothing was acquired, so there is no dependency to give back.
  if (!m_instance)
    return;
  app->unloadResourceLibrary();
  m_instance->removeDependency();
  // Other holders keep the object alive: release has then only unloaded this caller's resources
  // and given back one dependency.
  if (!m_instance->unloadable())
    return;
  // The entry goes before the delete, so no lookup by name can find a destroyed object.
  if (KyRxDictionary* services = kyrxServiceDictionary())
    services->remove(kServiceName);
  delete m_instance;
  m_instance = nullptr;
}

// Needed between a final release and a new acquire, which would otherwise abort on m_shutdown.
// While an instance exists the call does nothing.
void QorCoreServices::restartAfterUnload()
{
  if (m_instance)
    return;
  m_shutdown = false;
  qorForgetFirstApp();
}

// For callers that cannot go on without the services: it never returns null. Code that may run
// before acquire or after release uses existingInstance and tests the result.
QorCoreServices* QorCoreServices::instance()
{
  if (m_shutdown)
    kyrx_abort(kShutdownText);
  if (!m_instance)
    kyrx_abort("QorCoreServices::m_instance == NULL!");
  return m_instance;
}

// ---- editor and user-interface services ----

// The fallback is not cached, so a later registration is still found.
QorAppEditorServices* QorCoreServices::editorServices()
{
  // The search goes from the cached object to the registered one and then to the built-in
  // fallback. Once cached, a registered object is returned without another dictionary lookup.
  if (m_cachedEditorServices)
    return m_cachedEditorServices;
  if (KyRxDictionary* services = kyrxServiceDictionary()) {
    if (auto* registered = QorAppEditorServices::cast(services->at(qorEditorServicesName()))) {
      m_cachedEditorServices = registered;
      return registered;
    }
  }
  // The fallback belongs to the instance, so before acquire and after shutdown callers get null
  // and must test for it.
  if (!m_instance || m_shutdown)
    return nullptr;
  return m_instance->m_editorServices.get();
}

void QorCoreServices::forgetEditorServices(const QorAppEditorServices* services)
{
  // The comparison protects a newer registration: with B cached, forgetting A leaves B in place.
  if (m_cachedEditorServices == services)
    m_cachedEditorServices = nullptr;
}

int QorCoreServices::retainGuiDocumentData()
{
  // The three document-data calls answer kRetError while no user-interface services are set, so
  // callers can run without a user interface.
  return m_guiServices ? m_guiServices->acquireDimensionResources() : KyRx::kRetError;
}
int QorCoreServices::releaseGuiDocumentData()
{
  return m_guiServices ? m_guiServices->releaseDimensionResources() : KyRx::kRetError;
}
int QorCoreServices::flushGuiDocumentData()
{
  return m_guiServices ? m_guiServices->purgeDimensionResources() : KyRx::kRetError;
}

// ---- per drawing ----

QorDatabaseDataQorCore* QorCoreServices::databaseData(const KyDbDatabase* database) const
{
  // m_dataMgr stays null when the constructor's registration was refused; every per-drawing lookup
  // below then finds nothing.
  if (!database || !m_dataMgr)
    return nullptr;
  QorDatabaseData* packet = m_dataMgr->databaseData(database);
  // The manager makes packets of this very class: asked at every object read,
  // the answer is spared the walk up the classes.
  if (packet && packet->isA() == QorDatabaseDataQorCore::desc())
    return static_cast<QorDatabaseDataQorCore*>(packet);
  // Reached by a packet of a derived class, which the exact comparison above does not match.
  return QorDatabaseDataQorCore::cast(packet);
}

void QorCoreServices::collectDatabaseData(std::vector<QorDatabaseData*>& packets) const
{
  if (!m_dataMgr)
    return;
  // Gathered separately and then appended, so packets the caller already collected stay whatever
  // the manager does with the list it is given.
  std::vector<QorDatabaseData*> own;
  m_dataMgr->collectDatabaseData(own);
  packets.insert(packets.end(), own.begin(), own.end());
}

QorObjRelGraph* QorCoreServices::relationGraph(const KyDbDatabase* database) const
{
  const QorDatabaseDataQorCore* packet = databaseData(database);
  // The graph is withheld while a wblock is active on the drawing, though the packet exists.
  // Callers must take null as a normal answer; dispRepMgr and transactionReactor have no such
  // condition.
  return packet && !packet->m_wblockActive ? packet->m_relationGraph.get() : nullptr;
}

QorDispRepMgr* QorCoreServices::dispRepMgr(const KyDbDatabase* database) const
{
  const QorDatabaseDataQorCore* packet = databaseData(database);
  return packet ? packet->m_dispRepMgr.get() : nullptr;
}

QorCoreTransactionReactor* QorCoreServices::transactionReactor(const KyDbDatabase* database) const
{
  const QorDatabaseDataQorCore* packet = databaseData(database);
  return packet ? packet->m_transactionReactor.get() : nullptr;
}

// Null without a packet. A stream obtained here goes back through releaseStream.
QorStreamKyGi* QorCoreServices::acquireStream(const KyDbDatabase* database) const
{
  QorDatabaseDataQorCore* packet = databaseData(database);
  return packet ? packet->acquireStream() : nullptr;
}

void QorCoreServices::releaseStream(QorStreamKymo* stream) const
{
  if (!stream)
    return;
  // The packet is found through the stream's own database, so that must still be the drawing the
  // stream was acquired for when it is returned.
  if (QorDatabaseDataQorCore* packet = databaseData(stream->database()))
    packet->releaseStream(stream);
}

const QorDatabaseDataQorCore* QorCoreServices::packetOfId(KyDbObjectId id) const
{
  const KyDbDatabase* database = id.database();
  // An id without a database, such as a null id, is looked up in the working drawing.
  if (!database)
    database = hostApplicationServices()->workingDatabase();
  return databaseData(database);
}

bool QorCoreServices::cloneOfSource(KyDbObjectId sourceId, KyDbObjectId& cloneId) const
{
  const QorDatabaseDataQorCore* packet = packetOfId(sourceId);
  return packet && packet->cloneOfSource(sourceId, cloneId);
}

bool QorCoreServices::sourceOfClone(KyDbObjectId cloneId, KyDbObjectId& sourceId) const
{
  const QorDatabaseDataQorCore* packet = packetOfId(cloneId);
  return packet && packet->sourceOfClone(cloneId, sourceId);
}

bool QorCoreServices::hasClone(KyDbObjectId sourceId) const
{
  KyDbObjectId cloneId;
  // A recorded pair whose clone id is null counts as having no clone.
  return cloneOfSource(sourceId, cloneId) && !cloneId.isNull();
}

void QorCoreServices::touchEntities(KyDbDatabase* database) const
{
  const QorObjRelGraph* graph = relationGraph(hostApplicationServices()->workingDatabase());
  const KyRxClass* entityClass = kyrxFindClass("QorDbEntity");
  if (!database || !graph || !entityClass)
    return;
  KyDbObjectIdArray ids;
  graph->getObjectsOfClass(entityClass, ids, false);
  KyDbUndoController* undo = database->undoController();
  // Recording is switched off so the touching adds nothing to the undo history. The former state
  // is kept because it may already have been off; a plain true at the end would switch it on. A
  // return added before the restore would leave it off.
  const bool recording = undo->isRecording();
  undo->setRecording(false);
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> entity(id, KyDbOpenMode::eForWrite);
    if (entity)
      entity->assertWriteEnabled(false, true);
  }
  undo->setRecording(recording);
}

// Works in two passes. The first opens candidates for read and keeps those whose audit returns 3;
// the second opens only these for write and erases those whose audit then returns 2. An entity
// answering 3 and then 1 is therefore kept, and one not answering 3 is never opened for write.
void QorCoreServices::repairReferences(KyDbDatabase* database,
                                       const KyDbObjectIdArray& candidates) const
{
  KyDbObjectIdArray objects, entities;
  QorDbRefAuditContext check(database, 1, false);
  for (KyDbObjectId id : candidates) {
    KyDbOpenGuard<KyDbObject> candidate(id, KyDbOpenMode::eForRead);
    // Entities and objects go to separate lists because the second pass opens each through a guard
    // of its own class.
    if (auto* entity = QorDbEntity::cast(candidate.get());
        entity && entity->auditReferences(&check) == 3)
      entities.push_back(id);
    else if (auto* object = QorDbObject::cast(candidate.get());
             object && object->auditReferences(&check) == 3)
      objects.push_back(id);
  }
  // With nothing to repair, the graph's updates are not held back at all.
  if (objects.empty() && entities.empty())
    return;
  QorObjRelGraph* graph = relationGraph(database);
  // Updates are held back for the whole batch. The push must be matched by the pop at the end, so
  // no return may be added between them. Without a graph the repair still runs.
  if (graph)
    graph->pushDelayUpdates();
  QorDbRefAuditContext repair(database, 0, true);
  // The guard lives for one round, so each object is closed before the next opens; ids that fail
  // to open are skipped.
  for (KyDbObjectId id : objects)
    if (KyDbOpenGuard<QorDbObject> object(id, KyDbOpenMode::eForWrite); object)
      if (object->auditReferences(&repair) == 2)
        object->erase();
  for (KyDbObjectId id : entities)
    if (KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite); entity)
      if (entity->auditReferences(&repair) == 2)
        entity->erase();
  if (graph)
    graph->popDelayUpdates();
}

void QorCoreServices::repairReferences(KyDbDatabase* database) const
{
  const QorObjRelGraph* graph = relationGraph(database);
  // The graph supplies the candidates, so without one, as during a wblock, nothing is audited.
  if (!graph)
    return;
  KyDbObjectIdArray ids;
  graph->getObjectsOfClass(QorDbObject::desc(), ids, false);
  graph->getObjectsOfClass(QorDbEntity::desc(), ids, false);
  repairReferences(database, ids);
}

// ---- flags and lists ----

void QorCoreServices::setObjectId(KyDbObjectId id)
{
  // The list is replaced, not extended: afterwards containsObjectId is true for this id alone.
  m_objectIds.clear();
  m_objectIds.push_back(id);
}

bool QorCoreServices::containsObjectId(KyDbObjectId id) const
{
  return std::ranges::find(m_objectIds, id) != m_objectIds.end();
}

void qorSetQuickSelectRunning(bool running)
{
  // Uses existingInstance because a call outside the services' lifetime should be ignored, where
  // instance would abort.
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    services->setQuickSelectRunning(running);
}
