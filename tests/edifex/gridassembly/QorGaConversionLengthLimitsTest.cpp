// QorGaConversionLengthLimitsTest.cpp - the conversion length may be zero
// but not negative, in either wording, and Cancel keeps the length offered.
#include <gtest/gtest.h>

#include "QorGaConvertLengthDriver.h"
#include "QorUiDocGaCompFixture.h"

namespace {

using QorGaConversionLengthLimitsTest = QorEdifexDocumentTest;

TEST_F(QorGaConversionLengthLimitsTest, TheBoxTakesZeroAndRefusesLessOnlyWhenTyped)
{
  const struct {
    const char* name;
    bool alternative;
    std::vector<std::string> typed; // each refused but the last
    int button;
    double length;
  } cases[] = {
      {"zero is taken", false, {"0"}, IDOK, 0},
      {"zero is taken in the other wording", true, {"0"}, IDOK, 0},
      {"below zero is refused, then zero taken", false, {"-0.5", "0"}, IDOK, 0},
      {"cancel keeps the offered length", false, {}, IDCANCEL, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConvertLengthRun run = typeConvertLength(40, c.alternative, c.typed, c.button);
    EXPECT_EQ(run.button, c.button);
    EXPECT_EQ(run.length, c.length);
  }
}

} // namespace
