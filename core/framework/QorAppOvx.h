// QorAppOvx.h - the application base of every module of the family: turns
// the host's messages into init, unload and drawing steps and virtual hooks.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyRxHost.h"
#include "KyRxService.h"

class KyDbDatabase;
class KyDbEntity;
class KyDbIdMapping;
class QorDatabaseDataMgr;
class QorRegistryInfo;

/// One per module, created by the module's library start routine. Its
/// virtual operations keep their order in every derived application class.
class QorAppOvx : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorAppOvx)

  /// `resourceLibraryName` null: the name is made from `name` and the user's language.
  QorAppOvx(const char* name, KyModuleHandle moduleHandle, void* extensionModule,
            const char* resourceLibraryName);
  ~QorAppOvx() override;
  QorAppOvx(const QorAppOvx&) = delete;
  QorAppOvx& operator=(const QorAppOvx&) = delete;

  // Hooks, in slot order. Codes are the host's application return codes.
  virtual int initApplication() { return 0; }
  virtual int unloadApplication() { return 0; }
  virtual int loadDrawingHook() { return 0; }
  virtual int unloadDrawingHook() { return 0; }
  virtual int onSave() { return 0; }
  virtual int onEnd() { return 0; }
  virtual int onQuit() { return 0; }
  virtual int onConfigure() { return 0; }
  virtual int onInvokeSubroutine() { return 0; }
  virtual int onDependency() { return 0; }
  virtual int onNoDependency() { return 0; }
  virtual int onOleUnload() { return 0; }
  virtual int onPreQuit();
  virtual int onInitDialog(void* /*packet*/) { return 0; }
  virtual int onEndDialog(void* /*packet*/) { return 0; }
  virtual void getRegistryFamilyKey(std::string& family, int& familyKey) const;
  virtual void getRequiredApps(std::vector<std::string>& /*apps*/) const {}
  virtual void onResourceLibraryLoaded() {}
  virtual void beforeResourceLibraryUnload() {}
  virtual void getAppName(std::string& name) const { name = mAppName; }
  /// The module's per-database data manager; null for a module without packets.
  virtual QorDatabaseDataMgr* databaseDataMgr() const { return nullptr; }
  // The database set-up pass over a drawing and its external references: the
  // modules adapt their objects and list the entities they changed in `work`.
  virtual void beginDatabaseSetUp(KyDbDatabase* /*database*/,
                                  const std::vector<KyDbDatabase*>& /*xrefs*/, bool /*xrefEvent*/,
                                  bool /*afterRead*/)
  {
  }
  /// `occasion`: 0 the drawing itself, 1 after it was read, 2 one of its
  /// external references, 3 to 5 the command module's reference events.
  virtual void setUpXrefDatabase(KyDbDatabase* /*database*/, int /*occasion*/,
                                 KyDbObjectIdArray& /*work*/)
  {
  }
  virtual void endDatabaseSetUp(KyDbDatabase* /*database*/,
                                const std::vector<KyDbDatabase*>& /*xrefs*/, bool /*xrefEvent*/,
                                bool /*afterRead*/, KyDbObjectIdArray& /*work*/)
  {
  }
  virtual void setUpDeepClone(KyDbIdMapping& /*mapping*/, KyDbObjectIdArray& /*work*/) {}
  virtual void finishDatabaseSetUp(KyDbDatabase* /*database*/,
                                   const std::vector<KyDbDatabase*>& /*xrefs*/, bool /*xrefEvent*/,
                                   bool /*afterRead*/, KyDbObjectIdArray& /*work*/)
  {
  }
  /// During a block write-out, before the extra objects are cloned.
  virtual void afterWblockClone(KyDbDatabase* /*source*/, KyDbIdMapping& /*mapping*/,
                                KyDbObjectIdArray& /*ids*/, bool /*entities*/, bool /*objects*/)
  {
  }
  /// Before unused dictionary entries are purged at a save: the module may
  /// add candidates or protect them by taking them out.
  virtual void beforePurge(KyDbDatabase* /*database*/, KyDbObjectIdArray& /*candidates*/) {}
  /// At the end of an insert, after records swapped their ids.
  virtual void afterIdSwap(KyDbDatabase* /*destination*/) {}
  virtual void onIdsSwapped(const KyDbObjectIdArray& /*before*/, const KyDbObjectIdArray& /*after*/)
  {
  }
  // Reference edits: objects of an origin block checked out into a
  // destination drawing, then checked in again or dropped.
  virtual void onBeginCheckOut(KyDbDatabase* /*origin*/, KyDbDatabase* /*destination*/,
                               KyDbObjectIdArray& /*originIds*/)
  {
  }
  virtual void onEndCheckOut(KyDbDatabase* /*origin*/, KyDbDatabase* /*destination*/) {}
  virtual void onBeginCheckIn(KyDbDatabase* /*origin*/, KyDbDatabase* /*destination*/) {}
  virtual void onEndCheckIn(KyDbDatabase* /*origin*/, KyDbDatabase* /*destination*/) {}
  virtual void onAbortLongTransaction(KyDbDatabase* /*origin*/, KyDbDatabase* /*destination*/) {}
  virtual void onEntityCheckedIn(KyDbEntity* /*entity*/) {}
  // External-reference sub-commands, item by item, with the host's activity
  // codes; `xrefs` are the drawings read for the running attach or reload.
  using XrefList = std::vector<KyDbDatabase*>;
  virtual void onXrefAttachItem(KyDbDatabase* /*host*/, int /*activity*/, const char* /*path*/,
                                const XrefList& /*xrefs*/)
  {
  }
  virtual void onXrefOverlayItem(KyDbDatabase* /*host*/, int /*activity*/, const char* /*path*/,
                                 const XrefList& /*xrefs*/)
  {
  }
  virtual void onXrefReloadItem(KyDbDatabase* /*host*/, int /*activity*/, KyDbObjectId /*blockId*/,
                                const XrefList& /*xrefs*/)
  {
  }
  virtual void onXrefPathItem(int /*activity*/, KyDbObjectId /*blockId*/, const char* /*newPath*/,
                              const XrefList& /*xrefs*/)
  {
  }
  virtual void onXrefUnloadItem(KyDbDatabase* /*host*/, int /*activity*/, KyDbObjectId /*blockId*/)
  {
  }
  virtual void onXrefBindItem(KyDbDatabase* /*host*/, int /*activity*/, KyDbObjectId /*blockId*/) {}
  virtual void onXrefDetachItem(KyDbDatabase* /*host*/, int /*activity*/, KyDbObjectId /*blockId*/)
  {
  }
  virtual void registerClasses();
  virtual void unregisterClasses();
  virtual void beforeLoadDrawing() {}
  virtual void afterUnloadDrawing() {}
  virtual int createServices() { return 0; }
  virtual void destroyServices() {}
  virtual void preQuitCleanup() {}
  virtual void registerDispReps() {}
  virtual void unregisterDispReps() {}
  virtual std::string registryRootKey() const;
  virtual int beforeInitApplication() { return 0; }
  virtual int beforeUnload() { return 0; }
  virtual int loadDrawingSetUp() { return 0; }
  virtual int unloadDrawingSetUp() { return 0; }

  /// Dispatches a host message; answers 0 or 3.
  int messageHandler(int message, void* packet);
  /// Message 1: start-up (0 or 3).
  int init(void* packet);
  /// Message 2: takes init back (0).
  int unload();
  /// Messages 3 and 4.
  int loadDrawing();
  int unloadDrawing();

  const std::string& appName() const { return mAppName; }
  const std::string& resourceLibraryName() const { return mResourceLibraryName; }
  const std::string& modulePath() const { return mModulePath; }
  const std::string& moduleFolder() const { return mModuleFolder; }
  const std::string& registryKeyPath() const { return mRegistryKeyPath; }
  const std::string& supportFolder() const { return mSupportFolder; }
  KyModuleHandle moduleHandle() const { return mModuleHandle; }
  void* appId() const { return mAppId; }
  void* extensionModule() const { return mExtensionModule; }
  KyRxService* ownService() const { return mOwnService; }
  int commandModuleState() const { return mCommandModuleState; }
  bool isInitialised() const { return mInitialised; }
  bool isUnloadable() const { return mUnloadable; }
  void setUnloadable(bool unloadable) { mUnloadable = unloadable; }
  void setSupportFolder(const std::string& folder) { mSupportFolder = folder; }

  /// The registry-info objects, their switches reset; null before init.
  QorRegistryInfo* machineRegistryInfo() const;
  QorRegistryInfo* generalRegistryInfo() const;
  QorRegistryInfo* userRegistryInfo() const;
  QorRegistryInfo* loadersRegistryInfo() const;

  /// Locks the module in the host, or unlocks it unless it is not unloadable.
  void setLocked(bool lock);
  /// Attaches the module's resource library (0), or 3 when it can't be found.
  int loadResourceLibrary();
  void unloadResourceLibrary();
  /// The handle of the attached resource library, or null.
  const void* resourceInstance() const;
  void printVersionInfo() const;
  void printVersionNumbers() const;

  void setModulePath();
  bool loadRequiredApps();
  bool checkRequiredApps();
  bool unloadRequiredApps();
  void openRegistryInfo();
  void closeRegistryInfo();
  void forgetGripRegistrations() const;
  void loadCommandModule();
  void unloadCommandModule();
  void commandModuleName(std::string& name) const;
  void commandModuleFileName(std::string& name) const;

private:
  int failInit();

  bool mUnloadable = true;
  bool mInitialised = false;
  void* mAppId = nullptr;
  KyRxService* mOwnService = nullptr;
  std::string mAppName;
  std::string mResourceLibraryName;
  std::string mModulePath;
  std::string mModuleFolder;
  std::string mRegistryKeyPath;
  std::string mSupportFolder;
  std::unique_ptr<QorRegistryInfo> mMachineRegistryInfo;
  std::unique_ptr<QorRegistryInfo> mGeneralRegistryInfo;
  std::unique_ptr<QorRegistryInfo> mUserRegistryInfo;
  std::unique_ptr<QorRegistryInfo> mLoadersRegistryInfo;
  KyModuleHandle mModuleHandle;
  void* mExtensionModule;
  int mCommandModuleState = 0;
};

/// The first application of the process whose init ran.
QorAppOvx* qorFirstApp();
/// For a program linked with the library, once every application is
/// unloaded: the next to start is the first again, as in the host, where the
/// unload takes the application objects away.
void qorForgetFirstApp();

/// The family's dictionary of initialised applications ("QorAppRegistry").
void qorAddApp(QorAppOvx* app);
void qorRemoveApp(QorAppOvx* app);
QorAppOvx* qorFindApp(const std::string& name);
void qorListApps(std::vector<QorAppOvx*>& apps);
/// The service of that name in "ServiceDictionary", or null.
KyRxService* qorFindService(const std::string& name);
/// True when the family's loader is registered under the host product's "Applications" key.
bool isLoaderRegistered();
