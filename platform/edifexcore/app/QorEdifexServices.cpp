// QorEdifexServices.cpp - the element library's services: made by the first
// user, shared, taken away by the last; the hook lives with them.
#include "QorEdifexServices.h"

#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexCommonResources.h"
#include "QorEdifexCoreApp.h"

KYRX_DEFINE_MEMBERS(QorEdifexCoreServices, KyRxService, 0, nullptr)
QOR_CLASS_INFO(QorEdifexCoreServices, KyRxService, gQorEdifexCoreModule, -1, -1);

namespace {

QorEdifexCoreServices* gInstance = nullptr;
// A hook handed over before the services exist waits here for them.
std::unique_ptr<QorEdifexHook> gPendingHook;

} // namespace

QorEdifexHook::~QorEdifexHook() = default;

QorEdifexCoreServices::QorEdifexCoreServices() : mHook(std::move(gPendingHook)) {}

QorEdifexCoreServices::~QorEdifexCoreServices() = default;

QorEdifexCoreServices* QorEdifexCoreServices::existingInstance()
{
  return gInstance;
}

int qorCreateEdifexServices(QorAppOvx* app)
{
  KyRxDictionary* services = kyrxServiceDictionary();
  // A plug-in that did not load the library as a prerequisite finds it unstarted.
  if (!app || !services || !qorFindApp(qorEdifexCoreAppName()))
    return 3;
  if (!gInstance) {
    gInstance = new QorEdifexCoreServices;
    services->atPut(QorEdifexCoreServices::kServiceName, gInstance);
    qorRegisterCommonResources();
  }
  if (gInstance->mUsers.insert(app).second)
    gInstance->addDependency();
  return 0;
}

void qorDestroyEdifexServices(QorAppOvx* app)
{
  // A plug-in whose init failed before it became a user leaves nothing.
  if (!gInstance || gInstance->mUsers.erase(app) == 0)
    return;
  gInstance->removeDependency();
  if (!gInstance->unloadable())
    return;
  if (KyRxDictionary* services = kyrxServiceDictionary();
      services && services->at(QorEdifexCoreServices::kServiceName) == gInstance)
    services->remove(QorEdifexCoreServices::kServiceName);
  qorUnregisterCommonResources();
  delete gInstance;
  gInstance = nullptr;
}

void qorSetEdifexHook(QorEdifexHook* hook)
{
  std::unique_ptr<QorEdifexHook> taken(hook);
  if (gInstance)
    gInstance->mHook = std::move(taken);
  else
    gPendingHook = std::move(taken);
}
