// QorCoreApp.cpp - the object library's application object, its start
// routine and its entry point.
#include "QorCoreApp.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <set>
#include <string_view>

#include "FormixSettings.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyGiEntityDraw.h"
#include "KyQorCamera.h"
#include "KyRxClass.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "QorAppDictionary.h"
#include "QorBlockCommands.h"
#include "QorCameraCommand.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorClassificationAppliesToManager.h"
#include "QorClassificationFilter.h"
#include "QorClassifyCommand.h"
#include "QorClipVolCommands.h"
#include "QorCoreEventReactor.h"
#include "QorCorePreferences.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbClassificationSystemDef.h"
#include "QorDbDebugEnt.h"
#include "QorDbDispPropsMass.h"
#include "QorDbEntity.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorGeTolerance.h"
#include "QorGridAssemblyEditGrips.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorLayoutCommands.h"
#include "QorMassElemCommand.h"
#include "QorNestedGridDivideCommand.h"
#include "QorObjRelGraph.h"
#include "QorPolygonCommand.h"
#include "QorProfileDefCommand.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorScriptHost.h"
#include "QorSetUpCommand.h"
#include "QorSharedTexts.h"
#include "QorStreamKyGi.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorCoreApp, QorAppOvx, 0, nullptr)

KyModuleHandle gQorCoreModule = nullptr;

QOR_CLASS_INFO(QorAppOvx, KyRxService, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorAppDictionary, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorCoreApp, QorAppOvx, gQorCoreModule, -1, -1);

namespace {

std::unique_ptr<QorCoreApp> gCoreApp;

// The library's start and stop: the application object lives from attach to detach.
struct LibraryLifetime {
  LibraryLifetime()
  {
    gQorCoreModule = kyModuleHandleOf(&gQorCoreModule);
    gCoreApp = std::make_unique<QorCoreApp>(gQorCoreModule, nullptr);
  }
  ~LibraryLifetime()
  {
    gCoreApp.reset();
    gQorCoreModule = nullptr;
  }
};
LibraryLifetime gLifetime;

/// What the installation registers of the library's own representations:
/// each class with the standard display sets that show it.
struct InstalledDispRep {
  const char* className;
  std::vector<const char*> sets;
};
const InstalledDispRep kInstalledDispReps[] = {
    {"QorDbDispRepMassElemModel", {"Model"}},
    {"QorDbDispRepMassElemSchem", {"Plan"}},
    {"QorDbDispRepMassGroupModel", {"Model"}},
    {"QorDbDispRepMassGroupPlan", {"Plan"}},
    {"QorDbDispRepSlice", {"Plan", "Model"}},
    {"QorDbDispRepLayoutCurve", {"Plan", "Model"}},
    {"QorDbDispRepLayoutGrid2d", {"Plan", "Model"}},
    {"QorDbDispRepLayoutGrid3d", {"Plan", "Model"}},
    {"QorDbDispRepMaterial", {"Plan", "Model"}},
    {"QorDbDispRepAnchor", {"Plan", "Model"}},
    {"QorDbDispRepAnchorEntToNode", {"Plan", "Model"}},
    {"QorDbDispRepMaskBlockRef", {"Plan", "Model"}},
    {"QorDbDispRepMvBlockRef", {"Plan"}},
    {"QorDbDispRepMvBlockRefModel", {"Model"}},
    {"QorDbDispRepEditInPlaceProfile", {"Plan", "Model"}},
    {"QorDbDispRep2dSection", {"Plan", "Model"}},
    {"QorDbDispRepPolygonModel", {"Plan", "Model"}},
    {"QorDbDispRepCamera", {"Plan", "Model"}},
    {"QorDbDispRepClipVolPlan", {"Plan"}},
    {"QorDbDispRepClipVolModel", {"Model"}},
    // Results draw by zone in both sets; the plain view is known to every
    // drawing, and a user's set may take it instead.
    {"QorDbDispRepClipVolResSubDiv", {"Plan", "Model"}},
    {"QorDbDispRepClipVolResult", {}},
    {"QorDbDispRepEntRef", {"Plan", "Model"}},
    // Known to every drawing, in no standard set: a user's set takes it in
    // place of the model one.
    {"QorDbDispRepPolygonTrueColour", {}},
};

/// Entries an earlier release wrote and this one takes back: results drew
/// plainly in both sets before they drew by zone, and both in one set would
/// draw every result twice.
const char* const kRetiredDispRepEntries[] = {
    "QorDbDispRepClipVolResult\\Plan",
    "QorDbDispRepClipVolResult\\Model",
};

// The key's value naming what the installation has written: "Class" for a
// class, "Class\\Set" for each standard set shown by it, ';' between them.
constexpr const char* kInstalledEntries = "Installed";

std::set<std::string> installedEntries(const QorRegistryAccess& reps)
{
  std::set<std::string> entries;
  const std::string listed = reps.getString(kInstalledEntries);
  for (std::size_t start = 0, end = 0; start < listed.size(); start = end + 1) {
    end = std::min(listed.find(';', start), listed.size());
    if (end > start)
      entries.insert(listed.substr(start, end - start));
  }
  DWORD size = 0;
  if (reps.valueType(kInstalledEntries, size) != 0)
    return entries;
  // Settings of a release that kept no list: what they hold was written.
  std::string className, set;
  for (DWORD i = 0; reps.enumKey(i, className); ++i) {
    entries.insert(className);
    const QorRegistryAccess classKey(reps.key(), className);
    for (DWORD j = 0; classKey.isOpen() && classKey.enumKey(j, set); ++j)
      entries.insert(className + "\\" + set);
  }
  return entries;
}

/// Writes what the installation registers of the library's representations
/// and the machine's settings never had: all of it on a machine the library
/// was never installed on, what a newer release adds on one an earlier release
/// set up. What was written once stays as the user has left it since (a class
/// or a set taken out, a set added): the "Installed" list remembers it.
void installDispReps(const std::string& keyPath)
{
  const std::string reps = keyPath + "\\DisplayRepresentations";
  QorRegistryWriteAccess repsKey(HKEY_LOCAL_MACHINE, reps);
  if (!repsKey.isOpen())
    return;
  std::set<std::string> entries = installedEntries(repsKey);
  for (const char* retired : kRetiredDispRepEntries)
    if (entries.erase(retired))
      QorRegistryDeleteAccess(HKEY_LOCAL_MACHINE, reps).deleteKeyTree(retired);
  for (const InstalledDispRep& rep : kInstalledDispReps) {
    const std::string classKey = reps + "\\" + rep.className;
    const bool written = !entries.insert(rep.className).second;
    if (written && !QorRegistryAccess(HKEY_LOCAL_MACHINE, classKey).isOpen())
      continue; // taken out by the user, with the sets a newer release shows it in
    QorRegistryWriteAccess(HKEY_LOCAL_MACHINE, classKey);
    for (const char* set : rep.sets)
      if (entries.insert(std::string(rep.className) + "\\" + set).second)
        QorRegistryWriteAccess(HKEY_LOCAL_MACHINE, classKey + "\\" + set);
  }
  std::string listed;
  for (const std::string& entry : entries)
    listed += (listed.empty() ? "" : ";") + entry;
  if (listed != repsKey.getString(kInstalledEntries))
    repsKey.setString(kInstalledEntries, listed);
}

// The modeller's settings live with the library's machine-wide settings.
void applyModellerSettings(const std::string& rootKey)
{
  QorRegistryInfo formix(HKEY_LOCAL_MACHINE, rootKey + "\\QOR\\4.0", "QorFormix40");
  Formix::SetValidityCheckingLevel(formix.getDword("Defaults", "Integrity", 0, true));
  const double epsAbs = formix.getDouble("Defaults", "EpsAbs", Formix::gEpsAbs, true);
  try {
    Formix::setEpsAbs(epsAbs);
  } catch (int) {
    // A rejected epsilon leaves the modeller's own; start-up goes on.
  }
}

// Names of the classes whose objects editing sessions leave in a drawing.
constexpr const char* kGripSamplerRep = "QorDbDispRepGripSampler";
constexpr const char* kGripSampler = "QorDbGripSampler";
constexpr const char* kDispRepsDictionary = "QOR_DISP_REPS";

// The class an object stands for: its own, or for a proxy the missing one.
std::string_view standsFor(const KyDbObject& object)
{
  if (const auto* proxy = KyDbProxyObject::cast(&object))
    return proxy->originalClass().className;
  if (const auto* proxy = KyDbProxyEntity::cast(&object))
    return proxy->originalClass().className;
  return object.isA()->name();
}

// Objects are opened for write only when they go: opening every one for
// write would mark a whole drawing changed at each open.
bool isGripSampler(KyDbObjectId id, const char* className)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object && standsFor(*object.get()) == className;
}

void removeGripSamplerReps(KyDbDatabase* database)
{
  KyDbObjectId dispRepsId;
  {
    KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForRead);
    if (!named || named->getAt(kDispRepsDictionary, dispRepsId) != Kymo::eOk)
      return;
  }
  std::vector<std::pair<std::string, KyDbObjectId>> samplers;
  {
    KyDbOpenGuard<KyDbDictionary> dispReps(dispRepsId, KyDbOpenMode::eForRead);
    if (!dispReps)
      return;
    for (const auto& entry : dispReps->entries())
      if (isGripSampler(entry.second, kGripSamplerRep))
        samplers.push_back(entry);
  }
  if (samplers.empty())
    return;
  KyDbOpenGuard<KyDbDictionary> dispReps(dispRepsId, KyDbOpenMode::eForWrite);
  if (!dispReps)
    return;
  for (const auto& [key, id] : samplers)
    if (KyDbOpenGuard<KyDbObject> rep(id, KyDbOpenMode::eForWrite);
        rep && dispReps->remove(key) == Kymo::eOk)
      rep->erase();
}

void eraseGripSamplers(KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbBlockTable> table(database->blockTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return;
  for (KyDbIdIterator blocks = table->newIterator(); !blocks.done(); blocks.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blocks.objectId(), KyDbOpenMode::eForRead);
    if (!block || block->isFromExternalReference() || block->isDependent())
      continue;
    for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
      if (isGripSampler(it.objectId(), kGripSampler))
        if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForWrite); entity)
          entity->erase();
  }
}

// Crash reports name the library's start in their subject. The user's name,
// which the stamp once carried, stays out: it is personal data sent away.
std::string localTimeText()
{
  const std::time_t now = std::time(nullptr);
  std::string text = std::ctime(&now);
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

std::string withoutQuotesTrimmed(std::string text)
{
  std::erase(text, '"');
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void prepareCrashReportSubject()
{
  const std::string key = std::string(kyrxProductKey()) + "\\MiniDump";
  constexpr const char* kValue = "SendAppArgs";
  constexpr std::string_view kSubject = "/SUBJECT";
  std::string args;
  {
    QorRegistryAccess reader(HKEY_CURRENT_USER, key);
    DWORD size = 0;
    if (!reader.isOpen() || reader.valueType(kValue, size) != REG_SZ)
      return;
    args = reader.getString(kValue);
  }
  const std::size_t at = args.find(kSubject);
  if (at == std::string::npos || args.find(kSubject, at + 1) != std::string::npos)
    return;
  const std::string head = args.substr(0, at);
  const std::string tail = args.substr(at + kSubject.size());
  const std::size_t hyphen = tail.find('-');
  std::string subject =
      hyphen != std::string::npos ? tail.substr(0, hyphen) : " \"" + withoutQuotesTrimmed(tail);
  subject += "- " + localTimeText();
  QorRegistryWriteAccess(HKEY_CURRENT_USER, key)
      .setString(kValue, head + std::string(kSubject) + subject + "\"");
}

// The library's classes whose objects may be classified, in the order they are listed.
void listClassifiableClasses(bool listed)
{
  constexpr const char* kNames[] = {"QorDbMvBlockDef", "QorDbMaskBlockDef", "QorDb2dSectionStyle",
                                    "QorDbPolygonStyle", "QorDbMassElemStyle"};
  QorClassificationAppliesToManager& manager = QorClassificationAppliesToManager::instance();
  for (const char* name : kNames)
    if (const KyRxClass* cls = kyrxFindClass(name)) {
      if (auto es = listed ? manager.addClass(cls) : manager.removeClass(cls); es != Kymo::eOk)
        qorTraceErrorStatus(es);
    }
}

} // namespace

QorCoreApp* qorCoreApp()
{
  return gCoreApp.get();
}

const std::string& qorCoreAppName()
{
  static const std::string name = "QorCore40";
  return name;
}

QorCoreApp::QorCoreApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppOvx(qorCoreAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

QorCoreApp::~QorCoreApp() = default;

int QorCoreApp::initApplication()
{
  Formix::gDefaultColor = 0;
  if (!QorCoreServices::existingInstance())
    return KyRx::kRetError;
  kyrxDynamicLinker()->registerAppDocumentAware(appId());
  applyModellerSettings(registryRootKey());
  QorCorePreferences::putInForceAtStartUp();
  fillSharedTexts();
  qorRegisterCoreClassNumbers();
  listClassifiableClasses(true);
  prepareCrashReportSubject();
  qorInstallSetUpUnitSource();
  qorAddSetUpCommand();
  qorAddMassElemCommand();
  qorAddInplaceEditCommands();
  qorAddClassifyCommand();
  qorAddPolygonCommand();
  qorAddCameraCommand();
  qorAddLayoutCommands();
  qorAddBlockCommands();
  qorAddProfileDefCommands();
  qorAddNestedGridCommands();
  qorAddClipVolCommands();
  if (QorGripManager* grips = QorCoreServices::existingInstance()->gripManager()) {
    grips->registerGripFactory(std::make_unique<QorGripFactoryGridEdit>(appName()));
  }
  // The host draws building objects through their display representations.
  kygiRegisterEntityDraw(QorDbEntity::desc(), &qorEntityWorldDraw);
  kygiRegisterEntityViewportDraw(QorDbEntity::desc(), &qorEntityViewportDraw);
  kygiRegisterEntityDraw(KyQorCamera::desc(), &qorDrawLegacyCamera);
  return 0;
}

int QorCoreApp::unloadApplication()
{
  listClassifiableClasses(false);
  qorUnregisterCoreClassNumbers();
  freeSharedTexts();
  qorRemoveSetUpCommand();
  qorRemoveMassElemCommand();
  qorRemoveInplaceEditCommands();
  qorRemoveClassifyCommand();
  qorRemovePolygonCommand();
  qorRemoveCameraCommand();
  qorRemoveLayoutCommands();
  qorRemoveBlockCommands();
  qorRemoveProfileDefCommands();
  qorRemoveNestedGridCommands();
  qorRemoveClipVolCommands();
  kygiRegisterEntityDraw(QorDbEntity::desc(), nullptr);
  kygiRegisterEntityDraw(KyQorCamera::desc(), nullptr);
  kygiRegisterEntityViewportDraw(QorDbEntity::desc(), nullptr);
  // Geometry must not call back into code that is about to go.
  qorSetLinearUnitSource(nullptr);
  qorScriptShutdown();
  return 0;
}

void QorCoreApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorFormix40");
}

QorDatabaseDataMgr* QorCoreApp::databaseDataMgr() const
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->dataMgr() : nullptr;
}

void QorCoreApp::setUpXrefDatabase(KyDbDatabase* database, int occasion, KyDbObjectIdArray&)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services || !database)
    return;
  if (services->databaseData(database)) {
    if (const QorDispRepMgr* display = services->dispRepMgr(database))
      display->normalizeDispRepKeys();
    qorStripRoundTripData(database);
  }
  QorObjRelGraph* graph = services->relationGraph(database);
  if (graph)
    graph->pushDelayUpdates();
  if (occasion == 0) {
    removeGripSamplerReps(database);
    eraseGripSamplers(database);
    qorEraseDebugEntities(database);
  }
  qorAdjustLegacyMassElemDispProps(database);
  qorConvertLegacyCameras(database);
  if (graph)
    graph->popDelayUpdates();
}

void QorCoreApp::beforePurge(KyDbDatabase* database, KyDbObjectIdArray& candidates)
{
  KyDbObjectIdArray kept = {QorDbVarsQdfSetup::idForDatabase(database)};
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    if (const QorDispRepMgr* display = services->dispRepMgr(database))
      kept.push_back(display->drawingSetId());
  std::erase_if(candidates,
                [&kept](KyDbObjectId id) { return std::ranges::find(kept, id) != kept.end(); });
}

void QorCoreApp::afterIdSwap(KyDbDatabase* destination)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(destination) : nullptr;
  if (!packet)
    return;
  for (const auto& rename : packet->pendingRenames()) {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(rename->renamedId, KyDbOpenMode::eForRead);
    if (rename->done || !system)
      continue;
    system.close();
    if (auto es = qorMergeClassificationSystems(rename->existingId, rename->renamedId, true);
        es != Kymo::eOk)
      qorTraceErrorStatus(es);
    rename->done = true;
  }
}

void QorCoreApp::registerDispReps()
{
  QorRegistryInfo* machine = machineRegistryInfo();
  if (!machine)
    return;
  installDispReps(registryKeyPath());
  const KyRegKeyPtr repsKey(machine->openKey("DisplayRepresentations", KEY_READ));
  if (!repsKey)
    return;
  const QorRegistryAccess reps(repsKey.get(), "");
  std::string className;
  for (DWORD i = 0; reps.isOpen() && reps.enumKey(i, className); ++i) {
    const KyRxClass* cls = kyrxFindClass(className);
    if (!cls)
      continue; // a class of a module that is not loaded
    std::vector<std::string>& categories = mDispRepRegistrations[cls];
    QorRegistryAccess classKey(reps.key(), className);
    std::string category;
    for (DWORD j = 0; classKey.isOpen() && classKey.enumKey(j, category); ++j)
      categories.push_back(category);
  }
  for (const auto& [cls, categories] : mDispRepRegistrations)
    QorDispRepMgr::registerDispRep(cls, categories);
}

void QorCoreApp::unregisterDispReps()
{
  for (const auto& [cls, categories] : mDispRepRegistrations)
    QorDispRepMgr::unregisterDispRep(cls);
  mDispRepRegistrations.clear();
}

int QorCoreApp::createServices()
{
  return QorCoreServices::acquire(this);
}
void QorCoreApp::destroyServices()
{
  QorCoreServices::release(this);
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gCoreApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gCoreApp->messageHandler(message, packet));
}
