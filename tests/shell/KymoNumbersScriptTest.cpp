// KymoNumbersScriptTest.cpp - numbers as a user reads them: areas and volumes
// in the drawing's display units, distances to its precision, counts of one
// without a plural; every printer of the host and the modules alike, in a
// drawing in millimetres and in one in metres.
#include <iomanip>
#include <regex>
#include <sstream>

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

/// One printer of lengths, areas or volumes. Its script gives sizes in metres
/// as "{5}", written in the drawing's unit when it runs; the texts are what
/// the drawing in millimetres and the one in metres print.
struct PrinterCase {
  const char* name;
  const char* script;
  const char* inMillimetres;
  const char* inMetres;
};

constexpr const char* kSlab5x3m =
    "appload QorEdifex40\nQorSlabAdd\nThickness\n{0.2}\n0,0\n{5},0\n{5},{3}\n0,{3}\nClose\n\n"
    "list l\n\n";
constexpr const char* kLineTurnedAQuarter =
    "line 0,0 {1234.567891},0\n\nrotate l\n\n0,0 90\nlist l\n\n";
constexpr const char* kHipRoof10x8m =
    "appload QorEdifex40\nQorRoofAdd\nPHeight\n{2.7}\nPSlope\n30\noverhangValue\n{0.3}\n"
    "0,0\n{10},0\n{10},{8}\n0,{8}\n\n"
    "list l\n\n";
constexpr const char* kWallProfile4m =
    "appload QorEdifex40\n-QorWallAdd\nWIdth\n{0.25}\nHeight\n{2.5}\nOFfset\n0\nJustify\n"
    "Center\n0,0\n{4},0\n\nQorEdifexWallPlanProfile\nL\n{1}\n";

const PrinterCase kPrinterCases[] = {
    {"lineLengthListed", "line 0,0 {1234.567891},0\n\nlist l\n\n", "Length = 1234567.8910\n",
     "Length = 1234.5679\n"},
    // The turned end's x is a rounding error away from 0: it prints as 0.
    {"lineTurnedAQuarterListsItsEndWithoutATinyX", kLineTurnedAQuarter,
     "to point,   X=0.0000 Y=1234567.8910 Z=0.0000", "to point,   X=0.0000 Y=1234.5679 Z=0.0000"},
    {"circleRadiusListed", "circle 0,0 {2.5}\nlist l\n\n", "radius 2500.0000\n", "radius 2.5000\n"},
    {"slabListsItsThickness", kSlab5x3m, "Thickness: 200.0000\n", "Thickness: 0.2000\n"},
    {"slabListsItsArea", kSlab5x3m, "Area: 15.00m2\n", "Area: 15.00m2\n"},
    {"slabListsItsVolume", kSlab5x3m, "Volume: 3.00m3\n", "Volume: 3.00m3\n"},
    {"roofListsItsFacesAreas", kHipRoof10x8m, "4 corners, area 27.09m2\n",
     "4 corners, area 27.09m2\n"},
    {"roofListsItsEdgesSizes", kHipRoof10x8m,
     "(0.0000,0.0000) to (10000.0000,0.0000), face 0 from 2700.0000 at 30 deg, overhang 300.0000",
     "(0.0000,0.0000) to (10.0000,0.0000), face 0 from 2.7000 at 30 deg, overhang 0.3000"},
    {"roofListsItsHipsLength", kHipRoof10x8m, "hip: length 6568.3585 from height 2526.7949",
     "hip: length 6.5684 from height 2.5268"},
    {"wallPlanProfileArea", kWallProfile4m, "1 ring, area 1.00m2.", "1 ring, area 1.00m2."},
    {"spaceAddedWithItsArea", "QorEdifexSpaceAdd 0,0 {5},0 {5},{3} 0,{3}\n\n{2.4}\n",
     "added, area 15.00m2.", "added, area 15.00m2."},
};

/// The script with each "{metres}" written in the unit `perMetre` drawing units long.
std::string inDrawingUnits(const std::string& script, double perMetre)
{
  static const std::regex size(R"(\{([0-9.]+)\})");
  std::string written;
  auto from = script.cbegin();
  for (std::sregex_iterator at(script.begin(), script.end(), size), end; at != end; ++at) {
    std::ostringstream number;
    number << std::setprecision(12) << std::stod((*at)[1].str()) * perMetre;
    written.append(from, (*at)[0].first).append(number.str());
    from = (*at)[0].second;
  }
  return written.append(from, script.cend());
}

class KymoPrinters : public KymoScriptFixture, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(KymoPrinters, PrintInTheDrawingsUnitsAndPrecision)
{
  const PrinterCase& c = GetParam();
  struct Unit {
    const char* word;
    double perMetre;
    const char* shown;
  };
  for (const Unit& unit : {Unit{"mm", 1000.0, c.inMillimetres}, Unit{"m", 1.0, c.inMetres}}) {
    SCOPED_TRACE(unit.word);
    const KymoRun r =
        run("appload QorEdifexCore40\nQorQdfUnitsSetup\nLinearUnit " + std::string(unit.word) +
            "\n\n" + inDrawingUnits(c.script, unit.perMetre));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(unit.shown), std::string::npos) << unit.shown << "\n" << r.output;
    std::smatch exponent;
    EXPECT_FALSE(std::regex_search(r.output, exponent, std::regex("[0-9]e[-+][0-9]")))
        << exponent.str() << "\n"
        << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoPrinters, ::testing::ValuesIn(kPrinterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
