// QorDbEntRef.cpp - the entity reference and its data: filing, the transform
// that carries the target to the reference, references, audit and sections.
#include "QorDbEntRef.h"

#include <algorithm>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorObjReferenceMap.h"
#include "QorStreamCollectBodies.h"
#include "QorTextUtils.h"

namespace {
constexpr unsigned kClassIdText = 13287;
constexpr unsigned kAuditLabel = 13513;
constexpr unsigned kRecursionMessage = 13750;
constexpr unsigned kPositionedLabel = 14164;
constexpr unsigned kTargetLabel = 14165;
constexpr unsigned kScaleLabel = 14166;
constexpr unsigned kPositionedText = 14167;
// Both groups are shared by dxfOutFields and dxfInFields of the data class and have to stay the
// same for the two.
constexpr int kOffsetGroup = 15;
constexpr int kPositionedGroup = 73;

bool isNearZero(const KyGeVector3d& vector)
{
  return vector.length() <= KyGeContext::gTol.equalPoint();
}

/// The target's coordinate system; false when it doesn't open.
bool targetEcs(KyDbObjectId id, KyGeMatrix3d& ecs)
{
  // The guard holds the target open only while its coordinate system is copied; callers work on
  // the copy.
  KyDbOpenGuard<KyDbEntity> target(id, KyDbOpenMode::eForRead);
  if (!target)
    return false;
  target->getEcs(ecs);
  return true;
}

/// The references whose targets are being asked, innermost last.
std::vector<const QorDbEntRef*> gVisiting;

/// An entity reference shows what isn't shown already: a target of another
/// drawing (35), in the reference's own block (131) or that doesn't open
/// fails. Null and erased targets pass.
Kymo::ErrorStatus auditTarget(const KyDbEntity& reference, KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eOk;
  // The last argument lets an erased target open too, so that it can be recognised below and
  // passed instead of being reported as one that doesn't open.
  KyDbOpenGuard<KyDbEntity> target(id, KyDbOpenMode::eForRead, true);
  // A target that is open for write can't be examined now. That is no error of the reference, so
  // it passes.
  if (!target)
    return target.status() == Kymo::eWasOpenForWrite ? Kymo::eOk : target.status();
  if (target->isErased())
    return Kymo::eOk;
  if (target->database() != reference.database())
    return Kymo::eWrongDatabase;
  if (target->blockId() == reference.blockId())
    return Kymo::eNotInBlock;
  return Kymo::eOk;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpEntRef, QorImpBlockRef, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpEntRef; })
QOR_CLASS_INFO(QorImpEntRef, QorImpBlockRef, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbEntRef, QorDbBlockRef, 21, 0, 893, []() -> KyRxObject* { return new QorDbEntRef; },
    "QOR_ENT_REF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbEntRef, QorDbBlockRef, gQorCoreModule, -1, 13351);

// ---- the data ----

Kymo::ErrorStatus QorImpEntRef::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpBlockRef::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpEntRef::cast(other);
  // Tested only after the base has copied its part: a source of another class that the base
  // accepts gives eInvalidInput with the base's data already taken over.
  if (!source)
    return Kymo::eInvalidInput;
  mPositioned = source->mPositioned;
  mOffset = source->mOffset;
  // The flag belongs to a getTransform call in progress, not to the data. Copied as true it would
  // never be reset here, and each later getTransform would be refused.
  mBusy = false;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEntRef::setDefinitionId(KyDbObjectId id)
{
  const KyDbObject* owner = ownerObject();
  // A reference can't be its own target. A null id is let through because an owner that isn't in a
  // database yet has a null id as well, and clearing must still work there.
  if (owner && !id.isNull() && id == owner->objectId())
    return Kymo::eInvalidInput;
  KyDbObjectId stored;
  definitionId(stored);
  // Setting the stored target again needs no write access and doesn't mark the references as
  // changed.
  if (id == stored)
    return Kymo::eOk;
  // The base refuses a null id: clearing goes past it.
  if (id.isNull()) {
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    setOwnerReferencesChanged();
    storeDefinitionId(id);
    return Kymo::eOk;
  }
  return QorImpBlockRef::setDefinitionId(id);
}

Kymo::ErrorStatus QorImpEntRef::setPositioned(bool positioned)
{
  if (positioned == mPositioned)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPositioned = positioned;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEntRef::setOffset(const KyGeVector3d& offset)
{
  // An offset that is equal within the default tolerance counts as unchanged, so the stored vector
  // keeps its exact value.
  if (offset.isEqualTo(mOffset))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOffset = offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEntRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpBlockRef::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Version, flag, offset: qdfInFields depends on this order.
  filer->writeInt16(kCurrentVersion);
  filer->writeBool(mPositioned);
  filer->writeVector3d(mOffset);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEntRef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpBlockRef::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into locals so that a filer error leaves flag and offset as they were.
  bool positioned = true;
  KyGeVector3d offset;
  filer->readBool(&positioned);
  filer->readVector3d(&offset);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mPositioned = positioned;
  mOffset = offset;
  mBusy = false;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEntRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpBlockRef::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpEntRef", kCurrentVersion);
  filer->writeVector3d(kOffsetGroup, mOffset);
  filer->writeInt16(kPositionedGroup, mPositioned ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEntRef::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpBlockRef::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpEntRef", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The groups may come in either order, and one that doesn't come keeps its present value. Any
  // value but 0 in the positioned group means true; false is returned for a group that isn't this
  // class's.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kOffsetGroup) {
      mOffset = item.asPoint().asVector();
      return true;
    }
    if (item.code == kPositionedGroup) {
      mPositioned = item.asInt() != 0;
      return true;
    }
    return false;
  });
}

void QorImpEntRef::getReferences(QorObjReferenceMap& map) const
{
  KyDbObjectId target;
  definitionId(target);
  map.addClonedReferenceExceptCopy(target);
  // Goes past QorImpBlockRef to QorImpGeo, since the target has already been added above in this
  // class's own way. purgeReferences and describe pass over the same level.
  QorImpGeo::getReferences(map);
}

int QorImpEntRef::purgeReferences(int& count, void* arg)
{
  if (const int base = QorImpGeo::purgeReferences(count, arg); base != 0)
    return base;
  // Without the argument only the base's part is done and the target isn't examined.
  if (!arg)
    return 0;
  const auto* owner = QorDbEntRef::cast(ownerObject());
  if (!owner)
    return Kymo::eRemoveSubObject;
  KyDbObjectId target;
  definitionId(target);
  // A target that is no longer valid is cleared, not replaced. It is counted only when clearing
  // worked, so count tells what was really removed.
  if (qorValidateEntityReference(owner, target, KyDbEntity::desc(), true, false) != Kymo::eOk &&
      setDefinitionId(KyDbObjectId()) == Kymo::eOk)
    ++count;
  return 0;
}

Kymo::ErrorStatus QorImpEntRef::audit(KyDbAuditInfo* info)
{
  // The base's status isn't used: this method answers eOk throughout and reports through info.
  QorImpBlockRef::audit(info);
  auto* owner = QorDbEntRef::cast(ownerObject());
  if (!owner || !info)
    return Kymo::eOk;
  KyDbObjectId target;
  definitionId(target);
  const Kymo::ErrorStatus es = auditTarget(*owner, target);
  if (es == Kymo::eOk)
    return Kymo::eOk;
  qorPrintAuditError(info, owner, qorCoreLabel(kAuditLabel, "Referenced entity").c_str(),
                     qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  // The repair is to clear the target, which auditTarget accepts as null the next time. A target
  // in the reference's own block with fixing on thus gives one error found and one fixed; if
  // clearing fails, it is only found.
  if (info->fixErrors() && setDefinitionId(KyDbObjectId()) == Kymo::eOk)
    info->errorsFixed(1);
  return Kymo::eOk;
}

void QorImpEntRef::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  KyGeScale3d factors;
  scale(factors);
  list.addCoordinates(qorCoreLabel(kScaleLabel, "Scale"),
                      KyGeVector3d(factors.sx, factors.sy, factors.sz), 2, -1);
  KyDbObjectId target;
  definitionId(target);
  list.addEntity(qorCoreLabel(kTargetLabel, "Referenced entity"), target);
  if (mPositioned)
    list.addText(qorCoreLabel(kPositionedLabel, "Positioned"),
                 qorCoreLabel(kPositionedText, "At the reference"));
}

std::unique_ptr<QorGeProfile> QorImpEntRef::createSectionProfile(const KyGePlane& plane) const
{
  const auto* owner = QorDbEntRef::cast(ownerObject());
  // Kept alive for the whole method: sectioning the target can lead to another reference's section
  // and from there back to this one, which then gets null instead of endless recursion.
  const QorEntRefVisit visit(owner);
  if (!owner || visit.isRepeated())
    return nullptr;
  KyDbOpenGuard<KyDbEntity> target(owner->targetId(), KyDbOpenMode::eForRead);
  if (!target)
    return nullptr;
  KyGePlane carried = plane;
  // The plane is taken back to the target instead of the target being moved to the reference. If
  // placement shifts by 10 along X, a plane at x = 12 cuts the target at x = 2.
  carried.transformBy(owner->placement().inverse());
  // An entity of this family makes its own profile; any other is drawn into a slicing stream,
  // which gathers the profile from what is drawn.
  if (const auto* family = QorDbEntity::cast(target.get()))
    return family->createSectionProfile(carried);
  KyDbDatabase* database = owner->database();
  // A reference that isn't in a drawing yet has no database, so the working one stands in for the
  // stream and the model set.
  if (!database && hostApplicationServices())
    database = hostApplicationServices()->workingDatabase();
  QorStreamSlice stream(database, carried);
  qorDrawByModelSet(stream, database, [&] { stream.drawEntity(target.get(), true); });
  auto profile = std::make_unique<QorGeProfile>();
  stream.getProfile(*profile);
  // A plane that misses the target gives null, not an empty profile.
  if (profile->numRings() == 0)
    return nullptr;
  return profile;
}

// ---- the entity ----

QorDbEntRef::QorDbEntRef() : QorDbBlockRef(true)
{
  setImp(std::make_unique<QorImpEntRef>());
}

QorDbEntRef::QorDbEntRef(KyDbObjectId target) : QorDbEntRef()
{
  // A constructor can't return the status; whether the target was accepted shows in targetId().
  setDefinitionId(target);
}

KyDbObjectId QorDbEntRef::targetId() const
{
  KyDbObjectId id;
  definitionId(id);
  return id;
}

Kymo::ErrorStatus QorDbEntRef::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbEntRef::basePoint(KyGePoint3d& point) const
{
  KyGeMatrix3d ecs;
  if (!targetEcs(targetId(), ecs))
    return Kymo::eInvalidInput;
  // The offset is kept in the target's coordinates, so the base point moves with the target. A
  // target at (100, 50, 0), not rotated, with offset (5, 0, 0) has its base point at (105, 50, 0).
  point = KyGePoint3d::kOrigin + offset();
  point.transformBy(ecs);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntRef::setBasePoint(const KyGePoint3d& point)
{
  KyGeMatrix3d ecs;
  if (!targetEcs(targetId(), ecs))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The reverse of basePoint: (105, 50, 0) with that target gives the offset (5, 0, 0). The point
  // is copied first because transformBy changes the object it is called on.
  return setOffset(KyGePoint3d(point).transformBy(ecs.inverse()).asVector());
}

Kymo::ErrorStatus QorDbEntRef::getTransform(KyGeMatrix3d& transform) const
{
  const QorImpEntRef* data = imp();
  // True when asking the target for its coordinate system has led back to this reference. Each way
  // out after setBusy(true) must reset the flag, or the reference would be refused from then on.
  if (data->isBusy()) {
    kyutPrintf("%s", qorCoreMessage(kRecursionMessage).c_str());
    return Kymo::eInvalidInput;
  }
  data->setBusy(true);
  KyDbOpenGuard<KyDbEntity> target(targetId(), KyDbOpenMode::eForRead);
  if (!target) {
    data->setBusy(false);
    return target.status();
  }
  KyGeMatrix3d ecs;
  target->getEcs(ecs);
  if (!isNearZero(offset()))
    ecs *= KyGeMatrix3d::translation(offset());
  transform = ecs;
  // Closed by hand to get the status to return; by then the transform is already filled in.
  const Kymo::ErrorStatus closed = target.close();
  data->setBusy(false);
  return closed;
}

Kymo::ErrorStatus QorDbEntRef::getInverseTransform(KyGeMatrix3d& transform) const
{
  const Kymo::ErrorStatus es = getTransform(transform);
  // Inverts whatever the matrix holds, also after a failure. When the target doesn't open, that is
  // the caller's own matrix: placement passes an identity and so gets the reference's system
  // alone.
  transform = transform.inverse();
  return es;
}

KyGeMatrix3d QorDbEntRef::placement() const
{
  if (!isPositioned())
    return KyGeMatrix3d();
  KyGeMatrix3d ecs, inverse;
  getEcs(ecs);
  getInverseTransform(inverse);
  // Takes the target's base point to the reference's origin. With base point (105, 50, 0), a
  // reference at (10, 0, 0) and no rotation, (106, 50, 0) becomes (1, 0, 0) and then (11, 0, 0).
  return ecs * inverse;
}

Kymo::ErrorStatus QorDbEntRef::relatedObjectModified(const KyDbObject* sender)
{
  if (isErased())
    return Kymo::eNotImplemented;
  QorAppEditorServices* services = QorCoreServices::editorServices();
  if (services && services->documentStateD(database()))
    return Kymo::eOk;
  if (services && services->isHoldingUpdates(database())) {
    // Drawn anew with the other held geo entities when the hold ends.
    const QorCoreServices* core = QorCoreServices::existingInstance();
    if (QorDatabaseDataQorCore* packet = core ? core->databaseData(database()) : nullptr)
      packet->holdGeoUpdate(objectId());
    return Kymo::eOk;
  }
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  // Still notifying: it can't change now, and the base has it drawn anew.
  if (upgraded == Kymo::eWasOpenForNotify)
    return QorDbBlockRef::relatedObjectModified(sender);
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return upgraded;
  // No field is changed; gaining write access and asserting it is the whole update.
  const Kymo::ErrorStatus es = assertWriteEnabled();
  // Only an upgrade made here is taken back. After eWasOpenForWrite the access belongs to whoever
  // opened the object and must stay.
  if (upgraded == Kymo::eOk)
    downgradeOpen();
  return es;
}

Kymo::ErrorStatus QorDbEntRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The entity adds only its version level; flag and offset are filed by QorImpEntRef.
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbBlockRef::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbEntRef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbEntRef::desc());
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbBlockRef::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbEntRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  return qorDxfOutVersionLevel(filer, "QorDbEntRef", kCurrentVersion,
                               [&] { return QorDbBlockRef::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbEntRef::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  return qorDxfInVersionLevel(
      filer, "QorDbEntRef", kCurrentVersion, [&] { return QorDbBlockRef::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

// ---- the guard against references asking each other ----

QorEntRefVisit::QorEntRefVisit(const QorDbEntRef* reference)
    : mRepeated(std::ranges::find(gVisiting, reference) != gVisiting.end())
{
  // The search ran before this push, so a reference doesn't find itself. With A to B to A the list
  // is A, B, and the third visit is repeated and adds nothing.
  if (!mRepeated)
    gVisiting.push_back(reference);
}

QorEntRefVisit::~QorEntRefVisit()
{
  // A repeated visit pushed nothing and must pop nothing. Popping the last entry is right only if
  // visits end in the reverse order of their start, so they have to be local variables.
  if (!mRepeated)
    gVisiting.pop_back();
}
