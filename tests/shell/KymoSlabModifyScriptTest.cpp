// KymoSlabModifyScriptTest.cpp - slabs changed from kymo as a user does it:
// the modify dialog over two slabs of different slopes, one edge value on the
// baselines, and picked edges in the edge list, each dialog pictured.
#include <filesystem>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoSlabModifyScriptTest = KymoScriptFixture;

/// Two 4000 x 3000 slabs, flat and at 10 degrees.
const std::string kTwoSlabs =
    "appload QorEdifex40\n"
    "QorSlabAdd\nSLope\nAngle\n0\n0,0\n4000,0\n4000,3000\n0,3000\nClose\n\n"
    "QorSlabAdd\nSLope\nAngle\n10\n6000,0\n10000,0\n10000,3000\n6000,3000\nClose\n\n";

TEST_F(KymoSlabModifyScriptTest, TheDialogsOpenOverTheSlabsAndTheirEdges)
{
  const KymoRun r = run(kTwoSlabs +
                        "-QorSlabModify\nALL\n\nui window \"Modify Slabs\"\n"
                        "ui snapshot " +
                        path("modify.png") +
                        "\nui set 2218 300\nui key Tab\nui click IDOK\n"
                        "QorSlabModifyEdges\nALL\n\nBaseline\nOVerhang\n400\n\n"
                        "QorSlabEdgeEdit\n4000,1500\n2000,3000\n\nui window \"Slab Edges\"\n"
                        "ui snapshot " +
                        path("edges.png") + "\nui click IDOK\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Modify slabs [STyle/Thickness/SLope/Pivot/Match]: DBOX"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Overhang <0.0000>: 400"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("*Cancel*"), std::string::npos) << r.output;
  for (const char* picture : {"modify.png", "edges.png"}) {
    SCOPED_TRACE(picture);
    const Picture shown(path(picture));
    ASSERT_TRUE(shown.ok());
    EXPECT_GT(shown.width(), 200);
  }
}

} // namespace
