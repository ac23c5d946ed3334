// QorZelmCoreApp.h - the regional object library QorZelmCore40 as a loaded
// module: its application object, module handle and texts.
#pragma once
#include <string>
#include <vector>

#include "QorAppOvx.h"
#include "QorZelmCore.h"

/// Created by the library's start routine; the entry point hands it every
/// host message. Requires the building-element library.
class QOR_ZELM_API QorZelmCoreApp : public QorAppOvx {
public:
  KYRX_DECLARE_MEMBERS(QorZelmCoreApp)
  QorZelmCoreApp(KyModuleHandle moduleHandle, void* extensionModule);

  void getRequiredApps(std::vector<std::string>& apps) const override;
  int createServices() override;
  void destroyServices() override;
  int initApplication() override;
  int unloadApplication() override;
};

/// "QorZelmCore40": the module name, its service name and its registry key.
QOR_ZELM_API const std::string& qorZelmCoreAppName();
/// The application text of the library's classes: a drawing keeping proxies
/// of them names this library as the one to load.
inline constexpr const char kQorZelmCoreAppDescription[] =
    "QorZelmCore40|Product Desc: Qor regional dimensions and tags |Company: Marvolen |WEB "
    "Address: marvolen.example";
/// The library's module handle, filled by its start routine.
extern KyModuleHandle gQorZelmCoreModule;

/// The library's text of `id` (resources/texts/QorZelmCore40); false and an
/// empty text while the library is not loaded or lacks the id.
QOR_ZELM_API bool qorZelmLoadString(unsigned id, std::string& text);
