// KymoGraphicsScriptTest.cpp - RENDER and GRIP run from scripts, as a user
// runs them: pictures probed by pixel, grip drags undone.
#include <fstream>
#include <set>
#include <sstream>

#include "KyDb2dPolyline.h"
#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbForeignDxf.h"
#include "KyDbShape.h"
#include "KyDbSymbolTable.h"
#include "KyGiTestPicture.h"
#include "KyGiTestShapeFont.h"
#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

namespace fs = std::filesystem;

namespace {

struct Pixel {
  double x, y;
};

class KymoGraphicsScriptTest : public KymoScriptFixture {
protected:
  /// The output of kymo on the script, and its exit code through `exitCode`.
  std::string run(const std::string& script, int& exitCode)
  {
    KymoRun r = KymoScriptFixture::run(script);
    exitCode = r.exitCode;
    return r.output;
  }
};

TEST_F(KymoGraphicsScriptTest, GripDragIsOneUndoStep)
{
  // The first entity of a new drawing has the handle 17; grip 2 is the line's end.
  int exitCode = -1;
  const std::string out =
      run("line 0,0 10,0\n\ngrip 1A 2 5,5\nlist\n\nundo 1\nlist\n\nredo\nlist\n\n", exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const auto dragged = out.find("to point,   X=15.0000 Y=5.0000 Z=0.0000");
  const auto undone = out.find("to point,   X=10.0000 Y=0.0000 Z=0.0000", dragged);
  const auto redone = out.find("to point,   X=15.0000 Y=5.0000 Z=0.0000", undone);
  EXPECT_NE(dragged, std::string::npos) << out;
  EXPECT_NE(undone, std::string::npos) << out;
  EXPECT_NE(redone, std::string::npos) << out;
}

TEST_F(KymoGraphicsScriptTest, FailedGripDragLeavesNothingToUndo)
{
  int exitCode = -1;
  const std::string out = run("line 0,0 10,0\n\ngrip 1A 7 5,5\nundo 1\nundo 1\n", exitCode);
  EXPECT_EQ(exitCode, 1) << out;
  EXPECT_NE(out.find("Grip 7 of 1A not moved"), std::string::npos) << out;
  // The first undo takes back the line, the second finds nothing.
  const auto first = out.find("Undone: LINE");
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("Nothing to undo.", first), std::string::npos) << out;
}

TEST_F(KymoGraphicsScriptTest, CurrentViewOfANewDrawingIsThePlan)
{
  int exitCode = -1;
  const std::string out = run("circle 0,0 5\nline 0,0 10,10\n\nrender " + path("top.png") +
                                  " top\nrender " + path("current.png") + " current\n",
                              exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  EXPECT_FALSE(read("top.png").empty());
  EXPECT_EQ(read("current.png"), read("top.png"));
}

// A window of the screen's shape, 20 by 15, shows at 9 pixels a unit in 200
// by 150 with its margin; the line runs out of the picture on the right.
TEST_F(KymoGraphicsScriptTest, AZoomedWindowIsTheViewAPictureOfTheWindowShows)
{
  int exitCode = -1;
  const std::string out =
      run("color 1\nline 0,0 100,0\n\nzoom 0,0 0,0\nzoom w 0,0 20,15\nsetvar viewctr\n\n"
          "render " +
              path("w.png") + " --size 200x150 --window\nundo 1\nsetvar viewctr\n\n",
          exitCode);
  EXPECT_EQ(exitCode, 1) << out; // the window of no size
  expectInOrder({exitCode, out}, {"The window has no size.", "VIEWCTR <10,7.5,0>",
                                  "Picture written", "Undone: ZOOM", "VIEWCTR <210,148.5,0>"});
  Picture picture(path("w.png"));
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(picture.hasColorNear(Pixel{55, 142.5}, 0xFF0000));
  const auto box = picture.inkBox();
  EXPECT_NEAR(box[0], 10, 1);
  EXPECT_NEAR(box[2], 199, 1);
}

TEST_F(KymoGraphicsScriptTest, RenderWritesPicturesOfTheDrawing)
{
  // A red line along the bottom and a blue circle touching it: 100 by 50,
  // fitted into 200 by 100 pixels with a 10% margin, 1.8 pixels a unit.
  const std::string drawing = "color 1\nline 0,0 100,0\n\ncolor 5\ncircle 50,25 25\n";
  int exitCode = -1;
  const std::string out =
      run(drawing + "render " + path("a.png") + " --size 200x100 top\n" + "render " +
              path("a.svg") + "\n\nrender " + path("a.pdf") + "\n\n",
          exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const auto pixel = [](double x, double y) {
    return Pixel{100 + (x - 50) * 1.8, 50 - (y - 25) * 1.8};
  };
  Picture picture(path("a.png"));
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), 200);
  EXPECT_TRUE(picture.hasColorNear(pixel(25, 0), 0xFF0000));
  EXPECT_TRUE(picture.hasColorNear(pixel(50, 50), 0x0000FF));
  EXPECT_EQ(picture.at(pixel(50, 25)), 0xFFFFFFu);
  const auto box = picture.inkBox();
  EXPECT_NEAR(box[0], 10, 1);
  EXPECT_NEAR(box[2], 190, 1);
  EXPECT_NEAR(box[1], 5, 1);
  EXPECT_NEAR(box[3], 95, 1);
  // One path per stroke: the line and the circle.
  const std::string svg = read("a.svg");
  int paths = 0;
  for (auto at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1))
    ++paths;
  EXPECT_EQ(paths, 2);
  EXPECT_EQ(read("a.pdf").substr(0, 5), "%PDF-");
}

TEST_F(KymoGraphicsScriptTest, RenderToAPathThatCantBeWrittenFailsAndWritesNothing)
{
  const struct {
    std::string file;
    const char* message;
  } cases[] = {
      {path("missing/a.png"), "No such file or directory"},
      {path("a.txt"), "Can't write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    int exitCode = -1;
    const std::string out = run("circle 0,0 1\nrender " + c.file + "\n\n", exitCode);
    EXPECT_EQ(exitCode, 1) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(c.file));
  }
}

TEST_F(KymoGraphicsScriptTest, HugestArrayRendersThinnedToWhatThePictureShows)
{
  // A billion copies of a unit line, one apart: drawn a bounded number of
  // them, to the array's far corner.
  int exitCode = -1;
  const std::string out = run("line 0,0 1,0\n\nblock B 0,0 L\n\nminsert B 0,0 32767 32767 1 1\n"
                              "render " +
                                  path("grid.png") + "\n\n",
                              exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  Picture picture(path("grid.png"));
  ASSERT_TRUE(picture.ok());
  const auto box = picture.inkBox();
  EXPECT_NEAR(box[0], 130, 2); // square, fitted to the height: 540 of 600 pixels
  EXPECT_NEAR(box[2], 670, 2);
  EXPECT_NEAR(box[3] - box[1], 540, 2);
}

// ---- the commands that draw the host's other entities ----

TEST_F(KymoGraphicsScriptTest, EntityCommandsDrawAndUndoAsWholes)
{
  int exitCode = -1;
  const std::string out = run("color 1\npline 0,0 w 1 1 10,0 b 1 10,10 c\nhatch ANSI31 1 45 L\n\n"
                              "arc 0,0 2 0 90\ntext 0,12 1 0 \"A B\"\n"
                              "color byblock\ncircle 0,0 1\nblock B 0,0 L\n\n"
                              "minsert B 20,0 2 3 5 5\nlist\n\nundo 1\nundo 1\nlist\n\n",
                              exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  for (const char* listed : {"\nPolyline ", "\nArc ", "\nHatch ", "Text: \"A B\"",
                             "\nMinsert block ", "5 objects in model space."})
    EXPECT_NE(out.find(listed), std::string::npos) << listed << "\n" << out;
  // Undoing the insert and the block brings the circle back into model space.
  const auto before = out.find("5 objects in model space.");
  EXPECT_NE(out.find("5 objects in model space.", before + 1), std::string::npos) << out;
  EXPECT_NE(out.find("\nCircle ", before), std::string::npos) << out;
}

/// The picture's text without its first lines (the surface's id differs per picture).
std::string pictureBody(const std::string& file)
{
  std::ifstream in(file);
  std::string line, body;
  for (int i = 0; std::getline(in, line); ++i)
    if (i >= 3)
      body += line + "\n";
  return body;
}

TEST_F(KymoGraphicsScriptTest, RenderDrawsThroughTheObjectLibrarysStream)
{
  int exitCode = -1;
  const std::string drawing = "appload QorCore40\ncolor byblock\ncircle 5,5 3\nblock B 0,0 L\n\n"
                              "color 1\nminsert B 20,0 2 2 5 5\ncolor 3\n"
                              "pline 0,0 w 1 1 10,0 b 1 10,10 c\ntext 0,12 2.5 0 hello\n";
  const std::string out = run(drawing + "render " + path("host.svg") + "\n\nrender " +
                                  path("stream.svg") + " --stream\n\n",
                              exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const std::string host = pictureBody(path("host.svg"));
  EXPECT_NE(host.find("<path"), std::string::npos);
  EXPECT_EQ(pictureBody(path("stream.svg")), host);
}

TEST_F(KymoGraphicsScriptTest, RenderThroughTheStreamNeedsTheObjectLibrary)
{
  int exitCode = -1;
  const std::string out =
      run("line 0,0 1,0\n\nrender " + path("stream.svg") + " --stream\n\n", exitCode);
  EXPECT_EQ(exitCode, 1) << out;
  EXPECT_NE(out.find("needs QorCore40 loaded"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(path("stream.svg")));
}

TEST_F(KymoGraphicsScriptTest, ExplodedWideSquareShowsItsMitredFaces)
{
  // A red square band 2 wide about the square 0..20: 22 units fitted into
  // 180 of 200 pixels.
  const auto pixel = [](double x, double y) {
    const double scale = 180.0 / 22;
    return Pixel{100 + (x - 10) * scale, 100 - (y - 10) * scale};
  };
  int exitCode = -1;
  const std::string out =
      run("appload QorCore40\ncolor 1\npline 0,0 w 2 2 20,0 20,20 0,20 c\nrender " +
              path("band.png") + " --size 200x200 top\nexplode L\n\nlist\n\nrender " +
              path("faces.png") + " --size 200x200 top\nundo 1\nlist\n\n",
          exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const auto exploded = out.find("exploded into 4 objects.");
  ASSERT_NE(exploded, std::string::npos) << out;
  const auto listed = out.find("4 objects in model space.", exploded);
  EXPECT_NE(listed, std::string::npos) << out;
  EXPECT_NE(out.find("\nFace ", exploded), std::string::npos) << out;
  // Undo brings the polyline back in place of the faces.
  EXPECT_NE(out.find("1 object in model space.", listed), std::string::npos) << out;
  const Picture band(path("band.png")), faces(path("faces.png"));
  ASSERT_TRUE(band.ok() && faces.ok());
  // The band is filled; its faces show their edges: both sides of each band
  // and the mitre from the outer to the inner corner.
  EXPECT_TRUE(band.hasColorNear(pixel(10, 0), 0xFF0000));
  EXPECT_EQ(faces.at(pixel(10, 0)), 0xFFFFFFu);
  for (const Pixel edge :
       {pixel(10, -1), pixel(10, 1), pixel(21, 10), pixel(0, 0), pixel(20, 20), pixel(-0.5, 20.5)})
    EXPECT_TRUE(faces.hasColorNear(edge, 0xFF0000)) << edge.x << "," << edge.y;
  EXPECT_EQ(faces.at(pixel(-0.5, 0.5)), 0xFFFFFFu);
}

TEST_F(KymoGraphicsScriptTest, ExplodedOldStyleWideSquareShowsItsMitredFaces)
{
  // The same band as an old-style polyline, which no command draws: made
  // here, opened in kymo.
  {
    KyDbDatabase db;
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id, vertex;
    space->appendKyDbEntity(id, std::make_unique<KyDb2dPolyline>());
    KyDbOpenGuard<KyDb2dPolyline> band(id, KyDbOpenMode::eForWrite);
    for (const auto& [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
      band->appendVertex(vertex, std::make_unique<KyDb2dVertex>(KyGePoint3d(x, y, 0), 0, 2, 2));
    band->setClosed(true);
    band.close();
    space.close();
    ASSERT_EQ(db.saveAs(path("band.qdf")), Kymo::eOk);
  }
  const auto pixel = [](double x, double y) {
    const double scale = 180.0 / 22;
    return Pixel{100 + (x - 10) * scale, 100 - (y - 10) * scale};
  };
  int exitCode = -1;
  const std::string out =
      run("open " + path("band.qdf") + "\nappload QorCore40\nexplode all\n\nlist\n\nrender " +
              path("faces.png") + " --size 200x200 top\n",
          exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const auto exploded = out.find("exploded into 4 objects.");
  ASSERT_NE(exploded, std::string::npos) << out;
  EXPECT_NE(out.find("4 objects in model space.", exploded), std::string::npos) << out;
  EXPECT_NE(out.find("\nFace ", exploded), std::string::npos) << out;
  const Picture faces(path("faces.png"));
  ASSERT_TRUE(faces.ok());
  EXPECT_EQ(faces.at(pixel(10, 0)), 0xFFFFFFu);
  for (const Pixel edge : {pixel(10, -1), pixel(10, 1), pixel(0, 0), pixel(20, 20)})
    EXPECT_TRUE(faces.hasColorNear(edge, 0x000000)) << edge.x << "," << edge.y;
}

TEST_F(KymoGraphicsScriptTest, ExplodeRefusalsKeepTheDrawing)
{
  const struct {
    const char* script;
    const char* message;
    const char* listed; // the polyline and the line kept, nothing of the explode
  } cases[] = {
      {"pline 0,0 w 1 1 10,0\n\nexplode L\n\nlist\n\n", "needs QorCore40 loaded",
       "1 object in model space."},
      // The polyline explodes before the line is refused: both stay as they were.
      {"appload QorCore40\npline 0,0 10,0\n\nline 0,0 5,5\n\nexplode all\n\nlist\n\n",
       "1B can't be exploded: the object is not of a kind this works on",
       "2 objects in model space."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    int exitCode = -1;
    const std::string out = run(c.script, exitCode);
    EXPECT_EQ(exitCode, 1) << out;
    const auto refused = out.find(c.message);
    ASSERT_NE(refused, std::string::npos) << out;
    EXPECT_NE(out.find("\nPolyline ", refused), std::string::npos) << out;
    EXPECT_NE(out.find(c.listed, refused), std::string::npos) << out;
  }
}

struct BadEntityScript {
  const char* name;
  const char* script;
  const char* message;
};

class KymoBadEntityScriptTest : public KymoGraphicsScriptTest,
                                public ::testing::WithParamInterface<BadEntityScript> {};

TEST_P(KymoBadEntityScriptTest, FailsWithWhyAndChangesNothing)
{
  // Typed, a refused answer is asked again: the input cancels the command there.
  const KymoRun r = typed(std::string(GetParam().script) + "\n^C\nlist\n\n");
  const std::string& out = r.output;
  EXPECT_EQ(r.exitCode, 1) << out;
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
  EXPECT_NE(out.find("0 objects in model space."), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoBadEntityScriptTest,
    ::testing::Values(
        BadEntityScript{"ColorOutOfRange", "color 300",
                        "Invalid color \"300\": give BYLAYER, BYBLOCK or an index from 1 to 255."},
        BadEntityScript{"NegativeRadius", "arc 0,0 -1 0 90", "Value must be positive and nonzero."},
        BadEntityScript{"NegativeWidth", "pline 0,0 w -1 1 5,5", "Value must be positive."},
        BadEntityScript{"TextHeight", "text 0,0 -1 0 x", "Value must be positive and nonzero."},
        BadEntityScript{"NoBoundary", "hatch SOLID\n", "No boundary given."},
        BadEntityScript{"OpenBoundary", "pline 0,0 5,0 5,5\n\nhatch SOLID L\n\nerase 1A\n",
                        "is no closed polyline or circle."},
        BadEntityScript{"UnknownBlock", "minsert NOPE 0,0 1 1", "No block \"NOPE\"."},
        BadEntityScript{"UnknownObject", "block B 0,0 ZZ\n", "*Invalid selection* \"ZZ\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The strokes of a picture: the moves of its paths' outlines.
int strokeCount(const std::string& svg)
{
  int strokes = 0;
  for (auto at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1))
    for (auto c = at + 4; c < svg.size() && svg[c] != '"'; ++c)
      strokes += svg[c] == 'M';
  return strokes;
}

/// The strokes of the picture's paths outlined in the colour ("#rrggbb").
int strokeCount(const std::string& svg, const std::string& color)
{
  int strokes = 0;
  for (auto at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
    const std::string path = svg.substr(at, svg.find('>', at) - at);
    if (path.find("stroke=\"" + color + "\"") != std::string::npos)
      strokes += strokeCount(path);
  }
  return strokes;
}

// A family block reference draws, in each view, the box its test
// representation gives it; without a configuration to choose it draws
// nothing and measures around its location.
TEST_F(KymoGraphicsScriptTest, FamilyBlockReferenceShowsItsBoxInEachView)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out = run(
      "appload QorTestBlockRef\nboxref 10,20\nrender " + path("top.svg") + "\n\nrender " +
          path("iso.svg") + " swiso\nboxextents\nboxnoconfig\nboxref 30,40\nboxextents\nrender " +
          path("none.svg") + "\n\n",
      exitCode);
  unsetenv("QOR_MODULE_PATH");
  // The last picture holds nothing of what was asked: the render fails, saying why.
  ASSERT_EQ(exitCode, 1) << out;
  EXPECT_NE(out.find("2 objects not drawn: the view's display set can't be opened."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Block reference"), std::string::npos) << out;
  // The plan from above, the twelve edges of the model from elsewhere; none
  // once no configuration can be chosen.
  EXPECT_EQ(strokeCount(read("top.svg")), 4);
  EXPECT_EQ(strokeCount(read("iso.svg")), 12);
  EXPECT_EQ(strokeCount(read("none.svg")), 0);
  const auto measured = out.find("Extents of");
  ASSERT_NE(measured, std::string::npos) << out;
  EXPECT_NE(out.find(": 9,18.5,0 to 11,21.5,0", measured), std::string::npos) << out;
  // Without a configuration: a reference never measured before gives its
  // location grown by 1; one measured before adds what it measured.
  const auto broken = out.find("no display configuration");
  ASSERT_NE(broken, std::string::npos) << out;
  EXPECT_NE(out.find(": 29,39,-1 to 31,41,1", broken), std::string::npos) << out;
  EXPECT_NE(out.find(": 8,17.5,-1 to 12,22.5,5", broken), std::string::npos) << out;
}

// A box drawn as a solid of a material whose surface hatch lies on faces
// of every direction: the faces turned to the viewer carry the hatch in
// the hatch's colour, in wireframe and shaded pictures; a plan shows none.
TEST_F(KymoGraphicsScriptTest, MaterialHatchesLieOnTheFacesOfASolid)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out = run("appload QorTestBlockRef\nboxref 10,20\nboxhatched\nrender " +
                                  path("wire.svg") + " swiso\nrender " + path("shaded.svg") +
                                  " --mode shaded swiso\nrender " + path("top.svg") + "\n\n",
                              exitCode);
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(exitCode, 0) << out;
  EXPECT_NE(out.find("Boxes draw hatched from now on."), std::string::npos) << out;
  const std::string wire = read("wire.svg");
  // The twelve edges in black; in red the outlines of the three faces
  // seen and their pattern lines.
  EXPECT_EQ(strokeCount(wire, "#000000"), 12);
  EXPECT_GT(strokeCount(wire, "#ff0000"), 3 * 5);
  EXPECT_GT(strokeCount(read("shaded.svg"), "#ff0000"), 3 * 5);
  EXPECT_EQ(strokeCount(read("top.svg"), "#ff0000"), 0);
  EXPECT_EQ(strokeCount(read("top.svg")), 4);
}

// A cylinder of 24 facets standing in the box: its 24 uprights and the 24
// sides of each end in black; the hatch lies on the facets turned to the
// viewer, each with its outline and pattern lines, and on the top.
TEST_F(KymoGraphicsScriptTest, MaterialHatchesLieOnTheFacetsOfACylinder)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out = run("appload QorTestBlockRef\nboxref 10,20\nboxround\nrender " +
                                  path("wire.svg") + " swiso\n",
                              exitCode);
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(exitCode, 0) << out;
  const std::string wire = read("wire.svg");
  EXPECT_EQ(strokeCount(wire, "#000000"), 3 * 24);
  EXPECT_GT(strokeCount(wire, "#ff0000"), 12 * 2);
}

// A box of 4 units' height under a configuration that cuts at 1.5: the
// part kept draws its twelve edges as the reference does, the part cut away
// its twelve in the material's cut-away colour, and the face the cut made its
// outline and hatch under their components; shaded pictures too. A plan
// from above, which the cut leaves alone, shows the bottom only.
TEST_F(KymoGraphicsScriptTest, AConfigurationCuttingAtAHeightDrawsEachPartByItsComponent)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out = run("appload QorTestBlockRef\nboxref 10,20\nboxcut 1.5\nrender " +
                                  path("wire.svg") + " swiso\nrender " + path("shaded.svg") +
                                  " --mode shaded swiso\nrender " + path("top.svg") + "\n\n",
                              exitCode);
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(exitCode, 0) << out;
  EXPECT_NE(out.find("Boxes draw cut at 1.5 from now on."), std::string::npos) << out;
  const std::string wire = read("wire.svg");
  EXPECT_EQ(strokeCount(wire, "#000000"), 12);
  EXPECT_EQ(strokeCount(wire, "#00ff00"), 12);
  EXPECT_EQ(strokeCount(wire, "#0000ff"), 1) << "one closed outline of the cut face";
  EXPECT_GT(strokeCount(wire, "#ff00ff"), 5);
  const std::string shaded = read("shaded.svg");
  EXPECT_EQ(strokeCount(shaded, "#00ff00"), 12);
  EXPECT_GT(strokeCount(shaded, "#ff00ff"), 5);
  EXPECT_EQ(strokeCount(read("top.svg")), 4);
}

/// The shapes an SVG picture fills white (the ground is one).
int whiteFills(const std::string& svg)
{
  int fills = 0;
  for (auto at = svg.find("fill=\"#ffffff\""); at != std::string::npos;
       at = svg.find("fill=\"#ffffff\"", at + 1))
    ++fills;
  return fills;
}

// A hidden-line picture puts the viewport in that mode, so a solid is drawn
// as faces that cover what lies behind them; a wireframe picture only
// strokes the edges.
TEST_F(KymoGraphicsScriptTest, HiddenLinePicturesDrawSolidsAsFacesThatHideWhatIsBehind)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out =
      run("appload QorTestBlockRef\nboxref 10,20\nboxhatched\nrender " + path("wire.svg") +
              " swiso\nrender " + path("hidden.svg") + " --mode hidden swiso\n",
          exitCode);
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(exitCode, 0) << out;
  // Beside the white ground, faces filled white.
  const std::string hidden = read("hidden.svg");
  EXPECT_EQ(whiteFills(read("wire.svg")), 1);
  EXPECT_GE(whiteFills(hidden), 1 + 6) << hidden;
  // The hatch of the three faces turned to the viewer is painted after
  // the faces behind them.
  EXPECT_GT(strokeCount(hidden, "#ff0000"), 3 * 5);
}

// A mass element in a hidden-line picture has its faces filled with the
// ground, as a block's solid has, so they hide the line behind it.
TEST_F(KymoGraphicsScriptTest, HiddenLinePicturesFillAMassElementsFaces)
{
  int exitCode = -1;
  const std::string out =
      run("appload QorCore40\nQorMassElemAdd Box 0,0 2 3 4\nline -5,9,1 9,-5,1\n\nrender " +
              path("wire.svg") + " swiso\nrender " + path("hidden.svg") + " --mode hidden swiso\n",
          exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const std::string hidden = read("hidden.svg");
  EXPECT_EQ(whiteFills(read("wire.svg")), 1) << "the ground only";
  EXPECT_GE(whiteFills(hidden), 1 + 3) << hidden;
}

// Object snaps of a family entity come from what it draws in the current
// view; its insertion point is its location; other objects offer none here.
TEST_F(KymoGraphicsScriptTest, FamilyBlockReferenceOffersTheSnapPointsOfItsBox)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out =
      run("appload QorTestBlockRef\nboxref 10,20\nsnappoints end L\n\n0,0\n0,0\n"
          "snappoints end L\n\n0,0\n0,0\nboxsnapdraws\n"
          "snappoints ins L\n\n0,0\n0,0\nsnappoints per L\n\n0,0\n10,25\n"
          "line 0,0 5,5\n\nsnappoints nea L\n\n1,1\n0,0\nsnappoints bogus\n",
          exitCode);
  unsetenv("QOR_MODULE_PATH");
  EXPECT_EQ(exitCode, 1) << out; // the unknown mode is refused
  // The plan view shows the bottom of the box: its four corners.
  const auto corners = out.find("offers 4 snap points.");
  ASSERT_NE(corners, std::string::npos) << out;
  EXPECT_NE(out.find("  9,18.5,0", corners), std::string::npos) << out;
  EXPECT_NE(out.find("  11,21.5,0", corners), std::string::npos) << out;
  // The second end-point snap of the unchanged reference came from its cache.
  EXPECT_NE(out.find("Snaps drew a box 1 times."), std::string::npos) << out;
  const auto insertion = out.find("offers 1 snap points.\n  10,20,0", corners);
  ASSERT_NE(insertion, std::string::npos) << out;
  // Feet on the two edges along x.
  const auto feet = out.find("offers 2 snap points.", insertion);
  ASSERT_NE(feet, std::string::npos) << out;
  EXPECT_NE(out.find("  10,21.5,0", feet), std::string::npos) << out;
  EXPECT_NE(out.find("Unknown snap mode \"bogus\"."), std::string::npos) << out;
  EXPECT_NE(out.find("offers no snap points"), std::string::npos) << out;
}

TEST_F(KymoGraphicsScriptTest, ExplodedFamilyBlockReferenceLeavesABlockOfTheLinesItDrew)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  int exitCode = -1;
  const std::string out =
      run("appload QorTestBlockRef\nboxref 10,20\nexplode L\n\nlist\n\nsaveas " +
              path("exploded.dxf") + "\nundo 1\nlist\n\n",
          exitCode);
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(exitCode, 0) << out;
  // One reference to a new anonymous block of what the plan view drew: the box's bottom.
  const auto exploded = out.find("exploded into 1 object.");
  ASSERT_NE(exploded, std::string::npos) << out;
  EXPECT_NE(out.find("1 object in model space.", exploded), std::string::npos) << out;
  const std::string dxf = read("exploded.dxf");
  const auto blocks = dxf.find("BLOCKS"), entities = dxf.find("ENTITIES");
  ASSERT_NE(blocks, std::string::npos);
  ASSERT_NE(entities, std::string::npos);
  std::size_t lines = 0;
  for (auto at = dxf.find("\nLINE\n", blocks); at < entities; at = dxf.find("\nLINE\n", at + 1))
    ++lines;
  EXPECT_EQ(lines, 4u);
  EXPECT_NE(dxf.find("\nINSERT\n", entities), std::string::npos);
}

// Copies of another program's dimensions are new dimensions: each is drawn
// into a block of its own, which the saved file names and holds. Nothing on
// the file's locked layer is copied until it is unlocked.
TEST_F(KymoGraphicsScriptTest, CopiedDimensionsTakeTheirOwnBlocksIntoTheFile)
{
  KyDbForeignDxf foreign("AC1032", 1);
  std::ofstream(path("other.dxf"), std::ios::binary) << foreign.text();
  int exitCode = -1;
  const std::string out =
      run("open " + path("other.dxf") +
              "\ncopy all\n\n0,0 100,0\nlayer unlock Walls\n\ncopy all\n\n0,0 100,0\nsaveas " +
              path("copied.dxf") + "\n",
          exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  const auto locked = out.find(" on a locked layer.\n0 copied.");
  ASSERT_NE(locked, std::string::npos) << out;
  EXPECT_EQ(out.find(" on a locked layer.", locked + 1), std::string::npos) << out;
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(path("copied.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  std::set<std::string> blocks;
  int dimensions = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbDimension> dimension(it.objectId(), KyDbOpenMode::eForRead);
    if (!dimension)
      continue;
    ++dimensions;
    KyDbOpenGuard<KyDbBlockTableRecord> block(dimension->dimBlockId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(block) << it.objectId().text();
    EXPECT_FALSE(block->newIterator().done()) << block->getName();
    blocks.insert(block->getName());
  }
  EXPECT_GT(dimensions, 0);
  EXPECT_EQ(dimensions % 2, 0);
  EXPECT_EQ(blocks.size(), std::size_t(dimensions));
}

// A shape draws from the shape file a text style of its drawing loads; with
// the file gone, render names why it is left out.
TEST_F(KymoGraphicsScriptTest, ShapesDrawFromTheirShapeFile)
{
  {
    KyDbDatabase db;
    KyDbOpenGuard<KyDbTextStyleTable> styles(db.textStyleTableId(), KyDbOpenMode::eForWrite);
    auto style = std::make_unique<KyDbTextStyleTableRecord>();
    style->setName("Symbols");
    style->setFileName("symbols.shx");
    style->setIsShapeFile(true);
    KyDbObjectId id;
    ASSERT_EQ(styles->add(std::move(style), id), Kymo::eOk);
    styles.close();
    auto shape = std::make_unique<KyDbShape>();
    shape->setName("CORNER");
    shape->setSize(100.0);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(id, std::move(shape)), Kymo::eOk);
    space.close();
    ASSERT_EQ(db.dxfOut(path("shapes.dxf")), Kymo::eOk);
  }
  // Along the base line, then up at its right end: the font's characters are 8 high.
  const std::vector<std::uint8_t> font = kygiTestShapeFont({{0x81, "CORNER", {1, 0x80, 0x84, 0}}});
  std::ofstream(path("symbols.shx"), std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
  // Run twice: the second picture replaces the first.
  const std::string script = "replaceask 0\nopen " + path("shapes.dxf") + "\nlist\n\nrender " +
                             path("shape.png") + " --size 200x200 top\n";
  setenv("QOR_SUPPORT_PATH", mFolder.c_str(), 1);
  int exitCode = -1;
  const std::string out = run(script, exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  EXPECT_NE(out.find("Shape: \"CORNER\""), std::string::npos) << out;
  // 100 units over 180 pixels, 10 pixels of margin.
  const auto pixel = [](double x, double y) { return Pixel{10 + x * 1.8, 190 - y * 1.8}; };
  Picture picture(path("shape.png"));
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(picture.hasColorNear(pixel(50, 0), 0x000000)) << out;
  EXPECT_TRUE(picture.hasColorNear(pixel(100, 50), 0x000000));
  EXPECT_EQ(picture.at(pixel(50, 50)), 0xFFFFFFu);

  std::filesystem::remove(path("symbols.shx"));
  const std::string missing = run(script, exitCode);
  unsetenv("QOR_SUPPORT_PATH");
  EXPECT_NE(missing.find("no shape file of the drawing has the shape"), std::string::npos)
      << missing;
}

// Another program's multileader opens as one: listed with its leader and
// note, drawn in render, and saved back with its leader's groups.
TEST_F(KymoGraphicsScriptTest, MultileadersListDrawAndSaveBack)
{
  const std::vector<std::pair<int, std::string>> groups = {{0, "SECTION"},
                                                           {2, "ENTITIES"},
                                                           {0, "MULTILEADER"},
                                                           {5, "A0"},
                                                           {100, "OtDbEntity"},
                                                           {8, "0"},
                                                           {100, "OtDbMLeader"},
                                                           {270, "2"},
                                                           {300, "CONTEXT_DATA{"},
                                                           {40, "1.0"},
                                                           {41, "10.0"},
                                                           {140, "5.0"},
                                                           {290, "1"},
                                                           {304, "Note"},
                                                           {11, "0.0"},
                                                           {21, "0.0"},
                                                           {31, "1.0"},
                                                           {12, "110.0"},
                                                           {22, "60.0"},
                                                           {32, "0.0"},
                                                           {13, "1.0"},
                                                           {23, "0.0"},
                                                           {33, "0.0"},
                                                           {290, "0"},
                                                           {302, "LEADER{"},
                                                           {10, "100.0"},
                                                           {20, "50.0"},
                                                           {30, "0.0"},
                                                           {304, "LEADER_LINE{"},
                                                           {10, "0.0"},
                                                           {20, "0.0"},
                                                           {30, "0.0"},
                                                           {305, "}"},
                                                           {303, "}"},
                                                           {301, "}"},
                                                           {172, "2"},
                                                           {0, "ENDSEC"},
                                                           {0, "EOF"}};
  {
    std::ofstream out(path("other.dxf"));
    for (const auto& [code, value] : groups)
      out << code << "\n" << value << "\n";
  }
  int exitCode = -1;
  const std::string out =
      run("open " + path("other.dxf") + "\nlist\n\nrender " + path("leader.png") +
              " --size 200x200 top\nsaveas " + path("again.dxf") + "\n",
          exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  expectInOrder({0, out},
                {"Multileader", "leader vertex, X=0.0000 Y=0.0000 Z=0.0000", "note: \"Note\""});
  EXPECT_EQ(out.find("could not"), std::string::npos) << out;
  Picture picture(path("leader.png"));
  ASSERT_TRUE(picture.ok());
  // The ink runs from the arrow's point at (0, 0) up to the note's top at
  // y = 60; the line to the landing at (100, 50) passes (50, 25).
  const auto box = picture.inkBox();
  const double scale = (box[3] - box[1]) / 60.0;
  EXPECT_TRUE(picture.hasColorNear(Pixel{box[0] + 50 * scale, box[3] - 25 * scale}, 0x000000));
  EXPECT_EQ(picture.at(Pixel{box[0] + 50 * scale, box[3] - 45 * scale}), 0xFFFFFFu);
  const std::string again = read("again.dxf");
  const auto record = again.find("\nMULTILEADER\n");
  ASSERT_NE(record, std::string::npos);
  EXPECT_NE(again.find("LEADER_LINE{", record), std::string::npos);
  EXPECT_NE(again.find("\nNote\n", record), std::string::npos);
}

} // namespace
