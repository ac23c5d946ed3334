// KymoStairScriptTest.cpp - stairs as a user places them from kymo: each
// shape calculated by its style, listed, saved and reopened; answers the
// stair can't take asked again; damaged stair records refused; an object
// anchored on a landing.
#include <fstream>
#include <regex>

#include "KyGiTestPicture.h"
#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

using KymoStairScriptTest = KymoScriptFixture;

// A straight stair, a U, a path with a half landing and a spiral.
const char* const kFourStairs = "appload QorEdifexCore40\n"
                                "QorEdifexStairAdd\n\n0,0\n100,0\n\n3000\n1234.5\n"
                                "QorEdifexStairAdd\nU\n0,0\n1200,0\n\n\n\n3600\n\n"
                                "QorEdifexStairAdd\nMulti\n0,0\n2000,0\nLanding\n3000,0\n6000,0\n\n"
                                "\n3000\n\n"
                                "QorEdifexStairAdd\nSpiral\n0,0\n1000,0\n180\n\n3000\n\n";

/// How many separate runs of ink a row (or a column) of the picture crosses.
int stairInkRuns(const Picture& picture, int from, int to, int at, bool alongRow)
{
  int runs = 0;
  bool inInk = false;
  for (int i = from; i <= to; ++i) {
    const bool ink = alongRow ? picture.isInk(i, at) : picture.isInk(at, i);
    runs += ink && !inInk ? 1 : 0;
    inInk = ink;
  }
  return runs;
}

TEST_F(KymoStairScriptTest, ThePlanShowsEachTreadAndTheArrowTheModelItsSteps)
{
  // 17 risers and 16 treads of 282.0588 along x, 1000 wide.
  const KymoRun r =
      run("appload QorEdifexCore40\nQorEdifexStairAdd\n\n0,0\n100,0\n\n3000\n\n"
          "render " +
          path("plan.png") + " top\nrender " + path("iso.png") + " --mode shaded swiso\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  // 800 by 600 with a margin: the flight's 4512.94 fill x 40 to 760, its
  // walking line is row 300 and its sides rows 220 and 380.
  EXPECT_EQ(stairInkRuns(plan, 30, 770, 260, true), 17) << "the outline's ends and 15 nosings";
  EXPECT_EQ(stairInkRuns(plan, 30, 770, 340, true), 17);
  EXPECT_EQ(stairInkRuns(plan, 210, 390, 700, false), 3) << "the sides and the walking line";
  // Near the top the arrowhead's two sides flank the walking line.
  EXPECT_EQ(stairInkRuns(plan, 210, 390, 740, false), 5);
  const Picture iso(path("iso.png"));
  ASSERT_TRUE(iso.ok());
  const std::array<int, 4> box = iso.inkBox();
  EXPECT_GT(box[2] - box[0], 400) << "the steps are not drawn";
}

TEST_F(KymoStairScriptTest, EachShapeIsCalculatedListedAndReopened)
{
  for (const char* name : {"stairs.qdf", "stairs.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(std::string(kFourStairs) + "saveas " + drawing + "\nquit n\n");
    EXPECT_EQ(made.exitCode, 0) << made.output;
    for (const char* line :
         {"Stair 1E added: 17 risers of 176.4706, 16 treads of 282.0588, 1 flight, 0 landings.",
          "Stair 1F added: 20 risers of 180.0000, 18 treads of 275.0000, 2 flights, 1 landing.",
          "Stair 20 added: 17 risers of 176.4706, 15 treads of 282.0588, 2 flights, 1 landing.",
          "Stair 21 added: 17 risers of 176.4706, 16 treads of 282.0588, 1 flight, 0 landings."})
      EXPECT_NE(made.output.find(line), std::string::npos) << line << "\n" << made.output;
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    for (const char* line :
         {"Shape: straight", "Shape: U-shaped", "Shape: multi-landing", "Shape: spiral",
          "Width: 1234.5000", "Risers: 20", "Riser height: 180.0000", "Flight 1 risers: 10",
          "Landing 1 length: 2200.0000", "Flight 2 risers: 10", "Flight 1 risers: 7",
          "Flight 1 length: 3141.5927", "Landings: 1", "Style: Standard"})
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
  }
}

TEST_F(KymoStairScriptTest, AnswersTheStairCantTakeAreAskedAgain)
{
  // Typed: a script would stop at the first answer refused.
  const KymoRun r = typed("appload QorEdifexCore40\n"
                          "QorEdifexStairAdd\nMulti\n0,0\n\nLanding\n0,0\n2000,0\nLanding\n\n"
                          "2500,0\n4500,0\n\nSlate\n\n50\n3000\n\n"
                          "QorEdifexStairAdd\nSpiral\n0,0\n300,0\n600,0\n7200\n90\n\n3000\n1300\n\n"
                          "QorEdifexStairAdd\nU\n0,0\n800,0\n\n\n\n2e9\n3000\n\n"
                          "quit n\n");
  for (const char* line : {"A landing or a turn starts at a vertex between two flights.",
                           "The point must differ from the one before.",
                           "The path needs another point.", "no stair style \"Slate\"",
                           "The stair would be outside its style's limits (riser height, stair "
                           "rule).",
                           "The walking line must lie more than half the width from the centre.",
                           "A spiral turns at most ten times.",
                           "The width must be above 0 and, on a spiral, below twice its radius.",
                           "The height can't be climbed in at most 1000000 risers.",
                           "a U's end lies nearer its start than the width",
                           "Stair 1E added: 17 risers", "Stair 1F added: 17 risers"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(KymoStairScriptTest, PointsOnTheOneBeforeAndAHundredAndFirstVertexAreAskedAgain)
{
  std::string script = "appload QorEdifexCore40\n"
                       "QorEdifexStairAdd\n\n0,0\n0,0\n0,100\n\n3000\n\n"
                       "QorEdifexStairAdd\nU\n0,0\n0,0\n1200,0\nTurn\nClockwise\n\n3000\n\n"
                       "QorEdifexStairAdd\nMulti\n";
  for (int i = 0; i < 101; ++i)
    script += std::to_string(i * 200) + "," + std::to_string(i % 2 * 50) + "\n";
  // A landing at the hundredth vertex would need a hundred-and-first.
  script += "Landing\n\n\n18000\n\nquit n\n";
  const KymoRun r = typed(script);
  for (const char* line : {"The direction point must differ from the start.",
                           "The end point must differ from the start.",
                           "A path has at most 100 vertices.\nNext point or [Landing/Turn] <done>: "
                           "Landing\nA path has at most 100 vertices.",
                           "Stair 1E added: 17 risers",
                           "Stair 1F added: 17 risers of 176.4706, 15 treads of 282.0588, 2 "
                           "flights, 0 landings, 1 turn.",
                           "Stair 20 added: 100 risers of 180.0000"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(KymoStairScriptTest, ACancelAtAnyPromptAddsNothing)
{
  const KymoRun r = typed("appload QorEdifexCore40\n"
                          "QorEdifexStairAdd\nU\n0,0\n^C\n"
                          "QorEdifexStairAdd\nSpiral\n0,0\n1000,0\n^C\n"
                          "QorEdifexStairAdd\n\n0,0\n100,0\n\n3000\n^C\n"
                          "QorEdifexStairAdd\nMulti\n0,0\n2000,0\n^C\n"
                          "QorEdifexStairAdd\n\n0,0\n100,0\n\n3000\n\n"
                          "quit n\n");
  // Only the last, finished, is added, and takes the first handle.
  const std::size_t added = r.output.find("Stair 1E added: ");
  EXPECT_NE(added, std::string::npos) << r.output;
  EXPECT_EQ(r.output.rfind(" added: "), added + 8) << r.output;
  EXPECT_EQ(r.output.find(" added: "), added + 8) << r.output;
}

TEST_F(KymoStairScriptTest, ADamagedStairRecordIsRefusedAndTheOpenDrawingKept)
{
  ASSERT_EQ(run(std::string(kFourStairs) + "saveas " + path("s.qdf") + "\nsaveas " + path("s.dxf") +
                "\nquit n\n")
                .exitCode,
            0);
  const std::string damaged = withRecordValueNaN(path("s.qdf"), 1234.5);
  // The DXF file carries the stair as the bytes of its native record, in hex:
  // its width, 1234.5, made a NaN.
  std::string dxf = read("s.dxf");
  const std::size_t width = dxf.find("00000000004A9340");
  ASSERT_NE(width, std::string::npos);
  dxf.replace(width, 16, "000000000000F87F");
  std::ofstream(path("damaged.dxf")) << dxf;
  for (const std::string& file : {damaged, path("damaged.dxf")}) {
    SCOPED_TRACE(file);
    const KymoRun r = run("appload QorEdifexCore40\nQorEdifexStairAdd\n\n0,0\n0,100\n\n3600\n"
                          "\nopen " +
                          file + "\nlist\nall\n\nquit n\n");
    EXPECT_NE(r.output.find("Can't open \"" + file + "\""), std::string::npos) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("QorDbStair\\)? is damaged"))) << r.output;
    EXPECT_NE(r.output.find("Risers: 20"), std::string::npos) << r.output;
  }
}

// A box on the landing of a U from (0, 0) to (1200, 0): its flights climb
// -y, the landing is 1000 deep past the first flight's 8 treads, 9 risers
// up; the box 300 along the landing's middle, its start side there.
const char* const kBoxOnLanding = "appload QorEdifexCore40\n"
                                  "QorEdifexStairAdd\nU\n0,0\n1200,0\n\n\n\n3000\n\n"
                                  "QorMassElemAdd Box 5000,5000 400 300 500\n"
                                  "QorEdifexAnchorToLanding\nlast\n0,-1000\n";

TEST_F(KymoStairScriptTest, AnObjectAnchoredOnALandingStandsOnItAndKeepsItThroughAFile)
{
  const std::string drawing = path("landing.qdf");
  const KymoRun r =
      run(std::string(kBoxOnLanding) + "\n300\n\n\nlist last\n\nsaveas " + drawing + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const char* const where = "Location: (500.0000, -2756.4706, 1588.2353)";
  for (const char* line : {"Object 23 anchored to landing 1 of stair 1E.", where})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  const KymoRun reopened =
      run("appload QorEdifexCore40\nopen " + drawing + "\nlist\n23\n\nquit n\n");
  EXPECT_NE(reopened.output.find(where), std::string::npos) << reopened.output;
  EXPECT_NE(reopened.output.find("Anchored to: QorDbStair : 1E"), std::string::npos)
      << reopened.output;
}

TEST_F(KymoStairScriptTest, ALandingTheStairHasNotIsAskedAgainAndTheStairCantStandOnItself)
{
  const KymoRun r = typed(std::string(kBoxOnLanding) + "2\n1\n300\n100\n90\n" +
                          "QorEdifexAnchorToLanding\n0,-1000\n0,-1000\nquit n\n");
  for (const char* line : {"The stair has no landing 2.", "Object 23 anchored to landing 1",
                           "A stair can't stand on its own landing."})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(KymoStairScriptTest, AMovedAndTurnedStairDrawsAndSnapsWhereItNowStands)
{
  // The straight stair 4512.94 along x and 1000 wide, moved to (10000,5000)
  // and turned a quarter about it: it runs up y from there, 500 each side.
  const KymoRun r = run("appload QorEdifexCore40\nQorEdifexStairAdd\n\n0,0\n100,0\n\n3000\n\n"
                        "move\nlast\n\n0,0\n10000,5000\nrotate\nlast\n\n10000,5000\n90\n"
                        "snappoints\nENDpoint\nlast\n\n0,0\n0,0\n"
                        "line -1000,-1000 15000,10000\n\nrender " +
                        path("moved.png") + " top\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto snaps = r.output.find("offers 55 snap points.");
  ASSERT_NE(snaps, std::string::npos) << r.output;
  for (const char* corner :
       {"  9500,5000,0\n", "  10500,5000,0\n", "  9500,9512.94,0\n", "  10500,9512.94,0\n"})
    EXPECT_NE(r.output.find(corner, snaps), std::string::npos) << corner << r.output;
  EXPECT_EQ(r.output.find("  0,500,0\n", snaps), std::string::npos) << "a corner left behind";
  // The line from (-1000,-1000) to (15000,10000) frames the picture: the
  // stair stands upright right of its middle, nothing of it where it was made.
  const Picture plan(path("moved.png"));
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(stairInkRuns(plan, 0, 799, 460, true), 1) << "only the line low down on the left";
  EXPECT_GE(stairInkRuns(plan, 450, 650, 120, true), 3) << "the sides and the walking line";
}

/// A stair whose flight climbs more risers than one flight takes goes in as
/// typed, with one warning line; one within the limits gets none.
struct FlightLimitCase {
  const char* name;
  const char* stair; // the answers to QorEdifexStairAdd
  const char* added;
  const char* warning; // null for none
};

const FlightLimitCase kFlightLimits[] = {
    {"aStraightFlightOfEighteenRisers", "\n0,0\n100,0\n\n3168\n\n", "added: 18 risers", nullptr},
    {"aStraightFlightOfNineteenRisers", "\n0,0\n100,0\n\n3325\n\n", "added: 19 risers",
     "Warning: the stair lies beyond its style's limits: a flight of 19 risers (at most 18)."},
    {"aStraightStairOfAHundredMetres", "\n0,0\n100,0\n\n100000\n\n", "added: 556 risers",
     "Warning: the stair lies beyond its style's limits: a flight of 556 risers (at most 18)."},
    // A U's landing halves the climb: 35 risers in flights of 18 and 17.
    {"aUOfTwoFlightsWithinTheLimit", "U\n0,0\n1200,0\n\n\n\n6300\n\n", "added: 35 risers", nullptr},
    {"aUOfAHundredMetres", "U\n0,0\n1200,0\n\n\n\n100000\n\n", "added: 556 risers",
     "Warning: the stair lies beyond its style's limits: a flight of 278 risers (at most 18)."},
    {"aPathWithALandingWithinTheLimit",
     "Multi\n0,0\n6000,0\nLanding\n7000,0\n13000,0\n\n\n6000\n\n", "added: 34 risers", nullptr},
};

class KymoFlightLimitTest : public KymoScriptFixture,
                            public ::testing::WithParamInterface<FlightLimitCase> {};

TEST_P(KymoFlightLimitTest, IsAddedAndWarnedOfOnlyBeyondTheLimit)
{
  const FlightLimitCase& c = GetParam();
  const KymoRun r =
      run(std::string("appload QorEdifexCore40\nQorEdifexStairAdd\n") + c.stair + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto added = r.output.find(c.added);
  ASSERT_NE(added, std::string::npos) << r.output;
  if (c.warning) {
    const auto at = r.output.find(c.warning, added);
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Warning:", at + 1), std::string::npos) << "one line: " << r.output;
  } else {
    EXPECT_EQ(r.output.find("Warning:"), std::string::npos) << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoFlightLimitTest, ::testing::ValuesIn(kFlightLimits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
