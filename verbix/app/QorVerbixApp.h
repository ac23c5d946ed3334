// QorVerbixApp.h - the command module QorVerbix40 as a loaded library: its
// application object, module globals and dialog-position preferences.
#pragma once
#include <string>
#include <vector>

#include "QorAppKpx.h"
#include "QorLispImp.h"

class QorEdUiContext;

/// Created by the library's start routine; the entry point hands it every
/// host message.
class QorVerbixApp : public QorAppKpx {
public:
  KYRX_DECLARE_MEMBERS(QorVerbixApp)
  QorVerbixApp(KyModuleHandle moduleHandle, void* extensionModule);
  ~QorVerbixApp() override;

  int initApplication() override;
  int unloadApplication() override;
  void getRequiredApps(std::vector<std::string>& apps) const override;
  int createServices() override;
  void destroyServices() override;
  void addCommandGroups() override;
  void registerStyleDictionaries() override;
  void unregisterStyleDictionaries() override;
  int loadDrawingHook() override;
  int unloadDrawingHook() override;
  int onInvokeSubroutine() override;

  QorEdUiContext* objectContextMenu() const { return mObjectContextMenu.get(); }

private:
  std::unique_ptr<QorEdUiContext> mObjectContextMenu;
  LispImp mLisp;
};

/// The application; null before the library's start and after its end.
QorVerbixApp* qorVerbixApp();
/// "QorVerbix40": also the key of the module's texts.
const std::string& qorVerbixAppName();
/// The module's text of that id; empty when it has none.
std::string qorVerbixText(unsigned id);
/// The library's module handle, filled by its start routine.
extern KyModuleHandle gQorVerbixModule;

/// Whether dialogs of one kind share one window position: the cached value,
/// or (fromRegistry) the user's value over the machine's, each written with 1
/// where it is missing. 1 without application.
int useCommonDialogPosition(bool fromRegistry);
int useCommonViewerDialogPosition(bool fromRegistry);
/// `cache` keeps the value for later reads; `write` stores it for the user.
void setUseCommonDialogPosition(int value, bool cache, bool write);
void setUseCommonViewerDialogPosition(int value, bool cache, bool write);
/// Whether dialogs (viewer windows) asking for family-wide settings may have
/// them: the cached setting, or with `fromRegistry` the stored one.
bool qorUseCommonSettings(int fromRegistry);
bool qorUseCommonViewerSettings(int fromRegistry);

/// For a program linked with the module, which keeps the application object
/// and these caches through the host's unload: forgets what the last load
/// read (the command filter, the dialog positions), as the unload does in the host.
void qorRestartVerbixAppAfterUnload();
