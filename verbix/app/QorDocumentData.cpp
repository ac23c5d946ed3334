// QorDocumentData.cpp - per-document packets, their managers and registry.
#include "QorDocumentData.h"

#include <algorithm>

#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "KyRxService.h"
#include "QorAnchorReactor.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorDbCamera.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDictionaryUtils.h"
#include "QorDocumentLock.h"
#include "QorEdInputContextReactor.h"
#include "QorInplaceEditMessages.h"
#include "QorLayerKeyAPI.h"
#include "QorMsgObject.h"
#include "QorObjRelGraph.h"
#include "QorVerbixApp.h"

namespace {
// Keeps one data packet per open document for each registered module and finds a module's manager
// by application name. Registering a packet class builds a manager, which at once creates and
// initialises a packet for each document already open; later ones come through createData and
// leave through removeData. The managers sit in the dictionary of a single registry, made at the
// first registration and dropped with the last manager. The command module's own packet adds flags
// and remembered selections shared through public fields, and its database packet owns message
// objects that the relation graph merely points to.
KyRxObject* newBarePacket()
{
  return new QorDocumentData;
}
KyRxObject* newVerbixPacket()
{
  return new QorDocumentDataQorVerbix;
}
KyRxObject* newVerbixDatabasePacket()
{
  return new QorDatabaseDataQorVerbix;
}
} // namespace

// The packet classes name a factory because a manager makes packets through the class object's
// create. The two manager classes are built directly by their constructors and pass null.
KYRX_DEFINE_MEMBERS(QorDocumentData, KyRxObject, kQorRxProxyFlags, newBarePacket)
KYRX_DEFINE_MEMBERS(QorDocumentDataQorVerbix, QorDocumentData, kQorRxProxyFlags, newVerbixPacket)
KYRX_DEFINE_MEMBERS(QorDatabaseDataQorVerbix, QorDatabaseData, kQorRxProxyFlags,
                    newVerbixDatabasePacket)
KYRX_DEFINE_MEMBERS(QorDocumentDataMgr, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorDocumentDataMgrDictionary, KyRxObject, 0, nullptr)

QOR_CLASS_INFO(QorDocumentData, KyRxObject, gQorVerbixModule, -1, -1);
QOR_CLASS_INFO(QorDocumentDataQorVerbix, QorDocumentData, gQorVerbixModule, -1, -1);
QOR_CLASS_INFO(QorDatabaseDataQorVerbix, QorDatabaseData, gQorVerbixModule, -1, -1);
QOR_CLASS_INFO(QorDocumentDataMgr, KyRxObject, gQorVerbixModule, -1, -1);
QOR_CLASS_INFO(QorDocumentDataMgrDictionary, KyRxObject, gQorVerbixModule, -1, -1);

// ---- packets ----

void QorDocumentData::init()
{
  if (!mDocument)
    kyrx_abort("QorDocumentData::init() NULL document!");
}

QorDocumentDataQorVerbix::QorDocumentDataQorVerbix()
{
  lastPickfirstIds.reserve(8);
  fullCameraIds.reserve(8);
  explodeResultIds.reserve(8);
}

QorDocumentDataQorVerbix::~QorDocumentDataQorVerbix() = default;

// Works in two passes: cameras drawn in full last time but no longer picked turn back to glyphs,
// then the list is rebuilt from the present set. With fullCameraIds {A, B} and lastPickfirstIds
// {B, C}, all cameras, A becomes a glyph, B and C draw in full, and the list ends as {B, C}.
void QorDocumentDataQorVerbix::syncPickfirstCameras()
{
  QorDocLockWrite lock(document());
  // Without the lock the lists stay as they were, so a later call still knows which cameras to
  // turn back.
  if (lock.lock(false) != Kymo::eOk)
    return;
  for (const KyDbObjectId& id : fullCameraIds)
    if (std::ranges::find(lastPickfirstIds, id) == lastPickfirstIds.end())
      if (KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite); camera)
        camera->setGlyphOnly(true);
  fullCameraIds.clear();
  for (const KyDbObjectId& id : lastPickfirstIds) {
    // Opened for read first and raised to write for cameras alone, so other picked entities are
    // not opened for writing.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity) {
      qorTraceErrorStatus(entity.status());
      continue;
    }
    auto* camera = QorDbCamera::cast(entity.get());
    if (!camera || entity->upgradeOpen() != Kymo::eOk)
      continue;
    camera->setGlyphOnly(false);
    fullCameraIds.push_back(id);
  }
}

void QorDocumentDataQorVerbix::showToolWindow()
{
  if (toolWindow)
    toolWindow->ShowWindow(SW_SHOW);
}

void QorDocumentDataQorVerbix::hideToolWindow()
{
  if (toolWindow)
    toolWindow->ShowWindow(SW_HIDE);
}

void QorDocumentDataQorVerbix::setSelectionFilter(KyApDocument* document)
{
  if (!document)
    return;
  // The old filter is destroyed before the new one is built, so it is off the input-point manager
  // by the time its successor signs on. Assignment alone would build the new one first.
  selectionFilter.reset();
  selectionFilter = std::make_unique<QorEdInplaceEditSelectionReactor>(document);
}

void QorDocumentDataQorVerbix::clearSelectionFilter()
{
  selectionFilter.reset();
}

void QorDocumentDataQorVerbix::init()
{
  // Comes first, since the reactor made below needs a document.
  QorDocumentData::init();
  // The layer-key lookup and the dimension flag keep what they were.
  for (bool* flag :
       {&explodeRunning, &renderLispRunning, &plotRunning, &gripEditRunning, &gripStretchRunning,
        &stretchRunning, &trimRunning, &breakRunning, &refEditRunning, &undoRunning, &redoRunning,
        &inplaceEditCommandRunning, &ucsRunning, &ucsKeywordSeen, &curveEditRunning, &auditRunning,
        &pickfirstRefreshWanted, &eraseRunning})
    *flag = false;
  commandDepth = 0;
  inputContextReactor = std::make_unique<QorEdInputContextReactor>(document());
}

bool QorDocumentDataQorVerbix::isUndoing() const
{
  return undoRunning || (inputContextReactor && inputContextReactor->lastPointWasUndo());
}

namespace {

enum class MenuItemState { kPlain, kChecked, kGreyed };

// Sends the plain form "=" first and then the form of the wanted state, so for kPlain the same
// text goes out twice.
void setOverridesMenuItem(MenuItemState state)
{
  const std::string item = kQorOverridesMenuItem;
  kyedMenuCmd((item + "=").c_str());
  kyedMenuCmd((item + (state == MenuItemState::kChecked  ? "=!."
                       : state == MenuItemState::kGreyed ? "=~"
                                                         : "="))
                  .c_str());
}

MenuItemState checkedWhen(bool on)
{
  return on ? MenuItemState::kChecked : MenuItemState::kPlain;
}

} // namespace

void QorDocumentDataQorVerbix::refreshLayerKeyMenu()
{
  KyDbDatabase* database = document() ? document()->database() : nullptr;
  if (!database || qorIsDrawingFromNewerVersion(database))
    return;
  QorLayerKeyAPI api(database, true);
  // A drawing with the style dictionary is read again on each call; one without it gets past the
  // test below once in the packet's life, as init does not clear layerKeyMenuLookupDone.
  if (!qorGetNamedDictionaryId(QorDictLayerKeyStyle::kName, false, database).isNull()) {
    bool on = false;
    api.setOverrides(on, false);
    setOverridesMenuItem(checkedWhen(on));
    return;
  }
  if (layerKeyMenuLookupDone)
    return;
  // Set before the lookup, so one that gives no answer is not repeated either; the item then stays
  // greyed.
  layerKeyMenuLookupDone = true;
  setOverridesMenuItem(MenuItemState::kGreyed);
  if (const std::optional<bool> on = api.standardsDrawingOverrides())
    setOverridesMenuItem(checkedWhen(*on));
}

bool QorDocumentDataQorVerbix::renderLispViewDirection(KyGeVector3d& direction) const
{
  // The caller's direction is left untouched when the answer is false.
  if (!renderLispRunning)
    return false;
  direction = savedViewDirection;
  return true;
}

void QorDocumentDataQorVerbix::commandEnded()
{
  if (commandDepth > 0)
    --commandDepth;
}

QorDatabaseDataQorVerbix::QorDatabaseDataQorVerbix() = default;

QorDatabaseDataQorVerbix::~QorDatabaseDataQorVerbix()
{
  // The graph holds plain pointers, and the messages are destroyed with the members after this
  // body, so each must leave the graph here.
  if (QorObjRelGraph* graph = database() ? QorObjRelGraph::ofDatabase(database()) : nullptr)
    for (const auto& message : inplaceEditMessages)
      graph->removeMessageObject(message.get());
}

void QorDatabaseDataQorVerbix::init()
{
  QorDatabaseData::init();
  anchorReactor = std::make_unique<QorAnchorReactor>(database());
}

// ---- manager ----

QorDocumentDataMgr::QorDocumentDataMgr(KyRxClass* packetClass) : mPacketClass(packetClass)
{
  // This runs in the constructor, so an override of createData in a derived manager is not reached
  // for the documents open now.
  for (KyApDocument* document : kyDocManagerPtr()->documents())
    createData(document);
}

QorDocumentDataMgr::~QorDocumentDataMgr() = default;

QorDocumentData* QorDocumentDataMgr::data(const KyApDocument* document) const
{
  const auto it = mPackets.find(document);
  return it == mPackets.end() ? nullptr : it->second.get();
}

void QorDocumentDataMgr::allData(std::vector<QorDocumentData*>& packets) const
{
  packets.clear();
  for (const auto& entry : mPackets)
    packets.push_back(entry.second.get());
}

void QorDocumentDataMgr::createData(KyApDocument* document)
{
  // Packets are keyed by address. If a closed document's entry stayed, a new document at the same
  // address would pass as known and get no packet, so removeData has to be called when a document
  // goes.
  if (!document || mPackets.contains(document))
    return;
  std::unique_ptr<KyRxObject> created(mPacketClass->create());
  if (!created) {
    kyutPrintf("\nERROR: Could not create QorDocumentData packet!");
    return;
  }
  if (!QorDocumentData::cast(created.get())) {
    kyutPrintf("\nERROR: QorDocumentData not of correct type!");
    return;
  }
  std::unique_ptr<QorDocumentData> packet(static_cast<QorDocumentData*>(created.release()));
  packet->setDocument(document);
  // The packet is not in the map yet, so data() still gives null for this document while init
  // runs.
  packet->init();
  mPackets.emplace(document, std::move(packet));
}

void QorDocumentDataMgr::removeData(const KyApDocument* document)
{
  mPackets.erase(document);
}

// ---- registry ----

namespace {

constexpr const char* kRegistryName = "QorDocumentDataRegistry";

// Null until the first registration and again once the last manager is gone.
std::unique_ptr<QorDocumentDataMgrDictionary> gRegistry;

} // namespace

QorDocumentDataMgrDictionary::QorDocumentDataMgrDictionary()
    : mDictionary(kyrxKernel()->newKyRxDictionary(QorDocumentDataMgr::desc(), true))
{
  // The system registry gets a plain pointer; mDictionary stays the owner.
  kyrxSysRegistry()->atPut(kRegistryName, mDictionary.get());
}

QorDocumentDataMgrDictionary::~QorDocumentDataMgrDictionary()
{
  // The name goes first, because mDictionary is destroyed after this body and the system registry
  // would otherwise point to a dead dictionary.
  kyrxSysRegistry()->remove(kRegistryName);
}

Kymo::ErrorStatus qorRegisterDocumentDataClass(const std::string& appName, KyRxClass* packetClass)
{
  if (!packetClass)
    kyrx_abort("QorDocumentDataMgrDictionary: packetClassType == NULL");
  if (!gRegistry)
    gRegistry = std::make_unique<QorDocumentDataMgrDictionary>();
  KyRxDictionary* managers = gRegistry->dictionary();
  if (!managers)
    return Kymo::eInvalidInput;
  if (managers->has(appName))
    return Kymo::eInvalidInput;
  // The constructor creates and initialises the packets of all open documents before atPut runs,
  // so a packet's init cannot find its manager by name yet.
  managers->atPut(appName, new QorDocumentDataMgr(packetClass));
  return Kymo::eOk;
}

Kymo::ErrorStatus qorUnregisterDocumentDataClass(const std::string& appName)
{
  if (!gRegistry)
    return Kymo::eInvalidInput;
  KyRxDictionary* managers = gRegistry->dictionary();
  delete managers->remove(appName);
  // Resetting the registry destroys the dictionary that managers points to, so it must not be used
  // after this.
  if (managers->numEntries() == 0)
    gRegistry.reset();
  return Kymo::eOk;
}

QorDocumentDataMgr* qorFindDocumentDataMgr(const std::string& appName)
{
  return gRegistry ? QorDocumentDataMgr::cast(gRegistry->dictionary()->at(appName)) : nullptr;
}

void qorAllDocumentDataMgrs(std::vector<QorDocumentDataMgr*>& managers)
{
  // The vector is not cleared, here or below, so entries the caller already has remain.
  if (!gRegistry)
    return;
  for (const auto& entry : gRegistry->dictionary()->entries())
    if (auto* manager = QorDocumentDataMgr::cast(entry.second))
      managers.push_back(manager);
}
