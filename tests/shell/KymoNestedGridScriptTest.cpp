// KymoNestedGridScriptTest.cpp - the edge positions QorNestedGridDivide
// prints for each division kind, on arcs and for absurd counts.
#include "KymoScriptFixture.h"

namespace {

using KymoNestedGridScriptTest = KymoScriptFixture;

struct DivideCase {
  const char* name;
  // Appended to the command line as is, so every answer needs its own newline; a bare one is an
  // empty answer.
  const char* answers; // after the length
  const char* printed;
};

// Chord 20 at radius 10 spans a half circle, so its arc length is 10 pi. Repeating 30 in 100
// leaves 10: over the rule of 8 it makes a fourth cell, 25 each; under 25 it widens the first cell
// to 40.
const DivideCase kCases[] = {
    {"DivideByFour", "100\nDivideBy\n4\n\n", "Edges at: 25 50 75\n"},
    {"DivideByDefaultTwo", "100\n\n\n\n", "Edges at: 50\n"},
    {"ManualFromMiddleAndEnd", "100\nManual\nMiddle\n0\nEnd\n10\n\n\n", "Edges at: 50 90\n"},
    {"ManualChordOnAnArc", "100\nManual\nStart\n20\n\n10\n", "Edges at: 31.41592654\n"},
    {"RepeatSeparateRemainder", "100\nRepeat\n30\n8\n\n", "Edges at: 25 50 75\n"},
    {"RepeatWithoutAdjustment", "100\nRepeat\n30\n\n\n", "Edges at: 30 60 90\n"},
    {"RepeatAtLeastHalfACell", "100\nRepeat\n30\n25\n\n", "Edges at: 40 70\n"},
    {"RepeatPastTheIndexLimit", "1e9\nRepeat\n0.001\n\n\n", "No edges.\n"},
};

class KymoNestedGridDivide : public KymoScriptFixture,
                             public ::testing::WithParamInterface<DivideCase> {};

TEST_P(KymoNestedGridDivide, PrintsTheEdges)
{
  const KymoRun r =
      run(std::string("appload QorCore40\nQorNestedGridDivide\n") + GetParam().answers);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The newline closing the expected text makes a surplus edge fail: "50 90" doesn't match "50\n".
  EXPECT_NE(r.output.find(GetParam().printed), std::string::npos) << r.output;
}

// GoogleTest takes only unique names of letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Kinds, KymoNestedGridDivide, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoNestedGridScriptTest, ACellTooSmallAndARuleTooLargeAreRefused)
{
  // The second command directly follows the refused size, so the script relies on that refusal
  // ending the first.
  const KymoRun r = run("appload QorCore40\nQorNestedGridDivide\n100\nRepeat\n1e-12\n"
                        "QorNestedGridDivide\n100\nRepeat\n30\n300\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("The cell size is too small."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("The remainder rule lies from 0 to 255."), std::string::npos) << r.output;
  // One search covers both runs.
  EXPECT_EQ(r.output.find("Edges at"), std::string::npos) << r.output;
}

} // namespace
