// QorPanelsApp.cpp - the panel module's application object, its library
// start and stop, and its entry point.
#include "QorPanelsApp.h"

#include <memory>

#include <unicode/ucol.h>
#include <unicode/utypes.h>

#include "KyAfxModule.h"
#include "KyApDocManager.h"
#include "KyGiEntityDraw.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyWinGdiplus.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorGripInPlaceEditProfile.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorResourceManager.h"
#include "QorSysInternal.h"
#include "QorUiCmdTool.h"
#include "QorUiDlgFloatingViewer.h"
#include "QorUiDlgInPlaceEditBasic.h"
#include "QorUiPromptCreate.h"

KYRX_DEFINE_MEMBERS(QorPanelsApp, QorAppKpx, 0, nullptr)

KyModuleHandle gQorPanelsModule = nullptr;

QOR_CLASS_INFO(QorPanelsApp, QorAppKpx, gQorPanelsModule, -1, -1);

namespace {

// The host's block plug-in, which the panel module's block pages call.
constexpr const char* kBlockPluginName = "KymoBlock";
constexpr int kLoadOnAppRequest = 8;

AFX_EXTENSION_MODULE gPanelsExtensionModule;
std::unique_ptr<QorPanelsApp> gPanelsApp;

// The library's start and stop: the application object and the class
// library's record of the module live from attach to detach.
struct PanelsLibraryLifetime {
  PanelsLibraryLifetime()
  {
    gQorPanelsModule = kyModuleHandleOf(&gQorPanelsModule);
    if (!AfxInitExtensionModule(gPanelsExtensionModule, qorPanelsAppName().c_str()))
      return; // no application: the entry point refuses every message
    gPanelsApp = std::make_unique<QorPanelsApp>(gQorPanelsModule, &gPanelsExtensionModule);
    new CDynLinkLibrary(gPanelsExtensionModule); // the chain owns it until the record ends
  }
  ~PanelsLibraryLifetime()
  {
    AfxTermExtensionModule(gPanelsExtensionModule);
    gPanelsApp.reset();
    gQorPanelsModule = nullptr;
  }
};
PanelsLibraryLifetime gPanelsLifetime;

} // namespace

QorPanelsApp* qorPanelsApp()
{
  return gPanelsApp.get();
}

const std::string& qorPanelsAppName()
{
  static const std::string name = "QorPanels40";
  return name;
}

std::string qorPanelsText(unsigned id)
{
  std::string loaded;
  QorResourceManager::loadString(loaded, qorPanelsAppName(), id);
  return loaded;
}

QorPanelsApp::QorPanelsApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppKpx(qorPanelsAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

QorPanelsApp::~QorPanelsApp() = default;

int QorPanelsApp::initApplication()
{
  // ICU keeps its collation data in caches of its own for the process:
  // unloaded with this module they would be lost, unreachable.
  QorSysInternal::pinLibraryOf(reinterpret_cast<const void*>(&ucol_open));
  QorSysInternal::pinLibraryOf(reinterpret_cast<const void*>(&u_errorName));
  kyrxDynamicLinker()->registerAppDocumentAware(appId());
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&mGdiplusToken, &input, nullptr) != Gdiplus::Ok)
    mGdiplusToken = 0;
  kyrxDynamicLinker()->loadApp(kBlockPluginName, kLoadOnAppRequest, true, false);
  // Registered under this module's name: its unload drops the factory again.
  if (QorGripManager* grips = qorGripManager())
    grips->registerGripFactory(std::make_unique<QorGripFactoryInPlaceEditProfile>());
  kygiRegisterEntityDraw(QorUiEntityForPromptCreate::desc(), &qorPromptPreviewWorldDraw);
  qorSetInplaceEditUi({&qorSettleInplaceEditDialog, &qorCloseInplaceEditDialog});
  qorRegisterFloatingViewer();
  return 0;
}

int QorPanelsApp::unloadApplication()
{
  // The floating dialogs' code leaves with this module: they go first.
  qorSetInplaceEditUi({});
  qorSetFloatingViewerMaker({});
  for (KyApDocument* document : kyDocManagerPtr()->documents())
    qorCloseInplaceEditDialog(document->database());
  if (mGdiplusToken)
    Gdiplus::GdiplusShutdown(mGdiplusToken);
  mGdiplusToken = 0;
  kygiRegisterEntityDraw(QorUiEntityForPromptCreate::desc(), nullptr);
  kyrxDynamicLinker()->unloadApp(kBlockPluginName, false);
  return 0;
}

void QorPanelsApp::addCommandGroups()
{
  addCommandGroup(std::make_unique<QorUiCmdTool>());
}

int QorPanelsApp::onPreQuit()
{
  if (QorPanelsServices* services = QorPanelsServices::existingInstance())
    if (QorPanelsDocReactor* reactor = services->docReactor())
      reactor->deactivateAllTools();
  return QorAppKpx::onPreQuit();
}

void QorPanelsApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorCore40");
  apps.push_back("QorVerbix40");
}

int QorPanelsApp::createServices()
{
  if (int result = QorCoreServices::acquire(this); result != 0)
    return result;
  return QorPanelsServices::create(this);
}

void QorPanelsApp::destroyServices()
{
  QorPanelsServices::remove(this);
  QorCoreServices::release(this);
}

void QorPanelsApp::preQuitCleanup()
{
  if (QorPanelsServices* services = QorPanelsServices::existingInstance())
    services->deleteDocReactor();
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gPanelsApp)
    return KyRx::kRetError;
  return static_cast<KyRx::AppRetCode>(gPanelsApp->messageHandler(message, packet));
}
