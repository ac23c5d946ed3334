// QorEdifexServices.h - the element library's process-wide services: one
// object in "ServiceDictionary" shared by every plug-in that uses the library.
#pragma once
#include <memory>
#include <set>

#include "KyRxService.h"
#include "QorEdifexCore.h"

class QorAppOvx;

/// Registered as "QorEdifexCoreServices": the first user makes it, each
/// later one adds a dependency, the last to leave deletes it. Users are
/// counted once each, and only a user can leave.
class QOR_EDIFEX_API QorEdifexCoreServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorEdifexCoreServices)
  static constexpr const char* kServiceName = "QorEdifexCoreServices";

  ~QorEdifexCoreServices() override;
  QorEdifexCoreServices(const QorEdifexCoreServices&) = delete;
  QorEdifexCoreServices& operator=(const QorEdifexCoreServices&) = delete;

  /// Null while no plug-in uses the library.
  static QorEdifexCoreServices* existingInstance();
  /// The hook a plug-in handed over; null without one.
  QorEdifexHook* hook() const { return mHook.get(); }

private:
  friend int qorCreateEdifexServices(QorAppOvx* app);
  friend void qorDestroyEdifexServices(QorAppOvx* app);
  friend void qorSetEdifexHook(QorEdifexHook* hook);
  QorEdifexCoreServices();

  std::unique_ptr<QorEdifexHook> mHook;
  std::set<const QorAppOvx*> mUsers;
};
