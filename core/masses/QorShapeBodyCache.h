// QorShapeBodyCache.h - the bodies that elements of one keyed shape class
// share: one entry per dimension key and facet setting, counted by the
// elements that use it and deleted with its last user.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "FormixBody.h"

/// What a keyed shape's body depends on: its dimensions and the facet
/// settings of the drawing it was built for (curved shapes facet by them).
template <class Key> struct QorShapeCacheSlot {
  Key key;
  double deviation = 0.0;
  int maxFacets = 0;
};

/// One per keyed shape class, living until the process ends.
template <class Key> class QorShapeBodyCache {
public:
  struct Entry {
    std::int32_t useCount = 0;
    std::unique_ptr<const Formix::Body> body;
  };

  /// The entry of the slot, or null.
  Entry* find(const QorShapeCacheSlot<Key>& slot)
  {
    const auto it = mEntries.find(slot);
    return it == mEntries.end() ? nullptr : &it->second;
  }
  /// A new entry holding the body, used once.
  Entry& insert(const QorShapeCacheSlot<Key>& slot, std::unique_ptr<const Formix::Body> body)
  {
    Entry& entry = mEntries[slot];
    entry.useCount = 1;
    entry.body = std::move(body);
    return entry;
  }
  /// One use less; the entry goes with its last use.
  void release(const QorShapeCacheSlot<Key>& slot)
  {
    const auto it = mEntries.find(slot);
    if (it != mEntries.end() && --it->second.useCount <= 0)
      mEntries.erase(it);
  }
  std::size_t size() const { return mEntries.size(); }

private:
  struct Less {
    bool operator()(const QorShapeCacheSlot<Key>& a, const QorShapeCacheSlot<Key>& b) const
    {
      if (a.key.lessThan(b.key))
        return true;
      if (b.key.lessThan(a.key))
        return false;
      if (a.deviation != b.deviation)
        return a.deviation < b.deviation;
      return a.maxFacets < b.maxFacets;
    }
  };
  std::map<QorShapeCacheSlot<Key>, Entry, Less> mEntries;
};
