// QorDbDictRecord.h - the persistent base of named records kept in the
// family's dictionaries; the data lives in QorImpDictRecord.
#pragma once
#include <string>

#include "QorDbObject.h"
#include "QorImpDictRecord.h"

class QorDbDictRecord : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbDictRecord)

  /// Holds a plain QorImpDictRecord.
  QorDbDictRecord();
  /// For derived classes, which then `setImp` their own.
  explicit QorDbDictRecord(bool noImp);

  virtual Kymo::ErrorStatus getEntryName(std::string& name) const;
  const KyRxClass* impBaseClass() const override { return QorImpDictRecord::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Null when a caller gave the record an implementation object of another kind.
  QorImpDictRecord* recordImp() { return QorImpDictRecord::cast(imp()); }
  const QorImpDictRecord* recordImp() const { return QorImpDictRecord::cast(imp()); }
  const std::string& recordName() const;
  Kymo::ErrorStatus setRecordName(const char* name);

  /// A new name that editors carry between dialog and command; never filed.
  const std::string& pendingName() const { return mPendingName; }
  void setPendingName(const char* name) { mPendingName = name ? name : ""; }

private:
  std::string mPendingName;
};

Kymo::ErrorStatus qorOpenDictRecord(QorDbDictRecord*& record, KyDbObjectId id, KyDbOpenMode mode,
                                    bool openErased = false);
Kymo::ErrorStatus qorOpenDictRecordInTransaction(QorDbDictRecord*& record, KyDbObjectId id,
                                                 KyDbOpenMode mode, bool openErased = false);
