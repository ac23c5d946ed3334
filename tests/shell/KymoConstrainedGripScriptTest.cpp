// KymoConstrainedGripScriptTest.cpp - PANELDEMO Constrained in the host
// program: each grip of the object dragged with GRIP lands where its
// constraint lets it, as LIST shows; UNDO puts it back, the file keeps it,
// and the grips show in a picture.
#include <fstream>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

/// The grip glyphs' fill: the settings' object colour.
constexpr std::uint32_t kGripColour = 0x00FEFF;

class KymoConstrainedGripScriptTest : public KymoScriptFixture {
protected:
  static constexpr const char* kPlace = "appload QorCore40\nappload QorPanelsDemo\n"
                                        "PANELDEMO\nConstrained\n0,0\n";
  KymoRun runScript(const std::string& script)
  {
    return run(kPlace + script + "quit\nNo\n",
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// The handle PANELDEMO Constrained printed.
  static std::string placedHandle(const KymoRun& r)
  {
    const std::string mark = "Constrained grips placed as ";
    const auto at = r.output.find(mark);
    if (at == std::string::npos)
      return {};
    const auto from = at + mark.size();
    return r.output.substr(from, r.output.find(':', from) - from);
  }
  /// The handle the first run on a new drawing gives the object.
  std::string handle()
  {
    if (mHandle.empty())
      mHandle = placedHandle(runScript(""));
    return mHandle;
  }
  static bool has(const KymoRun& r, const std::string& text)
  {
    return r.output.find(text) != std::string::npos;
  }

private:
  std::string mHandle;
};

struct ConstrainedDrag {
  const char* name;
  int grip;
  const char* offset;
  const char* landed; ///< the grip's line in LIST
};

// The object at 0,0: plane x = 0, line through (0,10) along (1,1), ray from
// (0,20) along X (its grip on the origin), segment (0,30)-(10,30) with its
// grip in the middle, circle about (5,45) through (10,45), path (0,60)-
// (10,60)-(10,70), ray from (0,80) allowing 2, 3 and 6 (given as -2, 3, 6),
// polar grip at (4,98) about (0,95), a grip at (5,110) turned about (0,110),
// the arc from (0,125) over (5,130) to (10,125) with its grip on top, a
// radial grip at (4,143) about (0,140).
const ConstrainedDrag kConstrainedDrags[] = {
    {"planeDropsTheCursorOntoIt", 0, "3,4,5", "Grip 0 (plane) at X=0 Y=4 Z=5"},
    {"lineTakesTheFoot", 1, "4,0", "Grip 1 (line) at X=2 Y=12 Z=0"},
    {"rayAlongItsDirection", 2, "6,2", "Grip 2 (ray) at X=6 Y=20 Z=0"},
    {"rayBehindItsOriginStaysAtTheOrigin", 2, "-4,1", "Grip 2 (ray) at X=0 Y=20 Z=0"},
    {"segmentWithinItsEnds", 3, "2,3", "Grip 3 (segment) at X=7 Y=30 Z=0"},
    {"segmentPastItsEndKeepsTheGrip", 3, "20,0", "Grip 3 (segment) at X=5 Y=30 Z=0"},
    {"circleOnItsCircle", 4, "-5,5", "Grip 4 (circle) at X=5 Y=50 Z=0"},
    {"circleNearestPointOfIt", 4, "0,-5", "Grip 4 (circle) at X=8.53553 Y=41.4645 Z=0"},
    {"pathNearestPointOnItsSecondLeg", 5, "8,6", "Grip 5 (path) at X=10 Y=66 Z=0"},
    {"byValuesTieKeepsTheEarlierDistance", 6, "-3.5,1", "Grip 6 (by values) at X=2 Y=80 Z=0"},
    {"byValuesSnapsToTheNearest", 6, "-3.4,0", "Grip 6 (by values) at X=3 Y=80 Z=0"},
    {"byValuesNegativeDistanceTakenAsItsLength", 6, "-5.5,0", "Grip 6 (by values) at X=2 Y=80 Z=0"},
    {"polarKeepsItsBearing", 7, "1,7", "Grip 7 (polar) at X=8 Y=101 Z=0"},
    {"pivotedPlaneMovesInIt", 8, "3,4,2", "Grip 8 (pivot) at X=8 Y=114 Z=0"},
    {"arcStopsAtItsEnd", 9, "10,-10", "Grip 9 (arc) at X=10 Y=125 Z=0"},
    {"arcNearestPointOfIt", 9, "-5,5", "Grip 9 (arc) at X=2.76393 Y=129.472 Z=0"},
    {"radialMovesFreelyInThePlane", 10, "1,2,3", "Grip 10 (radial) at X=5 Y=145 Z=0"},
};

class KymoConstrainedGrip : public KymoConstrainedGripScriptTest,
                            public ::testing::WithParamInterface<ConstrainedDrag> {};

TEST_P(KymoConstrainedGrip, TheDraggedGripLandsWhereItsConstraintLetsIt)
{
  const ConstrainedDrag& drag = GetParam();
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r = runScript("grip " + id + " " + std::to_string(drag.grip) + " " + drag.offset +
                              "\nlist " + id + "\n\n");
  expectInOrder(r, {"Grip " + std::to_string(drag.grip) + " of " + id + " moved.", drag.landed});
}

INSTANTIATE_TEST_SUITE_P(Kinds, KymoConstrainedGrip, ::testing::ValuesIn(kConstrainedDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// The other grips stay where they were placed.
TEST_F(KymoConstrainedGripScriptTest, PlacedGripsStandOnTheirGuides)
{
  const KymoRun r = runScript("list all\n\n");
  ASSERT_FALSE(placedHandle(r).empty()) << r.output;
  EXPECT_TRUE(has(r, "11 grips, each held by its constraint.")) << r.output;
  expectInOrder(r, {"Grip 0 (plane) at X=0 Y=0 Z=0", "Grip 2 (ray) at X=0 Y=20 Z=0",
                    "Grip 4 (circle) at X=10 Y=45 Z=0", "Grip 6 (by values) at X=6 Y=80 Z=0",
                    "Grip 7 (polar) at X=4 Y=98 Z=0", "Grip 9 (arc) at X=5 Y=130 Z=0",
                    "Grip 10 (radial) at X=4 Y=143 Z=0"});
}

TEST_F(KymoConstrainedGripScriptTest, UndoPutsTheGripBack)
{
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r =
      runScript("grip " + id + " 4 -5,5\nlist " + id + "\n\nundo 1\nlist " + id + "\n\n");
  expectInOrder(r, {"Grip 4 (circle) at X=5 Y=50 Z=0", "Grip 4 (circle) at X=10 Y=45 Z=0"});
}

// Moved grips are read back from the drawing file, in a run of their own:
// the native file and the exchange file, which keeps the object whole.
class KymoConstrainedGripFile : public KymoConstrainedGripScriptTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(KymoConstrainedGripFile, KeepsWhereTheGripsWent)
{
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const std::string saved = path(std::string("moved.") + GetParam());
  const KymoRun r =
      runScript("grip " + id + " 5 8,6\ngrip " + id + " 7 1,7\nsaveas " + saved + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const KymoRun reopened =
      run("appload QorCore40\nappload QorPanelsDemo\nopen " + saved + "\nlist all\n\nquit\nNo\n");
  expectInOrder(reopened, {"Grip 4 (circle) at X=10 Y=45 Z=0", "Grip 5 (path) at X=10 Y=66 Z=0",
                           "Grip 7 (polar) at X=8 Y=101 Z=0"});
}

INSTANTIATE_TEST_SUITE_P(Formats, KymoConstrainedGripFile, ::testing::Values("qdf", "dxf"),
                         [](const auto& info) { return std::string(info.param); });

// Turned a quarter about its location, the object takes its guides along:
// the circle grip keeps to the circle about the turned centre (-45, 5).
TEST_F(KymoConstrainedGripScriptTest, ATurnedObjectTurnsItsGuides)
{
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r = runScript("rotate all\n\n0,0\n90\nlist " + id + "\n\ngrip " + id +
                              " 4 -5,5\nlist " + id + "\n\n");
  expectInOrder(r, {"Grip 4 (circle) at X=-45 Y=10 Z=0", "Grip 4 of " + id + " moved.",
                    "Grip 4 (circle) at X=-47.2361 Y=9.47214 Z=0"});
}

/// Pixels of the picture in the grips' colour.
int gripColouredPixels(const Picture& picture)
{
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      count += Picture::shows(picture.at(x, y), kGripColour) ? 1 : 0;
  return count;
}

// The guides are drawn either way; the glyphs, in the grip colour, only with
// --grips: eleven of them, 10 pixels wide each.
TEST_F(KymoConstrainedGripScriptTest, PictureShowsTheGrips)
{
  const KymoRun r =
      runScript("render " + path("plain.png") + " top\nrender " + path("c.png") + " --grips top\n");
  ASSERT_TRUE(has(r, "Picture written to " + path("c.png"))) << r.output;
  EXPECT_FALSE(has(r, "not drawn")) << r.output;
  const Picture plain(path("plain.png"));
  const Picture grips(path("c.png"));
  ASSERT_TRUE(plain.ok() && grips.ok());
  EXPECT_NE(plain.inkBox()[2], -1);
  EXPECT_EQ(gripColouredPixels(plain), 0);
  EXPECT_GT(gripColouredPixels(grips), 11 * 30);
}

TEST_F(KymoConstrainedGripScriptTest, HelpListsTheKeyword)
{
  const KymoRun r = run("appload QorPanelsDemo\nhelp PANELDEMO\n");
  expectInOrder(r, {"PANELDEMO: ", "It asks:",
                    "/Info/Constrained/Dims/Styles/Names/GridSegments/GridStrings/Split/Download/Credits/GroupedList/Stream/Category/ObjectList/RefDocs/Cells/Viewer]:",
                    "Location of the constrained grips:"});
}

} // namespace
