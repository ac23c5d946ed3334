// KymoStairScriptTest.cpp - stairs as a user draws them from kymo with
// "-QorStairAdd": each shape listed, saved and reopened; answers the
// prompts refuse asked again; a cancel adds nothing; damaged stair records
// refused; an object anchored on a landing.
#include <fstream>
#include <regex>

#include "KyGiTestPicture.h"
#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

using KymoStairScriptTest = KymoScriptFixture;

// The treads the standard style's stair rule gives risers of 3000 / 17.
#define KYMO_STAIR_TREAD "Tread\n282.05882352941\n"
// A straight stair climbing 3000 along x from (0, 0), 1000 wide.
#define KYMO_STRAIGHT_STAIR                                                                        \
  "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\n" KYMO_STAIR_TREAD "0,0\n100,0\n\n"

// A straight stair, a U, a path with a half landing and a spiral.
const char* const kFourStairs =
    "appload QorEdifex40\n"
    "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\n" KYMO_STAIR_TREAD "Width\n1234.5\n0,0\n100,0\n\n"
    "-QorStairAdd\nSHape\nU-shaped\nHeight\n3600\nTread\n275\nWidth\n1000\n0,0\n1200,0\n\n"
    "-QorStairAdd\nSHape\nMulti-landing\nHeight\n3000\n" KYMO_STAIR_TREAD
    "Next\nHLanding\n0,0\n2000,0\n3000,0\n6000,0\n\n"
    "-QorStairAdd\nSHape\nSpiral\nHeight\n3000\n" KYMO_STAIR_TREAD "Radius\n1000\n0,0\n1000,0\n\n";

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
  const KymoRun r = run("appload QorEdifex40\n" KYMO_STRAIGHT_STAIR "render " + path("plan.png") +
                        " top\nrender " + path("iso.png") + " --mode shaded swiso\nquit n\n");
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
    const KymoRun listed = run("appload QorEdifex40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    for (const char* line :
         {"Shape: straight", "Shape: U-shaped", "Shape: multi-landing", "Shape: spiral",
          "Width: 1234.5000", "Risers: 20", "Riser height: 180.0000", "Tread: 275.0000",
          "Flight 1 risers: 10", "Landing 1 length: 2200.0000", "Flight 2 risers: 10",
          "Landing 1 length: 1000.0000", "Tread: 282.0588", "Landings: 1", "Style: Standard"})
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    // Four stairs, each once.
    std::size_t stairs = 0;
    for (std::size_t at = listed.output.find("Stair  "); at != std::string::npos;
         at = listed.output.find("Stair  ", at + 1))
      ++stairs;
    EXPECT_EQ(stairs, 4u) << listed.output;
  }
}

TEST_F(KymoStairScriptTest, AnswersThePromptsRefuseAreAskedAgain)
{
  // Typed: a script would stop at the first answer refused.
  const KymoRun r = typed("appload QorEdifex40\n"
                          "-QorStairAdd\nSHape\nsTraight\nTread\n0\n-5\n300\nWidth\n0\n1100\n"
                          "0,0\n0,0\n0,100\n\nlist last\n\nquit n\n");
  for (const char* line : {"Tread: 300.0000", "Width: 1100.0000", "Shape: straight"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  // The point on the first is no direction: the stair still runs up y.
  EXPECT_NE(r.output.find("Location: (0.0000, 0.0000, 0.0000)"), std::string::npos) << r.output;
}

TEST_F(KymoStairScriptTest, TheDraggedPathShowsItsJustificationLineInBlueAndTheRisersItHasRoomFor)
{
  // 17 risers of 282.06: a first flight dragged to 1500 has room for 6 of
  // them, one dragged to 2500 for 9; a left-justified stair's blue line is
  // its left side through the picked points.
  const KymoRun r =
      run("appload QorEdifex40\n-QorStairAdd\nSHape\nMulti-landing\nHeight\n3000\n" KYMO_STAIR_TREAD
          "Justify\nLeft\n0,0\ndrag 1500,0 2500,0\n\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t first = r.output.find("Dragged to 1500,0:");
  const std::size_t second = r.output.find("Dragged to 2500,0:");
  ASSERT_NE(first, std::string::npos) << r.output;
  ASSERT_NE(second, std::string::npos) << r.output;
  const std::string shownFirst = r.output.substr(first, second - first);
  const std::string shownSecond = r.output.substr(second);
  EXPECT_NE(shownFirst.find("polyline (0,0,0) (1500,0,0) | c=5 "), std::string::npos) << shownFirst;
  EXPECT_NE(shownFirst.find("\"6/17\""), std::string::npos) << shownFirst;
  EXPECT_NE(shownSecond.find("polyline (0,0,0) (2500,0,0) | c=5 "), std::string::npos)
      << shownSecond;
  EXPECT_NE(shownSecond.find("\"9/17\""), std::string::npos) << shownSecond;
}

TEST_F(KymoStairScriptTest, AHundredAndFirstVertexIsRefusedWithItsReason)
{
  std::string script = "appload QorEdifex40\n-QorStairAdd\nSHape\nMulti-landing\nHeight\n100000\n";
  for (int i = 0; i < 101; ++i)
    script += std::to_string(i * 200) + "," + std::to_string(i % 2 * 50) + "\n";
  script += "\nquit n\n";
  const KymoRun r = typed(script);
  EXPECT_NE(r.output.find("A stair has at most 100 vertices; that point is not taken."),
            std::string::npos)
      << r.output;
}

TEST_F(KymoStairScriptTest, ACancelAtAnyPromptAddsNothing)
{
  const KymoRun r = typed("appload QorEdifex40\n"
                          "-QorStairAdd\nSHape\nU-shaped\n0,0\n^C\n"
                          "-QorStairAdd\nSHape\nSpiral\n0,0\n^C\n"
                          "-QorStairAdd\nSHape\nsTraight\nHeight\n^C\n"
                          "-QorStairAdd\nSHape\nMulti-landing\n0,0\n2000,0\n^C\n"
                          "-QorStairAdd\nSHape\nsTraight\n0,0\n100,0\n\n"
                          "list all\n\nquit n\n");
  // Only the last, finished, is added.
  const std::size_t stair = r.output.find("Stair  ");
  EXPECT_NE(stair, std::string::npos) << r.output;
  EXPECT_EQ(r.output.rfind("Stair  "), stair) << r.output;
  EXPECT_NE(r.output.find("Shape: straight", stair), std::string::npos) << r.output;
}

// A tread of 0 or less put on the palette while a stair is dragged is
// refused: the dragged stair stays as it was, a tread it takes changes it,
// and the stair placed has that tread.
TEST_F(KymoStairScriptTest, ATreadOfZeroFromThePaletteIsRefusedAndTheDraggedStairKept)
{
  // Only the direction of a straight stair's second point counts: each drag
  // north shows the same stair unless its tread changed.
  const KymoRun r = run("appload QorEdifex40\nQorStairAdd\nSHape\nsTraight\nHeight\n3000\n"
                        "Tread\n280\n0,0\ndrag 0,100\n'palette set Tread 0\n"
                        "'palette set Tread -5\ndrag 0,200\n'palette set Tread 300\ndrag 0,300\n"
                        "0,300\n\nlist last\n\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"Tread refused \"0\".", "Tread refused \"-5\".", "Tread: 300.0000"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  /// The picture dragged to the point, without its heading.
  const auto picture = [&](const std::string& point) {
    const std::size_t heading = r.output.find("Dragged to " + point + ":");
    if (heading == std::string::npos)
      return std::string();
    const std::size_t start = r.output.find('\n', heading);
    return r.output.substr(start, r.output.find("\nFlight end point", start) - start);
  };
  ASSERT_NE(picture("0,100").size(), 0u) << r.output;
  EXPECT_EQ(picture("0,200"), picture("0,100"));
  EXPECT_NE(picture("0,300"), picture("0,100"));
}

// "QorStair" asks again after each command until Enter, which ends it, in a
// script too; its Properties put the stairs picked on the palette.
TEST_F(KymoStairScriptTest, EnterEndsTheStairCommandsByKeyword)
{
  const KymoRun r = run("appload QorEdifex40\n" KYMO_STRAIGHT_STAIR
                        "QorStair\nProperties\nlast\n\n\npalette dump\nquit\nn\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("An answer is required"), std::string::npos) << r.output;
  const std::size_t dump = r.output.find("Palette [Show/Hide/Dump/Set]: dump");
  ASSERT_NE(dump, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Nothing is selected", dump), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Layer = 0", dump), std::string::npos) << r.output;
}

TEST_F(KymoStairScriptTest, OneUndoAfterTheCommandGivesBackTheDrawingAsItWas)
{
  const KymoRun r =
      run("appload QorEdifex40\nline 0,0 100,100\n\nsaveas " + path("before.dxf") +
          "\n" KYMO_STRAIGHT_STAIR "undo 1\nsaveas " + path("after.dxf") + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The host hands out no handle twice, undone or not.
  const std::regex seed("\\$HANDSEED\n  5\n[0-9A-F]+\n");
  EXPECT_EQ(std::regex_replace(read("after.dxf"), seed, ""),
            std::regex_replace(read("before.dxf"), seed, ""))
      << r.output;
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
    const KymoRun r = run("appload QorEdifex40\n-QorStairAdd\nSHape\nsTraight\nHeight\n3600\n"
                          "0,0\n0,100\n\nopen " +
                          file + "\nlist\nall\n\nquit n\n");
    EXPECT_NE(r.output.find("Can't open \"" + file + "\""), std::string::npos) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("QorDbStair\\)? is damaged"))) << r.output;
    EXPECT_NE(r.output.find("Risers: 20"), std::string::npos) << r.output;
  }
}

// A box on the landing of a U from (0, 0) to (1200, 0): turning clockwise
// its flights climb +y, the landing lies past the first flight's 8 treads,
// 9 risers up; the box's start side picked 300 along the landing's line.
const char* const kBoxOnLanding =
    "appload QorEdifex40\n"
    "-QorStairAdd\nSHape\nU-shaped\nHeight\n3000\n" KYMO_STAIR_TREAD "0,0\n1200,0\n\n"
    "QorMassElemAdd Box 5000,5000 400 300 500\n"
    "QorAnchorToStairLanding\nlast\n300,3256.4706\n";

TEST_F(KymoStairScriptTest, AnObjectAnchoredOnALandingStandsOnItAndKeepsItThroughAFile)
{
  const std::string drawing = path("landing.qdf");
  const KymoRun r =
      run(std::string(kBoxOnLanding) + "list last\n\nsaveas " + drawing + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const char* const where = "Location: (500.0000, 3256.4706, 1588.2353)";
  for (const char* line : {where, "Offset along the curve: 300.0000"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  const KymoRun reopened = run("appload QorEdifex40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
  EXPECT_NE(reopened.output.find(where), std::string::npos) << reopened.output;
  EXPECT_NE(reopened.output.find("Anchored to: QorDbStair : "), std::string::npos)
      << reopened.output;
}

TEST_F(KymoStairScriptTest, TheStairCantStandOnItsOwnLanding)
{
  const KymoRun r =
      typed(std::string(kBoxOnLanding) + "QorAnchorToStairLanding\n0,1000\n0,1000\nquit n\n");
  EXPECT_NE(r.output.find("A stair can't stand on its own landing."), std::string::npos)
      << r.output;
}

TEST_F(KymoStairScriptTest, AMovedAndTurnedStairDrawsAndSnapsWhereItNowStands)
{
  // The straight stair 4512.94 along x and 1000 wide, moved to (10000,5000)
  // and turned a quarter about it: it runs up y from there, 500 each side.
  const KymoRun r = run("appload QorEdifex40\n" KYMO_STRAIGHT_STAIR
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
/// drawn, its risers shared among its flights.
struct FlightLimitCase {
  const char* name;
  const char* stair; // the answers to -QorStairAdd
  const char* risers;
  const char* flight;  // the longest flight's line, or null for one flight
  const char* warning; // what is said of the flight, or null for nothing
};

#define KYMO_STRAIGHT_OF(height) "SHape\nsTraight\nHeight\n" height "\n0,0\n100,0\n\n"
#define KYMO_U_OF(height) "SHape\nU-shaped\nHeight\n" height "\n0,0\n1200,0\n\n"
const FlightLimitCase kFlightLimits[] = {
    {"aStraightFlightOfEighteenRisers", KYMO_STRAIGHT_OF("3168"), "Risers: 18", nullptr, nullptr},
    {"aStraightFlightOfNineteenRisers", KYMO_STRAIGHT_OF("3325"), "Risers: 19", nullptr,
     "Warning: the stair lies beyond its style's limits: a flight of 19 risers (at most 18)."},
    {"aStraightStairOfAHundredMetres", KYMO_STRAIGHT_OF("100000"), "Risers: 556", nullptr,
     "Warning: the stair lies beyond its style's limits: a flight of 556 risers (at most 18)."},
    // A U's landing halves the climb: 35 risers in flights of 18 and 17.
    {"aUOfTwoFlightsWithinTheLimit", KYMO_U_OF("6300"), "Risers: 35", "Flight 1 risers: 18",
     nullptr},
    {"aUOfAHundredMetres", KYMO_U_OF("100000"), "Risers: 556", "Flight 1 risers: 278",
     "Warning: the stair lies beyond its style's limits: a flight of 278 risers (at most 18)."},
};

class KymoFlightLimitTest : public KymoScriptFixture,
                            public ::testing::WithParamInterface<FlightLimitCase> {};

TEST_P(KymoFlightLimitTest, IsAddedWithItsRisersSharedAmongItsFlights)
{
  const FlightLimitCase& c = GetParam();
  const KymoRun r =
      run(std::string("appload QorEdifex40\n-QorStairAdd\n") + c.stair + "list last\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(c.risers), std::string::npos) << r.output;
  if (c.flight)
    EXPECT_NE(r.output.find(c.flight), std::string::npos) << r.output;
  if (c.warning)
    EXPECT_NE(r.output.find(c.warning), std::string::npos) << r.output;
  else
    EXPECT_EQ(r.output.find("Warning:"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoFlightLimitTest, ::testing::ValuesIn(kFlightLimits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
