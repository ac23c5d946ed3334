// QorNestedEntitySet.cpp - picked entities with shared paths.
#include "QorNestedEntitySet.h"

#include <algorithm>

namespace {
// Keeps picked entities as pairs of an id and an index into a list of distinct paths, so entries
// picked through equal chains share one stored array. Adding looks the path up by value and
// appends it when it is new; removing drops a path once its last entry goes and renumbers the
// indexes behind it. An entry's index has to stay within the path list, since the readers follow
// it without a further check. This empty array outlives any call, which lets pathAt return a
// reference to it.
const KyDbObjectIdArray kEmptyPath;
}

void QorNestedEntitySet::clear()
{
  mPaths.clear();
  mEntries.clear();
}

bool QorNestedEntitySet::contains(KyDbObjectId entity, const KyDbObjectIdArray& path) const
{
  return std::ranges::any_of(mEntries, [&](const auto& entry) {
    return entry.first == entity && mPaths[entry.second] == path;
  });
}

Kymo::ErrorStatus QorNestedEntitySet::add(KyDbObjectId entity, const KyDbObjectIdArray& path,
                                          bool allowDuplicates)
{
  if (!allowDuplicates && contains(entity, path))
    return Kymo::eDuplicateKey;
  auto found = std::ranges::find(mPaths, path);
  if (found == mPaths.end()) {
    mPaths.push_back(path);
    found = mPaths.end() - 1;
  }
  mEntries.emplace_back(entity, static_cast<int>(found - mPaths.begin()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorNestedEntitySet::addWithoutPath(KyDbObjectId entity, bool allowDuplicates)
{
  return add(entity, kEmptyPath, allowDuplicates);
}

Kymo::ErrorStatus QorNestedEntitySet::addAll(const QorNestedEntitySet& other, bool allowDuplicates)
{
  // Adding a set to itself would append to mEntries while the loop walks it, which invalidates its
  // iterators.
  if (&other == this)
    return Kymo::eOk;
  for (const auto& [entity, pathIndex] : other.mEntries)
    add(entity, other.mPaths[pathIndex], allowDuplicates);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorNestedEntitySet::get(int index, KyDbObjectId& entity,
                                          KyDbObjectIdArray& path) const
{
  if (!inRange(index) || !hasPath(index))
    return Kymo::eInvalidInput;
  entity = mEntries[index].first;
  path = mPaths[mEntries[index].second];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorNestedEntitySet::getId(int index, KyDbObjectId& entity) const
{
  if (!inRange(index))
    return Kymo::eInvalidInput;
  entity = mEntries[index].first;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorNestedEntitySet::getPath(int index, KyDbObjectIdArray& path) const
{
  if (!inRange(index) || !hasPath(index))
    return Kymo::eInvalidInput;
  path = mPaths[mEntries[index].second];
  return Kymo::eOk;
}

KyDbObjectId QorNestedEntitySet::idAt(int index) const
{
  return inRange(index) ? mEntries[index].first : KyDbObjectId();
}

const KyDbObjectIdArray& QorNestedEntitySet::pathAt(int index) const
{
  return inRange(index) ? mPaths[mEntries[index].second] : kEmptyPath;
}

Kymo::ErrorStatus QorNestedEntitySet::remove(KyDbObjectId entity, const KyDbObjectIdArray& path)
{
  // The first entry of the entity without a path ends the search with eInvalidInput, even when a
  // later one would match.
  for (int i = 0; i < count(); ++i) {
    if (mEntries[i].first != entity)
      continue;
    if (!hasPath(i))
      return Kymo::eInvalidInput;
    if (mPaths[mEntries[i].second] == path)
      return removeAt(i);
  }
  return Kymo::eKeyNotFound;
}

Kymo::ErrorStatus QorNestedEntitySet::removeAt(int index)
{
  if (!inRange(index) || !hasPath(index))
    return Kymo::eInvalidInput;
  // Read before the erase, which destroys the entry.
  const int pathIndex = mEntries[index].second;
  mEntries.erase(mEntries.begin() + index);
  if (std::ranges::any_of(mEntries, [&](const auto& entry) { return entry.second == pathIndex; }))
    return Kymo::eOk;
  // With paths A, B, C at 0, 1, 2, dropping B moves the entry of C from 2 to 1, the place C has
  // after the erase.
  for (auto& entry : mEntries)
    if (entry.second > pathIndex)
      --entry.second;
  mPaths.erase(mPaths.begin() + pathIndex);
  return Kymo::eOk;
}
