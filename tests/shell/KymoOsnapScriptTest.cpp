// KymoOsnapScriptTest.cpp - object snaps at the point prompts of kymo's
// commands: a snap word before a point, the running snaps of OSMODE, family
// objects' own snap points, and a snap that finds nothing.
#include "KymoScriptFixture.h"

namespace {

// A view 60 units high: the aperture of 10 pixels is 1 unit wide each way.
const std::string kView = "zoom -5,-30 75,30\n";
const std::string kSnapLine = "line 0,0 10,0\n\n";
const std::string kSnapBlock = "line 0,0 2,0\n\nblock B 0,0 L\n\ninsert B 60,0 1 0\n";

struct SnapScript {
  const char* name;
  std::string drawing; // what is there before the snapping line
  std::string line;    // the LINE command whose points snap
  const char* listed;  // what LIST shows of that line
  std::string view = kView;
};

const SnapScript kSnapScripts[] = {
    {"endAndMidOfALine", kSnapLine, "line end 0.1,0.1 mid 5,0.2\n\n",
     "from point, X=0.0000 Y=0.0000 Z=0.0000\n  to point,   X=5.0000 Y=0.0000 Z=0.0000"},
    // Before any ZOOM the aperture is measured at the view of what is drawn: a
    // tenth of a unit by a line 10 long, a metre by one 100 m long.
    {"inTheViewOfANewDrawing", kSnapLine, "line end 0.05,0.05 mid 5,0.1\n\n",
     "from point, X=0.0000 Y=0.0000 Z=0.0000\n  to point,   X=5.0000 Y=0.0000 Z=0.0000", ""},
    {"byTheEndOfALongLineInANewDrawing", "line 0,0 100000,0\n\n",
     "line end 99900,100 100000,5000\n\n", "from point, X=100000.0000 Y=0.0000 Z=0.0000", ""},
    {"wordsInCapitals", kSnapLine, "line ENDpoint 0.1,0.1 MIDPOINT 5,0.2\n\n",
     "from point, X=0.0000 Y=0.0000 Z=0.0000\n  to point,   X=5.0000 Y=0.0000 Z=0.0000"},
    {"relativeToTheSnappedPoint", "circle 20,0 2\n", "line cen 22.3,0 @3,0\n\n",
     "from point, X=20.0000 Y=0.0000 Z=0.0000\n  to point,   X=23.0000 Y=0.0000 Z=0.0000"},
    {"quadrantOfACircle", "circle 20,0 2\n", "line qua 21.8,0.5 25,0\n\n",
     "from point, X=22.0000 Y=0.0000 Z=0.0000"},
    {"intersectionOfTwoLines", kSnapLine + "line 5,-5 5,5\n\n", "line int 5.3,0.3 8,8\n\n",
     "from point, X=5.0000 Y=0.0000 Z=0.0000"},
    {"nearestOnALine", kSnapLine, "line nea 3,0.4 3,8\n\n",
     "from point, X=3.0000 Y=0.0000 Z=0.0000"},
    {"perpendicularFromTheLastPoint", kSnapLine, "line 3,7 per 6,0.2\n\n",
     "from point, X=3.0000 Y=7.0000 Z=0.0000\n  to point,   X=3.0000 Y=0.0000 Z=0.0000"},
    {"endOfAnArc", "arc 30,0 2 0 90\n", "line end 31.9,0.3 35,0\n\n",
     "from point, X=32.0000 Y=0.0000 Z=0.0000"},
    {"centerOfAnArc", "arc 30,0 2 0 90\n", "line cen 30.2,1.9 35,0\n\n",
     "from point, X=30.0000 Y=0.0000 Z=0.0000"},
    {"vertexOfAPolyline", "pline 40,0 44,0 44,4\n\n", "line end 43.7,0.2 50,5\n\n",
     "from point, X=44.0000 Y=0.0000 Z=0.0000"},
    {"midOfAPolylineSegment", "pline 40,0 44,0 44,4\n\n", "line mid 41,0.2 50,5\n\n",
     "from point, X=42.0000 Y=0.0000 Z=0.0000"},
    {"nodeOfAPoint", "point 50,0\n", "line nod 50.4,0.3 55,5\n\n",
     "from point, X=50.0000 Y=0.0000 Z=0.0000"},
    {"insertionOfABlock", kSnapBlock, "line ins 61,0.2 65,5\n\n",
     "from point, X=60.0000 Y=0.0000 Z=0.0000"},
    {"endInsideABlock", kSnapBlock, "line end 61.8,0.2 65,5\n\n",
     "from point, X=62.0000 Y=0.0000 Z=0.0000"},
    {"nearestInsideABlock", kSnapBlock, "line nea 61,0.2 65,5\n\n",
     "from point, X=61.0000 Y=0.0000 Z=0.0000"},
    {"perpendicularInsideABlock", kSnapBlock, "line 61,7 per 61.5,0.2\n\n",
     "from point, X=61.0000 Y=7.0000 Z=0.0000\n  to point,   X=61.0000 Y=0.0000 Z=0.0000"},
    // The foot on the line's extension: the end point would not be perpendicular.
    {"perpendicularBeyondTheEnd", kSnapLine, "line 13,7 per 9.8,0.2\n\n",
     "from point, X=13.0000 Y=7.0000 Z=0.0000\n  to point,   X=13.0000 Y=0.0000 Z=0.0000"},
    {"runningSnapsFromOsmode", kSnapLine + "setvar osmode 1\n", "line 0.1,0.1 9.8,0.2\n\n",
     "from point, X=0.0000 Y=0.0000 Z=0.0000\n  to point,   X=10.0000 Y=0.0000 Z=0.0000"},
    {"noneKeepsOnePointAsTyped", kSnapLine + "setvar osmode 1\n", "line none 0.1,0.1 9.8,0.2\n\n",
     "from point, X=0.1000 Y=0.1000 Z=0.0000\n  to point,   X=10.0000 Y=0.0000 Z=0.0000"},
};

class KymoOsnapScript : public KymoScriptFixture,
                        public ::testing::WithParamInterface<SnapScript> {};

TEST_P(KymoOsnapScript, TheLineStartsWhereTheSnapSays)
{
  const SnapScript& c = GetParam();
  const KymoRun r = run(c.view + c.drawing + c.line + "list L\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(c.listed), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoOsnapScript, ::testing::ValuesIn(kSnapScripts),
                         [](const auto& info) { return std::string(info.param.name); });

class KymoOsnapScriptTest : public KymoScriptFixture {};

TEST_F(KymoOsnapScriptTest, ASnapWithNothingInRangeStopsTheScriptAtItsLine)
{
  const KymoRun r = run(kView + kSnapLine + "line end 3,5 1,1\n\nlist\n\n");
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("No end point near 3,5."), std::string::npos) << r.output;
  // The script ended there: LIST after it never ran.
  EXPECT_EQ(r.output.find("Length = "), std::string::npos) << r.output;
}

TEST_F(KymoOsnapScriptTest, ASnapWithNothingInRangeIsAskedAgainWhenTyped)
{
  const KymoRun r = typed(kView + kSnapLine + "line end 3,5\n1,1\n2,2\n\nlist L\n\n");
  expectInOrder(r, {"No end point near 3,5.",
                    "from point, X=1.0000 Y=1.0000 Z=0.0000\n  to point,   X=2.0000 Y=2.0000"});
}

TEST_F(KymoOsnapScriptTest, EveryPointPromptSnapsNotOnlyLines)
{
  // A circle's centre at a line's end; a copy's base point and second point.
  const KymoRun r =
      run(kView + kSnapLine +
          "circle end 9.9,0.2 1\nlist L\n\ncopy L\n\ncen 10.8,0 end 0.2,0.1\nlist L\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"center point, X=10.0000 Y=0.0000 Z=0.0000", "center point, X=0.0000 Y=0.0000 Z=0.0000"});
}

TEST_F(KymoOsnapScriptTest, AMassElementsNodeSnapWorksAtAPointPrompt)
{
  // Seen from above the plan shows footprints, which name no nodes: a model
  // view draws the element's body, whose representation names them.
  const KymoRun r = runWithTestModules("appload QorTestBlockRef\nviewfrom 1,-1,1\n" + kView +
                                       "QorMassElemAdd Box 10,5 2 3 4\n"
                                       "line nod 11.9,5.1 0,0\n\nlist L\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Picked by its corner two units off, the box gives its location, the node nearest the pick.
  EXPECT_NE(
      r.output.find(
          "from point, X=10.0000 Y=5.0000 Z=0.0000\n  to point,   X=0.0000 Y=0.0000 Z=0.0000"),
      std::string::npos)
      << r.output;
}

} // namespace
