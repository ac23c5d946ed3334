// KymoWallModifierScriptTest.cpp - wall modifier styles as a user makes them
// from kymo: defined from a polyline, saved and reopened, drawn back as a
// polyline; body modifiers taken in and given back; each command taken back
// whole by one UNDO.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoWallModifierScriptTest = KymoScriptFixture;

// Each script put together in this file starts with these two loads, the runs that reopen a saved
// file as well as those that made it, so a test counts on nothing a former run has loaded.
constexpr const char* kWallModLoad = "appload QorEdifexCore40\nappload QorEdifex40\n";

/// A style "Bump" from a polyline whose middle edge is drawn with a width.
constexpr const char* kDefineBump = "pline\n0,0\n0,2\nWidth\n0.5\n0.5\n8,2\nWidth\n0\n0\n8,0\n\n"
                                    "-QorWallModifier\nDefine\nBump\n0,1\n\n";

// The pick at 0,1 lies on the polyline's first edge, from 0,0 to 0,2, and so hands that polyline
// to Define. The same outline must come back moved by the insertion point: with 100,100 the vertex
// 0,2 becomes 100,102 and 8,0 becomes 108,100.
TEST_F(KymoWallModifierScriptTest, AStyleDefinedFromAPolylineReopensAndDrawsBackAsItWasDrawn)
{
  // Both formats go through the same save and reopen, as a style could be kept by one and lost by
  // the other.
  for (const char* name : {"modifiers.qdf", "modifiers.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun made = run("replaceask 0\n" + std::string(kWallModLoad) + kDefineBump +
                             "saveas " + path(name) + "\n");
    // A failed save would leave the next run nothing to open. ASSERT leaves the whole test, so
    // after a failure here the second format is not tried.
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The style has to come from the file, for this run does not define it. The drawing is emptied
    // first, so that the listing at the end holds the polyline drawn from the style and not the
    // one the style was made from.
    const KymoRun back = run(std::string(kWallModLoad) + "open " + path(name) +
                             "\nerase all\n\nQorWallModifier\nPline\nui select 22993 Bump\n"
                             "ui click IDOK\n100,100\n\nlist all\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    // The first vertex on the point, the bump on the left of its chord.
    expectInOrder(back, {"X=100.0000 Y=100.0000", "X=100.0000 Y=102.0000", "X=108.0000 Y=102.0000",
                         "X=108.0000 Y=100.0000"});
  }
}

// The drawing is saved just before the command and again after one UNDO, and the two files are
// compared as text. A command that recorded two steps would leave part of its work in the second
// file.
TEST_F(KymoWallModifierScriptTest, OneUndoAfterEachWallModifierCommandRestoresTheDrawing)
{
  // Each script defines Bump and draws a second polyline from 20,0 to 25,0 before the first save,
  // so both belong to the state UNDO must keep. The first case picks that second polyline at 20,1;
  // the last one needs Bump to choose from the list.
  const struct {
    const char* name;
    std::string commands;
  } cases[] = {
      {"a style defined", "-QorWallModifier\nDefine\nOther\n20,1\n\n"},
      {"the samples", "QorWallModifier\nHardwire\n\n"},
      {"a style drawn as a polyline",
       "QorWallModifier\nPline\nui select 22993 Bump\nui click IDOK\n100,100\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first save must stand between the set-up and the command: any earlier and the files
    // would differ by the set-up, any later and the command's own work would count as the state to
    // return to.
    const KymoRun r = run("replaceask 0\n" + std::string(kWallModLoad) + kDefineBump +
                          "pline\n20,0\n20,3\n25,3\n25,0\n\nsaveas " + path("before.dxf") + "\n" +
                          c.commands + "undo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Objects made and then undone still leave the handle seed moved on, so that one value differs
    // after a correct UNDO and is taken out of both texts. The cases share the two file names, so
    // each pair is read before the next case writes it again.
    const std::string before = withoutHandleSeed("before.dxf");
    // Two empty texts would compare as equal; the size shows that a real drawing was read.
    ASSERT_GT(before.size(), 1000u);
    // The comparison is made inside EXPECT_TRUE so that a failure prints the short message and not
    // two whole drawings, as EXPECT_EQ would.
    EXPECT_TRUE(before == withoutHandleSeed("after.dxf")) << "differs after UNDO";
  }
}

/// A plain wall 300 wide along X, its baseline on its first face (y = 0).
constexpr const char* kModWall = "-QorWallAdd\nWIdth\n300\nHeight\n2500\nOFfset\n0\nJustify\n"
                                 "Left\n0,0\n10000,0\n\n";
/// A modifier 600 long on the first face, standing 300 out.
constexpr const char* kAddPilaster =
    "QorWallModifierAdd\n5000,0\n2000,0\n2600,0\n2300,300\n300\nui click IDOK\n";

// Offsets are measured from the nearer end of the 10000 long wall. Points at 7000 and 6000 lie
// nearer the far end, so the start offset is 7000 - 10000 = -3000 and the length 1000, whichever
// point was given first.
TEST_F(KymoWallModifierScriptTest, WallModifierCommandsSayWhatTheyDidOrWhyNot)
{
  // The twins follow from the width of 300. A pilaster from 2000, 1000 long, gives 2000 + 300 =
  // 2300 and 1000 - 600 = 400. A recess from 100, 600 long, would start at 100 - 300 = -200, is
  // held at 0 and keeps its full 600 + 600 = 1200. A pilaster of 2600.00005 - 2000 leaves 0.00005
  // after taking off 600, which counts as no length, so no second face is listed.
  const struct {
    const char* name;
    std::string commands;
    std::vector<std::string> shown;
    /// Said nowhere; empty for no such text.
    std::string absent;
  } cases[] = {
      {"both points the same",
       "QorWallModifierAdd\n5000,0\n3000,0\n3000,0\nlist all\n\n",
       {"The two points of the modifier are the same point.", "1 object listed."}},
      {"added from the start on the first face",
       std::string(kAddPilaster) + "list all\n\n",
       {"start offset: 2000.0000", "first face, from the start", "length: 600.0000",
        "depth: 300.0000"}},
      {"picked nearer the end: measured back from it",
       "QorWallModifierAdd\n5000,0\n7000,0\n6000,0\n6500,-100\n100\nui click IDOK\n"
       "list all\n\n",
       {"start offset: -3000.0000", "first face, from the end", "length: 1000.0000"}},
      {"a part of the wall that is no modifier",
       std::string(kAddPilaster) + "QorWallModifierRemove\n5000,0\n5000,-150\nlist all\n\n",
       {"That part of the wall is no wall modifier.", "start offset: 2000.0000"}},
      {"removed, its outline left",
       std::string(kAddPilaster) + "QorWallModifierRemove\n5000,0\n2300,250\nYes\nlist all\n\n",
       {"X=2000.0000 Y=0.0000", "X=2000.0000 Y=300.0000", "X=2600.0000 Y=300.0000",
        "X=2600.0000 Y=0.0000", "2 objects listed."},
       "Wall modifier,"},
      {"removed, no outline left",
       std::string(kAddPilaster) + "QorWallModifierRemove\n5000,0\n2300,250\nNo\nlist all\n\n",
       {"Wall", "1 object listed."},
       "Wall modifier,"},
      // A pilaster standing out shrinks by the width at both ends on the other face.
      {"the other face's twin, shorter by twice the width",
       "QorWallModifierAdd\n5000,0\n2000,0\n3000,0\n2500,300\n300\nui click 1406\n"
       "ui click IDOK\nlist all\n\n",
       {"first face, from the start", "length: 1000.0000", "start offset: 2300.0000",
        "second face, from the start", "length: 400.0000"}},
      // A recess grows by the width at both ends on the other face, never
      // reaching before the wall's start.
      {"the other face's twin of a recess near the start, longer by twice the width",
       "QorWallModifierAdd\n5000,0\n100,0\n700,0\n400,-100\n100\nui click 1406\n"
       "ui click IDOK\nlist all\n\n",
       {"start offset: 100.0000", "first face, from the start", "length: 600.0000",
        "start offset: 0.0000", "second face, from the start", "length: 1200.0000"}},
      {"no twin left of a pilaster as long as the wall is wide twice",
       "QorWallModifierAdd\n5000,0\n2000,0\n2600.00005,0\n2300,300\n300\nui click 1406\n"
       "ui click IDOK\nlist all\n\n",
       {"first face, from the start", "Roof line"},
       "second face"},
      {"a style from a polyline drawn along the face",
       "pline\n6000,0\n6000,400\n7000,400\n7000,0\n\nQorWallModifierConvert\n5000,0\n"
       "6500,400\nYes\nui click IDOK\nui click IDOK\nlist all\n\n",
       {"Wall modifier, component 0: New wall modifier style", "from the end", "length: 1000.0000",
        "depth: 400.0000", "1 object listed."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new wall in a run of its own, so the object counts in the listings start
    // from one: a removed modifier with its outline left gives 2, without it 1.
    const KymoRun r = run(std::string(kWallModLoad) + kModWall + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The order carries meaning: a start offset expected after the first face's length must belong
    // to the second modifier, so the values of a twin cannot be met by those of the modifier it
    // was made from.
    expectInOrder(r, c.shown);
    // An empty text is found at position 0 of any output, so without this guard each case that
    // forbids nothing would fail. The search covers the whole run and not just the last listing;
    // the comma in "Wall modifier," keeps it to the listing's own lines.
    if (!c.absent.empty()) {
      EXPECT_EQ(r.output.find(c.absent), std::string::npos) << r.output;
    }
  }
}

// The reopened wall must list the same four values the pilaster was given, and afterwards each
// command that changes the wall's modifiers is undone and compared.
TEST_F(KymoWallModifierScriptTest, AWallReopensWithItsModifiersAndOneUndoTakesEachCommandBack)
{
  for (const char* name : {"walls.qdf", "walls.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun made = run("replaceask 0\n" + std::string(kWallModLoad) + kModWall +
                             kAddPilaster + "saveas " + path(name) + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const KymoRun back = run(std::string(kWallModLoad) + "open " + path(name) + "\nlist all\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    expectInOrder(back, {"start offset: 2000.0000", "first face, from the start",
                         "length: 600.0000", "depth: 300.0000"});
  }
  // The wall already carries the pilaster from 2000 to 2600, standing 300 out, when these commands
  // run. The removing cases pick it at 2300,250, which is inside it; the adding case puts a second
  // one on the same place.
  const struct {
    const char* name;
    // The last case saves before.dxf a second time, over the one the loop wrote, once its polyline
    // is drawn. The polyline is a step of its own that one UNDO does not reach, so it has to be in
    // the file compared against.
    std::string commands;
  } cases[] = {
      {"a modifier added", kAddPilaster},
      {"a modifier removed", "QorWallModifierRemove\n5000,0\n2300,250\nNo\n"},
      {"a modifier removed, its outline left", "QorWallModifierRemove\n5000,0\n2300,250\nYes\n"},
      {"a modifier made from a polyline",
       "pline\n6000,0\n6000,400\n7000,400\n7000,0\n\nsaveas " + path("before.dxf") +
           "\nQorWallModifierConvert\n5000,0\n6500,400\nYes\nui click IDOK\nui click IDOK\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drawn before it is saved: picking a modifier draws the wall, and a
    // changed wall files its record anew once drawn.
    const KymoRun r = run("replaceask 0\n" + std::string(kWallModLoad) + kModWall + kAddPilaster +
                          "render " + path("seen.png") + " top\nsaveas " + path("before.dxf") +
                          "\n" + c.commands + "undo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = withoutHandleSeed("before.dxf");
    ASSERT_GT(before.size(), 1000u);
    EXPECT_TRUE(before == withoutHandleSeed("after.dxf")) << "differs after UNDO";
  }
}

/// A wall of the two-component sample style, a box standing across its first
/// face and a line beside it.
constexpr const char* kBodyWall = "QorWall\nHardwire\n\n-QorWallAdd\nSTyle\nCavity\nJustify\nLeft\n"
                                  "0,0\n10000,0\n\nQorMassElemAdd\nBox\n4000,-500\n1000\n1000\n"
                                  "3000\nline\n0,-2000\n1000,-3000\n\n";
/// The box and the line taken in by the wall, erasing what gave a solid.
constexpr const char* kTakeInBoxAndLine = "QorWallBody\n5000,0\n4500,-500\n500,-2500\n\n"
                                          "ui select 2834 facer\nui click 1352\nui click IDOK\n";

// The set-up holds three objects: wall, box and line. Taking the box in with erasing leaves 2, and
// restoring it makes 3 again. With a second box there are 4; both are taken in without erasing, so
// the two restored ones bring the count to 6.
TEST_F(KymoWallModifierScriptTest, BodyModifiersTakeInSolidsAndGiveThemBack)
{
  // The box stands from 4000 to 5000 in X and from -500 to 500 in Y, so 4500,-500 picks it by its
  // edge and 500,-2500 picks the middle of the line. Its volume is 1000 x 1000 x 3000 mm, listed
  // as 3.00m3; a restored solid must show the same figure though its shape is now Free Form.
  const struct {
    const char* name;
    std::string commands;
    std::vector<std::string> shown;
    /// Said nowhere; empty for no such text.
    std::string absent;
  } cases[] = {
      {"a line gives no solid and is kept though erasing was asked",
       std::string(kTakeInBoxAndLine) + "list all\n\n",
       {"An object gives no solid: it is left out.", "1 body modifier(s) added.",
        "Body modifier, additive, component 1: solid", "Line", "2 objects listed."},
       "Mass element"},
      {"the wall itself among the objects is left out",
       "QorWallBody\n5000,0\n5000,0\n4500,-500\n\nui select 2834 facer\nui click IDOK\n"
       "list all\n\n",
       {"1 body modifier(s) added.", "Body modifier", "Mass element", "3 objects listed."}},
      {"the style's first component when none is chosen",
       "QorWallBody\n5000,0\n4500,-500\n\nui click IDOK\nlist all\n\n",
       {"1 body modifier(s) added.", "Body modifier, additive, component 1: solid"}},
      {"only the wall selected does nothing",
       "QorWallBody\n5000,0\n5000,0\n\nlist all\n\n",
       {"3 objects listed."},
       "body modifier(s) added"},
      {"restored, the modifiers taken off",
       std::string(kTakeInBoxAndLine) + "QorWallBodyRestore\n5000,0\n\nYes\nlist all\n\n",
       {"1 body modifier(s) restored as mass elements.", "Wall", "Line", "Mass element",
        "Volume: 3.00m3", "Shape: Free Form", "3 objects listed."},
       "Body modifier, additive"},
      {"restored by the default answer, the modifiers taken off",
       std::string(kTakeInBoxAndLine) + "QorWallBodyRestore\n5000,0\n\n\nlist all\n\n",
       {"1 body modifier(s) restored as mass elements.", "Mass element", "3 objects listed."},
       "Body modifier,"},
      {"two solids taken in, both restored and taken off",
       "QorMassElemAdd\nBox\n7000,-500\n1000\n1000\n3000\n"
       "QorWallBody\n5000,0\n4500,-500\n7500,-500\n\nui click IDOK\n"
       "QorWallBodyRestore\n5000,0\n\nYes\nlist all\n\n",
       {"2 body modifier(s) added.", "2 body modifier(s) restored as mass elements.",
        "Shape: Free Form", "Shape: Free Form", "6 objects listed."},
       "Body modifier,"},
      {"one solid may replace its component",
       "QorWallBody\n5000,0\n4500,-500\n\nui select 2855 Replace\nui click IDOK\nlist all\n\n",
       {"1 body modifier(s) added.", "Body modifier, replacing, component 1: solid"}},
      {"restored, the modifiers kept",
       std::string(kTakeInBoxAndLine) + "QorWallBodyRestore\n5000,0\n\nNo\nlist all\n\n",
       {"1 body modifier(s) restored as mass elements.", "Body modifier, additive", "Line",
        "Shape: Free Form", "3 objects listed."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(std::string(kWallModLoad) + kBodyWall + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.shown);
    // The absent text proves what the counts cannot: which object went. In the first case it is
    // the box that is gone and the line that stayed.
    if (!c.absent.empty()) {
      EXPECT_EQ(r.output.find(c.absent), std::string::npos) << r.output;
    }
  }
}

// The box is erased when the wall takes it in, so after reopening its volume can come back only
// from the solid stored with the wall.
TEST_F(KymoWallModifierScriptTest, AWallReopensWithItsBodyModifiersAndOneUndoTakesEachBack)
{
  for (const char* name : {"bodies.qdf", "bodies.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun made = run("replaceask 0\n" + std::string(kWallModLoad) + kBodyWall +
                             kTakeInBoxAndLine + "saveas " + path(name) + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const KymoRun back = run(std::string(kWallModLoad) + "open " + path(name) +
                             "\nQorWallBodyRestore\n5000,0\n\nYes\nlist all\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    expectInOrder(back, {"1 body modifier(s) restored as mass elements.", "Volume: 3.00m3",
                         "Shape: Free Form"});
  }
  // The field before holds what must already be done when the first file is saved. The restoring
  // cases take the box in there, and their single UNDO must undo the restoring while the wall
  // keeps that modifier.
  const struct {
    const char* name;
    std::string before;
    std::string commands;
  } cases[] = {
      {"objects taken in", "", kTakeInBoxAndLine},
      {"modifiers restored and taken off", kTakeInBoxAndLine,
       "QorWallBodyRestore\n5000,0\n\nYes\n"},
      {"modifiers restored and kept", kTakeInBoxAndLine, "QorWallBodyRestore\n5000,0\n\nNo\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting, the loads and the wall come first, then the case's own preparation, so the
    // picks of the command under test find the same wall in all three cases.
    const KymoRun r = run("replaceask 0\n" + std::string(kWallModLoad) + kBodyWall + c.before +
                          "render " + path("seen.png") + " top\nsaveas " + path("before.dxf") +
                          "\n" + c.commands + "undo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = withoutHandleSeed("before.dxf");
    ASSERT_GT(before.size(), 1000u);
    EXPECT_TRUE(before == withoutHandleSeed("after.dxf")) << "differs after UNDO";
  }
}

/// A box standing apart, a line and a half circle to run walls along, no wall style yet.
constexpr const char* kConvertLinework = "QorMassElemAdd\nBox\n4000,-500\n1000\n1000\n3000\n"
                                         "line\n0,8000\n3000,8000\n\narc\n1000,9000\n1000\n0\n"
                                         "180\n";
// Kept apart from the linework so that the case without any wall style can leave it out; the other
// scripts put it in front.
constexpr const char* kSampleStyles = "QorWall\nHardwire\n\n";

// An empty answer to the erase question keeps the objects: box, line and arc with the new wall
// make 4. With Yes and a picked line both box and line go, which leaves arc and wall, 2 objects.
TEST_F(KymoWallModifierScriptTest, AWallIsMadeOfASolidAlongTwoPointsOrALineOrAnArc)
{
  // The arc has its centre at 1000,9000 and a radius of 1000, so the pick at 1000,10000 is its top
  // and also the point the wall must run through. Where the wall is made along y = 5000, it is
  // still found by a pick at 4500,-500: its baseline lies along the points given, while its solid
  // stays where the box was.
  const struct {
    const char* name;
    std::string commands;
    std::vector<std::string> shown;
    /// Said nowhere; empty for no such text.
    std::string absent;
  } cases[] = {
      {"two points, the end asked again while it is the start",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n4500,-500\n\n0,5000\n0,5000\n4000,5000\nui click IDOK\n"
           "list all\n\n",
       {"The end point is the start point: pick another.", "Mass element", "Line", "Arc", "Wall",
        "Start: (0.0000, 5000.0000, 0.0000)", "End: (4000.0000, 5000.0000, 0.0000)",
        "Style: SimpleVariable", "Body modifier, replacing, component 1: solid",
        "4 objects listed."}},
      {"along a picked line, the object and the line erased",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n4500,-500\nYes\nPick\n1500,8000\nui click IDOK\nlist all\n\n",
       {"Arc", "Wall", "Segment: straight", "Start: (0.0000, 8000.0000, 0.0000)",
        "End: (3000.0000, 8000.0000, 0.0000)", "Body modifier, replacing, component 1: solid",
        "2 objects listed."},
       "Mass element"},
      {"along a picked arc",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n4500,-500\n\nPick\n1000,10000\nui click IDOK\nlist all\n\n",
       {"Segment: arc", "Through: (1000.0000, 10000.0000, 0.0000)", "replacing",
        "4 objects listed."}},
      {"the wall's solid stands where the object stood",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n4500,-500\nYes\n0,5000\n4000,5000\nui click IDOK\nlist\n"
           "4500,-500\n\n",
       {"1 found", "Wall", "Start: (0.0000, 5000.0000, 0.0000)", "replacing", "1 object listed."}},
      {"restored, the solid stands there again",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n4500,-500\nYes\n0,5000\n4000,5000\nui click IDOK\n"
           "QorWallBodyRestore\nall\n\nYes\nlist\n4500,-500\n\n",
       {"1 body modifier(s) restored as mass elements.", "1 found", "Mass element",
        "Volume: 3.00m3", "1 object listed."},
       "Segment:"},
      {"a line gives no solid",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n1500,8000\nlist all\n\n",
       {"The object gives no solid: no wall is made of it.", "3 objects listed."},
       "Erase the object"},
      {"no wall style of one component",
       std::string(kConvertLinework) +
           "QorWallBodyConvert\n4500,-500\n\n0,5000\n4000,5000\nlist all\n\n",
       {"No wall style of the drawing has exactly one component: no wall is made.",
        "3 objects listed."}},
      {"the style dialog cancelled",
       std::string(kSampleStyles) + kConvertLinework +
           "QorWallBodyConvert\n4500,-500\nYes\n0,5000\n4000,5000\nui click IDCANCEL\n"
           "list all\n\n",
       {"Mass element", "3 objects listed."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases bring their own styles and linework, unlike the tests above, because one of them
    // must run in a drawing without styles. The cancelled case answers Yes to erasing and still
    // expects all 3 objects: nothing is erased until the dialog is accepted.
    const KymoRun r = run(std::string(kWallModLoad) + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.shown);
    if (!c.absent.empty()) {
      EXPECT_EQ(r.output.find(c.absent), std::string::npos) << r.output;
    }
  }
}

// The new wall depends on a style, a baseline and a solid of its own, and all of them must be in
// the file for the reopened wall to give the solid back.
TEST_F(KymoWallModifierScriptTest, AWallMadeOfASolidReopensAndOneUndoTakesItBack)
{
  // Shared by both halves, so the wall that is saved and the wall that is undone are made from the
  // same drawing.
  const std::string made = std::string(kWallModLoad) + kSampleStyles + kConvertLinework;
  for (const char* name : {"made.qdf", "made.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun saved =
        run("replaceask 0\n" + made +
            "QorWallBodyConvert\n4500,-500\n\n0,5000\n4000,5000\nui click IDOK\nsaveas " +
            path(name) + "\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    // The box was kept here, so it lists a volume too. The expected volume comes after the wall's
    // modifier line, and so belongs to the solid restored from the wall; No keeps the modifier
    // there to be listed.
    const KymoRun back = run(std::string(kWallModLoad) + "open " + path(name) +
                             "\nQorWallBodyRestore\nall\n\nNo\nlist all\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    expectInOrder(back, {"1 body modifier(s) restored as mass elements.",
                         "Body modifier, replacing, component 1: solid", "Volume: 3.00m3"});
  }
  // The first command just adds a wall. The second also erases the box and the line, so its one
  // UNDO has to take the wall away and bring both objects back.
  for (const char* commands :
       {"QorWallBodyConvert\n4500,-500\n\n0,5000\n4000,5000\nui click IDOK\n",
        "QorWallBodyConvert\n4500,-500\nYes\nPick\n1500,8000\nui click IDOK\n"}) {
    // These cases have no name, so the script itself marks the failing one.
    SCOPED_TRACE(commands);
    const KymoRun r = run("replaceask 0\n" + made + "saveas " + path("before.dxf") + "\n" +
                          commands + "undo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = withoutHandleSeed("before.dxf");
    ASSERT_GT(before.size(), 1000u);
    EXPECT_TRUE(before == withoutHandleSeed("after.dxf")) << "differs after UNDO";
  }
}

// A modifier edit still running (its dialog up) when its drawing is
// closed, or when kymo quits with the drawing open, ends with the drawing.
TEST_F(KymoWallModifierScriptTest, AQuitAfterADrawingInAModifierEditEndsCleanly)
{
  // Neither script answers the edit's dialog. The first closes the drawing under it, and the
  // second simply ends there, so that quitting meets the open edit.
  const struct {
    const char* name;
    const char* after;
    std::vector<std::string> shown;
  } cases[] = {
      {"the drawing closed, then quit", "close\nNo\n", {"Closed \"Drawing1.qdf\"."}},
      {"quit with the drawing open", "", {"changes to \"Drawing1.qdf\" are not saved."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pilaster is needed before the edit is started, as it gives the command a modifier to
    // open on the picked wall.
    const KymoRun r = run(std::string(kWallModLoad) + kModWall + kAddPilaster +
                          "QorWallModifierEdit\n5000,0\n" + c.after);
    // EXPECT lets the test go on after a bad exit code, so the messages are checked as well and
    // show how far the run came.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.shown);
  }
}

// The example's pilaster: its outline's corner grip dragged in the edit
// and saved.
TEST_F(KymoWallModifierScriptTest, TheBuildingExampleEditsThePilasterInPlace)
{
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The order ties the steps together: the move must be reported after the wall was picked for the
  // edit, and the save after the move.
  expectInOrder(r, {"Command: QorWallModifierEdit", "Select a wall: 4000,7950", "moved.",
                    "1 in-place edit(s) saved."});
}

} // namespace
