// QorAppOvx.cpp - the application base: message dispatch, init and unload.
#include "QorAppOvx.h"

#include <array>
#include <filesystem>
#include <sstream>
#include <strings.h>

#include "KyAfxModule.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "QorAppDictionary.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCommonResources.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDispRepMgr.h"
#include "QorEditState.h"
#include "QorGripManager.h"
#include "QorObjRelGraph.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorSys.h"
#include "QorSysInternal.h"

KYRX_DEFINE_MEMBERS(QorAppOvx, KyRxService, 0, nullptr)

namespace {

// The class library's texts by id come from the modules' tables while the library is loaded.
const KyAfxStringSourceScope gTextsById(&QorResourceManager::loadString);

QorAppOvx* gFirstApp = nullptr;

constexpr const char* kStarterApp = "QorStarter40";

bool equalsNoCase(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool listHolds(const std::vector<std::string>& list, const std::string& name)
{
  for (const std::string& entry : list)
    if (equalsNoCase(entry, name))
      return true;
  return false;
}

std::vector<std::string> split(const std::string& text, char separator)
{
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);)
    parts.push_back(part);
  return parts;
}

std::string joinKey(std::initializer_list<std::string> parts)
{
  std::string key;
  for (const std::string& part : parts)
    key += (key.empty() ? "" : "\\") + part;
  return key;
}

std::string resourceLibraryNameFor(const char* name, const char* given)
{
  if (given)
    return given;
  return QorSys::generateResourceDllName(name, qorGetLanguageAbbreviation());
}

} // namespace

QorAppOvx* qorFirstApp()
{
  return gFirstApp;
}

void qorForgetFirstApp()
{
  gFirstApp = nullptr;
}

QorAppOvx::QorAppOvx(const char* name, KyModuleHandle moduleHandle, void* extensionModule,
                     const char* resourceLibraryName)
    : mAppName(name), mResourceLibraryName(resourceLibraryNameFor(name, resourceLibraryName)),
      mModuleHandle(moduleHandle), mExtensionModule(extensionModule)
{
  setSupportFolder("Support\\");
  qorAddClassNumberTableRef();
}

QorAppOvx::~QorAppOvx()
{
  if (gFirstApp == this)
    gFirstApp = nullptr;
  closeRegistryInfo();
  qorReleaseClassNumberTableRef();
}

int QorAppOvx::onPreQuit()
{
  if (mInitialised)
    preQuitCleanup();
  qorRemoveCommonResourcesUser(mAppName);
  return 0;
}

void QorAppOvx::getRegistryFamilyKey(std::string& family, int& familyKey) const
{
  family = "QOR";
  familyKey = 9;
}

void QorAppOvx::registerClasses()
{
  registerModuleClasses(mModuleHandle, mAppName);
}
void QorAppOvx::unregisterClasses()
{
  unregisterModuleClasses(mModuleHandle);
}
std::string QorAppOvx::registryRootKey() const
{
  return kyrxPlexbaseRegistryKey();
}

int QorAppOvx::messageHandler(int message, void* packet)
{
  switch (message) {
  case KyRx::kInitAppMsg:
    return init(packet);
  case KyRx::kUnloadAppMsg:
    return unload();
  case KyRx::kLoadDwgMsg:
    return loadDrawing();
  case KyRx::kUnloadDwgMsg:
    return unloadDrawing();
  case KyRx::kInvkSubrMsg:
    return onInvokeSubroutine();
  case KyRx::kCfgMsg:
    return onConfigure();
  case KyRx::kEndMsg:
    return onEnd();
  case KyRx::kQuitMsg:
    return onQuit();
  case KyRx::kSaveMsg:
    return onSave();
  case KyRx::kDependencyMsg:
    if (mOwnService && mOwnService == packet)
      setLocked(true);
    return onDependency();
  case KyRx::kNoDependencyMsg:
    if (mOwnService && mOwnService == packet)
      setLocked(false);
    return onNoDependency();
  case KyRx::kOleUnloadAppMsg:
    return onOleUnload();
  case KyRx::kPreQuitMsg:
    return onPreQuit();
  case KyRx::kInitDialogMsg:
    return onInitDialog(packet);
  case KyRx::kEndDialogMsg:
    return onEndDialog(packet);
  default:
    return 0;
  }
}

int QorAppOvx::init(void* packet)
{
  if (!gFirstApp)
    gFirstApp = this;
  mAppId = packet;
  setModulePath();
  mOwnService = kyrxRegisterService(mAppName);
  if (!loadRequiredApps() || !checkRequiredApps())
    return failInit();
  openRegistryInfo();
  registerClasses();
  kyrxBuildClassHierarchy();
  qorAddApp(this);
  if (createServices() != 0)
    return failInit();
  kyutPrintf("%s", qorCoreMessage(13972, mAppName.c_str()).c_str());
  qorAddCommonResourcesUser(mAppName);
  if (beforeInitApplication() == KyRx::kRetError)
    return failInit();
  // What the first hook registered (a plug-in's commands) must not outlive
  // a module that is about to go.
  if (initApplication() == KyRx::kRetError) {
    beforeUnload();
    return failInit();
  }
  setLocked(false);
  mInitialised = true;
  registerDispReps();
  if (gFirstApp == this) {
    if (!listHolds(kyrxLoadedApps(), std::string(kStarterApp) + ".kpx") && isLoaderRegistered())
      kyrxDynamicLinker()->loadApp(kStarterApp, KyRx::kOnLoadRequest, true, true);
    loadCommandModule();
  }
  return 0;
}

// The service goes too: a later load answering "already loaded" must not let
// a dependant pass the prerequisite check against a module that never initialised.
int QorAppOvx::failInit()
{
  if (qorFindApp(mAppName) == this) {
    destroyServices();
    qorRemoveApp(this);
    unregisterClasses();
  }
  if (mOwnService && kyrxServiceDictionary() &&
      kyrxServiceDictionary()->at(mAppName) == mOwnService)
    delete kyrxUnregisterService(mAppName);
  mOwnService = nullptr;
  return KyRx::kRetError;
}

int QorAppOvx::unload()
{
  if (gFirstApp == this)
    unloadCommandModule();
  if (mInitialised) {
    // A module linked into its host keeps this object for its next load: a
    // failed init then must not find it initialised.
    mInitialised = false;
    unloadApplication();
    beforeUnload();
    forgetGripRegistrations();
    unregisterDispReps();
    destroyServices();
    qorRemoveApp(this);
    unregisterClasses();
    if (kyrxServiceDictionary())
      delete kyrxUnregisterService(mAppName);
    mOwnService = nullptr;
    // A module linked into its host stays mapped when unloaded: like one
    // loaded anew, it reads and saves no preferences until it starts again.
    closeRegistryInfo();
  }
  unloadRequiredApps();
  return 0;
}

// The module's grips, factories and edit states hold its code: they go before it does.
void QorAppOvx::forgetGripRegistrations() const
{
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorGripManager* manager = services->gripManager())
      manager->unregisterGripFactories(mAppName);
  QorEditStateManager::instance().forgetApplication(mAppName);
}

int QorAppOvx::loadDrawing()
{
  beforeLoadDrawing();
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorObjRelGraph* graph = services->relationGraph(database))
      graph->forceUpdateForApplication(mAppName);
  if (int result = loadDrawingSetUp(); result != 0)
    return result;
  if (QorDatabaseDataMgr* manager = databaseDataMgr())
    if (QorDatabaseData* packet = manager->databaseData(database); packet && !packet->isSetUp())
      setUpDatabase(database, false);
  if (int result = loadDrawingHook(); result != 0)
    return result;
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    if (const QorDispRepMgr* display = services->dispRepMgr(database))
      display->normalizeDispRepKeys();
  return 0;
}

int QorAppOvx::unloadDrawing()
{
  if (int result = unloadDrawingSetUp(); result != 0)
    return result;
  if (int result = unloadDrawingHook(); result != 0)
    return result;
  afterUnloadDrawing();
  return 0;
}

void QorAppOvx::setModulePath()
{
  mModulePath = kyModuleFileName(mModuleHandle);
  if (mModulePath.empty())
    kyrx_abort("QorAppOvx: 1");
  mModuleFolder = std::filesystem::path(mModulePath).parent_path().string() + "/";
}

bool QorAppOvx::loadRequiredApps()
{
  std::vector<std::string> apps;
  getRequiredApps(apps);
  for (const std::string& app : apps)
    if (!kyrxDynamicLinker()->loadApp(app, KyRx::kOnLoadRequest, true, false))
      return false;
  return true;
}

bool QorAppOvx::checkRequiredApps()
{
  std::vector<std::string> apps;
  getRequiredApps(apps);
  for (const std::string& app : apps)
    if (!kyrxServiceIsRegistered(app)) {
      kyutPrintf("\nCannot load application: %s", mAppName.c_str());
      kyutPrintf("\nRequired application \"%s\" not loaded.\n", app.c_str());
      return false;
    }
  return true;
}

bool QorAppOvx::unloadRequiredApps()
{
  std::vector<std::string> apps;
  getRequiredApps(apps);
  // A prerequisite another module still needs stays, without a word: only a
  // user's UNLOAD is told why a module can't go.
  for (auto it = apps.rbegin(); it != apps.rend(); ++it)
    if (!kyrxDynamicLinker()->isAppNeeded(*it))
      kyrxDynamicLinker()->unloadApp(*it, false);
  return true;
}

void QorAppOvx::openRegistryInfo()
{
  std::string family;
  int familyKey = 0;
  getRegistryFamilyKey(family, familyKey);
  const std::string root = registryRootKey();
  const std::string versionKey = joinKey({root, family, "4.0"});
  mMachineRegistryInfo =
      std::make_unique<QorRegistryInfo>(HKEY_LOCAL_MACHINE, versionKey, mAppName);
  mGeneralRegistryInfo =
      std::make_unique<QorRegistryInfo>(HKEY_LOCAL_MACHINE, versionKey, "General");
  mUserRegistryInfo = std::make_unique<QorRegistryInfo>(HKEY_CURRENT_USER, versionKey, mAppName);
  mLoadersRegistryInfo = std::make_unique<QorRegistryInfo>(
      HKEY_LOCAL_MACHINE, joinKey({root, family, "Loaders"}), mAppName);
  mRegistryKeyPath = joinKey({versionKey, mAppName});
}

void QorAppOvx::closeRegistryInfo()
{
  mMachineRegistryInfo.reset();
  mUserRegistryInfo.reset();
  mGeneralRegistryInfo.reset();
  mLoadersRegistryInfo.reset();
}

namespace {
QorRegistryInfo* withSwitchesReset(const std::unique_ptr<QorRegistryInfo>& info)
{
  if (info)
    info->resetSwitches();
  return info.get();
}
} // namespace

QorRegistryInfo* QorAppOvx::machineRegistryInfo() const
{
  return withSwitchesReset(mMachineRegistryInfo);
}
QorRegistryInfo* QorAppOvx::generalRegistryInfo() const
{
  return withSwitchesReset(mGeneralRegistryInfo);
}
QorRegistryInfo* QorAppOvx::userRegistryInfo() const
{
  return withSwitchesReset(mUserRegistryInfo);
}
QorRegistryInfo* QorAppOvx::loadersRegistryInfo() const
{
  return withSwitchesReset(mLoadersRegistryInfo);
}

void QorAppOvx::setLocked(bool lock)
{
  if (lock || !mUnloadable) {
    if (!kyrxLockApplication(mAppId))
      qorShowError(qorCoreMessage(14012).c_str());
    return;
  }
  if (!kyrxUnlockApplication(mAppId))
    qorShowError(qorCoreMessage(14013).c_str());
}

int QorAppOvx::loadResourceLibrary()
{
  if (!QorResourceManager::attach(mAppName, mResourceLibraryName, mModuleFolder))
    return KyRx::kRetError;
  onResourceLibraryLoaded();
  return 0;
}

void QorAppOvx::unloadResourceLibrary()
{
  beforeResourceLibraryUnload();
  QorResourceManager::release(mAppName);
}

const void* QorAppOvx::resourceInstance() const
{
  return QorResourceManager::resourceModule(mAppName);
}

void QorAppOvx::printVersionInfo() const
{
  QorVersionStrings strings;
  if (!QorSysInternal::versionStrings(mModulePath, strings))
    return;
  const std::pair<int, const std::string*> entries[] = {{14261, &strings.companyName},
                                                        {14262, &strings.fileDescription},
                                                        {14263, &strings.fileVersion},
                                                        {14264, &strings.legalCopyright}};
  for (const auto& [id, value] : entries)
    if (!value->empty())
      kyutPrintf("%s", qorCoreMessage(id, value->substr(0, 255).c_str()).c_str());
  kyutPrintf("\n");
}

void QorAppOvx::printVersionNumbers() const
{
  std::array<unsigned, 8> numbers{};
  QorSysInternal::versionInfo(mModulePath, numbers);
  kyutPrintf("%s",
             qorCoreMessage(14267, mAppName.c_str(), numbers[4], numbers[5], numbers[6], numbers[7])
                 .c_str());
}

void QorAppOvx::commandModuleName(std::string& name) const
{
  name = "QorVerbix40";
  const std::string& program = hostApplicationServices()->program();
  if (equalsNoCase(program, "kymo"))
    return;
  name += program;
  const std::vector<std::string> elements = split(hostApplicationServices()->productKey(), '\\');
  if (elements.size() < 3)
    return;
  std::string release = elements[elements.size() - 2];
  std::erase_if(release, [](char c) { return c == 'R' || c == 'r'; });
  if (const std::vector<std::string> parts = split(release, '.'); !parts.empty())
    name += parts.front();
}

void QorAppOvx::commandModuleFileName(std::string& name) const
{
  commandModuleName(name);
  name += ".kpx";
}

void QorAppOvx::loadCommandModule()
{
  std::string file;
  commandModuleFileName(file);
  if (listHolds(kyrxLoadedApps(), file))
    return;
  KyRxDynamicLinker* linker = kyrxDynamicLinker();
  if (linker->loadModule(file, false, false)) {
    mCommandModuleState = 1;
    return;
  }
  std::string name;
  commandModuleName(name);
  if (hostApplicationServices()->loadApp(name, KyRx::kOnLoadRequest, false, false)) {
    mCommandModuleState = 2;
    return;
  }
  if (linker->loadModule(file, true, false))
    mCommandModuleState = 1;
}

void QorAppOvx::unloadCommandModule()
{
  std::string file;
  commandModuleFileName(file);
  if (mCommandModuleState == 1)
    kyrxDynamicLinker()->unloadModule(file, false);
  else if (mCommandModuleState == 2)
    kyrxDynamicLinker()->unloadApp(file, false);
}

bool isLoaderRegistered()
{
  QorRegistryAccess key(HKEY_LOCAL_MACHINE,
                        joinKey({kyrxProductKey(), "Applications", kStarterApp}));
  return key.isOpen();
}

KyRxService* qorFindService(const std::string& name)
{
  KyRxDictionary* services = kyrxServiceDictionary();
  if (!services) {
    qorShowError("ERROR: Could not get kyrxServiceDictionary!");
    return nullptr;
  }
  return KyRxService::cast(services->at(name));
}
