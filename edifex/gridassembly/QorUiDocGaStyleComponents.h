// QorUiDocGaStyleComponents.h - the component editor's document over one
// grid-assembly style. The editor works on a copy of the style's components
// and grid; only `commit` writes them back, so a cancelled edit leaves the
// drawing as it was.
#pragma once
#include <memory>

#include "QorUiDocGaCompBase.h"

class QorUiDocGaStyleComponents : public QorUiDocGaCompBase {
  DECLARE_DYNAMIC(QorUiDocGaStyleComponents)
public:
  QorUiDocGaStyleComponents();
  ~QorUiDocGaStyleComponents() override;

  /// Copies the style's components and grid and prepares the bookkeeping;
  /// false (nothing taken) when it is no grid-assembly style with both.
  bool attach(KyDbObjectId style);
  /// Writes the edited copy into the style; the first refusal's status.
  Kymo::ErrorStatus commit();
  KyDbObjectId styleId() const { return mStyle; }

  QorGaComponentSet* componentSet() const override { return mComponents.get(); }
  KyDbDatabase* database() const override { return mDatabase; }
  QorGeGridAssemblyDef* gridDefinition() const override { return mGrid.get(); }
  std::uint16_t nextCellAssignmentId() override { return mNextCellId++; }
  std::uint16_t nextEdgeAssignmentId() override { return mNextEdgeId++; }
  Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef>& grid) override;

private:
  KyDbObjectId mStyle;
  KyDbDatabase* mDatabase = nullptr;
  std::unique_ptr<QorGaComponentSet> mComponents;
  std::unique_ptr<QorGeGridAssemblyDef> mGrid;
  std::uint16_t mNextCellId = 1;
  std::uint16_t mNextEdgeId = 1;
};
