// EdifexApp.h - the building-element plug-in QorEdifex40 as a loaded library:
// its application object and the helpers every part of the module calls.
#pragma once
#include <string>
#include <vector>

#include "QorAppKpx.h"

/// Created by the library's start routine; the entry point hands it every
/// host message. Owns the module's command groups through its base.
class EdifexApp : public QorAppKpx {
public:
  KYRX_DECLARE_MEMBERS(EdifexApp)
  EdifexApp(KyModuleHandle moduleHandle, void* extensionModule);
  ~EdifexApp() override;

  int initApplication() override;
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
};

/// The application; null before the library's start and after its end.
EdifexApp* qorEdifexApp();
/// "QorEdifex40": also the key of the module's texts.
const std::string& qorEdifexAppName();
/// The module's text of that id; empty when it has none.
std::string qorEdifexText(unsigned id);
/// Prints the refusal for a drawing written by a newer release.
void qorPrintCommandRefusedMessage();
/// True, with the refusal printed, when the working drawing comes from a
/// newer release: a handler that may not touch such a drawing stops then.
bool qorRefuseNewerDrawing();
