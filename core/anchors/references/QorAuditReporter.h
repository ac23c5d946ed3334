// QorAuditReporter.h - reports what a reference audit finds: through the
// host's audit when one runs, else on the command line under a header line
// naming the drawing, printed once.
#pragma once
#include <string>

#include "KyDbObjectId.h"

class KyDbAuditInfo;
class KyDbDatabase;
class KyDbObject;

class QorAuditReporter {
public:
  QorAuditReporter(KyDbAuditInfo* auditInfo, KyDbDatabase* database, bool quiet)
      : mAuditInfo(auditInfo), mDatabase(database), mQuiet(quiet)
  {
  }

  void setFixErrors(bool fix) { mFixFlag = fix; }
  /// The host audit's setting when one runs, else the flag set here.
  bool fixErrors() const;
  void errorsFound(int count) const;
  void errorsFixed(int count) const;
  bool hasAuditInfo() const { return mAuditInfo != nullptr; }
  /// Kind 1 invalid, 2 erased, 3 of the wrong class.
  void report(const std::string& name, KyDbObjectId id, int kind, const std::string& value);
  /// `report` under the object's class name.
  void reportObject(const KyDbObject* object, int kind, const std::string& value);

private:
  KyDbAuditInfo* mAuditInfo;
  KyDbDatabase* mDatabase;
  bool mQuiet;
  bool mHeaderPrinted = false;
  bool mFixFlag = false;
};
