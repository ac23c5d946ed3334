// KyRxDynamicLinker.h - loads and unloads modules (shared libraries with a
// kyrxEntryPoint) by application name or file, and keeps them locked while
// they must stay.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyRxEntryPoint.h"
#include "KyRxObject.h"

/// The "DynamicLinker" of the system registry. A module's app id is the
/// opaque packet of its init message; the linker gives it back to lock,
/// unlock and find the module.
///
/// Module files carry the host's names ("QorCore40.kpx"); on disk they are
/// shared libraries "libQorCore40.so" found on the module search path.
class KyRxDynamicLinker : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxDynamicLinker)
  KyRxDynamicLinker();
  ~KyRxDynamicLinker() override;

  /// Loads the application and sends it the init message; true also when
  /// it is already loaded (its init does not run again).
  bool loadApp(const std::string& appName, int loadReason, bool printIt, bool asCmd);
  /// Sends the unload message and releases the module. Refused while the
  /// module is locked or another loaded module needs it, unless forced.
  bool unloadApp(const std::string& appName, bool forceUnload);
  /// As loadApp, for a module file name or path.
  bool loadModule(const std::string& fileName, bool printIt, bool asCmd);
  bool unloadModule(const std::string& fileName, bool forceUnload);

  /// The host's file names ("NAME.kpx") of the loaded modules, in load order.
  std::vector<std::string> loadedApps() const;
  bool isAppLoaded(const std::string& appName) const;
  /// The app id of a loaded module (by application or file name); null when it is not loaded.
  void* appId(const std::string& appName) const;
  bool isAppLocked(const std::string& appName) const;
  /// Another loaded module, not itself unloading, needs the named one.
  bool isAppNeeded(const std::string& appName) const;
  bool lockApplication(void* appId);
  bool unlockApplication(void* appId);
  /// Marks the module as one that serves every open document.
  bool registerAppDocumentAware(void* appId);
  bool isAppDocumentAware(const std::string& appName) const;
  /// An exported function of a loaded module, or null.
  void* getSymbolAddress(const std::string& appName, const std::string& symbol) const;

  /// Folders searched for module files, in order.
  const std::vector<std::string>& moduleSearchPath() const { return mSearchPath; }
  void setModuleSearchPath(std::vector<std::string> folders) { mSearchPath = std::move(folders); }
  /// The module that is running its init right now (services it registers are its own).
  void* initialisingApp() const;
  /// Sends message 10 or 11 to the module that owns the service.
  void notifyDependency(void* appId, int message, void* service);
  /// Sends a message to a loaded module; kRetError when it is not loaded.
  KyRx::AppRetCode sendMessage(void* appId, KyRx::AppMsgCode message, void* packet = nullptr);
  /// The loaded modules, first loaded first.
  std::vector<void*> loadedAppIds() const;
  /// The module handling a message (its init included) right now, innermost; null outside.
  void* messagedApp() const;
  /// Told of each module whose init succeeded (the host's editor sends it
  /// the drawing-load message for each open drawing).
  void setAppLoadedHandler(std::function<void(void* appId)> handler);
  /// The host is about to quit: every module gets the pre-quit message (before
  /// the host closes its drawings).
  void preQuit();
  /// The host quits: all modules are unloaded, last loaded first, locked ones too.
  void unloadAll();

  struct Module;

private:
  bool load(const std::string& appName, const std::string& path, bool printIt, bool asCmd);
  bool unload(Module& module, bool forceUnload);
  Module* find(const std::string& appName) const;
  Module* findById(void* appId) const;
  std::string resolve(const std::string& appName) const;

  std::vector<std::unique_ptr<Module>> mModules;
  std::vector<Module*> mInitialising;
  std::vector<Module*> mMessaged;
  std::function<void(void*)> mAppLoaded;
  std::vector<std::string> mSearchPath;
};

/// The "DynamicLinker" entry of the system registry.
KyRxDynamicLinker* kyrxDynamicLinker();
/// The loaded modules' file names (the caller owns the copy).
std::vector<std::string> kyrxLoadedApps();
bool kyrxLockApplication(void* appId);
bool kyrxUnlockApplication(void* appId);
/// The application name of a module file name or path: "libQorCore40.so",
/// "QorCore40.kpx" and "QorCore40" all give "QorCore40".
std::string kyrxAppNameOfFile(const std::string& fileName);
