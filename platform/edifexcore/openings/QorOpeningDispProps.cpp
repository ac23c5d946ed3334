// QorOpeningDispProps.cpp - the display properties of openings: their
// ranges, their setters and their filing.
#include "QorOpeningDispProps.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"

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

bool isOpeningPercent(double percent)
{
  return std::isfinite(percent) && percent >= 0.0 && percent <= 100.0 &&
         percent == std::floor(percent);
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
  Data changed = data;
  apply(changed);
  return qorChangeDispData(props, data, std::move(changed));
}

} // namespace

bool QorOpeningCustomBlock::isValid() const
{
  const auto oneOf = [](int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  return component >= 0 && component < kQorOpeningPartCount && !block.isNull() &&
         oneOf(justifyX, {0, 1, 2}) && oneOf(justifyY, {2, 3, 4}) && oneOf(justifyZ, {5, 6, 7}) &&
         std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z) &&
         mode >= 0 && mode <= 3 && attachCode >= 1 && attachCode <= 6 && attachNumber >= 0 &&
         attachNumber <= 255;
}

bool QorOpeningDispData::isValid() const
{
  for (const QorOpeningCustomBlock& record : blocks)
    if (!record.isValid())
      return false;
  return hatchType >= 0 && hatchType <= kQorOpeningHatchLast &&
         isOpeningSwitch(overrideOpenPercent) && isOpeningPercent(openPercent) &&
         std::isfinite(thresholdSwingSide) && std::isfinite(thresholdOtherSide) &&
         std::isfinite(thresholdPastStart) && std::isfinite(thresholdPastEnd) &&
         isOpeningSwitch(thresholdSwitch) && isOpeningSwitch(blockListSwitch) &&
         isOpeningSwitch(secondSwitch) && isOpeningSwitch(doorFlag) &&
         isOpeningSwitch(representationFlag) && blocks.size() <= std::size_t(kMaximumBlocks);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setHatchType(int type)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) { d.hatchType = type; });
}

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

Kymo::ErrorStatus QorDbDispPropsOpening::setThresholdPastJambs(double pastStart, double pastEnd)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    d.thresholdPastStart = pastStart;
    d.thresholdPastEnd = pastEnd;
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setOpeningSwitch(int QorOpeningDispData::*field, bool on)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) { d.*field = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setThresholdSwitch(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::thresholdSwitch, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setBlockListSwitch(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::blockListSwitch, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setSecondSwitch(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::secondSwitch, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setDoorFlag(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::doorFlag, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setRepresentationFlag(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::representationFlag, on);
}

QorOpeningCustomBlock QorDbDispPropsOpening::customBlockAt(int index) const
{
  return index >= 0 && index < customBlockCount() ? mData.blocks[std::size_t(index)]
                                                  : QorOpeningCustomBlock{};
}

Kymo::ErrorStatus QorDbDispPropsOpening::addCustomBlock(int component, KyDbObjectId block)
{
  if (!qorDispDataOpensAs<KyDbBlockTableRecord>(block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    const auto same = [component](const auto& r) { return r.component == component; };
    const auto first = std::find_if(d.blocks.begin(), d.blocks.end(), same);
    if (first == d.blocks.end()) {
      d.blocks.push_back({component, block});
      return;
    }
    first->block = block;
    d.blocks.erase(std::remove_if(first + 1, d.blocks.end(), same), d.blocks.end());
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::appendCustomBlock(int component, KyDbObjectId block)
{
  QorOpeningCustomBlock record;
  record.component = component;
  record.block = block;
  return appendCustomBlock(record);
}

Kymo::ErrorStatus QorDbDispPropsOpening::appendCustomBlock(const QorOpeningCustomBlock& record)
{
  if (!record.isValid() || !qorDispDataOpensAs<KyDbBlockTableRecord>(record.block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(*this, mData,
                               [&](QorOpeningDispData& d) { d.blocks.push_back(record); });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setCustomBlockAt(int index,
                                                          const QorOpeningCustomBlock& record)
{
  if (index < 0 || index >= customBlockCount())
    return Kymo::eInvalidIndex;
  if (!record.isValid() || !qorDispDataOpensAs<KyDbBlockTableRecord>(record.block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(
      *this, mData, [&](QorOpeningDispData& d) { d.blocks[std::size_t(index)] = record; });
}

Kymo::ErrorStatus QorDbDispPropsOpening::removeCustomBlock(int index)
{
  if (index < 0 || index >= customBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(
      *this, mData, [&](QorOpeningDispData& d) { d.blocks.erase(d.blocks.begin() + index); });
}

Kymo::ErrorStatus QorDbDispPropsOpening::removeLastCustomBlock()
{
  return removeCustomBlock(customBlockCount() - 1);
}

std::vector<KyDbObjectId> QorDbDispPropsOpening::blocksFor(int component) const
{
  std::vector<KyDbObjectId> found;
  if (blockListSwitch())
    return found;
  for (const QorOpeningCustomBlock& record : mData.blocks)
    if (record.component == component)
      found.push_back(record.block);
  return found;
}

bool QorWindowSillData::isValid() const
{
  return std::isfinite(sillValue1) && std::isfinite(sillValue2) && std::isfinite(sillValue3) &&
         std::isfinite(sillValue4) && isOpeningSwitch(sillSwitch);
}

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

namespace {

/// The variants of door pattern kinds 2 and 3, the first the one a variant
/// out of the list becomes.
constexpr int kMuntinsKind2Variants[] = {5, 2};
constexpr int kMuntinsKind3Variants[] = {0, 1, 3, 4};

std::span<const int> muntinsVariants(int kind)
{
  if (kind == 3)
    return kMuntinsKind3Variants;
  return kMuntinsKind2Variants;
}

bool isMuntinsVariant(int kind, int variant)
{
  const std::span<const int> variants = muntinsVariants(kind);
  return std::find(variants.begin(), variants.end(), variant) != variants.end();
}

} // namespace

bool QorMuntinsBlock::isValid() const
{
  return !name.empty() && blockMode >= 0 && blockMode <= 2 && pattern >= 0 && windowPattern >= 0 &&
         isOpeningSwitch(patternOption) && (doorPatternKind == 2 || doorPatternKind == 3) &&
         isMuntinsVariant(doorPatternKind, doorPatternVariant) && isMuntinsCount(count1, 1) &&
         isMuntinsCount(count2, 1) && isMuntinsCount(count3, 0) && isMuntinsCount(count4, 1) &&
         isMuntinsLength(distance1) && isMuntinsLength(distance2) && isMuntinsLength(distance3) &&
         isMuntinsLength(distance4) && isMuntinsLength(distance5) && isOpeningSwitch(switch1) &&
         isOpeningSwitch(switch2) && isOpeningSwitch(useMaterial) &&
         isOpeningSwitch(useMaterialComponent);
}

void QorMuntinsBlock::normaliseDoorPattern()
{
  if (doorPatternKind != 2 && doorPatternKind != 3)
    doorPatternKind = 2;
  if (!isMuntinsVariant(doorPatternKind, doorPatternVariant))
    doorPatternVariant = muntinsVariants(doorPatternKind).front();
}

bool QorOpenFillerModelData::isValid() const
{
  if (!isOpeningSwitch(muntinsSwitch) || muntins.size() > std::size_t(kMaximumMuntins))
    return false;
  for (std::size_t i = 0; i < muntins.size(); ++i) {
    if (!muntins[i].isValid())
      return false;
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

Kymo::ErrorStatus QorDbDispPropsDoorModel::addMuntinsBlock(const QorMuntinsBlock& block)
{
  return changeOpeningDispData(*this, mData, [&](QorOpenFillerModelData& d) {
    d.muntins.push_back(block);
    d.muntins.back().normaliseDoorPattern();
  });
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::setMuntinsBlockAt(int index,
                                                             const QorMuntinsBlock& block)
{
  if (index < 0 || index >= muntinsBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(*this, mData, [&](QorOpenFillerModelData& d) {
    QorMuntinsBlock& kept = d.muntins[std::size_t(index)];
    kept = block;
    kept.normaliseDoorPattern();
  });
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::removeMuntinsBlock(int index)
{
  if (index < 0 || index >= muntinsBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(
      *this, mData, [&](QorOpenFillerModelData& d) { d.muntins.erase(d.muntins.begin() + index); });
}
