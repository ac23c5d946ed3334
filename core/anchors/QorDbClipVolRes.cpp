// QorDbClipVolRes.cpp - the clip volume result's record array, its filing
// and its audit.
#include "QorDbClipVolRes.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVol.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGraphicsStorage.h"
#include "QorImpArray.h"
#include "QorObjReferenceMap.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kClipVolResClassIdText = 13283;
constexpr unsigned kClipVolResAuditLabel = 13510;
constexpr unsigned kClipVolResVolumeLabel = 14148;
constexpr unsigned kClipVolResRecordsLabel = 14149;
constexpr const char* kClipVolResRecordsName = "QOR_GRAPHICS_STORE";

// The constructor and qdfInFields both get their array here, so an array read from a drawing has
// the same name and the same reference setting as the one it replaces. No parent is set yet; the
// caller does that.
std::unique_ptr<QorImpArray> newRecordArray()
{
  auto records = std::make_unique<QorImpArray>();
  records->setName(kClipVolResRecordsName);
  records->setTracksMemberReferences(false);
  return records;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpClipVolRes, QorImpGeo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpClipVolRes; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbClipVolRes, QorDbGeo, 21, 0, 893, []() -> KyRxObject* { return new QorDbClipVolRes; },
    "QOR_CLIP_VOLUME_RESULT", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpClipVolRes, QorImpGeo, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbClipVolRes, QorDbGeo, gQorCoreModule, -1, 13376);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbClipVolRes, QorDbGeo)

QorImpClipVolRes::QorImpClipVolRes() : mRecords(newRecordArray())
{
  mRecords->setParentImp(this);
}

// Defaulted here and not in the header, where QorImpArray is only declared: the unique_ptr needs
// the full type to delete the array.
QorImpClipVolRes::~QorImpClipVolRes() = default;

Kymo::ErrorStatus
QorImpClipVolRes::setStoredGraphics(std::vector<std::unique_ptr<QorGraphicsStorage>> records)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = mRecords->removeAll(); es != Kymo::eOk)
    return es;
  for (auto& record : records)
    if (auto es = mRecords->append(std::move(record)); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

// The pointers are borrowed and last only until setStoredGraphics or a filing read replaces the
// records. The caller's vector isn't cleared first.
void QorImpClipVolRes::getStoredGraphics(std::vector<const QorGraphicsStorage*>& records) const
{
  for (int i = 0; i < mRecords->count(); ++i)
    if (const auto* record = QorGraphicsStorage::cast(mRecords->at(i)))
      records.push_back(record);
}

int QorImpClipVolRes::storedGraphicsCount() const
{
  return mRecords->count();
}

Kymo::ErrorStatus QorImpClipVolRes::setClipVolumeId(KyDbObjectId id)
{
  // An unchanged id returns before the write check, so setting the same value succeeds even when
  // the object isn't open for write.
  if (id == mClipVolume)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mClipVolume = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVolRes::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpClipVolRes::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mClipVolume = source->mClipVolume;
  return mRecords->copyFrom(source->mRecords.get());
}

void QorImpClipVolRes::getReferences(QorObjReferenceMap& map) const
{
  // Only the kCommand mode is told of the clip volume, as a display reference; in other modes the
  // map gets just what the base reports.
  if (map.mode() == QorObjReferenceMap::kCommand)
    map.addDisplayReference(mClipVolume);
  QorImpGeo::getReferences(map);
}

void QorImpClipVolRes::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  list.addInteger(qorCoreLabel(kClipVolResRecordsLabel, "Stored graphics"), storedGraphicsCount());
  if (!mClipVolume.isNull())
    list.addEntity(qorCoreLabel(kClipVolResVolumeLabel, "Clip volume"), mClipVolume);
}

Kymo::ErrorStatus QorImpClipVolRes::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  return mRecords->scaleBy(scale);
}

Kymo::ErrorStatus QorImpClipVolRes::audit(KyDbAuditInfo* info)
{
  QorImpGeo::audit(info);
  // The reference check needs the owning entity and the findings need info, so without either one
  // the audit ends after the base's part. Problems are reported through info: every path here
  // returns eOk.
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner || !info)
    return Kymo::eOk;
  mRecords->audit(info);
  const Kymo::ErrorStatus es =
      qorValidateEntityReference(owner, mClipVolume, QorDbClipVol::desc(), false, false);
  if (es == Kymo::eOk)
    return Kymo::eOk;
  // The error is counted and printed whether or not fixing is on; only the reset to a null id, and
  // the fixed count that goes with it, depend on fixErrors.
  info->errorsFound(1);
  info->printError(qorCoreLabel(kClipVolResAuditLabel, "Clip volume"), kymoErrorStatusText(es), "",
                   "");
  if (info->fixErrors()) {
    mClipVolume = KyDbObjectId();
    info->errorsFixed(1);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVolRes::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGeo::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order here is the file layout: version, record array, clip volume id, after the base's
  // fields. qdfInFields must read in the same order. The writes aren't tested one by one;
  // filerStatus at the end gives the result.
  filer->writeInt16(kCurrentVersion);
  mRecords->qdfOutFields(filer);
  filer->writeSoftPointerId(mClipVolume);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpClipVolRes::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpGeo::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read aside: a damaged array leaves the records the result had.
  auto records = newRecordArray();
  if (auto es = records->qdfInFields(filer); es != Kymo::eOk)
    return es;
  // getStoredGraphics passes over an entry of another class without a word, so such an entry is
  // turned away here, before it can get into the result.
  for (int i = 0; i < records->count(); ++i)
    if (!QorGraphicsStorage::cast(records->at(i)))
      return qorQdfFail(filer, Kymo::eInvalidInput, "a stored graphics record is of another class");
  KyDbObjectId clipVolume;
  filer->readSoftPointerId(&clipVolume);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Nothing can fail from here on, so the array and the id change together or not at all. The new
  // array came without a parent and must get one before it takes the old one's place.
  records->setParentImp(this);
  mRecords = std::move(records);
  mClipVolume = clipVolume;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVolRes::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpGeo::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpClipVolRes", kCurrentVersion);
  filer->writeObjectId(330, mClipVolume);
  return mRecords->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorImpClipVolRes::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpGeo::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpClipVolRes", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  // The lambda can only return a bool, and false means either a group it doesn't know or an array
  // that failed to read. arrayStatus tells the two apart and is looked at first after the loop.
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 330) {
      mClipVolume = item.asObjectId();
      return true;
    }
    if (!mRecords->isDxfBracketStart(item))
      return false;
    // Records already held are dropped before the bracket is read, so the ones in the filer
    // replace them and don't join them.
    mRecords->removeAll();
    arrayStatus = mRecords->dxfInSubObjects(filer);
    return arrayStatus == Kymo::eOk;
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

QorDbClipVolRes::QorDbClipVolRes() : QorDbGeo(true)
{
  // The base gets true and the imp is set here. It must be a QorImpClipVolRes, since resultImp
  // casts imp() to that type without a check.
  setImp(std::make_unique<QorImpClipVolRes>());
}

Kymo::ErrorStatus QorDbClipVolRes::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClipVolResClassIdText, true, classId);
}

std::string& QorDbClipVolRes::defaultLayerKey(std::string& key) const
{
  key = "SECT";
  return key;
}

Kymo::ErrorStatus QorDbClipVolRes::open(QorDbClipVolRes*& result, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(result, id, mode, openErased);
}

Kymo::ErrorStatus QorDbClipVolRes::openInTransaction(QorDbClipVolRes*& result, KyDbObjectId id,
                                                     KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(result, id, mode, openErased);
}
