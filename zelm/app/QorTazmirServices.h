// QorTazmirServices.h - the regional plug-in's service in the host's service
// dictionary, which others depend on to keep the module loaded.
#pragma once
#include <memory>

#include "KyRxService.h"

class CView;
template <class Key> class QorAnythingDataManager;

class QorTazmirServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorTazmirServices)
  static constexpr const char* kServiceName = "QorTazmirServices";
  QorTazmirServices();
  /// Deletes the per-view records with the service.
  ~QorTazmirServices() override;
  /// The records kept per drawing view (the command cursors'), made at the
  /// first call.
  QorAnythingDataManager<CView*>* viewDataManager();

private:
  std::unique_ptr<QorAnythingDataManager<CView*>> mViewData;
};

/// The module's service, or null while it holds none.
QorTazmirServices* qorTazmirServices();
/// Registers the service at the first call (unless the dictionary holds an
/// entry of that name already, which stays another's) and adds a dependency.
void qorAcquireTazmirServices();
/// Takes the dependency back; the last one takes the service out and deletes it.
void qorReleaseTazmirServices();
