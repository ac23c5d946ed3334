// QorSpatialTreeIds.cpp - open addressing with linear probing; the table is
// kept at most half full, so a look-up reads a slot or two.
#include "QorSpatialTreeIds.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "QorLargePages.h"

namespace {
// Maps drawing ids to record numbers through a flat hashed table, so callers hold a number rather
// than a pointer. Looking up, adding and dropping an id share one probe that starts at the id's
// home slot, and the id found last is remembered to skip that probe. Dropping an id closes the gap
// in the table instead of marking it, and puts the record number on a free list for the next new
// id.
constexpr std::size_t kFirstSlots = 16;
} // namespace

QorSpatialTreeIds::QorSpatialTreeIds() : mSlots(qorLargePages()), mRecords(qorLargePages()) {}

std::size_t QorSpatialTreeIds::home(std::int32_t id) const
{
  // Drawing ids come in runs: multiplying spreads a run over the table.
  const std::uint64_t key = static_cast<std::uint32_t>(id);
  // The product's top bits pick the slot: with 16 slots mShift is 60, giving 0 to 15. An empty
  // table has mShift 64, an undefined shift, so callers make sure there are slots first.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> mShift);
}

std::size_t QorSpatialTreeIds::slotOf(std::int32_t id) const
{
  const std::size_t mask = mSlots.size() - 1;
  std::size_t i = home(id);
  // Ends for an unknown id only because a free slot exists, which the half-full rule in makeRoom
  // provides.
  while (mSlots[i].record != kNone && mSlots[i].id != id)
    i = (i + 1) & mask;
  return i;
}

std::uint32_t QorSpatialTreeIds::find(std::int32_t id) const
{
  if (mRecent != kNone && mRecentId == id)
    return mRecent;
  if (mSlots.empty())
    return kNone;
  const std::uint32_t record = mSlots[slotOf(id)].record;
  if (record != kNone) {
    mRecentId = id;
    mRecent = record;
  }
  return record;
}

std::uint32_t QorSpatialTreeIds::track(std::int32_t id)
{
  makeRoom(mCount + 1);
  // Taken after makeRoom, since a rehash replaces the slots.
  Slot& slot = mSlots[slotOf(id)];
  if (slot.record != kNone)
    return slot.record;
  if (mFree.empty()) {
    slot.record = static_cast<std::uint32_t>(mRecords.size());
    // Growth may move the records, so a reference from cells() can't be kept across this; the
    // record number can.
    mRecords.emplace_back();
  } else {
    slot.record = mFree.back();
    mFree.pop_back();
  }
  slot.id = id;
  mRecords[slot.record].id = id;
  mRecords[slot.record].used = true;
  ++mCount;
  mRecentId = id;
  mRecent = slot.record;
  return slot.record;
}

bool QorSpatialTreeIds::erase(std::int32_t id)
{
  if (mSlots.empty())
    return false;
  std::size_t hole = slotOf(id);
  if (mSlots[hole].record == kNone)
    return false;
  if (mRecentId == id)
    mRecent = kNone;
  Record& record = mRecords[mSlots[hole].record];
  record.cells.clear();
  record.used = false;
  mFree.push_back(mSlots[hole].record);
  --mCount;
  // Later slots of the run move back into the hole when their home lies at
  // or before it, so that no look-up stops short at the hole.
  const std::size_t mask = mSlots.size() - 1;
  for (std::size_t j = (hole + 1) & mask; mSlots[j].record != kNone; j = (j + 1) & mask) {
    const std::size_t h = home(mSlots[j].id);
    // The second form serves a run that wraps past the end: with the hole at 14 and j at 1, homes
    // 15, 0 and 1 stay, while home 14 moves.
    const bool homeAfterHole = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
    if (homeAfterHole)
      continue;
    mSlots[hole] = mSlots[j];
    hole = j;
  }
  mSlots[hole] = Slot();
  return true;
}

void QorSpatialTreeIds::clear()
{
  mSlots.clear();
  mRecords.clear();
  mFree.clear();
  mCount = 0;
  mRecent = kNone;
  mShift = 64;
}

void QorSpatialTreeIds::reserve(std::size_t count)
{
  makeRoom(count);
  mRecords.reserve(count);
}

void QorSpatialTreeIds::makeRoom(std::size_t count)
{
  // A ninth id needs 18 slots, so a table of 16 grows to 32.
  if (2 * count > mSlots.size())
    rehash(std::max(kFirstSlots, std::bit_ceil(2 * count)));
}

void QorSpatialTreeIds::rehash(std::size_t slots)
{
  const std::pmr::vector<Slot> old =
      std::exchange(mSlots, std::pmr::vector<Slot>(slots, qorLargePages()));
  mShift = 64 - std::countr_zero(slots);
  for (const Slot& slot : old)
    if (slot.record != kNone)
      mSlots[slotOf(slot.id)] = slot;
}

std::vector<std::int32_t> QorSpatialTreeIds::sortedIds() const
{
  std::vector<std::int32_t> ids;
  ids.reserve(mCount);
  for (const Record& record : mRecords)
    if (record.used)
      ids.push_back(record.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

void QorSpatialTreeIds::clearCells()
{
  for (Record& record : mRecords)
    record.cells.clear();
}
