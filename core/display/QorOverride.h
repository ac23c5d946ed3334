// QorOverride.h - per-object overrides: implementation objects in an
// object's overrides array that change, for that one object, what would
// otherwise hold for it (another display properties record in one
// representation, a mask block hiding part of it ...).
#pragma once
#include <cstdint>
#include <memory>

#include "KyDbObjectId.h"
#include "QorImpObj.h"

struct KyDbDxfItem;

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

/// An override that applies in one representation and names one more
/// record: the two ids are filed, copied, checked and purged alike.
class QorRepOverride : public QorOverride {
public:
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  /// eInvalidInput unless the other is of this class or derived from it.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry 340 the representation
  /// and 341 the other record.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// A representation that is gone, or another record that fails its check
  /// (an erased one passes), is reported and, when fixing, nulled; the purge
  /// then drops the override.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// eRemoveSubObject to be dropped: with a check (non-null `arg`) on an
  /// entity, unless both records are sound; without, when an id is null.
  int purgeReferences(int& count, void* arg) override;

  KyDbObjectId dispRepId() const { return mDispRepId; }
  /// eNullObjectId for a null id (nothing changes).
  Kymo::ErrorStatus setDispRepId(KyDbObjectId id) { return storeId(mDispRepId, id); }

protected:
  /// What tells the kinds of override apart.
  struct Kind {
    const char* marker;
    unsigned repAuditName, otherAuditName;
    /// How the other record is checked for the override's owner.
    Kymo::ErrorStatus (*check)(const KyDbObject* owner, KyDbObjectId id, bool allowErased);
    /// Overrides only an entity can carry (an owner of another kind is not audited).
    bool entitiesOnly;
    /// The other record places the owner rather than drawing it.
    bool locates;
  };
  virtual const Kind& kind() const = 0;
  /// The other record as a native filer writes it.
  virtual KyDbObjectId filedOther(const KyDbQdfFiler*) const { return mOther; }
  /// Fields of a derived kind, filed after the two ids.
  virtual Kymo::ErrorStatus qdfInOwnFields(KyDbQdfFiler*) { return Kymo::eOk; }
  virtual void qdfOutOwnFields(KyDbQdfFiler*) const {}
  virtual void dxfOutOwnFields(KyDbDxfFiler*) const {}
  /// A DXF group of a derived kind; false for one it doesn't know.
  virtual bool dxfInOwnField(const KyDbDxfItem&) { return false; }
  /// A new id tells the owner that its references changed.
  Kymo::ErrorStatus storeId(KyDbObjectId& field, KyDbObjectId id);

  KyDbObjectId mOther;

private:
  KyDbObjectId mDispRepId;
};

/// In one representation the object is drawn with other display properties.
class QorOverrideDispProps : public QorRepOverride {
public:
  KYRX_DECLARE_MEMBERS(QorOverrideDispProps)

  KyDbObjectId dispPropsId() const { return mOther; }
  /// eNullObjectId for a null id (nothing changes).
  Kymo::ErrorStatus setDispPropsId(KyDbObjectId id) { return storeId(mOther, id); }

protected:
  const Kind& kind() const override;
};

/// In one representation a mask block reference in the entity's block hides
/// what the entity draws under the mask's outline.
class QorOverrideMask : public QorRepOverride {
public:
  KYRX_DECLARE_MEMBERS(QorOverrideMask)

  KyDbObjectId maskId() const { return mOther; }
  /// eNullObjectId for a null id (nothing changes).
  Kymo::ErrorStatus setMaskId(KyDbObjectId id) { return storeId(mOther, id); }

protected:
  const Kind& kind() const override;
  /// A copy written for another drawing carries no mask that was erased.
  KyDbObjectId filedOther(const KyDbQdfFiler* filer) const override;
};
