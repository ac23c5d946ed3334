// QorDbDispRepSet.h - a display set: which display representations draw,
// per class of object, while the set is current.
#pragma once
#include <map>
#include <memory>

#include "QorBitFlag.h"
#include "QorDbDictRecord.h"
#include "QorImpDictRecord.h"

namespace Formix {
class Body;
}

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
  /// Clip volumes cut through display, classifications are kept as plain references.
  void getReferences(QorObjReferenceMap& map) const override;
  Kymo::ErrorStatus replaceReference(KyDbObjectId oldId, KyDbObjectId newId) override;

  KyDbObjectIdArray dispRepIds;
  QorBitFlag usage;
  KyDbObjectIdArray clipVolumeIds;
  KyDbObjectIdArray classificationFilter;
  /// Bit 0 cut by the height range, bit 1 its faces count as cut, bit 2
  /// hatch only cut faces, bit 3 leave out what the cut removes.
  std::uint16_t switches = 8;
  std::map<const KyRxClass*, KyDbObjectIdArray> classCache;
  bool classCacheStale = true;
  bool cutBodyStale = true;
  /// Handed out shared and never changed: a rebuild makes a new body.
  std::shared_ptr<const Formix::Body> cutBody;
  double cutLow = 0;
  double cutHigh = 0;
};

class QorDbDispRepConfig;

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
  /// The drawing's display manager forgets what it knew of its sets.
  Kymo::ErrorStatus subErase(bool erasing) override;
  /// From clip volumes only: 1 changed (the cut is rebuilt), 2 going away
  /// (dropped from the list, every object drawn anew).
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  /// The set's standard purpose (model 3, plan 5 ...); 0 for none.
  std::uint8_t usage() const;
  bool hasUsage() const { return usage() & 1; }
  /// Without a drawing nothing is tested or stored (0). Else stored only
  /// when the drawing allows it: 3 for a value outside the standard ones or
  /// a busy drawing, 25 when a set carries it already.
  Kymo::ErrorStatus setUsage(std::uint8_t usage, KyDbDatabase* database);
  /// Bodies drawn under the set are cut: it has clip volumes or cuts at
  /// its configuration's heights.
  bool cutsBodies() const;
  int dispRepCount() const;
  KyDbObjectId dispRepAt(int index) const;
  bool findDispRep(KyDbObjectId id, int& index) const;
  /// eNullObjectId for a null id; 260 when the set holds it already.
  Kymo::ErrorStatus addDispRep(KyDbObjectId id);
  Kymo::ErrorStatus removeDispRep(KyDbObjectId id);
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus removeDispRepAt(int index);
  /// The representations of exactly that class, in the set's order;
  /// eInvalidInput when there are none.
  Kymo::ErrorStatus getDispRepsFor(const KyRxClass* cls, const KyDbObjectIdArray*& ids);

  // Objects whose style carries a listed classification are not drawn.
  int filterCount() const;
  bool isFiltered(KyDbObjectId id) const;
  KyDbObjectId filterAt(int index) const;
  /// eInvalidInput for a null id or one listed already.
  Kymo::ErrorStatus addFilter(KyDbObjectId id);
  /// eInvalidInput when it isn't listed.
  Kymo::ErrorStatus removeFilter(KyDbObjectId id);
  Kymo::ErrorStatus removeFilterAt(int index);

  // The cut: the union of the clip volumes' bodies, met with the box of the
  // configuration's height range when cutting by range.
  bool hasClipVolumes() const;
  const KyDbObjectIdArray& clipVolumeIds() const;
  Kymo::ErrorStatus setClipVolumeIds(const KyDbObjectIdArray& ids);
  bool isCutByRange() const { return switchBit(kCutByRange); }
  Kymo::ErrorStatus setCutByRange(bool on) { return setSwitchBit(kCutByRange, on, true); }
  bool isRangeFaceCut() const { return switchBit(kRangeFaceCut); }
  Kymo::ErrorStatus setRangeFaceCut(bool on) { return setSwitchBit(kRangeFaceCut, on, true); }
  bool isSurfaceHatchOff() const { return switchBit(kSurfaceHatchOff); }
  Kymo::ErrorStatus setSurfaceHatchOff(bool on)
  {
    return setSwitchBit(kSurfaceHatchOff, on, false);
  }
  bool isRemovedPartHidden() const { return switchBit(kRemovedPartHidden); }
  Kymo::ErrorStatus setRemovedPartHidden(bool on)
  {
    return setSwitchBit(kRemovedPartHidden, on, false);
  }
  /// The clip volumes that open, united; every face a cut face (0x40).
  Formix::Body getClipVolumesBody();
  /// The range box from the heights of the last cut; null without a
  /// configuration or for a range of no height.
  Formix::Body getRangeBody(const QorDbDispRepConfig* config) const;
  /// The cached cut, rebuilt when stale or when the configuration's range
  /// moved; shared, never changed after it is handed out.
  std::shared_ptr<const Formix::Body> getCutBody(const QorDbDispRepConfig* config);
  void setCutBody(const Formix::Body& body);
  /// Nothing cuts: no clip volumes, no range cut and the cut is current.
  bool hasNoCut() const;
  /// A body given to the set (`setCutBody`) is its cut, and it isn't empty.
  bool hasGivenCutBody() const;
  static Kymo::ErrorStatus open(QorDbDispRepSet*& set, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

  static constexpr std::uint16_t kCutByRange = 1;
  static constexpr std::uint16_t kRangeFaceCut = 2;
  static constexpr std::uint16_t kSurfaceHatchOff = 4;
  static constexpr std::uint16_t kRemovedPartHidden = 8;
  /// The face attribute of a cut face.
  static constexpr std::uintptr_t kCutFace = 0x40;

private:
  bool switchBit(std::uint16_t bit) const;
  Kymo::ErrorStatus setSwitchBit(std::uint16_t bit, bool on, bool cutChanges);
  QorImpDispRepSet* setData() { return static_cast<QorImpDispRepSet*>(imp()); }
  const QorImpDispRepSet* setData() const { return static_cast<const QorImpDispRepSet*>(imp()); }
  void rebuildClassCache();
};
