// QorDbMaskBlockDef.cpp - mask block definitions, their filing and the
// drawing's standard one.
#include "QorDbMaskBlockDef.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMaskBlockRef.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"

namespace {
constexpr int kBlockGroup = 341;
constexpr unsigned kBlockAuditName = 13518;
} // namespace

KYRX_DEFINE_MEMBERS(QorImpMaskBlockDef, QorImpDictRecord, QorImpMaskBlockDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMaskBlockDef; })
QOR_CLASS_INFO(QorImpMaskBlockDef, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMaskBlockDef, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbMaskBlockDef; }, "QOR_MASKBLOCK_DEF",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMaskBlockDef, QorDbDictRecord, gQorCoreModule, 13690, 13355);
KYRX_DEFINE_MEMBERS(QorDictMaskBlockDef, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictMaskBlockDef; })
QOR_CLASS_INFO(QorDictMaskBlockDef, QorDict, gQorCoreModule, -1, -1);

QorImpMaskBlockDef::QorImpMaskBlockDef() : mProfile(std::make_unique<QorGeProfile>())
{
  mProfile->setParentImp(this);
}

Kymo::ErrorStatus QorImpMaskBlockDef::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpMaskBlockDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  if (auto es = mProfile->copyFrom(source->mProfile.get()); es != Kymo::eOk)
    return es;
  mBlockId = source->mBlockId;
  return Kymo::eOk;
}

void QorImpMaskBlockDef::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::applyObjectDefaults(database);
  mProfile->deleteRings();
  mProfile->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

Kymo::ErrorStatus QorImpMaskBlockDef::scaleBy(const QorScaleInfo& info)
{
  if (auto es = QorImpDictRecord::scaleBy(info); es != Kymo::eOk)
    return es;
  return mProfile->scaleBy(info);
}

Kymo::ErrorStatus QorImpMaskBlockDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  if (auto es = qorQdfOutSubObject(filer, mProfile.get(), kCurrentVersion); es != Kymo::eOk)
    return es;
  filer->writeHardPointerId(mBlockId);
  return filer->filerStatus();
}

// A damaged record that holds no outline keeps the one it had.
Kymo::ErrorStatus QorImpMaskBlockDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::unique_ptr<QorGeProfile> read = std::make_unique<QorGeProfile>();
  if (auto es = qorQdfInSubObject(filer, this, read, version); es != Kymo::eOk)
    return es;
  KyDbObjectId block;
  filer->readHardPointerId(&block);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (read) {
    mProfile = std::move(read);
    mProfile->setParentImp(this);
  }
  mBlockId = block;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaskBlockDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpMaskBlockDef", kCurrentVersion);
  if (auto es = qorDxfOutSubObject(filer, mProfile.get()); es != Kymo::eOk)
    return es;
  filer->writeObjectId(kBlockGroup, mBlockId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaskBlockDef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpMaskBlockDef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  std::unique_ptr<QorGeProfile> read = std::make_unique<QorGeProfile>();
  if (auto es = qorDxfInSubObject(filer, this, read); es != Kymo::eOk)
    return es;
  if (read) {
    mProfile = std::move(read);
    mProfile->setParentImp(this);
  }
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != kBlockGroup)
      return false;
    mBlockId = item.asObjectId();
    return true;
  });
}

QorDbMaskBlockDef::QorDbMaskBlockDef() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpMaskBlockDef>());
}

const QorGeProfile* QorDbMaskBlockDef::profile() const
{
  assertReadEnabled();
  return data()->profile();
}

Kymo::ErrorStatus QorDbMaskBlockDef::setProfile(const QorGeProfile& profile)
{
  assertWriteEnabled();
  return data()->profile()->copyFrom(&profile);
}

KyDbObjectId QorDbMaskBlockDef::blockId() const
{
  assertReadEnabled();
  return data()->blockId();
}

Kymo::ErrorStatus QorDbMaskBlockDef::setBlockId(KyDbObjectId id)
{
  if (id == blockId())
    return Kymo::eOk;
  assertWriteEnabled();
  data()->setBlockId(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMaskBlockDef::audit(KyDbAuditInfo* info)
{
  QorDbDictRecord::audit(info);
  const Kymo::ErrorStatus es = qorValidateObjectReference(
      this, data()->blockId(), KyDbBlockTableRecord::desc(), true, false);
  if (es == Kymo::eOk || !info)
    return Kymo::eOk;
  qorPrintAuditError(info, this, qorCoreMessage(kBlockAuditName).c_str(),
                     qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
    data()->setBlockId(KyDbObjectId());
    info->errorsFixed(1);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMaskBlockDef::open(QorDbMaskBlockDef*& definition, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(definition, id, mode, openErased);
}

Kymo::ErrorStatus QorDbMaskBlockDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbMaskBlockDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbMaskBlockDef::desc());
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbMaskBlockDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbMaskBlockDef", kCurrentVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbMaskBlockDef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbMaskBlockDef", kCurrentVersion,
      [&] { return QorDbDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

QorDictMaskBlockDef::QorDictMaskBlockDef(KyDbDatabase* database)
    : QorDict(kName, QorDbMaskBlockDef::desc(), QorDbMaskBlockRef::desc(), false, database)
{
}

KyDbObjectId QorDictMaskBlockDef::getStandardDefId(KyDbDatabase* database)
{
  QorDict dictionary(kName, QorDbMaskBlockDef::desc(), QorDbMaskBlockRef::desc(), true, database);
  if (!dictionary.isValid())
    return {};
  return dictionary.getStandardRecordId();
}
