// QorIdDataArray.cpp - ids with data.
#include "QorIdDataArray.h"

#include <algorithm>

// Keeps ids and their data in two parallel vectors, where position i in one belongs to position i
// in the other. Lookups by id go through indexOf, a linear search that answers -1 for an absent
// id. Single entries come and go through insert and take, which change both vectors alike, and a
// move is a take followed by an insert.
int QorIdDataArray::indexOf(KyDbObjectId id) const
{
  const auto at = std::ranges::find(mIds, id);
  return at == mIds.end() ? -1 : static_cast<int>(at - mIds.begin());
}

// The index must be in range, as nothing is checked here; callers get it from indexOf and turn
// back on -1 first.
std::int32_t QorIdDataArray::take(int index)
{
  const std::int32_t datum = mData[index];
  mIds.erase(mIds.begin() + index);
  mData.erase(mData.begin() + index);
  return datum;
}

void QorIdDataArray::insert(int index, KyDbObjectId id, std::int32_t datum)
{
  mIds.insert(mIds.begin() + index, id);
  mData.insert(mData.begin() + index, datum);
}

KyDbObjectId QorIdDataArray::at(int index, KyDbObjectId& id, std::int32_t& datum) const
{
  if (index < 0 || index >= count())
    return KyDbObjectId();
  id = mIds[index];
  datum = mData[index];
  return id;
}

bool QorIdDataArray::append(KyDbObjectId id, std::int32_t datum)
{
  if (contains(id))
    return false;
  insert(count(), id, datum);
  return true;
}

bool QorIdDataArray::remove(KyDbObjectId id)
{
  const int index = indexOf(id);
  if (index < 0)
    return false;
  take(index);
  return true;
}

bool QorIdDataArray::getData(KyDbObjectId id, std::int32_t& datum) const
{
  const int index = indexOf(id);
  if (index < 0)
    return false;
  datum = mData[index];
  return true;
}

bool QorIdDataArray::setData(KyDbObjectId id, std::int32_t datum)
{
  const int index = indexOf(id);
  if (index < 0)
    return false;
  mData[index] = datum;
  return true;
}

void QorIdDataArray::clear()
{
  mIds.clear();
  mData.clear();
}

KyDbObjectIdArray& QorIdDataArray::copyIds(KyDbObjectIdArray& ids) const
{
  ids = mIds;
  return ids;
}

bool QorIdDataArray::moveToFront(KyDbObjectId id)
{
  const int index = indexOf(id);
  if (index < 0)
    return false;
  insert(0, id, take(index));
  return true;
}

bool QorIdDataArray::moveToEnd(KyDbObjectId id)
{
  const int index = indexOf(id);
  if (index < 0)
    return false;
  // Taken in its own statement so that count() below sees the shortened list; the old count would
  // lie one past its end.
  const std::int32_t datum = take(index);
  insert(count(), id, datum);
  return true;
}

bool QorIdDataArray::moveBefore(KyDbObjectId id, KyDbObjectId other)
{
  const int index = indexOf(id);
  if (index < 0 || id == other || !contains(other))
    return false;
  // The position of `other` is looked up after the take, which may shift it: moving a before c in
  // a, b, c leaves b, c with c at 1, giving b, a, c.
  const std::int32_t datum = take(index);
  insert(indexOf(other), id, datum);
  return true;
}

bool QorIdDataArray::moveAfter(KyDbObjectId id, KyDbObjectId other)
{
  const int index = indexOf(id);
  if (index < 0 || id == other || !contains(other))
    return false;
  const std::int32_t datum = take(index);
  insert(indexOf(other) + 1, id, datum);
  return true;
}
