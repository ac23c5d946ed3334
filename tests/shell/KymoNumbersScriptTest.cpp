// KymoNumbersScriptTest.cpp - numbers as a user reads them: areas and volumes
// in the drawing's display units, distances to its precision, counts of one
// without a plural.
#include "KymoScriptFixture.h"

namespace {

struct NumberCase {
  const char* name;
  const char* script;
  const char* shown;
  const char* notShown; // the raw form it replaces; null for none
};

constexpr const char* kSquare5x3m =
    "appload QorCore40\nQorPolygonAdd\n\n0,0\n5000,0\n5000,3000\n0,3000\n\n";

const NumberCase kNumberCases[] = {
    {"areaInSquareMetres", kSquare5x3m, "area 15.00m2 inside", "1.5e+07"},
    {"areaTooSmallForItsUnitInTheDrawingsOwn",
     "appload QorCore40\nQorPolygonAdd\n\n0,0\n1,0\n1,1\n0,1\n\n", "area 1.00mm2 inside", "0.00m2"},
    {"volumeInCubicMetres", "appload QorCore40\nQorMassElemAdd Box 0,0 1000 2000 3000\n",
     "added, volume 6.00m3.", nullptr},
    {"distanceDefaultToTheDrawingsPrecision",
     "appload QorCore40\nline 0,0 10000,0\n\nLUPREC 2\nQorLayoutCurveAdd\nL\nr\n100\n^C\n",
     "End offset <0.00>:", "0.000000"},
    {"oneObjectHasNoPlural", "line 0,0 1,1\n\nlist\n\n", "\n1 object in model space.", "1 objects"},
    {"twoObjects", "line 0,0 1,1\n\nline 0,0 2,2\n\nlist\n\n", "\n2 objects in model space.",
     nullptr},
    {"noObjects", "list\n\n", "\n0 objects in model space.", nullptr},
    {"oneListed", "line 0,0 1,1\n\nline 0,0 2,2\n\nlist l\n\n", "\n1 object listed.", nullptr},
};

class KymoNumbers : public KymoScriptFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(KymoNumbers, ReadAsTheUserReadsThem)
{
  const NumberCase& c = GetParam();
  const KymoRun r = typed(c.script);
  EXPECT_NE(r.output.find(c.shown), std::string::npos) << r.output;
  if (c.notShown) {
    EXPECT_EQ(r.output.find(c.notShown), std::string::npos) << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoNumbers, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
