// QorGeNgAssignments.h - what the cells and edges of a nested grid receive:
// cell assignments (an infill or a further nested grid) and edge
// assignments (an edge definition), each choosing by an index specifier.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "QorGeGridSupport.h"

class QorGeGridAssemblyDef;
class QorGeNestedGridDef;
class QorIndexSpecifier;

/// Never holds a nested grid and an infill at once; with neither it is empty.
class QorGeNgCellAssignment : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgCellAssignment)

  QorGeNgCellAssignment();
  ~QorGeNgCellAssignment() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is a cell assignment; its nested grid and specifier are cloned.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The groups in their one order; anything else is 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  std::uint16_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint16_t id) { return qorSetGridValue(*this, mId, id); }
  const std::string& name() const { return mName; }
  Kymo::ErrorStatus setName(const char* name) { return qorSetGridName(*this, mName, name); }
  QorGeNestedGridDef* nestedGrid() const { return mNestedGrid.get(); }
  /// Takes the grid (null empties the assignment) and clears the infill.
  Kymo::ErrorStatus setNestedGrid(std::unique_ptr<QorGeNestedGridDef> grid);
  QorIndexSpecifier* indexSpecifier() const { return mSpecifier.get(); }
  /// Null is refused with 3.
  Kymo::ErrorStatus setIndexSpecifier(std::unique_ptr<QorIndexSpecifier> specifier);
  std::uint16_t infillId() const { return mInfillId; }
  /// A non-zero infill drops the nested grid.
  Kymo::ErrorStatus setInfillId(std::uint16_t id);
  bool isEmpty() const { return !mNestedGrid && mInfillId == 0; }
  Kymo::ErrorStatus clear();
  /// The grid definition that holds it, directly or through an assignment array.
  QorGeGridAssemblyDef* ownerGridDef() const;
  /// Whether its specifier chooses the index; without one it chooses nothing.
  bool selects(int index, int first, int last) const;

private:
  /// The owned parts the reference, defaults and scaling protocol goes on to.
  QorGridParts parts() const;
  std::string mName;
  std::unique_ptr<QorGeNestedGridDef> mNestedGrid;
  std::unique_ptr<QorIndexSpecifier> mSpecifier;
  std::uint16_t mInfillId = 0;
  std::uint16_t mId = 0;
};

/// An edge definition id of 0 leaves the chosen edges without a member.
class QorGeNgEdgeAssignment : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgEdgeAssignment)

  QorGeNgEdgeAssignment();
  ~QorGeNgEdgeAssignment() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is an edge assignment; its specifier is cloned.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The groups in their one order; anything else is 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  std::uint16_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint16_t id) { return qorSetGridValue(*this, mId, id); }
  const std::string& name() const { return mName; }
  Kymo::ErrorStatus setName(const char* name) { return qorSetGridName(*this, mName, name); }
  QorIndexSpecifier* indexSpecifier() const { return mSpecifier.get(); }
  /// Null is refused with 3.
  Kymo::ErrorStatus setIndexSpecifier(std::unique_ptr<QorIndexSpecifier> specifier);
  std::uint16_t edgeDefId() const { return mEdgeDefId; }
  Kymo::ErrorStatus setEdgeDefId(std::uint16_t id)
  {
    return qorSetGridValue(*this, mEdgeDefId, id);
  }
  std::uint16_t thirdValue() const { return mThirdValue; }
  Kymo::ErrorStatus setThirdValue(std::uint16_t value)
  {
    return qorSetGridValue(*this, mThirdValue, value);
  }
  bool isEmpty() const { return mEdgeDefId == 0; }
  Kymo::ErrorStatus clear() { return setEdgeDefId(0); }
  QorGeGridAssemblyDef* ownerGridDef() const;
  /// Whether its specifier chooses the index; without one it chooses nothing.
  bool selects(int index, int first, int last) const;

private:
  /// The owned parts the reference, defaults and scaling protocol goes on to.
  QorGridParts parts() const;
  std::string mName;
  std::unique_ptr<QorIndexSpecifier> mSpecifier;
  std::uint16_t mId = 0;
  std::uint16_t mEdgeDefId = 0;
  std::uint16_t mThirdValue = 0;
};
