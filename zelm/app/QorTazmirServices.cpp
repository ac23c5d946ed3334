// QorTazmirServices.cpp - the regional plug-in's service and its dependency count.
#include "QorTazmirServices.h"

#include <memory>

#include "KyRxDictionary.h"
#include "QorAnythingDataManager.h"
#include "QorClassInfoRecord.h"
#include "QorTazmirApp.h"

KYRX_DEFINE_MEMBERS(QorTazmirServices, KyRxService, 0, nullptr)

namespace {
KyModuleHandle gTazmirServicesModule = kyModuleHandleOf(&gTazmirServicesModule);
/// Owned while the service dictionary does not hold it; the dictionary
/// never owns its entries, so the module deletes it when it takes it out.
std::unique_ptr<QorTazmirServices> gTazmirServices;
} // namespace

QOR_CLASS_INFO(QorTazmirServices, KyRxService, gTazmirServicesModule, -1, -1);

QorTazmirServices::QorTazmirServices() = default;

QorTazmirServices::~QorTazmirServices() = default;

QorAnythingDataManager<CView*>* QorTazmirServices::viewDataManager()
{
  if (!mViewData)
    mViewData = std::make_unique<QorAnythingDataManager<CView*>>();
  return mViewData.get();
}

QorTazmirServices* qorTazmirServices()
{
  return gTazmirServices.get();
}

void qorAcquireTazmirServices()
{
  KyRxDictionary* services = kyrxServiceDictionary();
  if (!services)
    return;
  if (!gTazmirServices && !services->has(QorTazmirServices::kServiceName)) {
    gTazmirServices = std::make_unique<QorTazmirServices>();
    if (qorTazmirApp())
      gTazmirServices->setOwner(qorTazmirApp()->appId());
    services->atPut(QorTazmirServices::kServiceName, gTazmirServices.get());
  }
  if (gTazmirServices)
    gTazmirServices->addDependency();
}

void qorReleaseTazmirServices()
{
  if (!gTazmirServices)
    return;
  gTazmirServices->removeDependency();
  if (!gTazmirServices->unloadable())
    return;
  if (KyRxDictionary* services = kyrxServiceDictionary();
      services && services->at(QorTazmirServices::kServiceName) == gTazmirServices.get())
    services->remove(QorTazmirServices::kServiceName);
  gTazmirServices.reset();
}
