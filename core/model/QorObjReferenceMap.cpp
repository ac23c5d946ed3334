// QorObjReferenceMap.cpp - reference entries and their collection from family objects.
#include "QorObjReferenceMap.h"

#include "KyDbIdMapping.h"
#include "KyDbObject.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAnchor.h"
#include "QorDbObject.h"
#include "QorGenericDbObject.h"

// Collects what a family object refers to, as entries that tell the relation graph and the clone
// operations how to treat each target. collectReferences empties the map, notes the object's id,
// turns away anchors and objects outside the family, and hands itself to the object's
// getReferences to be filled. The add methods choose kind, disposition and write-block flag,
// partly from the map's mode, and end in addReferenceInfo, where duplicates are dropped. The
// object's id must be set before path references are added, because it decides which targets are
// local.
KYRX_DEFINE_MEMBERS(QorObjReferenceInfo, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorObjReferenceMap, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorObjReferenceInfo, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorObjReferenceMap, KyRxObject, gQorCoreModule, -1, -1);

namespace {
// The kind is part of what makes an entry unique, so one target can stand in the map once for
// display and once for location.
constexpr int kDisplayRefFor = 1;
constexpr int kLocationRefFor = 3;
constexpr int kOwnedBy = 5;

// Anchors report their references through the entity they anchor.
bool isAnchor(const KyDbObject* object)
{
  // The class its own run-time record keeps, not a search by name per object.
  const KyRxClass* anchor = QorDbAnchor::desc();
  return anchor && object->isA()->isDerivedFrom(anchor);
}
} // namespace

Kymo::ErrorStatus QorObjReferenceMap::startCollecting(const KyDbObject* object)
{
  // Cleared before the anchor test, so an anchor leaves an empty map and not the entries of the
  // object before it.
  clear();
  mObjectId = object->objectId();
  return isAnchor(object) ? Kymo::eNotApplicable : Kymo::eOk;
}

Kymo::ErrorStatus QorObjReferenceMap::collectReferences(const KyDbObject* object)
{
  if (!object) {
    clear();
    return Kymo::eNullPtr;
  }
  if (auto es = startCollecting(object); es != Kymo::eOk)
    return es;
  const QorGenericDbObject family(object, true);
  if (!family.isFamilyObject())
    return Kymo::eWrongObjectType;
  family.getReferences(*this);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorObjReferenceMap::collectReferences(KyDbObjectId id)
{
  // The guard keeps the object open while its references are collected. If it can't be opened, the
  // map is left as it was.
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return object.status();
  return collectReferences(object.get());
}

Kymo::ErrorStatus QorObjReferenceMap::addDisplayReference(KyDbObjectId target)
{
  return addSwitching(target, kDisplayRefFor, QorObjReferenceInfo::kNothing, 0,
                      QorObjReferenceInfo::kKeepTarget);
}

Kymo::ErrorStatus QorObjReferenceMap::addLocationReference(KyDbObjectId target)
{
  return addSwitching(target, kLocationRefFor, QorObjReferenceInfo::kNothing, 0,
                      QorObjReferenceInfo::kKeepTarget);
}

Kymo::ErrorStatus QorObjReferenceMap::addClonedReference(KyDbObjectId target)
{
  return add(target, kDisplayRefFor, QorObjReferenceInfo::kCloneTarget, 1);
}

Kymo::ErrorStatus QorObjReferenceMap::addClonedReferenceExceptCopy(KyDbObjectId target)
{
  return addSwitching(target, kDisplayRefFor, QorObjReferenceInfo::kCloneTarget, 1,
                      QorObjReferenceInfo::kNothing);
}

Kymo::ErrorStatus QorObjReferenceMap::addOwnerReference(KyDbObjectId target)
{
  // Only a map read by a command has the owner's clone follow; the write-block flag is 1 in every
  // mode.
  const int disposition =
      mMode == kCommand ? QorObjReferenceInfo::kCloneTarget : QorObjReferenceInfo::kNothing;
  return add(target, kOwnedBy, disposition, 1);
}

bool QorObjReferenceMap::isLocalPlainTarget(const QorDbPathRefId& path) const
{
  const KyDbObjectId target = path.ref.rawId();
  // Local means in the drawing of the collected object, so the answer depends on mObjectId.
  return path.pathId.isNull() && !target.isNull() && target.database() == mObjectId.database();
}

Kymo::ErrorStatus QorObjReferenceMap::addReferencePath(const QorDbPathRefId& path)
{
  if (isLocalPlainTarget(path))
    return addOwnerReference(path.ref.rawId());
  return addReferenceInfo(std::make_unique<QorObjReferenceInfo>(path));
}

Kymo::ErrorStatus QorObjReferenceMap::addReferenceInfo(std::unique_ptr<QorObjReferenceInfo> info)
{
  if (!info)
    return Kymo::eNullPtr;
  // Made plain before the duplicate check, so it is compared by target and kind. The kind is kept:
  // a bare path entry becomes target T with kind -1, which is distinct from T with kind 5 added by
  // addOwnerReference.
  if (info->targetId().isNull() && isLocalPlainTarget(info->pathReference()))
    info->makePlain(info->pathReference().ref.rawId());
  if (!info->targetId().isNull()) {
    // The first entry wins whole, with its disposition. After addDisplayReference(T),
    // addClonedReference(T) has the same kind 1 and is dropped, so T keeps disposition 0 and is
    // not cloned along; the order of the calls matters.
    if (!mPlainKeys.emplace(info->targetId(), info->kind()).second)
      return Kymo::eOk;
  } else {
    // Path entries have no target id for the key set, so they are compared one by one, by path
    // alone and whatever their kind.
    for (const auto& present : mInfos)
      if (present->isEqual(*info))
        return Kymo::eOk;
  }
  mInfos.push_back(std::move(info));
  return Kymo::eOk;
}

int QorObjReferenceMap::cloneDisposition(KyDbObjectId target, int& value) const
{
  if (mMode != kDeepClone || !mIdMapping)
    return QorObjReferenceInfo::kKeepTarget;
  value = mIdMapping->deepCloneContext();
  if (value != KyDb::kDcObjects)
    return 0;
  KyDbOpenGuard<KyDbObject> object(target, KyDbOpenMode::eForRead);
  if (!object)
    return 0;
  // Without a clone owner no target counts as owned, and the value is kKeepTarget.
  const bool owned = mCloneOwner && object->ownerId() == mCloneOwner->objectId();
  value = owned ? QorObjReferenceInfo::kNothing : QorObjReferenceInfo::kKeepTarget;
  return 0;
}

Kymo::ErrorStatus QorObjReferenceMap::addSwitching(KyDbObjectId target, int kind, int disposition,
                                                   int wblockClone, int switchTo)
{
  if (mMode == kDeepClone && !target.isNull()) {
    // No disposition is -1, so nothing switches unless cloneDisposition has filled the value.
    int value = -1;
    if (cloneDisposition(target, value) == 0 && value == switchTo)
      disposition = switchTo;
  }
  return add(target, kind, disposition, wblockClone);
}

Kymo::ErrorStatus QorObjReferenceMap::add(KyDbObjectId target, int kind, int disposition,
                                          int wblockClone)
{
  // Refused here because an entry with a null target would pass for a path reference.
  if (target.isNull())
    return Kymo::eNullObjectId;
  return addReferenceInfo(
      std::make_unique<QorObjReferenceInfo>(target, kind, disposition, wblockClone));
}
