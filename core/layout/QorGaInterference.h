// QorGaInterference.h - an entity that passes through a grid assembly (a
// column, a slab), held by a soft pointer with the options of the cut the
// assembly's layout makes around it.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "QorGeGridSupport.h"

class QorGaInterference : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGaInterference)

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is an interference.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// An erased or foreign entity is reported and, with fixing, cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// 192 (remove me) for no entity, or with fixing for one that fails the check.
  int purgeReferences(int& count, void* fix) override;

  KyDbObjectId entityId() const { return mEntityId; }
  /// A null id is refused with 16.
  Kymo::ErrorStatus setEntityId(KyDbObjectId id);
  std::uint16_t flags() const { return mFlags; }
  Kymo::ErrorStatus setFlags(std::uint16_t flags) { return qorSetGridValue(*this, mFlags, flags); }

private:
  /// The entity check against the owning entity: null allowed only when asked.
  Kymo::ErrorStatus checkEntity(bool allowNull) const;

  KyDbObjectId mEntityId;
  std::uint16_t mFlags = 0;
};
