// QorDbMaterialDef.cpp - material definitions, their filing and the
// drawing's standard material.
#include "QorDbMaterialDef.h"

#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbMassElem.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorOverrideMaterial.h"
#include "QorRecordNames.h"
#include "QorVersionLevelFiling.h"

namespace {

/// The base of the numbered names of new materials.
constexpr unsigned kNewMaterialName = 14303;

// Passed by name to the registration of QorDbMaterialDef below, where the other two classes give a
// lambda.
KyRxObject* createMaterialDef()
{
  return new QorDbMaterialDef;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpMaterialDef, QorImpDictRecord, QorImpMaterialDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMaterialDef; })
QOR_CLASS_INFO(QorImpMaterialDef, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbMaterialDef, QorDbDictRecord, 25, 0, 129, createMaterialDef,
                        "QOR_MATERIAL_DEF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMaterialDef, QorDbDictRecord, gQorCoreModule, 13698, 13411);
KYRX_DEFINE_MEMBERS(QorDictMaterialDef, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictMaterialDef; })
QOR_CLASS_INFO(QorDictMaterialDef, QorDict, gQorCoreModule, 13699, -1);

Kymo::ErrorStatus QorImpMaterialDef::copyFrom(const KyRxObject* other)
{
  // The base class copies its part first, and its error ends the copy before the word is touched.
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpMaterialDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mReservedWord = source->mReservedWord;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaterialDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version goes ahead of the word because qdfInFields needs it first. A field added here must
  // be read at the same place there.
  filer->writeInt16(kCurrentVersion);
  return filer->writeUInt32(mReservedWord);
}

Kymo::ErrorStatus QorImpMaterialDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The word is read into a local, so a failed read leaves the member as it was. The caller still
  // learns of the failure from the filer status.
  std::uint32_t word = 0;
  if (filer->readUInt32(&word) == Kymo::eOk)
    mReservedWord = word;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaterialDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpMaterialDef", kCurrentVersion,
                               [&] { return QorImpDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpMaterialDef::dxfInFields(KyDbDxfFiler* filer)
{
  // The reserved word keeps its present value on a DXF read, which is 0 for a newly made object.
  return qorDxfInVersionLevel(
      filer, "QorImpMaterialDef", kCurrentVersion,
      [&] { return QorImpDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

QorDbMaterialDef::QorDbMaterialDef() : QorDbDictRecord(true)
{
  // The implementation object has to be of the class that impBaseClass() names.
  setImp(std::make_unique<QorImpMaterialDef>());
}

Kymo::ErrorStatus QorDbMaterialDef::open(QorDbMaterialDef*& material, KyDbObjectId id,
                                         KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(material, id, mode, openErased);
}

Kymo::ErrorStatus QorDbMaterialDef::openInTransaction(QorDbMaterialDef*& material, KyDbObjectId id,
                                                      KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(material, id, mode, openErased);
}

std::unique_ptr<QorDbMassElem> QorDbMaterialDef::createSampleEntity() const
{
  // The mass element can fail to be created, in which case the caller gets null and must check for
  // it.
  std::unique_ptr<QorDbMassElem> sample = QorDbMassElem::create(0);
  if (!sample)
    return nullptr;
  sample->setDatabaseDefaults(database());
  auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
  // The assignment refers to this material by its object id, so the sample names the record and
  // holds no copy of it.
  assignment->setMaterialDefId(objectId());
  assignment->setComponentIndex(1);
  assignment->setAssignmentKind(1);
  sample->addOverride(std::move(assignment));
  return sample;
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMaterialDef, QorDbDictRecord)

QorDictMaterialDef::QorDictMaterialDef(KyDbDatabase* database)
    : QorDict(kName, QorDbMaterialDef::desc(), nullptr, true, database)
{
}

KyDbObjectId qorStandardMaterialDefId(KyDbDatabase* database)
{
  // The dictionary object is a local made for this one call; only the record's id leaves the
  // function.
  QorDictMaterialDef dictionary(database);
  if (!dictionary.isValid())
    return {};
  return dictionary.getStandardRecordId();
}

Kymo::ErrorStatus qorGetStandardMaterialDef(KyDbObjectId& id, KyDbDatabase* database)
{
  // The id is written in either case, so a failure replaces whatever the caller had in it with
  // null.
  id = qorStandardMaterialDefId(database);
  return id.isNull() ? Kymo::eInvalidInput : Kymo::eOk;
}

bool qorCreateMaterialDef(KyDbDatabase* database, const char* name, KyDbObjectId& id)
{
  QorDictMaterialDef dictionary(database);
  // The name is checked before a record is made, so a null name costs nothing and leaves the
  // dictionary unchanged.
  if (!dictionary.isValid() || !name)
    return false;
  std::unique_ptr<KyDbObject> record = dictionary.createRecord();
  KyDbObjectId added;
  // Ownership of the record moves into setAt, and this function does not use it again. The new id
  // goes to a local first, so the caller's id changes only on success.
  if (!record || dictionary.setAt(name, std::move(record), &added) != Kymo::eOk)
    return false;
  id = added;
  return true;
}

bool qorUniqueMaterialDefName(KyDbDatabase* database, std::string& name)
{
  QorDictMaterialDef dictionary(database);
  if (!dictionary.isValid())
    return false;
  QorNameVariants candidates(qorCoreMessage(kNewMaterialName));
  // Candidates are tried in turn until one is not in the dictionary, and the loop ends without a
  // result when next() has no more. The caller's name is written only when a free one is found.
  // Nothing is reserved: the name stays free until a record is stored under it, so a second call
  // before that can return the same name. qorCreateMaterialDef can still fail if the name has been
  // taken in the meantime.
  while (std::optional<std::string> candidate = candidates.next()) {
    if (!dictionary.has(candidate->c_str())) {
      name = *candidate;
      return true;
    }
  }
  return false;
}
