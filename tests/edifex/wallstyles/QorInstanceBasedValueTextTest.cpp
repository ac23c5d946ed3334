// QorInstanceBasedValueTextTest.cpp - the text form of instance-based
// values: what is written reads back into the same fields, the term is found
// in any letters, a wrong operation character or a division by 0 is refused.
#include "QorInstanceBasedValueText.h"

#include "QorEdifexModuleTest.h"
#include "QorInstanceBasedValue.h"

namespace {

// Takes instance-based values through their text form and back, comparing the reread value with
// the one it came from. The tables pair a value built by ibv with a text;
// qorInstanceBasedValueText writes it, and qorParseInstanceBasedValue fills a fresh value from it.
// Refused input is checked on two counts, the answer and the fields left behind. The helper drops
// the answer of qorSetInstanceBasedTerm, so its callers pass no division with an operand of 0. The
// number format comes from the test drawing, whose units one test changes before it writes
// anything.
QorInstanceBasedValue ibv(double base, bool usesBaseWidth, int operation, double operand)
{
  QorInstanceBasedValue value;
  value.setBaseValue(base);
  value.setUsesBaseWidth(usesBaseWidth);
  qorSetInstanceBasedTerm(value, operation, operand);
  return value;
}

struct RoundTripCase {
  const char* name;
  QorInstanceBasedValue value;
  const char* text;
};

using QorInstanceBasedValueTextTest = QorEdifexDocumentTest;

TEST_F(QorInstanceBasedValueTextTest, WhatIsWrittenReadsBackFieldByField)
{
  const RoundTripCase cases[] = {
      {"fixedLength", ibv(150, false, QorInstanceBasedValue::kPlus, 0), "150.0000"},
      {"fixedZero", ibv(0, false, QorInstanceBasedValue::kPlus, 0), "0.0000"},
      {"bareTerm", ibv(0, true, QorInstanceBasedValue::kPlus, 0), "BASEWIDTH"},
      {"baseAndTerm", ibv(50, true, QorInstanceBasedValue::kPlus, 0), "50.0000 + BASEWIDTH"},
      {"halfTheWidthAndMore", ibv(50, true, QorInstanceBasedValue::kDivide, 2),
       "50.0000 + BASEWIDTH / 2.0000"},
      {"widthLessALength", ibv(0, true, QorInstanceBasedValue::kMinus, 30), "BASEWIDTH - 30.0000"},
      {"negativeBase", ibv(-20, true, QorInstanceBasedValue::kTimes, 3),
       "-20.0000 + BASEWIDTH * 3.0000"},
      // Written whole, or it would read back as a plain length.
      {"timesZero", ibv(0, true, QorInstanceBasedValue::kTimes, 0), "BASEWIDTH * 0.0000"},
      {"baseTimesZero", ibv(40, true, QorInstanceBasedValue::kTimes, 0),
       "40.0000 + BASEWIDTH * 0.0000"},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    qorInstanceBasedValueText(c.value, text);
    EXPECT_EQ(text, c.text);
    // Starts from a default value for each case, so a field the parser left alone shows in the
    // comparison wherever the case needs something else.
    QorInstanceBasedValue read;
    EXPECT_TRUE(qorParseInstanceBasedValue(read, text));
    EXPECT_EQ(read, c.value);
  }
}

// The value is what the parser must leave behind even when reads is false, because a refusal
// doesn't clear what was read before it. "BASEWIDTH / 0" is refused, yet the term stays switched
// on with plus 0.
struct ReadCase {
  const char* name;
  const char* text;
  bool reads;
  QorInstanceBasedValue value;
};

TEST_F(QorInstanceBasedValueTextTest, TypedTextIsReadOrRefused)
{
  const ReadCase cases[] = {
      {"smallLetters", "  basewidth / 4 ", true, ibv(0, true, QorInstanceBasedValue::kDivide, 4)},
      {"zeroIsAPlainLength", "0", true, ibv(0, false, QorInstanceBasedValue::kPlus, 0)},
      {"termTwice", "BASEWIDTH * 2 BASEWIDTH", true,
       ibv(0, true, QorInstanceBasedValue::kTimes, 2)},
      // The operand counts, the operation stays.
      {"letterForTheOperation", "BASEWIDTH x 5", false,
       ibv(0, true, QorInstanceBasedValue::kPlus, 5)},
      {"divisionByZero", "BASEWIDTH / 0", false, ibv(0, true, QorInstanceBasedValue::kPlus, 0)},
      {"minusJoinsNoBase", "10 - BASEWIDTH", false, ibv(0, true, QorInstanceBasedValue::kPlus, 0)},
      {"noLength", "wide", false, ibv(0, false, QorInstanceBasedValue::kPlus, 0)},
      {"operandMissing", "BASEWIDTH +", false, ibv(0, true, QorInstanceBasedValue::kPlus, 0)},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    QorInstanceBasedValue read;
    EXPECT_EQ(qorParseInstanceBasedValue(read, text), c.reads);
    EXPECT_EQ(read, c.value);
  }
}

TEST_F(QorInstanceBasedValueTextTest, ADivisionTakesNoOperandOf0AndOtherOperationsTakeAny)
{
  QorInstanceBasedValue value = ibv(0, true, QorInstanceBasedValue::kDivide, 2);
  EXPECT_FALSE(qorSetInstanceBasedTerm(value, QorInstanceBasedValue::kDivide, 0));
  // A refused term changes neither field: the value still divides by 2.
  EXPECT_EQ(value, ibv(0, true, QorInstanceBasedValue::kDivide, 2));
  // From a division to a product with 0: the operation goes first.
  EXPECT_TRUE(qorSetInstanceBasedTerm(value, QorInstanceBasedValue::kTimes, 0));
  EXPECT_EQ(value.operation(), QorInstanceBasedValue::kTimes);
  EXPECT_EQ(value.operand(), 0.0);
  // From an operand of 0 to a division: the operand goes first.
  EXPECT_TRUE(qorSetInstanceBasedTerm(value, QorInstanceBasedValue::kDivide, 3));
  EXPECT_EQ(value.operation(), QorInstanceBasedValue::kDivide);
}

TEST_F(QorInstanceBasedValueTextTest, AWidthLessOrMoreNothingShowsAsTheWidthAlone)
{
  // These values don't come back field by field, since a minus with 0 is written without its
  // operation. The test therefore compares lengths and not the values themselves.
  const RoundTripCase cases[] = {
      {"widthLessNothing", ibv(0, true, QorInstanceBasedValue::kMinus, 0), "BASEWIDTH"},
      {"baseAndWidthLessNothing", ibv(50, true, QorInstanceBasedValue::kMinus, 0),
       "50.0000 + BASEWIDTH"},
      {"baseAndWidthMoreNothing", ibv(-5, true, QorInstanceBasedValue::kPlus, 0),
       "-5.0000 + BASEWIDTH"},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    qorInstanceBasedValueText(c.value, text);
    EXPECT_EQ(text, c.text);
    // It reads back as the same length for any wall.
    QorInstanceBasedValue read;
    EXPECT_TRUE(qorParseInstanceBasedValue(read, text));
    // For a width of 12, the base of 50 less nothing gives 62 before and after, and the base of -5
    // gives 7.
    EXPECT_EQ(read.evaluate(12.0), c.value.evaluate(12.0));
  }
}

TEST_F(QorInstanceBasedValueTextTest, FeetAndInchesReadBackInAnArchitecturalDrawing)
{
  // The units must be set before the first text is made, as both writing and reading below rely on
  // feet and inches.
  ASSERT_EQ(drawing()->setLunits(4), Kymo::eOk);
  const QorInstanceBasedValue cases[] = {
      ibv(18, false, QorInstanceBasedValue::kPlus, 0),
      ibv(18, true, QorInstanceBasedValue::kMinus, 6),
      ibv(0, true, QorInstanceBasedValue::kPlus, 30),
  };
  for (const QorInstanceBasedValue& value : cases) {
    std::string text;
    qorInstanceBasedValueText(value, text);
    SCOPED_TRACE(text);
    // Without this check the test could pass on decimal text, which also reads back, and would
    // show nothing about inches.
    EXPECT_NE(text.find('"'), std::string::npos) << "written in inches";
    QorInstanceBasedValue read;
    EXPECT_TRUE(qorParseInstanceBasedValue(read, text));
    EXPECT_EQ(read, value);
  }
  // Feet and inches may be typed without the closing inch mark: 1'6 is 12 + 6 = 18, and 2' is 24.
  std::string typed = "1'6 + basewidth - 2'";
  QorInstanceBasedValue read;
  EXPECT_TRUE(qorParseInstanceBasedValue(read, typed));
  EXPECT_EQ(read, ibv(18, true, QorInstanceBasedValue::kMinus, 24));
}

} // namespace
