// KymoSpaceScriptTest.cpp - spaces and space boundaries as a user places
// them from kymo, reopens them and writes their information to a schedule
// through the space information sheet.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <sqlite3.h>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoSpaceScriptTest = KymoScriptFixture;

/// The boundary of two rooms of 4000 x 3000 and 3000 x 3000: a closed chain
/// of four edges 100 wide and 2700 high, and the edge between them added.
const char* const kTwoRoomsBoundary =
    "appload QorEdifex40\n-QorSpaceBoundaryAdd\nWidth\n100\nHeight\n2700\n0,0\n7000,0\n"
    "7000,3000\n0,3000\nClose\nQorSpaceBoundaryAddEdges\nlast\n4000,0\n4000,3000\n\n";

/// A space in each room clear of the bands (Enter for the height and the
/// standard style): 3900 x 2900 and 2900 x 2900.
const char* const kTwoRoomsSpaces =
    "QorEdifexSpaceAdd\n50,50\n3950,50\n3950,2950\n50,2950\n\n\n\n"
    "QorEdifexSpaceAdd\n4050,50\n6950,50\n6950,2950\n4050,2950\n\n\n\n";

/// Both rooms' boundary and spaces.
const std::string kTwoRooms = std::string(kTwoRoomsBoundary) + kTwoRoomsSpaces;

std::int64_t recordCount(const std::string& file)
{
  sqlite3* db = nullptr;
  std::int64_t rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
      rows = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return rows;
}

TEST_F(KymoSpaceScriptTest, ASpaceFromPointsReportsItsAreaAndACrossingOutlineAddsNone)
{
  const KymoRun r = run("appload QorEdifexCore40\nQorEdifexSpaceAdd\n0,0\n5000,0\n5000,4000\n"
                        "0,4000\n\n2700\n\nQorEdifexSpaceAdd\n0,0\n1000,1000\n1000,0\n0,1000\n\n"
                        "list\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"added, area 20.00m2.", "The outline crosses itself or encloses nothing",
                    "Area: 20.00m2", "Height: 2700.0000", "1 object listed."});
}

TEST_F(KymoSpaceScriptTest, ABoundaryRoundTwoRoomsAndTheirSpacesReopen)
{
  for (const char* name : {"rooms.qdf", "rooms.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(kTwoRooms + "saveas " + drawing + "\n");
    expectInOrder(made, {"added, area 11.31m2.", "added, area 8.41m2."});
    const KymoRun listed = run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\n");
    expectInOrder(listed, {"Edges: 5", "Area: 11.31m2", "Area: 8.41m2"});
  }
}

/// QorSpaceQuery over every object, its totals written to the schedule by
/// the sheet's export button, then OK.
std::string exportTotals(const std::string& schedule)
{
  return "QorSpaceQuery\nall\n\nui click 1254\n" + schedule + "\nui click IDOK\n";
}

TEST_F(KymoSpaceScriptTest, ExportingTwiceUpdatesTheRowsAndAReadOnlyFileReportsNone)
{
  const std::string schedule = path("rooms.sqlite");
  const std::string rooms = "appload QorEdifexCore40\n" + kTwoRooms;
  const KymoRun r = run(rooms + exportTotals(schedule) + exportTotals(schedule));
  expectInOrder(r, {"1 records written to " + schedule, "1 records written to " + schedule});
  EXPECT_EQ(recordCount(schedule), 1);
  ASSERT_EQ(chmod(schedule.c_str(), 0444), 0);
  const KymoRun refused = run(rooms + exportTotals(schedule));
  expectInOrder(refused,
                {"The space schedule " + schedule + " was not written", "No rows were written."});
  chmod(schedule.c_str(), 0644);
  EXPECT_EQ(recordCount(schedule), 1);
}

// What is no schedule file is refused before the engine sees it.
TEST_F(KymoSpaceScriptTest, AnExportIntoWhatIsNoPlainFileIsRefused)
{
  std::filesystem::create_directory(path("folder.sqlite"));
  std::ofstream(path("notes.sqlite")) << "the user's own notes\n";
  const std::pair<std::string, const char*> files[] = {
      {path("folder.sqlite"), "it is a folder"},
      {path("notes.sqlite"), "file is not a database"},
  };
  for (const auto& [file, why] : files) {
    SCOPED_TRACE(file);
    const KymoRun r = run("appload QorEdifexCore40\n" + kTwoRooms + exportTotals(file));
    expectInOrder(
        r, {"The space schedule " + file + " was not written", why, "No rows were written."});
  }
  EXPECT_EQ(read("notes.sqlite"), "the user's own notes\n");
}

TEST_F(KymoSpaceScriptTest, ACopyOfABoundaryAndItsSpacesKeepsTheirValuesAndUndoTakesItAway)
{
  const KymoRun r = run(kTwoRooms + "copy\nall\n\n0,0\n0,5000\nlist\nall\n\nundo\n1\n"
                                    "list\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"3 copied.", "Edges: 5", "Area: 11.31m2", "Area: 8.41m2", "Edges: 5",
                    "Location: (0.0000, 5000.0000, 0.0000)", "Area: 11.31m2", "Area: 8.41m2",
                    "6 objects listed.", "Undone: COPY", "3 objects listed."});
}

TEST_F(KymoSpaceScriptTest, WrongAnswersAreAskedAgainAndEmptyPicksAddNothing)
{
  const KymoRun r = typed("appload QorEdifexCore40\nQorEdifexSpaceAdd\n0,0\n3000,0\n\n"
                          "3000,3000\n\n2600\nOffice\n\npline\n0,5000\n1000,5000\n\n"
                          "QorEdifexSpaceAdd\nObject\n500,5000\n");
  expectInOrder(r, {"An outline needs three points.", "no space style \"Office\"",
                    "added, area 4.50m2.", "That is no closed polyline."});
}

TEST_F(KymoSpaceScriptTest, ASpaceFromAClosedPolylineKeepsItsArcs)
{
  // A 2000 x 2000 square with a half circle on its right: 4e6 + pi/2 * 1e6.
  const KymoRun r = run("appload QorEdifexCore40\npline\n0,0\n2000,0\nBulge\n1\n2000,2000\n"
                        "0,2000\nClose\nQorEdifexSpaceAdd\nObject\n1000,0\n\n\n");
  EXPECT_NE(r.output.find("added, area 5.57m2."), std::string::npos) << r.output;
}

/// The ink and the blue (the label's, blended with the white) in a part of the picture's drawn box,
/// given as fractions of its width and height from the lower left.
struct InkCount {
  int ink = 0;
  int blue = 0;
};
InkCount inkIn(const Picture& picture, double x0, double y0, double x1, double y1)
{
  const auto box = picture.inkBox();
  InkCount count;
  const int w = box[2] - box[0], h = box[3] - box[1];
  for (int y = box[3] - int(y1 * h); y < box[3] - int(y0 * h); ++y)
    for (int x = box[0] + int(x0 * w); x < box[0] + int(x1 * w); ++x) {
      count.ink += picture.isInk(x, y) ? 1 : 0;
      const std::uint32_t c = picture.at(x, y);
      const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
      count.blue += b - r > 60 && b - g > 60 ? 1 : 0;
    }
  return count;
}

TEST_F(KymoSpaceScriptTest, TheCommandLineJigPlacesRectanglesOfTheTypedSizeAndTakesThemBack)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceAdd\nLength\n2500\nWIdth\n2500\nHeight\n"
                        "2400\n10500,0\n\n0,0\n\nUndo\n20000,0\n45\n\nlist\nall\n\nundo\n1\n"
                        "list\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Location: (10500.0000, 0.0000, 0.0000)", "Area: 6.25m2", "Height: 2400.0000",
                    "Location: (20000.0000, 0.0000, 0.0000)", "Rotation: 45", "Area: 6.25m2",
                    "2 objects listed.", "Undone: -QORSPACEADD", "0 objects in model space."});
}

// The space taken back hands its values to the next one: the length typed
// after it was placed gives way to the one it had.
TEST_F(KymoSpaceScriptTest, UndoGivesBackTheValuesOfTheSpaceTakenBack)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceAdd\nLength\n2500\n0,0\n\nLength\n4000\n"
                        "Undo\nLength\n\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Space length <2500.0000>: 4000", "]: Undo\n", "Space length <2500.0000>: \n"});
}

// The height of a placed space is the next command's; one typed in a
// command that placed nothing is forgotten.
TEST_F(KymoSpaceScriptTest, TheNextCommandStartsFromTheHeightOfTheLastPlacedSpace)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceAdd\nHeight\n\n\n"
                        "-QorSpaceAdd\nHeight\n2400\n0,0\n\n\n"
                        "-QorSpaceAdd\nHeight\n3000\n\n"
                        "-QorSpaceAdd\nHeight\n\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"Space height <2750.0000>", "Space height <2750.0000>", "Space height <2400.0000>",
                 "Space height <2400.0000>", "Height: 2400.0000", "1 object listed."});
}

// A length beyond the style's limits is refused and asked again, above
// the maximum as below the minimum.
TEST_F(KymoSpaceScriptTest, ALengthOutsideTheStylesLimitsIsAskedAgain)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceStyle\nEdit\nStandard\nLength\n3000\n1000\n"
                        "5000\n\n\n-QorSpaceAdd\nLength\n9000\n500\n4000\n0,0\n\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"Space length <1200.0000>: 9000", "The value must lie between 1000.0000 and 5000.0000.",
          "Space length <1200.0000>: 500", "The value must lie between 1000.0000 and 5000.0000.",
          "Space length <1200.0000>: 4000", "Length: 4000.0000", "1 object listed."});
}

// Enter at the rotation prompt turns the next space like the one before it.
TEST_F(KymoSpaceScriptTest, EnterAtTheRotationTurnsTheSpaceLikeTheOneBefore)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceAdd\n0,0\n30\n10000,0\n\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Location: (0.0000, 0.0000, 0.0000)", "Rotation: 30",
                    "Location: (10000.0000, 0.0000, 0.0000)", "Rotation: 30", "2 objects listed."});
}

TEST_F(KymoSpaceScriptTest, AnAreaKeepsTheLengthAndASpaceAddedLikeAnotherTakesItsSize)
{
  // 20 m2 on the 1200 start length: a width of 16666.6667; the space picked
  // gives the next one its size.
  const KymoRun r = run("appload QorEdifex40\nQorSpace\nAdd\nArea\n20\n0,0\n\n\n\n"
                        "QorSpaceAddSelected\n600,600\n10000,0\n\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"Space command [Add/Convert/Properties/STyles/Join/Divide/SWap/Query/Interference]:",
          "Location: (0.0000, 0.0000, 0.0000)", "Area: 20.00m2", "Length: 1200.0000",
          "Width: 16666.6667", "Location: (10000.0000, 0.0000, 0.0000)", "Area: 20.00m2",
          "Length: 1200.0000", "Width: 16666.6667", "2 objects listed."});
  EXPECT_NE(r.output.find("/SIze/Drag/MAtch]"), std::string::npos) << "sizing and matching offered";
}

TEST_F(KymoSpaceScriptTest,
       DragMovesTheInsertionPointRoundTheCornersAndSpacesAreHatchedWhereTheyStand)
{
  // One Drag puts the lower right corner at the point: the first space
  // stands left of 0,0; three more bring the lower left corner back, so the
  // second starts at 2500,0 and a gap of 2500 lies between them.
  const std::string picture = path("corners.png");
  const KymoRun r = run("replaceask 0\nappload QorEdifex40\n-QorSpaceAdd\nLength\n2500\nWIdth\n"
                        "2500\nDrag\n0,0\n\nDrag\nDrag\nDrag\n2500,0\n\n\nrender " +
                        picture + " top\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const Picture plan(picture);
  ASSERT_TRUE(plan.ok());
  EXPECT_GT(inkIn(plan, 0.05, 0.2, 0.3, 0.8).ink, 500) << "the first space's hatch";
  EXPECT_EQ(inkIn(plan, 0.36, 0.2, 0.64, 0.8).ink, 0) << "the gap";
  EXPECT_GT(inkIn(plan, 0.7, 0.2, 0.95, 0.8).ink, 500) << "the second space's hatch";
}

TEST_F(KymoSpaceScriptTest, SpacesShowTheirHatchAndLabelInsideTheBoundarysBands)
{
  for (const bool spaces : {true, false}) {
    SCOPED_TRACE(spaces);
    const std::string picture = path(spaces ? "with.png" : "without.png");
    const KymoRun r =
        run(std::string("appload QorEdifexCore40\n") + kTwoRoomsBoundary +
            (spaces ? kTwoRoomsSpaces : "") + "render " + picture + " --size 700x300 top\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture drawn(picture);
    ASSERT_TRUE(drawn.ok());
    // Inside each room, away from its edges: the left one, then the right one.
    for (const auto& [x0, x1] : {std::pair{0.1, 0.5}, std::pair{0.65, 0.9}}) {
      const InkCount inside = inkIn(drawn, x0, 0.2, x1, 0.8);
      if (spaces) {
        EXPECT_GT(inside.ink, 500) << "no hatch";
        EXPECT_GT(inside.blue, 20) << "no label";
      } else {
        EXPECT_EQ(inside.ink, 0);
      }
    }
  }
}

TEST_F(KymoSpaceScriptTest, TheBuildingExamplePutsASpaceInEachRoom)
{
  const KymoRun r = buildingExample();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 space boundaries made.", "3 spaces made.", "Edges: 6", "Area: 20.16m2",
                    "Area: 33.48m2", "Area: 12.96m2", "Area: 6.25m2",
                    "Picture written to building-plan.png."});
  const Picture plan(path("building-plan.png"));
  ASSERT_TRUE(plan.ok());
  // The living room, in the lower left, is hatched and labelled.
  const InkCount living = inkIn(plan, 0.05, 0.1, 0.4, 0.45);
  EXPECT_GT(living.ink, 500);
  EXPECT_GT(living.blue, 20);
  EXPECT_TRUE(std::filesystem::exists(path("building.qdf")));
  // From the south-west the boundary's blue band stands behind the walls'
  // openings, not in them: the window's frame, sash and glass and the door's
  // frame and leaf show in their gaps (boxes of the picture as above).
  struct SeenOpening {
    const char* name;
    double x0, y0, x1, y1;
    double mostBlue; // the share of the box the room behind may show
  };
  const SeenOpening seen[] = {{"west window", 0.29, 0.33, 0.33, 0.41, 0.05},
                              {"door", 0.52, 0.31, 0.555, 0.44, 0.6}};
  const Picture iso(path("building-iso.png"));
  ASSERT_TRUE(iso.ok());
  for (const SeenOpening& opening : seen) {
    SCOPED_TRACE(opening.name);
    const InkCount in = inkIn(iso, opening.x0, opening.y0, opening.x1, opening.y1);
    EXPECT_GT(in.ink, 0);
    EXPECT_LE(in.blue, opening.mostBlue * in.ink) << in.blue << " of " << in.ink << " blue";
  }
}

/// A 5000 x 4000 room and a 1000 x 1000 column drawn in its lower left.
const char* const kRoomWithColumn =
    "appload QorEdifex40\n-QorSpaceAdd\nLength\n5000\nWIdth\n4000\nHeight\n2700\n0,0\n\n\n"
    "pline\n500,500\n1500,500\n1500,1500\n500,1500\nClose\n";

TEST_F(KymoSpaceScriptTest, AColumnGivenToASpaceIsLeftOutOfItsAreaAndReopensWithIt)
{
  const std::string drawing = path("column.qdf");
  const KymoRun r = run(std::string(kRoomWithColumn) +
                        "QorSpaceInterference\nAdd\nall\n\nall\n\nRemove\nall\n\nall\n\n"
                        "Remove\nall\n\nall\n\nAdd\nall\n\nall\n\n\nlist\nall\n\nsaveas " +
                        drawing + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The space never takes itself: of the two objects picked, one counts.
  expectInOrder(r, {"1 objects added as interference of space",
                    "1 objects removed from the interference of space",
                    "0 objects removed from the interference of space",
                    "1 objects added as interference of space", "Area: 20.00m2",
                    "Interference objects: 1", "Net area: 19.00m2"});
  const KymoRun reopened = run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\n");
  expectInOrder(reopened, {"Interference objects: 1", "Net area: 19.00m2"});
}

TEST_F(KymoSpaceScriptTest, TheHatchLeavesOutTheColumn)
{
  int inkOverColumn[2] = {};
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given);
    const std::string picture = path(given ? "given.png" : "alone.png");
    const KymoRun r = run(std::string(kRoomWithColumn) +
                          (given ? "QorSpaceInterference\nAdd\nall\n\nall\n\n\n" : "") + "render " +
                          picture + " --size 500x400 top\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture drawn(picture);
    ASSERT_TRUE(drawn.ok());
    // Inside the column's square, clear of its outline.
    inkOverColumn[given] = inkIn(drawn, 0.13, 0.16, 0.27, 0.34).ink;
  }
  EXPECT_GT(inkOverColumn[0], 200) << "the room's hatch runs over the column";
  EXPECT_LT(inkOverColumn[1], inkOverColumn[0] / 10) << "the column stays clear";
}

TEST_F(KymoSpaceScriptTest, ANewBoundarysEdgesStartFromTheDrawingsDefaults)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceBoundaryAdd\nWidth\n\nHeight\n\n0,0\n"
                        "7000,0\n7000,3000\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Width <0.0000>:", "Height <2500.0000>:", "Edges: 2"});
}

} // namespace

TEST_F(KymoSpaceScriptTest, AConvertedPolylineKeepsItsArcAndItsVertexGripReshapesIt)
{
  // A 4000 x 3000 room, then its corner at the origin dragged 500 down: a
  // triangle of 4000 by 500 more. A zero drag leaves it as it was.
  const KymoRun r = run("appload QorEdifex40\npline\n0,0\n2000,0\nBulge\n1\n2000,2000\n0,2000\n"
                        "Close\nQorSpaceConvert\n\n1000,0\nYes\nlist\npline\n5000,0\n9000,0\n"
                        "9000,3000\n5000,3000\nClose\nQorSpaceConvert\nPolyline\n6000,0\nNo\n"
                        "grip\nlast\n0\n0,-500\nlist\ngrip\nlast\n0\n0,0\nlist\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Area: 5.57m2", "moved.", "Area: 13.00m2", "Area: 13.00m2"});
}

TEST_F(KymoSpaceScriptTest, SpaceStylesAreEditedAtTheCommandLine)
{
  const KymoRun r = run("appload QorEdifex40\n-QorSpaceStyle\nEdit\nStandard\nArea\n20\n5\n40\n"
                        "Length\n4000\n5000\n1000\n6000\n\n\n-QorSpaceStyle\nEdit\nStandard\n"
                        "Area\n\n\n\n\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The areas come back in square metres as they were typed.
  expectInOrder(r, {"Nominal area in m2", "The value must lie between 0.0000 and 4000.0000.",
                    "Nominal area in m2<20.0000>"});
}
