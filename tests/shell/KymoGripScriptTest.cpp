// KymoGripScriptTest.cpp - grips of family entities through the host
// program: records handed to the host, drags as one undo step kept through
// the file, grip glyphs in pictures, and nothing left at unload.
#include <fstream>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

struct Pixel {
  double x, y;
};

class KymoGripScriptTest : public KymoScriptFixture {
protected:
  /// The handle GRIPBOX printed first.
  static std::string placedHandle(const KymoRun& r)
  {
    const std::string mark = "Grip box ";
    const auto at = r.output.find(mark);
    if (at == std::string::npos)
      return {};
    const auto from = at + mark.size();
    return r.output.substr(from, r.output.find(' ', from) - from);
  }
  static bool has(const KymoRun& r, const std::string& text)
  {
    return r.output.find(text) != std::string::npos;
  }
};

// Two representations report three points each, two of them shared: four
// records and four stretch points. A drag of grip 0 moves the box, UNDO puts
// it back, REDO again, and the move is read back from the file.
TEST_F(KymoGripScriptTest, DragOfARepresentationGripMovesTheObjectAsOneUndoStep)
{
  const std::string made = path("made.qdf");
  const KymoRun placed =
      runWithTestModules("appload QorTestGrips\ngripbox 10,10\ngripwhere\nsaveas " + made + "\n");
  ASSERT_EQ(placed.exitCode, 0) << placed.output;
  EXPECT_TRUE(has(placed, "at 10,10,0 with 4 grips and 4 stretch points.")) << placed.output;
  const std::string handle = placedHandle(placed);
  ASSERT_FALSE(handle.empty()) << placed.output;

  const std::string moved = path("moved.qdf");
  const KymoRun r = runWithTestModules("appload QorTestGrips\nopen " + made + "\ngrip " + handle +
                                       " 0 5,5\ngripwhere\nundo 1\ngripwhere\nredo\ngripwhere\n"
                                       "griplive\nsaveas " +
                                       moved + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 0 of " + handle + " moved.", "at 15,15,0", "at 10,10,0", "at 15,15,0",
                    "0 grip records alive."});

  const KymoRun reopened =
      runWithTestModules("appload QorTestGrips\nopen " + moved + "\ngripwhere\n");
  EXPECT_TRUE(has(reopened, "at 15,15,0 with 4 grips")) << reopened.output;
}

TEST_F(KymoGripScriptTest, GripPastTheRecordsMovesNothing)
{
  const KymoRun placed = runWithTestModules("appload QorTestGrips\ngripbox 0,0\n");
  const std::string handle = placedHandle(placed);
  ASSERT_FALSE(handle.empty()) << placed.output;
  const KymoRun r = runWithTestModules("appload QorTestGrips\ngripbox 0,0\ngripwhere\ngrip " +
                                       handle + " 4 1,1\ngripwhere\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(has(r, "Grip 4 of " + handle + " not moved")) << r.output;
  const auto refused = r.output.find("not moved");
  EXPECT_NE(r.output.find("at 0,0,0 with 4 grips", refused), std::string::npos) << r.output;
}

// The first grip drag of a drawing also sets its display up; UNDO takes
// both back, and the display is set up again instead of going missing.
TEST_F(KymoGripScriptTest, UndoOfTheFirstDragKeepsTheGripsOfTheDisplay)
{
  const KymoRun placed = runWithTestModules("appload QorTestGrips\ngripbox 10,10\n");
  const std::string handle = placedHandle(placed);
  ASSERT_FALSE(handle.empty()) << placed.output;
  const KymoRun r =
      runWithTestModules("appload QorTestGrips\ngripbox 10,10\ngrip " + handle +
                         " 0 5,5\nundo 1\ngripwhere\ngrip " + handle + " 1 1,0\ngripwhere\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(has(r, "not available")) << r.output;
  expectInOrder(r, {"Undone: GRIP", "at 10,10,0 with 4 grips and 4 stretch points.",
                    "at 11,10,0 with 4 grips"});
}

// The display is set up first (GRIPWHERE), so UNDO reaches the move. In
// edge editing the grip's dimension takes a typed length: 5 for an edge
// of 2 moves the grip, and so the box, by 3 as one undo step; 3000 is past
// the dimension's 2 m and moves nothing. A grip without a dimension refuses
// a value.
TEST_F(KymoGripScriptTest, ATypedValueMovesTheGripByWhatItsDimensionGives)
{
  const KymoRun placed = runWithTestModules("appload QorTestGrips\ngripbox 10,10\n");
  const std::string h = placedHandle(placed);
  ASSERT_FALSE(h.empty()) << placed.output;
  const KymoRun r = runWithTestModules("appload QorTestGrips\ngripbox 10,10\ngripwhere\ngrip " + h +
                                       " 0 Value 4\ngripedge " + h + "\ngrip " + h +
                                       " 0 Value 5\ngripwhere\nundo 1\ngripwhere\ngripedge " + h +
                                       "\ngrip " + h + " 0 Value 3000\ngripwhere\ngriplive\n");
  // The refused value makes the script end in failure.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(r, {"Grip 0 of " + h + " not moved", "in edge editing.",
                    "Grip 0 of " + h + " moved.", "at 13,10,0", "Undone: GRIP", "at 10,10,0",
                    "Length 3000 refused (3).", "at 10,10,0", "0 grip records alive."});
}

// The upper left corner's grip takes a typed angle at the box's origin from
// the lower edge: a quarter of a half turn puts it on the lower edge turned by
// that, 2 from the origin, and the box moves with it.
TEST_F(KymoGripScriptTest, ATypedAngleMovesTheGripOntoTheTurnedLeg)
{
  const KymoRun placed = runWithTestModules("appload QorTestGrips\ngripbox 10,10\n");
  const std::string h = placedHandle(placed);
  ASSERT_FALSE(h.empty()) << placed.output;
  const KymoRun r = runWithTestModules("appload QorTestGrips\ngripbox 10,10\ngripedge " + h +
                                       "\ngrip " + h + " 1 Value 0.7853981633974483\ngripwhere\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"in edge editing.", "Grip 1 of " + h + " moved.", "at 11.4142,8.41421,0"});
}

// The glyphs are filled squares in the object colour, outlined in colour
// 251, at the box's corners; without --grips the picture has neither.
TEST_F(KymoGripScriptTest, RenderWithGripsShowsTheGlyphsAtTheGrips)
{
  const KymoRun r =
      runWithTestModules("appload QorTestGrips\ngripbox 0,0\nrender " + path("plain.png") +
                         " --stream\n\nrender " + path("grips.png") + " --stream --grips\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture plain(path("plain.png"));
  Picture grips(path("grips.png"));
  ASSERT_TRUE(plain.ok());
  ASSERT_TRUE(grips.ok());
  // The glyphs are 10 pixels wide (grip size 5 each way) and reach the edge
  // of what is drawn: their middles lie 5 pixels inside it.
  const auto box = grips.inkBox();
  const Pixel corners[] = {{box[0] + 5.0, box[1] + 5.0},
                           {box[2] - 5.0, box[1] + 5.0},
                           {box[2] - 5.0, box[3] - 5.0},
                           {box[0] + 5.0, box[3] - 5.0}};
  for (const Pixel& corner : corners)
    EXPECT_TRUE(grips.hasColorNear(corner, 0x00FEFF)) << corner.x << "," << corner.y;
  const auto lines = plain.inkBox();
  for (const Pixel& corner :
       {Pixel{double(lines[0]), double(lines[1])}, Pixel{double(lines[2]), double(lines[3])}})
    EXPECT_FALSE(plain.hasColorNear(corner, 0x00FEFF));
}

} // namespace

namespace {

// The "Grips" settings are written with their defaults on first use; a
// colour word of no known method and a threshold that is no number read as
// their defaults, so the glyphs keep the default object colour.
TEST_F(KymoGripScriptTest, GripSettingsAreWrittenAndBadValuesFallBack)
{
  const KymoRun first = runWithTestModules("appload QorTestGrips\ngripbox 0,0\ngripwhere\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string registry = read("registry/HKEY_CURRENT_USER.reg");
  const auto key = registry.find("\\General\\Grips]");
  ASSERT_NE(key, std::string::npos) << registry;
  for (const char* value : {"\"Color Object\"=dword:c200feff", "\"Color Secondary\"=dword:c3000002",
                            "\"View Dir Reorient Threshold\"=\"10\"",
                            "\"Dynamic Dimension Focal Text Color\"=dword:c3000006"})
    EXPECT_NE(registry.find(value, key), std::string::npos) << value;

  std::string damaged = registry;
  damaged.replace(damaged.find("dword:c200feff", key), 14, "dword:12345678");
  damaged.replace(damaged.find("\"10\"", key), 4, "\"nan\"");
  std::ofstream(path("registry/HKEY_CURRENT_USER.reg")) << damaged;
  const KymoRun r = runWithTestModules("appload QorTestGrips\ngripbox 0,0\nrender " +
                                       path("grips.png") + " --stream --grips\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture grips(path("grips.png"));
  const auto box = grips.inkBox();
  EXPECT_TRUE(grips.hasColorNear(Pixel{box[0] + 5.0, box[1] + 5.0}, 0x00FEFF));
}

} // namespace
