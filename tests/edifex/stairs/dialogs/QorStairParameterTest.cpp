// QorStairParameterTest.cpp - the stair record of the calculation-rules
// worksheet: the values a new record carries, what makes two records equal,
// and the rule-set copy it passes flag words and recalculations to.
#include "QorStairParameter.h"
#include "QorEdifexModuleTest.h"
#include "QorSharedTexts.h"

namespace {

using Rules = QorStairCalculationRules;
using QorStairParameterRecordTest = QorEdifexDocumentTest;

// The tests build a stair record and check three things: its starting values and two items, which
// fields its equality looks at, and how it hands flag words, recalculation and limit checks to a
// rule-set copy it owns. The copy is moved into the record, so tests read it back through the
// record afterwards. Without a copy the same calls must report failure, and the meaning of zero
// differs between them.
TEST_F(QorStairParameterRecordTest, ANewRecordStandsForNoStairYet)
{
  QorStairParameter record;
  EXPECT_TRUE(record.objectId().isNull());
  EXPECT_EQ(record.stair(), nullptr);
  EXPECT_EQ(record.calculationRules(), nullptr);
  EXPECT_DOUBLE_EQ(record.width(), 2.3);
  EXPECT_FALSE(record.noWidth());
  EXPECT_EQ(record.intValue(), 0);
  // The host's name may be null, in which case the record falls back to "ByLayer"; the expected
  // value makes the same choice.
  EXPECT_EQ(record.textValue(), qorStrByLayer ? qorStrByLayer : "ByLayer");
  const double reals[] = {record.realValue1(), record.realValue2(), record.realValue3(),
                          record.realValue4(), record.realValue5()};
  const double expected[] = {0, 0, 10, 20, 45};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(reals[i], expected[i]) << "real value " << i + 1;
}

// The text value is the host's own, localised name of "by layer".
TEST_F(QorStairParameterRecordTest, TheTextValueIsTheHostsByLayerName)
{
  // The pointer is a global shared with other tests, so it is put back before the check. The
  // record still answers "DuCalque" afterwards, which shows that the text is settled when the
  // record is built.
  const char* const kept = qorStrByLayer;
  qorStrByLayer = "DuCalque";
  QorStairParameter record;
  qorStrByLayer = kept;
  EXPECT_EQ(record.textValue(), "DuCalque");
}

struct ItemCase {
  const char* name;
  std::size_t index;
  const char* text;
  int firstCode;
  double firstA, firstB;
  int secondCode;
  double secondA, secondB;
};

class QorStairParameterItems : public QorStairParameterRecordTest,
                               public ::testing::WithParamInterface<ItemCase> {};

TEST_P(QorStairParameterItems, ANewRecordCarriesItsTwoItems)
{
  const ItemCase& c = GetParam();
  QorStairParameter record;
  // An assertion that stops the test, since the next line indexes the list and dereferences the
  // entry.
  ASSERT_EQ(record.items().size(), 2u);
  const QorStairParameterItem& item = *record.items()[c.index];
  EXPECT_EQ(item.name(), c.text);
  EXPECT_EQ(item.firstCode(), c.firstCode);
  EXPECT_EQ(item.firstValueA(), c.firstA);
  EXPECT_EQ(item.firstValueB(), c.firstB);
  EXPECT_EQ(item.secondCode(), c.secondCode);
  EXPECT_EQ(item.secondValueA(), c.secondA);
  EXPECT_EQ(item.secondValueB(), c.secondB);
}

INSTANTIATE_TEST_SUITE_P(
    Items, QorStairParameterItems,
    ::testing::Values(ItemCase{"first", 0, "First pair", 1, 0.3, 1.2, 1, 2.4, 0.2},
                      ItemCase{"second", 1, "Second pair", 2, 0.4, 1.3, 2, 2.5, 0.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStairParameterRecordTest, ANewItemIsAPairOfZeroesCodedOne)
{
  const QorStairParameterItem item;
  EXPECT_EQ(item.name(), "Pair");
  EXPECT_EQ(item.firstCode(), 1);
  EXPECT_EQ(item.secondCode(), 1);
  // Covers all four values of the pair, which start at zero although both codes start at one.
  for (double value :
       {item.firstValueA(), item.firstValueB(), item.secondValueA(), item.secondValueB()})
    EXPECT_EQ(value, 0.0);
}

TEST_F(QorStairParameterRecordTest, TheIntegerSetterAnswersWhatItStored)
{
  QorStairParameter record;
  EXPECT_EQ(record.setIntValue(-7), -7);
  EXPECT_EQ(record.intValue(), -7);
}

// Two records without a rule-set copy hold the same (none), so their other
// fields decide.
struct EqualityCase {
  const char* name;
  std::function<void(QorStairParameter&)> change;
  bool equal;
};

// Only a distinct non-null pointer is needed; there is no stair at this address, so setting or
// comparing it must not follow the pointer.
QorDbStair* const kSomeStair = reinterpret_cast<QorDbStair*>(0x1000);

// Each change moves one field away from its starting value, for instance real value 3 from 10 to
// 10.5, so an unequal result can be traced to that field. The ruleSetCopy row sets a copy against
// none, which already makes the records differ. The later rows change fields that equality must
// leave out.
const EqualityCase kEqualityCases[] = {
    {"unchanged", [](QorStairParameter&) {}, true},
    {"width", [](QorStairParameter& r) { r.setWidth(1.2); }, false},
    {"noWidth", [](QorStairParameter& r) { r.setNoWidth(true); }, false},
    {"realValue1", [](QorStairParameter& r) { r.setRealValue1(0.5); }, false},
    {"realValue2", [](QorStairParameter& r) { r.setRealValue2(0.5); }, false},
    {"realValue3", [](QorStairParameter& r) { r.setRealValue3(10.5); }, false},
    {"realValue4", [](QorStairParameter& r) { r.setRealValue4(20.5); }, false},
    {"realValue5", [](QorStairParameter& r) { r.setRealValue5(45.5); }, false},
    {"ruleSetCopy", [](QorStairParameter& r) { r.setCalculationRules(std::make_unique<Rules>()); },
     false},
    {"objectIdIgnored",
     [](QorStairParameter& r) { r.setObjectId(KyDbObjectId(7, KyDbHandle(42))); }, true},
    {"stairIgnored", [](QorStairParameter& r) { r.setStair(kSomeStair); }, true},
    {"intValueIgnored", [](QorStairParameter& r) { r.setIntValue(3); }, true},
    {"textValueIgnored", [](QorStairParameter& r) { r.setTextValue("ByBlock"); }, true},
    {"itemsIgnored", [](QorStairParameter& r) { r.items().pop_back(); }, true},
};

class QorStairParameterEquality : public QorStairParameterRecordTest,
                                  public ::testing::WithParamInterface<EqualityCase> {};

TEST_P(QorStairParameterEquality, OnlyTheRuleSetWidthAndRealValuesCount)
{
  QorStairParameter a, b;
  GetParam().change(b);
  // Both records start alike and only b is changed. Comparing in both orders catches an operator
  // that looks at one side only, as with a copy that just b holds.
  EXPECT_EQ(a == b, GetParam().equal);
  EXPECT_EQ(b == a, GetParam().equal);
  EXPECT_TRUE(b == b);
}

INSTANTIATE_TEST_SUITE_P(Fields, QorStairParameterEquality, ::testing::ValuesIn(kEqualityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a rule-set copy the record answers for it and changes it.
TEST_F(QorStairParameterRecordTest, FlagWordsGoToTheRuleSetCopy)
{
  QorStairParameter record;
  auto rules = std::make_unique<Rules>();
  // Must succeed before the move, or the flags read through the record below would prove nothing.
  ASSERT_EQ(rules->setCalculationFlags(Rules::kBase | Rules::kTreadInput), Kymo::eOk);
  record.setCalculationRules(std::move(rules));
  EXPECT_EQ(record.calculationFlags(), Rules::kBase | Rules::kTreadInput);

  const std::int32_t countAndTread = Rules::kBase | Rules::kRiserCountInput | Rules::kTreadInput;
  record.setCalculationFlags(countAndTread);
  // Read from the copy itself, to show that the record's setter wrote there and kept no flag word
  // of its own.
  EXPECT_EQ(record.calculationRules()->calculationFlags(), countAndTread);
  EXPECT_EQ(record.checkCalculationFlags(countAndTread), 1);
  std::int32_t out = 0;
  EXPECT_NE(record.validateCalculationFlags(countAndTread, out), 0);
  // Riser count with tread is accepted above, riser count with riser height is not. Both calls
  // answer zero for a refusal.
  const std::int32_t countAndRiser =
      Rules::kBase | Rules::kRiserCountInput | Rules::kRiserHeightInput;
  EXPECT_EQ(record.checkCalculationFlags(countAndRiser), 0);
  EXPECT_EQ(record.validateCalculationFlags(countAndRiser, out), 0);

  // A replaced copy is the one answered for.
  record.setCalculationRules(std::make_unique<Rules>());
  // The earlier count-and-tread word must be gone: a new rule set starts with the base flag alone.
  EXPECT_EQ(record.calculationFlags(), Rules::kBase);
}

TEST_F(QorStairParameterRecordTest, TheCopyRecalculatesAndIsCheckedAgainstTheLimits)
{
  QorStairParameter record;
  auto rules = std::make_unique<Rules>();
  ASSERT_EQ(rules->setHeight(1800), Kymo::eOk);
  record.setCalculationRules(std::move(rules));
  const QorStairLimits limits;
  EXPECT_NE(record.recalculate(limits, Rules::kBase), 0);
  // The height of 1800 divided by the riser limit of 180 gives exactly 10 risers.
  EXPECT_EQ(record.calculationRules()->riserCount(), 10) << "1800 climbed by risers of 180 at most";

  // Starts with every bit set, so a call that left it untouched would not pass for the exact mask
  // expected below.
  std::int32_t met = -1;
  // Zero means that the check ran, not that the limits are met; the bits in met tell which of them
  // are.
  EXPECT_EQ(record.checkLimits(limits, met), 0);
  const std::int32_t all = Rules::kRiserRange | Rules::kTreadRange | Rules::kStairRule;
  EXPECT_EQ(met, all);
  // The copy is not recalculated for these limits, so its risers stay at 180. Exceeding 150 clears
  // the riser bit, yet the call still returns zero.
  QorStairLimits lowRisers = limits;
  lowRisers.maximumRiser = 150;
  lowRisers.optimumRiser = 140;
  EXPECT_EQ(record.checkLimits(lowRisers, met), 0);
  EXPECT_EQ(met & Rules::kRiserRange, 0) << "risers of 180 are above 150";
}

// Without a copy nothing is calculated, and no success is claimed.
TEST_F(QorStairParameterRecordTest, WithoutACopyNothingSucceeds)
{
  QorStairParameter record;
  std::int32_t met = 0, out = 0;
  // Here non-zero is the failure, while for the three calls below zero is. A caller cannot test
  // all four results the same way.
  EXPECT_NE(record.checkLimits(QorStairLimits(), met), 0);
  EXPECT_EQ(record.recalculate(QorStairLimits(), Rules::kBase), 0);
  EXPECT_EQ(record.checkCalculationFlags(Rules::kBase), 0);
  EXPECT_EQ(record.validateCalculationFlags(Rules::kBase, out), 0);
}

} // namespace
