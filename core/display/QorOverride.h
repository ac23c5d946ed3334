// QorOverride.h - per-object overrides: implementation objects in an
// object's overrides array that change, for that one object, what would
// otherwise hold for it (another display properties record in one
// representation ...).
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorImpObj.h"

/// No data of its own; filed as its implementation-object part.
class QorOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorOverride)

  /// Stores a record (normally display properties) under an anonymous key
  /// of the object's "QOR_OVERRIDES" extension dictionary, which is made
  /// when missing: 3 when it can't be had (the record stays the caller's),
  /// else the status of adding it (the record is deleted when that fails).
  static Kymo::ErrorStatus addToObject(KyDbObject* object, std::unique_ptr<KyDbObject>& record,
                                       KyDbObjectId& id);
};

/// In one representation the object is drawn with other display properties.
class QorOverrideDispProps : public QorOverride {
public:
  KYRX_DECLARE_MEMBERS(QorOverrideDispProps)

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  /// eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry 340 the representation
  /// and 341 the properties.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// A representation that is gone is reported and, when fixing, nulled (the
  /// purge then drops the override); properties may be erased, not null.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// eRemoveSubObject to be dropped: with a check (non-null `arg`) on an
  /// entity, unless both records are sound; without, when an id is null.
  int purgeReferences(int& count, void* arg) override;

  KyDbObjectId dispRepId() const { return mDispRepId; }
  KyDbObjectId dispPropsId() const { return mDispPropsId; }
  /// eNullObjectId for a null id (nothing changes).
  Kymo::ErrorStatus setDispRepId(KyDbObjectId id) { return storeId(mDispRepId, id); }
  Kymo::ErrorStatus setDispPropsId(KyDbObjectId id) { return storeId(mDispPropsId, id); }

private:
  Kymo::ErrorStatus storeId(KyDbObjectId& field, KyDbObjectId id);

  KyDbObjectId mDispRepId;
  KyDbObjectId mDispPropsId;
};
