// KyDbIdMapping.h - the id mapping of a clone between drawings: which object
// became which, in what kind of operation, under which duplicate-record policy.
#pragma once
#include <unordered_map>
#include <unordered_set>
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
  std::vector<KyDbIdPair> mPairs;
  std::unordered_map<KyDbObjectId, std::size_t> mByKey;
  std::unordered_set<KyDbObjectId> mClones;
  // Serials, not pointers: a mapping that outlives a database answers null.
  std::uint32_t mDestSerial = 0, mOrigSerial = 0;
  KyDb::DeepCloneType mContext = KyDb::kDcCopy;
  KyDb::DuplicateRecordCloning mPolicy = KyDb::kDrcIgnore;
};
