// QorDisplayCache.h - what the display machinery shares besides the
// per-object data: caches that a display manager flushes, and a table from
// an object class to the representation records that draw it.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <tuple>

#include "KyDbObjectId.h"
#include "KyGeVector3d.h"

class KyRxClass;
class QorDispRepMgr;

/// A cache kept for a display manager: it joins the manager's list when made
/// and leaves it when destroyed; the manager flushes every listed cache.
class QorDisplayCache {
public:
  explicit QorDisplayCache(QorDispRepMgr* manager);
  virtual ~QorDisplayCache();
  QorDisplayCache(const QorDisplayCache&) = delete;
  QorDisplayCache& operator=(const QorDisplayCache&) = delete;

  /// Empties whatever the cache keeps.
  virtual void flush() = 0;
  QorDispRepMgr* manager() const { return mManager; }

private:
  QorDispRepMgr* mManager;
};

/// What a viewport draws for one view direction.
struct QorViewportChoice {
  KyDbObjectId configId;
  KyDbObjectId setId;
  KyGeVector3d effectiveDirection;
};

/// The configuration and set chosen per viewport and exact view direction.
/// An orbit meets a new direction at every step, so the cache keeps only
/// the most recently used entries: a dropped one is asked of its
/// configuration again, with the same answer.
class QorDispViewportCache : public QorDisplayCache {
public:
  static constexpr std::size_t kDefaultCapacity = 1024;
  explicit QorDispViewportCache(QorDispRepMgr* manager, std::size_t capacity = kDefaultCapacity);
  void flush() override;
  /// False when the pair isn't cached; a hit becomes the most recent entry.
  bool find(KyDbObjectId viewportId, const KyGeVector3d& direction, QorViewportChoice& choice);
  /// Stores the choice, dropping the least recently used entry when full.
  void store(KyDbObjectId viewportId, const KyGeVector3d& direction,
             const QorViewportChoice& choice);
  std::size_t size() const { return mIndex.size(); }
  std::size_t capacity() const { return mCapacity; }

private:
  // Directions compare exactly: a tolerance would make the order inconsistent.
  using Key = std::tuple<KyDbObjectId, double, double, double>;
  using Entries = std::list<std::pair<Key, QorViewportChoice>>;
  Entries mEntries; // most recent first
  std::map<Key, Entries::iterator> mIndex;
  std::size_t mCapacity;
};

/// Object ids by run-time class, ordered by the class record's identity,
/// with a cursor for walking them.
class QorRxClassToObjectIdArray {
public:
  QorRxClassToObjectIdArray() : mCursor(mTable.end()) {}
  virtual ~QorRxClassToObjectIdArray() = default;
  QorRxClassToObjectIdArray(const QorRxClassToObjectIdArray&) = delete;
  QorRxClassToObjectIdArray& operator=(const QorRxClassToObjectIdArray&) = delete;

  /// Deletes every array and empties the table.
  void clear();
  /// The class's array, made empty the first time the class is met.
  KyDbObjectIdArray& arrayFor(const KyRxClass* rxClass);
  /// False (and `ids` untouched) when the class isn't in the table.
  bool find(const KyRxClass* rxClass, KyDbObjectIdArray*& ids) const;
  void start() { mCursor = mTable.begin(); }
  bool done() const { return mCursor == mTable.end(); }
  void next();
  /// The entry under the cursor; false once `done`.
  bool current(const KyRxClass*& rxClass, KyDbObjectIdArray*& ids) const;

private:
  using Table = std::map<const KyRxClass*, std::unique_ptr<KyDbObjectIdArray>>;
  Table mTable;
  Table::iterator mCursor;
};
