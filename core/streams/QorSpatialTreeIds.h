// QorSpatialTreeIds.h - the spatial tree's tracked ids, each with the list
// of cells holding its entries, found through one flat hashed table: a
// flush of a large drawing looks up every id once per sample set, and a
// node per id would scatter those look-ups over the heap.
#pragma once
#include <cstdint>
#include <memory_resource>
#include <vector>

#include <boost/container/small_vector.hpp>

class QorSpatialTreeCell;

/// Tracked ids and their cell lists. Each tracked id owns a record whose
/// number stays while the id stays tracked (the table may grow meanwhile);
/// a dropped id's record is used again.
class QorSpatialTreeIds {
public:
  QorSpatialTreeIds();

  /// Most objects cover a few cells, kept inside the record.
  using CellList = boost::container::small_vector<QorSpatialTreeCell*, 4>;
  static constexpr std::uint32_t kNone = ~0u;

  std::size_t size() const { return mCount; }
  /// The id's record; kNone when the id isn't tracked.
  std::uint32_t find(std::int32_t id) const;
  /// The id's record, a new one with no cells when it wasn't tracked.
  std::uint32_t track(std::int32_t id);
  /// Asks for the id's slot ahead of a look-up: a large table misses the
  /// cache on most look-ups of ids that come in turn.
  void prefetch(std::int32_t id) const
  {
    if (!mSlots.empty())
      __builtin_prefetch(&mSlots[home(id)]);
  }
  /// False when the id wasn't tracked.
  bool erase(std::int32_t id);
  void clear();
  /// Room for that many ids without growing the table.
  void reserve(std::size_t count);
  CellList& cells(std::uint32_t record) { return mRecords[record].cells; }
  /// The tracked ids, ascending.
  std::vector<std::int32_t> sortedIds() const;
  /// Empties every tracked id's cell list.
  void clearCells();

private:
  /// A free slot holds kNone as its record.
  struct Slot {
    std::int32_t id = 0;
    std::uint32_t record = kNone;
  };
  struct Record {
    CellList cells;
    std::int32_t id = 0;
    bool used = false;
  };

  std::size_t home(std::int32_t id) const;
  /// The slot holding the id, or the free slot where it would go.
  std::size_t slotOf(std::int32_t id) const;
  /// Grows the table for that many ids, keeping it at most half full.
  void makeRoom(std::size_t count);
  void rehash(std::size_t slots);

  // A large drawing's table and records take large pages.
  std::pmr::vector<Slot> mSlots;
  std::pmr::vector<Record> mRecords;
  std::vector<std::uint32_t> mFree;
  std::size_t mCount = 0;
  int mShift = 64;
  // The id found last: a flush tracks an id and then enters its samples.
  mutable std::int32_t mRecentId = 0;
  mutable std::uint32_t mRecent = kNone;
};
