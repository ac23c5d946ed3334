// QorZelmDispProps.cpp - the regional display properties: checks, setters
// and filing.
#include "QorZelmDispProps.h"

#include <algorithm>
#include <cmath>

#include "QorEdifexFields.h"
#include "QorZelmClass.h"

/// A class whose own record is its member `mData`.
#define QOR_ZELM_DEFINE_DISP_PROPS(CLASS, BASE, DXFNAME)                                           \
  QOR_ZELM_DEFINE_CLASS(CLASS, BASE, 129, DXFNAME)                                                 \
  QOR_EDIFEX_DEFINE_DATA_FILING(CLASS, BASE)

#define QOR_ZELM_DEFINE_PLAIN_DISP_PROPS(NAME, BASE, DXFNAME)                                      \
  QOR_ZELM_DEFINE_CLASS(QorDbDispPropsZelm##NAME, BASE, 129, DXFNAME)                              \
  QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispPropsZelm##NAME, BASE)
// Expands the header's list of plain classes a second time, here into definitions, so one row
// added there yields both the class and its definition. Having no mData, they use the version
// level filing instead of the data filing.
QOR_ZELM_PLAIN_DISP_PROPS(QOR_ZELM_DEFINE_PLAIN_DISP_PROPS)
#undef QOR_ZELM_DEFINE_PLAIN_DISP_PROPS

QOR_ZELM_DEFINE_DISP_PROPS(QorDbDispPropsZelmDoorPlan, QorDbDispPropsOpening,
                           "QOR_DISP_PROPS_ZELM_DOOR_PLAN")
QOR_ZELM_DEFINE_DISP_PROPS(QorDbDispPropsZelmWindowPlan, QorDbDispPropsOpening,
                           "QOR_DISP_PROPS_ZELM_WINDOW_PLAN")
QOR_ZELM_DEFINE_DISP_PROPS(QorDbDispPropsZelmThresholdSymbol, QorDbDispPropsOpening,
                           "QOR_DISP_PROPS_ZELM_THRESHOLD_SYMBOL")
QOR_ZELM_DEFINE_DISP_PROPS(QorDbDispPropsZelmOpeningSillPlan, QorDbDispPropsOpening,
                           "QOR_DISP_PROPS_ZELM_OPENING_SILL_PLAN")
QOR_ZELM_DEFINE_DISP_PROPS(QorDbDispPropsZelmMassElemPlan, QorDbDispPropsMassElem,
                           "QOR_DISP_PROPS_ZELM_MASS_ELEM_PLAN")
QOR_ZELM_DEFINE_DISP_PROPS(QorDbDispPropsZelmMassGroupPlan, QorDbDispPropsMassGroup,
                           "QOR_DISP_PROPS_ZELM_MASS_GROUP_PLAN")
#undef QOR_ZELM_DEFINE_DISP_PROPS

namespace {

// Zero passes; negative values, NaN and infinities fail.
bool zelmPropsDistance(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

} // namespace

bool QorZelmDoorPlanData::isValid() const
{
  // The fields are checked together whatever the mode, so a negative framePair value makes the
  // record invalid in mode 0 as much as in mode 2.
  return frameMode >= 0 && frameMode <= 2 && zelmPropsDistance(framePair[0]) &&
         zelmPropsDistance(framePair[1]) && zelmPropsDistance(thirdFrameValue) &&
         (doorFlag == 0 || doorFlag == 1);
}

bool QorZelmWindowPlanData::isValid() const
{
  return (frameMode == 0 || frameMode == 1) && zelmPropsDistance(frameValue);
}

bool QorZelmSillPlanData::isValid() const
{
  // Only finiteness is asked here, not zelmPropsDistance: a sill distance of -25.0 is valid, while
  // the same number as a window's frameValue is not.
  return std::ranges::all_of(distances, [](double value) { return std::isfinite(value); });
}

bool QorZelmMassPlanData::isValid() const
{
  return zelmPropsDistance(distance) && (flag == 0 || flag == 1);
}

Kymo::ErrorStatus QorDbDispPropsZelmDoorPlan::setFrameMode(int mode)
{
  // The setters state only the edit and leave applying it and the resulting status to
  // qorZelmChange; the limits are those of the record's isValid.
  return qorZelmChange(*this, mData, [&](QorZelmDoorPlanData& d) { d.frameMode = mode; });
}

Kymo::ErrorStatus QorDbDispPropsZelmDoorPlan::setFramePair(double first, double second)
{
  // Both values go in one edit, so a pair with one bad half, such as 50.0 and -1.0, is refused as
  // a whole and the first value is not kept.
  return qorZelmChange(*this, mData, [&](QorZelmDoorPlanData& d) {
    d.framePair = {first, second};
  });
}

Kymo::ErrorStatus QorDbDispPropsZelmDoorPlan::setThirdFrameValue(double value)
{
  return qorZelmChange(*this, mData, [&](QorZelmDoorPlanData& d) { d.thirdFrameValue = value; });
}

Kymo::ErrorStatus QorDbDispPropsZelmDoorPlan::setDoorPlanFlag(bool on)
{
  return qorZelmChange(*this, mData, [&](QorZelmDoorPlanData& d) { d.doorFlag = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsZelmWindowPlan::setFrameMode(int mode)
{
  return qorZelmChange(*this, mData, [&](QorZelmWindowPlanData& d) { d.frameMode = mode; });
}

Kymo::ErrorStatus QorDbDispPropsZelmWindowPlan::setFrameValue(double value)
{
  return qorZelmChange(*this, mData, [&](QorZelmWindowPlanData& d) { d.frameValue = value; });
}

Kymo::ErrorStatus QorDbDispPropsZelmThresholdSymbol::setSymbolType(int type)
{
  return qorZelmChange(*this, mData, [&](QorZelmThresholdData& d) { d.symbolType = type; });
}

double QorDbDispPropsZelmOpeningSillPlan::sillDistance(int which) const
{
  // Distances are numbered from 1 and array slots from 0, so 3 reads distances[2]. The 0.0
  // returned outside 1 to 4 is also a slot's initial value, so a caller cannot tell the two apart.
  return which >= 1 && which <= 4 ? mData.distances[std::size_t(which - 1)] : 0.0;
}

Kymo::ErrorStatus QorDbDispPropsZelmOpeningSillPlan::setSillDistance(int which, double value)
{
  // Has to come before the edit, since isValid sees the values but not the index: a which of 0
  // would wrap to the largest std::size_t and write outside the array.
  if (which < 1 || which > 4)
    return Kymo::eInvalidIndex;
  return qorZelmChange(
      *this, mData, [&](QorZelmSillPlanData& d) { d.distances[std::size_t(which - 1)] = value; });
}

Kymo::ErrorStatus QorDbDispPropsZelmMassElemPlan::setPlanDistance(double distance)
{
  return qorZelmChange(*this, mData, [&](QorZelmMassPlanData& d) { d.distance = distance; });
}

Kymo::ErrorStatus QorDbDispPropsZelmMassElemPlan::setPlanFlag(bool on)
{
  // The flag is filed as an integer; mapping the bool to 1 or 0 keeps it to the two values isValid
  // accepts.
  return qorZelmChange(*this, mData, [&](QorZelmMassPlanData& d) { d.flag = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsZelmMassGroupPlan::setPlanDistance(double distance)
{
  return qorZelmChange(*this, mData, [&](QorZelmMassPlanData& d) { d.distance = distance; });
}

Kymo::ErrorStatus QorDbDispPropsZelmMassGroupPlan::setPlanFlag(bool on)
{
  return qorZelmChange(*this, mData, [&](QorZelmMassPlanData& d) { d.flag = on ? 1 : 0; });
}
