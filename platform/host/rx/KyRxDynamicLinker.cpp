// KyRxDynamicLinker.cpp - modules as shared libraries: search, dlopen, the
// init and unload messages, locks and who needs whom.
#include "KyRxDynamicLinker.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>
#include <strings.h>

#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KyWinRegistryBatch.h"

KYRX_DEFINE_MEMBERS(KyRxDynamicLinker, KyRxObject, 0, nullptr)

namespace fs = std::filesystem;

struct KyRxDynamicLinker::Module {
  std::string appName;
  std::string path;
  void* handle = nullptr;
  KyRxEntryPointFunc entry = nullptr;
  bool locked = false;
  bool documentAware = false;
  bool unloading = false;
  /// Modules loaded while this one ran its init: it needs them.
  std::vector<Module*> needs;
};

namespace {

bool sameName(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool needsTransitively(const KyRxDynamicLinker::Module& from, const KyRxDynamicLinker::Module* to)
{
  for (const KyRxDynamicLinker::Module* next : from.needs)
    if (next == to || needsTransitively(*next, to))
      return true;
  return false;
}

// A module that loads its companion during init (the library loads its command
// module, which needs the library back) must not be tied to it both ways: then
// neither could ever be unloaded. The first tie stands.
void addNeed(KyRxDynamicLinker::Module& from, KyRxDynamicLinker::Module* to)
{
  if (&from != to && !needsTransitively(*to, &from) && !std::ranges::count(from.needs, to))
    from.needs.push_back(to);
}

// The folder of libkymo.so: modules are built beside it.
std::string hostLibraryFolder()
{
  return fs::path(
             kyModuleFileName(kyModuleHandleOf(reinterpret_cast<const void*>(&kyrxDynamicLinker))))
      .parent_path()
      .string();
}

std::vector<std::string> defaultSearchPath()
{
  std::vector<std::string> folders;
  if (const char* env = std::getenv("QOR_MODULE_PATH")) {
    std::stringstream list(env);
    for (std::string folder; std::getline(list, folder, ':');)
      if (!folder.empty())
        folders.push_back(folder);
  }
  if (std::string own = hostLibraryFolder(); !own.empty())
    folders.push_back(own);
  return folders;
}

} // namespace

std::string kyrxAppNameOfFile(const std::string& fileName)
{
  std::string name = fs::path(fileName).filename().string();
  for (const char* suffix : {".kpx", ".so", ".dbx"})
    if (name.size() > std::string_view(suffix).size() && name.ends_with(suffix))
      name.resize(name.size() - std::string_view(suffix).size());
  if (name.starts_with("lib") && name.size() > 3)
    name.erase(0, 3);
  return name;
}

KyRxDynamicLinker::KyRxDynamicLinker() : mSearchPath(defaultSearchPath()) {}

// Modules stay mapped at exit: their code may still be reached from objects
// that outlive the linker.
KyRxDynamicLinker::~KyRxDynamicLinker() = default;

KyRxDynamicLinker::Module* KyRxDynamicLinker::find(const std::string& appName) const
{
  for (const auto& module : mModules)
    if (sameName(module->appName, appName))
      return module.get();
  return nullptr;
}

KyRxDynamicLinker::Module* KyRxDynamicLinker::findById(void* appId) const
{
  for (const auto& module : mModules)
    if (module.get() == appId)
      return module.get();
  return nullptr;
}

std::string KyRxDynamicLinker::resolve(const std::string& fileName) const
{
  // A name the system can't look up (a part too long) is found nowhere.
  std::error_code ec;
  if (fileName.find('/') != std::string::npos)
    return fs::exists(fileName, ec) ? fileName : std::string();
  const std::string app = kyrxAppNameOfFile(fileName);
  for (const std::string& folder : mSearchPath)
    for (const std::string& candidate : {"lib" + app + ".so", app + ".so", fileName}) {
      fs::path path = fs::path(folder) / candidate;
      if (fs::is_regular_file(path, ec))
        return fs::absolute(path, ec).string();
    }
  return {};
}

bool KyRxDynamicLinker::loadApp(const std::string& appName, int, bool printIt, bool asCmd)
{
  return loadModule(appName, printIt, asCmd);
}

bool KyRxDynamicLinker::loadModule(const std::string& fileName, bool printIt, bool asCmd)
{
  const std::string appName = kyrxAppNameOfFile(fileName);
  if (appName.empty()) {
    if (printIt)
      kyutPrintf("\nInvalid application name \"%s\".", fileName.c_str());
    return false;
  }
  if (Module* present = find(appName)) {
    // A module loaded during another's init is needed by it, even when it was there already.
    if (!mInitialising.empty())
      addNeed(*mInitialising.back(), present);
    return true;
  }
  const std::string path = resolve(fileName);
  if (path.empty()) {
    if (printIt)
      kyutPrintf("\nCannot find %s on the module search path.", fileName.c_str());
    return false;
  }
  return load(appName, path, printIt, asCmd);
}

bool KyRxDynamicLinker::load(const std::string& appName, const std::string& path, bool printIt,
                             bool)
{
  // A module records its classes and commands in the registry as it starts:
  // its file is written once for them, not at each.
  const KyRegBatch registryWrites;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (printIt)
      kyutPrintf("\nCannot load %s: %s", appName.c_str(), dlerror());
    return false;
  }
  auto entry = reinterpret_cast<KyRxEntryPointFunc>(dlsym(handle, "kyrxEntryPoint"));
  if (!entry) {
    dlclose(handle);
    if (printIt)
      kyutPrintf("\n%s is no application: it exports no kyrxEntryPoint.", appName.c_str());
    return false;
  }
  auto owned =
      std::make_unique<Module>(Module{appName, path, handle, entry, false, false, false, {}});
  Module* module = owned.get();
  mModules.push_back(std::move(owned));
  if (!mInitialising.empty())
    addNeed(*mInitialising.back(), module);

  mInitialising.push_back(module);
  mMessaged.push_back(module);
  const KyRx::AppRetCode result = entry(KyRx::kInitAppMsg, module);
  mMessaged.pop_back();
  mInitialising.pop_back();
  if (result == KyRx::kRetOK) {
    if (mAppLoaded)
      mAppLoaded(module);
    return true;
  }

  // A module whose init failed is not kept; it gets no unload message.
  for (const auto& other : mModules)
    std::erase(other->needs, module);
  std::erase_if(mModules, [module](const auto& m) { return m.get() == module; });
  dlclose(handle);
  if (printIt)
    kyutPrintf("\nCannot load %s: its initialisation failed.", appName.c_str());
  return false;
}

bool KyRxDynamicLinker::unloadApp(const std::string& appName, bool forceUnload)
{
  Module* module = find(kyrxAppNameOfFile(appName));
  if (!module)
    return false;
  return unload(*module, forceUnload);
}

bool KyRxDynamicLinker::unloadModule(const std::string& fileName, bool forceUnload)
{
  return unloadApp(fileName, forceUnload);
}

bool KyRxDynamicLinker::unload(Module& module, bool forceUnload)
{
  if (module.unloading)
    return false;
  if (module.locked && !forceUnload) {
    kyutPrintf("\n%s is locked and can't be unloaded.", module.appName.c_str());
    return false;
  }
  for (const auto& other : mModules)
    if (!other->unloading && std::ranges::count(other->needs, &module) && !forceUnload) {
      kyutPrintf("\n%s can't be unloaded: %s needs it.", module.appName.c_str(),
                 other->appName.c_str());
      return false;
    }
  module.unloading = true;
  const KyRegBatch registryWrites;
  if (module.entry(KyRx::kUnloadAppMsg, &module) != KyRx::kRetOK) {
    module.unloading = false;
    kyutPrintf("\n%s refused to unload.", module.appName.c_str());
    return false;
  }
  void* handle = module.handle;
  Module* gone = &module;
  for (const auto& other : mModules)
    std::erase(other->needs, gone);
  std::erase_if(mModules, [gone](const auto& m) { return m.get() == gone; });
  dlclose(handle);
  return true;
}

std::vector<std::string> KyRxDynamicLinker::loadedApps() const
{
  std::vector<std::string> names;
  for (const auto& module : mModules)
    names.push_back(module->appName + ".kpx");
  return names;
}

bool KyRxDynamicLinker::isAppLoaded(const std::string& appName) const
{
  return find(kyrxAppNameOfFile(appName)) != nullptr;
}

void* KyRxDynamicLinker::appId(const std::string& appName) const
{
  return find(kyrxAppNameOfFile(appName));
}

bool KyRxDynamicLinker::isAppNeeded(const std::string& appName) const
{
  const Module* module = find(kyrxAppNameOfFile(appName));
  return module && std::ranges::any_of(mModules, [module](const auto& other) {
           return !other->unloading && std::ranges::count(other->needs, module) > 0;
         });
}

bool KyRxDynamicLinker::isAppLocked(const std::string& appName) const
{
  const Module* module = find(kyrxAppNameOfFile(appName));
  return module && module->locked;
}

bool KyRxDynamicLinker::lockApplication(void* appId)
{
  Module* module = findById(appId);
  if (!module)
    return false;
  module->locked = true;
  return true;
}

bool KyRxDynamicLinker::unlockApplication(void* appId)
{
  Module* module = findById(appId);
  if (!module)
    return false;
  module->locked = false;
  return true;
}

bool KyRxDynamicLinker::registerAppDocumentAware(void* appId)
{
  Module* module = findById(appId);
  if (!module)
    return false;
  module->documentAware = true;
  return true;
}

bool KyRxDynamicLinker::isAppDocumentAware(const std::string& appName) const
{
  const Module* module = find(kyrxAppNameOfFile(appName));
  return module && module->documentAware;
}

void* KyRxDynamicLinker::getSymbolAddress(const std::string& appName,
                                          const std::string& symbol) const
{
  const Module* module = find(kyrxAppNameOfFile(appName));
  return module ? dlsym(module->handle, symbol.c_str()) : nullptr;
}

void* KyRxDynamicLinker::initialisingApp() const
{
  return mInitialising.empty() ? nullptr : mInitialising.back();
}

void KyRxDynamicLinker::notifyDependency(void* appId, int message, void* service)
{
  if (Module* module = findById(appId))
    module->entry(static_cast<KyRx::AppMsgCode>(message), service);
}

KyRx::AppRetCode KyRxDynamicLinker::sendMessage(void* appId, KyRx::AppMsgCode message, void* packet)
{
  Module* module = findById(appId);
  if (!module || module->unloading)
    return KyRx::kRetError;
  mMessaged.push_back(module);
  const KyRx::AppRetCode result = module->entry(message, packet);
  mMessaged.pop_back();
  return result;
}

std::vector<void*> KyRxDynamicLinker::loadedAppIds() const
{
  std::vector<void*> ids;
  for (const auto& module : mModules)
    ids.push_back(module.get());
  return ids;
}

void* KyRxDynamicLinker::messagedApp() const
{
  return mMessaged.empty() ? nullptr : mMessaged.back();
}

void KyRxDynamicLinker::setAppLoadedHandler(std::function<void(void*)> handler)
{
  mAppLoaded = std::move(handler);
}

void KyRxDynamicLinker::preQuit()
{
  for (const auto& module : mModules)
    module->entry(KyRx::kPreQuitMsg, nullptr);
}

void KyRxDynamicLinker::unloadAll()
{
  while (!mModules.empty())
    if (!unload(*mModules.back(), true))
      mModules.pop_back(); // it refused; the process ends anyway
}

KyRxDynamicLinker* kyrxDynamicLinker()
{
  return static_cast<KyRxDynamicLinker*>(kyrxSysRegistry()->at("DynamicLinker"));
}

std::vector<std::string> kyrxLoadedApps()
{
  return kyrxDynamicLinker()->loadedApps();
}
bool kyrxLockApplication(void* appId)
{
  return kyrxDynamicLinker()->lockApplication(appId);
}
bool kyrxUnlockApplication(void* appId)
{
  return kyrxDynamicLinker()->unlockApplication(appId);
}
