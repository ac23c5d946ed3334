// QorCoreEventReactor.cpp - drawing life events: packets, save and DXF state,
// reference contexts around saves, partial open, round-trip data.
#include "QorCoreEventReactor.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbIdMapping.h"
#include "KyDbProxy.h"
#include "KyRxClass.h"
#include "QorAppEditorServices.h"
#include "QorAppXdata.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationManager.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDbAccessUtils.h"
#include "QorDbRefContext.h"
#include "QorDbRefId.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorEditState.h"
#include "QorGripManager.h"
#include "QorNotification.h"
#include "QorObjRelGraph.h"
#include "QorRegistryInfo.h"

namespace {

QorDatabaseDataQorCore* packetOf(const KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->databaseData(database) : nullptr;
}

QorObjRelGraph* graphOf(KyDbDatabase* database)
{
  QorDatabaseDataQorCore* packet = packetOf(database);
  return packet ? packet->m_relationGraph.get() : nullptr;
}

QorDbRefContextStack* contextStack()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->refContexts() : nullptr;
}

bool isXrefDatabase(const KyDbDatabase* database)
{
  return !qorXrefBlockIdOf(database).isNull();
}

// The save stack: the databases being saved, innermost last, each with
// whether its file is an automatic save.
struct SaveEntry {
  KyDbDatabase* database;
  bool autoSave;
};
std::vector<SaveEntry> gSaves;

// Automatic saves end in "sv$"; the host writes that suffix in lower case only.
bool isAutoSaveName(const char* fileName)
{
  const std::string_view name = fileName ? fileName : "";
  return name.ends_with("sv$");
}

bool sameNotice(std::string_view a, std::string_view b)
{
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

} // namespace

KYRX_DEFINE_MEMBERS(QorCoreEventReactor, KyRxEventReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreEventReactor, KyRxEventReactor, gQorCoreModule, -1, -1);

QorCoreEventReactor::QorCoreEventReactor()
{
  kyrxEvent()->addReactor(this);
}

QorCoreEventReactor::~QorCoreEventReactor()
{
  kyrxEvent()->removeReactor(this);
}

void QorCoreEventReactor::registerCloneEntry(KyDbObjectId id, const KyRxClass* cls, int mergeMode)
{
  m_wblockExtraIds.push_back(id);
  m_mergeClasses.push_back(cls);
  m_mergeModes.push_back(mergeMode);
}

void QorCoreEventReactor::clearCloneEntries()
{
  m_wblockExtraIds.clear();
  m_mergeClasses.clear();
  m_mergeModes.clear();
}

Kymo::ErrorStatus QorCoreEventReactor::isBeingCloned(KyDbObjectId id) const
{
  if (!m_currentMapping)
    return Kymo::eNotApplicable;
  KyDbIdPair pair(id, KyDbObjectId(), false);
  return m_currentMapping->compute(pair) ? Kymo::eOk : Kymo::eKeyNotFound;
}

KyDbDatabase* QorCoreEventReactor::currentSave(bool& autoSave)
{
  autoSave = !gSaves.empty() && gSaves.back().autoSave;
  return gSaves.empty() ? nullptr : gSaves.back().database;
}

// ---- drawing life ----

void QorCoreEventReactor::initialDwgOpenComplete(KyDbDatabase* database)
{
  // Registered editor services set the drawing up from their own events.
  const QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (editor && editor->isA() == QorAppEditorServices::desc())
    setUpDatabase(database, false);
}

void QorCoreEventReactor::databaseConstructed(KyDbDatabase* database)
{
  std::vector<QorDatabaseDataMgr*> managers;
  qorCollectDatabaseDataMgrs(managers);
  for (QorDatabaseDataMgr* manager : managers)
    manager->databaseConstructed(database);
}

void QorCoreEventReactor::databaseToBeDestroyed(KyDbDatabase* database)
{
  if (const QorCoreServices* services = QorCoreServices::existingInstance()) {
    if (QorGripManager* manager = services->gripManager())
      manager->databaseToBeDestroyed(database);
    if (QorClassificationExecutiveManager* classifications = services->classificationMgr())
      classifications->forgetDatabase(database);
  }
  QorEditStateManager::instance().databaseToBeDestroyed(database);
  std::vector<QorDatabaseDataMgr*> managers;
  qorCollectDatabaseDataMgrs(managers);
  for (QorDatabaseDataMgr* manager : managers)
    manager->destroyDatabaseData(database);
}

// ---- saving ----

void QorCoreEventReactor::beginSave(KyDbDatabase* database, const char* intendedName)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database)) {
    if (packet->m_paperSpaceInserted)
      packet->purgeUnusedDictionaryEntries();
    QorCoreServices::instance()->notificationDispatcher().eraseNotificationTracker(database);
    packet->m_saveActive = true;
    if (packet->m_dispRepMgr)
      packet->m_dispRepMgr->pushErrorReporting(false);
    gSaves.push_back({database, isAutoSaveName(intendedName)});
  }
  QorDbRefContextStack* contexts = contextStack();
  if (!contexts)
    return;
  // A drawing just written out as a block saves with the context that wrote it.
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (const QorDbRefWblockContext* pending = services->pendingWblockContext();
      pending && pending->destination() == database)
    contexts->push(services->takePendingWblockContext());
  const bool xref = isXrefDatabase(database);
  if (xref)
    contexts->push(std::make_unique<QorDbRefXrefSaveContext>(database));
  if (contexts->top()->kind() == QorDbRefRestoreContext::kNull &&
      database != qorWorkingDatabase() && !xref)
    contexts->push(std::make_unique<QorDbRefSideDbSaveContext>(database));
}

void QorCoreEventReactor::saveComplete(KyDbDatabase* database, const char*)
{
  endSave(database);
}

void QorCoreEventReactor::abortSave(KyDbDatabase* database)
{
  endSave(database);
}

void QorCoreEventReactor::endSave(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database)) {
    packet->m_saveActive = false;
    if (packet->m_dispRepMgr)
      packet->m_dispRepMgr->popErrorReporting();
    QorCoreServices::instance()->notificationDispatcher().restoreNotificationTracker(database);
    if (!gSaves.empty())
      gSaves.pop_back();
    // Relations that changed while the file was written are recorded now.
    if (packet->m_relationGraph)
      packet->m_relationGraph->fireDelayedUpdates();
  }
  QorDbRefContextStack* contexts = contextStack();
  if (!contexts)
    return;
  const int kind = contexts->top()->kind();
  if (kind == QorDbRefRestoreContext::kXrefSave || kind == QorDbRefRestoreContext::kSideDbSave)
    contexts->pop(true);
  if (kind != QorDbRefRestoreContext::kWblock)
    return;
  if (static_cast<const QorDbRefWblockContext*>(contexts->top())->destination() == database)
    contexts->pop(true);
  QorCoreServices::existingInstance()->clearPendingWblockContext();
}

// ---- DXF ----

void QorCoreEventReactor::beginDxfIn(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_dxfInActive = true;
}

void QorCoreEventReactor::abortDxfIn(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_dxfInActive = false;
}

void QorCoreEventReactor::dxfInComplete(KyDbDatabase* database)
{
  abortDxfIn(database);
}

// ---- reading a file whole ----

void QorCoreEventReactor::beginFileRead(KyDbDatabase* database)
{
  if (QorObjRelGraph* graph = graphOf(database))
    graph->beginRead();
}

void QorCoreEventReactor::fileReadComplete(KyDbDatabase* database)
{
  if (QorObjRelGraph* graph = graphOf(database))
    graph->endRead(true);
}

void QorCoreEventReactor::abortFileRead(KyDbDatabase* database)
{
  if (QorObjRelGraph* graph = graphOf(database))
    graph->endRead(false);
}

void QorCoreEventReactor::beginDxfOut(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_dxfOutActive = true;
}

void QorCoreEventReactor::abortDxfOut(KyDbDatabase* database)
{
  endDxfOut(database);
}

void QorCoreEventReactor::dxfOutComplete(KyDbDatabase* database)
{
  endDxfOut(database);
}

void QorCoreEventReactor::endDxfOut(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_dxfOutActive = false;
  QorDbRefContextStack* contexts = contextStack();
  if (contexts && contexts->top()->kind() == QorDbRefRestoreContext::kXrefSave)
    contexts->pop(true);
}

// ---- partial open ----

namespace {

bool disablePartialOpenPreference()
{
  QorCoreApp* app = qorCoreApp();
  QorRegistryInfo* machine = app ? app->machineRegistryInfo() : nullptr;
  return !machine || machine->getBool("Preferences", "DisablePartialOpen", true, false);
}

// Whether the drawing holds the set-up object, and the release generation
// that wrote it: a proxy means a newer release the library cannot read.
bool findFamilyData(KyDbDatabase* database, int& generation)
{
  generation = 4;
  KyDbObjectId varsId;
  {
    KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForRead);
    if (!named || named->getAt(QorDbVars::kDictionaryName, varsId) != Kymo::eOk)
      return false;
  }
  KyDbObjectId setUpId;
  {
    KyDbOpenGuard<KyDbDictionary> vars(varsId, KyDbOpenMode::eForRead);
    if (!vars || vars->getAt(QorDbVarsQdfSetup::kEntryName, setUpId) != Kymo::eOk)
      return false;
  }
  KyDbOpenGuard<QorDbVars> setUp(setUpId, KyDbOpenMode::eForRead);
  if (setUp) {
    const QorDatabaseDataQorCore* packet = packetOf(database);
    generation = packet ? packet->m_releaseGeneration : 4;
    return true;
  }
  if (setUp.status() != Kymo::eWrongObjectType)
    return false;
  KyDbOpenGuard<KyDbObject> plain(setUpId, KyDbOpenMode::eForRead);
  if (!plain || !KyDbProxyObject::cast(plain.get()))
    return false;
  generation = 32767;
  return true;
}

} // namespace

void QorCoreEventReactor::partialOpenNotice(KyDbDatabase* database)
{
  if (!database)
    return;
  const bool preference = disablePartialOpenPreference();
  int generation = 4;
  if (!findFamilyData(database, generation) || (!preference && generation == 4))
    return;
  database->disablePartialOpen();
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_partialOpenDisabled = true;
}

// ---- external references ----

namespace {

/// True while the command module's reference context is in force: it re-points
/// and tells the relation graphs once the sub-command ends.
bool commandModuleTracks()
{
  QorDbRefContextStack* contexts = contextStack();
  return contexts && contexts->top()->kind() == QorDbRefRestoreContext::kXref;
}

/// While a reference's drawing is let go and read again, ids into it are kept
/// as its block and handles (the scan at the item's start) and re-pointed into
/// the drawing there is at its end.
void repointReferences(int activity, KyDbObjectId blockId)
{
  QorDbRefContextStack* contexts = contextStack();
  if (!contexts)
    return;
  if (activity == KyRx::kXrefItemStart) {
    contexts->push(std::make_unique<QorDbRefXrefReloadContext>());
    std::vector<KyDbDatabase*> referring;
    static_cast<QorDbRefXrefReloadContext*>(contexts->top())->scanReferences({blockId}, referring);
  } else if (activity == KyRx::kXrefItemEnd || activity == KyRx::kXrefAbort) {
    if (auto* reload = dynamic_cast<QorDbRefXrefReloadContext*>(contexts->top())) {
      reload->resolveReferences();
      contexts->pop(true);
    }
  }
}
} // namespace

void QorCoreEventReactor::xrefSubcommandUnloadItem(KyDbDatabase* host, int activity,
                                                   const KyDbObjectId& blockId)
{
  repointReferences(activity, blockId);
  if (QorObjRelGraph* graph = graphOf(host); graph && activity == KyRx::kXrefItemEnd)
    graph->xrefUnloaded(blockId);
}

void QorCoreEventReactor::xrefSubcommandReloadItem(KyDbDatabase* host, int activity,
                                                   const KyDbObjectId& blockId)
{
  if (commandModuleTracks())
    return;
  repointReferences(activity, blockId);
  if (QorObjRelGraph* graph = graphOf(host); graph && activity == KyRx::kXrefItemEnd)
    graph->xrefReloaded(blockId);
}

void QorCoreEventReactor::xrefSubcommandDetachItem(KyDbDatabase* host, int activity,
                                                   const KyDbObjectId& blockId)
{
  if (QorObjRelGraph* graph = graphOf(host); graph && activity == KyRx::kXrefItemStart)
    graph->xrefDetached(blockId);
}

// ---- notifications ----

void QorCoreNotificationReactor::notify(KyDbDatabase* database, const std::string& text)
{
  if (!sameNotice(text, QorDbVarsQdfSetup::kFacetDevNotice) ||
      QorDbVarsQdfSetup::idForDatabase(database).isNull())
    return;
  if (QorDatabaseDataQorCore* packet = packetOf(database); packet && packet->m_relationGraph)
    packet->m_relationGraph->regenAllObjects(true, true);
}

// ---- round-trip data ----

namespace {

// An object that cannot be opened or upgraded keeps its data; the walk goes on.
void stripAppData(KyDbObjectId id, QorAppXdata& data)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return;
  data.readFrom(object.get());
  if (!data.isEmpty() && object->upgradeOpen() == Kymo::eOk) {
    data.clear();
    data.applyTo(object.get()); // the application item alone removes the data
  }
  data.clear();
}

void stripFromClass(KyDbDatabase* database, const QorObjRelGraph& graph, const char* className,
                    const char* appName)
{
  const KyRxClass* cls = kyrxFindClass(className);
  if (!cls)
    return;
  KyDbObjectIdArray ids;
  graph.getObjectsOfClass(cls, ids, false);
  QorAppXdata data(appName, database, false);
  for (KyDbObjectId id : ids)
    stripAppData(id, data);
}

} // namespace

void qorStripRoundTripData(KyDbDatabase* database)
{
  const QorDatabaseDataQorCore* packet = packetOf(database);
  const QorObjRelGraph* graph = packet ? packet->m_relationGraph.get() : nullptr;
  if (!graph)
    return;
  if (packet->m_releaseGeneration == 1) {
    stripFromClass(database, *graph, "QorDbEntity", "QOR_ROUNDTRIP_15");
    stripFromClass(database, *graph, "QorDbObject", "QOR_ROUNDTRIP_15");
  }
  if (packet->m_releaseGeneration > 3)
    return;
  if (const KyDbObjectId setUpId = QorDbVarsQdfSetup::idForDatabase(database); !setUpId.isNull()) {
    QorAppXdata data("QOR_QDFVARSSETUP_DATA", database, false);
    stripAppData(setUpId, data);
  }
  const std::pair<const char*, const char*> kinds[] = {
      {"QorDbTextNote", "QOR_TEXTNOTE_DATA"},
      {"QorDbRefDoc", "QOR_REFDOC_DATA"},
      {"QorDbDispRepConfig", "QOR_DISPREPCONFIG_DATA"},
      {"QorDbDispRepSet", "QOR_DISPREPSET_DATA"}};
  for (const auto& [className, appName] : kinds)
    stripFromClass(database, *graph, className, appName);
}
