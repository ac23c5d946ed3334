// QorAppKpx.h - the application base of the family's plug-in modules: their
// command groups on the host's command stack, the registry's command filter,
// command help, style dictionaries and a default context menu.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KyEdContextMenu.h"
#include "KyErrorStatus.h"
#include "QorAppOvx.h"
#include "QorUiMenu.h"

class QorAppKpx;
class QorUiCmd;

/// The module's menu when nothing is selected; its commands go to the
/// module's command groups.
class QorEdUiContextApp : public KyEdUIContext {
public:
  explicit QorEdUiContextApp(QorAppKpx* app) : mApp(app) {}
  ~QorEdUiContextApp() override;
  QorEdUiContextApp(const QorEdUiContextApp&) = delete;
  QorEdUiContextApp& operator=(const QorEdUiContextApp&) = delete;

  HMENU* getMenuContext(const KyRxClass* cls, const std::vector<KyDbObjectId>& ids) override;
  void onCommand(std::uint32_t id) override;

private:
  QorAppKpx* mApp;
  HMENU mMenu = nullptr; // the handle last handed to the host; ours
};

/// Base of every plug-in's application object. Owns its command groups from
/// init to unload.
class QorAppKpx : public QorAppOvx {
public:
  KYRX_DECLARE_MEMBERS(QorAppKpx)
  QorAppKpx(const char* name, KyModuleHandle moduleHandle, void* extensionModule,
            const char* resourceLibraryName);
  ~QorAppKpx() override;

  void getRegistryFamilyKey(std::string& family, int& familyKey) const override;
  std::string registryRootKey() const override;
  int beforeInitApplication() override;
  int beforeUnload() override;
  int loadDrawingSetUp() override;

  virtual void helpIdPrefix(std::string& prefix) const { prefix = "QORID_"; }
  /// The module's default menu, the caller's; null when it has none.
  virtual std::unique_ptr<QorUiMenu> createDefaultContextMenu() { return nullptr; }
  /// Called just before `createDefaultContextMenu` at each request.
  virtual void updateDefaultContextMenu() {}
  /// True when the module speaks for the command; `refuse` then says whether
  /// it must be refused while `editingInProgress`.
  virtual bool isModuleEditCommand(const std::string& /*globalName*/, bool /*editingInProgress*/,
                                   bool* /*refuse*/)
  {
    return false;
  }
  /// The module hands each of its groups to `addCommandGroup` here.
  virtual void addCommandGroups() {}
  virtual void registerStyleDictionaries() {}
  virtual void unregisterStyleDictionaries() {}

  /// The application owns the group from now on.
  void addCommandGroup(std::unique_ptr<QorUiCmd> group);
  /// True when the filter is empty or names the command (case matters).
  bool isCommandAllowed(const char* globalName) const;
  const std::set<std::string>& commandFilter() const { return mCommandFilter; }
  const std::vector<std::unique_ptr<QorUiCmd>>& commandGroups() const { return mCommandGroups; }

  void readCommandFilter();
  /// Forgets the filter read, for a program that keeps the application
  /// object through an unload (see qorRestartVerbixAppAfterUnload).
  void clearCommandFilter() { mCommandFilter.clear(); }
  /// 3 when the host has no command stack or there is no command manager.
  Kymo::ErrorStatus registerCommands();
  Kymo::ErrorStatus unregisterCommands();
  void deleteCommandGroups();
  /// The first group that takes the default menu's command; false when none does.
  bool dispatchContextCommand(unsigned commandIndex);

  void getHelpFiles(std::string& helpFile, std::string& secondHelpFile) const;
  void setHelpFiles(const std::string& helpFile, const std::string& secondHelpFile);
  void setCommandHelp();

  void addDefaultContextMenu();
  void removeDefaultContextMenu();
  QorEdUiContextApp* defaultContext() const { return mDefaultContext.get(); }

private:
  std::vector<std::unique_ptr<QorUiCmd>> mCommandGroups;
  std::string mHelpFile;
  std::string mSecondHelpFile;
  std::unique_ptr<QorEdUiContextApp> mDefaultContext;
  std::set<std::string> mCommandFilter;
};

/// The full path the host's file search finds for a help file (first in the
/// module's Help folder), else the name unchanged.
std::string qorResolveHelpFile(const std::string& moduleFolder, const std::string& helpFile);
