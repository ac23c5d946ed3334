// QorTazmirServices.h - the regional plug-in's service in the host's service
// dictionary, which others depend on to keep the module loaded.
#pragma once
#include "KyRxService.h"

class QorTazmirServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorTazmirServices)
  static constexpr const char* kServiceName = "QorTazmirServices";
};

/// The module's service, or null while it holds none.
QorTazmirServices* qorTazmirServices();
/// Registers the service at the first call (unless the dictionary holds an
/// entry of that name already, which stays another's) and adds a dependency.
void qorAcquireTazmirServices();
/// Takes the dependency back; the last one takes the service out and deletes it.
void qorReleaseTazmirServices();
