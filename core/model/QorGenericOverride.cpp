// QorGenericOverride.cpp - references carried by an override, and their filing.
#include "QorGenericOverride.h"

#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

// Keeps pairs of an object id and a reference kind on an override, and hands them to the owner's
// reference map when getReferences runs. The pairs lie in two parallel vectors, so whatever adds
// or drops an entry must do it in both at the same index. Adding, removing, clearing and purging
// first ask for write access, then change the vectors, then call setOwnerReferencesChanged. The
// readers collect into local vectors and move them in at the end, so a failed read leaves the old
// pairs. Purge and audit share one search for pairs whose object is gone.
KYRX_DEFINE_MEMBERS(QorGenericOverride, QorOverride, 40,
                    []() -> KyRxObject* { return new QorGenericOverride; })
QOR_CLASS_INFO(QorGenericOverride, QorOverride, gQorCoreModule, -1, -1);

namespace {
// dxfInFields tells ids from kinds by these two codes alone, so they must differ and match what
// dxfOutFields writes.
constexpr int kIdGroup = 340;
constexpr int kKindGroup = 70;
constexpr unsigned kAuditName = 13527;
constexpr unsigned kAuditFix = 13526;
// A pair takes at least an id and a kind in the native record.
constexpr std::size_t kMinPairBytes = 2 + sizeof(std::uint32_t);

bool isGone(KyDbObjectId id)
{
  return id.isNull() || id.isErased();
}
} // namespace

Kymo::ErrorStatus QorGenericOverride::copyFrom(const KyRxObject* other)
{
  const auto* source = QorGenericOverride::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The base part is copied first; if it fails, the pairs here stay as they were.
  if (auto es = QorOverride::copyFrom(other); es != Kymo::eOk)
    return es;
  mIds = source->mIds;
  mKinds = source->mKinds;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGenericOverride::addReference(KyDbObjectId id, int kind)
{
  // The search runs before write access is asked for, so a duplicate is answered without it. Both
  // parts are compared: the same id may stand once as kDisplay and once as kOwner.
  for (int i = 0; i < referenceCount(); ++i)
    if (mIds[i] == id && mKinds[i] == kind)
      return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mIds.push_back(id);
  mKinds.push_back(kind);
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGenericOverride::removeReference(KyDbObjectId id, int kind)
{
  for (int i = 0; i < referenceCount(); ++i) {
    if (mIds[i] != id || mKinds[i] != kind)
      continue;
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    // Erasing shifts the later entries down, so the loop index is stale from here on; the return
    // below keeps it from being used again.
    mIds.erase(mIds.begin() + i);
    mKinds.erase(mKinds.begin() + i);
    setOwnerReferencesChanged();
    return Kymo::eOk;
  }
  return Kymo::eKeyNotFound;
}

Kymo::ErrorStatus QorGenericOverride::clearReferences()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mIds.clear();
  mKinds.clear();
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorGenericOverride::getReferences(QorObjReferenceMap& map) const
{
  QorOverride::getReferences(map);
  for (int i = 0; i < referenceCount(); ++i) {
    // addReference and the readers accept any number as a kind. A pair with one outside the enum
    // is kept and filed but adds nothing to the map.
    switch (mKinds[i]) {
    case kDisplay:
      map.addDisplayReference(mIds[i]);
      break;
    case kLocation:
      map.addLocationReference(mIds[i]);
      break;
    case kCloned:
      map.addClonedReference(mIds[i]);
      break;
    case kClonedExceptCopy:
      map.addClonedReferenceExceptCopy(mIds[i]);
      break;
    case kOwner:
      map.addOwnerReference(mIds[i]);
      break;
    default:
      break;
    }
  }
}

std::vector<int> QorGenericOverride::goneReferences() const
{
  std::vector<int> gone;
  // Going from the end lets purgeReferences erase by these indices directly. With pairs 1 and 3 of
  // five gone the result is 3, 1: erasing 3 leaves 1 in place, whereas erasing 1 first would make
  // index 3 mean the former pair 4.
  for (int i = referenceCount() - 1; i >= 0; --i)
    if (isGone(mIds[i]))
      gone.push_back(i);
  return gone;
}

int QorGenericOverride::purgeReferences(int& count, void* arg)
{
  // A nonzero answer from the base ends the purge at once; the pairs here are not looked at in
  // that call.
  if (const int answer = QorOverride::purgeReferences(count, arg); answer != 0)
    return answer;
  const std::vector<int> gone = goneReferences();
  // Write access is asked for only when there is something to drop, so a purge that finds nothing
  // leaves the object unmodified.
  if (gone.empty() || assertWriteEnabled() != Kymo::eOk)
    return 0;
  for (int i : gone) {
    mIds.erase(mIds.begin() + i);
    mKinds.erase(mKinds.begin() + i);
  }
  setOwnerReferencesChanged();
  return Kymo::eRemoveSubObject;
}

Kymo::ErrorStatus QorGenericOverride::audit(KyDbAuditInfo* info)
{
  if (auto es = QorOverride::audit(info); es != Kymo::eOk)
    return es;
  const KyDbObject* owner = ownerObject();
  const std::vector<int> gone = goneReferences();
  if (!owner || !info || gone.empty())
    return Kymo::eOk;
  // All gone pairs share one printed message, but the found and fixed totals count each pair.
  const int count = static_cast<int>(gone.size());
  qorPrintAuditError(info, owner, qorCoreMessage(kAuditName).c_str(),
                     qorErrorStatusText(Kymo::eNullObjectId).c_str(),
                     qorCoreMessage(kAuditFix).c_str(), "");
  info->errorsFound(count);
  if (!info->fixErrors() || assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  // purgeReferences searches again, and a null id is gone by isGone's first test. If the base
  // answers first and ends that purge, the pairs remain with null ids and a later purge can drop
  // them.
  for (int i : gone)
    mIds[i] = KyDbObjectId();
  int purged = 0;
  purgeReferences(purged, nullptr);
  info->errorsFixed(count);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGenericOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorOverride::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Version, count, then id and kind in turn: qdfInFields reads in exactly this order, so a change
  // here needs a new version there.
  filer->writeInt16(kCurrentVersion);
  filer->writeInt32(referenceCount());
  for (int i = 0; i < referenceCount(); ++i) {
    filer->writeHardPointerId(mIds[i]);
    filer->writeInt16(static_cast<std::int16_t>(mKinds[i]));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGenericOverride::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorOverride::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The count is checked before the vectors are sized. A pair takes at least 6 bytes, so with 60
  // bytes left 10 pairs pass, while 11 or -1 fail with eOutOfRange. Dividing the bytes avoids a
  // product that could overflow.
  std::int32_t count = 0;
  if (auto es = filer->readInt32(&count); es != Kymo::eOk)
    return es;
  // A count the data left can't hold is damage, not a reason to allocate.
  if (count < 0 || static_cast<std::size_t>(count) > filer->bytesRemaining() / kMinPairBytes)
    return qorQdfFail(filer, Kymo::eOutOfRange);
  KyDbObjectIdArray ids(static_cast<std::size_t>(count));
  std::vector<int> kinds(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::int16_t kind = 0;
    filer->readHardPointerId(&ids[i]);
    if (auto es = filer->readInt16(&kind); es != Kymo::eOk)
      return es;
    kinds[i] = kind;
  }
  mIds = std::move(ids);
  mKinds = std::move(kinds);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGenericOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base writes, so a DXF file gets no part of this object.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorOverride::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGenericOverride", kCurrentVersion);
  for (int i = 0; i < referenceCount(); ++i) {
    filer->writeObjectId(kIdGroup, mIds[i]);
    filer->writeInt16(kKindGroup, static_cast<std::int16_t>(mKinds[i]));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGenericOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorOverride::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorGenericOverride", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbObjectIdArray ids;
  std::vector<int> kinds;
  KyDbDxfItem item;
  // The pairs end at the end of the data or at the first foreign group, which is pushed back for
  // whoever reads next. Any other read failure fails the filer.
  for (;;) {
    const Kymo::ErrorStatus es = filer->readItem(&item);
    if (es == Kymo::eEndOfFile)
      break;
    if (es != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    if (item.code == kIdGroup)
      ids.push_back(item.asObjectId());
    else if (item.code == kKindGroup)
      kinds.push_back(static_cast<int>(item.asInt()));
    else {
      filer->pushBackItem();
      break;
    }
  }
  // Ids and kinds are matched by position, not by adjacency. Three ids with two kinds give two
  // pairs and the third id is dropped; without this the vectors would differ in length and
  // referenceKind could read past the end.
  const std::size_t pairs = std::min(ids.size(), kinds.size());
  ids.resize(pairs);
  kinds.resize(pairs);
  mIds = std::move(ids);
  mKinds = std::move(kinds);
  return filer->filerStatus();
}
