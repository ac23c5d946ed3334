// KymoProfileDefScriptTest.cpp - profile definitions made from picked
// outlines at the command line, listed, drawn and kept through the file.
#include "KymoScriptFixture.h"

namespace {

using KymoProfileDefScriptTest = KymoScriptFixture;

/// A 10 x 5 plate, a circle of radius 2 on its corner and a 2 x 2 hole.
const char* const kOutlines = "pline\n0,0\n10,0\n10,5\n0,5\nc\n"
                              "circle\n10,5\n2\n"
                              "pline\n2,1\n4,1\n4,3\n2,3\nc\n";

TEST_F(KymoProfileDefScriptTest, APlateWithACircleAndAHoleIsDefinedDrawnAndReopened)
{
  const std::string drawing = path("plate.qdf");
  const KymoRun made = run(std::string("appload QorCore40\n") + kOutlines +
                           "QorProfileDefAdd\nPlate\n5,0\nAdd\n12,5\nCut\n3,1\n\n"
                           "QorProfileDefDraw\nPlate\n100,100\n"
                           "saveas " +
                           drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // 50 + three quarters of the circle (3 pi) - the 4 of the hole.
  EXPECT_NE(made.output.find("\"Plate\": 2 ring(s), area 55.42mm2, scheme 2"), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("insertion point 0.0000,0.0000."), std::string::npos) << made.output;
  EXPECT_NE(made.output.find("2 outline(s) of \"Plate\" drawn."), std::string::npos) << made.output;

  const KymoRun reopened =
      run("appload QorCore40\nopen " + drawing + "\nQorProfileDefList\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_NE(reopened.output.find("\"Plate\": 2 ring(s), area 55.42mm2"), std::string::npos)
      << reopened.output;
  EXPECT_NE(reopened.output.find("5 objects in model space."), std::string::npos)
      << reopened.output;
}

TEST_F(KymoProfileDefScriptTest, OffsetGrowsTheShapeAndEmptyResultsAreRefused)
{
  const KymoRun r = run(std::string("appload QorCore40\n") + kOutlines +
                        "QorProfileDefAdd\nSmall\n3,1\nOffset\n0.5\nCut\n5,0\n\n"
                        "QorProfileDefAdd\nSmall\n"
                        "QorProfileDefDraw\nNone\n");
  ASSERT_EQ(r.exitCode, 1) << "the unknown name is refused: " << r.output;
  EXPECT_NE(r.output.find("Nothing would be left of the shape"), std::string::npos) << r.output;
  // The 2 x 2 square grown by 0.5 on every side, its corners kept sharp: 3 x 3.
  EXPECT_NE(r.output.find("\"Small\": 1 ring(s), area 9.00mm2,"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("A profile definition \"Small\" exists already."), std::string::npos);
  EXPECT_NE(r.output.find("No profile definition \"None\"."), std::string::npos);
}

// A spline whose last control point is its first closes on itself.
TEST_F(KymoProfileDefScriptTest, AClosedSplineIsTheShapeItDrawsAs)
{
  const KymoRun r = run("appload QorCore40\nspline\n0,0\n0,4\n4,4\n4,0\n0,0\n\n"
                        "QorProfileDefAdd\nLoop\n0,0\n\nQorProfileDefDraw\nLoop\n10,10\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("\"Loop\": 1 ring(s), area 9.4"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 outline(s) of \"Loop\" drawn."), std::string::npos) << r.output;
}

} // namespace

namespace {

/// The handle of the edit profile the start of an edit names; empty for none.
std::string editProfileHandle(const std::string& output)
{
  const std::string marker = "through edit profile ";
  const auto at = output.find(marker);
  if (at == std::string::npos)
    return {};
  return output.substr(at + marker.size(), output.find(':', at) - at - marker.size());
}

/// An L-shaped "Sill" and a box whose front edge runs through 11,10.
const std::string kSillAndBox = "appload QorCore40\npline\n0,0\n4,0\n4,1\n1,1\n1,3\n0,3\nc\n"
                                "QorProfileDefAdd\nSill\n2,0\n\n"
                                "QorMassElemAdd\nBox\n10,10\n2\n3\n4\n";

TEST_F(KymoProfileDefScriptTest, AnEditOnAnObjectEndsBySavingOrDiscardingAndLeavesNoCopies)
{
  for (const char* end : {"QorInplaceEditSaveAll", "QorInplaceEditDiscard"}) {
    SCOPED_TRACE(end);
    const KymoRun r = run(kSillAndBox + "QorProfileDefEdit\nSill\n11,10\nQorProfileDefList\n" +
                          "QorProfileDefEdit\n" + end + "\nQorProfileDefList\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    const auto editing = out.find("Editing \"Sill\" through edit profile ");
    ASSERT_NE(editing, std::string::npos) << out;
    // While editing, the working copy sits beside the definition.
    const auto copy = out.find("\"Sill (edit copy)\": 1 ring(s), area 6", editing);
    EXPECT_NE(copy, std::string::npos) << out;
    EXPECT_NE(out.find("An in-place edit is running: save or discard it first.", copy),
              std::string::npos)
        << out;
    const auto ended = out.find("1 in-place edit(s) ", copy);
    ASSERT_NE(ended, std::string::npos) << out;
    EXPECT_NE(out.find("\"Sill\": 1 ring(s), area 6.00mm2, scheme 2", ended), std::string::npos)
        << out;
    EXPECT_NE(out.find("1 profile definition(s).", ended), std::string::npos) << out;
  }
}

// Grip 0 is the Sill's corner at 0,0; dragged 1 to the left it adds a
// triangle of 1.5 to the shape. The L has six segments, so twelve grips, and
// the insertion point's is the thirteenth. The panel module makes them.
TEST_F(KymoProfileDefScriptTest, GripsMoveTheEditProfilesVerticesAndTheEndKeepsOrDropsTheShape)
{
  // The same script makes the same handles: the first run tells the edit profile's.
  const std::string begin = kSillAndBox + "appload QorPanels40\nQorProfileDefEdit\nSill\n11,10\n";
  const KymoRun begun = run(begin);
  const std::string handle = editProfileHandle(begun.output);
  ASSERT_FALSE(handle.empty()) << begun.output;
  struct Case {
    const char* end;
    const char* area;
  };
  for (const Case& c : {Case{"QorInplaceEditSaveAll", "area 7.50mm2,"},
                        Case{"QorInplaceEditDiscard", "area 6.00mm2,"}}) {
    SCOPED_TRACE(c.end);
    const KymoRun r = run(begin + "GRIP\n" + handle + "\n13\n1,0\nGRIP\n" + handle +
                          "\n0\n-1,0\nQorProfileDefList\n" + c.end + "\nQorProfileDefList\n");
    expectInOrder(r, {"Grip 13 of " + handle + " not moved", "Grip 0 of " + handle + " moved.",
                      "\"Sill (edit copy)\": 1 ring(s), area 7.50mm2,", "1 in-place edit(s) ",
                      std::string("\"Sill\": 1 ring(s), ") + c.area});
  }
}

// Each kind of the edit profile's grips: a vertex (0) adds the triangle of
// 1.5, the lower edge's middle (6, after the six vertices) moves the edge and
// adds 4, the insertion point's (12) moves the whole shape and keeps its area.
TEST_F(KymoProfileDefScriptTest, EachKindOfGripReshapesOrMovesTheEditProfile)
{
  const std::string begin = kSillAndBox + "appload QorPanels40\nQorProfileDefEdit\nSill\n11,10\n";
  const KymoRun begun = run(begin);
  const std::string handle = editProfileHandle(begun.output);
  ASSERT_FALSE(handle.empty()) << begun.output;
  struct Case {
    const char* name;
    const char* grip;
    const char* offset;
    const char* area;
  };
  const Case cases[] = {
      {"vertex", "0", "-1,0", "area 7.50mm2,"},
      {"edge", "6", "0,-1", "area 10.00mm2,"},
      {"insertionPoint", "12", "1,0", "area 6.00mm2,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(begin + "GRIP\n" + handle + "\n" + c.grip + "\n" + c.offset + "\nQorProfileDefList\n");
    expectInOrder(r, {"Grip " + std::string(c.grip) + " of " + handle + " moved.",
                      std::string("\"Sill (edit copy)\": 1 ring(s), ") + c.area});
  }
}

// With the command module loaded, a command concerning the whole drawing is
// refused while an edit runs; once the edit ends it runs.
TEST_F(KymoProfileDefScriptTest, ACommandConcerningTheWholeDrawingWaitsForTheEditsEnd)
{
  const std::string refused = path("refused.qdf"), saved = path("saved.qdf");
  const KymoRun r =
      run("appload QorVerbix40\n" + kSillAndBox + "QorProfileDefEdit\nSill\n11,10\nsaveas\n" +
          refused + "\nQorInplaceEditDiscard\nsaveas\n" + saved + "\n");
  expectInOrder(r, {"The command SAVEAS can't run while an in-place edit runs.",
                    "The command SAVEAS was refused.", "1 in-place edit(s) discarded.",
                    "Saved \"" + saved + "\"."});
  EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST_F(KymoProfileDefScriptTest, AnEditNeedsAKnownDefinitionAndAnObject)
{
  const KymoRun unknown = run(kSillAndBox + "QorProfileDefEdit\nNone\n");
  EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
  EXPECT_NE(unknown.output.find("No profile definition \"None\"."), std::string::npos)
      << unknown.output;
  const KymoRun r = run(kSillAndBox + "QorProfileDefEdit\nSill\n50,50\n");
  EXPECT_NE(r.output.find("Nothing found there."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Editing \"Sill\""), std::string::npos) << r.output;
}

} // namespace

namespace {

/// An extrusion of "Sill" at 20,20 of the given width and depth; its front edge runs through 20,y.
std::string sillExtrusion(const char* width, const char* depth)
{
  return kSillAndBox + "QorMassElemAdd\nExtrusion\nDefinition\nSill\n20,20\n" + width + "\n" +
         depth + "\n2\n";
}

TEST_F(KymoProfileDefScriptTest, AnExtrusionsProfileEditEndsOnItsDefinitionAtItsSize)
{
  for (const char* end : {"QorInplaceEditSaveAll", "QorInplaceEditDiscard"}) {
    SCOPED_TRACE(end);
    // The edit profile lies on the element's outline: every object is listed.
    const KymoRun r = run(sillExtrusion("4", "3") +
                          "QorMassElemProfileEdit\n20,18.5\nlist\nall\n\n"
                          "QorMassElemProfileEdit\n" +
                          end + "\nlist\nall\n\nQorProfileDefList\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    const auto editing = out.find("Editing the profile through edit profile ");
    ASSERT_NE(editing, std::string::npos) << out;
    // While editing, the element shows the working copy at its own size.
    const auto onCopy = out.find("Profile: Sill (edit copy)", editing);
    EXPECT_NE(onCopy, std::string::npos) << out;
    EXPECT_NE(out.find("An in-place edit is running: save or discard it first.", onCopy),
              std::string::npos)
        << out;
    const auto ended = out.find("1 in-place edit(s) ", editing);
    ASSERT_NE(ended, std::string::npos) << out;
    EXPECT_EQ(out.find("Edit in place profile", ended), std::string::npos)
        << "the edit profile goes with the edit\n"
        << out;
    EXPECT_NE(out.find("Profile: Sill\n", ended), std::string::npos) << out;
    EXPECT_NE(out.find("Width: 4.0000", ended), std::string::npos) << out;
    EXPECT_NE(out.find("Location: (20.0000, 20.0000, 0.0000)", ended), std::string::npos) << out;
    EXPECT_NE(
        out.find(
            "\"Sill\": 1 ring(s), area 6.00mm2, scheme 2 (axis Z), insertion point 0.0000,0.0000.",
            ended),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("1 profile definition(s).", ended), std::string::npos) << out;
  }
}

// The edit profile of an element's edit has grips: dragging its first vertex
// one unit out widens the element by one and moves it by half of that.
TEST_F(KymoProfileDefScriptTest, GripsReshapeAnExtrusionsEditProfile)
{
  const std::string begin =
      sillExtrusion("4", "3") + "appload QorPanels40\nQorMassElemProfileEdit\n20,18.5\n";
  const KymoRun begun = run(begin);
  const std::string handle = editProfileHandle(begun.output);
  ASSERT_FALSE(handle.empty()) << begun.output;
  const KymoRun r =
      run(begin + "GRIP\n" + handle + "\n0\n-1,0\nQorInplaceEditSaveAll\nlist\n20,18.5\n\n");
  expectInOrder(r, {"Grip 0 of " + handle + " moved.", "Location: (19.5000, 20.0000, 0.0000)",
                    "Width: 5.0000"});
}

TEST_F(KymoProfileDefScriptTest, AnExtrusionOfAnotherSizeSavesItsEditIntoANewDefinition)
{
  const KymoRun r = run(sillExtrusion("8", "6") +
                        "QorMassElemProfileEdit\n20,17\nQorInplaceEditSaveAll\nlist\n20,17\n\n"
                        "QorProfileDefList\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string& out = r.output;
  const auto saved = out.find("1 in-place edit(s) saved.");
  ASSERT_NE(saved, std::string::npos) << out;
  EXPECT_NE(out.find("Width: 8.0000", saved), std::string::npos) << out;
  EXPECT_NE(out.find("Profile: Sill (edit copy) 2", saved), std::string::npos) << out;
  // The shared definition keeps its size; the new one has the element's.
  EXPECT_NE(out.find("\"Sill\": 1 ring(s), area 6.00mm2,", saved), std::string::npos) << out;
  EXPECT_NE(out.find("\"Sill (edit copy) 2\": 1 ring(s), area 24.00mm2,", saved), std::string::npos)
      << out;
  EXPECT_NE(out.find("2 profile definition(s).", saved), std::string::npos) << out;
}

TEST_F(KymoProfileDefScriptTest, OnlyAnElementOnADefinitionHasItsProfileEdited)
{
  const KymoRun r =
      run(kSillAndBox + "QorMassElemProfileEdit\n11,10\nQorMassElemProfileEdit\n0,0\n");
  EXPECT_EQ(r.output.find("Editing the profile"), std::string::npos) << r.output;
  const auto first = r.output.find(
      "Only an extrusion or revolution on a profile definition has its profile edited in place.");
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("edited in place.", first + 20), std::string::npos) << r.output;
}

} // namespace
