// KyApLongTransaction.h - long transactions: objects checked out as copies
// into a block of the drawing, edited there and checked in again, which puts
// the copies' state back on the objects they came from.
#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyDbObject.h"

class KyApDocument;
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
  /// Each object checked out with its copy, primaries first.
  const std::vector<std::pair<KyDbObjectId, KyDbObjectId>>& workSet() const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  friend class KyApLongTransactionManager;
  KyDbObjectId mOrigin, mDestination;
  std::vector<std::pair<KyDbObjectId, KyDbObjectId>> mWorkSet;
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
  /// Puts each copy's state back on its object and erases the copies (kept,
  /// as objects of their own, with `keepObjects`) and the transaction.
  /// eNullObjectId for a null id, eInvalidInput for an id that is no open
  /// transaction; a copy erased while out leaves its object as it was.
  Kymo::ErrorStatus checkIn(KyDbObjectId transactionId, KyDbIdMapping& errorMap,
                            bool keepObjects = false);
  /// The document's open transaction, or the null id.
  KyDbObjectId currentLongTransactionFor(const KyApDocument* document) const;

private:
  std::unordered_map<const KyApDocument*, KyDbObjectId> mCurrent;
};

/// The host's manager (one per process).
KyApLongTransactionManager* kyapLongTransactionManagerPtr();
