// QorEdifexCommonResources.h - the family's common-resources service as the
// element library serves it: class modes and the property handlers that
// element classes register, behind the service's class id while the
// library's services live.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "QorCommonResources.h"
#include "QorEdifexCore.h"

/// Makes a new handler object of a class's property (a counted reference).
using QorPropertyHandlerMaker = std::function<HRESULT(IUnknown** handler)>;

/// Enters the handler of (class name, property id), replacing one entered before.
QOR_EDIFEX_API void qorRegisterPropertyHandler(const std::string& className,
                                               std::int32_t propertyId,
                                               QorPropertyHandlerMaker maker);
/// Forgets every handler of the class (its package unloads).
QOR_EDIFEX_API void qorUnregisterPropertyHandlers(const std::string& className);

/// Serves the service's class id from now on.
void qorRegisterCommonResources();
/// Stops serving it and lets go of the service the users hold.
void qorUnregisterCommonResources();
