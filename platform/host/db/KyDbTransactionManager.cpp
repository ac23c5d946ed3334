// KyDbTransactionManager.cpp - the undo journal, transactions and undo/redo.
#include "KyDbTransactionManager.h"

#include <algorithm>

#include "KyDbAccess.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps the earlier state of changed objects and puts it back for aborted transactions, undo and
// redo. The record functions write into the one group that kydbRecordingGroup picks, and a group
// keeps only the first record of an object, so they must run before the change. An ending
// transaction merges its group into its parent's or into the controller's open group, which
// endGroup moves into the history. Applying a group answers its inverse, so undo and redo both
// swap a history entry for what reverses it.
KYRX_DEFINE_MEMBERS(KyTransactionReactor, KyRxObject, 0, nullptr)

namespace {
// The erased flag is kept beside the bytes because apply sets it separately from reading the
// fields back.
KyDbUndoGroup::Record snapshot(KyDbObject& object)
{
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, object.database());
  KyDbAccess::beginInternalRead(object);
  object.qdfOutFields(&filer);
  KyDbAccess::endInternalRead(object);
  return {object.handle().value(), false, object.isErased(), filer.takeBuffer()};
}

// Takes the entity out of the block's list it joined, or puts it back where it
// was, and answers the membership that reverses this.
KyDbUndoGroup::Membership restoreMembership(KyDbDatabase& db, std::uint64_t entity,
                                            const KyDbUndoGroup::Membership& membership)
{
  // A membership with block 0 means none was recorded; the answer is then empty as well.
  auto* block = membership.block
                    ? KyDbBlockTableRecord::cast(KyDbAccess::object(db, membership.block))
                    : nullptr;
  if (!block)
    return {};
  std::vector<std::uint64_t>& list = KyDbAccess::entities(*block);
  if (!membership.joined) {
    // The place is clamped to the list's end: a recorded place of 5 in a list of 3 inserts at
    // index 3.
    list.insert(list.begin() + std::ptrdiff_t(std::min(membership.at, list.size())), entity);
    // The place is left at 0 because reversing a join searches for the entity instead of using it.
    return {membership.block, true, 0};
  }
  // Joined at the end, so found at once from there.
  const auto found = std::find(list.rbegin(), list.rend(), entity);
  if (found == list.rend())
    return {};
  // Turns the reverse iterator into a forward index: in {7, 8, 9} with entity 8, rend - found is
  // 2, so the place is 1.
  const auto at = std::size_t(list.rend() - found) - 1;
  list.erase(list.begin() + std::ptrdiff_t(at));
  return {membership.block, false, at};
}

// Puts back the group's block memberships and answers, per record, the one
// that reverses each. Entities leave their lists newest first and come back
// in the order of their places, so that three or more appended together
// return in their order.
std::vector<KyDbUndoGroup::Membership> restoreMemberships(KyDbDatabase& db,
                                                          const KyDbUndoGroup& group)
{
  // Indexed like the group's records; a record whose object is not found keeps an empty
  // membership.
  std::vector<KyDbUndoGroup::Membership> reversing(group.records.size());
  std::vector<std::size_t> returning;
  for (std::size_t i = group.records.size(); i-- > 0;) {
    const KyDbUndoGroup::Record& record = group.records[i];
    if (!KyDbAccess::object(db, record.handle))
      continue;
    // Removals run at once, insertions wait. Entities appended at 3, 4 and 5 and removed newest
    // first note the places 5, 4 and 3; removed oldest first, each would note 3 and their order
    // would be lost.
    if (record.membership.block && !record.membership.joined)
      returning.push_back(i);
    else
      reversing[i] = restoreMembership(db, record.handle, record.membership);
  }
  // Lower places go in first, because each place counts the entities that stand before it.
  std::stable_sort(returning.begin(), returning.end(), [&](std::size_t a, std::size_t b) {
    return group.records[a].membership.at < group.records[b].membership.at;
  });
  for (std::size_t i : returning)
    reversing[i] = restoreMembership(db, group.records[i].handle, group.records[i].membership);
  return reversing;
}

// What the block shows now, as the link that puts it back.
KyDbUndoGroup::XrefLink linkOf(const KyDbContents& contents, std::uint64_t block)
{
  // A block without entries gives a null drawing and no handles, which restoreLink takes as
  // nothing to put back.
  KyDbUndoGroup::XrefLink link{block, {}, {}};
  if (const auto found = contents.xrefDatabases.find(block); found != contents.xrefDatabases.end())
    link.shown = found->second;
  if (const auto found = contents.xrefLoadedHandles.find(block);
      found != contents.xrefLoadedHandles.end())
    link.loaded = found->second;
  return link;
}

// Gives the block the drawing it showed with what its load made of it here,
// and answers the link that undoes that.
KyDbUndoGroup::XrefLink restoreLink(KyDbContents& contents, const KyDbUndoGroup::XrefLink& link)
{
  // Must be read before the entries are erased, or the inverse would hold nothing.
  KyDbUndoGroup::XrefLink undoing = linkOf(contents, link.block);
  contents.xrefDatabases.erase(link.block);
  contents.xrefLoadedHandles.erase(link.block);
  if (link.shown)
    contents.xrefDatabases[link.block] = link.shown;
  if (!link.loaded.empty())
    contents.xrefLoadedHandles[link.block] = link.loaded;
  return undoing;
}

// Puts each record back, newest first, and answers the records that undo that.
KyDbUndoGroup apply(KyDbDatabase& db, const KyDbUndoGroup& group)
{
  KyDbUndoGroup inverse;
  inverse.name = group.name; // redone or undone, it is still what the user did
  KyDbContents& contents = KyDbAccess::contents(db);
  // While this is set kydbRecordingGroup answers null, so the restoring is not recorded as a new
  // change. The earlier value is put back at the end, not false, so that a caller's own
  // suppression survives.
  const bool wasSuppressed = contents.suppressUndo;
  contents.suppressUndo = true;
  // The drawings first: the objects put back may look into them when told.
  for (const KyDbUndoGroup::XrefLink& link : group.xrefLinks) {
    inverse.xrefLinks.push_back(restoreLink(contents, link));
    inverse.linked.insert(link.block);
  }
  // Every state is taken before any is put back: a block's list is changed by
  // its entities' memberships too, and its inverse must hold the list as it was.
  std::vector<KyDbUndoGroup::Record> before;
  before.reserve(group.records.size());
  // Runs newest first and skips objects that are not found, exactly as the restoring loop does;
  // `state` there stays in step only while both loops visit the same records.
  for (auto record = group.records.rbegin(); record != group.records.rend(); ++record)
    if (KyDbObject* object = KyDbAccess::object(db, record->handle))
      before.push_back(snapshot(*object));
  const std::vector<KyDbUndoGroup::Membership> memberships = restoreMemberships(db, group);
  auto state = before.begin();
  for (auto record = group.records.rbegin(); record != group.records.rend(); ++record) {
    KyDbObject* object = KyDbAccess::object(db, record->handle);
    if (!object)
      continue;
    inverse.records.push_back(std::move(*state++));
    // Converts the reverse position to an index: with three records, the first pass gives 3 - 0 -
    // 1 = 2.
    inverse.records.back().membership = memberships[std::size_t(group.records.rend() - record) - 1];
    // Carried into the inverse so that each later undo or redo of a creation is still told as one,
    // not as an erase.
    const bool appending = record->created || record->reappends;
    inverse.records.back().reappends = appending;
    inverse.captured.insert(record->handle);
    KyDbAccess::beginInternalWrite(*object);
    // A creation has no bytes to read back: the object is only marked erased, and so can be found
    // again for redo.
    if (!record->created) {
      KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, &db, record->bytes);
      object->qdfInFields(&filer);
    }
    const bool wasErased = object->isErased();
    const bool erased = record->created || record->erased;
    KyDbAccess::setErased(*object, erased);
    KyDbAccess::endInternalWrite(*object);
    KyDbAccess::notifyObject(*object, [object](KyDbObjectReactor& r) { r.modifyUndone(object); });
    // An erase taken back or done again is told like the erase itself.
    const bool erasing = wasErased != erased && !appending;
    if (erasing)
      KyDbAccess::notifyObject(
          *object, [object, erased](KyDbObjectReactor& r) { r.erased(object, erased); });
    // Whoever keeps where objects are (a spatial index) hears of a restored change too.
    KyDbAccess::notifyDatabase(*object, [&](KyDbDatabaseReactor& r) {
      // Undoing a creation goes from not erased to erased with `appending` set, so
      // objectUnAppended is told; its redo goes the other way and tells objectReAppended. An equal
      // erased state means only the fields were restored.
      if (wasErased == erased)
        r.objectModified(&db, object);
      else if (erasing)
        r.objectErased(&db, object, erased);
      else if (erased)
        r.objectUnAppended(&db, object);
      else
        r.objectReAppended(&db, object);
    });
  }
  // The inverse was collected newest first, while apply expects the oldest record at the front.
  std::reverse(inverse.records.begin(), inverse.records.end());
  contents.suppressUndo = wasSuppressed;
  return inverse;
}

// Where both groups hold the same object or block, the target's record stays, being the older
// state, and the source's is dropped. Objects new to the target are added after its own in their
// order.
void mergeInto(KyDbUndoGroup& target, KyDbUndoGroup&& source)
{
  for (auto& record : source.records)
    if (target.captured.insert(record.handle).second)
      target.records.push_back(std::move(record));
  for (auto& link : source.xrefLinks)
    if (target.linked.insert(link.block).second)
      target.xrefLinks.push_back(std::move(link));
}
} // namespace

// Null means that the change is not to be recorded. A running transaction comes before the
// controller's open group, and mRecording is not asked for it here; openGroupForMerge asks when
// the outermost transaction ends.
KyDbUndoGroup* kydbRecordingGroup(KyDbDatabase& db)
{
  if (KyDbAccess::contents(db).suppressUndo)
    return nullptr;
  if (KyDbTransaction* top = db.transactionManager()->topTransaction())
    return &top->mBefore;
  KyDbUndoController& undo = *db.undoController();
  return undo.mDepth > 0 && undo.mRecording ? &undo.mOpen : nullptr;
}

// Call before the object changes, as the snapshot takes its present state. Later calls for the
// same object in the group do nothing, and neither do calls for an object whose creation the group
// holds, since undoing that erases it whole.
void kydbRecordChange(KyDbDatabase& db, KyDbObject& object)
{
  KyDbUndoGroup* group = kydbRecordingGroup(db);
  if (!group || !group->captured.insert(object.handle().value()).second)
    return;
  group->records.push_back(snapshot(object));
}

void kydbRecordCreation(KyDbDatabase& db, std::uint64_t handle)
{
  KyDbUndoGroup* group = kydbRecordingGroup(db);
  if (!group || !group->captured.insert(handle).second)
    return;
  group->records.push_back({handle, true, false, {}});
}

// The old link is recorded before the maps change, once per block and group. A null `shown` also
// drops the block's loaded handles; another drawing leaves them as they are.
void kydbSetXrefDatabase(KyDbDatabase& db, std::uint64_t block, std::shared_ptr<KyDbDatabase> shown)
{
  KyDbContents& contents = KyDbAccess::contents(db);
  if (KyDbUndoGroup* group = kydbRecordingGroup(db); group && group->linked.insert(block).second)
    group->xrefLinks.push_back(linkOf(contents, block));
  if (shown) {
    contents.xrefDatabases[block] = std::move(shown);
    return;
  }
  contents.xrefDatabases.erase(block);
  contents.xrefLoadedHandles.erase(block);
}

// Call after kydbRecordCreation, whose record receives the membership. An entity recorded only by
// a snapshot gets none.
void kydbRecordJoin(KyDbDatabase& db, std::uint64_t block, std::uint64_t entity)
{
  KyDbUndoGroup* group = kydbRecordingGroup(db);
  if (!group)
    return;
  // The entity's creation was recorded last.
  for (auto record = group->records.rbegin(); record != group->records.rend(); ++record)
    if (record->handle == entity) {
      if (record->created)
        record->membership = {block, true, 0};
      return;
    }
}

// ---- transactions ----

Kymo::ErrorStatus KyDbTransaction::getObject(KyDbObject*& object, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased)
{
  object = nullptr;
  if (id.isNull())
    return Kymo::eNullObjectId;
  // An object held by this or an enclosing transaction is not opened a second time; it stays with
  // the one that opened it and is closed when that one ends.
  KyDbObject* present = id.database() ? held(id.handle().value()) : nullptr;
  if (!present) {
    if (auto es = kyDbOpenObject(object, id, mode, openErased); es != Kymo::eOk)
      return es;
    mOpened.emplace(id.handle().value(), object);
    return Kymo::eOk;
  }
  if (present->isErased() && !openErased)
    return Kymo::eWasErased;
  // Only raises the access: asking for read on an object open for write leaves it writable.
  if (mode == KyDbOpenMode::eForWrite && !present->isWriteEnabled())
    if (auto es = present->upgradeOpen(); es != Kymo::eOk)
      return es;
  object = present;
  return Kymo::eOk;
}

// Searches from this transaction outwards, so the innermost holder answers.
KyDbObject* KyDbTransaction::held(std::uint64_t handle) const
{
  for (const KyDbTransaction* t = this; t; t = t->mParent)
    if (auto found = t->mOpened.find(handle); found != t->mOpened.end())
      return found->second;
  return nullptr;
}

Kymo::ErrorStatus KyDbTransaction::addNewlyCreatedKyDbObject(KyDbObject* object)
{
  if (!object || !object->database())
    return object ? Kymo::eNoDatabase : Kymo::eNullPtr;
  // Looks at this transaction only, not at the enclosing ones.
  if (mOpened.count(object->handle().value()))
    return Kymo::eAlreadyPresent;
  if (auto es = KyDbAccess::open(*object, KyDbOpenMode::eForWrite, true); es != Kymo::eOk)
    return es;
  mOpened.emplace(object->handle().value(), object);
  return Kymo::eOk;
}

KyDbTransaction* KyDbTransactionManager::startTransaction()
{
  auto transaction = std::make_unique<KyDbTransaction>();
  // Set before the push, while the top is still the enclosing transaction; afterwards it would be
  // its own parent and held() could loop forever.
  transaction->mParent = topTransaction();
  mStack.push_back(std::move(transaction));
  const int depth = numActiveTransactions();
  // Walks a copy, so a reactor may add or remove reactors while it is being told.
  for (KyTransactionReactor* reactor : std::vector(mReactors))
    reactor->transactionStarted(depth);
  return mStack.back().get();
}

KyDbTransaction* KyDbTransactionManager::topTransaction() const
{
  return mStack.empty() ? nullptr : mStack.back().get();
}

// Handles the database no longer finds are skipped without touching their stored pointer. Objects
// not open for write are closed normally even on cancel.
void KyDbTransactionManager::closeAll(KyDbTransaction& transaction, bool cancel)
{
  for (auto& [handle, object] : transaction.mOpened) {
    if (!KyDbAccess::object(*mDatabase, handle))
      continue;
    if (cancel && object->isWriteEnabled())
      KyDbAccess::cancel(*object);
    else
      object->close();
  }
  transaction.mOpened.clear();
}

bool KyDbTransactionManager::isHeld(const KyDbObject* object) const
{
  return object && !mStack.empty() && mStack.back()->held(object->handle().value()) == object;
}

Kymo::ErrorStatus KyDbTransactionManager::endTransaction()
{
  if (mStack.empty())
    return Kymo::eNotApplicable;
  // Taken before the pop: for the outermost transaction it is 1, and transactionEnded is told 0.
  const int depth = numActiveTransactions();
  for (KyTransactionReactor* reactor : std::vector(mReactors)) {
    reactor->transactionAboutToEnd(depth);
    if (depth == 1)
      reactor->endCalledOnOutermostTransaction(depth);
  }
  KyDbTransaction& ending = *mStack.back();
  // Objects are closed while the transaction still records: closing may change them.
  closeAll(ending, false);
  // Taken off the stack first, so that the back of the stack is now the parent to merge into. With
  // neither a parent nor a recording open group, the records are discarded and the changes stay
  // without an undo step.
  std::unique_ptr<KyDbTransaction> done = std::move(mStack.back());
  mStack.pop_back();
  if (!mStack.empty())
    mergeInto(mStack.back()->mBefore, std::move(done->mBefore));
  else if (KyDbUndoGroup* group = mDatabase->undoController()->openGroupForMerge())
    mergeInto(*group, std::move(done->mBefore));
  for (KyTransactionReactor* reactor : std::vector(mReactors))
    reactor->transactionEnded(depth - 1);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbTransactionManager::abortTransaction()
{
  if (mStack.empty())
    return Kymo::eNotApplicable;
  std::unique_ptr<KyDbTransaction> aborted = std::move(mStack.back());
  mStack.pop_back();
  closeAll(*aborted, true);
  // The inverse is dropped, so an aborted transaction cannot be redone.
  apply(*mDatabase, aborted->mBefore);
  for (KyTransactionReactor* reactor : std::vector(mReactors))
    reactor->transactionAborted(numActiveTransactions());
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbTransactionManager::getObject(KyDbObject*& object, KyDbObjectId id,
                                                    KyDbOpenMode mode, bool openErased)
{
  object = nullptr;
  KyDbTransaction* top = topTransaction();
  return top ? top->getObject(object, id, mode, openErased) : Kymo::eNotApplicable;
}

// Null and already registered reactors are ignored.
void KyDbTransactionManager::addReactor(KyTransactionReactor* reactor)
{
  if (reactor && std::find(mReactors.begin(), mReactors.end(), reactor) == mReactors.end())
    mReactors.push_back(reactor);
}

void KyDbTransactionManager::removeReactor(KyTransactionReactor* reactor)
{
  mReactors.erase(std::remove(mReactors.begin(), mReactors.end(), reactor), mReactors.end());
}

// ---- undo ----

namespace {
// Read when a controller is constructed; a later change does not reach existing controllers.
std::size_t gDefaultHistoryLimit = 1000;

std::function<std::string()>& groupNaming()
{
  // Built at the first call, so it does not depend on the order in which statics are initialised.
  static std::function<std::string()> naming;
  return naming;
}
} // namespace

KyDbUndoController::KyDbUndoController(KyDbDatabase* db)
    : mDatabase(db), mLimit(gDefaultHistoryLimit)
{
}

void KyDbUndoController::setDefaultHistoryLimit(std::size_t limit)
{
  gDefaultHistoryLimit = std::max<std::size_t>(limit, 1);
}

void KyDbUndoController::setGroupNaming(std::function<std::string()> naming)
{
  groupNaming() = std::move(naming);
}

// Groups nest, and only the outermost starts a fresh record. Its name wins, then the naming
// function, then the first nested name: "" with no naming function followed by "Move" gives
// "Move".
void KyDbUndoController::beginGroup(std::string_view name)
{
  if (mDepth++ == 0) {
    mOpen = {};
    if (name.empty() && groupNaming())
      mOpen.name = groupNaming()();
  }
  if (mOpen.name.empty())
    mOpen.name = name;
}

std::string_view KyDbUndoController::undoName() const
{
  // mDone counts the steps in effect, so the last one done is at mDone - 1. The view points into
  // that history entry and must not outlive it.
  return canUndo() ? std::string_view(mHistory[mDone - 1].name) : std::string_view();
}

void KyDbUndoController::callAtGroupEnd(std::function<void()> step)
{
  if (mDepth == 0) {
    step();
    return;
  }
  mAtGroupEnd.push_back(std::move(step));
}

// A step may queue further steps: the list is emptied before it is run, and the loop goes round
// until none are left. An end without a matching begin does nothing.
void KyDbUndoController::endGroup()
{
  // The steps run while the group is still open, so it records what they do.
  while (mDepth == 1 && !mAtGroupEnd.empty())
    for (auto& step : std::exchange(mAtGroupEnd, {}))
      step();
  if (mDepth == 0 || --mDepth > 0)
    return;
  // An empty group adds no step and keeps the redo steps.
  if (mOpen.empty())
    return;
  // A new step discards what could be redone: with five steps and mDone at 3, two are dropped, the
  // new one becomes the fourth and mDone is 4. Marks beyond 3 go with them.
  mHistory.resize(mDone);
  std::erase_if(mMarks, [this](std::size_t mark) { return mark > mDone; });
  mHistory.push_back(std::move(mOpen));
  mOpen = {};
  mDone = mHistory.size();
  trim();
}

void KyDbUndoController::setHistoryLimit(std::size_t limit)
{
  mLimit = std::max<std::size_t>(limit, 1);
  // A new limit may be announced again when it first drops a step.
  mToldOfLimit = false;
  trim();
}

// Counts the records and their buffers' capacity, not names, xref links or handle sets.
std::size_t KyDbUndoController::historyBytes() const
{
  std::size_t bytes = 0;
  for (const KyDbUndoGroup& group : mHistory)
    for (const KyDbUndoGroup::Record& record : group.records)
      bytes += sizeof record + record.bytes.capacity();
  return bytes;
}

void KyDbUndoController::trim()
{
  // The oldest steps that were done go first; then the redo steps furthest away.
  bool droppedDone = false;
  // With limit 3, five steps and mDone at 1, one done step goes from the front, then one redo step
  // from the back. Marks count from the front, so they move down with each pop and stop at 0.
  for (; mHistory.size() > mLimit && mDone > 0; --mDone, droppedDone = true) {
    mHistory.pop_front();
    for (std::size_t& mark : mMarks)
      mark -= mark > 0 ? 1 : 0;
  }
  while (mHistory.size() > mLimit)
    mHistory.pop_back();
  mDropped = mDropped || droppedDone;
  if (droppedDone && !mToldOfLimit) {
    kyutPrintf("\nUndo keeps the last %zu steps: older ones can no longer be undone.", mLimit);
    mToldOfLimit = true;
  }
}

KyDbUndoGroup* KyDbUndoController::openGroupForMerge()
{
  return mDepth > 0 && mRecording ? &mOpen : nullptr;
}

Kymo::ErrorStatus KyDbUndoController::undo()
{
  if (!canUndo() || mDepth > 0 || mDatabase->transactionManager()->numActiveTransactions() > 0)
    return Kymo::eNotApplicable;
  --mDone;
  // The slot now holds the inverse, which is what redo applies.
  mHistory[mDone] = apply(*mDatabase, mHistory[mDone]);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbUndoController::setMark()
{
  if (mDepth > 0)
    return Kymo::eNotApplicable;
  // A mark is the number of steps done when it was set. Dropping equal and higher ones keeps the
  // list ascending without duplicates.
  std::erase_if(mMarks, [this](std::size_t mark) { return mark >= mDone; });
  mMarks.push_back(mDone);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbUndoController::undoToMark()
{
  if (mDepth > 0 || mDatabase->transactionManager()->numActiveTransactions() > 0)
    return Kymo::eNotApplicable;
  // Marks past what is done were undone already.
  std::erase_if(mMarks, [this](std::size_t mark) { return mark > mDone; });
  if (mMarks.empty())
    return Kymo::eKeyNotFound;
  // With the mark at 2 and mDone at 5, three steps are undone. A mark equal to mDone undoes
  // nothing, but is still used up.
  const std::size_t mark = mMarks.back();
  mMarks.pop_back();
  while (mDone > mark)
    undo();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbUndoController::redo()
{
  if (!canRedo() || mDepth > 0 || mDatabase->transactionManager()->numActiveTransactions() > 0)
    return Kymo::eNotApplicable;
  // mDone is the index of the first undone step; its slot receives the inverse for the next undo,
  // and only then is it counted as done.
  mHistory[mDone] = apply(*mDatabase, mHistory[mDone]);
  ++mDone;
  return Kymo::eOk;
}
