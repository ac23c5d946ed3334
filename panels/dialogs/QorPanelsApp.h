// QorPanelsApp.h - the panel module QorPanels40 as a loaded library: its
// application object and the module's texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "QorAppKpx.h"

/// Created by the library's start routine; the entry point hands it every
/// host message.
class QorPanelsApp : public QorAppKpx {
public:
  KYRX_DECLARE_MEMBERS(QorPanelsApp)
  QorPanelsApp(KyModuleHandle moduleHandle, void* extensionModule);
  ~QorPanelsApp() override;

  int initApplication() override;
  int unloadApplication() override;
  int loadDrawingHook() override { return 0; }
  int unloadDrawingHook() override { return 0; }
  /// Deactivates every active tool before the base's pre-quit steps.
  int onPreQuit() override;
  /// The tool palettes' command group.
  void addCommandGroups() override;
  void getRequiredApps(std::vector<std::string>& apps) const override;
  int createServices() override;
  void destroyServices() override;
  void preQuitCleanup() override;

  /// The picture library's start-up token; 0 while it is not started.
  std::uintptr_t gdiplusToken() const { return mGdiplusToken; }

private:
  std::uintptr_t mGdiplusToken = 0;
};

/// The application; null before the library's start and after its end.
QorPanelsApp* qorPanelsApp();
/// "QorPanels40": also the key of the module's texts.
const std::string& qorPanelsAppName();
/// The module's text of that id; empty when it has none.
std::string qorPanelsText(unsigned id);
/// The library's module handle, filled by its start routine.
extern KyModuleHandle gQorPanelsModule;
