// KymoPolygonScriptTest.cpp - polygons placed from the command line on a new
// or an existing style, listed with their style's classification through
// saving in both formats.
#include <cmath>
#include <regex>
#include <set>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoPolygonScriptTest = KymoScriptFixture;

const std::string kBandSquare = "QorPolygonAdd Band 2 Centred 0,0 10,0 10,10 0,10 \"\"\n";

TEST_F(KymoPolygonScriptTest, ANewStyleGivesTheSquareItsBandAndTheAreasAreReported)
{
  const KymoRun r = run("appload QorCore40\n" + kBandSquare +
                        "QorPolygonAdd Band 0,0 4,0 0,3 \"\"\nQorPolygonAdd \"\" 0,0 1,0 \"\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Polygon 1F added, area 64.00mm2 inside a band of outer area 144.00mm2.",
                    "Corner (Enter to close): 0,0", "Polygon 20 added",
                    "A polygon needs three corners."});
  EXPECT_EQ(r.output.find("Edge width", r.output.find("area 64")), std::string::npos)
      << "an existing style asks nothing more";
}

TEST_F(KymoPolygonScriptTest, AClassifiedPolygonListsItsStyleThroughBothFormats)
{
  for (const char* name : {"fire.qdf", "fire.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run("appload QorCore40\n" + kBandSquare +
                             "QorClassify Fire 60 Band\nsaveas " + drawing + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_NE(made.output.find("Style \"Band\" classified as \"60\" of \"Fire\"."),
              std::string::npos)
        << made.output;
    const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist all\n\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"Polygon", "Style: Band", "Classifications:", "Fire: 60"});
  }
}

// Whether areas draw filled is the drawing's own and comes back from either format.
TEST_F(KymoPolygonScriptTest, FillmodeIsKeptWithTheDrawing)
{
  for (const char* name : {"unfilled.qdf", "unfilled.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run("setvar fillmode 0\nsaveas " + drawing + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const KymoRun reopened = run("setvar fillmode\n\nopen " + drawing + "\nsetvar fillmode\n\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened,
                  {"Enter new value for FILLMODE <1>: ", "Enter new value for FILLMODE <0>: "});
  }
}

/// The lengths of the level sides the picture strokes: a square's outline
/// in the plan shows its width so, whether traced as one path or side by side.
std::set<int> squareWidths(const std::string& svg)
{
  static const std::regex side(R"(([0-9.]+) ([0-9.]+) L ([0-9.]+) ([0-9.]+))");
  std::set<int> widths;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), side); it != std::sregex_iterator();
       ++it)
    if (const long width =
            std::lround(std::abs(std::stod((*it)[3].str()) - std::stod((*it)[1].str())));
        width > 0 && (*it)[2].str() == (*it)[4].str())
      widths.insert(static_cast<int>(width));
  return widths;
}

TEST_F(KymoPolygonScriptTest, InPlanTheCentredBandRunsFromTwelveOutsideToEightInside)
{
  const KymoRun r =
      run("appload QorCore40\n" + kBandSquare + "render " + path("plan.svg") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const std::set<int> widths = squareWidths(read("plan.svg"));
  ASSERT_EQ(widths.size(), 2u) << read("plan.svg");
  EXPECT_EQ(*widths.rbegin() * 8, *widths.begin() * 12) << "outer 12 and inner 8 across";
}

// A set that shows polygons in true colour: the band red, the area blue,
// both filled only while FILLMODE is on.
TEST_F(KymoPolygonScriptTest, InAColourSetTheBandAndAreaFillOnlyWhileFillmodeIsOn)
{
  const KymoRun r = runWithTestModules("appload QorCore40\nappload QorTestPolygonColours\n" +
                                       kBandSquare + "COLOURPLAN\nrender " + path("filled.png") +
                                       " --size 240x240 top\nsetvar fillmode 0\nrender " +
                                       path("unfilled.png") + " --size 240x240 top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Polygons show in true colour in plan."});
  constexpr std::uint32_t kRed = 0xDC1E1E, kBlue = 0x1E3CDC;
  for (const auto& [name, filled] : {std::pair{"filled.png", true}, {"unfilled.png", false}}) {
    SCOPED_TRACE(name);
    const Picture picture(path(name));
    ASSERT_TRUE(picture.ok());
    // The ink spans the outer outline, 12 across: the band's middle lies a
    // twelfth in, the area's middle at the centre.
    const auto [left, top, right, bottom] = picture.inkBox();
    ASSERT_GT(right - left, 100);
    const int middle = (top + bottom) / 2, band = left + (right - left) / 12;
    const int centre = (left + right) / 2;
    struct Pixel {
      int x, y;
    };
    EXPECT_TRUE(picture.hasColorNear(Pixel{left + 1, middle}, kRed)) << "the outer edge is red";
    EXPECT_EQ(picture.shows(picture.at(band, middle), kRed), filled);
    EXPECT_EQ(picture.shows(picture.at(centre, middle), kBlue), filled);
    if (!filled) {
      EXPECT_EQ(picture.at(centre, middle), 0xFFFFFFu);
    }
  }
}

} // namespace
