// QorUiPromptCeilingGridCreateEx.h - placing ceiling grids: the layout grid
// jig with the ceiling grid's texts and last-used values, a space or closed
// polyline as the clip boundary (SEt), the grid fitted to it (SNap), and
// grids hung at the boundary's height.
#pragma once
#include "QorCeilingGridAutomation.h"
#include "QorDbCeilingGrid.h"
#include "QorUiPromptLayoutGrid2dCreateExTempl.h"

class QorUiPromptCeilingGridCreateEx
    : public QorUiPromptLayoutGrid2dCreateExTempl<QorDbCeilingGrid, QorCeilingGridSettings> {
public:
  QorUiPromptCeilingGridCreateEx();

protected:
  std::string registrySection() const override { return "CeilingLayoutGridAdd"; }
  /// A space or closed polyline as the boundary; true when one was set.
  bool selectBoundary() override;
  /// Centres and turns the grid on its boundary; 1 when done.
  int fitToBoundary() override;
  void elevationAtPoint(const KyGePoint3d& point) override;
  /// The grid's elevation from the palette moves the grid up or down.
  void onPropertyChanged(DISPID id) override;
  /// A grid moved up or down from the palette hangs later grids at its height.
  HRESULT applyPendingChanges() override;

private:
  /// Moves the grid's centre to `centre`, lifts it to its elevation, then
  /// turns it about `normal` through the centre by `angle`.
  void centreGrid(const KyGePoint3d& centre, double angle, const KyGeVector3d& normal);

  double mBoundaryElevation = 0.0;
};
