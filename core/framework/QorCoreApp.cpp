// QorCoreApp.cpp - the object library's application object, its start
// routine and its entry point.
#include "QorCoreApp.h"

#include <memory>

#include "FormixSettings.h"
#include "KyGiEntityDraw.h"
#include "KyRxClass.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "QorAppDictionary.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreServices.h"
#include "QorDbEntity.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeTolerance.h"
#include "QorModelerDiagnostics.h"
#include "QorObjRelGraph.h"
#include "QorRegistryInfo.h"
#include "QorScriptHost.h"
#include "QorSetUpCommand.h"
#include "QorShxFontData.h"
#include "QorStreamKyGi.h"

KYRX_DEFINE_MEMBERS(QorCoreApp, QorAppOvx, 0, nullptr)

KyModuleHandle gQorCoreModule = nullptr;

QOR_CLASS_INFO(QorAppOvx, KyRxService, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorAppDictionary, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorCoreApp, QorAppOvx, gQorCoreModule, -1, -1);

namespace {

std::unique_ptr<QorCoreApp> gCoreApp;

// The library's start and stop: the application object lives from attach to detach.
struct LibraryLifetime {
  LibraryLifetime()
  {
    gQorCoreModule = kyModuleHandleOf(&gQorCoreModule);
    gCoreApp = std::make_unique<QorCoreApp>(gQorCoreModule, nullptr);
  }
  ~LibraryLifetime()
  {
    gCoreApp.reset();
    gQorCoreModule = nullptr;
  }
};
LibraryLifetime gLifetime;

// The modeller's settings live with the library's machine-wide settings.
void applyModellerSettings(const std::string& rootKey)
{
  QorRegistryInfo formix(HKEY_LOCAL_MACHINE, rootKey + "\\QOR\\4.0", "QorFormix40");
  Formix::SetValidityCheckingLevel(formix.getDword("Defaults", "Integrity", 0, true));
  const double epsAbs = formix.getDouble("Defaults", "EpsAbs", Formix::gEpsAbs, true);
  try {
    Formix::setEpsAbs(epsAbs);
  } catch (int) {
    // A rejected epsilon leaves the modeller's own; start-up goes on.
  }
}

// A Boolean preference: the machine-wide value, unless the user's profile has its own.
bool readPreference(const QorAppOvx& app, const char* name)
{
  bool value = false;
  if (QorRegistryInfo* machine = app.machineRegistryInfo())
    value = machine->getBool("Preferences", name, value, true);
  if (QorRegistryInfo* user = app.userRegistryInfo()) {
    user->setUseProfile(1);
    value = user->getBool("Preferences\\" + app.appName(), name, value, true);
  }
  return value;
}

} // namespace

QorCoreApp* qorCoreApp()
{
  return gCoreApp.get();
}

const std::string& qorCoreAppName()
{
  static const std::string name = "QorCore40";
  return name;
}

QorCoreApp::QorCoreApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppOvx(qorCoreAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

int QorCoreApp::initApplication()
{
  Formix::gDefaultColor = 0;
  kyrxDynamicLinker()->registerAppDocumentAware(appId());
  applyModellerSettings(registryRootKey());
  QorObjRelGraph::setEnhancedReferenceDiagnostics(
      readPreference(*this, "DisplayEnhancedReferenceObjRelMsgs"));
  QorObjRelGraph::setDiagnostics(readPreference(*this, "ObjectRelationshipGraphDiagnostics"));
  const bool geometryDiagnostics = readPreference(*this, "GeometryDiagnostics");
  QorShxFontData::setDiagnostics(geometryDiagnostics);
  qorSetGeometryDiagnostics(geometryDiagnostics);
  qorRegisterCoreClassNumbers();
  qorInstallSetUpUnitSource();
  qorAddSetUpCommand();
  // The host draws building objects through their display representations.
  kygiRegisterEntityDraw(QorDbEntity::desc(), &qorStreamDrawEntity);
  return 0;
}

int QorCoreApp::unloadApplication()
{
  qorUnregisterCoreClassNumbers();
  qorRemoveSetUpCommand();
  kygiRegisterEntityDraw(QorDbEntity::desc(), nullptr);
  // Geometry must not call back into code that is about to go.
  qorSetLinearUnitSource(nullptr);
  qorScriptShutdown();
  return 0;
}

void QorCoreApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorFormix40");
}

int QorCoreApp::createServices()
{
  return QorCoreServices::acquire(this);
}
void QorCoreApp::destroyServices()
{
  QorCoreServices::release(this);
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gCoreApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gCoreApp->messageHandler(message, packet));
}
