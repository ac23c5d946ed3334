// QorStairDispProps.cpp - the stair plan's display properties: their ranges,
// their setters and their filing.
#include "QorStairDispProps.h"

#include <cmath>

#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"

// Setters change a stair plan's settings one field at a time: setField copies the whole record,
// alters the copy and hands it to qorChangeDispData beside the current one. The numeric ranges
// stand together in isValid, so the numeric setters make no test of their own. Object ids are
// outside isValid, and their setters check them first. On/off values pass through setSwitch, which
// stores them as 1 or 0.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsStairPlan, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_STAIR_PLAN")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsStairPlan, QorDbDispProps)

namespace {

bool isStairPropsSwitch(int value)
{
  // The getters read any nonzero value as on, but a stored 2 is still invalid.
  return value == 0 || value == 1;
}

bool isStairPropsCode(int value, int first, int last)
{
  // Both ends count: with 1 to 9, 9 passes and 10 fails.
  return value >= first && value <= last;
}

bool isStairPropsDistance(double value)
{
  // Infinity would pass the comparison alone, so finiteness is tested too; zero is allowed.
  return std::isfinite(value) && value >= 0.0;
}

/// Null, or an object of `Record`'s class.
template <class Record> bool isNullOrOpensAs(KyDbObjectId id)
{
  // Null is accepted before the class check, since it means that no object is chosen.
  return id.isNull() || qorDispDataOpensAs<Record>(id);
}

} // namespace

// One bad field makes the whole record invalid. Angle and offsets may be negative, but the text
// size must be above 0. Fields are judged singly, so a block mark with a null block passes.
bool QorStairPlanDispData::isValid() const
{
  return isStairPropsDistance(cutHeight) && isStairPropsDistance(markSize) &&
         std::isfinite(breakAngle) && isStairPropsDistance(distance4) &&
         isStairPropsDistance(distance5) &&
         isStairPropsCode(markShape, kQorStairMarkNone, kQorStairMarkBlock) &&
         isStairPropsSwitch(choice1) &&
         isStairPropsCode(aboveCut, kQorStairAboveInFull, kQorStairAboveLeftOut) &&
         isStairPropsSwitch(choice3) && isStairPropsSwitch(walkingLineAbove) &&
         isStairPropsSwitch(numbersAbove) && isStairPropsSwitch(configurationCut) &&
         isStairPropsSwitch(flag4) &&
         isStairPropsCode(firstNumber, kLowestNumber, kHighestNumber) &&
         std::isfinite(numberSize) && numberSize > 0.0 && std::isfinite(numberOffset.x) &&
         std::isfinite(numberOffset.y) && isStairPropsCode(numberAttachment, 1, 9) &&
         isStairPropsCode(numberJustification, 0, 8) && isStairPropsCode(numberChoice, 0, 2) &&
         isStairPropsSwitch(numbersShown);
}

// T is deduced from both arguments, so they must agree: a bool does not match an int field, hence
// setSwitch's conversion.
template <class T>
Kymo::ErrorStatus QorDbDispPropsStairPlan::setField(T QorStairPlanDispData::*field, T value)
{
  // Working on a copy leaves mData untouched until the complete changed record is handed over.
  QorStairPlanDispData changed = mData;
  changed.*field = value;
  return qorChangeDispData(*this, mData, std::move(changed));
}

// With risers of 170, a cut at 1200 breaks the stair at riser 8, counted from 0: its foot is at
// 1360, while riser 7's is at 1190.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherDistance1(double value)
{
  return setField(&QorStairPlanDispData::cutHeight, value);
}

// The drawing caps this at half the break line: on a riser 1000 wide, 600 draws as 500.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherDistance2(double value)
{
  return setField(&QorStairPlanDispData::markSize, value);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherAngle(double radians)
{
  return setField(&QorStairPlanDispData::breakAngle, radians);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherDistance4(double value)
{
  return setField(&QorStairPlanDispData::distance4, value);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherDistance5(double value)
{
  return setField(&QorStairPlanDispData::distance5, value);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setDimensionStyle(KyDbObjectId id)
{
  // This has to be checked here, because isValid does not look at ids.
  if (!isNullOrOpensAs<KyDbDimStyleTableRecord>(id))
    return Kymo::eInvalidInput;
  return setField(&QorStairPlanDispData::dimensionStyle, id);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setMarkShape(int shape)
{
  return setField(&QorStairPlanDispData::markShape, shape);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setMarkBlock(KyDbObjectId id)
{
  if (!isNullOrOpensAs<KyDbBlockTableRecord>(id))
    return Kymo::eInvalidInput;
  return setField(&QorStairPlanDispData::markBlock, id);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherChoice1(int choice)
{
  return setField(&QorStairPlanDispData::choice1, choice);
}

// Leaving out the part above the cut also drops its walking line and numbers, whatever their
// switches say.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherChoice2(int choice)
{
  return setField(&QorStairPlanDispData::aboveCut, choice);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherChoice3(bool on)
{
  return setSwitch(&QorStairPlanDispData::choice3, on);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherFlag1(bool on)
{
  return setSwitch(&QorStairPlanDispData::walkingLineAbove, on);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherFlag2(bool on)
{
  return setSwitch(&QorStairPlanDispData::numbersAbove, on);
}

// When the stream has no current display configuration, the stair's own height is used even with
// this on.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherFlag3(bool on)
{
  return setSwitch(&QorStairPlanDispData::configurationCut, on);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setPlanOtherFlag4(bool on)
{
  return setSwitch(&QorStairPlanDispData::flag4, on);
}

// Only the starting number is limited: from 32767, the next riser is written as 32768.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingValue(int value)
{
  return setField(&QorStairPlanDispData::firstNumber, value);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingSize(double size)
{
  return setField(&QorStairPlanDispData::numberSize, size);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingOffset(const KyGeVector2d& offset)
{
  return setField(&QorStairPlanDispData::numberOffset, offset);
}

// With a null style the numbers are drawn in the drawing's "Standard" style.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingTextStyle(KyDbObjectId id)
{
  if (!isNullOrOpensAs<KyDbTextStyleTableRecord>(id))
    return Kymo::eInvalidInput;
  return setField(&QorStairPlanDispData::numberTextStyle, id);
}

// Counts from 1, unlike the justification, so 0 is refused here.
Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingAttachment(int attachment)
{
  return setField(&QorStairPlanDispData::numberAttachment, attachment);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingJustification(int justification)
{
  return setField(&QorStairPlanDispData::numberJustification, justification);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingChoice(int choice)
{
  return setField(&QorStairPlanDispData::numberChoice, choice);
}

Kymo::ErrorStatus QorDbDispPropsStairPlan::setNumberingFlag(bool on)
{
  return setSwitch(&QorStairPlanDispData::numbersShown, on);
}
