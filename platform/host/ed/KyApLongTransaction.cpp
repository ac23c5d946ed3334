// KyApLongTransaction.cpp - check-out by a deep clone into the target
// block, check-in by copying each copy's filed state back onto its object.
#include "KyApLongTransaction.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"

KYRX_DEFINE_MEMBERS(KyDbLongTransaction, KyDbObject, 0,
                    []() -> KyRxObject* { return new KyDbLongTransaction; })

int KyDbLongTransaction::type() const
{
  return 0;
}

KyDbObjectId KyDbLongTransaction::originBlock() const
{
  return mOrigin;
}

KyDbObjectId KyDbLongTransaction::destinationBlock() const
{
  return mDestination;
}

bool KyDbLongTransaction::workSetHas(KyDbObjectId id, bool includingCopies) const
{
  for (const auto& [original, copy] : mWorkSet)
    if (original == id || (includingCopies && copy == id))
      return true;
  return false;
}

const std::vector<std::pair<KyDbObjectId, KyDbObjectId>>& KyDbLongTransaction::workSet() const
{
  return mWorkSet;
}

Kymo::ErrorStatus KyDbLongTransaction::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int32_t count = 0;
  filer->readSoftPointerId(&mOrigin);
  filer->readSoftPointerId(&mDestination);
  filer->readInt32(&count);
  // Each pair takes at least two ids' bytes: a count past what is left is damage.
  if (count < 0 || std::size_t(count) > filer->bytesRemaining() / 2)
    return Kymo::eInvalidInput;
  mWorkSet.assign(std::size_t(count), {});
  for (auto& [original, copy] : mWorkSet) {
    filer->readSoftPointerId(&original);
    filer->readSoftPointerId(&copy);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLongTransaction::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSoftPointerId(mOrigin);
  filer->writeSoftPointerId(mDestination);
  filer->writeInt32(std::int32_t(mWorkSet.size()));
  for (const auto& [original, copy] : mWorkSet) {
    filer->writeSoftPointerId(original);
    filer->writeSoftPointerId(copy);
  }
  return filer->filerStatus();
}

namespace {

const KyApDocument* documentOf(const KyDbDatabase* database)
{
  const KyApDocManager* documents = kyDocManagerPtr();
  return documents && database ? documents->document(database) : nullptr;
}

/// The origin block: the one owner all objects share.
Kymo::ErrorStatus commonOwner(const KyDbObjectIdArray& ids, KyDbObjectId& owner)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      return object.status();
    if (!owner.isNull() && object->ownerId() != owner)
      return Kymo::eInvalidInput;
    owner = object->ownerId();
  }
  return Kymo::eOk;
}

/// Gives the object the copy's filed state, keeping its own owner; ids the
/// copy holds of other copies become their objects'.
Kymo::ErrorStatus copyBack(KyDbObjectId originalId, KyDbObjectId copyId,
                           const KyDbIdMapping& toOriginals)
{
  KyDbOpenGuard<KyDbObject> copy(copyId, KyDbOpenMode::eForRead);
  if (!copy)
    return copy.status() == Kymo::eWasErased ? Kymo::eOk : copy.status();
  KyDbOpenGuard<KyDbObject> original(originalId, KyDbOpenMode::eForWrite);
  if (!original)
    return original.status();
  if (copy->isA() != original->isA())
    return Kymo::eWrongObjectType;
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, original->database());
  if (auto es = copy->qdfOutFields(&filer); es != Kymo::eOk)
    return es;
  filer.rewind();
  const KyDbObjectId owner = original->ownerId();
  if (auto es = original->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = original->qdfInFields(&filer); es != Kymo::eOk)
    return es;
  original->setOwnerId(owner);
  return original->swapReferences(toOriginals);
}

} // namespace

Kymo::ErrorStatus KyApLongTransactionManager::checkOut(KyDbObjectId& transactionId,
                                                       const KyDbObjectIdArray& ids,
                                                       KyDbObjectId owner, KyDbIdMapping& errorMap,
                                                       KyDbObjectId)
{
  transactionId = KyDbObjectId();
  if (ids.empty() || owner.isNull())
    return Kymo::eInvalidInput;
  KyDbDatabase* database = owner.database();
  for (KyDbObjectId id : ids)
    if (id.database() != database)
      return Kymo::eWrongDatabase;
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(owner, KyDbOpenMode::eForRead); !block)
    return block.status() == Kymo::eWrongObjectType ? Kymo::eOwnerNotBlockRecord : block.status();
  const KyApDocument* document = documentOf(database);
  if (!currentLongTransactionFor(document).isNull())
    return Kymo::eDuplicateKey;
  KyDbObjectId origin;
  if (auto es = commonOwner(ids, origin); es != Kymo::eOk)
    return es;
  if (auto es = database->deepCloneObjects(ids, owner, errorMap); es != Kymo::eOk)
    return es;
  auto transaction = std::make_unique<KyDbLongTransaction>();
  transaction->mOrigin = origin;
  transaction->mDestination = owner;
  for (const KyDbIdPair& pair : errorMap.pairs())
    if (pair.isCloned())
      transaction->mWorkSet.emplace_back(pair.key(), pair.value());
  if (auto es = database->addObject(std::move(transaction), transactionId); es != Kymo::eOk)
    return es;
  mCurrent[document] = transactionId;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyApLongTransactionManager::checkIn(KyDbObjectId transactionId,
                                                      KyDbIdMapping& errorMap, bool keepObjects)
{
  if (transactionId.isNull())
    return Kymo::eNullObjectId;
  KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForWrite);
  if (!transaction)
    return Kymo::eInvalidInput;
  KyDbIdMapping toOriginals(transaction->database(), KyDb::kDcCopy);
  for (const auto& [original, copy] : transaction->workSet())
    toOriginals.assign(KyDbIdPair(copy, original, false));
  for (const auto& [original, copy] : transaction->workSet()) {
    if (auto es = copyBack(original, copy, toOriginals); es != Kymo::eOk) {
      errorMap.assign(KyDbIdPair(original, copy, false));
      return es;
    }
  }
  if (!keepObjects)
    for (const auto& [original, copy] : transaction->workSet())
      if (KyDbOpenGuard<KyDbObject> made(copy, KyDbOpenMode::eForWrite); made)
        made->erase();
  std::erase_if(mCurrent, [&](const auto& entry) { return entry.second == transactionId; });
  return transaction->erase();
}

KyDbObjectId
KyApLongTransactionManager::currentLongTransactionFor(const KyApDocument* document) const
{
  const auto found = mCurrent.find(document);
  if (found == mCurrent.end())
    return {};
  // A transaction of a drawing the document no longer shows is no longer current.
  KyDbOpenGuard<KyDbLongTransaction> transaction(found->second, KyDbOpenMode::eForRead);
  return transaction && documentOf(transaction->database()) == document ? found->second
                                                                        : KyDbObjectId();
}

KyApLongTransactionManager* kyapLongTransactionManagerPtr()
{
  // The class joins the drawing classes once they are all there: at first use.
  if (!kyrxFindClass("KyDbLongTransaction")) {
    KyDbLongTransaction::rxInit();
    kyrxBuildClassHierarchy();
  }
  static KyApLongTransactionManager manager;
  return &manager;
}
