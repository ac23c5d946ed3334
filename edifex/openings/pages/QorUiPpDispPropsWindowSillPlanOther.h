// QorUiPpDispPropsWindowSillPlanOther.h - the page of a window's sill as
// its plan draws it: four lengths and whether it draws.
#pragma once
#include "QorUiPpOpeningLengths.h"

class QorUiPpDispPropsWindowSillPlanOther : public QorUiPpOpeningLengths {
  DECLARE_DYNCREATE(QorUiPpDispPropsWindowSillPlanOther)
public:
  static constexpr UINT kTemplate = 2736;
  static constexpr int kBox1 = 2231;
  static constexpr int kBox2 = 2232;
  static constexpr int kBox3 = 2233;
  static constexpr int kBox4 = 2234;
  static constexpr int kSwitch = 1490;

  QorUiPpDispPropsWindowSillPlanOther();

protected:
  bool edits(const KyDbObject* object) const override;
  double lengthOf(const KyDbObject* object, int index) const override;
  Kymo::ErrorStatus setLength(KyDbObject* object, int index, double value) const override;
  bool switchOf(const KyDbObject* object) const override;
  Kymo::ErrorStatus setSwitch(KyDbObject* object, bool on) const override;
};
