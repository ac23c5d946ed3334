// QorUiPpDispPropsWindowSillPlanOther.cpp - the window sill page.
#include "QorUiPpDispPropsWindowSillPlanOther.h"

#include "QorOpeningDispProps.h"

IMPLEMENT_DYNCREATE(QorUiPpDispPropsWindowSillPlanOther, QorUiPpObject)

namespace {

const QorUiPpOpeningLengths::Layout kSillPageLayout = {
    QorUiPpDispPropsWindowSillPlanOther::kTemplate,
    {QorUiPpDispPropsWindowSillPlanOther::kBox1, QorUiPpDispPropsWindowSillPlanOther::kBox2,
     QorUiPpDispPropsWindowSillPlanOther::kBox3, QorUiPpDispPropsWindowSillPlanOther::kBox4},
    {3569, 3570, 3571, 3572},
    1138,
    1137,
    QorUiPpDispPropsWindowSillPlanOther::kSwitch};

} // namespace

QorUiPpDispPropsWindowSillPlanOther::QorUiPpDispPropsWindowSillPlanOther()
    : QorUiPpOpeningLengths(kSillPageLayout)
{
}

bool QorUiPpDispPropsWindowSillPlanOther::edits(const KyDbObject* object) const
{
  return QorDbDispPropsWindowSillPlan::cast(object) != nullptr;
}

double QorUiPpDispPropsWindowSillPlanOther::lengthOf(const KyDbObject* object, int index) const
{
  const auto* props = QorDbDispPropsWindowSillPlan::cast(object);
  const double values[] = {props->sillValue1(), props->sillValue2(), props->sillValue3(),
                           props->sillValue4()};
  return values[index];
}

Kymo::ErrorStatus QorUiPpDispPropsWindowSillPlanOther::setLength(KyDbObject* object, int index,
                                                                 double value) const
{
  auto* props = QorDbDispPropsWindowSillPlan::cast(object);
  switch (index) {
  case 0:
    return props->setSillValue1(value);
  case 1:
    return props->setSillValue2(value);
  case 2:
    return props->setSillValue3(value);
  default:
    return props->setSillValue4(value);
  }
}

bool QorUiPpDispPropsWindowSillPlanOther::switchOf(const KyDbObject* object) const
{
  return QorDbDispPropsWindowSillPlan::cast(object)->sillSwitch();
}

Kymo::ErrorStatus QorUiPpDispPropsWindowSillPlanOther::setSwitch(KyDbObject* object, bool on) const
{
  return QorDbDispPropsWindowSillPlan::cast(object)->setSillSwitch(on);
}
