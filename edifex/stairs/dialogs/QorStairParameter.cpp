// QorStairParameter.cpp - the stair record of the calculation-rules worksheet.
#include "QorStairParameter.h"

#include "EdifexApp.h"
#include "QorDefinitionFiles.h"

namespace {

enum StairParameterText : unsigned {
  kFirstItemName = 3513,
  kSecondItemName = 3514,
  kNewItemName = 6570,
};

/// An item of the record's two, named and given its values in field order.
struct ItemDefaults {
  // The values follow in the order the constructor sets them: code, A and B of the first pair,
  // then the same for the second.
  unsigned name;
  std::int32_t firstCode;
  double firstA, firstB;
  std::int32_t secondCode;
  double secondA, secondB;
};
constexpr ItemDefaults kItemDefaults[] = {{kFirstItemName, 1, 0.3, 1.2, 1, 2.4, 0.2},
                                          {kSecondItemName, 2, 0.4, 1.3, 2, 2.5, 0.3}};

} // namespace

QorStairParameterItem::QorStairParameterItem() : mName(qorEdifexText(kNewItemName)) {}

QorStairParameter::QorStairParameter() : mText(qorByLayerName())
{
  // Each new record starts with two items. The first gets code 1 with 0.3 and 1.2, then code 1
  // with 2.4 and 0.2; setName replaces the name the item's constructor gave it.
  for (const ItemDefaults& defaults : kItemDefaults) {
    auto item = std::make_unique<QorStairParameterItem>();
    item->setName(qorEdifexText(defaults.name));
    item->setFirstCode(defaults.firstCode);
    item->setFirstValueA(defaults.firstA);
    item->setFirstValueB(defaults.firstB);
    item->setSecondCode(defaults.secondCode);
    item->setSecondValueA(defaults.secondA);
    item->setSecondValueB(defaults.secondB);
    mItems.push_back(std::move(item));
  }
}

QorStairParameter::~QorStairParameter() = default;

std::int32_t QorStairParameter::calculationFlags() const
{
  return mRules ? mRules->calculationFlags() : QorStairCalculationRules::kBase;
}

void QorStairParameter::setCalculationFlags(std::int32_t flags)
{
  if (mRules)
    mRules->setCalculationFlags(flags);
}

std::int32_t QorStairParameter::checkCalculationFlags(std::int32_t flags) const
{
  return mRules && QorStairCalculationRules::validateCalculationFlags(flags) ? 1 : 0;
}

std::int32_t QorStairParameter::validateCalculationFlags(std::int32_t flags,
                                                         std::int32_t& out) const
{
  const bool valid = mRules && QorStairCalculationRules::validateCalculationFlags(flags);
  // A refused word is answered with the flags in force, so `out` is filled in either case.
  out = valid ? flags : calculationFlags();
  return valid ? 1 : 0;
}

std::int32_t QorStairParameter::checkLimits(const QorStairLimits& limits, std::int32_t& met) const
{
  // Status 1 means that nothing was checked, and `met` keeps its old content.
  if (!mRules)
    return 1;
  using Rules = QorStairCalculationRules;
  // The rules report the limits that fail, and the mask turns that round. With bits 1, 2 and 4, a
  // result of 2 gives 7 & ~2 = 5: riser range and stair rule met, tread range not.
  met =
      (Rules::kRiserRange | Rules::kTreadRange | Rules::kStairRule) & ~mRules->checkLimits(limits);
  return 0;
}

std::int32_t QorStairParameter::recalculate(const QorStairLimits& limits, std::int32_t flags)
{
  if (!mRules)
    return 0;
  // The caller's limits are const and stay as they are; only this copy is relaxed.
  QorStairLimits kept = limits;
  kept.relaxed = true;
  return mRules->recalculate(kept, flags) == Kymo::eOk ? 1 : 0;
}

bool QorStairParameter::operator==(const QorStairParameter& other) const
{
  // Each record owns its rule set, so two records that both hold one differ here even when the
  // rules have equal contents.
  if (mRules.get() != other.mRules.get() || mWidth != other.mWidth || mNoWidth != other.mNoWidth)
    return false;
  for (int i = 0; i < 5; ++i)
    if (mReal[i] != other.mReal[i])
      return false;
  return true;
}
