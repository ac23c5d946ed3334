// QorEdifexCoreApp.h - the building-element object library QorEdifexCore40
// as a loaded module: its application object and module handle.
#pragma once
#include <string>
#include <vector>

#include "QorAppOvx.h"
#include "QorEdifexCore.h"

/// Created by the library's start routine; the entry point hands it every
/// host message. Requires the object library QorCore40.
class QOR_EDIFEX_API QorEdifexCoreApp : public QorAppOvx {
public:
  KYRX_DECLARE_MEMBERS(QorEdifexCoreApp)
  QorEdifexCoreApp(KyModuleHandle moduleHandle, void* extensionModule);

  void getRequiredApps(std::vector<std::string>& apps) const override;
  int createServices() override;
  void destroyServices() override;
  int initApplication() override;
  int unloadApplication() override;
};

/// The application; null outside the library's lifetime.
QOR_EDIFEX_API QorEdifexCoreApp* qorEdifexCoreApp();
/// The application text of the library's classes: a drawing keeping proxies
/// of them names this library as the one to load.
inline constexpr const char kQorEdifexCoreAppDescription[] =
    "QorEdifexCore40|Product Desc: Qor building elements |Company: Marvolen |WEB Address: "
    "marvolen.example";

/// "QorEdifexCore40": the module name, its service name and its registry key.
QOR_EDIFEX_API const std::string& qorEdifexCoreAppName();
/// The library's module handle, filled by its start routine.
extern KyModuleHandle gQorEdifexCoreModule;
