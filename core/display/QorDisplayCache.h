// QorDisplayCache.h - what the display machinery shares besides the
// per-object data: caches that a display manager flushes, and a table from
// an object class to the representation records that draw it.
#pragma once
#include <map>
#include <memory>

#include "KyDbObjectId.h"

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
