// QorStrObjIdList.h - lists of names with object ids (records of a style
// dictionary or symbol table, items of an object combo box), and their iterator.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "QorRmCString.h"

/// Pairs of a name and an id, owned by the list; callers get copies.
class QorStrObjIdList {
public:
  explicit QorStrObjIdList(bool caseSensitive = false) : mCaseSensitive(caseSensitive) {}
  virtual ~QorStrObjIdList() = default;

  virtual int insertFirst(const QorRmCString& name, KyDbObjectId id);
  /// Answers the index of the new entry.
  virtual int append(const QorRmCString& name, KyDbObjectId id);
  /// Before the first name that compares greater, so equal names keep their
  /// insertion order; case counts only for a case-sensitive list. The list
  /// must be sorted already (as only sorted inserts, or names given in order,
  /// leave it): the place is found by binary search.
  virtual int insertSorted(const QorRmCString& name, KyDbObjectId id);
  /// False (outputs untouched) for an index outside the list.
  virtual bool getAt(int index, QorRmCString& name, KyDbObjectId& id) const;
  virtual bool findId(KyDbObjectId id, int& index) const;
  /// Names compare without regard to case.
  virtual bool findName(const QorRmCString& name, int& index) const;
  virtual bool getIdByName(const QorRmCString& name, KyDbObjectId& id) const;
  virtual bool getNameById(KyDbObjectId id, QorRmCString& name) const;
  /// The old name must match exactly, case included.
  virtual bool rename(const QorRmCString& oldName, const QorRmCString& newName);
  virtual void removeFirst();
  virtual void removeLast();
  virtual void removeAt(int index);
  virtual void removeAll();

  int count() const { return static_cast<int>(mEntries.size()); }

private:
  friend class QorStrObjIdListIterator;
  struct Entry {
    QorRmCString name;
    KyDbObjectId id;
  };
  int insertAt(int index, const QorRmCString& name, KyDbObjectId id);
  std::vector<std::unique_ptr<Entry>> mEntries;
  bool mCaseSensitive;
};

/// Reads the list live: entries added or removed meanwhile shift what it sees.
class QorStrObjIdListIterator {
public:
  explicit QorStrObjIdListIterator(const QorStrObjIdList& list);
  virtual ~QorStrObjIdListIterator() = default;
  virtual void start();
  virtual void last();
  virtual void previous() { --mPosition; }
  virtual void next() { ++mPosition; }
  /// Only while not done.
  virtual void getCurrent(QorRmCString& name, KyDbObjectId& id) const;
  virtual bool done() const { return mPosition < 0 || mPosition >= mList.count(); }

private:
  const QorStrObjIdList& mList;
  int mPosition;
};
