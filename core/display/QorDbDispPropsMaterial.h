// QorDbDispPropsMaterial.h - how a material shows in one kind of view: the
// material display representation, whose objects are material definitions,
// and its display properties (line work, hatches, which faces take the
// surface hatch, how render materials are mapped).
#pragma once
#include <cstdint>
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorImpArray.h"

class QorDispCompHatch;

class QorDbDispPropsMaterial : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsMaterial)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kEntityCount = 5;
  static constexpr int kHatchCount = 3;

  QorDbDispPropsMaterial();
  ~QorDbDispPropsMaterial() override;
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }

  /// E0 plan line work, E1 and E2 section and body line work, E3 the cut
  /// part of a body, E4 outlines of hatched faces; null outside 0 to 4.
  QorDispCompEnt* entityComponent(int n) const;
  /// H0 faces of kind 64, H1 the surface hatch, H2 other hatches; null outside 0 to 2.
  QorDispCompHatch* hatchComponent(int n) const;
  /// E0, E1, E2, H2, H1, H0, E4, E3.
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;
  /// The component at `index` of that order, its name not made: drawing asks
  /// for one per object. Null past the last.
  QorDispComp* listedComponent(std::size_t index) const;

  /// The face kinds (bits 0 to 6) that take the surface hatch.
  int faceMask() const;
  /// Replaces bits 0 to 6 by the mask (0 to 127), keeping the others.
  Kymo::ErrorStatus setFaceMask(int mask);
  bool excludeFromBodyFilter() const;
  Kymo::ErrorStatus setExcludeFromBodyFilter(bool on);
  /// 0, 1 or 2.
  int mappingMode() const;
  /// Any value but 1 and 2 clears the mode to 0.
  Kymo::ErrorStatus setMappingMode(int mode);
  std::uint32_t flags() const;
  KyDbObjectId renderMaterialId() const;
  Kymo::ErrorStatus setRenderMaterialId(KyDbObjectId id);
  KyDbObjectId kind64RenderMaterialId() const;
  Kymo::ErrorStatus setKind64RenderMaterialId(KyDbObjectId id);
  KyDbObjectId cutRenderMaterialId() const;
  Kymo::ErrorStatus setCutRenderMaterialId(KyDbObjectId id);

  void getReferences(QorObjReferenceMap& map) const override;
  /// The hatches follow a change of units; the line work doesn't.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// The components' defaults, then: H1 at angle 0 and hidden, the hatches
  /// aligned with the mapping, the six direction kinds, E4 red, E3 colour 9,
  /// mapping mode 1.
  void setObjectDefaults(KyDbDatabase* database) override;
  /// Always eOk.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// A changed render material marks the record modified.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Nothing for a DXF file filer, which input refuses; other filers carry
  /// both arrays, 90 the flags and 340 to 342 the render materials.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  static Kymo::ErrorStatus open(QorDbDispPropsMaterial*& props, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbDispPropsMaterial*& props, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

private:
  /// Stores a changed value under write access.
  template <class T> Kymo::ErrorStatus store(T& field, const T& value);
  /// Takes read arrays when they hold the record's kinds of component.
  bool takeArrays(std::unique_ptr<QorImpArray> entities, std::unique_ptr<QorImpArray> hatches);

  std::unique_ptr<QorImpArray> mEntities;
  std::unique_ptr<QorImpArray> mHatches;
  std::uint32_t mFlags = 0;
  KyDbObjectId mRenderMaterialId;
  KyDbObjectId mKind64RenderMaterialId;
  KyDbObjectId mCutRenderMaterialId;
};

/// The component at `index` of the properties' `getDispComponents` order:
/// a material's straight from its lists, any other's through that list.
QorDispComp* qorListedDispComponent(const QorDbDispProps& props, std::size_t index);

/// Stands for one kind of view of materials; draws nothing itself.
class QorDbDispRepMaterial : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMaterial)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispRepMaterial();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// A material definition stands for itself.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  int drawGeometry(QorStreamKymo*, QorDispRepTData*) override { return 1; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};
