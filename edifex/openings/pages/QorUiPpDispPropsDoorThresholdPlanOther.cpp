// QorUiPpDispPropsDoorThresholdPlanOther.cpp - the door threshold page.
#include "QorUiPpDispPropsDoorThresholdPlanOther.h"

#include "QorOpeningDispProps.h"

// Gives a page of four lengths and one switch its access to the threshold values of an opening's
// display record. The control ids go to the base class in a fixed layout, and one index from 0 to
// 3 picks the length in both the getter and the setter. A shared filter decides which records the
// page edits, and the getters fetch their record through it.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsDoorThresholdPlanOther, QorUiPpObject)

namespace {

// The order of the boxes follows the cases of lengthOf and setLength: kPastStartBox stands third,
// and case 2 there is thresholdPastStart. Moving a box means moving its case in both switches.
const QorUiPpOpeningLengths::Layout kThresholdPageLayout = {
    QorUiPpDispPropsDoorThresholdPlanOther::kTemplate,
    {QorUiPpDispPropsDoorThresholdPlanOther::kSwingSideBox,
     QorUiPpDispPropsDoorThresholdPlanOther::kOtherSideBox,
     QorUiPpDispPropsDoorThresholdPlanOther::kPastStartBox,
     QorUiPpDispPropsDoorThresholdPlanOther::kPastEndBox},
    {4105, 4103, 4106, 4104},
    1162,
    1161,
    QorUiPpDispPropsDoorThresholdPlanOther::kSwitch};

/// The door plan's record: the window's plan and the models draw no thresholds.
const QorDbDispPropsOpening* thresholdPageProps(const KyDbObject* object)
{
  const auto* props = QorDbDispPropsOpening::cast(object);
  // A record that passes the first cast may still be one of these two kinds, so they are ruled out
  // by casts of their own.
  if (!props || QorDbDispPropsWindowSillPlan::cast(object) || QorDbDispPropsDoorModel::cast(object))
    return nullptr;
  return props;
}

} // namespace

QorUiPpDispPropsDoorThresholdPlanOther::QorUiPpDispPropsDoorThresholdPlanOther()
    : QorUiPpOpeningLengths(kThresholdPageLayout)
{
}

bool QorUiPpDispPropsDoorThresholdPlanOther::edits(const KyDbObject* object) const
{
  return thresholdPageProps(object) != nullptr;
}

// Needs an object that edits() accepts, because the filter's null result is not tested here. Any
// index other than 0 to 2 reads the length past the end.
double QorUiPpDispPropsDoorThresholdPlanOther::lengthOf(const KyDbObject* object, int index) const
{
  const QorDbDispPropsOpening* props = thresholdPageProps(object);
  switch (index) {
  case 0:
    return props->thresholdSwingSide();
  case 1:
    return props->thresholdOtherSide();
  case 2:
    return props->thresholdPastStart();
  default:
    return props->thresholdPastEnd();
  }
}

// Changes one length by handing its partner's current value back with it: index 1 with 5.0 calls
// setThresholdLengths(current swing side, 5.0).
Kymo::ErrorStatus QorUiPpDispPropsDoorThresholdPlanOther::setLength(KyDbObject* object, int index,
                                                                    double value) const
{
  auto* props = QorDbDispPropsOpening::cast(object);
  // The library sets them in pairs; the other of the pair stays.
  switch (index) {
  case 0:
    return props->setThresholdLengths(value, props->thresholdOtherSide());
  case 1:
    return props->setThresholdLengths(props->thresholdSwingSide(), value);
  case 2:
    return props->setThresholdPastJambs(value, props->thresholdPastEnd());
  default:
    return props->setThresholdPastJambs(props->thresholdPastStart(), value);
  }
}

bool QorUiPpDispPropsDoorThresholdPlanOther::switchOf(const KyDbObject* object) const
{
  return thresholdPageProps(object)->thresholdSwitch();
}

Kymo::ErrorStatus QorUiPpDispPropsDoorThresholdPlanOther::setSwitch(KyDbObject* object,
                                                                    bool on) const
{
  return QorDbDispPropsOpening::cast(object)->setThresholdSwitch(on);
}
