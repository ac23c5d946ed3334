// QorDbAnchorMVBToUCS.cpp - the anchor of an elevation label to a UCS.
#include "QorDbAnchorMVBToUCS.h"

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr std::int16_t kMvbToUcsVersion = 40;
// Both targets place the anchor's entity ("LocRefFor" in the relation graph).
constexpr int kRelationType = 3;
} // namespace

KYRX_DEFINE_MEMBERS(QorImpAnchorMVBToUCS, QorImpAnchorToRef, kMvbToUcsVersion,
                    []() -> KyRxObject* { return new QorImpAnchorMVBToUCS; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorMVBToUCS, QorDbAnchorToRef, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbAnchorMVBToUCS; }, "QOR_ANCHOR_MVB_TO_UCS",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorMVBToUCS, QorImpAnchorToRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorMVBToUCS, QorDbAnchorToRef, gQorCoreModule, 13716, -1);

// ---- implementation object ----

void QorImpAnchorMVBToUCS::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  KyDbObjectId target;
  int relationType = 0;
  if (getReference(0, target, relationType) == Kymo::eOk && !target.isNull())
    map.addDisplayReference(target);
  if (getReference(1, target, relationType) == Kymo::eOk && !target.isNull())
    map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(
        target, kRelationType, QorObjReferenceInfo::kCloneTarget, 1));
}

Kymo::ErrorStatus QorImpAnchorMVBToUCS::transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  return QorImpAnchor::transformBy(matrix, ecs);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorImpAnchorMVBToUCS, QorImpAnchorToRef)

// ---- database object ----

QorDbAnchorMVBToUCS::QorDbAnchorMVBToUCS() : QorDbAnchorToRef(true)
{
  setImp(std::make_unique<QorImpAnchorMVBToUCS>());
}

QorDbAnchorMVBToUCS::QorDbAnchorMVBToUCS(KyDbObjectId ucsId, KyDbObjectId leaderId)
    : QorDbAnchorMVBToUCS()
{
  setUcs(hostApplicationServices()->workingDatabase(), ucsId);
  addLeader(leaderId);
}

KyDbObjectId QorDbAnchorMVBToUCS::ucsId() const
{
  KyDbObjectId id;
  int relationType = 0;
  return getReference(0, id, relationType) == Kymo::eOk ? id : KyDbObjectId();
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::setUcs(KyDbDatabase* database, KyDbObjectId ucsId)
{
  if (ucsId.isNull() && database)
    ucsId = database->UCSTableId();
  if (referenceCount() == 0) {
    addReference(ucsId, kRelationType);
    return Kymo::eOk;
  }
  if (this->ucsId() == ucsId)
    return Kymo::eOk;
  const KyDbObjectId leader = leaderId();
  removeAllReferences();
  addReference(ucsId, kRelationType);
  addLeader(leader);
  return Kymo::eOk;
}

KyDbObjectId QorDbAnchorMVBToUCS::leaderId() const
{
  KyDbObjectId id;
  int relationType = 0;
  if (referenceCount() < 2 || getReference(1, id, relationType) != Kymo::eOk || id.isErased())
    return {};
  return id;
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::addLeader(KyDbObjectId leaderId)
{
  if (!leaderId.isNull())
    addReference(leaderId, kRelationType);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::update(KyDbObjectId ownerId)
{
  KyDbOpenGuard<QorDbEntity> owner(ownerId, KyDbOpenMode::eForWrite);
  if (!owner)
    return owner.status();
  if (auto es = owner->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  owner->setReferencesChanged();
  return Kymo::eOk;
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorMVBToUCS, QorDbAnchorToRef)

Kymo::ErrorStatus QorDbAnchorMVBToUCS::open(QorDbAnchorMVBToUCS*& anchor, KyDbObjectId id,
                                            KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

// ---- the world and named coordinate systems ----

Kymo::ErrorStatus qorGetUcsTableId(KyDbDatabase* database, KyDbObjectId& id)
{
  id = {};
  if (!database)
    return Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbSymbolTable> table(database->UCSTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return table.status();
  id = table->objectId();
  return Kymo::eOk;
}

bool qorIsWorldUcsId(KyDbObjectId id)
{
  return !id.isNull() && id.database() && id == id.database()->UCSTableId();
}
