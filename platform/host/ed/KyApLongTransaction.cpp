// KyApLongTransaction.cpp - check-out by a deep clone into the target
// block, check-in by copying each copy's filed state back onto its object.
#include "KyApLongTransaction.h"

#include <algorithm>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"

// Lets a set of objects be edited as clones in another block and then written back. checkOut
// clones the objects into the destination block and files a transaction holding the (original,
// copy) pairs; checkIn walks those pairs to copy each state back, clones added objects into the
// origin block and erases the transaction, while abortLongTransaction drops it without touching
// the originals. The pair list drives all of this: a null original marks an object added after
// check-out. The manager's mCurrent map allows one open transaction per document, and reactors are
// told around each stage.
KYRX_DEFINE_MEMBERS(KyDbLongTransaction, KyDbObject, 0,
                    []() -> KyRxObject* { return new KyDbLongTransaction; })
KYRX_DEFINE_MEMBERS(KyApLongTransactionReactor, KyRxObject, 0, nullptr)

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

// An object put in by addToWorkSet has no original, so it is found only with `includingCopies`.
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

// Records an object created while the transaction is open, which check-in will clone into the
// origin block. The id must belong to the same database as this transaction, which must itself
// already be in one. An id already present on either side of a pair is accepted without a second
// entry.
Kymo::ErrorStatus KyDbLongTransaction::addToWorkSet(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (!database() || id.database() != database())
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Filed as a pair like the others, so drawings keep their format.
  if (!workSetHas(id, true))
    mWorkSet.emplace_back(KyDbObjectId(), id);
  return Kymo::eOk;
}

Kymo::ErrorStatus
KyDbLongTransaction::newWorkSetIterator(std::unique_ptr<KyDbLongTransWorkSetIterator>& iterator,
                                        bool, bool includeSecondary) const
{
  iterator = std::make_unique<KyDbLongTransWorkSetIterator>(*this, includeSecondary);
  return Kymo::eOk;
}

// Takes a snapshot of the ids, so objects added to the work set later are not visited. Copies come
// first and secondary objects after them, with mPrimaries as the boundary: two pairs and one
// secondary object give three ids and mPrimaries 2, so the walk ends at index 2 without
// secondaries and at 3 with them.
KyDbLongTransWorkSetIterator::KyDbLongTransWorkSetIterator(const KyDbLongTransaction& transaction,
                                                           bool includeSecondary)
    : mSecondaryToo(includeSecondary)
{
  for (const auto& [original, copy] : transaction.workSet())
    mIds.push_back(copy);
  mPrimaries = mIds.size();
  mIds.insert(mIds.end(), transaction.secondaryObjects().begin(),
              transaction.secondaryObjects().end());
}

void KyDbLongTransWorkSetIterator::start(bool, bool includeSecondary)
{
  // Secondaries asked for at construction stay included; a restart can add them but not take them
  // away.
  mSecondaryToo = mSecondaryToo || includeSecondary;
  mAt = 0;
}

bool KyDbLongTransWorkSetIterator::done() const
{
  return mAt >= (mSecondaryToo ? mIds.size() : mPrimaries);
}

void KyDbLongTransWorkSetIterator::step()
{
  ++mAt;
}

KyDbObjectId KyDbLongTransWorkSetIterator::objectId() const
{
  // Past the end this gives a null id rather than reading beyond mIds.
  return done() ? KyDbObjectId() : mIds[mAt];
}

bool KyDbLongTransWorkSetIterator::curObjectIsPrimary() const
{
  return mAt < mPrimaries;
}

bool KyDbLongTransWorkSetIterator::curObjectIsErased() const
{
  return objectId().isErased();
}

// Reads the fields in exactly the order qdfOutFields writes them; a change to one needs the same
// change in the other.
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

// Null when there is no manager, no database, or no document holding the database.
const KyApDocument* documentOf(const KyDbDatabase* database)
{
  const KyApDocManager* documents = kyDocManagerPtr();
  return documents && database ? documents->document(database) : nullptr;
}

/// The origin block: the one owner all objects share.
Kymo::ErrorStatus commonOwner(const KyDbObjectIdArray& ids, KyDbObjectId& owner)
{
  // The first object sets `owner` when the caller passes it null, and each later one must match
  // it. An id that can't be opened ends the check with its open status.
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
  // A copy erased during the edit is not an error: its original simply keeps the state it had.
  if (!copy)
    return copy.status() == Kymo::eWasErased ? Kymo::eOk : copy.status();
  KyDbOpenGuard<KyDbObject> original(originalId, KyDbOpenMode::eForWrite);
  if (!original)
    return original.status();
  // Filed fields are read back by position, so both objects must be of the same class for the data
  // to make sense.
  if (copy->isA() != original->isA())
    return Kymo::eWrongObjectType;
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, original->database());
  if (auto es = copy->qdfOutFields(&filer); es != Kymo::eOk)
    return es;
  filer.rewind();
  // Saved first because qdfInFields overwrites the owner with the copy's, the destination block;
  // setOwnerId below puts the original back under its own block.
  const KyDbObjectId owner = original->ownerId();
  if (auto es = original->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = original->qdfInFields(&filer); es != Kymo::eOk)
    return es;
  original->setOwnerId(owner);
  // If copy A2 refers to copy B2, the original A now holds B2's id as well; this turns it into
  // B's.
  return original->swapReferences(toOriginals);
}

/// Copies the objects added while the transaction was open (and not erased
/// since) into the origin block.
Kymo::ErrorStatus copyAddedToOrigin(const KyDbLongTransaction& transaction)
{
  KyDbObjectIdArray added;
  // Pairs with an original are skipped here, since copyBack has already handled them.
  for (const auto& [original, object] : transaction.workSet())
    if (original.isNull() && object.isValid() && !object.isErased())
      added.push_back(object);
  if (added.empty())
    return Kymo::eOk;
  KyDbIdMapping copies(transaction.database(), KyDb::kDcCopy);
  return transaction.database()->deepCloneObjects(added, transaction.originBlock(), copies);
}

// Covers added objects as well as clones, as both stand second in their pairs. One already erased
// doesn't open for writing and is passed over.
void eraseCopies(const KyDbLongTransaction& transaction, bool keepObjects)
{
  if (keepObjects)
    return;
  for (const auto& [original, copy] : transaction.workSet())
    if (KyDbOpenGuard<KyDbObject> made(copy, KyDbOpenMode::eForWrite); made)
      made->erase();
}

} // namespace

Kymo::ErrorStatus KyApLongTransactionManager::checkOut(KyDbObjectId& transactionId,
                                                       const KyDbObjectIdArray& ids,
                                                       KyDbObjectId owner, KyDbIdMapping& errorMap,
                                                       KyDbObjectId)
{
  // Cleared first, so a refused check-out doesn't leave the caller with an old id.
  transactionId = KyDbObjectId();
  if (ids.empty() || owner.isNull())
    return Kymo::eInvalidInput;
  KyDbDatabase* database = owner.database();
  for (KyDbObjectId id : ids)
    if (id.database() != database)
      return Kymo::eWrongDatabase;
  // The guard lives only for this test, so the block is closed again before the cloning adds to
  // it.
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(owner, KyDbOpenMode::eForRead); !block)
    return block.status() == Kymo::eWrongObjectType ? Kymo::eOwnerNotBlockRecord : block.status();
  const KyApDocument* document = documentOf(database);
  // A document holds one open transaction at a time; it must be checked in or aborted before the
  // next check-out.
  if (!currentLongTransactionFor(document).isNull())
    return Kymo::eDuplicateKey;
  KyDbObjectId origin;
  if (auto es = commonOwner(ids, origin); es != Kymo::eOk)
    return es;
  auto transaction = std::make_unique<KyDbLongTransaction>();
  transaction->mOrigin = origin;
  transaction->mDestination = owner;
  KyDbObjectIdArray list = ids;
  fire([&](KyApLongTransactionReactor& r) { r.beginCheckOut(*transaction, list); });
  // What reactors add beyond the origin block's objects comes along uncopied.
  KyDbObjectIdArray copied;
  // Sorts the list after the reactors have seen it: objects owned by the origin block are cloned,
  // while the rest, including ids that don't open, are kept once each as secondary.
  for (KyDbObjectId id : list) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (object && object->ownerId() == origin)
      copied.push_back(id);
    else if (std::ranges::find(transaction->mSecondary, id) == transaction->mSecondary.end())
      transaction->mSecondary.push_back(id);
  }
  if (auto es = database->deepCloneObjects(copied, owner, errorMap); es != Kymo::eOk)
    return es;
  // `errorMap` doubles as the clone mapping, and its cloned pairs become the work set that
  // check-in relies on.
  for (const KyDbIdPair& pair : errorMap.pairs())
    if (pair.isCloned())
      transaction->mWorkSet.emplace_back(pair.key(), pair.value());
  if (auto es = database->addObject(std::move(transaction), transactionId); es != Kymo::eOk)
    return es;
  // Recorded before endCheckOut is fired, so a reactor asking for the current transaction already
  // gets this one. The pointer was moved into the database, hence the reopening by id.
  mCurrent[document] = transactionId;
  if (KyDbOpenGuard<KyDbLongTransaction> made(transactionId, KyDbOpenMode::eForRead); made)
    fire([&](KyApLongTransactionReactor& r) { r.endCheckOut(*made); });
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
  fire([&](KyApLongTransactionReactor& r) { r.beginCheckIn(*transaction); });
  // The whole map is built before any state is copied, because a copy may refer to another that
  // comes later in the work set.
  KyDbIdMapping toOriginals(transaction->database(), KyDb::kDcCopy);
  for (const auto& [original, copy] : transaction->workSet())
    if (!original.isNull())
      toOriginals.assign(KyDbIdPair(copy, original, false));
  for (const auto& [original, copy] : transaction->workSet()) {
    if (original.isNull())
      continue;
    if (auto es = copyBack(original, copy, toOriginals); es != Kymo::eOk) {
      // Reports the pair that stopped the check-in. The return comes before any copy is erased,
      // and the transaction stays current.
      errorMap.assign(KyDbIdPair(original, copy, false));
      return es;
    }
  }
  // Must run before eraseCopies, since erased objects are left out of the cloning.
  if (auto es = copyAddedToOrigin(*transaction); es != Kymo::eOk)
    return es;
  eraseCopies(*transaction, keepObjects);
  fire([&](KyApLongTransactionReactor& r) { r.endCheckIn(*transaction); });
  forget(transactionId);
  return transaction->erase();
}

// Nothing has to be undone in the origin block, because the originals are written only at
// check-in. Reactors hear of the abort while the copies still exist.
Kymo::ErrorStatus KyApLongTransactionManager::abortLongTransaction(KyDbObjectId transactionId,
                                                                   bool keepObjects)
{
  if (transactionId.isNull())
    return Kymo::eNullObjectId;
  KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForWrite);
  if (!transaction)
    return Kymo::eInvalidInput;
  fire([&](KyApLongTransactionReactor& r) { r.abortLongTransaction(*transaction); });
  eraseCopies(*transaction, keepObjects);
  forget(transactionId);
  return transaction->erase();
}

// Null and repeated reactors are ignored, so each is told once per event. Only the pointer is
// kept, so a reactor must be removed before it is destroyed.
void KyApLongTransactionManager::addReactor(KyApLongTransactionReactor* reactor)
{
  if (reactor && std::ranges::find(mReactors, reactor) == mReactors.end())
    mReactors.push_back(reactor);
}

void KyApLongTransactionManager::removeReactor(KyApLongTransactionReactor* reactor)
{
  std::erase(mReactors, reactor);
}

template <class Event> void KyApLongTransactionManager::fire(Event event) const
{
  // A reactor may leave while it is told: each hears from a copy of the list.
  const std::vector<KyApLongTransactionReactor*> reactors = mReactors;
  for (KyApLongTransactionReactor* reactor : reactors)
    event(*reactor);
}

void KyApLongTransactionManager::forget(KyDbObjectId transactionId)
{
  // Searches by transaction rather than by document, so the entry goes even if the database has
  // since moved to another document.
  std::erase_if(mCurrent, [&](const auto& entry) { return entry.second == transactionId; });
}

// Gives a null id when nothing is recorded, when the transaction no longer opens (erased, for
// instance), or when its database now belongs to a different document. Such a stale entry doesn't
// block a new check-out, which overwrites it.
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
  // Built on the first call and shared by all callers, after the class is registered.
  static KyApLongTransactionManager manager;
  return &manager;
}
