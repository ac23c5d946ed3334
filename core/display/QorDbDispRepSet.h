// QorDbDispRepSet.h - a display set: which display representations draw,
// per class of object, while the set is current.
#pragma once
#include <map>

#include "QorBitFlag.h"
#include "QorDbDictRecord.h"
#include "QorImpDictRecord.h"

/// Holds the set's data; the per-class lists are rebuilt when stale.
class QorImpDispRepSet : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpDispRepSet)

  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// A set read by a copy or deep-clone filer loses its usage, so no two
  /// sets of a drawing carry one.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// DXF carries the representations and the usage only.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Representations that are gone are reported and, when fixing, removed.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;

  KyDbObjectIdArray dispRepIds;
  QorBitFlag usage;
  KyDbObjectIdArray clipVolumeIds;
  KyDbObjectIdArray classificationFilter;
  /// Bit 0 cut by the height range, bit 1 its faces count as cut, bit 2
  /// hatch only cut faces, bit 3 leave out what the cut removes.
  std::uint16_t switches = 8;
  std::map<const KyRxClass*, KyDbObjectIdArray> classCache;
  bool classCacheStale = true;
};

class QorDbDispRepSet : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSet)

  QorDbDispRepSet();
  const KyRxClass* impBaseClass() const override { return QorImpDispRepSet::desc(); }
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// An edit made while open reaches the lookups once the set is closed.
  Kymo::ErrorStatus subClose() override;

  /// The set's standard purpose (model 3, plan 5 ...); 0 for none.
  std::uint8_t usage() const;
  /// Bodies drawn under the set are cut: it has clip volumes or cuts at
  /// its configuration's heights.
  bool cutsBodies() const;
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
