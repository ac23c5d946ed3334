// QorUiPpDispPropsDoorThresholdPlanOther.h - the page of a door's thresholds
// as its plan draws them: how far they reach out on either side of the wall
// and past either jamb, and whether they draw.
#pragma once
#include "QorUiPpOpeningLengths.h"

class QorUiPpDispPropsDoorThresholdPlanOther : public QorUiPpOpeningLengths {
  DECLARE_DYNCREATE(QorUiPpDispPropsDoorThresholdPlanOther)
public:
  static constexpr UINT kTemplate = 2724;
  static constexpr int kSwingSideBox = 2270;
  static constexpr int kOtherSideBox = 2268;
  static constexpr int kPastStartBox = 2271;
  static constexpr int kPastEndBox = 2269;
  static constexpr int kSwitch = 1334;

  QorUiPpDispPropsDoorThresholdPlanOther();

protected:
  bool edits(const KyDbObject* object) const override;
  double lengthOf(const KyDbObject* object, int index) const override;
  Kymo::ErrorStatus setLength(KyDbObject* object, int index, double value) const override;
  bool switchOf(const KyDbObject* object) const override;
  Kymo::ErrorStatus setSwitch(KyDbObject* object, bool on) const override;
};
