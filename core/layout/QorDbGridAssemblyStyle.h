// QorDbGridAssemblyStyle.h - the named, shared recipe of grid assemblies: a
// grid definition, the component set its assignments name by id, and five
// lists of overrides every assembly of the style inherits. An assembly's
// own definition and overrides can be taken over into its style.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "QorDbDictRecord.h"
#include "QorGaComponentSet.h"
#include "QorGaOverrideLists.h"
#include "QorGeGridAssemblyDef.h"
#include "QorImpDictRecord.h"

class QorDbGridAssembly;

/// The component kinds whose materials a style lists.
enum class QorGaComponentKind { eBoundaryEdges = 1, eInternalEdges = 2, eInfills = 3 };

class QorImpGridAssemblyStyle : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpGridAssemblyStyle)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpGridAssemblyStyle();
  ~QorImpGridAssemblyStyle() override;

  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// 3 unless the other is a grid assembly style; pieces are cloned.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// A file before version 40 has no division overrides; its other lists lose duplicates.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Items in their one order, else 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The lists' audits; with fixing, edge-profile overrides whose profile is gone go.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// The component set's and definition's items, then four override counts.
  void describe(QorDesc& list) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// Infills that report an object, then boundary and internal edges: id, name, material.
  Kymo::ErrorStatus getComponentIds(std::vector<int>& indices, std::vector<std::string>& names,
                                    KyDbObjectIdArray& ids) const override;
  /// The first kind holding an id (infills, boundary, internal edges) takes the material.
  Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                    const KyDbObjectIdArray& ids) override;

  QorGeGridAssemblyDef* gridDefinition() const { return mDefinition.get(); }
  /// Takes the definition and re-seeds both assignment-id counters from it.
  virtual Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef> definition);
  QorGaComponentSet* componentSet() const { return mComponents.get(); }
  virtual Kymo::ErrorStatus setComponentSet(std::unique_ptr<QorGaComponentSet> components);
  /// The next id (16-bit, wrapping), the counter moved on.
  std::uint16_t newCellAssignmentId();
  std::uint16_t newEdgeAssignmentId();
  std::uint16_t nextCellAssignmentId() const { return mNextCellAssignmentId; }
  std::uint16_t nextEdgeAssignmentId() const { return mNextEdgeAssignmentId; }
  /// Appends each component of the kind: its id and its material.
  void getComponentMaterials(QorGaComponentKind kind, std::vector<std::uint16_t>& componentIds,
                             KyDbObjectIdArray& materialIds) const;
  /// Takes over an assembly's own definition, component set and the
  /// overrides asked for (all of a kind, or those flagged as the style's);
  /// 3, nothing changed, unless the assembly has its own definition and set.
  virtual Kymo::ErrorStatus transferFromAssembly(QorDbGridAssembly& assembly, bool allMerges,
                                                 bool allCellOverrides, bool allEdgeOverrides,
                                                 bool allEdgeProfileOverrides,
                                                 bool allDivisionOverrides);

  QorGaOverrideLists& overrideLists() const { return mLists; }
  Kymo::ErrorStatus overridesChanging() const { return assertWriteEnabled(); }
  QOR_GA_OVERRIDE_LISTS

private:
  QorGridParts parts() const;
  /// Drops later members equal to an earlier one in the four older lists.
  void dropDuplicateOverrides();

  std::unique_ptr<QorGeGridAssemblyDef> mDefinition;
  std::unique_ptr<QorGaComponentSet> mComponents;
  std::uint16_t mNextCellAssignmentId = 1;
  std::uint16_t mNextEdgeAssignmentId = 1;
  mutable QorGaOverrideLists mLists{this};
};

class QorDbGridAssemblyStyle : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbGridAssemblyStyle)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbGridAssemblyStyle();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpGridAssemblyStyle::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A changed profile definition marks the style modified, so its assemblies hear of it.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  QorImpGridAssemblyStyle* styleImp() { return static_cast<QorImpGridAssemblyStyle*>(imp()); }
  const QorImpGridAssemblyStyle* styleImp() const
  {
    return static_cast<const QorImpGridAssemblyStyle*>(imp());
  }

  virtual QorGeGridAssemblyDef* gridDefinition() const { return styleImp()->gridDefinition(); }
  virtual Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef> definition)
  {
    return styleImp()->setGridDefinition(std::move(definition));
  }
  virtual QorGaComponentSet* componentSet() const { return styleImp()->componentSet(); }
  virtual Kymo::ErrorStatus setComponentSet(std::unique_ptr<QorGaComponentSet> components)
  {
    return styleImp()->setComponentSet(std::move(components));
  }
  virtual Kymo::ErrorStatus transferFromAssembly(QorDbGridAssembly& assembly, bool allMerges,
                                                 bool allCellOverrides, bool allEdgeOverrides,
                                                 bool allEdgeProfileOverrides,
                                                 bool allDivisionOverrides)
  {
    return styleImp()->transferFromAssembly(assembly, allMerges, allCellOverrides, allEdgeOverrides,
                                            allEdgeProfileOverrides, allDivisionOverrides);
  }
  std::uint16_t newCellAssignmentId() { return styleImp()->newCellAssignmentId(); }
  std::uint16_t newEdgeAssignmentId() { return styleImp()->newEdgeAssignmentId(); }
  void getComponentMaterials(QorGaComponentKind kind, std::vector<std::uint16_t>& componentIds,
                             KyDbObjectIdArray& materialIds) const
  {
    styleImp()->getComponentMaterials(kind, componentIds, materialIds);
  }

  QorGaOverrideLists& overrideLists() const { return styleImp()->overrideLists(); }
  Kymo::ErrorStatus overridesChanging() const { return styleImp()->overridesChanging(); }
  QOR_GA_OVERRIDE_LISTS

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbGridAssemblyStyle*& style, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// Through the top transaction: 16 null id, 3 without transactions.
  static Kymo::ErrorStatus openInTransaction(QorDbGridAssemblyStyle*& style, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};
