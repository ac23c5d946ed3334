// KyDbRecover.h - recovering a damaged drawing: the hooks applications hand
// the host, and the host's recover, which reads the file and audits it with
// fixing.
#pragma once
#include <string>

#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbAuditInfo;

/// An application's part in a recover: told of the drawing after it is read,
/// before it is audited.
class KyDbRecover {
public:
  virtual ~KyDbRecover() = default;
  virtual Kymo::ErrorStatus recover(KyDbDatabase* database) = 0;
};

/// Holds one recover hook for the host while it lives; the hook stays the
/// caller's. Hooks are told in the order their holders registered them.
class KyDbRecoverCallBack {
public:
  KyDbRecoverCallBack() = default;
  ~KyDbRecoverCallBack();
  KyDbRecoverCallBack(const KyDbRecoverCallBack&) = delete;
  KyDbRecoverCallBack& operator=(const KyDbRecoverCallBack&) = delete;

  /// Hands the hook to the host (replacing the one held); null withdraws it.
  void registerCallBack(KyDbRecover* hook);
  void removeCallBack() { registerCallBack(nullptr); }
  KyDbRecover* callBack() const { return mHook; }

private:
  KyDbRecover* mHook = nullptr;
};

/// Recovers a drawing file into `database`: reads it (a file the reader
/// refuses is not recovered: its status, the drawing as it was), tells every
/// registered hook, then audits it with fixing into `info` (which must fix
/// errors, else eInvalidInput). A hook's failure is answered after the audit.
Kymo::ErrorStatus kydbRecover(KyDbDatabase& database, const std::string& fileName,
                              KyDbAuditInfo& info);
