// QorNumberTextTest.cpp - which typed texts are numbers, and their values.
#include <gtest/gtest.h>

#include <string>

#include "QorNumberText.h"

namespace {

// One typed text with the kind and value expected for it. The value is 0.0 in each row whose text
// is empty or no number.
struct NumberCase {
  const char* name;
  std::string text;
  int kind;
  double value;
};

TEST(QorNumberTextTest, TextsAreNumbersOnlyWhenWrittenAsOne)
{
  // The rows pin the edges of the rule. Blanks and tabs around a number are ignored, and a lone
  // "." or "0." counts as zero, yet "-0", "00" and "0e5" are refused. Length matters too: 100
  // digits are a number, 101 are not.
  const NumberCase cases[] = {
      {"blanks around a decimal", "  12.5 ", QorNumberText::kNumber, 12.5},
      {"a comma", "1,5", QorNumberText::kNotNumber, 0.0},
      {"an exponent", "1.5e3", QorNumberText::kNumber, 1500.0},
      {"trailing letters", "12mm", QorNumberText::kNotNumber, 0.0},
      {"empty", "", QorNumberText::kEmpty, 0.0},
      {"a leading point", ".5", QorNumberText::kNumber, 0.5},
      {"zero with blanks", " 0.0 ", QorNumberText::kNumber, 0.0},
      {"zero with tabs", "\t0.0\t", QorNumberText::kNumber, 0.0},
      {"a tab before a number", "\t7", QorNumberText::kNumber, 7.0},
      {"a negative number", "-2.5", QorNumberText::kNumber, -2.5},
      {"a leading point and zeros", ".000", QorNumberText::kNumber, 0.0},
      {"zero with a letter", "0.0a", QorNumberText::kNotNumber, 0.0},
      {"a bare zero", "0", QorNumberText::kNumber, 0.0},
      {"a bare point", ".", QorNumberText::kNumber, 0.0},
      {"zero and a point", "0.", QorNumberText::kNumber, 0.0},
      {"zeros after the point", "0.000", QorNumberText::kNumber, 0.0},
      {"a negative zero", "-0", QorNumberText::kNotNumber, 0.0},
      {"two zeros", "00", QorNumberText::kNotNumber, 0.0},
      {"zero with an exponent", "0e5", QorNumberText::kNotNumber, 0.0},
      {"letters", "abc", QorNumberText::kNotNumber, 0.0},
      {"101 digits", std::string(101, '1'), QorNumberText::kNotNumber, 0.0},
      {"100 digits", std::string(100, '1'), QorNumberText::kNumber,
       std::stod(std::string(100, '1'))},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QorNumberText number(c.text);
    EXPECT_EQ(number.kind(), c.kind);
    // The two shorthand queries must agree with kind() in each row, so at most one of them is
    // true, and both are false for a text such as "12mm".
    EXPECT_EQ(number.isNumber(), c.kind == QorNumberText::kNumber);
    EXPECT_EQ(number.isEmpty(), c.kind == QorNumberText::kEmpty);
    EXPECT_DOUBLE_EQ(number.value(), c.value);
  }
}

// Here the kind is a plain integer as the function returns it: 1 for an empty text, 2 for a
// number, 3 for other text.
struct ClassifyCase {
  const char* name;
  std::string text;
  int kind;
  double value;
};

TEST(QorNumberTextTest, TheDimensionTextClassifierAnswersKindAndValue)
{
  const ClassifyCase cases[] = {
      {"empty", "", 1, 0.0},
      {"101 characters", std::string(101, '5'), 3, 0.0},
      {"a leading point", ".5", 2, 0.5},
      {"zeros after the point", "0.00", 2, 0.0},
      {"zero and a letter", "0x", 3, 0.0},
      {"a text", "approx.", 3, 0.0},
      {"a number with blanks", " 1250 ", 2, 1250.0},
  };
  for (const ClassifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value of -1.0 appears in no row, so a call that leaves the value unwritten fails
    // the check. For " 1250 " it must become 1250.0, for "approx." 0.0.
    double value = -1.0;
    EXPECT_EQ(qorClassifyDimensionText(c.text, value), c.kind);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

} // namespace
