// KymoMassElemScriptTest.cpp - mass elements placed from the command line,
// listed, saved and opened again.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FormixBody.h"
#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

using KymoMassElemScriptTest = KymoScriptFixture;

// Joins the answers QorMassElemAdd takes, one per line: shape, location, then the sizes. Several
// sizes go in one string parted by newlines, so a box with the sizes 2, 3 and 4 makes six lines.
// An empty shape leaves a blank line, which is Enter at the shape prompt. The closing newline
// matters: without it the next command would run on into the last size.
std::string addElement(const char* shape, const char* at, const std::string& sizes)
{
  return std::string("QorMassElemAdd\n") + shape + "\n" + at + "\n" + sizes + "\n";
}

TEST_F(KymoMassElemScriptTest, BoxesAndAPyramidArePlacedListedAndKeptThroughTheFile)
{
  const std::string drawing = path("masses.qdf");
  // The second element answers the shape prompt with Enter, and the count of 3 after reopening
  // shows that it was added too.
  const KymoRun made = run("appload QorCore40\n" + addElement("Box", "0,0", "2\n3\n4") +
                           addElement("", "10,0", "2\n3\n4") +
                           addElement("Pyramid", "20,0", "2\n3\n4") + "saveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // 2 × 3 × 4 gives the box its 24, and the pyramid on the same sizes a third of that, 8. The
  // handles are hexadecimal and are handed out as objects are made, so a change that creates more
  // or fewer objects ahead of an element shifts the numbers expected here.
  EXPECT_NE(made.output.find("Box mass element 1E added, volume 24.00mm3."), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("Pyramid mass element 22 added, volume 8.00mm3."), std::string::npos);

  // A second run starts without the first one's drawing, so what LIST shows here was read from the
  // file.
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  const std::string& out = reopened.output;
  EXPECT_NE(out.find("3 objects in model space."), std::string::npos) << out;
  const auto pyramid = out.find("Pyramid");
  ASSERT_NE(pyramid, std::string::npos) << out;
  EXPECT_NE(out.find("Standard"), std::string::npos) << out;
  EXPECT_NE(out.find("Height"), std::string::npos) << out;
  EXPECT_NE(out.find("Volume"), std::string::npos) << out;
}

TEST_F(KymoMassElemScriptTest, RoundRoofedArchedAndFreeFormShapesAskTheirOwnSizes)
{
  const std::string body = path("tower.body");
  {
    std::FILE* file = std::fopen(body.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The body is 2 × 3 × 4 around 5,5,5, which gives the volume of 24 expected of the free form
    // element below.
    Formix::Body::box({5, 5, 5}, {2, 3, 4}).save(file);
    // Closing writes out what is still buffered, so this has to come before the run that reads the
    // body.
    std::fclose(file);
  }
  const std::string drawing = path("shapes.qdf");
  // Typed, so that the missing file is refused and asked again.
  const KymoRun made =
      typed("appload QorCore40\n" + addElement("Cylinder", "0,0", "10\n2") +
            addElement("Gable", "20,0", "10\n6\n8\n3") + addElement("Arch", "40,0", "10\n4\n6\n3") +
            addElement("FreeForm", "60,0", path("missing.body") + "\n" + body) + "saveas " +
            drawing + "\n");
  // A typed session goes on after a refused answer but still ends with exit code 1, so 1 is the
  // expected result here although all four elements are added.
  ASSERT_EQ(made.exitCode, 1) << "the missing file was refused: " << made.output;
  const std::string& out = made.output;
  EXPECT_NE(out.find("Radius <"), std::string::npos) << out;
  EXPECT_NE(out.find("Rise <"), std::string::npos) << out;
  // The height of 8 includes the rise of 3. Walls of 10 × 6 × 5 make 300 and the roof prism 10 × 3
  // / 2 × 6 makes 90, together 390.
  EXPECT_NE(out.find("Gable mass element 21 added, volume 390.00mm3."), std::string::npos) << out;
  EXPECT_NE(out.find("The body file was refused"), std::string::npos) << out;
  // The gable took handle 21, which leaves 22 for the arch and 23 for this one: the refused file
  // used up no handle.
  EXPECT_NE(out.find("Free Form mass element 23 added, volume 24.00mm3."), std::string::npos)
      << out;

  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_NE(reopened.output.find("4 objects in model space."), std::string::npos)
      << reopened.output;
  EXPECT_NE(reopened.output.find("Rise"), std::string::npos);
  EXPECT_NE(reopened.output.find("Radius"), std::string::npos);
}

TEST_F(KymoMassElemScriptTest, ADamagedElementRecordIsRefusedAndTheDrawingKept)
{
  const std::string drawing = path("damaged-masses.qdf");
  // 2.75 differs from the other sizes, so the value alone tells which number of the record to
  // spoil. It is also exact in binary and comes back from the file as the same double.
  ASSERT_EQ(run("appload QorCore40\n" + addElement("Box", "0,0", "2.75\n3\n4") + "saveas " +
                drawing + "\n")
                .exitCode,
            0);
  const std::string damaged = withRecordValueNaN(drawing, 2.75);
  // The pyramid is placed before the damaged file is opened. A failed open has to leave this
  // drawing current, so the list must show the pyramid and not the box of the file.
  const KymoRun r = run("appload QorCore40\n" + addElement("Pyramid", "0,0", "2\n3\n4") + "open " +
                        damaged + "\nlist\n\n");
  EXPECT_NE(r.output.find("(QorDbMassElem) is damaged"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Pyramid"), std::string::npos) << r.output;
}

TEST_F(KymoMassElemScriptTest, RefusedSizesAreAskedAgainAndACancelAddsNothing)
{
  // The first command answers the width with 1e30, then with 4 once it is asked again, and takes
  // the defaults for the other two sizes by Enter. The second is cancelled at its first size,
  // after the shape and the location were accepted, so a box added too early would show in the
  // list.
  const KymoRun r = typed("appload QorCore40\nQorMassElemAdd\nIsoc\n0,0\n1e30\n4\n\n\n" +
                          std::string("QorMassElemAdd\nBox\n5,5\n^C\nlist\n\n"));
  // A size past the drawing's coordinate range is refused at the prompt, as such a point is.
  EXPECT_NE(r.output.find("Width <1000.0000>: 1e30\nPoint lies outside the drawing's coordinate "
                          "range.\nWidth <1000.0000>:"),
            std::string::npos)
      << r.output;
  // Defaults show as the drawing shows lengths.
  EXPECT_NE(r.output.find("Depth <1000.0000>:"), std::string::npos) << r.output;
  // 1E is also the handle the first element of a fresh drawing gets in the tests above, so the
  // refused width left no object behind.
  EXPECT_NE(r.output.find("Isosceles Triangle mass element 1E added"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
}

// The outline runs from 2 to 4 along the axis and reaches 1 away from it. Turned, it is 4 - 2 = 2
// high and 2 × 1 = 2 wide and deep. Had the element kept the outline's start, it would stand from
// 2 to 4 and the plane at 1 would miss it.
TEST_F(KymoMassElemScriptTest, ARevolutionOfAnOutlineAwayFromItsAxisStartStandsOnItsLocation)
{
  // The outline starts 2 along its axis: the element still rises from its
  // location, so a plane 1 above it halves the height of 2. Outline and
  // element are picked on their lines: the drawing is small.
  const KymoRun r = run("appload QorCore40\npline 2,0 4,0 4,1 2,1 c\n"
                        "QorMassElemAdd\nRevolution\nPolyline\n3,0\n0,0\n\n\n"
                        "QorMassElemTrim\n1,0\n0,0,1\n1,0,1\n0,1,1\nTrim\n0,0,0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The height offered is the outline's length along the axis, 2, and not its far end at 4.
  EXPECT_NE(r.output.find("Height <2.0000>:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Trimmed: Extrusion mass element, width 2, depth 2, height 1."),
            std::string::npos)
      << r.output;
}

/// How many strokes an SVG picture holds, by the moves of its paths.
std::size_t strokes(const std::string& svg)
{
  std::size_t count = 0;
  // The search goes on one character after each hit, so the loop always moves forward. The picture
  // has to write its moves as a capital M and a space: "M 0 0 L 1 0 M 2 2" counts as 2.
  for (std::size_t at = svg.find("M "); at != std::string::npos; at = svg.find("M ", at + 1))
    ++count;
  return count;
}

TEST_F(KymoMassElemScriptTest, ElementsDrawAsFootprintsInPlanAndAsBodiesFromAbove)
{
  const std::string script = "appload QorCore40\n" + addElement("Box", "0,0", "2\n3\n4") +
                             addElement("Pyramid", "10,0", "2\n3\n4") + "render " +
                             path("plan.svg") + " top\nrender " + path("iso.svg") + " swiso\n";
  const KymoRun r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  // Two rectangles in plan; twelve box edges and eight pyramid edges.
  EXPECT_EQ(strokes(read("plan.svg")), 8u);
  // A box has 12 edges and a pyramid 4 around its base and 4 up to its tip. The sum of 20 holds
  // when edges on the far side are drawn as well.
  EXPECT_EQ(strokes(read("iso.svg")), 20u);
}

// Enter at the plan hatch leaves the style's hatch as it is and goes on to the elements.
TEST_F(KymoMassElemScriptTest, EnterLeavesAStylesPlanHatchUnchanged)
{
  const std::string style = "QorMassElemStyle\nHatched\n";
  // The second pass answers the hatch prompt with a blank line and goes straight on to Crossing.
  // Were the spacing asked again after Enter, Crossing would land on the wrong prompt.
  const KymoRun r = run("appload QorCore40\n" + addElement("Cylinder", "0,0", "10\n3") + style +
                        "On\n0.5\nCrossing\n-5,-5\n5,5\n\nrender " + path("on.svg") + " top\n" +
                        style + "\nCrossing\n-5,-5\n5,5\n\nrender " + path("kept.svg") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 mass element took the style.", "1 mass element took the style."});
  EXPECT_EQ(strokes(read("kept.svg")), strokes(read("on.svg")));
}

TEST_F(KymoMassElemScriptTest, AStylesPlanHatchShowsOnItsElementsAndIsKeptThroughTheFile)
{
  const std::string drawing = path("styled.qdf");
  auto renderTo = [&](const char* name) {
    return "render " + path(std::string(name) + ".svg") + " top\n";
  };
  // The box is 12 wide around 0,0 and ends at x = 6. The window starts at x = 10, so it takes the
  // two arches and the cylinder, the three elements the message counts.
  const KymoRun made =
      run("appload QorCore40\n" + addElement("Box", "0,0", "12\n8\n3") +
          addElement("Arch", "20,0", "10\n4\n6\n3") + addElement("Arch", "35,0", "10\n4\n8\n6") +
          addElement("Cylinder", "50,0", "10\n3") + renderTo("plain") +
          "QorMassElemStyle\nHatched\nOn\n0.5\nCrossing\n10,-5\n60,5\n\n" + renderTo("hatched") +
          "saveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"Style \"Hatched\" made from the standard style.",
                       "Hatch spacing <250.0000>:", "3 mass elements took the style."});
  const std::size_t plain = strokes(read("plain.svg")), hatched = strokes(read("hatched.svg"));
  // The box keeps the standard style: only the piers and the disc gain hatch lines.
  EXPECT_GT(hatched, plain + 20) << plain;

  // This narrow window, x from -7 to -5, meets the box alone, at its left edge on x = -6. Off
  // changes the style itself, so the three elements that already have it lose their hatch too.
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\n" + renderTo("reopened") +
                               "QorMassElemStyle\nHatched\nOff\nCrossing\n-7,-5\n-5,5\n\n" +
                               renderTo("off") + "list\n\n" + "QorMassElemStyle\n*Hidden\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_EQ(strokes(read("reopened.svg")), hatched);
  // All four elements now have the style with its hatch off, which brings the picture back to the
  // stroke count it had before any hatch.
  EXPECT_EQ(strokes(read("off.svg")), plain);
  // The box joins the other three.
  EXPECT_NE(reopened.output.find("1 mass element took the style."), std::string::npos)
      << reopened.output;
  std::size_t styled = 0;
  for (auto at = reopened.output.find("Style: Hatched"); at != std::string::npos;
       at = reopened.output.find("Style: Hatched", at + 1))
    ++styled;
  EXPECT_EQ(styled, 4u) << reopened.output;
  // The refused name doesn't stop the script: the exit code above is still 0.
  EXPECT_NE(reopened.output.find("A style name can't begin with \"*\"."), std::string::npos);
}

TEST_F(KymoMassElemScriptTest, ObjectsThatCantDrawAreCountedAndOnlyANothingFailsTheRender)
{
  // An installation whose user took out the representations of mass elements.
  std::filesystem::create_directories(path("registry"));
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the runs below.
  std::ofstream(path("registry/HKEY_LOCAL_MACHINE.reg"))
      << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Kymotex\\"
         "Plexbase\\R16.0\\QOR\\4.0\\QorCore40\\DisplayRepresentations]\n"
         "\"Installed\"=\"QorDbDispRepMassElemModel;QorDbDispRepMassElemSchem\"\n\n";
  const std::string masses = "appload QorCore40\n" + addElement("Box", "0,0", "2\n3\n4") +
                             addElement("Box", "5,0", "2\n3\n4");
  // With the two boxes alone nothing at all is drawn, and that makes the command fail.
  const KymoRun none = run(masses + "render " + path("none.png") + " swiso\n");
  EXPECT_NE(none.exitCode, 0);
  EXPECT_NE(none.output.find("2 objects not drawn: no display representation of the view draws "
                             "them.\nNothing could be drawn into"),
            std::string::npos)
      << none.output;
  // One line that can be drawn is enough for a picture and exit code 0. The two boxes are still
  // counted as not drawn.
  const KymoRun some = run(masses + "line 0,0 5,5\n\nrender " + path("some.png") + " swiso\n");
  EXPECT_EQ(some.exitCode, 0) << some.output;
  EXPECT_NE(some.output.find("2 objects not drawn:"), std::string::npos) << some.output;
  EXPECT_NE(some.output.find("Picture written to"), std::string::npos) << some.output;
}

TEST_F(KymoMassElemScriptTest, MassesExamplePicturesEveryElementInPlanAndFromAbove)
{
  const std::filesystem::path before = std::filesystem::current_path();
  // The example names its pictures and its drawing without a folder, so they land in the current
  // one. Working in the test's folder lets path() find them afterwards.
  std::filesystem::current_path(mFolder);
  const KymoRun r = run("", "-s " + std::string(KYMO_EXAMPLES) + "/masses.scr");
  // Restored before the first ASSERT, which leaves the test at once on failure and would otherwise
  // pass the changed folder on to later tests.
  std::filesystem::current_path(before);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  expectInOrder(r, {"Isosceles Triangle mass element 23 added", "Pyramid mass element 26 added",
                    "Picture written to masses-plan.png.", "Picture written to masses-iso.png.",
                    "Picture written to masses-schematic.png."});
  for (const char* file :
       {"masses-plan.png", "masses-iso.png", "masses-schematic.png", "masses.qdf"})
    EXPECT_TRUE(std::filesystem::exists(path(file))) << file;
}

} // namespace

namespace {

using KymoMassElemOpsScriptTest = KymoScriptFixture;

TEST_F(KymoMassElemOpsScriptTest, ATrimmedBoxStaysABoxAndANotchedOneBecomesAnExtrusion)
{
  // The first plane, at height 3, cuts the box of 4; the point 0,0,0 lies on the side that is
  // kept. The plane at 9 passes above it. The box at 20,0 covers 18 to 22 in x, and the one at
  // 21,1 covers its corner from 20 to 22 by 0 to 2. Being 6 high, it cuts through the full height
  // of 4.
  const KymoRun r =
      run("appload QorCore40\n" + addElement("Box", "0,0", "4\n4\n4") +
          "QorMassElemTrim\n2,0\n0,0,3\n1,0,3\n0,1,3\nTrim\n0,0,0\n" +
          "QorMassElemTrim\n2,0\n0,0,9\n1,0,9\n0,1,9\nSplit\n" +
          addElement("Box", "20,0", "4\n4\n4") + addElement("Box", "21,1", "2\n2\n6") +
          "QorMassElemBoolean\n18,0\nSubtract\n20,1\n\n" + "list\n18,0\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string& out = r.output;
  EXPECT_NE(out.find("Trimmed: Box mass element, width 4, depth 4, height 3."), std::string::npos)
      << out;
  EXPECT_NE(out.find("The plane does not cut the mass element: nothing changed."),
            std::string::npos)
      << out;
  // With one corner gone the outline is an L, which a box can't describe, while its height stays
  // one value.
  EXPECT_NE(out.find("Combined: Extrusion mass element"), std::string::npos) << out;
  EXPECT_NE(out.find("height 4"), std::string::npos) << out;
  // The notch is gone: the trimmed box and the extrusion are left.
  const KymoRun counted = run("appload QorCore40\n" + addElement("Box", "20,0", "4\n4\n4") +
                              addElement("Box", "21,1", "2\n2\n6") +
                              "QorMassElemBoolean\n18,0\nSubtract\n20,1\n\nlist\nall\n\n");
  // Two boxes go in and one object is listed: subtracting uses up the second box.
  EXPECT_NE(counted.output.find("1 object listed."), std::string::npos) << counted.output;
}

} // namespace
