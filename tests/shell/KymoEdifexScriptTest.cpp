// KymoEdifexScriptTest.cpp - the building-element object library and the
// modules beside it as a user loads them from kymo.
#include <cstring>
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

#include <regex>
#include <set>

namespace {

using KymoEdifexScriptTest = KymoScriptFixture;

TEST_F(KymoEdifexScriptTest, TheLibraryAndItsStubsLoadReportAndUnload)
{
  const KymoRun r = run("appload QorEdifexCore40\nappload QorHelpers40\nappload QorMensor40\n"
                        "appload QorFramingUi40\nQorVersion\nunload QorFramingUi40\n"
                        "unload QorMensor40\nunload QorHelpers40\nunload QorEdifexCore40\n");
  // The last stub to go takes the library along, so only its own unload fails.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Description: QorEdifexCore40"), std::string::npos) << r.output;
  for (const char* name : {"QorHelpers40", "QorMensor40", "QorFramingUi40"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(r.output.find(std::string("Description: ") + name), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(std::string(name) + " unloaded."), std::string::npos) << r.output;
  }
  EXPECT_NE(r.output.find("QorEdifexCore40 is not loaded."), std::string::npos) << r.output;
}

TEST_F(KymoEdifexScriptTest, APrerequisiteAnotherModuleNeedsStaysWithoutAWord)
{
  // The library and the command module both need the object library: the
  // library's unload leaves it to the command module, at a user's UNLOAD as at
  // the end of the session.
  const KymoRun r =
      run("appload QorVerbix40\nappload QorEdifexCore40\nunload QorEdifexCore40\nQorVersion\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("QorEdifexCore40 unloaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Description: QorCore40"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("can't be unloaded"), std::string::npos) << r.output;
  const KymoRun quit = run("appload QorVerbix40\nappload QorEdifexCore40\n");
  EXPECT_EQ(quit.output.find("can't be unloaded"), std::string::npos) << quit.output;
}

TEST_F(KymoEdifexScriptTest, AWallIsPlacedListedAndReopenedWithItsValues)
{
  for (const char* name : {"wall.qdf", "wall.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    // Typed, a missing style and an end on the start are asked again.
    const KymoRun made = typed("appload QorEdifex40\n-QorWallAdd\nWIdth\n240\nHeight\n2700\n"
                               "STyle\nBrick\n0,0\n0,0\n4000,3000\n\nsaveas " +
                               drawing + "\n");
    EXPECT_NE(made.output.find("\"Brick\""), std::string::npos) << made.output;
    const KymoRun listed = run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\n");
    for (const char* line : {"1 found", "Segment: straight", "End: (4000.0000, 3000.0000, 0.0000)",
                             "Length: 5000.0000", "Width: 240.0000", "Base height: 2700.0000",
                             "Justification: left", "Style: Standard", "Roof line: default"}) {
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    }
  }
}

TEST_F(KymoEdifexScriptTest, AnArcWallAndAStyleOfComponentsAreMadeAtThePrompts)
{
  // Typed: a taken name, a priority of 0 and three points on a line are asked again.
  const KymoRun r = typed("appload QorEdifex40\n-QorWallStyle\nNew\nStandard\nTwo\nComponent\n"
                          "Add\nAdd\nEdit\n1\nName\nOuter\nWidth\n100\nPriority\n0\n800\n\n"
                          "Edit\n2\nName\nInner\nEdge\n-150\nWidth\n150\n\nList\n\n\n\n"
                          "-QorWallAdd\nSTyle\nTwo\nArc\n0,0\n1,0\n2,0\n1000,1000\n2000,0\n\n"
                          "list\nall\n\n");
  expectInOrder(r, {"A style named Standard exists already.", "Style Two created.",
                    "Value must be positive and nonzero.", "Components:\n  1.  Outer\n  2.  Inner",
                    "The three points of an arc must differ and not lie on one line", "1 found",
                    "Segment: arc", "Length: 3141.5927", "Style: Two"});
}

/// One damage to the DXF text of a wall: the first text intact after the
/// section or record marker replaced, and what opening the file then says.
struct DamagedWallCase {
  const char* name;
  const char* after;
  const char* intact;
  const char* damaged;
  const char* said;
  /// Whether the open refuses the file (a recover then keeps the wall's data
  /// as it came and its audit lists it).
  bool refused;
};
// The wall's record, in hex: 237.5 wide (00B06D40, the high word: the low
// word is 0 and left out), 2500 high (0088A340), justified right (02000000);
// its style 1B; a roof line of two vertices (02000000), the first one's
// reference 0, 0 along and 2500 high.
constexpr char kDamagedWallRecord[] = "\nKyDbProxyEntity\n";
constexpr char kDamagedWallOutOfRange[] =
    "the proxy data of QorDbWall is damaged: a record of the element library is out of range";
const DamagedWallCase kDamagedWallCases[] = {
    {"AJustificationOutOfRange", kDamagedWallRecord, "00B06D400088A34002000000",
     "00B06D400088A34009000000", kDamagedWallOutOfRange, true},
    {"ANegativeWidth", kDamagedWallRecord, "00B06D400088A340", "00B06DC00088A340",
     kDamagedWallOutOfRange, true},
    {"AFlippedVertexCount", kDamagedWallRecord, "02000000000000000000000000000000000000000088A340",
     "02000001000000000000000000000000000000000088A340", kDamagedWallOutOfRange, true},
    // A handle that is no hex number is read as no group at all.
    {"AStyleIdThatIsNoHandle", kDamagedWallRecord, "\n330\n1B\n", "\n330\n1X\n",
     "the proxy data of QorDbWall is damaged: the data holds more ids than the record lists", true},
    {"AnIdTooMany", kDamagedWallRecord, "\n330\n1B\n", "\n330\n1B\n330\n1B\n",
     "the proxy data of QorDbWall is damaged: the record lists more ids than its data holds", true},
    // Its class number (5xx) beyond the rows of CLASSES.
    {"AClassNumberNoClassHas", kDamagedWallRecord, "\n 91\n5", "\n 91\n9",
     "is not in the CLASSES section", true},
    {"AMisspelledClassName", "\nCLASSES\n", "\nQorDbWall\n", "\nQorDbWalm\n",
     "class \"QorDbWalm\" is unknown to QorEdifexCore40: its objects are kept unread and saved "
     "as they came.",
     false},
};
class KymoDamagedWallTest : public KymoScriptFixture,
                            public ::testing::WithParamInterface<DamagedWallCase> {};

TEST_P(KymoDamagedWallTest, TheDamageIsToldAndARecoverKeepsTheWallAsItCame)
{
  const DamagedWallCase& c = GetParam();
  const KymoRun made =
      run("appload QorEdifex40\n-QorWallAdd\nWIdth\n237.5\nHeight\n2500\nJustify\nRight\n0,0\n"
          "5000,0\n\nQorRoofLine\nOffset\n2500,0\n\n2500\n\nsaveas " +
          path("wall.dxf") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::ifstream in(path("wall.dxf"));
  std::string dxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = dxf.find(c.intact, dxf.find(c.after));
  ASSERT_NE(at, std::string::npos) << c.intact;
  dxf.replace(at, std::strlen(c.intact), c.damaged);
  std::ofstream(path("damaged.dxf")) << dxf;
  const KymoRun opened = run("appload QorEdifex40\nopen " + path("damaged.dxf") + "\n");
  EXPECT_NE(opened.output.find(c.said), std::string::npos) << opened.output;
  EXPECT_EQ(opened.output.find("while it is not loaded"), std::string::npos) << opened.output;
  EXPECT_EQ(opened.output.find("Can't open") != std::string::npos, c.refused) << opened.output;
  if (!c.refused)
    return;
  const KymoRun recovered = run("appload QorEdifex40\nrecover " + path("damaged.dxf") +
                                "\nsaveas " + path("recovered.dxf") + "\n");
  expectInOrder(recovered, {"kept as it came", "Total errors found 1 fixed 0"});
  std::ifstream again(path("recovered.dxf"));
  const std::string saved((std::istreambuf_iterator<char>(again)),
                          std::istreambuf_iterator<char>());
  if (std::strchr(c.damaged, '\n') == nullptr) // the wall's data saved as it came
    EXPECT_NE(saved.find(c.damaged), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Cases, KymoDamagedWallTest, ::testing::ValuesIn(kDamagedWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoEdifexScriptTest, BuildingExamplePicturesItsWallsInPlan)
{
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Every object draws, the curtain walls too.
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  expectInOrder(
      r, {"Hardwired wallstyle \"Cavity\".", "Style Mason copied to Partition.",
          "Picture written to building-grips.png.", "Picture written to building-grips-modes.png.",
          "Picture written to stair-grips.png.", "Picture written to windowassembly-grips.png.",
          "Picture written to building-plan.png.", "Saved \"building.qdf\"."});
  EXPECT_TRUE(std::filesystem::exists(path("stair-grips.png")));
  EXPECT_TRUE(std::filesystem::exists(path("windowassembly-grips.png")));
  EXPECT_TRUE(std::filesystem::exists(path("building-plan.png")));
  EXPECT_TRUE(std::filesystem::exists(path("building-grips.png")));
  EXPECT_TRUE(std::filesystem::exists(path("building-grips-modes.png")));
  EXPECT_TRUE(std::filesystem::exists(path("curtainwall-components.png")));
  // The dimension text dialog was pictured beside its prompt, the style
  // edited at the command line took 2 chains after refusing 11, and its
  // editor, sheet and contents page were pictured.
  EXPECT_TRUE(std::filesystem::exists(path("zelm-textchange.png")));
  expectInOrder(r, {"Number of chains (1 to 10) <2>: 11", "The value must lie between 1 and 10.",
                    "Number of chains (1 to 10) <2>: 2",
                    "1. wall: outer boundaries complete (in the chain)"});
  for (const char* picture : {"zelm-dimstyles.png", "zelm-chains.png", "zelm-contents.png"})
    EXPECT_TRUE(std::filesystem::exists(path(picture))) << picture;
  // Its two styles are samples made over at the command line.
  const KymoRun styles =
      run("appload QorEdifex40\nopen " + path("building.qdf") +
          "\n-QorWallStyle\nEdit\nCavity\nComponent\nList\n\n\nEdit\nPartition\nComponent\n"
          "List\n\n\n\n");
  expectInOrder(styles, {"Components:\n  1.  Brick\n  2.  Block", "Components:\n  1.  Stud\n"});
}

// A user drags the grips of a straight and an arc wall: a refused drag
// leaves the wall, the others move, stretch, bend and widen it, and one
// UNDO after a grip edit gives back the drawing byte for byte.
TEST_F(KymoEdifexScriptTest, WallGripsReshapeWallsAndOneUndoTakesAnEditBack)
{
  const std::string before = path("before.dxf"), after = path("after.dxf");
  const KymoRun r = run("replaceask 0\nappload QorEdifex40\n-QorWallAdd\n0,0\n4000,0\n\n"
                        "GRIP L 0 4000,0\nGRIP L 1 0,3000\nGRIP L 4 Value 2000\nlist L\n\n"
                        "-QorWallAdd\nArc\n6000,0\n8000,2000\n10000,0\n\n"
                        "GRIP L 3 0,-2000\nGRIP L 3 0,-3000\nGRIP L 6 Value 1.5707963267949\n"
                        "saveas " +
                        before + "\nGRIP L 4 Value 3000\nlist L\n\nU\nsaveas " + after + "\n");
  EXPECT_EQ(r.exitCode, 1) << "the refused drags failed\n" << r.output;
  expectInOrder(r,
                {"Grip 0 of", "not moved: the value is not valid.", "Grip 1 of", "Grip 4 of",
                 "End: (1600.0000, 1200.0000, 0.0000)", "Length: 2000.0000", "Grip 3 of",
                 "not moved: the value is not valid.", "Grip 3 of", "moved.", "Grip 6 of", "moved.",
                 "Grip 4 of", "moved.", "Segment: arc", "Length: 4712.3890", "Undone: GRIP"});
  std::ifstream first(before), second(after);
  const std::string a(std::istreambuf_iterator<char>(first), {});
  const std::string b(std::istreambuf_iterator<char>(second), {});
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the drawing after the UNDO differs from the one before the edit";
}

// A user clicks and drags the grips of a U stair: two clicks on the flip
// grip, and drags by nothing, give back the drawing byte for byte, and one
// UNDO takes each real edit back.
TEST_F(KymoEdifexScriptTest, StairGripsGiveTheDrawingBackAfterTwoFlipsAZeroDragOrAnUndo)
{
  const auto text = [](const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string script = "replaceask 0\nappload QorEdifex40\n-QorStairAdd\nSHape\nU-shaped\nHeight\n"
                       "3000\nWidth\n1000\nNext\nHLanding\n0,0\n1200,0\n\nGRIP L 0 500,0\n"
                       "saveas " +
                       path("first.dxf") + "\nGRIP L 20 0,0\nsaveas " + path("flipped.dxf") +
                       "\nGRIP L 20 0,0\nsaveas " + path("twice.dxf") +
                       "\nGRIP L 0 0,0\nGRIP L 15 0,0\nsaveas " + path("still.dxf") + "\n";
  // The landing width, the user path and the orientation grips, a flight's
  // start, a typed width of a flight's side and a corner dragged out, each
  // taken back.
  const std::vector<std::string> edits = {"15 0,-200", "17 100,0",     "19 0,0",
                                          "1 -300,0",  "3 Value 1200", "5 -150,-150"};
  for (std::size_t i = 0; i < edits.size(); ++i)
    script += "GRIP L " + edits[i] + "\nsaveas " + path("edited" + std::to_string(i) + ".dxf") +
              "\nU\nsaveas " + path("undone" + std::to_string(i) + ".dxf") + "\n";
  const KymoRun r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 20 of", "moved.", "Grip 20 of", "moved.", "Grip 15 of", "Undone: GRIP",
                    "Grip 17 of", "Undone: GRIP", "Grip 19 of", "Undone: GRIP", "Grip 1 of",
                    "Undone: GRIP", "Grip 3 of", "Undone: GRIP", "Grip 5 of", "Undone: GRIP"});
  const std::string first = text(path("first.dxf"));
  ASSERT_FALSE(first.empty());
  EXPECT_NE(text(path("flipped.dxf")), first);
  EXPECT_TRUE(text(path("twice.dxf")) == first) << "two flips left the stair changed";
  EXPECT_TRUE(text(path("still.dxf")) == first) << "a drag by nothing changed the stair";
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(edits[i]);
    EXPECT_NE(text(path("edited" + std::to_string(i) + ".dxf")), first);
    EXPECT_TRUE(text(path("undone" + std::to_string(i) + ".dxf")) == first)
        << "the UNDO left the stair changed";
  }
}

// A user types widths into a U stair flight's side: none and less than
// none are refused and leave the drawing as it was, a width takes.
TEST_F(KymoEdifexScriptTest, ATypedStairWidthOfNothingIsRefusedAndTheDrawingKept)
{
  // The live dimensions of the first typed value take handles, which stay
  // taken when the value is refused: the drawing is compared without the
  // next handle it would give.
  const auto text = [](const std::string& file) {
    std::ifstream in(file);
    const std::string all(std::istreambuf_iterator<char>(in), {});
    return std::regex_replace(all, std::regex(R"(\$HANDSEED\n *5\n[0-9A-F]+\n)"), "");
  };
  const KymoRun r =
      run("replaceask 0\nappload QorEdifex40\n-QorStairAdd\nSHape\nU-shaped\n"
          "Height\n3000\nWidth\n1000\nNext\nHLanding\n0,0\n1200,0\n\nsaveas " +
          path("first.dxf") + "\nGRIP L 3 Value 0\nGRIP L 3 Value -100\nsaveas " +
          path("refused.dxf") + "\nGRIP L 3 Value 1200\nsaveas " + path("wide.dxf") + "\n");
  expectInOrder(r, {"Grip 3 of", "not moved: the value is not valid.", "Grip 3 of",
                    "not moved: the value is not valid.", "Grip 3 of", "moved."});
  const std::string first = text(path("first.dxf"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(text(path("refused.dxf")) == first) << "a refused width changed the stair";
  EXPECT_NE(text(path("wide.dxf")), first);
}

// The site example copies the building 250 m east and 180 m north: every
// object of the copy stands there and every original where it was, and the
// picture is written.
TEST_F(KymoEdifexScriptTest, SiteExampleSetsTheBuildingOutFarFromItsOrigin)
{
  const KymoRun building = buildingExample();
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(mFolder);
  const KymoRun site = run("", "-s " + std::string(KYMO_EXAMPLES) + "/site.scr");
  std::filesystem::current_path(before);
  ASSERT_EQ(building.exitCode, 0) << building.output;
  ASSERT_EQ(site.exitCode, 0) << site.output;
  expectInOrder(site, {"56 copied.", "Picture written to site-iso.png.", "Saved \"site.qdf\"."});
  EXPECT_TRUE(std::filesystem::exists(path("site-iso.png")));
  const KymoRun kept =
      run("appload QorEdifexCore40\nappload QorEdifex40\nopen " + path("site.qdf") +
          "\nlist C -30000,-30000 30000,30000\n\n"
          "list C 220000,150000 280000,210000\n\n");
  ASSERT_EQ(kept.exitCode, 0) << kept.output;
  // What is far is every copy and nothing near; what is near none of them.
  const auto near = kept.output.find("Command: list");
  const auto far = kept.output.find("Command: list", near + 1);
  ASSERT_NE(far, std::string::npos) << kept.output;
  EXPECT_NE(kept.output.find("63 found", far), std::string::npos) << kept.output;
  const std::regex handle(R"(Layer: "[^"]*" +Handle = ([0-9A-F]+))");
  std::set<std::string> seen;
  for (std::sregex_iterator it(kept.output.begin(), kept.output.end(), handle), end; it != end;
       ++it)
    EXPECT_TRUE(seen.insert((*it)[1]).second) << (*it)[1] << " is near and far: " << kept.output;
}

} // namespace
