// KyDbUnitsTest.cpp - distances and angles to text and back.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbUnits.h"
#include "KyGePoint3d.h"
#include "KyRxHost.h"

namespace {
// Checks the functions that turn distances and angles into text and read them back, mostly with
// tables of a value, a units mode and the expected result. Angles are written in degrees in the
// tables and multiplied by this factor, because the functions work in radians. Other tests cover
// refused arguments, the settings taken from the working drawing, and a round trip through each
// mode. The working database is shared by the whole process, so the tests that set it clear it
// again before their own database goes away.
constexpr double kDegree = std::numbers::pi / 180.0;

// The units number picks a mode and has its own meaning for distances and for angles, so one table
// can't serve both tests.
struct Formatted {
  double value;
  int units, precision;
  const char* text;
};
} // namespace

TEST(KyDbUnits, DistancesToText)
{
  // In modes 3 and 4, 15.5 inches are 1 foot and 3.5 inches. In modes 4 and 5 the precision is a
  // power of two: 4 gives sixteenths, so 0.5 is 8/16 and is reduced to 1/2. Rounding carries over:
  // 11.999 becomes 12.00 inches and so 1'-0.00". A value that rounds to 0 loses its minus sign.
  const Formatted cases[] = {
      {15.5, 1, 4, "1.5500E+01"},   {15.5, 2, 4, "15.5000"},
      {-2.26, 2, 1, "-2.3"},        {-0.00001, 2, 2, "0.00"},
      {15.5, 3, 2, "1'-3.50\""},    {11.999, 3, 2, "1'-0.00\""},
      {15.5, 4, 4, "1'-3 1/2\""},   {3.5, 4, 3, "0'-3 1/2\""},
      {24, 4, 4, "2'-0\""},         {0.0625, 4, 4, "0'-0 1/16\""},
      {-15.5, 4, 4, "-1'-3 1/2\""}, {3.75, 5, 2, "3 3/4"},
      {0.5, 5, 4, "1/2"},           {7.0, 5, 0, "7"},
      {2.999, 5, 2, "3"},
  };
  for (const Formatted& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text;
    ASSERT_EQ(kydbRToS(c.value, c.units, c.precision, text), kKyDbRtNorm);
    EXPECT_EQ(text, c.text);
  }
}

TEST(KyDbUnits, AnglesToText)
{
  // In mode 1, precision 0 stops at degrees, 2 at minutes and 4 at seconds, and 5 adds a decimal.
  // 59.9999 rounds to 60 minutes, which carry into the degrees. Mode 4 measures from north or
  // south: 120 is 30 past north to the west, and 200 is 270 - 70, so S70d0'W. Angles are first
  // brought into one turn, as -90 becomes 270.
  const Formatted cases[] = {
      {45.5, 0, 2, "45.50"},
      {-90, 0, 0, "270"},
      {45.5, 1, 0, "46d"},
      {45.5, 1, 2, "45d30'"},
      {45.50416666, 1, 4, "45d30'15\""},
      {45.50416666, 1, 5, "45d30'15.0\""},
      {59.9999, 1, 2, "60d0'"},
      {90, 2, 1, "100.0g"},
      {180, 3, 4, "3.1416r"},
      {45, 4, 4, "N45d0'0\"E"},
      {90, 4, 4, "N"},
      {120, 4, 2, "N30d0'W"},
      {200, 4, 2, "S70d0'W"},
      {300.25, 4, 2, "S30d15'E"},
      {0, 4, 2, "E"},
      {359.9999, 4, 2, "E"},
  };
  for (const Formatted& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text;
    ASSERT_EQ(kydbAngToS(c.value * kDegree, c.units, c.precision, text), kKyDbRtNorm);
    EXPECT_EQ(text, c.text);
  }
}

TEST(KyDbUnits, RefusedSettings)
{
  // The starting values of text and value show that a refused call leaves its output alone.
  // Distances take modes 1 to 5 and angles 0 to 4, and -2 is refused although -1 has a meaning of
  // its own.
  std::string text = "kept";
  EXPECT_EQ(kydbRToS(1, 0, 2, text), kKyDbRtError);
  EXPECT_EQ(kydbRToS(1, 6, 2, text), kKyDbRtError);
  EXPECT_EQ(kydbRToS(1, 2, 9, text), kKyDbRtError);
  EXPECT_EQ(kydbRToS(NAN, 2, 2, text), kKyDbRtError);
  EXPECT_EQ(kydbAngToS(1, 5, 2, text), kKyDbRtError);
  EXPECT_EQ(kydbAngToS(INFINITY, 0, 2, text), kKyDbRtError);
  EXPECT_EQ(text, "kept");
  double value = 7;
  EXPECT_EQ(kydbDisToF("1", 9, value), kKyDbRtError);
  EXPECT_EQ(kydbAngToF("1", -2, value), kKyDbRtError);
  EXPECT_EQ(value, 7);
}

TEST(KyDbUnits, MinusOneTakesTheWorkingDrawingsSettings)
{
  KyDbDatabase db;
  db.setLunits(4);
  db.setLuprec(3);
  db.setAunits(1);
  db.setAuprec(2);
  hostApplicationServices()->setWorkingDatabase(&db);
  std::string text;
  // Precision 3 gives eighths, and 4/8 is reduced to 1/2.
  EXPECT_EQ(kydbRToS(15.5, -1, -1, text), kKyDbRtNorm);
  EXPECT_EQ(text, "1'-3 1/2\"");
  EXPECT_EQ(kydbAngToS(45.5 * kDegree, -1, -1, text), kKyDbRtNorm);
  EXPECT_EQ(text, "45d30'");
  double value = 0;
  EXPECT_EQ(kydbDisToF("1'6", -1, value), kKyDbRtNorm);
  EXPECT_DOUBLE_EQ(value, 18);
  // The host was given a pointer to a local database, so it is cleared before that database is
  // destroyed.
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(KyDbUnits, ShownLengthsAndPointsFollowTheWorkingDrawing)
{
  KyDbDatabase db;
  db.setLuprec(2);
  hostApplicationServices()->setWorkingDatabase(&db);
  // A rounding error away from 0, of either sign, shows as 0 at the places.
  EXPECT_EQ(kydbPointText({7.55955e-11, 1234567.891, -3e-12}), "X=0.00 Y=1234567.89 Z=0.00");
  EXPECT_EQ(kydbLengthText(1.5e15), "1500000000000000.00");
  // What no unit can show keeps a number's own text.
  EXPECT_EQ(kydbLengthText(INFINITY), "inf");
  // The working database isn't set again, so the new mode shows that the settings are read at each
  // call. 18 inches are 1'-6".
  db.setLunits(4);
  EXPECT_EQ(kydbLengthText(18), "1'-6\"");
  hostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(kydbLengthText(2.5), "2.5000") << "the host's defaults without a drawing";
}

TEST(KyDbUnits, ListedMeasurementsAreLengthsOrAngles)
{
  KyDbDatabase db;
  db.setLuprec(2);
  hostApplicationServices()->setWorkingDatabase(&db);
  // The two definition points lie 1234.5 apart along X. The second dimension spans the quarter
  // turn from +X to +Y, and its arc point (7,7) lies inside it, so 90 is measured and not 270.
  KyDbRotatedDimension length;
  length.setXLine1Point({0, 0, 0});
  length.setXLine2Point({1234.5, 0, 0});
  length.setDimLinePoint({0, 10, 0});
  KyDb3PointAngularDimension angle;
  angle.setCenterPoint({0, 0, 0});
  angle.setXLine1Point({10, 0, 0});
  angle.setXLine2Point({0, 10, 0});
  angle.setArcPoint({7, 7, 0});
  std::string said;
  // The sink writes into a local string by reference, so the previous sink is put back before the
  // string goes away.
  const KyutSink previous = kyutSetOutputSink([&said](std::string_view text) { said += text; });
  length.list();
  angle.list();
  kyutSetOutputSink(previous);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  const auto first = said.find("Measurement: 1234.50\n");
  EXPECT_NE(first, std::string::npos) << said;
  // The search starts at the length, so the angle has to be listed after it.
  EXPECT_NE(said.find("Measurement: 90\n", first), std::string::npos) << said;
}

namespace {
struct Parsed {
  const char* text;
  int units;
  double value; // NAN: refused
};

// Both parsers share this signature, so one check serves them. The scale turns the table's value
// into what the parser answers: 1 for distances, kDegree for angles.
void expectParsed(const Parsed& c, int (*parse)(std::string_view, int, double&), double scale)
{
  SCOPED_TRACE(std::string("\"") + c.text + "\" in units " + std::to_string(c.units));
  // A value no case expects, so a refused text that still wrote its output would show.
  double value = -123;
  const int result = parse(c.text, c.units, value);
  if (std::isnan(c.value)) {
    EXPECT_EQ(result, kKyDbRtError);
    EXPECT_EQ(value, -123);
    return;
  }
  ASSERT_EQ(result, kKyDbRtNorm);
  EXPECT_NEAR(value, c.value * scale, 1e-9);
}
} // namespace

TEST(KyDbUnits, TextToDistance)
{
  // The minus sign covers the whole value: -1'-6" is -(12 + 6) = -18. The foot mark is read in
  // modes 3 and 4 but refused in mode 2. A dash with nothing behind it adds nothing, so 1'- is 12.
  const Parsed cases[] = {
      {"2.5", 2, 2.5},         {" -2.5 ", 2, -2.5},  {"1.5E+01", 1, 15}, {".5", 2, 0.5},
      {"7/2", 5, 3.5},         {"3 1/2", 5, 3.5},    {"3-1/2", 2, 3.5},  {"-3 1/2", 5, -3.5},
      {"1'-3 1/2\"", 4, 15.5}, {"1'3.5\"", 3, 15.5}, {"2'", 4, 24},      {"15\"", 4, 15},
      {"1' 6", 3, 18},         {"-1'-6\"", 4, -18},  {"", 2, NAN},       {"abc", 2, NAN},
      {"1'", 2, NAN},          {"2.5x", 2, NAN},     {"1/0", 5, NAN},    {"1.5/2", 5, NAN},
      {"--1", 2, NAN},         {"+1", 2, NAN},       {"1'-", 4, 12},     {"1'-x", 4, NAN},
      {"\"", 4, NAN},
  };
  for (const Parsed& c : cases)
    expectParsed(c, kydbDisToF, 1.0);
}

TEST(KyDbUnits, TextToAngle)
{
  // A bare number is in the mode's own unit, while a suffix wins over the mode: 100 in mode 2 and
  // 100g in mode 0 are both 90 degrees. The result is brought into one turn, so 450 gives 90. In
  // bearings, S70dW is 270 - 70 = 200.
  const Parsed cases[] = {
      {"45", 0, 45},
      {"45.5", 1, 45.5},
      {"45d30'", 0, 45.5},
      {"45d30'15\"", 1, 45.50416666666667},
      {"100", 2, 90},
      {"100g", 0, 90},
      {"3.14159265358979r", 0, 180},
      {"1.5707963267949", 3, 90},
      {"90d", 3, 90},
      {"-90", 0, 270},
      {"450", 0, 90},
      {"N45dE", 4, 45},
      {"n45d0'0\"e", 0, 45},
      {"N30d0'W", 4, 120},
      {"S70dW", 4, 200},
      {"S30d15'E", 4, 300.25},
      {"N", 4, 90},
      {"E", 4, 0},
      {"W", 4, 180},
      {"S", 4, 270},
      {"N45", 4, NAN},
      {"45d30", 0, NAN},
      {"abc", 0, NAN},
      {"", 0, NAN},
      {"X45dE", 4, NAN},
      {"45gg", 0, NAN},
  };
  for (const Parsed& c : cases)
    expectParsed(c, kydbAngToF, kDegree);
}

TEST(KyDbUnits, FormattedTextReadsBack)
{
  for (int units = 1; units <= 5; ++units) {
    std::string text;
    // 27.375 is 2 feet 3 3/8 inches and 3/8 is 6/16, so four places or sixteenths lose nothing in
    // any mode and the tolerance can be tight.
    ASSERT_EQ(kydbRToS(-27.375, units, 4, text), kKyDbRtNorm);
    double value = 0;
    SCOPED_TRACE(text);
    ASSERT_EQ(kydbDisToF(text, units, value), kKyDbRtNorm);
    EXPECT_NEAR(value, -27.375, 1e-9);
  }
  for (int units = 0; units <= 4; ++units) {
    std::string text;
    ASSERT_EQ(kydbAngToS(210.25 * kDegree, units, 6, text), kKyDbRtNorm);
    double value = 0;
    SCOPED_TRACE(text);
    ASSERT_EQ(kydbAngToF(text, units, value), kKyDbRtNorm);
    // Six places in radians round the angle by up to 5e-7, so this tolerance is wider than the one
    // for distances.
    EXPECT_NEAR(value, 210.25 * kDegree, 1e-5);
  }
}
