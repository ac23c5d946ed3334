// QorUiDlgGridAssemblyConvertTest.cpp - the length a division made manual
// lays its gridlines over, as the user types it.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGaConvertLengthDriver.h"
#include "QorUiDocGaCompFixture.h"

namespace {

// Checks the length box shown when a division is made manual. Each case feeds its typed texts in
// turn to the convert-length driver, which starts from 40, and compares the closing button and the
// final length.
struct LengthCase {
  const char* name;
  bool alongCurve;
  std::vector<std::string> typed; // each refused but the last
  int button;
  double length;
};

class QorUiDlgGridAssemblyConvertTest : public QorEdifexDocumentTest,
                                        public ::testing::WithParamInterface<LengthCase> {};

TEST_P(QorUiDlgGridAssemblyConvertTest, TheBoxTakesNoNegativeLengthAndOkGivesTheTypedOne)
{
  const LengthCase& c = GetParam();
  const ConvertLengthRun run = typeConvertLength(40, c.alongCurve, c.typed, c.button);
  EXPECT_EQ(run.button, c.button);
  // Exact comparison of doubles holds here because the lengths are whole numbers, which a double
  // stores exactly.
  EXPECT_EQ(run.length, c.length);
}

// With "-5" then "75", the first is refused and the box stays open for the second, so the result
// is 75; with nothing typed it is 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDlgGridAssemblyConvertTest,
    ::testing::Values(LengthCase{"TheDefaultLength", false, {}, IDOK, 40},
                      LengthCase{"ATypedLength", false, {"100"}, IDOK, 100},
                      LengthCase{"ANegativeLengthIsRefused", false, {"-5", "75"}, IDOK, 75},
                      LengthCase{"AlongTheCurve", true, {"120"}, IDOK, 120}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
