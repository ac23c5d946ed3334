// QorDbAnchorToRef.cpp - the anchor to references.
#include "QorDbAnchorToRef.h"

#include <algorithm>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "QorAppEditorServices.h"
#include "QorAuditReporter.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbBlockRefPath.h"
#include "QorDbRefContext.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorModelerDiagnostics.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

namespace {
// Keeps the ordered list of targets that an anchored entity depends on, and edits, queries, audits
// and files it. The add, remove, set and replace methods check write access first, change
// `mReferences`, then tell the owner that its references changed. The first entry has a special
// role: `openReference` opens it, and `transformBy` lets it decide whether the entity moves. Moves
// end in `setLocation`. The database class at the end holds an implementation object with the list
// and adds just a version level to what its base class files.
constexpr unsigned kAnchorToRefClassIdText = 13278;
constexpr unsigned kTargetLabel = 14144;
constexpr unsigned kGonePathText = 14356;
constexpr unsigned kDroppedText = 14357;
constexpr std::int16_t kAnchorToRefVersion = 40;
// The last version whose entries are a plain object id and a type. `readEntries` tests for greater
// than this, so version 30 is read as pairs and version 40 as path references.
constexpr std::int16_t kLastPairVersion = 30;
constexpr int kTargetGroup = 345;
constexpr int kTypeGroup = 65;

bool contains(const KyDbObjectIdArray& ids, KyDbObjectId id)
{
  return std::ranges::find(ids, id) != ids.end();
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpAnchorToRef, QorImpAnchor, kAnchorToRefVersion,
                    []() -> KyRxObject* { return new QorImpAnchorToRef; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorToRef, QorDbAnchor, 21, 0, 129, []() -> KyRxObject* { return new QorDbAnchorToRef; },
    "QOR_ANCHOR_TO_REF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorToRef, QorImpAnchor, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorToRef, QorDbAnchor, gQorCoreModule, -1, -1);

bool QorImpAnchorToRef::isKnownVersion(std::int16_t version)
{
  // The numbers are not a range: 10 or 35 is unknown although it lies between known ones. A new
  // format needs its number added here as well as in the version constant.
  return version == 1 || version == 20 || version == 30 || version == 40;
}

// ---- the list ----

std::vector<QorAnchorReference>::const_iterator
QorImpAnchorToRef::find(const QorDbPathRefId& target) const
{
  return std::ranges::find_if(
      mReferences, [&](const QorAnchorReference& entry) { return entry.target == target; });
}

void QorImpAnchorToRef::addReference(const QorDbPathRefId& target, int relationType)
{
  // A duplicate returns before write access is asked for, so adding a known target needs no write
  // mode and sends no notification. Adding A with type 1 and then A with type 2 leaves one entry
  // of type 1. A refused write is silent too, as the method returns nothing.
  if (find(target) != mReferences.end() || assertWriteEnabled() != Kymo::eOk)
    return;
  mReferences.push_back({target, relationType});
  setOwnerReferencesChanged();
}

void QorImpAnchorToRef::addReference(KyDbObjectId target, int relationType)
{
  addReference(QorDbPathRefId(target), relationType);
}

void QorImpAnchorToRef::removeReference(const QorDbPathRefId& target)
{
  const auto found = find(target);
  // Removing a target that isn't listed does nothing and needs no write access.
  if (found == mReferences.end() || assertWriteEnabled() != Kymo::eOk)
    return;
  mReferences.erase(found);
  setOwnerReferencesChanged();
}

void QorImpAnchorToRef::removeReference(KyDbObjectId target)
{
  removeReference(QorDbPathRefId(target));
}

void QorImpAnchorToRef::removeAllReferences()
{
  if (assertWriteEnabled() != Kymo::eOk)
    return;
  mReferences.clear();
  setOwnerReferencesChanged();
}

Kymo::ErrorStatus QorImpAnchorToRef::replacePath(KyDbObjectId from, KyDbObjectId to)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (QorAnchorReference& entry : mReferences)
    if (entry.target.pathId == from)
      entry.target.pathId = to;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorToRef::setReference(const QorDbPathRefId& target, int relationType)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The new entry is built before the old ones go, so `target` may refer to an element of the
  // current list.
  mReferences.assign(1, {target, relationType});
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorToRef::setReference(KyDbObjectId target, int relationType)
{
  return setReference(QorDbPathRefId(target), relationType);
}

Kymo::ErrorStatus QorImpAnchorToRef::getReference(int index, QorDbPathRefId& target,
                                                  int& relationType) const
{
  // Valid indexes run from 0 to the count less one. `referenceCount` is virtual while the element
  // is taken from `mReferences`, so an override must not report more than the list holds.
  if (index < 0 || index >= referenceCount())
    return Kymo::eInvalidInput;
  target = mReferences[index].target;
  relationType = mReferences[index].relationType;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorToRef::getReference(int index, KyDbObjectId& target,
                                                  int& relationType) const
{
  if (index < 0 || index >= referenceCount())
    return Kymo::eInvalidInput;
  // Gives the object id alone. A caller that needs to know the path the target is seen through
  // must use the overload with `QorDbPathRefId`.
  target = mReferences[index].target.ref.objectId();
  relationType = mReferences[index].relationType;
  return Kymo::eOk;
}

bool QorImpAnchorToRef::hasReference(const QorDbPathRefId& target, int& relationType) const
{
  const auto found = find(target);
  // On false, `relationType` keeps the caller's value.
  if (found == mReferences.end())
    return false;
  relationType = found->relationType;
  return true;
}

bool QorImpAnchorToRef::hasReference(KyDbObjectId target, int& relationType) const
{
  return hasReference(QorDbPathRefId(target), relationType);
}

KyDbObjectId QorImpAnchorToRef::firstReferenceId() const
{
  return mReferences.empty() ? KyDbObjectId() : mReferences.front().target.ref.objectId();
}

void QorImpAnchorToRef::firstReference(KyDbObjectId& target, int& relationType) const
{
  target = firstReferenceId();
  relationType = mReferences.empty() ? -1 : mReferences.front().relationType;
}

void QorImpAnchorToRef::firstReference(QorDbPathRefId& target, int& relationType) const
{
  if (mReferences.empty()) {
    target = QorDbPathRefId();
    relationType = -1;
    return;
  }
  target = mReferences.front().target;
  relationType = mReferences.front().relationType;
}

namespace {
template <class... Args> void diagnose(unsigned id, const Args&... args)
{
  // The texts appear only while geometry diagnostics are switched on; otherwise a null from
  // `openReference` comes without a reason.
  if (qorGeometryDiagnostics())
    qorPrintMessage("QorCore40", id, args...);
}
} // namespace

KyDbObject* QorImpAnchorToRef::openReference() const
{
  KyDbObject* object = nullptr;
  const Kymo::ErrorStatus es =
      kyDbOpenObject(object, firstReferenceId(), KyDbOpenMode::eForRead, true);
  // No reference at all, an erased target and other failures each get a message of their own, but
  // the caller sees null for all of them.
  if (es == Kymo::eNullObjectId) {
    diagnose(14023);
    return nullptr;
  }
  if (es == Kymo::eWasErased || es == Kymo::ePermanentlyErased) {
    diagnose(14022);
    return nullptr;
  }
  if (es != Kymo::eOk) {
    diagnose(14024, qorErrorStatusText(es));
    return nullptr;
  }
  // A proxy stands for an object this host can't work with.
  if (KyDbProxyObject::cast(object) || KyDbProxyEntity::cast(object)) {
    // The caller gets null and so can't close the proxy; left open here, it would stay open.
    object->close();
    diagnose(14021);
    return nullptr;
  }
  return object;
}

Kymo::ErrorStatus QorImpAnchorToRef::mirror(bool, KyDbEntity*, const KyGeMatrix3d&)
{
  return Kymo::eOk;
}

// ---- placement ----

Kymo::ErrorStatus QorImpAnchorToRef::moveBy(const KyGeVector3d& offset, QorEcsData& ecs)
{
  // A zero offset ends here without `setLocation`, so nothing is worked out again for a move that
  // changes nothing.
  if (offset.isZeroLength())
    return Kymo::eOk;
  return setLocation(ecs.location + offset, ecs);
}

Kymo::ErrorStatus QorImpAnchorToRef::moveInPlane(const KyGeVector3d& offset, QorEcsData& ecs)
{
  // The plane is the world XY plane: an offset of (3, 4, 5) moves the entity by (3, 4, 0).
  return moveBy(KyGeVector3d(offset.x, offset.y, 0), ecs);
}

Kymo::ErrorStatus QorImpAnchorToRef::moveAlongNormal(double distance, QorEcsData& ecs)
{
  return moveBy(KyGeVector3d(0, 0, distance), ecs);
}

bool QorImpAnchorToRef::targetTakesPart() const
{
  const KyDbObjectId target = firstReferenceId();
  KyDbDatabase* database = target.database();
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(database) : nullptr;
  // Without core services or family data nothing can tell whether the target moves. The answer is
  // then true, which makes `transformBy` leave the entity where it is.
  if (!packet)
    return true;
  // Starts as the target itself, so an id that `sourceOfClone` leaves alone is still checked
  // against the selection.
  KyDbObjectId source = target;
  services->sourceOfClone(target, source);
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // The selection is asked about the source, because during a copy the user has selected the
  // original and not its clone. The two clone lists are asked about the target itself.
  // `binary_search` needs `m_lastClonedIds` to be sorted; `m_extraClonedIds` is searched from end
  // to end and may be in any order.
  return (editor && editor->isInCurrentSelection(source, database)) ||
         std::ranges::binary_search(packet->m_lastClonedIds, target) ||
         contains(packet->m_extraClonedIds, target);
}

Kymo::ErrorStatus QorImpAnchorToRef::transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  // A target that moves in the same operation carries the entity along.
  if (targetTakesPart())
    return Kymo::eOk;
  // Only the location goes through the matrix here. With a shift of (5, 0, 0) an entity at (1, 0,
  // 0) is sent to (6, 0, 0), while a target that takes part leaves it at (1, 0, 0). Targets after
  // the first have no say.
  return setLocation(KyGePoint3d(ecs.location).transformBy(matrix), ecs);
}

// ---- references, description, copy ----

void QorImpAnchorToRef::getReferences(QorObjReferenceMap& map) const
{
  QorImpAnchor::getReferences(map);
  for (const QorAnchorReference& entry : mReferences)
    map.addReferencePath(entry.target);
}

void QorImpAnchorToRef::describe(QorDesc& list) const
{
  QorImpAnchor::describe(list);
  for (const QorAnchorReference& entry : mReferences)
    list.addEntity(qorCoreMessage(kTargetLabel), entry.target.ref.objectId());
}

namespace {
/// The reference is seen through a path that no longer opens.
bool throughGonePath(const QorAnchorReference& entry)
{
  // A null path id means the target is seen directly, so there is no path that could be gone.
  if (entry.target.pathId.isNull())
    return false;
  QorDbBlockRefPath* path = nullptr;
  // Whatever the reason, a path that fails to open counts as gone, not just an erased one.
  if (QorDbBlockRefPath::open(path, entry.target.pathId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return true;
  path->close();
  return false;
}
} // namespace

int QorImpAnchorToRef::auditReferences(KyDbAuditInfo* info, KyDbObject* owner)
{
  // The host audits every object twice; one finding is enough.
  if (info && info->pass() != 1)
    return 0;
  const auto broken = static_cast<int>(std::ranges::count_if(mReferences, throughGonePath));
  if (broken == 0)
    return 0;
  QorAuditReporter reporter(info, owner ? owner->database() : nullptr, info == nullptr);
  reporter.errorsFound(broken);
  // Write access is asked for only when errors are to be fixed; if it is refused, the finding is
  // reported as unfixed.
  const bool fix = reporter.fixErrors() && assertWriteEnabled() == Kymo::eOk;
  const std::string handle = owner ? owner->objectId().handle().text() : std::string();
  reporter.report(qorCoreMessage(kGonePathText, handle), owner ? owner->objectId() : KyDbObjectId(),
                  2, fix ? qorCoreMessage(kDroppedText) : std::string());
  // Leaves before the list is touched, so the broken entries stay and a later audit can find them
  // again.
  if (!fix)
    return 3;
  std::erase_if(mReferences, throughGonePath);
  setOwnerReferencesChanged();
  reporter.errorsFixed(broken);
  // With three references, one of them broken, a fixing audit returns 1; with all three broken it
  // returns 2. The early returns give 0 when there is nothing to report and 3 when nothing was
  // fixed.
  return mReferences.empty() ? 2 : 1;
}

Kymo::ErrorStatus QorImpAnchorToRef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpAnchor::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpAnchorToRef::cast(other);
  // The base part has already been copied when an object of another class is refused here; the
  // references are still the old ones.
  if (!source)
    return Kymo::eInvalidInput;
  mReferences = source->mReferences;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

// ---- filing ----

Kymo::ErrorStatus QorImpAnchorToRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpAnchor::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Version, count, then target and type for each entry: `qdfInFields` and `readEntries` take them
  // back in this order, so a change here needs a new version and a branch there.
  filer->writeInt16(kAnchorToRefVersion);
  filer->writeUInt32(static_cast<std::uint32_t>(mReferences.size()));
  for (const QorAnchorReference& entry : mReferences) {
    entry.target.qdfOutFields(filer, ownerObject(), kQorSoftPointer);
    // The type is kept in 32 bits but filed in 16, so only values from -32768 to 32767 come back
    // unchanged.
    filer->writeInt16(static_cast<std::int16_t>(entry.relationType));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorToRef::readEntries(KyDbQdfFiler* filer, std::int16_t version)
{
  // Each entry takes at least a flags byte and its type; counts beyond the data are damage.
  std::uint32_t count = 0;
  if (auto es = filer->readCount(&count, 3); es != Kymo::eOk)
    return es;
  // Entries are gathered apart from `mReferences`, so a read that fails midway leaves the old list
  // whole.
  std::vector<QorAnchorReference> read;
  read.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    QorAnchorReference entry;
    std::int16_t type = 0;
    if (version > kLastPairVersion) {
      if (auto es = entry.target.qdfInFields(filer, ownerObject(), kQorSoftPointer);
          es != Kymo::eOk)
        return qorQdfFail(filer, es, "an anchor reference could not be read");
      filer->readInt16(&type);
    } else {
      KyDbObjectId id;
      filer->readHardPointerId(&id);
      filer->readInt16(&type);
      // The type has been read by now, so skipping a null id keeps the filer in step with the next
      // pair.
      if (id.isNull())
        continue;
      entry.target.ref.setRawId(id);
    }
    if (filer->filerStatus() != Kymo::eOk)
      return filer->filerStatus();
    entry.relationType = type;
    read.push_back(std::move(entry));
  }
  // Old and new entries are matched by position, up to the shorter list. This must come before the
  // move below, which discards the old entries.
  for (std::size_t i = 0; i < read.size() && i < mReferences.size(); ++i)
    QorDbRefPlaceholderContext::carryReference(mReferences[i].target.ref, read[i].target.ref);
  mReferences = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorToRef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpAnchor::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kAnchorToRefVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  if (auto es = readEntries(filer, version); es != Kymo::eOk)
    return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorToRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  // File filers are turned away before anything is written; `dxfInFields` refuses them likewise.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpAnchor::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpAnchorToRef", kAnchorToRefVersion);
  for (const QorAnchorReference& entry : mReferences) {
    // Only the object id goes out, not the path, so what `dxfInFields` reads back is a direct
    // reference.
    const KyDbObjectId id = entry.target.ref.objectId();
    if (id.isNull())
      continue;
    filer->writeObjectId(kTargetGroup, id);
    filer->writeInt16(kTypeGroup, static_cast<std::int16_t>(entry.relationType));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorToRef::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpAnchor::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kAnchorToRefVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpAnchorToRef", kAnchorToRefVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  setOwnerReferencesChanged();
  // Unlike `readEntries`, this empties the list before reading, so a failure further on leaves no
  // references.
  mReferences.clear();
  KyDbObjectIdArray ids;
  std::vector<int> types;
  KyDbDxfItem item;
  while (filer->nextInSubclass(&item)) {
    // Ids and types are collected in two lists and paired by position afterwards, so the n-th type
    // belongs to the n-th id however the groups are interleaved.
    if (item.code == kTargetGroup) {
      ids.push_back(item.asObjectId());
    } else if (item.code == kTypeGroup) {
      types.push_back(static_cast<int>(item.asInt()));
    } else {
      // An item of another group belongs to a later reader and is handed back, or that reader
      // would miss it.
      filer->pushBackItem();
      break;
    }
  }
  if (filer->filerStatus() != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  // Three ids with two types give two entries at most. A null id is passed over together with its
  // type, and `addReference` drops repeated targets.
  for (std::size_t i = 0; i < std::min(ids.size(), types.size()); ++i)
    if (!ids[i].isNull())
      addReference(ids[i], types[i]);
  return Kymo::eOk;
}

// ---- the database anchor to references ----

QorDbAnchorToRef::QorDbAnchorToRef() : QorDbAnchor(true)
{
  // The base is told to make no implementation object, so this one must be set before `refImp` is
  // used. Derived classes use the protected constructor and set their own.
  setImp(std::make_unique<QorImpAnchorToRef>());
}

Kymo::ErrorStatus QorDbAnchorToRef::getClassID(GUID& classId) const
{
  // Static, so the cached id is shared by all objects of the class and outlives each call.
  static GUID cached{};
  return qorCachedClassId(cached, kAnchorToRefClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorToRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kAnchorToRefVersion,
                               [&] { return QorDbAnchor::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbAnchorToRef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  return qorQdfInVersionLevel(
      filer, kAnchorToRefVersion, [&] { return QorDbAnchor::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbAnchorToRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbAnchorToRef", kAnchorToRefVersion,
                               [&] { return QorDbAnchor::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbAnchorToRef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbAnchorToRef", kAnchorToRefVersion,
      [&] { return QorDbAnchor::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbAnchorToRef::eraseAnchoredObject(KyDbEntity* entity)
{
  if (!entity)
    return Kymo::eInvalidInput;
  // Noted before the upgrade, since afterwards the entity is open for write either way.
  const bool wasRead = !entity->isWriteEnabled();
  // An entity already open for write is as good as an upgraded one; other failures end here with
  // nothing erased.
  if (auto es = entity->upgradeOpen(); es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
    return es;
  const Kymo::ErrorStatus es = entity->erase();
  // Done before the status is looked at, so the open mode is restored even when the erase failed.
  if (wasRead)
    entity->downgradeOpen();
  if (es != Kymo::eOk)
    return es;
  // An entity erased under a grip stretch must not stay in the grip selection.
  QorAppEditorServices* services = QorCoreServices::editorServices();
  KyDbDatabase* database = entity->database();
  // Outside a grip stretch, or without editor services, there is no grip selection to tidy and the
  // erase alone is the result.
  if (!services || !services->isGripStretching(database))
    return Kymo::eOk;
  if (services->isInCurrentSelection(entity->objectId(), database))
    services->clearGripSelectionAtEnd(database);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorToRef::open(QorDbAnchorToRef*& anchor, KyDbObjectId id,
                                         KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

Kymo::ErrorStatus QorDbAnchorToRef::openInTransaction(QorDbAnchorToRef*& anchor, KyDbObjectId id,
                                                      KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(anchor, id, mode, openErased);
}
