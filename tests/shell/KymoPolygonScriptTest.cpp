// KymoPolygonScriptTest.cpp - polygons placed from the command line on a new
// or an existing style, listed with their style's classification through
// saving in both formats.
#include "KymoScriptFixture.h"

namespace {

using KymoPolygonScriptTest = KymoScriptFixture;

const std::string kBandSquare = "QorPolygonAdd Band 2 Centred 0,0 10,0 10,10 0,10 \"\"\n";

TEST_F(KymoPolygonScriptTest, ANewStyleGivesTheSquareItsBandAndTheAreasAreReported)
{
  const KymoRun r = run("appload QorCore40\n" + kBandSquare +
                        "QorPolygonAdd Band 0,0 4,0 0,3 \"\"\nQorPolygonAdd \"\" 0,0 1,0 \"\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Polygon added, area 64 inside a band of outer area 144.",
                    "Corner (Enter to close): 0,0", "Polygon added",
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

} // namespace
