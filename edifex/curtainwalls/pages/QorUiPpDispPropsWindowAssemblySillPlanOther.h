// QorUiPpDispPropsWindowAssemblySillPlanOther.h - the page of a window
// assembly's sill as its plan draws it: four lengths and whether it draws.
#pragma once
#include "QorUiPpOpeningLengths.h"

class QorUiPpDispPropsWindowAssemblySillPlanOther : public QorUiPpOpeningLengths {
  DECLARE_DYNCREATE(QorUiPpDispPropsWindowAssemblySillPlanOther)
public:
  static constexpr UINT kTemplate = 2735;
  /// The boxes in the order of the sill's values: past the start, past the
  /// end, out from the wall, back under the frame.
  static constexpr int kBox1 = 2231;
  static constexpr int kBox2 = 2232;
  static constexpr int kBox3 = 2233;
  static constexpr int kBox4 = 2234;
  static constexpr int kSwitch = 1490;

  QorUiPpDispPropsWindowAssemblySillPlanOther();

protected:
  bool edits(const KyDbObject* object) const override;
  double lengthOf(const KyDbObject* object, int index) const override;
  Kymo::ErrorStatus setLength(KyDbObject* object, int index, double value) const override;
  bool switchOf(const KyDbObject* object) const override;
  Kymo::ErrorStatus setSwitch(KyDbObject* object, bool on) const override;
};
