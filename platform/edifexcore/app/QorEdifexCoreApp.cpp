// QorEdifexCoreApp.cpp - the element library's application object, its
// start routine and its entry point.
#include "QorEdifexCoreApp.h"
#include "QorWallAutomation.h"

#include <memory>

#include "KyRxEntryPoint.h"
#include "QorBdgSectionDisplay.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorCurtainWallAutomation.h"
#include "QorDbCeilingGrid.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbRailingProfileEditor.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCeilingGridCommand.h"
#include "QorEdifexSectionCommands.h"
#include "QorEdifexSpaceCommands.h"
#include "QorEdifexWallCommand.h"
#include "QorGridAssemblyDisplay.h"
#include "QorInplaceEditCommands.h"
#include "QorOpeningDisplay.h"
#include "QorRailingAutomation.h"
#include "QorRailingDisplay.h"
#include "QorRailingProfEditorCmdHandler.h"
#include "QorRoofAutomation.h"
#include "QorRoofDisplay.h"
#include "QorSlabAutomation.h"
#include "QorSlabDisplay.h"
#include "QorSpaceAutomation.h"
#include "QorSpaceDisplay.h"
#include "QorStairAutomation.h"
#include "QorStairDisplay.h"
#include "QorWallPlanCache.h"

// Ties the element library to its host: a static object creates the application object when the
// module loads and destroys it at unload, and the entry point forwards the host's messages to it.
// Services are taken from the core library first and given back last. Start-up registers commands,
// display representations and automation services, and unloading takes them away again, so the two
// lists have to be kept in step.
KYRX_DEFINE_MEMBERS(QorEdifexCoreApp, QorAppOvx, 0, nullptr)

KyModuleHandle gQorEdifexCoreModule = nullptr;

QOR_CLASS_INFO(QorEdifexCoreApp, QorAppOvx, gQorEdifexCoreModule, -1, -1);

namespace {

// Must stay defined ahead of gLifetime: statics of one source file are constructed in order and
// destroyed in reverse, so this pointer exists whenever gLifetime's constructor or destructor uses
// it.
std::unique_ptr<QorEdifexCoreApp> gApp;

// The application object lives from attach to detach.
struct LibraryLifetime {
  LibraryLifetime()
  {
    // Passes the address of a variable in this library to find the module that contains it. The
    // handle has to be set before the application object is built with it.
    gQorEdifexCoreModule = kyModuleHandleOf(&gQorEdifexCoreModule);
    gApp = std::make_unique<QorEdifexCoreApp>(gQorEdifexCoreModule, nullptr);
  }
  ~LibraryLifetime()
  {
    // The application object goes first, while the module handle is still set.
    gApp.reset();
    gQorEdifexCoreModule = nullptr;
  }
};
LibraryLifetime gLifetime;

} // namespace

// Null before the library is attached and after it is detached.
QorEdifexCoreApp* qorEdifexCoreApp()
{
  return gApp.get();
}

const std::string& qorEdifexCoreAppName()
{
  // A local static, because the application object's constructor asks for the name during static
  // initialisation, when a namespace-level string defined elsewhere might not be built yet.
  static const std::string name = "QorEdifexCore40";
  return name;
}

QorEdifexCoreApp::QorEdifexCoreApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppOvx(qorEdifexCoreAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

// Names the library whose services createServices acquires, so it has to be loaded ahead of this
// one.
void QorEdifexCoreApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorCore40");
}

// The library is its own first user: its services live while it is loaded.
int QorEdifexCoreApp::createServices()
{
  // A non-zero result is passed on at once, and the element services are then not created.
  if (int result = QorCoreServices::acquire(this); result != 0)
    return result;
  return qorCreateEdifexServices(this);
}

void QorEdifexCoreApp::destroyServices()
{
  // The reverse of createServices: the element services leave while the core services are still
  // held.
  qorDestroyEdifexServices(this);
  QorCoreServices::release(this);
}

int QorEdifexCoreApp::initApplication()
{
  qorAddEdifexWallCommand();
  qorAddEdifexSpaceCommands();
  qorRegisterSpaceDisplay();
  qorRegisterSlabDispReps();
  QorDispRepMgr::registerDispRep(QorDbDispRepWallPlan::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepWallModel::desc(), "Model");
  // Registered with an empty list of names, where the plan and model representations each give
  // one.
  QorDispRepMgr::registerDispRep(QorDbDispRepWallGraph::desc(), std::vector<std::string>{});
  qorRegisterWallPickArea();
  qorRegisterStairDisplay();
  qorRegisterGridAssemblyDispReps();
  qorRegisterRoofDisplay();
  qorRegisterRailingDisplay();
  // The drawing's save and discard end a railing's profile edit through
  // its handler, so that a discard gives a built-in shape back.
  qorSetInplaceEditEnder(QorDbRailingProfileEditor::desc(), qorEndRailingProfileEdit);
  qorAddEdifexSectionCommands();
  qorRegisterBdgSectionDisplay();
  qorAddEdifexCeilingGridCommand();
  qorRegisterCeilingGridDisplay();
  qorRegisterOpeningDisplay();
  qorRegisterElementCopyService();
  qorRegisterWallCreationServices();
  qorRegisterSpaceAutomation();
  qorRegisterRailingAutomation();
  qorRegisterRoofCreationServices();
  qorRegisterCurtainWallCreationServices();
  qorRegisterSlabAutomation();
  qorRegisterStairAutomation();
  return 0;
}

// Each registration made in initApplication needs its counterpart here, or the host's tables would
// keep pointers into code that is being unloaded. The calls don't mirror the start-up order
// exactly.
int QorEdifexCoreApp::unloadApplication()
{
  QorDispRepMgr::unregisterDispRep(QorDbDispRepWallGraph::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepWallPlan::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepWallModel::desc());
  qorUnregisterWallPickArea();
  // Has no partner in initApplication.
  qorReleaseWallCleanups();
  qorRemoveEdifexWallCommand();
  qorRemoveEdifexSpaceCommands();
  qorUnregisterSpaceDisplay();
  qorUnregisterSlabDispReps();
  qorUnregisterStairDisplay();
  qorUnregisterGridAssemblyDispReps();
  qorUnregisterRoofDisplay();
  qorUnregisterRailingDisplay();
  // Replaces the function set at start-up with null, so that no later save or discard calls into
  // this library.
  qorSetInplaceEditEnder(QorDbRailingProfileEditor::desc(), nullptr);
  qorRemoveEdifexSectionCommands();
  qorUnregisterBdgSectionDisplay();
  qorRemoveEdifexCeilingGridCommand();
  qorUnregisterCeilingGridDisplay();
  qorUnregisterOpeningDisplay();
  qorUnregisterSpaceAutomation();
  qorUnregisterRailingAutomation();
  qorUnregisterWallCreationServices();
  qorUnregisterElementCopyService();
  qorUnregisterRoofCreationServices();
  qorUnregisterCurtainWallCreationServices();
  qorUnregisterStairAutomation();
  qorUnregisterSlabAutomation();
  return 0;
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  // A message that arrives while there is no application object is answered with success and
  // otherwise ignored.
  if (!gApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
