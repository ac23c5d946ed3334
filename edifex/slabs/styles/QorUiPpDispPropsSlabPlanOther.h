// QorUiPpDispPropsSlabPlanOther.h - the page of the slab and roof-slab plan
// display properties with the plan's own cut plane: the switch that lets
// the plan cut at its own height instead of the display configuration's,
// and that height.
#pragma once
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

/// The first selected object loads the page; a later one whose height
/// differs makes the box vary, which then writes nothing unless typed. The
/// switch goes to every object.
class QorUiPpDispPropsSlabPlanOther : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsSlabPlanOther)
public:
  static constexpr UINT kTemplate = 2729;
  static constexpr int kHeight = 2057;
  /// Ticked: the plan's own height, that is, not the configuration's cut plane.
  static constexpr int kOwnCutPlane = 1479;

  QorUiPpDispPropsSlabPlanOther();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const QorEditBoxDist& heightBox() const { return mHeight; }

private:
  void enableControls();

  QorEditBoxDist mHeight;
  int mOwnCutPlane = 1;
};
