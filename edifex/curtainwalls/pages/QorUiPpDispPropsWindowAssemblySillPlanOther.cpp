// QorUiPpDispPropsWindowAssemblySillPlanOther.cpp - the window-assembly sill page.
#include "QorUiPpDispPropsWindowAssemblySillPlanOther.h"

#include "QorGridAssemblyDispProps.h"

// Connects the shared opening-lengths page to the sill values of a window assembly's plan display
// properties. The layout table tells the base which controls to use, and the overrides read and
// write four lengths and a switch on the object they are given, so the page itself holds no
// values.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsWindowAssemblySillPlanOther, QorUiPpObject)

namespace {

using WaSillPage = QorUiPpDispPropsWindowAssemblySillPlanOther;

// The boxes stand in the order of the sill's values, the order that `lengthOf` and `setLength`
// index by.
const QorUiPpOpeningLengths::Layout kWaSillPageLayout = {
    WaSillPage::kTemplate,
    {WaSillPage::kBox1, WaSillPage::kBox2, WaSillPage::kBox3, WaSillPage::kBox4},
    {3565, 3566, 3567, 3568},
    1138,
    1171,
    WaSillPage::kSwitch};

} // namespace

QorUiPpDispPropsWindowAssemblySillPlanOther::QorUiPpDispPropsWindowAssemblySillPlanOther()
    : QorUiPpOpeningLengths(kWaSillPageLayout)
{
}

// This is the gate for the accessors below: they use the result of the same cast without testing
// it, so they may be called just for objects accepted here.
bool QorUiPpDispPropsWindowAssemblySillPlanOther::edits(const KyDbObject* object) const
{
  return QorDbDispPropsWindowAssemblySillPlan::cast(object) != nullptr;
}

double QorUiPpDispPropsWindowAssemblySillPlanOther::lengthOf(const KyDbObject* object,
                                                             int index) const
{
  const auto* props = QorDbDispPropsWindowAssemblySillPlan::cast(object);
  // `index` must be 0 to 3; it is not checked.
  const double values[] = {props->sillValue1(), props->sillValue2(), props->sillValue3(),
                           props->sillValue4()};
  return values[index];
}

Kymo::ErrorStatus QorUiPpDispPropsWindowAssemblySillPlanOther::setLength(KyDbObject* object,
                                                                         int index,
                                                                         double value) const
{
  // The object counts its sill values from 1, the page from 0: index 0 sets value 1, index 3 sets
  // value 4.
  return QorDbDispPropsWindowAssemblySillPlan::cast(object)->setSillValue(index + 1, value);
}

bool QorUiPpDispPropsWindowAssemblySillPlanOther::switchOf(const KyDbObject* object) const
{
  return QorDbDispPropsWindowAssemblySillPlan::cast(object)->sillSwitch();
}

Kymo::ErrorStatus QorUiPpDispPropsWindowAssemblySillPlanOther::setSwitch(KyDbObject* object,
                                                                         bool on) const
{
  return QorDbDispPropsWindowAssemblySillPlan::cast(object)->setSillSwitch(on);
}
