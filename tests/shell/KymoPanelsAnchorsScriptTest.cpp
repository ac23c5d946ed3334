// KymoPanelsAnchorsScriptTest.cpp - PANELDEMO Anchor in the host program:
// two boxes anchored to one line with QorAnchorToCurve, their worksheet
// opened on both, a Y offset typed and applied; `list` shows the offset and
// the moved locations, before and after both file formats. The curve-anchor
// worksheet is kept as a picture.
#include "KymoScriptFixture.h"

namespace {

class KymoPanelsAnchorsScriptTest : public KymoScriptFixture {};

TEST_F(KymoPanelsAnchorsScriptTest, ATypedYOffsetMovesBothBoxesAndIsKeptInBothFormats)
{
  const std::string listed = "list\n450,250\n\n";
  const KymoRun run =
      this->run(inFolder("appload QorPanelsDemo\nline 0,0 6000,0\n\n"
                         "QorMassElemAdd Box 0,1000 900 200 2000\n"
                         "QorAnchorToCurve 450,1000 2500,0 0 Start\n"
                         "QorMassElemAdd Box 0,3000 900 200 2000\n"
                         "QorAnchorToCurve 450,3000 2500,0 3000 Start\n"
                         "PANELDEMO\nAnchor\nALL\n\n"
                         "ui dialog 23829\nui set 22885 250\nui dump\n"
                         "ui snapshot {dir}/panels-anchor-curve.png\nui click OK\n" +
                             listed +
                             "saveas {dir}/anchors.qdf\nsaveas {dir}/anchors.dxf\nclose\n"
                             "open {dir}/anchors.qdf\n" +
                             listed + "close\nopen {dir}/anchors.dxf\n" + listed + "quit\nNo\n",
                         mFolder),
                "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string moved = "Location: (450.0000, 250.0000, 0.0000)";
  const std::string offset = "Offset across the curve: 250.0000";
  expectInOrder(run, {"*VARIES*", "The curve-anchor worksheet was applied to the 3 picked objects.",
                      moved, offset, moved, offset, moved, offset});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  EXPECT_FALSE(read("panels-anchor-curve.png").empty());
}

} // namespace
