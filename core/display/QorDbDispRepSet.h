// QorDbDispRepSet.h - a display set: which display representations draw,
// per class of object, while the set is current.
#pragma once
#include <map>

#include "QorDbDictRecord.h"
#include "QorImpDictRecord.h"

/// Holds the set's data; the per-class lists are rebuilt when stale.
class QorImpDispRepSet : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpDispRepSet)

  KyDbObjectIdArray dispRepIds;
  std::map<const KyRxClass*, KyDbObjectIdArray> classCache;
  bool classCacheStale = true;
};

class QorDbDispRepSet : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSet)

  QorDbDispRepSet();
  const KyRxClass* impBaseClass() const override { return QorImpDispRepSet::desc(); }
  /// An edit made while open reaches the lookups once the set is closed.
  Kymo::ErrorStatus subClose() override;

  int dispRepCount() const;
  KyDbObjectId dispRepAt(int index) const;
  bool findDispRep(KyDbObjectId id, int& index) const;
  /// eNullObjectId for a null id; 260 when the set holds it already.
  Kymo::ErrorStatus addDispRep(KyDbObjectId id);
  Kymo::ErrorStatus removeDispRep(KyDbObjectId id);
  /// The representations of exactly that class, in the set's order;
  /// eInvalidInput when there are none.
  Kymo::ErrorStatus getDispRepsFor(const KyRxClass* cls, const KyDbObjectIdArray*& ids);

  static Kymo::ErrorStatus open(QorDbDispRepSet*& set, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpDispRepSet* setData() { return static_cast<QorImpDispRepSet*>(imp()); }
  const QorImpDispRepSet* setData() const { return static_cast<const QorImpDispRepSet*>(imp()); }
  void rebuildClassCache();
};
