// QorAnythingDataManager.h - records kept per key (a drawing view) and per
// run-time class, made on first request and owned until their key goes.
#pragma once
#include <map>
#include <memory>

#include "KyRxClass.h"
#include "KyRxObject.h"

template <class Key> class QorAnythingDataManager {
public:
  /// The key's record of the class T, made by the class's create at the
  /// first request; false (`out` untouched) while T is not registered.
  /// `out` is null when the class makes no T.
  template <class T> bool getData(Key key, T*& out)
  {
    const KyRxClass* rxClass = T::desc();
    if (!rxClass)
      return false;
    std::unique_ptr<KyRxObject>& record = mRecords[key][rxClass];
    if (!record)
      record.reset(rxClass->create());
    out = T::cast(record.get());
    return true;
  }
  /// Deletes every record of the key; false when it has none.
  bool removeData(Key key) { return mRecords.erase(key) != 0; }

private:
  std::map<Key, std::map<const KyRxClass*, std::unique_ptr<KyRxObject>>> mRecords;
};
