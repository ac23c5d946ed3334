// QorNestedEntitySet.h - entities picked inside block references, each with
// the chain of block references through which it was picked; equal chains
// are kept once.
#pragma once
#include <utility>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// A value: copies are deep. An empty path stands for an entity picked directly.
class QorNestedEntitySet {
public:
  void clear();
  int count() const { return static_cast<int>(mEntries.size()); }
  bool contains(KyDbObjectId entity, const KyDbObjectIdArray& path) const;
  /// eDuplicateKey for an entry already there, unless duplicates are allowed.
  Kymo::ErrorStatus add(KyDbObjectId entity, const KyDbObjectIdArray& path,
                        bool allowDuplicates = false);
  Kymo::ErrorStatus addWithoutPath(KyDbObjectId entity, bool allowDuplicates = false);
  /// Entries already there are skipped unless duplicates are allowed.
  Kymo::ErrorStatus addAll(const QorNestedEntitySet& other, bool allowDuplicates = false);
  /// eInvalidInput out of range or for an entry without path.
  Kymo::ErrorStatus get(int index, KyDbObjectId& entity, KyDbObjectIdArray& path) const;
  Kymo::ErrorStatus getId(int index, KyDbObjectId& entity) const;
  Kymo::ErrorStatus getPath(int index, KyDbObjectIdArray& path) const;
  /// The null id out of range.
  KyDbObjectId idAt(int index) const;
  /// An empty path out of range or for an entry without path.
  const KyDbObjectIdArray& pathAt(int index) const;
  /// The first entry of the entity with an equal path: eKeyNotFound when
  /// none, eInvalidInput when an entry of the entity has no path.
  Kymo::ErrorStatus remove(KyDbObjectId entity, const KyDbObjectIdArray& path);
  /// A path no other entry uses goes with the entry.
  Kymo::ErrorStatus removeAt(int index);

private:
  bool inRange(int index) const { return index >= 0 && index < count(); }
  bool hasPath(int index) const { return !mPaths[mEntries[index].second].empty(); }

  std::vector<KyDbObjectIdArray> mPaths;
  std::vector<std::pair<KyDbObjectId, int>> mEntries; // entity, index into mPaths
};
