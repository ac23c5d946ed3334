// QorStrObjIdList.cpp - name and id lists.
#include "QorStrObjIdList.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

// Keeps pairs of name and id in a vector of separately allocated entries and hands out copies. The
// public inserts work out a place and go through insertAt, which checks no index, so they must
// give one from 0 to count(). Lookups walk from the front, so the first of several equal entries
// wins, and a miss leaves the outputs untouched. The iterator holds a position in the same vector,
// -1 for an empty list.
int QorStrObjIdList::insertAt(int index, const QorRmCString& name, KyDbObjectId id)
{
  mEntries.insert(mEntries.begin() + index, std::make_unique<Entry>(Entry{name, id}));
  return index;
}

int QorStrObjIdList::insertFirst(const QorRmCString& name, KyDbObjectId id)
{
  return insertAt(0, name, id);
}

int QorStrObjIdList::append(const QorRmCString& name, KyDbObjectId id)
{
  return insertAt(count(), name, id);
}

int QorStrObjIdList::insertSorted(const QorRmCString& name, KyDbObjectId id)
{
  // The entries stay sorted, so a binary search finds the place: filling a
  // list of a large table stays n log n in comparisons.
  auto compare = mCaseSensitive ? std::strcmp : strcasecmp;
  // In a case-insensitive list of a, B, c, a new b is equal to B and less than c, so the place is
  // index 2, behind its equal.
  const auto place = std::upper_bound(
      mEntries.begin(), mEntries.end(), name.c_str(),
      [compare](const char* text, const std::unique_ptr<Entry>& entry) {
        return compare(text, entry->name.c_str()) < 0;
      });
  return insertAt(static_cast<int>(place - mEntries.begin()), name, id);
}

bool QorStrObjIdList::getAt(int index, QorRmCString& name, KyDbObjectId& id) const
{
  if (index < 0 || index >= count())
    return false;
  name = mEntries[index]->name;
  id = mEntries[index]->id;
  return true;
}

bool QorStrObjIdList::findId(KyDbObjectId id, int& index) const
{
  for (int i = 0; i < count(); ++i)
    if (mEntries[i]->id == id) {
      index = i;
      return true;
    }
  return false;
}

// Searches linearly, since append and insertFirst may leave the names unsorted. Case is ignored
// even when mCaseSensitive is set.
bool QorStrObjIdList::findName(const QorRmCString& name, int& index) const
{
  for (int i = 0; i < count(); ++i)
    if (strcasecmp(mEntries[i]->name.c_str(), name.c_str()) == 0) {
      index = i;
      return true;
    }
  return false;
}

bool QorStrObjIdList::getIdByName(const QorRmCString& name, KyDbObjectId& id) const
{
  int index = 0;
  if (!findName(name, index))
    return false;
  id = mEntries[index]->id;
  return true;
}

bool QorStrObjIdList::getNameById(KyDbObjectId id, QorRmCString& name) const
{
  int index = 0;
  if (!findId(id, index))
    return false;
  name = mEntries[index]->name;
  return true;
}

// The entry keeps its place under the new name, so a sorted list may be out of order for the next
// insertSorted.
bool QorStrObjIdList::rename(const QorRmCString& oldName, const QorRmCString& newName)
{
  for (auto& entry : mEntries)
    if (entry->name == oldName) {
      entry->name = newName;
      return true;
    }
  return false;
}

void QorStrObjIdList::removeFirst()
{
  removeAt(0);
}
void QorStrObjIdList::removeLast()
{
  // An empty list gives -1 here, which removeAt ignores.
  removeAt(count() - 1);
}
void QorStrObjIdList::removeAt(int index)
{
  if (index >= 0 && index < count())
    mEntries.erase(mEntries.begin() + index);
}
void QorStrObjIdList::removeAll()
{
  mEntries.clear();
  mEntries.shrink_to_fit();
}

QorStrObjIdListIterator::QorStrObjIdListIterator(const QorStrObjIdList& list)
    : mList(list), mPosition(list.count() == 0 ? -1 : 0)
{
}

void QorStrObjIdListIterator::start()
{
  mPosition = mList.count() == 0 ? -1 : 0;
}
void QorStrObjIdListIterator::last()
{
  mPosition = mList.count() - 1;
}
void QorStrObjIdListIterator::getCurrent(QorRmCString& name, KyDbObjectId& id) const
{
  if (done())
    return;
  name = mList.mEntries[mPosition]->name;
  id = mList.mEntries[mPosition]->id;
}
