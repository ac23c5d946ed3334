// EdifexApp.h - the building-element plug-in QorEdifex40 as a loaded library:
// its application object and the helpers every part of the module calls.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorAppKpx.h"
#include "QorProfileManagerReactor.h"

class QorUiPpOptionsObjectDefaults;

/// Created by the library's start routine; the entry point hands it every
/// host message. Owns the module's command groups through its base, and
/// hears the host's profile changes for the Options tab it adds.
class EdifexApp : public QorAppKpx, public QorProfileEventTarget {
public:
  KYRX_DECLARE_MEMBERS(EdifexApp)
  EdifexApp(KyModuleHandle moduleHandle, void* extensionModule);
  ~EdifexApp() override;

  int initApplication() override;
  /// The profile reactor and the Options tab go.
  int unloadApplication() override;
  /// Adds the drawing-defaults tab to the host's Options dialog, unless the
  /// working drawing comes from a newer release.
  int onInitDialog(void* packet) override;
  /// The tab goes with whichever dialog ended; the next opening makes a new one.
  int onEndDialog(void* packet) override;
  /// Passed on to the tab while there is one: the reactor outlives each tab.
  void onProfileEvent(int event, const char* profile) override;
  /// Appends the panel module, the object library and the helpers module,
  /// after whatever the list held.
  void getRequiredApps(std::vector<std::string>& apps) const override;
  /// The module's display name (string 3612) for its default menu.
  void getAppName(std::string& name) const override;
  /// The core services, then the object library's; the first refusal's status.
  int createServices() override;
  void destroyServices() override;
  /// Matches exactly, with case: while an in-place edit is in progress the
  /// commands that start one are refused, otherwise those that need one.
  bool isModuleEditCommand(const std::string& globalName, bool editingInProgress,
                           bool* refuse) override;
  void addCommandGroups() override;
  void registerStyleDictionaries() override;
  void unregisterStyleDictionaries() override;

  /// The Options tab while the Options dialog is open; null otherwise.
  QorUiPpOptionsObjectDefaults* optionsPage() const { return mOptionsPage.get(); }

private:
  std::unique_ptr<QorUiPpOptionsObjectDefaults> mOptionsPage;
  std::unique_ptr<QorProfileManagerReactor> mProfileReactor;
};

/// The application; null before the library's start and after its end.
/// The module's handle, from library attach to detach.
extern KyModuleHandle gEdifexModule;

EdifexApp* qorEdifexApp();
/// "QorEdifex40": also the key of the module's texts.
const std::string& qorEdifexAppName();
/// The module's text of that id; empty when it has none.
std::string qorEdifexText(unsigned id);
/// The module's text of that id with its one "%s" filled in.
std::string qorEdifexText(unsigned id, const std::string& argument);
/// Prints the refusal for a drawing written by a newer release.
void qorPrintCommandRefusedMessage();
/// True, with the refusal printed, when the working drawing comes from a
/// newer release: a handler that may not touch such a drawing stops then.
bool qorRefuseNewerDrawing();
