// QorGeGridAssemblyDef.h - the root of a grid assembly's grid definition:
// a name, the default cell, boundary-edge and internal-edge assignments,
// and three ordered lists of further assignments; cell assignments may
// hold nested definitions, so lookups by id walk a tree.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "QorGeGridSupport.h"

class QorGeNgCellAssignment;
class QorGeNgEdgeAssignment;

class QorGeGridAssemblyDef : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeGridAssemblyDef)

  QorGeGridAssemblyDef();
  ~QorGeGridAssemblyDef() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is a grid definition; arrays copied, defaults cloned.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Arrays, defaults and name each where expected, else 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The base's and each array's; answers the base's status.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  const std::string& name() const { return mName; }
  Kymo::ErrorStatus setName(const char* name) { return qorSetGridName(*this, mName, name); }

  QorGeNgCellAssignment* defaultCellAssignment() const { return mDefaultCell.get(); }
  QorGeNgEdgeAssignment* defaultBoundaryEdgeAssignment() const { return mDefaultBoundary.get(); }
  QorGeNgEdgeAssignment* defaultInternalEdgeAssignment() const { return mDefaultInternal.get(); }
  /// Each takes the assignment (null is refused with 3) in place of the one held.
  Kymo::ErrorStatus setDefaultCellAssignment(std::unique_ptr<QorGeNgCellAssignment> assignment);
  Kymo::ErrorStatus
  setDefaultBoundaryEdgeAssignment(std::unique_ptr<QorGeNgEdgeAssignment> assignment);
  Kymo::ErrorStatus
  setDefaultInternalEdgeAssignment(std::unique_ptr<QorGeNgEdgeAssignment> assignment);

  Kymo::ErrorStatus addBoundaryEdgeAssignment(std::unique_ptr<QorGeNgEdgeAssignment> assignment);
  Kymo::ErrorStatus addInternalEdgeAssignment(std::unique_ptr<QorGeNgEdgeAssignment> assignment);
  Kymo::ErrorStatus addCellAssignment(std::unique_ptr<QorGeNgCellAssignment> assignment);
  /// Out of range: 24.
  Kymo::ErrorStatus removeBoundaryEdgeAssignmentAt(int index);
  Kymo::ErrorStatus removeInternalEdgeAssignmentAt(int index);
  Kymo::ErrorStatus removeCellAssignmentAt(int index);
  int boundaryEdgeAssignmentCount() const;
  int internalEdgeAssignmentCount() const;
  int cellAssignmentCount() const;
  /// Null out of range or for a member of another class.
  QorGeNgEdgeAssignment* boundaryEdgeAssignmentAt(int index) const;
  QorGeNgEdgeAssignment* internalEdgeAssignmentAt(int index) const;
  QorGeNgCellAssignment* cellAssignmentAt(int index) const;
  /// Replace the member at the index; out of range or null: 24 and 3.
  Kymo::ErrorStatus setBoundaryEdgeAssignmentAt(int index,
                                                std::unique_ptr<QorGeNgEdgeAssignment> assignment);
  Kymo::ErrorStatus setInternalEdgeAssignmentAt(int index,
                                                std::unique_ptr<QorGeNgEdgeAssignment> assignment);
  Kymo::ErrorStatus setCellAssignmentAt(int index,
                                        std::unique_ptr<QorGeNgCellAssignment> assignment);

  /// Depth first: the default, below it, then each listed one and below it.
  QorGeNgCellAssignment* findCellAssignment(std::uint16_t id) const;
  /// This level's default and list first, then below the cell assignments' grids.
  QorGeNgEdgeAssignment* findBoundaryEdgeAssignment(std::uint16_t id) const;
  QorGeNgEdgeAssignment* findInternalEdgeAssignment(std::uint16_t id) const;
  /// The largest cell-assignment id of the tree, at least `start`.
  std::uint16_t maxCellAssignmentId(std::uint16_t start) const;
  /// The largest edge-assignment id of the tree, at least `start`.
  std::uint16_t maxEdgeAssignmentId(std::uint16_t start) const;

  /// The assignment a cell of `count` takes: the last listed one that
  /// chooses its index, else the default.
  QorGeNgCellAssignment* cellAssignmentFor(int index, int count) const;
  /// The same for an internal edge.
  QorGeNgEdgeAssignment* internalEdgeAssignmentFor(int index, int count) const;
  /// The assignment of the boundary side whose flag bit is `side`: the last
  /// listed one that flags it, else the default.
  QorGeNgEdgeAssignment* boundaryEdgeAssignmentForSide(int side) const;

private:
  /// The owned parts the reference, defaults and scaling protocol goes on to.
  QorGridParts parts() const;
  enum List { kBoundary, kInternal, kCells };
  QorImpArray& list(List which) const { return *mLists[which]; }
  QorGeNgEdgeAssignment* findEdgeAssignment(std::uint16_t id, bool boundary) const;

  std::string mName;
  std::unique_ptr<QorGeNgCellAssignment> mDefaultCell;
  std::unique_ptr<QorGeNgEdgeAssignment> mDefaultBoundary;
  std::unique_ptr<QorGeNgEdgeAssignment> mDefaultInternal;
  std::unique_ptr<QorImpArray> mLists[3];
};
