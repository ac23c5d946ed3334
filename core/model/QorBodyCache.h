// QorBodyCache.h - bodies shared between objects of one kind and size: an
// object names its body by a key and holds a counted handle on the entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "KyComObject.h"

class KyRxClass;
class QorGraphicsStorage;

/// Base of the cache's objects: allocated with the host's database allocator.
class QorObj {
public:
  virtual ~QorObj() = default;
  static void* operator new(std::size_t size);
  static void operator delete(void* block);
};

/// What a body depends on: the class of the objects using it and their
/// parameter values (distances, counts, texts).
struct QorBodyCacheKey {
  const KyRxClass* ownerClass = nullptr;
  std::vector<CComVariant> values;

  /// Same class, same number of values, each of the same variant type and value.
  bool operator==(const QorBodyCacheKey& other) const;
};

/// Strict weak order of keys: class address, value count, then each value by
/// variant type and then by value, so only equal keys are equivalent.
struct QorBodyCacheKeyLess {
  bool operator()(const QorBodyCacheKey& a, const QorBodyCacheKey& b) const;
};

/// One cache entry: the shared body (null until computed) and the number of
/// handles on it.
class QorBodyCacheValue : public QorObj {
public:
  QorBodyCacheValue() = default;
  /// Copies the count and a clone of the body; a body that can't be cloned
  /// into stored graphics leaves the copy without one.
  QorBodyCacheValue(const QorBodyCacheValue& other);
  QorBodyCacheValue& operator=(const QorBodyCacheValue& other);
  ~QorBodyCacheValue() override;

  std::unique_ptr<QorGraphicsStorage> body;
  std::int32_t refCount = 0;
};

/// The process's one cache. Entries nobody refers to are thrown away in a
/// batch once they are more than half of all entries.
class QorBodyCacheMap {
public:
  static QorBodyCacheMap& instance();
  QorBodyCacheMap(const QorBodyCacheMap&) = delete;
  QorBodyCacheMap& operator=(const QorBodyCacheMap&) = delete;

  std::size_t entryCount() const { return mEntries.size(); }
  std::size_t inUse() const { return mInUse; }
  /// Erases every entry without handles; unforced only when they are more
  /// than half of the entries.
  void trim(bool force);

private:
  friend class QorBodyCachePtr;
  using Entries = std::map<QorBodyCacheKey, QorBodyCacheValue, QorBodyCacheKeyLess>;

  QorBodyCacheMap() = default;
  ~QorBodyCacheMap();
  QorBodyCacheValue* find(const QorBodyCacheKey& key);
  void attach(const QorBodyCacheKey& key);
  void detach(const QorBodyCacheKey& key, bool eraseUnused);

  Entries mEntries;
  std::size_t mInUse = 0;
};

/// A counted handle on the entry of its key; an empty value list refers to no entry.
class QorBodyCachePtr : public QorObj {
public:
  /// What `status` answers.
  enum Status { kHasBody = 0, kNoKey = 1, kNoBody = 2, kNoEntry = 3 };

  QorBodyCachePtr() = default;
  QorBodyCachePtr(const QorBodyCachePtr& other);
  QorBodyCachePtr& operator=(const QorBodyCachePtr& other);
  ~QorBodyCachePtr() override;

  const QorBodyCacheKey& key() const { return mKey; }
  /// Moves to the entry of `key` (nothing when the key is equal); with
  /// `eraseUnused` the entry left behind goes at once when nobody holds it.
  bool setKey(const QorBodyCacheKey& key, bool eraseUnused);
  /// Lets go of the entry, keeping the class.
  void reset(bool eraseUnused);
  Status status() const;
  /// The shared body; null without key, entry or body.
  QorGraphicsStorage* body() const;
  /// The entry takes `body` in place of its previous one; false without key
  /// or entry (the body is then deleted).
  bool setBody(std::unique_ptr<QorGraphicsStorage> body);
  /// Whether the handle's body is held outside the cache: never, bodies
  /// live in the cache's entries only.
  bool isBodyDetached() const { return false; }

private:
  void detach(bool eraseUnused);

  QorBodyCacheKey mKey;
};
