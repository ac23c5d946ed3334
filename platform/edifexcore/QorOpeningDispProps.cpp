// QorOpeningDispProps.cpp - the display properties of openings: their
// ranges, their setters and their filing.
#include "QorOpeningDispProps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"

// Defines the display property classes for openings, window sills in plan, and door and window
// models, with the rules their data must meet. The setters share one path: changeOpeningDispData
// copies the class's data, edits the copy and hands both to qorChangeDispData, whose status goes
// back to the caller. The setters themselves test just indexes and block ids; the ranges of values
// stand in the isValid methods of the data structs. Each level of the class tree keeps its own
// mData, and the window model builds on the door model's.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsOpening, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_OPENING")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsOpening, QorDbDispProps)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsWindowSillPlan, QorDbDispPropsOpening, 129,
                                   "QOR_DISP_PROPS_WINDOW_SILL_PLAN")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsWindowSillPlan, QorDbDispPropsOpening)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsDoorModel, QorDbDispPropsOpening, 129,
                                   "QOR_DISP_PROPS_DOOR_MODEL")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsDoorModel, QorDbDispPropsOpening)
QOR_EDIFEX_DEFINE_CLASS(QorDbDispPropsWindowModel, QorDbDispPropsDoorModel, 129,
                        "QOR_DISP_PROPS_WINDOW_MODEL")

namespace {

bool isOpeningSwitch(int value)
{
  return value == 0 || value == 1;
}

// Whole percents from 0 to 100: 45 passes, 45.5 and 101 do not.
bool isOpeningPercent(double percent)
{
  return std::isfinite(percent) && percent >= 0.0 && percent <= 100.0 &&
         percent == std::floor(percent);
}

// Zero is allowed here, unlike in isMuntinsLength, so a threshold may have no reach at all.
bool isOpeningReach(double length)
{
  return std::isfinite(length) && length >= 0.0;
}

bool isMuntinsLength(double length)
{
  return std::isfinite(length) && length > 0.0;
}

/// The counts are kept in 8 bits.
bool isMuntinsCount(int count, int least)
{
  return count >= least && count <= 255;
}

/// Runs `apply` on a copy of the data and keeps the copy as
/// `qorChangeDispData` does.
template <class Data, class Apply>
Kymo::ErrorStatus changeOpeningDispData(QorDbDispProps& props, Data& data, Apply apply)
{
  // The edit touches just the copy, so qorChangeDispData still gets the old data beside the new.
  Data changed = data;
  apply(changed);
  return qorChangeDispData(props, data, std::move(changed));
}

} // namespace

bool QorOpeningDispData::isValid() const
{
  std::array<bool, kQorOpeningPartCount> seen{};
  for (const QorOpeningCustomBlock& record : blocks) {
    // The range test has to come before the lookup in seen, which the component indexes. Each
    // component may have one record: components 2, 5, 2 fail at the third. An empty list passes.
    if (record.component < 0 || record.component >= kQorOpeningPartCount || record.block.isNull() ||
        seen[std::size_t(record.component)])
      return false;
    seen[std::size_t(record.component)] = true;
  }
  // The percent must be in range even while its override is off.
  return hatchType >= kQorOpeningHatchNone && hatchType <= kQorOpeningHatchAlong &&
         isOpeningSwitch(overrideOpenPercent) && isOpeningPercent(openPercent) &&
         isOpeningReach(thresholdSwingSide) && isOpeningReach(thresholdOtherSide);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setHatchType(int type)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) { d.hatchType = type; });
}

// Stores the percent also when the override is turned off, so both values change in one step.
Kymo::ErrorStatus QorDbDispPropsOpening::setOpenPercentOverride(bool on, double percent)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    d.overrideOpenPercent = on ? 1 : 0;
    d.openPercent = percent;
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setThresholdLengths(double swingSide, double otherSide)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    d.thresholdSwingSide = swingSide;
    d.thresholdOtherSide = otherSide;
  });
}

// An index out of range gives a default record, not an error.
QorOpeningCustomBlock QorDbDispPropsOpening::customBlockAt(int index) const
{
  return index >= 0 && index < customBlockCount() ? mData.blocks[std::size_t(index)]
                                                  : QorOpeningCustomBlock{};
}

Kymo::ErrorStatus QorDbDispPropsOpening::addCustomBlock(int component, KyDbObjectId block)
{
  // An id that does not open as a block table record is refused before the data is copied.
  if (!qorDispDataOpensAs<KyDbBlockTableRecord>(block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    auto found = std::find_if(d.blocks.begin(), d.blocks.end(),
                              [component](const auto& r) { return r.component == component; });
    // Overwriting keeps the one record per component that isValid asks for. With records for
    // components 1 and 3, a new block for 3 replaces the one at index 1, while a block for 4 is
    // appended at index 2.
    if (found != d.blocks.end())
      found->block = block;
    else
      d.blocks.push_back({component, block});
  });
}

// Later records move down by one, so a caller that removes several by index should start from the
// highest.
Kymo::ErrorStatus QorDbDispPropsOpening::removeCustomBlock(int index)
{
  if (index < 0 || index >= customBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(
      *this, mData, [&](QorOpeningDispData& d) { d.blocks.erase(d.blocks.begin() + index); });
}

// The first match is enough because a component has at most one record; without one the result is
// a default id.
KyDbObjectId QorDbDispPropsOpening::blockFor(int component) const
{
  for (const QorOpeningCustomBlock& record : mData.blocks)
    if (record.component == component)
      return record.block;
  return {};
}

// The four values need only be finite, so negative ones pass.
bool QorWindowSillData::isValid() const
{
  return std::isfinite(sillValue1) && std::isfinite(sillValue2) && std::isfinite(sillValue3) &&
         std::isfinite(sillValue4) && isOpeningSwitch(sillSwitch);
}

// mData is this class's own QorWindowSillData here, apart from the opening data of the base class.
Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue1(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue1 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue2(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue2 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue3(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue3 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue4(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue4 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillSwitch(bool on)
{
  return changeOpeningDispData(*this, mData,
                               [&](QorWindowSillData& d) { d.sillSwitch = on ? 1 : 0; });
}

bool QorMuntinsBlock::isValid() const
{
  // All fields are tested whatever the block mode is. count3 alone may be 0, the other counts run
  // from 1 to 255, and the distances must be above zero.
  return !name.empty() && blockMode >= 0 && blockMode <= 2 && pattern >= 0 && windowPattern >= 0 &&
         isOpeningSwitch(patternOption) && (doorPatternKind == 2 || doorPatternKind == 3) &&
         doorPatternVariant >= 0 && isMuntinsCount(count1, 1) && isMuntinsCount(count2, 1) &&
         isMuntinsCount(count3, 0) && isMuntinsCount(count4, 1) && isMuntinsLength(distance1) &&
         isMuntinsLength(distance2) && isMuntinsLength(distance3) && isMuntinsLength(distance4) &&
         isMuntinsLength(distance5) && isOpeningSwitch(switch1) && isOpeningSwitch(switch2);
}

bool QorOpenFillerModelData::isValid() const
{
  if (!isOpeningSwitch(muntinsSwitch) || muntins.size() > std::size_t(kMaximumMuntins))
    return false;
  for (std::size_t i = 0; i < muntins.size(); ++i) {
    if (!muntins[i].isValid())
      return false;
    // Compares each name with the earlier ones, so every pair is tested once; two blocks of the
    // same name make the whole list invalid.
    for (std::size_t j = 0; j < i; ++j)
      if (muntins[j].name == muntins[i].name)
        return false;
  }
  return true;
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::setMuntinsSwitch(bool on)
{
  return changeOpeningDispData(*this, mData,
                               [&](QorOpenFillerModelData& d) { d.muntinsSwitch = on ? 1 : 0; });
}

QorMuntinsBlock QorDbDispPropsDoorModel::muntinsBlockAt(int index) const
{
  return index >= 0 && index < muntinsBlockCount() ? mData.muntins[std::size_t(index)]
                                                   : QorMuntinsBlock{};
}

// Neither the limit on the number of blocks nor the name is tested here; both rules stand in
// QorOpenFillerModelData::isValid.
Kymo::ErrorStatus QorDbDispPropsDoorModel::addMuntinsBlock(const QorMuntinsBlock& block)
{
  return changeOpeningDispData(*this, mData,
                               [&](QorOpenFillerModelData& d) { d.muntins.push_back(block); });
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::setMuntinsBlockAt(int index,
                                                             const QorMuntinsBlock& block)
{
  if (index < 0 || index >= muntinsBlockCount())
    return Kymo::eInvalidIndex;
  // The old block is gone from the copy once this runs, so the new one may keep its name without
  // counting as a duplicate.
  return changeOpeningDispData(
      *this, mData, [&](QorOpenFillerModelData& d) { d.muntins[std::size_t(index)] = block; });
}

// As with custom blocks, the entries after the removed one move down by one index.
Kymo::ErrorStatus QorDbDispPropsDoorModel::removeMuntinsBlock(int index)
{
  if (index < 0 || index >= muntinsBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(
      *this, mData, [&](QorOpenFillerModelData& d) { d.muntins.erase(d.muntins.begin() + index); });
}
