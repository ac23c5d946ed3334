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

/// Reads what a damaged drawing file still holds, for a recover: every whole
/// record before the damage (a native file's objects by their own checks, a
/// DXF file's up to the last complete one), entities that break the rules kept
/// for an audit to repair; `lastFileMessage` says what was lost. A file whose
/// settings, classes or standard tables are damaged is refused as by
/// `readDrawingFile`.
Kymo::ErrorStatus kydbSalvageDrawingFile(KyDbDatabase& database, const std::string& fileName);

/// Recovers a drawing file into `database`: salvages what it holds (a file
/// whose settings or tables are lost is not recovered: its status, the
/// drawing as it was; `lastFileMessage` says what was lost), tells every
/// registered hook, then audits it with fixing into `info` (which must fix
/// errors, else eInvalidInput). A hook's failure is answered after the audit.
Kymo::ErrorStatus kydbRecover(KyDbDatabase& database, const std::string& fileName,
                              KyDbAuditInfo& info);
