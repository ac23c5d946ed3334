// QorDbDictRecord.cpp - the dictionary record base and its filing.
#include "QorDbDictRecord.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDictRecord, QorDbObject, 21, 0, 129, []() -> KyRxObject* { return new QorDbDictRecord; },
    "QOR_DICT_RECORD", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDictRecord, QorDbObject, gQorCoreModule, 13632, -1);

QorDbDictRecord::QorDbDictRecord() : QorDbObject(true)
{
  // A class that comes through the bool constructor gets no implementation object here and must
  // call setImp itself before the record's name is used.
  setImp(std::make_unique<QorImpDictRecord>());
}

QorDbDictRecord::QorDbDictRecord(bool noImp) : QorDbObject(noImp) {}

Kymo::ErrorStatus QorDbDictRecord::getEntryName(std::string& name) const
{
  // recordImp() is a checked cast, so an implementation object of another kind ends in
  // eInvalidInput instead of being read as a record.
  const QorImpDictRecord* record = recordImp();
  return record ? record->getEntryName(name) : Kymo::eInvalidInput;
}

const std::string& QorDbDictRecord::recordName() const
{
  // The function returns a reference, so the fallback has to outlive the call; a plain local would
  // leave the caller with a dangling one.
  static const std::string kNone;
  const QorImpDictRecord* record = recordImp();
  return record ? record->recordName() : kNone;
}

Kymo::ErrorStatus QorDbDictRecord::setRecordName(const char* name)
{
  QorImpDictRecord* record = recordImp();
  return record ? record->setRecordName(name) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorDbDictRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbObject::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbDictRecord::qdfInFields(KyDbQdfFiler* filer)
{
  // The guard is made before the first read and lives until the return, so it spans both the base
  // level and the version callback.
  QorQdfInFieldsGuard guard(filer, this, QorDbDictRecord::desc());
  // The first lambda reads the base level; the second hands the version found in the data to the
  // object.
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbObject::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbDictRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  // dxfInFields() passes the same class name and version constant; change them together, or writer
  // and reader no longer agree.
  return qorDxfOutVersionLevel(filer, "QorDbDictRecord", kCurrentVersion,
                               [&] { return QorDbObject::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbDictRecord::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbDictRecord", kCurrentVersion, [&] { return QorDbObject::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus qorOpenDictRecord(QorDbDictRecord*& record, KyDbObjectId id, KyDbOpenMode mode,
                                    bool openErased)
{
  return qorOpenFamilyObject(record, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenDictRecordInTransaction(QorDbDictRecord*& record, KyDbObjectId id,
                                                 KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(record, id, mode, openErased);
}
