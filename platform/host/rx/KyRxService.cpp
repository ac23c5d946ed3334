// KyRxService.cpp - services, their dependency counts and the kernel services.
#include "KyRxService.h"

#include <memory>

#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"

// Services live by name in the service dictionary and count their dependents. The count reports
// only its moves between 0 and 1, through the dynamic linker, to the module that owns the service.
// That owner is taken from the linker at registration, so a module has to register its services
// while it is being initialised to hear of them.
KYRX_DEFINE_MEMBERS(KyRxService, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyRxKernel, KyRxService, 0, nullptr)

void KyRxService::addDependency()
{
  // Three additions in a row send one message, on the step from 0 to 1; a service without an owner
  // counts silently.
  if (++mDependencies == 1 && mOwner)
    kyrxDynamicLinker()->notifyDependency(mOwner, KyRx::kDependencyMsg, this);
}

void KyRxService::removeDependency()
{
  // A surplus removal is ignored, so the count stays at zero or above and no second message 11
  // goes out.
  if (mDependencies == 0)
    return;
  if (--mDependencies == 0 && mOwner)
    kyrxDynamicLinker()->notifyDependency(mOwner, KyRx::kNoDependencyMsg, this);
}

std::unique_ptr<KyRxDictionary> KyRxKernel::newKyRxDictionary(const KyRxClass* allowed,
                                                              bool ownsObjects) const
{
  return std::make_unique<KyRxDictionary>(allowed, ownsObjects);
}

KyRxService* kyrxRegisterService(const std::string& name)
{
  KyRxDictionary* services = kyrxServiceDictionary();
  if (!services)
    return nullptr;
  if (auto* present = KyRxService::cast(services->at(name)))
    return present;
  auto service = std::make_unique<KyRxService>();
  service->setOwner(kyrxDynamicLinker()->initialisingApp());
  // The unique_ptr keeps the service until atPut has returned, so an exception there does not leak
  // it.
  services->atPut(name, service.get());
  return service.release();
}

bool kyrxServiceIsRegistered(const std::string& name)
{
  KyRxDictionary* services = kyrxServiceDictionary();
  return services && services->has(name);
}

KyRxObject* kyrxUnregisterService(const std::string& name)
{
  KyRxDictionary* services = kyrxServiceDictionary();
  return services ? services->remove(name) : nullptr;
}

KyRxKernel* kyrxKernel()
{
  KyRxDictionary* services = kyrxServiceDictionary();
  return services ? KyRxKernel::cast(services->at("KernelServices")) : nullptr;
}
