// KyDbIdMapping.h - the id mapping of a clone between drawings: which object
// became which, in what kind of operation, under which duplicate-record policy.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;

namespace KyDb {
/// What a deep clone is done for, as the mapping reports it (and which of
/// the host's operations runs it).
enum DeepCloneType : int {
  kDcCopy = 0, // deepCloneObjects
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,      // bindXrefs: dependent records become "xref$0$name"
  kDcSymTableMerge = 4, // loading an external reference (attach, reload, path change)
  kDcInsert = 6,        // insert under a block name
  kDcWblock = 7,        // wblock into a new drawing
  kDcObjects = 8,
  kDcXrefInsert = 9,   // bindXrefs insert-style: dependent records merge by plain name
  kDcInsertCopy = 10,  // insert by a transform
  kDcWblkObjects = 11, // wblockCloneObjects
};

/// What becomes of a record whose name the destination already holds.
enum DuplicateRecordCloning : int {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};
} // namespace KyDb

/// One object of the source (key) and what stands for it in the destination (value).
class KyDbIdPair {
public:
  KyDbIdPair() = default;
  KyDbIdPair(KyDbObjectId key, KyDbObjectId value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : mKey(key), mValue(value), mCloned(isCloned), mPrimary(isPrimary),
        mOwnerXlated(isOwnerXlated)
  {
  }
  KyDbObjectId key() const { return mKey; }
  KyDbObjectId value() const { return mValue; }
  /// True when the value is a new copy; false when it is an object that was there.
  bool isCloned() const { return mCloned; }
  /// True for the objects the caller asked to clone.
  bool isPrimary() const { return mPrimary; }
  /// True when the clone already has its destination owner.
  bool isOwnerXlated() const { return mOwnerXlated; }
  void setKey(KyDbObjectId key) { mKey = key; }
  void setValue(KyDbObjectId value) { mValue = value; }
  void setIsCloned(bool cloned) { mCloned = cloned; }
  void setIsPrimary(bool primary) { mPrimary = primary; }
  void setIsOwnerXlated(bool xlated) { mOwnerXlated = xlated; }

private:
  KyDbObjectId mKey, mValue;
  bool mCloned = false, mPrimary = false, mOwnerXlated = true;
};

/// The pairs of one clone, in the order they were assigned. Copyable: a copy
/// keeps the pairs, the databases, the context and the policy.
class KyDbIdMapping {
public:
  KyDbIdMapping() = default;
  KyDbIdMapping(KyDbDatabase* destination, KyDb::DeepCloneType context,
                KyDb::DuplicateRecordCloning policy = KyDb::kDrcIgnore);

  /// Adds the pair, or replaces the pair of its key.
  void assign(const KyDbIdPair& pair);
  /// Fills in the pair of `pair.key()`; false when the key has none.
  bool compute(KyDbIdPair& pair) const;
  /// Removes the pair of the key; false when it had none.
  bool del(KyDbObjectId key);
  /// The value of the key, or the null id.
  KyDbObjectId translated(KyDbObjectId key) const;
  /// True when the id is the value of a cloned pair (a copy made by this clone).
  bool isClone(KyDbObjectId value) const;
  /// The pairs in the order they were assigned.
  const std::vector<KyDbIdPair>& pairs() const { return mPairs; }
  std::size_t size() const { return mPairs.size(); }
  /// Room for `count` pairs in all, so a clone of known size finds it without growing.
  void reserve(std::size_t count);

  KyDbDatabase* destDb() const;
  Kymo::ErrorStatus setDestDb(KyDbDatabase* database);
  /// The database the keys belong to (null until the first key is known).
  KyDbDatabase* origDb() const;
  void setOrigDb(KyDbDatabase* database);
  KyDb::DeepCloneType deepCloneContext() const { return mContext; }
  void setDeepCloneContext(KyDb::DeepCloneType context) { mContext = context; }
  KyDb::DuplicateRecordCloning duplicateRecordCloning() const { return mPolicy; }
  void setDuplicateRecordCloning(KyDb::DuplicateRecordCloning policy) { mPolicy = policy; }

private:
  /// Ids and a place for each (a pair's index), by linear probing over a
  /// power of two of slots at most three quarters taken: one array however
  /// many objects a clone copies, where a node per id made each pair cost
  /// allocations and a cache miss.
  class IdSlots {
  public:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    void reserve(std::size_t count);
    /// The place held for the id; kNone when it holds none.
    std::uint32_t find(KyDbObjectId id) const;
    /// Holds `place` for an id not held yet (a held id keeps its place).
    void insert(KyDbObjectId id, std::uint32_t place);
    void erase(KyDbObjectId id);
    /// Every place after `removed` moves down one, as the pairs after a removed pair do.
    void closeGap(std::uint32_t removed);

  private:
    struct Slot {
      std::uint64_t handle = 0; // 0: free
      std::uint32_t serial = 0;
      std::uint32_t place = kNone;
    };
    std::size_t homeOf(std::uint64_t handle, std::uint32_t serial) const;
    /// The slot holding the id, or the free slot where its search ends.
    std::size_t slotOf(KyDbObjectId id) const;
    void rehash(std::size_t slotCount);

    std::vector<Slot> mSlots;
    std::size_t mCount = 0;
  };

  std::vector<KyDbIdPair> mPairs;
  IdSlots mByKey;
  IdSlots mClones; // values of cloned pairs; places unused
  // Serials, not pointers: a mapping that outlives a database answers null.
  std::uint32_t mDestSerial = 0, mOrigSerial = 0;
  KyDb::DeepCloneType mContext = KyDb::kDcCopy;
  KyDb::DuplicateRecordCloning mPolicy = KyDb::kDrcIgnore;
};
