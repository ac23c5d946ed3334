// QorDbMaskBlockRef.cpp - the mask block reference: its filing and its
// outline in scale.
#include "QorDbMaskBlockRef.h"

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorTextUtils.h"

namespace {
constexpr std::int16_t kVersion = 40;
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbMaskBlockRef, QorDbBlockRef, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbMaskBlockRef; }, "QOR_MASKBLOCK_REF",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMaskBlockRef, QorDbBlockRef, gQorCoreModule, 13691, 13356);

std::unique_ptr<QorGeProfile> QorDbMaskBlockRef::profileInScale() const
{
  KyDbObjectId definitionId;
  this->definitionId(definitionId);
  QorDbMaskBlockDef* definition = nullptr;
  if (auto es = QorDbMaskBlockDef::open(definition, definitionId, KyDbOpenMode::eForRead);
      es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  auto profile = std::make_unique<QorGeProfile>();
  Kymo::ErrorStatus es = profile->copyFrom(definition->profile());
  definition->close();
  KyGeScale3d factors;
  scale(factors);
  if (es == Kymo::eOk)
    es = profile->scaleBy(factors.sx, factors.sy);
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  return profile;
}

Kymo::ErrorStatus QorDbMaskBlockRef::audit(KyDbAuditInfo* info)
{
  QorDbBlockRef::audit(info);
  KyDbObjectId id;
  definitionId(id);
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(this, id, QorDbMaskBlockDef::desc(), false, false);
  if (es == Kymo::eOk || !info)
    return Kymo::eOk;
  std::string className;
  qorClassDisplayName(QorDbMaskBlockDef::desc(), className);
  qorPrintAuditError(info, this, className.c_str(), qorErrorStatusText(es).c_str(),
                     QorDict::standardName(), "");
  info->errorsFound(1);
  if (!info->fixErrors())
    return Kymo::eOk;
  const KyDbObjectId standard = QorDictMaskBlockDef::getStandardDefId(database());
  if (!standard.isNull() && setDefinitionId(standard) == Kymo::eOk)
    info->errorsFixed(1);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMaskBlockRef::open(QorDbMaskBlockRef*& ref, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(ref, id, mode, openErased);
}

Kymo::ErrorStatus QorDbMaskBlockRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kVersion, [&] { return QorDbBlockRef::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbMaskBlockRef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbMaskBlockRef::desc());
  return qorQdfInVersionLevel(
      filer, kVersion, [&] { return QorDbBlockRef::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbMaskBlockRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbMaskBlockRef", kVersion,
                               [&] { return QorDbBlockRef::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbMaskBlockRef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbMaskBlockRef", kVersion, [&] { return QorDbBlockRef::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}
