// QorZelmCoreApp.cpp - the regional library's application object, its start
// routine and its entry point.
#include "QorZelmCoreApp.h"

#include <memory>

#include "KyRxEntryPoint.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDispRepMgr.h"
#include "QorResourceManager.h"
#include "QorZelmServices.h"

// Ties the library's lifetime to one application object. A static object makes the object when the
// library is loaded and drops it on unload, and the entry point passes host messages to it in
// between. Through those messages the host has the services made and the display representation
// registered, and both undone again.
KYRX_DEFINE_MEMBERS(QorZelmCoreApp, QorAppOvx, 0, nullptr)

KyModuleHandle gQorZelmCoreModule = nullptr;

QOR_CLASS_INFO(QorZelmCoreApp, QorAppOvx, gQorZelmCoreModule, -1, -1);

namespace {

// Declared ahead of gZelmLifetime, so it is constructed before that object fills it and destroyed
// after that object has emptied it.
std::unique_ptr<QorZelmCoreApp> gZelmApp;

// The application object lives from attach to detach.
struct ZelmLibraryLifetime {
  ZelmLibraryLifetime()
  {
    // Must come first, as the application object takes the handle in its constructor.
    gQorZelmCoreModule = kyModuleHandleOf(&gQorZelmCoreModule);
    gZelmApp = std::make_unique<QorZelmCoreApp>(gQorZelmCoreModule, nullptr);
  }
  ~ZelmLibraryLifetime()
  {
    gZelmApp.reset();
    gQorZelmCoreModule = nullptr;
  }
};
ZelmLibraryLifetime gZelmLifetime;

} // namespace

const std::string& qorZelmCoreAppName()
{
  // Local to the function, so the name exists whenever static start-up code first asks for it.
  static const std::string name = "QorZelmCore40";
  return name;
}

bool qorZelmLoadString(unsigned id, std::string& text)
{
  return QorResourceManager::loadString(text, qorZelmCoreAppName(), id);
}

QorZelmCoreApp::QorZelmCoreApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppOvx(qorZelmCoreAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

void QorZelmCoreApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorEdifexCore40");
}

// A user of the core's services, which also load the library's texts.
int QorZelmCoreApp::createServices()
{
  // The core's services come first; any result but 0 ends the start before the regional services
  // are made.
  if (int result = QorCoreServices::acquire(this); result != 0)
    return result;
  return qorCreateZelmServices();
}

void QorZelmCoreApp::destroyServices()
{
  // Reverse order of createServices.
  qorDestroyZelmServices();
  QorCoreServices::release(this);
}

int QorZelmCoreApp::initApplication()
{
  QorDispRepMgr::registerDispRep(qorDimGroupDispRepClass(), "Plan");
  return 0;
}

int QorZelmCoreApp::unloadApplication()
{
  QorDispRepMgr::unregisterDispRep(qorDimGroupDispRepClass());
  return 0;
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  // Messages outside the object's lifetime are answered with OK and otherwise ignored.
  if (!gZelmApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gZelmApp->messageHandler(message, packet));
}
