// KymoInsertScriptTest.cpp - drawings inserted and written out between
// drawings of other units, and opened in part, as a user runs them.
#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

namespace {

// Runs the shared script fixture with QOR_MODULE_PATH set to KYMO_TEST_MODULES, for the modules
// the scripts load by name, QorTestGeo among them.
class KymoInsertScriptTest : public KymoScriptFixture {
protected:
  void SetUp() override
  {
    // The base set-up runs first, so the value set next is the last one written; the 1 makes
    // setenv replace a value that is already there.
    KymoScriptFixture::SetUp();
    setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  }
};

// Millimetres become inches by exactly 1/25.4: 254 mm is 10 in.
TEST_F(KymoInsertScriptTest, AMetricDrawingInsertedIntoAnImperialOneTakesItsUnits)
{
  const std::string metric = path("metric.qdf");
  // Unit code 25 is millimetres and 31, used below, inches. The length of 254 is chosen to convert
  // without a remainder.
  const KymoRun made = run("appload QorCore40\nQorQdfUnitsSetup\nLinearUnit\n25\n\n"
                           "line 0,0 254,0\n\nsaveas " +
                           metric + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string imperial = path("imperial.dxf");
  const KymoRun r = run("appload QorCore40\nQorQdfUnitsSetup\nLinearUnit\n31\n\ninsert " + metric +
                        " 0,0 1 0\nsaveas " + imperial + "\n");
  EXPECT_NE(r.output.find("Scaling the inserted objects"), std::string::npos) << r.output;
  // DXF puts a group code on one line and its value on the next: 10, 20 and 30 are the start
  // point, 11 the end's X. 254 / 25.4 must be written as exactly 10.0, since the text is compared
  // and no tolerance applies.
  EXPECT_NE(
      read("imperial.dxf").find("KyDbLine\n 39\n0.0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n10.0\n"),
      std::string::npos);
  // Into a drawing of the same units nothing is scaled.
  const KymoRun same = run("appload QorCore40\nQorQdfUnitsSetup\nLinearUnit\n25\n\ninsert " +
                           metric + " 0,0 1 0\nsaveas " + path("same.dxf") + "\n");
  EXPECT_EQ(same.output.find("Scaling the inserted objects"), std::string::npos) << same.output;
  EXPECT_NE(read("same.dxf").find(" 11\n254.0\n"), std::string::npos);
}

TEST_F(KymoInsertScriptTest, WritingOutFamilyEntitiesCarriesTheDrawingSetUp)
{
  const std::string out = path("out.dxf");
  const KymoRun r = run("appload QorTestGeo\nQorQdfUnitsSetup\nLinearUnit\n25\n\n"
                        "geolink 1,2\nwblock " +
                        out + "\n");
  EXPECT_NE(r.output.find("Wrote 2 objects"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("not available"), std::string::npos) << r.output;
  const std::string written = read("out.dxf");
  // The set-up is recognised by its dictionary name in the written text, so this test needs the
  // DXF format, not the native one.
  EXPECT_NE(written.find("QOR_VARS_QDF_SETUP"), std::string::npos);
  // Lines of plain host entities alone carry no set-up.
  const KymoRun plain = run("appload QorCore40\nQorQdfUnitsSetup\nLinearUnit\n25\n\n"
                            "line 0,0 1,0\n\nwblock " +
                            path("plain.dxf") + "\n");
  // This run loads a module and sets units as well; what differs is that only a host line is
  // written out.
  EXPECT_EQ(read("plain.dxf").find("QOR_VARS_QDF_SETUP"), std::string::npos) << plain.output;
}

TEST_F(KymoInsertScriptTest, ABlockIsPlacedByNameWithScaleAndRotation)
{
  // Three ways to answer the prompts: in full, with "" standing for Enter within a line, and with
  // empty lines alone, which also leave the insertion point at 0,0,0. The single scale of 2 serves
  // for X and Y. The line itself went into the block, so the 3 objects are the three inserts.
  const KymoRun r = run("line 0,0 2,0\n\nblock B 0,0 L\n\ninsert B 5,5 2 90\n"
                        "insert B 1,1 \"\" \"\"\ninsert B\n\n\n\nlist\n\ninsert nosuch 1,1\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(
      r, {"Block or file name: B", "Specify scale factor <1>: 2", "Specify rotation angle <0>: 90",
          "at point, X=5.0000 Y=5.0000 Z=0.0000\n  X scale factor: 2\n  Y scale factor: 2\n"
          "  rotation angle: 90 degrees",
          // Enter takes the defaults shown.
          "at point, X=1.0000 Y=1.0000 Z=0.0000\n  X scale factor: 1\n  Y scale factor: 1\n"
          "  rotation angle: 0 degrees",
          "at point, X=0.0000 Y=0.0000 Z=0.0000", "3 objects in model space.",
          "Can't insert \"nosuch\": no block or drawing file has that name."});
}

// Walls and doors on their own layers; with the library's set-up when `familySetUp`.
std::string twoLayerDrawing(bool familySetUp, const std::string& file)
{
  // Each line is drawn right after its layer is made and so lands on that layer, which leaves one
  // object for each.
  return std::string(familySetUp ? "appload QorCore40\nQorQdfUnitsSetup\nLinearUnit\n25\n\n" : "") +
         "layer make walls\n\nline 0,0 1,0\n\nlayer make doors\n\nline 0,1 1,1\n\nsaveas " + file +
         "\n";
}

TEST_F(KymoInsertScriptTest, APartialOpenIsRefusedForDrawingsWithTheLibrarysSetUp)
{
  struct Case {
    const char* name;
    bool familySetUp;
    const char* opened;
    const char* count;
  };
  // The plain drawing gives only the line on walls. The one with the set-up is opened whole, so
  // the line on doors comes too and the count is 2.
  const Case cases[] = {
      {"plain", false, "partially", "\n1 object in model space."},
      {"family", true, "whole", "\n2 objects in model space."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = path(std::string(c.name) + ".qdf");
    const KymoRun made = run(twoLayerDrawing(c.familySetUp, file));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // QorCore40 is loaded for both cases, so the different outcome comes from the drawing and not
    // from the session.
    const KymoRun r = run("appload QorCore40\npartialopen " + file + "\nwalls\nlist\n\nsave\n");
    EXPECT_NE(r.output.find(std::string("Opened \"") + file + "\" " + c.opened), std::string::npos)
        << r.output;
    // The line break ahead of the number keeps "1 object" from matching the tail of a larger count
    // such as 11.
    EXPECT_NE(r.output.find(c.count), std::string::npos) << r.output;
    // What wasn't read is still in the file: a partial drawing isn't saved over it.
    EXPECT_EQ(r.output.find("was opened partially") != std::string::npos,
              std::string(c.opened) == "partially")
        << r.output;
  }
}

} // namespace
