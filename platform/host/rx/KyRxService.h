// KyRxService.h - named services modules register with the host, with the
// dependency count that keeps the service's module loaded.
#pragma once
#include <memory>
#include <string>

#include "KyRxObject.h"

class KyRxDictionary;

/// A service in "ServiceDictionary". Its module gets message 10 when the
/// first dependency is added and 11 when the last one goes.
class KyRxService : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxService)
  KyRxService() = default;

  void addDependency();
  void removeDependency();
  int dependencyCount() const { return mDependencies; }
  /// True while nothing depends on the service.
  bool unloadable() const { return mDependencies == 0; }
  /// The loaded module that registered the service (an app id), or null.
  void* owner() const { return mOwner; }
  void setOwner(void* appId) { mOwner = appId; }

private:
  int mDependencies = 0;
  void* mOwner = nullptr;
};

/// The "KernelServices" service: makes the host's restricted dictionaries.
class KyRxKernel : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(KyRxKernel)
  /// A dictionary that accepts only objects of `allowed` (all when null).
  std::unique_ptr<KyRxDictionary> newKyRxDictionary(const KyRxClass* allowed = nullptr,
                                                    bool ownsObjects = false) const;
};

/// Registers a new service under the name and answers it; when the name is
/// taken, answers the service already there.
KyRxService* kyrxRegisterService(const std::string& name);
bool kyrxServiceIsRegistered(const std::string& name);
/// Takes the service out of "ServiceDictionary"; the caller owns the result.
KyRxObject* kyrxUnregisterService(const std::string& name);
/// The "KernelServices" service.
KyRxKernel* kyrxKernel();
