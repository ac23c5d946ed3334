// QorImpBlockRef.h - the data of the family's reference entity: the
// definition record it places and a 3d scale.
#pragma once
#include "KyGeScale3d.h"
#include "QorImpGeo.h"

/// Owned by a QorDbBlockRef. The definition is the entity's style.
class QorImpBlockRef : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImpBlockRef)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The geo part, then definition and scale; eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  /// A write-block clone of a reference whose definition is erased files a null definition.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Groups 341 (definition) and 15 (scale) in any order.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A display reference to the definition, then the geo references.
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// The geo part, then the scale multiplied by the information's factors.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// The box of the scale's size, centred in x and y, standing on z = 0.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Width, depth and height from the block; a flagged dimension (1 width,
  /// 2 depth, 4 height) keeps its factor. Each must exceed 1e-11 in size,
  /// else eInvalidInput and nothing changes.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  /// The definition.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override;

  virtual Kymo::ErrorStatus definitionId(KyDbObjectId& id) const;
  /// eNullObjectId for a null id; an unchanged id opens nothing for write.
  virtual Kymo::ErrorStatus setDefinitionId(KyDbObjectId id);
  virtual Kymo::ErrorStatus scale(KyGeScale3d& scale) const;
  virtual Kymo::ErrorStatus setScale(const KyGeScale3d& scale);

protected:
  /// Stores the id as it is, for derived references that accept a null one.
  void storeDefinitionId(KyDbObjectId id) { mDefinitionId = id; }

private:
  KyDbObjectId mDefinitionId;
  KyGeScale3d mScale{1, 1, 1};
};
