// QorDbClassificationDef.cpp - classifications, their names and their filing.
#include "QorDbClassificationDef.h"

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"

KYRX_DEFINE_MEMBERS(QorImpClassificationDef, QorImpDictRecord,
                    QorImpClassificationDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpClassificationDef; })
QOR_CLASS_INFO(QorImpClassificationDef, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbClassificationDef, QorDbDictRecord, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbClassificationDef; }, "QOR_CLASSIFICATION_DEF",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbClassificationDef, QorDbDictRecord, gQorCoreModule, 14219, 13374);

Kymo::ErrorStatus QorImpClassificationDef::copyFrom(const KyRxObject* other)
{
  if (!QorImpClassificationDef::cast(other))
    return Kymo::eInvalidInput;
  return QorImpObj::copyFrom(other);
}

Kymo::ErrorStatus QorImpClassificationDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorImpDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorImpClassificationDef::qdfInFields(KyDbQdfFiler* filer)
{
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorImpDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorImpClassificationDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpClassificationDef", kCurrentVersion,
                               [&] { return QorImpDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpClassificationDef::dxfInFields(KyDbDxfFiler* filer)
{
  const Kymo::ErrorStatus es = qorDxfInVersionLevel(
      filer, "QorImpClassificationDef", kCurrentVersion,
      [&] { return QorImpDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
  if (es != Kymo::eOk)
    return es;
  // Later versions may add groups: they are read past, up to the end of the record.
  return qorDxfInGroups(
      filer, [](const KyDbDxfItem& item) { return item.code != KyDbDxfCode::kControlString; });
}

QorDbClassificationDef::QorDbClassificationDef() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpClassificationDef>());
}

QorDbClassificationDef::QorDbClassificationDef(bool) : QorDbDictRecord(true) {}

Kymo::ErrorStatus QorDbClassificationDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbClassificationDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbClassificationDef::desc());
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbClassificationDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbClassificationDef", kCurrentVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbClassificationDef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbClassificationDef", kCurrentVersion,
      [&] { return QorDbDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

KyDbObjectId QorDbClassificationDef::systemDefId() const
{
  assertReadEnabled();
  KyDbOpenGuard<KyDbObject> dictionary(ownerId(), KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbObject> extension(dictionary ? dictionary->ownerId() : KyDbObjectId(),
                                      KyDbOpenMode::eForRead);
  return extension ? extension->ownerId() : KyDbObjectId();
}

Kymo::ErrorStatus QorDbClassificationDef::getNames(std::string& name, std::string& systemName) const
{
  name.clear();
  systemName.clear();
  if (auto es = getEntryName(name); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbDictRecord> system(systemDefId(), KyDbOpenMode::eForRead);
  if (!system)
    return system.status();
  return system->getEntryName(systemName);
}

Kymo::ErrorStatus QorDbClassificationDef::displayName(std::string& text) const
{
  if (auto es = getEntryName(text); es != Kymo::eOk)
    return es;
  if (const std::string& description = imp()->description(); !description.empty())
    text += " (" + description + ")";
  return Kymo::eOk;
}

Kymo::ErrorStatus openClassificationDef(QorDbClassificationDef*& definition, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  definition = nullptr;
  if (id.isNull())
    return Kymo::eNullObjectId;
  return qorOpenFamilyObject(definition, id, mode, openErased);
}

Kymo::ErrorStatus openClassificationDefInTransaction(QorDbClassificationDef*& definition,
                                                     KyDbObjectId id, KyDbOpenMode mode,
                                                     bool openErased)
{
  return qorOpenFamilyObjectInTransaction(definition, id, mode, openErased);
}
