// QorDbRefAuditContext.h - what a reference audit runs in: the drawing, why
// it runs, whether it may repair, and the audit that collects its findings.
#pragma once

class KyDbAuditInfo;
class KyDbDatabase;

/// Handed to `auditReferences`, which answers 0 fine, 1 fixed or ignorable,
/// 2 the object is invalid (erased when the audit fixes errors), 3 its
/// references need repair.
class QorDbRefAuditContext {
public:
  /// Mode 0 for the drawing's audit, 1 for the check after a clone.
  QorDbRefAuditContext(KyDbDatabase* database, int mode, bool fixErrors,
                       KyDbAuditInfo* auditInfo = nullptr)
      : mDatabase(database), mAuditInfo(auditInfo), mMode(mode), mFixErrors(fixErrors)
  {
  }

  KyDbDatabase* database() const { return mDatabase; }
  /// Null outside a drawing audit.
  KyDbAuditInfo* auditInfo() const { return mAuditInfo; }
  int mode() const { return mMode; }
  bool fixErrors() const { return mFixErrors; }

private:
  KyDbDatabase* mDatabase;
  KyDbAuditInfo* mAuditInfo;
  int mMode;
  bool mFixErrors;
};
