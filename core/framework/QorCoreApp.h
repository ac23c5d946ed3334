// QorCoreApp.h - the application object of the object library QorCore40.
#pragma once
#include <string>

#include "QorAppOvx.h"

/// Created by the library's start routine; the entry point hands it every
/// host message.
class QorCoreApp : public QorAppOvx {
public:
  KYRX_DECLARE_MEMBERS(QorCoreApp)
  QorCoreApp(KyModuleHandle moduleHandle, void* extensionModule);

  int initApplication() override;
  int unloadApplication() override;
  void getRequiredApps(std::vector<std::string>& apps) const override;
  int createServices() override;
  void destroyServices() override;
};

/// The library's application object; null outside the library's lifetime.
QorCoreApp* qorCoreApp();
/// "QorCore40": the module name under which the library's strings load.
const std::string& qorCoreAppName();
/// The library's module handle, filled by its start routine.
extern KyModuleHandle gQorCoreModule;
