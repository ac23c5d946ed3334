// QorTazmirApp.h - the regional plug-in QorZelm40 as a loaded library: its
// application object and the helpers every part of the module calls.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "QorAppKpx.h"

class KyDbDatabase;
class QorInitEditorReactor;
class QorSysVarEditorReactor;
class QorUiPpOptionsDimension;

/// Created by the library's start routine; the entry point hands it every
/// host message. Owns the set-up reactors of the new drawings and the
/// reactor that follows the dimension variables.
class QorTazmirApp : public QorAppKpx {
public:
  KYRX_DECLARE_MEMBERS(QorTazmirApp)
  QorTazmirApp(KyModuleHandle moduleHandle, void* extensionModule);
  ~QorTazmirApp() override;

  int initApplication() override;
  int unloadApplication() override;
  /// A new drawing that was not read from a file gets its set-up reactor.
  int loadDrawingHook() override;
  int unloadDrawingHook() override;
  /// Adds the dimensions tab to the host's Options dialog, unless the
  /// working drawing comes from a newer release.
  int onInitDialog(void* packet) override;
  /// The tab goes with the dialog; the next opening makes a new one.
  int onEndDialog(void* packet) override;
  void getRequiredApps(std::vector<std::string>& apps) const override;
  /// The module's display name (string 28810).
  void getAppName(std::string& name) const override;
  /// The core services, then the element library's, then the module's own service.
  int createServices() override;
  void destroyServices() override;
  void addCommandGroups() override;
  void registerStyleDictionaries() override;
  void unregisterStyleDictionaries() override;

  /// The set-up reactor waiting in the drawing; null when there is none.
  QorInitEditorReactor* initReactor(const KyDbDatabase* database) const;
  /// Deletes the drawing's reactor, when it is `reactor` (the set-up is done).
  void forgetInitReactor(const KyDbDatabase* database, const QorInitEditorReactor* reactor);
  QorSysVarEditorReactor* sysVarReactor() const { return mSysVarReactor.get(); }
  /// The tab while the Options dialog is open; null otherwise.
  QorUiPpOptionsDimension* optionsPage() const { return mOptionsPage.get(); }

private:
  std::map<const KyDbDatabase*, std::unique_ptr<QorInitEditorReactor>> mInitReactors;
  std::unique_ptr<QorSysVarEditorReactor> mSysVarReactor;
  std::unique_ptr<QorUiPpOptionsDimension> mOptionsPage;
};

/// The application; null before the library's start and after its end.
QorTazmirApp* qorTazmirApp();
/// "QorZelm40": also the key of the module's texts.
const std::string& qorTazmirAppName();
/// The module's text of that id; empty when it has none.
std::string qorTazmirLoadString(unsigned id);
/// Prints the refusal for a drawing written by a newer release.
void qorTazmirPrintCommandRefusedMessage();
/// The application's command group of exactly that class, or null.
QorUiCmd* qorTazmirFindCommandGroup(const std::type_info& type);
