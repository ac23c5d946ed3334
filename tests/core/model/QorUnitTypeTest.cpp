// QorUnitTypeTest.cpp - unit types, values with units and their conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorUnitType.h"

namespace {

// Checks units held as lists of code and power, the conversion of values between them, arithmetic
// on such values, and their storage. A table of conversions runs through one parameterized test,
// each case there and back. A value carries a status beside its number and unit, and failed
// operations show in that status while the number stays usable. The direct conversion factors are
// shared by all tests, so the test that changes one puts it back. The storage tests write records
// by hand to show that a refused one leaves the reading object unchanged.
struct ConversionCase {
  const char* name;
  double value;
  // The power belongs to the code beside it, so an area can be written as kMeter with power 2 or
  // kSquareMeter with power 1. The cases convert between both spellings.
  int from, fromPower, to, toPower;
  double want;
};

// Exact definitions: 25.4 mm is one inch, a foot is a third of a yard.
std::vector<ConversionCase> conversions()
{
  using namespace QorUnitCode;
  // Area and volume values follow from the lengths: 0.3048 squared is 0.09290304, 25.4 cubed is
  // 16387.064, and a cubic yard is 3 cubed, or 27, cubic feet.
  return {
      {"MillimetresToInch", 25.4, kMillimeter, 1, kInch, 1, 1.0},
      {"InchToMillimetres", 1, kInch, 1, kMillimeter, 1, 25.4},
      {"FootToYards", 1, kFoot, 1, kYard, 1, 1.0 / 3},
      {"YardToMetres", 1, kYard, 1, kMeter, 1, 0.9144},
      {"MetreToFeet", 0.3048, kMeter, 1, kFoot, 1, 1.0},
      {"MetreToMillimetres", 1, kMeter, 1, kMillimeter, 1, 1000},
      {"SquareMetreToSquareFeet", 0.09290304, kSquareMeter, 1, kSquareFoot, 1, 1.0},
      {"MetresSquaredToSquareFeet", 0.09290304, kMeter, 2, kSquareFoot, 1, 1.0},
      {"MetresSquaredToFeetSquared", 0.09290304, kMeter, 2, kFoot, 2, 1.0},
      {"SquareMillimetresToSquareMetre", 1e6, kSquareMillimeter, 1, kSquareMeter, 1, 1.0},
      {"SquareInchesToSquareFoot", 144, kSquareInch, 1, kSquareFoot, 1, 1.0},
      {"FeetCubedToCubicMetre", 1, kFoot, 3, kCubicMeter, 1, 0.028316846592},
      {"CubicYardToCubicFeet", 1, kCubicYard, 1, kCubicFoot, 1, 27},
      {"LitresToCubicMetre", 1000, kLiter, 1, kCubicMeter, 1, 1.0},
      {"CubicInchesToCubicMillimetres", 1, kCubicInch, 1, kCubicMillimeter, 1, 16387.064},
      // No direct factor: through the unit table.
      {"FootToMiles", 5280, kFoot, 1, 44, 1, 1.0},
      {"KilometreToMetres", 1, 20, 1, kMeter, 1, 1000},
      {"HectareToSquareMetres", 1, 61, 1, kSquareMeter, 1, 10000},
      {"HourToMinutes", 2, 168, 1, 167, 1, 120},
      {"PoundToKilograms", 1, 162, 1, 1, 1, 0.45359237},
  };
}

class QorUnitConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(QorUnitConversion, GivesTheExactValue)
{
  const ConversionCase& c = GetParam();
  QorUnitVar var(c.value, QorUnitType(c.from), c.fromPower);
  ASSERT_EQ(var.convertTo(QorUnitType(c.to, c.toPower)), 0);
  // The tolerance is relative for large results and never below 1e-12: a result near 16387 may be
  // off by about 1.6e-8, one near 0.03 by 1e-12.
  EXPECT_NEAR(var.value(), c.want, 1e-12 * std::max(1.0, std::abs(c.want)));
  // The value takes over the target's own spelling of the unit: converted to kFoot with power 2 it
  // holds that, not kSquareFoot.
  EXPECT_EQ(var.unit().items(), QorUnitType(c.to, c.toPower).items());
  // And back again, as the reciprocal path gives it.
  ASSERT_EQ(var.convertTo(QorUnitType(c.from, c.fromPower)), 0);
  EXPECT_NEAR(var.value(), c.value, 1e-12 * std::max(1.0, std::abs(c.value)));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorUnitConversion, ::testing::ValuesIn(conversions()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorUnitVarTest, MismatchedUnitsLeaveTheValue)
{
  using namespace QorUnitCode;
  QorUnitVar length(3.0, QorUnitType(kMeter));
  // Code 1 is a unit of mass, so no factor leads there from a length. The value and its unit must
  // survive the attempt.
  EXPECT_EQ(length.convertTo(QorUnitType(1)), QorUnitVar::kMismatch);
  EXPECT_EQ(length.value(), 3.0);
  EXPECT_EQ(length.unit().items(), QorUnitType(kMeter).items());
  QorUnitVar result;
  length.convertedTo(QorUnitType(1), result);
  EXPECT_EQ(result.status(), QorUnitVar::kMismatch);
  // The version that writes to another object leaves 0.0 there, so its status has to be read
  // before its value.
  EXPECT_EQ(result.value(), 0.0);
  EXPECT_FALSE(QorUnitType(kMeter).isCompatible(QorUnitType(kSquareMeter)));
  // Units that don't fit together give the factor 1.0, the same as equal units would. The factor
  // alone can't reveal a mismatch; isCompatible can.
  EXPECT_EQ(qorGetUnitConversionFactor(kMeter, 1), 1.0);
}

TEST(QorUnitVarTest, DivisionByNearlyZeroIsMarked)
{
  using namespace QorUnitCode;
  QorUnitVar value(4.0, QorUnitType(kMeter));
  // The divisor is not zero but small enough to count as zero. The division is skipped, the value
  // stays 4.0 and only the status tells.
  value.divideBy(1e-11);
  EXPECT_EQ(value.status(), QorUnitVar::kDivisionByZero);
  EXPECT_EQ(value.value(), 4.0);
  EXPECT_EQ(QorUnitVar(0.0).inverse().status(), QorUnitVar::kDivisionByZero);
  const QorUnitVar half = QorUnitVar(2.0, QorUnitType(kMeter)).inverse();
  EXPECT_EQ(half.status(), 0);
  EXPECT_DOUBLE_EQ(half.value(), 0.5);
  // The inverse turns the unit too: one over 2 metres is 0.5 with the metre at power -1.
  EXPECT_EQ(half.unit().items(), QorUnitType(kMeter, -1).items());
  const QorUnitVar quotient = QorUnitVar(1.0) / QorUnitVar(1e-12);
  EXPECT_EQ(quotient.status(), QorUnitVar::kDivisionByZero);
}

TEST(QorUnitVarTest, ArithmeticConvertsAndCombinesUnits)
{
  using namespace QorUnitCode;
  const QorUnitVar metre(1.0, QorUnitType(kMeter));
  const QorUnitVar foot(1.0, QorUnitType(kFoot));
  // The right operand is converted to the left one's unit: 1 + 0.3048 = 1.3048 metres, and for the
  // difference 1 - 0.3048 = 0.6952.
  const QorUnitVar sum = metre + foot;
  EXPECT_DOUBLE_EQ(sum.value(), 1.3048);
  EXPECT_EQ(sum.unit().items(), QorUnitType(kMeter).items());
  EXPECT_DOUBLE_EQ((metre - foot).value(), 0.6952);
  EXPECT_EQ((metre + QorUnitVar(1.0, QorUnitType(1))).status(), QorUnitVar::kMismatch);
  // A product does not convert; it keeps metre and foot side by side. Only the conversion below
  // brings in the factor: 1 metre times 1 foot is 0.3048 square metres.
  const QorUnitVar area = metre * foot;
  EXPECT_EQ(area.unit().items(), (QorUnitType(kMeter) * QorUnitType(kFoot)).items());
  QorUnitVar squareMetres;
  area.convertedTo(QorUnitType(kSquareMeter), squareMetres);
  EXPECT_NEAR(squareMetres.value(), 0.3048, 1e-15);
  EXPECT_TRUE((metre / metre).unit().items().empty());
  EXPECT_EQ(metre.power(2).unit().items(), QorUnitType(kMeter, 2).items());
  EXPECT_EQ(-metre, QorUnitVar(-1.0, QorUnitType(kMeter)));
}

TEST(QorUnitTypeTest, ItemsStaySortedWithoutZeroPowers)
{
  using namespace QorUnitCode;
  // Code 0 stands for no unit and leaves no item.
  EXPECT_TRUE(QorUnitType(0).items().empty());
  EXPECT_TRUE((QorUnitType(kMeter) * QorUnitType(kMeter, -1)).items().empty());
  const QorUnitType speed = QorUnitType(kMeter) / QorUnitType(3);
  EXPECT_EQ(speed.items(), (std::vector<QorUnitType::Item>{{kMeter, 1}, {3, -1}}));
  // Items are ordered by code whichever factor came first, so equal units have equal lists and can
  // be compared item by item.
  EXPECT_EQ((QorUnitType(3) * QorUnitType(kMeter)).items(),
            QorUnitType(kMeter).multiplyBy(QorUnitType(3)).items());
  QorUnitType squared(kFoot);
  // power changes the object itself, so the next line raises the squared unit to 0, which removes
  // its item.
  EXPECT_EQ(squared.power(2).items(), QorUnitType(kFoot, 2).items());
  EXPECT_TRUE(squared.power(0).items().empty());
}

TEST(QorUnitTypeTest, DirectFactorsCanBeSet)
{
  using namespace QorUnitCode;
  const double before = qorGetUnitConversionFactor(kMeter, kFoot);
  qorSetUnitConversionFactor(kMeter, kFoot, 3.0);
  // This check must not end the test: an ASSERT failing here would skip the line that restores the
  // factor and leave 3.0 for later tests.
  EXPECT_EQ(qorGetUnitConversionFactor(kMeter, kFoot), 3.0);
  qorSetUnitConversionFactor(kMeter, kFoot, before);
  qorSetUnitConversionFactor(500, kFoot, 3.0); // outside the table: ignored
  EXPECT_DOUBLE_EQ(qorGetUnitConversionFactor(kMeter, kFoot), before);
}

// Dividing factors: an empty divisor changes nothing, an empty dividend acts
// as 1, and a divisor near zero gives an unbounded factor.
TEST(QorUnitTypeTest, FactorsDivideAsOne)
{
  QorUnitFactor four, two, none, zero;
  four.set(4.0);
  two.set(2.0);
  zero.set(1e-12);
  // divideBy changes the factor it is called on, so a copy is divided and four keeps its 4.0 for
  // the checks below.
  EXPECT_EQ(QorUnitFactor(four).divideBy(two).value(), 2.0);
  EXPECT_EQ(QorUnitFactor(four).divideBy(none), four);
  QorUnitFactor half = none;
  EXPECT_EQ(half.divideBy(two).value(), 0.5);
  EXPECT_FALSE(half.isEmpty());
  EXPECT_EQ(QorUnitFactor(four).divideBy(zero).value(), HUGE_VAL);
}

// A copy takes every unit item and the status; another class is refused.
TEST(QorUnitTypeTest, CopiesTakeUnitValueAndStatus)
{
  using namespace QorUnitCode;
  const QorUnitType speed = QorUnitType(kMeter) / QorUnitType(3);
  QorUnitType unit;
  ASSERT_EQ(unit.copyFrom(&speed), Kymo::eOk);
  EXPECT_EQ(unit.items(), speed.items());
  QorUnitVar var(2.5, speed);
  // Dividing by zero is a simple way to give the value a status other than 0 while its number
  // stays 2.5, so the copy can be checked for both.
  var.divideBy(0.0);
  QorUnitVar copy;
  EXPECT_EQ(unit.copyFrom(&var), Kymo::eWrongObjectType);
  EXPECT_EQ(copy.copyFrom(&speed), Kymo::eWrongObjectType);
  ASSERT_EQ(copy.copyFrom(&var), Kymo::eOk);
  EXPECT_EQ(copy.status(), QorUnitVar::kDivisionByZero);
  double value = 0;
  QorUnitType copied;
  copy.valueAndUnit(value, copied);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(copied.items(), speed.items());
}

TEST(QorUnitVarTest, RoundTripsInTheNativeAndTheBagFormat)
{
  using namespace QorUnitCode;
  QorUnitVar out(2.5, QorUnitType(kMeter) / QorUnitType(3, 2));
  out.divideBy(0.0); // status 3 goes along
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(out.qdfOutFields(&native), Kymo::eOk);
  // Writing leaves the filer at its end; reading has to start again from the first item.
  native.rewind();
  QorUnitVar in;
  ASSERT_EQ(in.qdfInFields(&native), Kymo::eOk);
  EXPECT_EQ(in, out);
  EXPECT_EQ(in.status(), QorUnitVar::kDivisionByZero);

  KyDbDxfMemoryFiler bag(KyDb::kBagFiler, nullptr);
  ASSERT_EQ(out.dxfOutFields(&bag), Kymo::eOk);
  bag.rewind();
  QorUnitVar fromBag;
  ASSERT_EQ(fromBag.dxfInFields(&bag), Kymo::eOk);
  EXPECT_EQ(fromBag, out);

  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // The DXF form exists only for the bag filer. With a file filer, writing must fail before it
  // puts out a single item, and reading is refused as well.
  EXPECT_NE(out.dxfOutFields(&file), Kymo::eOk);
  EXPECT_TRUE(file.items().empty());
  EXPECT_EQ(fromBag.dxfInFields(&file), Kymo::eDxfNotSupported);
}

TEST(QorUnitTypeTest, DamagedRecordsAreRefused)
{
  using namespace QorUnitCode;
  // A count far beyond the data that follows.
  KyDbQdfMemoryFiler huge(KyDb::kFileFiler, nullptr);
  // The base class's part comes first in the record, so it is written by a plain QorImpObj to
  // bring the reader to the version number that follows.
  QorImpObj().qdfOutFields(&huge);
  huge.writeInt16(40);
  huge.writeInt32(0x7fffffff);
  huge.rewind();
  QorUnitType unit(kMeter);
  EXPECT_NE(unit.qdfInFields(&huge), Kymo::eOk);
  // The unit held before must still be there: a failed read may not leave half a list behind.
  EXPECT_EQ(unit.items(), QorUnitType(kMeter).items());
  // A newer version.
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, nullptr);
  QorImpObj().qdfOutFields(&newer);
  // Records of version 40 are read here; 41 gives eMakeMeProxy, a different answer from that for
  // damaged data.
  newer.writeInt16(41);
  newer.rewind();
  EXPECT_EQ(unit.qdfInFields(&newer), Kymo::eMakeMeProxy);
  // Powers no unit has, which would overflow once one code's powers are summed.
  KyDbQdfMemoryFiler overflowing(KyDb::kFileFiler, nullptr);
  QorImpObj().qdfOutFields(&overflowing);
  overflowing.writeInt16(40);
  overflowing.writeInt32(2);
  // Each power fits in 32 bits, but both belong to kMeter and would be added: the sum 0x80808080
  // is past the largest signed value, 0x7fffffff.
  for (const std::int32_t exponent : {0x60606060, 0x20202020}) {
    overflowing.writeInt32(kMeter);
    overflowing.writeInt32(exponent);
  }
  overflowing.writeInt16(0);
  overflowing.rewind();
  EXPECT_EQ(unit.qdfInFields(&overflowing), Kymo::eInvalidInput);
  EXPECT_EQ(unit.items(), QorUnitType(kMeter).items());
  KyDbDxfMemoryFiler bag(KyDb::kBagFiler, nullptr);
  // A power of 1025 can be built and written, but reading refuses it, so the limit holds for the
  // bag format as well.
  QorUnitType(kMeter, 1025).dxfOutFields(&bag);
  bag.rewind();
  EXPECT_EQ(unit.dxfInFields(&bag), Kymo::eInvalidInput);
  EXPECT_EQ(unit.items(), QorUnitType(kMeter).items());
  // Items out of order and with zero powers come in sorted and without them.
  KyDbQdfMemoryFiler unsorted(KyDb::kFileFiler, nullptr);
  QorImpObj().qdfOutFields(&unsorted);
  unsorted.writeInt16(40);
  unsorted.writeInt32(3);
  // The count of 3 includes the item with power 0, which is dropped on reading. The other two come
  // out ordered as 2, then 30, and replace the metre the unit held.
  for (const auto& [code, exponent] : {std::pair{30, 1}, {3, 0}, {2, -1}}) {
    unsorted.writeInt32(code);
    unsorted.writeInt32(exponent);
  }
  unsorted.writeInt16(0);
  unsorted.rewind();
  ASSERT_EQ(unit.qdfInFields(&unsorted), Kymo::eOk);
  EXPECT_EQ(unit.items(), (std::vector<QorUnitType::Item>{{2, -1}, {30, 1}}));
}

TEST(QorUnitTypeTest, NamesFollowTheTable)
{
  using namespace QorUnitCode;
  EXPECT_EQ(qorUnitName(kMeter), "meter");
  EXPECT_EQ(qorUnitName(kSquareFoot), "square_foot");
  EXPECT_EQ(qorUnitName(176), "millenium");
  // Code 176 still has a name; 177 gives an empty text, not an error.
  EXPECT_EQ(qorUnitName(177), "");
}

} // namespace
