// QorDbMassElemStyle.cpp - mass-element styles, their filing and the
// standard style of a drawing.
#include "QorDbMassElemStyle.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbMaterialDef.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorVersionLevelFiling.h"

namespace {
// The numbers under which core texts are looked up. The two labels are passed to qorCoreLabel()
// with an English word as second argument, while the class id text goes to qorCachedClassId().
constexpr unsigned kStyleClassIdText = 13298;
constexpr unsigned kStyleMaterialLabel = 13533;
constexpr unsigned kMaterialComponentName = 13531;

KyRxObject* createStyle()
{
  return new QorDbMassElemStyle;
}
} // namespace

// The data of a style sits in the implementation object: QorDbMassElemStyle owns a
// QorImpMassElemStyle and forwards materialId() and setMaterialId() to it. A new field therefore
// belongs in the implementation class, together with its copying, references, description and
// filing.
KYRX_DEFINE_MEMBERS(QorImpMassElemStyle, QorImpDictRecord, QorImpMassElemStyle::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElemStyle; })
QOR_CLASS_INFO(QorImpMassElemStyle, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbMassElemStyle, QorDbDictRecord, 25, 0, 129, createStyle,
                        "QOR_MASS_ELEM_STYLE", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMassElemStyle, QorDbDictRecord, gQorCoreModule, 13693, 13357);
KYRX_DEFINE_MEMBERS(QorDictMassElemStyle, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictMassElemStyle; })
QOR_CLASS_INFO(QorDictMassElemStyle, QorDict, gQorCoreModule, 13695, -1);

Kymo::ErrorStatus QorImpMassElemStyle::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpMassElemStyle::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mMaterialId = source->mMaterialId;
  // The material is one of the references that getReferences() lists, so a changed id has to be
  // announced to the owner.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorImpMassElemStyle::getReferences(QorObjReferenceMap& map) const
{
  QorImpDictRecord::getReferences(map);
  map.addDisplayReference(mMaterialId);
}

void QorImpMassElemStyle::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  list.addDictRecord(qorCoreLabel(kStyleMaterialLabel, "Material"), mMaterialId, true);
}

void QorImpMassElemStyle::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::setDatabaseDefaults(database);
  // Only an empty material is filled, so a second call keeps a material chosen meanwhile. If the
  // drawing yields no standard material, setMaterialId() refuses the null id and the field stays
  // null.
  if (mMaterialId.isNull())
    setMaterialId(qorStandardMaterialDefId(database));
}

// Appends one entry to each of the three lists, which are read in parallel; a further component
// must add to all three.
Kymo::ErrorStatus QorImpMassElemStyle::getComponentIds(std::vector<int>& indices,
                                                       std::vector<std::string>& names,
                                                       KyDbObjectIdArray& ids) const
{
  indices.push_back(kMaterialComponent);
  names.push_back(qorCoreLabel(kMaterialComponentName, "Material"));
  ids.push_back(mMaterialId);
  return Kymo::eOk;
}

// The index list is ignored because there is just one component: the id at position 0 is the
// material. An empty list or the present id returns before the write check, so such a call also
// succeeds on a style that is not open for writing.
Kymo::ErrorStatus QorImpMassElemStyle::setComponentIds(const std::vector<int>&,
                                                       const KyDbObjectIdArray& ids)
{
  if (ids.empty() || ids.front() == mMaterialId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mMaterialId = ids.front();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemStyle::setMaterialId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (id == mMaterialId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mMaterialId = id;
  return Kymo::eOk;
}

// The order is base fields, version, material. qdfInFields() reads in the same order, so both must
// change together.
Kymo::ErrorStatus QorImpMassElemStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  return filer->writeHardPointerId(mMaterialId);
}

Kymo::ErrorStatus QorImpMassElemStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into a local first: if the read fails, the style keeps its former material and the caller
  // learns of the failure from the filer status.
  KyDbObjectId material;
  if (filer->readHardPointerId(&material) == Kymo::eOk)
    mMaterialId = material;
  return filer->filerStatus();
}

// Writing and reading name the same level and version; a different name on one side would break
// the match between them.
Kymo::ErrorStatus QorImpMassElemStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpMassElemStyle", kCurrentVersion,
                               [&] { return QorImpDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpMassElemStyle::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorImpMassElemStyle", kCurrentVersion,
      [&] { return QorImpDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

QorDbMassElemStyle::QorDbMassElemStyle() : QorDbDictRecord(true)
{
  // styleImp() casts imp() without a check, so the object installed here must be a
  // QorImpMassElemStyle.
  setImp(std::make_unique<QorImpMassElemStyle>());
}

Kymo::ErrorStatus QorDbMassElemStyle::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kStyleClassIdText, false, classId);
}

// The caller owns the sample, and nothing here adds it to the drawing; database() only supplies
// the defaults. The style is set between the two default steps, so the database defaults are
// applied to an element that already has its style. A style not yet filed in a drawing has a null
// id, and then the sample is left without setStyleId().
std::unique_ptr<QorDbMassElem> QorDbMassElemStyle::createSampleEntity() const
{
  auto sample = std::make_unique<QorDbMassElem>();
  sample->setObjectDefaults(database());
  if (!objectId().isNull())
    sample->setStyleId(objectId());
  sample->setDatabaseDefaults(database());
  return sample;
}

Kymo::ErrorStatus QorDbMassElemStyle::open(QorDbMassElemStyle*& style, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(style, id, mode, openErased);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMassElemStyle, QorDbDictRecord)

QorDictMassElemStyle::QorDictMassElemStyle(KyDbDatabase* database)
    : QorDict(kName, QorDbMassElemStyle::desc(), nullptr, true, database)
{
}

// The dictionary object is only a local accessor for the lookup. An invalid one gives a null id,
// so callers must test the result before use.
KyDbObjectId qorStandardMassElemStyleId(KyDbDatabase* database)
{
  QorDictMassElemStyle dictionary(database);
  if (!dictionary.isValid())
    return {};
  return dictionary.getStandardRecordId();
}
