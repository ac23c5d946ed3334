// QorDbMaskBlockRef.cpp - the mask block reference: its filing and its
// outline in scale.
#include "QorDbMaskBlockRef.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorInplaceEditor.h"
#include "QorObjRelGraph.h"
#include "QorOverride.h"
#include "QorTextUtils.h"

namespace {
constexpr std::int16_t kVersion = 40;
constexpr unsigned kMaskedObjectLabel = 14195;

/// Whether the entity carries a mask override naming the reference.
bool masks(KyDbObjectId entityId, KyDbObjectId referenceId)
{
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  for (int i = 0; i < entity->overrideCount(); ++i)
    if (const auto* mask = QorOverrideMask::cast(entity->getOverride(i));
        mask && mask->maskId() == referenceId)
      return true;
  return false;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpMaskBlockRef, QorImpBlockRef, QorImpMaskBlockRef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMaskBlockRef; })
QOR_CLASS_INFO(QorImpMaskBlockRef, QorImpBlockRef, gQorCoreModule, -1, -1);

Kymo::ErrorStatus QorImpMaskBlockRef::copyFrom(const KyRxObject* other)
{
  if (!QorImpMaskBlockRef::cast(other))
    return Kymo::eInvalidInput;
  return QorImpBlockRef::copyFrom(other);
}

Kymo::ErrorStatus QorImpMaskBlockRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpBlockRef::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaskBlockRef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpBlockRef::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaskBlockRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpMaskBlockRef", kCurrentVersion,
                               [&] { return QorImpBlockRef::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpMaskBlockRef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorImpMaskBlockRef", kCurrentVersion,
      [&] { return QorImpBlockRef::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

void QorImpMaskBlockRef::getReferences(QorObjReferenceMap& map) const
{
  if (const KyDbObject* owner = ownerObject())
    qorAddInplaceEditorReference(owner->objectId(), map);
  QorImpBlockRef::getReferences(map);
}

void QorImpMaskBlockRef::describe(QorDesc& list) const
{
  QorImpBlockRef::describe(list);
  const KyDbObject* owner = ownerObject();
  QorObjRelGraph* graph = owner ? QorObjRelGraph::ofDatabase(owner->database()) : nullptr;
  if (!graph)
    return;
  KyDbObjectIdArray masked;
  std::vector<int> kinds;
  graph->getRelatedObjects(owner, masked, kinds);
  for (KyDbObjectId id : masked)
    if (masks(id, owner->objectId()))
      list.addEntity(qorCoreLabel(kMaskedObjectLabel, "Masked object"), id);
}

KYRX_DEFINE_MEMBERS_DXF(
    QorDbMaskBlockRef, QorDbBlockRef, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbMaskBlockRef; }, "QOR_MASKBLOCK_REF",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMaskBlockRef, QorDbBlockRef, gQorCoreModule, 13691, 13356);

QorDbMaskBlockRef::QorDbMaskBlockRef() : QorDbBlockRef(true)
{
  setImp(std::make_unique<QorImpMaskBlockRef>());
}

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
  return qorAuditBlockRefDefinition(*this, info, QorDbMaskBlockDef::desc(),
                                    &QorDictMaskBlockDef::getStandardDefId);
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
