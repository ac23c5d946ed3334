// KyApLongTransaction.h - long transactions: objects checked out as copies
// into a block of the drawing, edited there and checked in again, which puts
// the copies' state back on the objects they came from.
#pragma once
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyDbObject.h"

class KyApDocument;
class KyDbLongTransWorkSetIterator;
class KyDbIdMapping;

/// One long transaction, kept in the drawing while its copies are out.
class KyDbLongTransaction : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbLongTransaction)

  /// 0 for objects of the drawing itself (the only kind checked out here).
  int type() const;
  /// The block the objects came from and the one their copies went to.
  KyDbObjectId originBlock() const;
  KyDbObjectId destinationBlock() const;
  /// True when the id is one of the objects checked out (or, with
  /// `includingCopies`, one of their copies).
  bool workSetHas(KyDbObjectId id, bool includingCopies) const;
  /// Each object checked out with its copy, primaries first; an object added
  /// while the transaction is open stands with the null id as its "original".
  const std::vector<std::pair<KyDbObjectId, KyDbObjectId>>& workSet() const;
  /// Adds an object made while the transaction is open (one drawn during an
  /// in-place edit): it is edited with the copies, counts as one of them,
  /// and at check-in a copy of it joins the origin block. eNullObjectId,
  /// eWrongDatabase for an object of another drawing; eOk when it is in the
  /// work set already. The transaction must be open for write.
  Kymo::ErrorStatus addToWorkSet(KyDbObjectId id);
  /// Objects a reactor added to the check-out that stay where they are:
  /// they come along as they are, not as copies.
  const KyDbObjectIdArray& secondaryObjects() const { return mSecondary; }
  /// Walks the copies in the work set; with `includeSecondary` then the
  /// secondary objects. Nothing is ever removed from a work set here.
  Kymo::ErrorStatus newWorkSetIterator(std::unique_ptr<KyDbLongTransWorkSetIterator>& iterator,
                                       bool includeRemoved = false,
                                       bool includeSecondary = false) const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  friend class KyApLongTransactionManager;
  KyDbObjectId mOrigin, mDestination;
  std::vector<std::pair<KyDbObjectId, KyDbObjectId>> mWorkSet;
  KyDbObjectIdArray mSecondary;
};

/// One pass over a transaction's work set.
class KyDbLongTransWorkSetIterator {
public:
  KyDbLongTransWorkSetIterator(const KyDbLongTransaction& transaction, bool includeSecondary);
  void start(bool includeRemoved = false, bool includeSecondary = false);
  bool done() const;
  void step();
  KyDbObjectId objectId() const;
  /// Checked out by the caller (a copy), not added by a reactor.
  bool curObjectIsPrimary() const;
  /// Taken out of the work set: never, here.
  bool curObjectIsRemoved() const { return false; }
  bool curObjectIsErased() const;

private:
  KyDbObjectIdArray mIds;
  std::size_t mPrimaries = 0;
  bool mSecondaryToo;
  std::size_t mAt = 0;
};

/// Hears of every long transaction: before the copies are made (the list
/// may grow), after, around a check-in and on an abort.
class KyApLongTransactionReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyApLongTransactionReactor)
  virtual void beginCheckOut(KyDbLongTransaction&, KyDbObjectIdArray& /*originList*/) {}
  virtual void endCheckOut(KyDbLongTransaction&) {}
  virtual void beginCheckIn(KyDbLongTransaction&) {}
  virtual void endCheckIn(KyDbLongTransaction&) {}
  virtual void abortLongTransaction(KyDbLongTransaction&) {}
};

/// The host's long transactions, one at most per document.
class KyApLongTransactionManager {
public:
  /// Copies the objects (all of one owner, in the document's drawing) into
  /// `owner`, a block of the same drawing, and keeps the pairs in a new
  /// transaction whose id comes back. eInvalidInput for no ids, eWrongDatabase
  /// for ids or an owner of another drawing, eInvalidOwnerObject for an owner
  /// that is no block, eDuplicateKey while the document has a transaction.
  /// `errorMap` receives the pairs of the copy.
  Kymo::ErrorStatus checkOut(KyDbObjectId& transactionId, const KyDbObjectIdArray& ids,
                             KyDbObjectId owner, KyDbIdMapping& errorMap,
                             KyDbObjectId lockBlockRef = {});
  /// Puts each copy's state back on its object, copies each added object
  /// into the origin block, and erases the copies and added objects (kept,
  /// as objects of their own, with `keepObjects`) and the transaction.
  /// eNullObjectId for a null id, eInvalidInput for an id that is no open
  /// transaction; a copy erased while out leaves its object as it was.
  Kymo::ErrorStatus checkIn(KyDbObjectId transactionId, KyDbIdMapping& errorMap,
                            bool keepObjects = false);
  /// Erases the copies (kept with `keepObjects`) and the transaction; the
  /// objects stay as they were. Answers as `checkIn` for a bad id.
  Kymo::ErrorStatus abortLongTransaction(KyDbObjectId transactionId, bool keepObjects = false);
  /// The document's open transaction, or the null id.
  KyDbObjectId currentLongTransactionFor(const KyApDocument* document) const;
  void addReactor(KyApLongTransactionReactor* reactor);
  void removeReactor(KyApLongTransactionReactor* reactor);

private:
  template <class Event> void fire(Event event) const;
  void forget(KyDbObjectId transactionId);

  std::unordered_map<const KyApDocument*, KyDbObjectId> mCurrent;
  std::vector<KyApLongTransactionReactor*> mReactors;
};

/// The host's manager (one per process).
KyApLongTransactionManager* kyapLongTransactionManagerPtr();
