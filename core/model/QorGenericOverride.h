// QorGenericOverride.h - an override that only carries references: pairs of
// an object id and a reference kind that it adds to the reference map of
// the object it is attached to, so that any relation can be hung on any
// family object.
#pragma once
#include <cstdint>
#include <vector>

#include "QorOverride.h"

class QorGenericOverride : public QorOverride {
public:
  KYRX_DECLARE_MEMBERS(QorGenericOverride)

  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// Reference kinds, each added through its own reference-map operation.
  enum Kind : int { kDisplay = 0, kLocation = 1, kCloned = 2, kClonedExceptCopy = 3, kOwner = 4 };

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Counts (and when fixing drops) pairs whose object is gone.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// Drops pairs whose object is null or erased: eRemoveSubObject when any went, else 0.
  int purgeReferences(int& count, void* arg) override;

  /// eDuplicateKey when the pair is there already.
  Kymo::ErrorStatus addReference(KyDbObjectId id, int kind);
  /// eKeyNotFound when the pair is not there.
  Kymo::ErrorStatus removeReference(KyDbObjectId id, int kind);
  Kymo::ErrorStatus clearReferences();
  int referenceCount() const { return static_cast<int>(mIds.size()); }
  KyDbObjectId referenceId(int index) const { return mIds[index]; }
  int referenceKind(int index) const { return mKinds[index]; }

private:
  /// Indices of the pairs whose object is null or erased, last first.
  std::vector<int> goneReferences() const;

  KyDbObjectIdArray mIds;
  std::vector<int> mKinds; // parallel to mIds
};
