// QorSuperScriptTest.cpp - elevation values split into main and raised texts,
// and rounded by increment or places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorAnchorsTestEnv.h"
#include "QorDbVarsQdfSetup.h"
#include "QorSuperScript.h"
#include "QorTextUtils.h"

namespace {

// Checks how QorSuperScript splits a length into a main text and a raised tail, how it rounds, and
// where its settings come from. Two tables drive the splitting and rounding tests, and a third
// writes the drawing's set-up and compares what a newly built object reports. The text tests set
// unit, switch and places by hand, so they don't lean on the drawing. The settings tests change
// the drawing first and build the object afterwards, closing what they opened for writing in
// between.
struct SplitCase {
  const char* name;
  int unit;
  int precision;
  bool suppressZeros;
  double value;
  const char* main;
  const char* super;
};

// In metres two places stay in the main text and later digits are raised: 1.255 at three places
// gives "1.25" and "5". Below one metre the main text turns to whole centimetres, so 0.25 gives
// "25". In centimetres the split falls at the point: 125.5 gives "125" and "5".
const SplitCase kSplitCases[] = {
    {"MetresWithTail", 2, 3, false, 1.255, "1.25", "5"},
    {"MetresNoTail", 2, 3, false, 12.3, "12.30", ""},
    {"BelowOneMetre", 2, 3, false, 0.25, "25", ""},
    {"BelowOneCentimetre", 2, 3, false, 0.005, "0", "5"},
    {"Negative", 2, 3, false, -1.255, "-1.25", "5"},
    {"Zero", 2, 3, false, 0.0, "0.00", ""},
    {"Centimetres", 24, 3, false, 125.5, "125", "5"},
    {"PrecisionTwoHasNoTail", 2, 2, false, 1.25, "1.25", ""},
    {"PrecisionFourKeepsZero", 2, 4, false, 1.2505, "1.25", "05"},
    {"PrecisionFourSuppressed", 2, 4, true, 1.2550, "1.25", "5"},
};

class QorSuperScriptSplit : public QorAnchorsTest,
                            public ::testing::WithParamInterface<SplitCase> {};

TEST_P(QorSuperScriptSplit, MainAndRaisedTexts)
{
  const SplitCase& c = GetParam();
  QorSuperScript split(&mDb);
  split.setUnit(c.unit);
  split.setSuperscript(true, c.suppressZeros);
  split.setPrecision(c.precision);
  std::string main, super;
  // Both texts are results, and the sign belongs to the main one: -1.255 gives "-1.25" with a
  // plain "5" raised.
  split.formatValue(c.value, main, super);
  EXPECT_EQ(main, c.main);
  EXPECT_EQ(super, c.super);
}

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores, or gtest refuses them.
INSTANTIATE_TEST_SUITE_P(Cases, QorSuperScriptSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
  const char* name;
  double increment;
  int precision;
  double value;
  double want;
};

// An increment of 0 rounds by places. As a double 1.005 lies just under the tie, yet 1.01 is
// wanted, so rounding needs some slack. With 0.05, 1.274 is 25.48 steps and goes to 25 (1.25),
// while 1.275 is 25.5 and goes to 26 (1.30). 1e6 in steps of 1e-9 makes 1e15 steps, and the value
// must come back unchanged.
const RoundCase kRoundCases[] = {
    {"HalfUpByPlaces", 0, 2, 1.005, 1.01},   {"HalfUpNegative", 0, 2, -1.005, -1.01},
    {"IncrementDown", 0.05, 2, 1.274, 1.25}, {"IncrementHalfUp", 0.05, 2, 1.275, 1.30},
    {"ZeroStays", 0.05, 2, 0.0, 0.0},        {"TooManyIncrementsStays", 1e-9, 2, 1e6, 1e6},
};

class QorSuperScriptRound : public QorAnchorsTest,
                            public ::testing::WithParamInterface<RoundCase> {};

TEST_P(QorSuperScriptRound, RoundsAndStoresBack)
{
  const RoundCase& c = GetParam();
  QorSuperScript split(&mDb);
  split.setRounding(c.increment);
  split.setPrecision(c.precision);
  // A copy is needed because roundValue also writes its result into the argument, and the row is
  // const.
  double value = c.value;
  EXPECT_NEAR(split.roundValue(value), c.want, 1e-9);
  EXPECT_NEAR(value, c.want, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSuperScriptRound, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorsTest, SuperscriptAppliesOnlyToMetresAndCentimetres)
{
  for (int unit : {QorSuperScript::kFeet, QorSuperScript::kInches, QorSuperScript::kMillimetres,
                   QorSuperScript::kDecimetres}) {
    SCOPED_TRACE(unit);
    QorSuperScript split(&mDb);
    split.setUnit(unit);
    // Switching raised digits on is not enough: in these units usesSuperscript must still answer
    // false.
    split.setSuperscript(true, false);
    EXPECT_FALSE(split.usesSuperscript());
    // The raised text starts with old content to show that formatValue empties it instead of
    // leaving it alone.
    std::string main, super = "stale", want;
    split.setPrecision(3);
    split.formatValue(1.255, main, super);
    EXPECT_EQ(main, qorFormatLength(1.255, want));
    EXPECT_EQ(super, "");
  }
}

TEST_F(QorAnchorsTest, SuperscriptSettingsComeFromTheSetUpAndTheDimensionStyle)
{
  {
    // The braces end the guard, so the style is closed again before a QorSuperScript is built from
    // the drawing.
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimdec(4), Kymo::eOk);
  }
  const QorSuperScript inches(&mDb);
  EXPECT_EQ(inches.unit(), QorSuperScript::kInches);
  EXPECT_FALSE(inches.superscript()) << "only metres and centimetres raise digits";
  EXPECT_FALSE(inches.suppressZeros());
  EXPECT_EQ(inches.precision(), 4);
  ASSERT_EQ(qorSetCurrentDimUnit(&mDb, QorSuperScript::kMetres), Kymo::eOk);
  // A drawing, a style id and a null id must lead to the same unit and the same 4 places.
  for (const QorSuperScript& metres :
       {QorSuperScript(&mDb), QorSuperScript(mDb.dimstyle()), QorSuperScript(KyDbObjectId())}) {
    EXPECT_TRUE(metres.usesSuperscript());
    EXPECT_EQ(metres.superscript(), qorSuperScript(&mDb) != 0);
    EXPECT_EQ(metres.precision(), 4);
    EXPECT_EQ(metres.decimalSeparator(), '.');
  }
}

TEST_F(QorAnchorsTest, AStyleIdGivesThatStylesPlaces)
{
  auto fine = std::make_unique<KyDbDimStyleTableRecord>();
  fine->setName("FINE");
  ASSERT_EQ(fine->setDimdec(5), Kymo::eOk);
  KyDbObjectId fineId;
  {
    KyDbOpenGuard<KyDbSymbolTable> table(mDb.dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(fine), fineId), Kymo::eOk);
  }
  // "FINE" is added to the table but not made current, so its 5 places show up through its id and
  // not through the drawing.
  EXPECT_EQ(QorSuperScript(fineId).precision(), 5);
  EXPECT_NE(QorSuperScript(&mDb).precision(), 5) << "the drawing's current style is another";
}

TEST_F(QorAnchorsTest, LeadingZerosGoWhenTheStyleSuppressesThem)
{
  QorSuperScript split(&mDb);
  split.setUnit(QorSuperScript::kCentimetres);
  split.setSuperscript(true, false);
  split.setPrecision(3);
  split.setZeroSuppression(4);
  EXPECT_TRUE(split.suppressLeadingZeros());
  EXPECT_FALSE(split.suppressTrailingZeros());
  std::string main, super;
  split.format(5.5, main, super); // 0.055 m: cents "05" lose the zero
  EXPECT_EQ(main, "5");
  EXPECT_EQ(super, "5");
  split.setDecimalSeparator(',');
  split.setUnit(QorSuperScript::kMetres);
  // Zero keeps the digit before the separator although leading zeros are suppressed.
  split.format(0.0, main, super);
  EXPECT_EQ(main, "0,00");
}

} // namespace

namespace {

TEST_F(QorAnchorsTest, SuppressedLeadingZerosLeaveTheFirstDigitOfEveryText)
{
  QorSuperScript split(&mDb);
  split.setUnit(QorSuperScript::kMetres);
  split.setSuperscript(true, false);
  split.setPrecision(3);
  split.setZeroSuppression(12);
  // -0.05 m is 5 cm, so "05" loses its zero but keeps the sign. 10.5 still shows both places as
  // "10.50".
  for (const auto& [value, want] :
       {std::pair{1.255, "1.25"}, {0.25, "25"}, {-0.05, "-5"}, {10.5, "10.50"}}) {
    SCOPED_TRACE(value);
    std::string main, super;
    split.format(value, main, super);
    EXPECT_EQ(main, want);
  }
}

TEST_F(QorAnchorsTest, AValueThatIsntFiniteGivesNoTexts)
{
  QorSuperScript split(&mDb);
  split.setUnit(QorSuperScript::kMetres);
  split.setSuperscript(true, false);
  split.setPrecision(3);
  split.setZeroSuppression(4);
  for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(value);
    std::string main = "old", super = "old";
    split.format(value, main, super);
    EXPECT_EQ(main, "");
    EXPECT_EQ(super, "");
  }
}

} // namespace

namespace {

struct SettingsCase {
  const char* name;
  int unit;
  int superscriptOn, zerosOn;
  bool superscript, suppressZeros;
};

// The zero switch counts only while digits are raised: "metresRaisedOff" has it on and still
// expects suppressZeros to be false.
const SettingsCase kSettingsCases[] = {
    {"metresBothOn", QorSuperScript::kMetres, 1, 1, true, true},
    {"metresZerosKept", QorSuperScript::kMetres, 1, 0, true, false},
    {"metresRaisedOff", QorSuperScript::kMetres, 0, 1, false, false},
    {"centimetresBothOn", QorSuperScript::kCentimetres, 1, 1, true, true},
    {"millimetresNeverRaise", QorSuperScript::kMillimetres, 1, 1, false, false},
    {"feetNeverRaise", QorSuperScript::kFeet, 1, 1, false, false},
};

class QorSuperScriptSettings : public QorAnchorsTest,
                               public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(QorSuperScriptSettings, FollowTheSetUpsSwitchesInMetricUnitsOnly)
{
  const SettingsCase& c = GetParam();
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    setUp->setCurrentDimUnit(c.unit);
    setUp->setSuperScript(c.superscriptOn);
    setUp->setSuperScriptZeroSupression(c.zerosOn);
    // The set-up is closed before the settings are built, so they see the values just written.
    setUp->close();
  }
  const QorSuperScript settings(&mDb);
  EXPECT_EQ(settings.unit(), c.unit);
  EXPECT_EQ(settings.superscript(), c.superscript);
  EXPECT_EQ(settings.suppressZeros(), c.suppressZeros);
  EXPECT_EQ(settings.usesSuperscript(), c.superscript);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSuperScriptSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorsTest, WithoutAWorkingDrawingTheSetUpDefaultsApply)
{
  hostApplicationServices()->setWorkingDatabase(nullptr);
  const QorSuperScript settings(nullptr);
  // The working drawing is put back before the checks, so a failing one can't leave it unset.
  hostApplicationServices()->setWorkingDatabase(&mDb);
  EXPECT_EQ(settings.unit(), QorSuperScript::kInches);
  EXPECT_FALSE(settings.superscript());
}

} // namespace
