// KyDbIdMapping.cpp - pairs of a clone, found by key and by clone.
#include "KyDbIdMapping.h"

#include <algorithm>
#include <bit>

#include "KyDbDatabase.h"

// Keeps the pairs of a clone in one vector in assignment order, with two hash tables beside it.
// `mByKey` gives a key's index in `mPairs`, and `mClones` is a plain set of the values of cloned
// pairs. `assign` and `del` change all three together, since a stale index would make `compute`
// and `translated` answer with another object's pair. The tables use open addressing, so their
// searches end only because some slots stay free.
KyDbIdMapping::KyDbIdMapping(KyDbDatabase* destination, KyDb::DeepCloneType context,
                             KyDb::DuplicateRecordCloning policy)
    : mDestSerial(destination ? destination->serial() : 0), mContext(context), mPolicy(policy)
{
}

void KyDbIdMapping::reserve(std::size_t count)
{
  mPairs.reserve(count);
  mByKey.reserve(count);
  mClones.reserve(count);
}

// A pair with a null key is dropped silently. A key assigned again keeps its first position in
// `pairs()`.
void KyDbIdMapping::assign(const KyDbIdPair& pair)
{
  if (pair.key().isNull())
    return;
  const std::uint32_t held = mByKey.find(pair.key());
  if (held == IdSlots::kNone) {
    mByKey.insert(pair.key(), static_cast<std::uint32_t>(mPairs.size()));
    mPairs.push_back(pair);
  } else {
    // The old copy leaves the set before its pair is overwritten, or `isClone` would still answer
    // true for it.
    if (mPairs[held].isCloned())
      mClones.erase(mPairs[held].value());
    mPairs[held] = pair;
  }
  if (pair.isCloned() && !pair.value().isNull())
    mClones.insert(pair.value(), 0);
}

bool KyDbIdMapping::compute(KyDbIdPair& pair) const
{
  const std::uint32_t held = mByKey.find(pair.key());
  if (held == IdSlots::kNone)
    return false;
  pair = mPairs[held];
  return true;
}

bool KyDbIdMapping::del(KyDbObjectId key)
{
  const std::uint32_t held = mByKey.find(key);
  if (held == IdSlots::kNone)
    return false;
  mClones.erase(mPairs[held].value());
  mByKey.erase(key);
  // Erasing from the vector shifts the later pairs, so their indices must follow: with index 1 of
  // 3 removed, place 2 becomes 1. This visits every slot, so a removal costs time in proportion to
  // the table.
  mByKey.closeGap(held);
  mPairs.erase(mPairs.begin() + static_cast<std::ptrdiff_t>(held));
  return true;
}

KyDbObjectId KyDbIdMapping::translated(KyDbObjectId key) const
{
  const std::uint32_t held = mByKey.find(key);
  return held == IdSlots::kNone ? KyDbObjectId() : mPairs[held].value();
}

bool KyDbIdMapping::isClone(KyDbObjectId value) const
{
  return mClones.find(value) != IdSlots::kNone;
}

KyDbDatabase* KyDbIdMapping::destDb() const
{
  return KyDbDatabase::fromSerial(mDestSerial);
}

Kymo::ErrorStatus KyDbIdMapping::setDestDb(KyDbDatabase* database)
{
  if (!database)
    return Kymo::eNullPtr;
  mDestSerial = database->serial();
  return Kymo::eOk;
}

KyDbDatabase* KyDbIdMapping::origDb() const
{
  return KyDbDatabase::fromSerial(mOrigSerial);
}

void KyDbIdMapping::setOrigDb(KyDbDatabase* database)
{
  mOrigSerial = database ? database->serial() : 0;
}

// ---- the slots ----

void KyDbIdMapping::IdSlots::reserve(std::size_t count)
{
  std::size_t slotCount = std::max<std::size_t>(16, mSlots.size());
  // In whole numbers, at most three quarters full: 12 ids fit 16 slots (48 > 48 is false), 13 need
  // 32.
  while (4 * count > 3 * slotCount)
    slotCount *= 2;
  if (slotCount > mSlots.size())
    rehash(slotCount);
}

std::uint32_t KyDbIdMapping::IdSlots::find(KyDbObjectId id) const
{
  if (mSlots.empty() || id.isNull())
    return kNone;
  return mSlots[slotOf(id)].place;
}

void KyDbIdMapping::IdSlots::insert(KyDbObjectId id, std::uint32_t place)
{
  if (id.isNull())
    return;
  if (4 * (mCount + 1) > 3 * mSlots.size())
    rehash(std::max<std::size_t>(16, 2 * mSlots.size()));
  Slot& slot = mSlots[slotOf(id)];
  if (slot.handle != 0)
    return;
  slot = {id.handle().value(), id.databaseSerial(), place};
  ++mCount;
}

void KyDbIdMapping::IdSlots::erase(KyDbObjectId id)
{
  if (mSlots.empty() || id.isNull())
    return;
  std::size_t gap = slotOf(id);
  if (mSlots[gap].handle == 0)
    return;
  const std::size_t mask = mSlots.size() - 1;
  // Later ids of the run move back into the gap when their home lies cyclically outside (gap,
  // next].
  for (std::size_t next = (gap + 1) & mask; mSlots[next].handle != 0; next = (next + 1) & mask) {
    const std::size_t home = homeOf(mSlots[next].handle, mSlots[next].serial);
    // With 16 slots, gap 3 and next 5, an id whose home is 2 moves (3 >= 2), while one at home 4
    // stays (1 < 2), as its search never crosses the gap.
    if (((next - home) & mask) >= ((next - gap) & mask)) {
      mSlots[gap] = mSlots[next];
      gap = next;
    }
  }
  mSlots[gap] = Slot();
  --mCount;
}

void KyDbIdMapping::IdSlots::closeGap(std::uint32_t removed)
{
  for (Slot& slot : mSlots)
    if (slot.handle != 0 && slot.place > removed)
      --slot.place;
}

std::size_t KyDbIdMapping::IdSlots::homeOf(std::uint64_t handle, std::uint32_t serial) const
{
  // Handles count up: the multiplier spreads them, its top bits pick the slot.
  const std::uint64_t spread = (handle ^ (std::uint64_t(serial) << 40)) * 0x9E3779B97F4A7C15ull;
  // 16 slots shift by 60 and leave 4 bits. The slot count must be a power of two above 1, since a
  // shift by 64 is undefined.
  return static_cast<std::size_t>(spread >> (64 - std::countr_zero(mSlots.size())));
}

// Needs a table that isn't empty; `find`, `insert` and `erase` see to that first.
std::size_t KyDbIdMapping::IdSlots::slotOf(KyDbObjectId id) const
{
  const std::uint64_t handle = id.handle().value();
  const std::uint32_t serial = id.databaseSerial();
  const std::size_t mask = mSlots.size() - 1;
  std::size_t slot = homeOf(handle, serial);
  while (mSlots[slot].handle != 0 &&
         (mSlots[slot].handle != handle || mSlots[slot].serial != serial))
    slot = (slot + 1) & mask;
  return slot;
}

void KyDbIdMapping::IdSlots::rehash(std::size_t slotCount)
{
  std::vector<Slot> old(slotCount);
  old.swap(mSlots);
  // `insert` counts each id again as it finds its new home.
  mCount = 0;
  for (const Slot& slot : old)
    if (slot.handle != 0)
      insert(KyDbObjectId(slot.serial, KyDbHandle(slot.handle)), slot.place);
}
