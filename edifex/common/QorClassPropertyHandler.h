// QorClassPropertyHandler.h - a dynamic property that the common-resources
// service keeps for an element class (a creation value of its prompts and
// tools), found by the class and the property's id.
#pragma once
#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "QorCommonResources.h"

/// Null when the service is missing or has no such property.
inline CComPtr<IDynamicProperty2> qorClassPropertyHandler(const KyRxClass* cls, DISPID id)
{
  CComPtr<IQorCommonResourcesService> service;
  CComPtr<IUnknown> handler;
  if (!cls || !qorGetCommonResources(service, true) || !service ||
      service->getPropertyHandler(CComBSTR::fromUtf8(cls->name()), id, &handler) != S_OK ||
      !handler)
    return nullptr;
  return kyComQuery<IDynamicProperty2>(handler);
}
