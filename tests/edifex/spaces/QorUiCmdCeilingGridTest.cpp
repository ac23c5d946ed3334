// QorUiCmdCeilingGridTest.cpp - the ceiling-grid command group as a user
// runs it: lines added and removed along X and Y, division modes, size,
// clip boundary and holes, the front end and its menus, conversion of
// layout grids, and the group's answers for menus, double-click and samples.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <strings.h>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyEdJig.h"
#include "KyEdSelection.h"
#include "KyEdTestInput.h"
#include "KyEdTestJig.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorCeilingGridAutomation.h"
#include "QorDbCeilingGrid.h"
#include "QorDbSpace.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorGeCustomGrid.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorRegDefs.h"
#include "QorStreamKymo.h"
#include "QorToolBase.h"
#include "QorToolCeilingGrid.h"
#include "QorUiCmdCeilingGrid.h"
#include "QorUiDlgCeilingGridModify.h"
#include "QorUnitType.h"

namespace {

// Shape codes and axis indexes as the grid classes define them, shortened because nearly every
// test passes them to addGrid() or lines().
constexpr int kRect = QorImpLayoutGrid2d::kRectangular;
constexpr int kRadial = QorImpLayoutGrid2d::kRadial;
constexpr int kCustom = QorImpLayoutGrid2d::kCustom;
// The commands speak of X and Y, while the grid stores its axes as U and V. On a radial grid kY is
// the sweep, so its lengths, bays and lines are angles in radians, although the prompts take
// degrees.
constexpr int kX = QorGeGridUV::kU;
constexpr int kY = QorGeGridUV::kV;

/// How one axis of a test grid is laid out.
struct AxisSetup {
  // In drawing units, or in radians for the Y axis of a radial grid.
  double length;
  // The layout type: 0 is manual, 1 repeat and 2 space, as the division mode tests below read it
  // back after answering Manual, Repeat and Space.
  int mode;
  // The distance between neighbouring lines while the axis repeats: a length of 4000 with a bay of
  // 1000 gives five lines, 0 to 4000.
  double bay;
};

// Shared ground for the command, dialog and tool tests. Its helpers put a grid or linework into
// the drawing and hand back an id. The readers open the object again by that id and return copies,
// so a test holds no grid open while a command runs.
class QorUiCmdCeilingGridTest : public QorEdifexDocumentTest {
protected:
  // The base class sets up the document first. The handler then turns whatever the window driver
  // reports as a failure into a failure of the running test.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  // The window driver is one instance shared by every test in the process, so it is reset on both
  // sides of a test, and here while the document still exists.
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A grid of the shape in the current space, each axis laid out once by
  /// its setup and then switched to `finalModes` (manual by default).
  KyDbObjectId addGrid(int shape, AxisSetup x, AxisSetup y, std::pair<int, int> finalModes = {0, 0})
  {
    // Held by a unique_ptr until add() takes it over, so a failed expectation on the way leaks
    // nothing.
    auto grid = std::make_unique<QorDbCeilingGrid>();
    EXPECT_EQ(qorSetLayoutGrid2dShape(grid.get(), shape), S_OK);
    // A grid may have no U/V layout at all. Then both setups are skipped and the grid is added as
    // its shape left it.
    if (QorGeGridUV* uv = grid->gridUV()) {
      for (const auto& [axis, setup] : {std::pair{kX, x}, std::pair{kY, y}}) {
        uv->setLength(axis, setup.length);
        uv->setLayoutType(axis, setup.mode);
        uv->setBaySize(axis, setup.bay);
      }
      // The lines are computed here, under the modes of the two setups. With {4000, 1, 1000} the X
      // axis gets 0, 1000, 2000, 3000 and 4000.
      EXPECT_EQ(uv->update(), Kymo::eOk);
      // Switched only after the lines exist, since a manual axis keeps the lines it is given and
      // does not derive them from a bay. No second update() follows, so each test starts from the
      // lines just computed, whatever the final mode.
      uv->setLayoutType(kX, finalModes.first);
      uv->setLayoutType(kY, finalModes.second);
    }
    return add(std::move(grid));
  }
  /// 0 to 4000 in four bays along X, 0 to 3000 in three along Y, manual.
  KyDbObjectId addRectangle() { return addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}); }
  // A grid of the custom shape with no linework in it, enough for the tests that check how a
  // command skips, counts or refuses one.
  KyDbObjectId addCustomGrid()
  {
    auto grid = std::make_unique<QorDbCeilingGrid>();
    EXPECT_EQ(grid->setShapeType(kCustom), Kymo::eOk);
    return add(std::move(grid));
  }
  // Opens the id as the layout grid class, the base of the ceiling grid, so it also reads plain
  // layout grids before they are converted. An id that does not open, or a grid without a U/V
  // layout, gives an empty list, which then fails the comparison instead of crashing the test.
  static std::vector<double> lines(KyDbObjectId id, int axis)
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
    return grid && grid->gridUV() ? grid->gridUV()->lines(axis) : std::vector<double>{};
  }
  // Returns the axis by value, so it stays readable after the grid is closed. If the grid or its
  // U/V layout is not there, the result is a default axis.
  static QorGeGridAxis axisOf(KyDbObjectId id, int axis)
  {
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForRead);
    return grid && grid->gridUV() ? grid->gridUV()->axis(axis) : QorGeGridAxis{};
  }
  // The handle as text is how a test picks an object: runCommand() gets it as an answer to the
  // selection prompt.
  static std::string h(KyDbObjectId id) { return id.handle().text(); }
  // The search resumes one character after each hit, so overlapping matches count too: "aa" is
  // found twice in "aaa". An empty search text matches at every position and gives the length plus
  // one.
  static std::size_t count(const std::string& text, const std::string& what)
  {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
  // Compares without the first character of the module's text, so the match does not depend on how
  // the message is set off from the output before it. The text must not be empty, because
  // substr(1) of an empty string throws.
  static bool says(const std::string& said, unsigned text)
  {
    return said.find(qorEdifexText(text).substr(1)) != std::string::npos;
  }
  // Builds the message a command prints with a number in it. The text must hold exactly one int
  // conversion for n, and a result over 255 characters is cut. The first character is dropped, as
  // in says().
  static std::string formatted(unsigned text, int n)
  {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, qorEdifexText(text).c_str(), n);
    return std::string(buffer).substr(1);
  }
  // The points are the vertices in order. A closed polyline does not repeat its first point: three
  // points closed make three sides, three points left open make two.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i]);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  // The current selection set, which is where the commands leave the grids they made or want
  // shown. The tests compare it in order, so the ids are returned just as they were delivered.
  static std::vector<KyDbObjectId> onPalette()
  {
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    return ids;
  }
  // A null id means there is no boundary, and also that the grid did not open.
  static KyDbObjectId boundaryOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForRead);
    return grid ? grid->boundaryId() : KyDbObjectId();
  }
  // Answers -1 for a grid that does not open, so that this cannot pass for a grid without holes.
  static int holesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForRead);
    return grid ? grid->holeCount() : -1;
  }
};

using Lines = std::vector<double>;

TEST_F(QorUiCmdCeilingGridTest, TheGroupRegistersItsSixteenCommandsWithTheirFlags)
{
  // Compared by index below, so the order of this table is part of the check: a command added to
  // the group needs its row at the same place here. The flags are compared as plain numbers.
  const std::pair<const char*, int> kRegistered[] = {
      {"QorCeilingGrid", 0x400004},   {"QorCeilingGridAdd", 0x400000},
      {"QorCeilingGridProps", 6},     {"QorCeilingGridXAdd", 2},
      {"QorCeilingGridXRemove", 2},   {"QorCeilingGridXMode", 2},
      {"QorCeilingGridYAdd", 2},      {"QorCeilingGridYRemove", 2},
      {"QorCeilingGridYMode", 2},     {"QorCeilingGridDim", 2},
      {"QorCeilingGridClip", 2},      {"QorCeilingGridAddSelected", 0x400002},
      {"QorCustomCeilingGridAdd", 6}, {"QorCeilingGridToolToLayoutGrid", 6},
      {"-QorCeilingGridAdd", 0},      {"-QorCeilingGridModify", 0},
  };
  // Must stop the test when it fails, because the loop uses one index for both lists and would run
  // past the shorter one.
  ASSERT_EQ(QorUiCmdCeilingGrid::commands().size(), std::size(kRegistered));
  for (std::size_t i = 0; i < std::size(kRegistered); ++i) {
    const auto& [name, flags] = kRegistered[i];
    SCOPED_TRACE(name);
    EXPECT_STREQ(QorUiCmdCeilingGrid::commands()[i].globalName, name) << "in the registered order";
    const KyEdCommand* registered = command(name);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->flags, flags);
    // Upper and lower case may differ between the local and the global name, nothing else.
    EXPECT_EQ(strcasecmp(registered->localName.c_str(), name), 0)
        << "its local name from the module's texts";
  }
}

// Three grids are picked in one run, and only the manual one may gain the line. A repeating grid
// derives its lines from its bay and a custom grid has no X lines to add to, so each is passed
// over and counted in its own message.
TEST_F(QorUiCmdCeilingGridTest, XAddSkipsRepeatAndCustomGridsAndSaysHowMany)
{
  // Final modes {1, 0} leave X repeating and Y manual, so it is the X axis alone that makes the
  // command skip this grid.
  const KyDbObjectId repeat = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 0});
  const KyDbObjectId custom = addCustomGrid();
  const KyDbObjectId manual = addRectangle();
  const std::string said =
      runCommand("QorCeilingGridXAdd", {h(repeat), h(custom), h(manual), "", "2500"});
  EXPECT_EQ(lines(manual, kX), (Lines{0, 1000, 2000, 2500, 3000, 4000})) << said;
  EXPECT_EQ(lines(repeat, kX), (Lines{0, 1000, 2000, 3000, 4000}));
  // Both counts are 1 but come from different texts. The position of the repeat message is kept
  // because the order of the two messages is checked as well, and the ASSERT makes sure it is a
  // real position.
  const std::size_t repeats = said.find(formatted(6021, 1));
  ASSERT_NE(repeats, std::string::npos) << said;
  EXPECT_GT(said.find(formatted(7316, 1)), repeats) << "the custom count second: " << said;
}

// 1500 lies 500 from both 1000 and 2000, and the smaller, 1000, goes. Then 3900 is 100 from 4000
// and 900 from 3000, so the end line goes, which shows that the outer lines can be removed like
// the inner ones.
TEST_F(QorUiCmdCeilingGridTest, XRemoveTakesTheNearestLineAndOfTwoAsNearTheSmaller)
{
  const KyDbObjectId grid = addRectangle();
  runCommand("QorCeilingGridXRemove", {h(grid), "", "1500"});
  EXPECT_EQ(lines(grid, kX), (Lines{0, 2000, 3000, 4000}));
  runCommand("QorCeilingGridXRemove", {h(grid), "", "3900"});
  EXPECT_EQ(lines(grid, kX), (Lines{0, 2000, 3000}));
}

TEST_F(QorUiCmdCeilingGridTest, LinesTheGridRefusesAreSaidAndLeaveItAsItWas)
{
  // One bay as long as the axis leaves just the two end lines, the fewest the grid will keep.
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 4000}, {3000, 1, 1000});
  ASSERT_EQ(lines(grid, kX), (Lines{0, 4000}));
  // A line already stands at 4000, so adding it again is refused with a message instead of giving
  // a duplicate.
  const std::string there = runCommand("QorCeilingGridXAdd", {h(grid), "", "4000"});
  EXPECT_TRUE(says(there, 9670)) << there;
  // 10 is nearest to the line at 0, but with two lines left neither may go.
  const std::string lastTwo = runCommand("QorCeilingGridXRemove", {h(grid), "", "10"});
  EXPECT_TRUE(says(lastTwo, 9671)) << lastTwo;
  EXPECT_EQ(lines(grid, kX), (Lines{0, 4000}));
  // A new line must lie beyond zero: the prompt refuses zero and asks again.
  const std::string zero = runCommand("QorCeilingGridXAdd", {h(grid), "", "0", "^C"});
  // Twice because zero is refused at the prompt itself and the question comes again; the ^C then
  // ends the command with no line added.
  EXPECT_EQ(count(zero, qorEdifexText(6814)), 2u) << zero;
  EXPECT_EQ(lines(grid, kX), (Lines{0, 4000}));
}

// Space keeps the number of lines and moves them. Offsets of 200 and 800 leave 3200 - 200 = 3000
// of the 4000, which the four gaps between five lines share at 750 each. Repeat does the opposite:
// it takes the bay and lets the number of lines follow.
TEST_F(QorUiCmdCeilingGridTest, XModeSpaceKeepsTheLinesAndSpacesThemEvenlyBetweenTheOffsets)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000});
  const std::string said = runCommand("QorCeilingGridXMode", {h(grid), "", "Space", "200", "800"});
  EXPECT_EQ(lines(grid, kX), (Lines{200, 950, 1700, 2450, 3200})) << said;
  EXPECT_EQ(axisOf(grid, kX).layoutType, 2);
  // The pick, the Enter that ends the selection, the mode and the two offsets make five questions.
  // Repeat would add a sixth for the bay.
  EXPECT_EQ(count(said, "asked:"), 5u) << "no bay asked for Space: " << said;
  // The same grid again, now with both offsets back at zero and a bay of 2000, so the five lines
  // become three.
  runCommand("QorCeilingGridXMode", {h(grid), "", "Repeat", "0", "0", "2000"});
  EXPECT_EQ(lines(grid, kX), (Lines{0, 2000, 4000}));
}

// Both axes repeat at the start, so the X axis has a mode to lose and the Y axis shows that the X
// command leaves it alone. The last empty answer is Enter at the mode prompt and takes the offered
// default, Manual. The custom grid is counted and does not stop the command.
TEST_F(QorUiCmdCeilingGridTest, XModeManualOnlySwitchesTheModeAndCountsCustomGrids)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  const KyDbObjectId custom = addCustomGrid();
  const std::string said = runCommand("QorCeilingGridXMode", {h(grid), h(custom), "", ""});
  EXPECT_NE(said.find(formatted(7316, 1)), std::string::npos) << said;
  EXPECT_EQ(axisOf(grid, kX).layoutType, 0) << "Manual offered and taken on Enter: " << said;
  EXPECT_EQ(axisOf(grid, kY).layoutType, 1);
  EXPECT_EQ(count(said, qorEdifexText(6817)), 0u) << "no offsets asked: " << said;
  EXPECT_NE(said.find("[Manual/Repeat/Space] <Manual>"), std::string::npos) << said;
}

// Offsets of 2000 and 2000 use up the whole length of 4000 and leave no room for lines. A bay of
// 0.0001 would mean forty million bays over the same length. In both cases the old mode has to
// survive as well as the old lines, so a refused division must not leave the axis half changed.
TEST_F(QorUiCmdCeilingGridTest, OffsetsThatMeetOrABayTooSmallToHoldAreRefusedWithTheGridKept)
{
  const KyDbObjectId grid = addRectangle();
  const std::string said =
      runCommand("QorCeilingGridXMode", {h(grid), "", "Space", "2000", "2000"});
  EXPECT_TRUE(says(said, 9672)) << said;
  const std::string tiny =
      runCommand("QorCeilingGridXMode", {h(grid), "", "Repeat", "0", "0", "0.0001"});
  EXPECT_TRUE(says(tiny, 9674)) << tiny;
  EXPECT_EQ(axisOf(grid, kX).layoutType, 0);
  EXPECT_EQ(lines(grid, kX), (Lines{0, 1000, 2000, 3000, 4000}));
}

TEST_F(QorUiCmdCeilingGridTest, YPromptsFollowTheShapeOfTheFirstGrid)
{
  // The wording of the Y question depends on the shape: a distance for a rectangular grid, an
  // angle for a radial one.
  const KyDbObjectId rect = addRectangle();
  const std::string distance = runCommand("QorCeilingGridYAdd", {h(rect), "", "1500"});
  EXPECT_NE(distance.find(qorEdifexText(6820) + "<3048.0000>"), std::string::npos)
      << "120 inches in a millimetre drawing: " << distance;
  EXPECT_EQ(lines(rect, kY), (Lines{0, 1000, 1500, 2000, 3000}));
  // A half circle in bays of 45 degrees, so its radial lines start at 0, 45, 90, 135 and 180
  // degrees.
  const KyDbObjectId radial =
      addGrid(kRadial, {4000, 1, 1000}, {std::numbers::pi, 1, std::numbers::pi / 4});
  const std::string angle = runCommand("QorCeilingGridYAdd", {h(radial), "", "10"});
  // The offered value is matched only up to its whole number, so the check does not depend on how
  // many decimals an angle is shown with.
  EXPECT_NE(angle.find(qorEdifexText(6819) + "<180"), std::string::npos) << angle;
  // 10 degrees is stored as about 0.1745 radians. The tolerance is there for the conversion from
  // degrees.
  const Lines radials = lines(radial, kY);
  EXPECT_TRUE(std::ranges::any_of(
      radials, [](double a) { return std::abs(a - 10 * std::numbers::pi / 180) < 1e-9; }))
      << "the angle taken in degrees: " << angle;
  // The radial grid's Y division: angles, the bay offered as 45 degrees.
  const std::string mode =
      runCommand("QorCeilingGridYMode", {h(radial), "", "Repeat", "0", "0", "60"});
  EXPECT_NE(mode.find(qorEdifexText(6823) + "<45"), std::string::npos) << mode;
  // The answer of 60 degrees has to arrive as a bay of pi / 3 radians.
  EXPECT_NEAR(axisOf(radial, kY).baySize, std::numbers::pi / 3, 1e-9);
  EXPECT_EQ(lines(radial, kY).size(), 4u) << "0, 60, 120 and 180 degrees";
}

// One question cannot serve a distance and an angle at once, so these commands must stop as soon
// as the selection turns out to hold both shapes.
TEST_F(QorUiCmdCeilingGridTest, YAndSizeCommandsStopAtGridsOfTwoShapesOrACustomOne)
{
  const KyDbObjectId rect = addRectangle();
  const KyDbObjectId radial =
      addGrid(kRadial, {4000, 1, 1000}, {std::numbers::pi, 1, std::numbers::pi / 4});
  for (const char* name :
       {"QorCeilingGridYAdd", "QorCeilingGridYMode", "QorCeilingGridDim", "QorCeilingGridProps"}) {
    SCOPED_TRACE(name);
    // Set before the command runs, because a message box raised inside it has to be answered while
    // runCommand() is still waiting.
    KyWinScript().answer("ok");
    // The two values at the end should never be used. They are there so that a command that
    // wrongly went on would find answers and show up through its extra questions.
    const std::string said = runCommand(name, {h(rect), h(radial), "", "1500", "1500"});
    EXPECT_EQ(count(said, "asked:"), 3u) << "only the selection (two picks, Enter): " << said;
  }
  EXPECT_TRUE(onPalette().empty()) << "no properties shown";
  // A custom grid has no Y lines, so even on its own it is refused, with a message.
  const KyDbObjectId custom = addCustomGrid();
  const std::string refused = runCommand("QorCeilingGridYRemove", {h(custom), "", "1000"});
  EXPECT_TRUE(says(refused, 7315)) << refused;
  EXPECT_EQ(lines(rect, kY), (Lines{0, 1000, 2000, 3000}));
}

TEST_F(QorUiCmdCeilingGridTest, SizeSetsTheWidthAndTheDepthOrARadialGridsSweep)
{
  // Laid out by repeat: a manual axis keeps its extent out to its farthest line.
  const KyDbObjectId rect = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  runCommand("QorCeilingGridDim", {h(rect), "", "5000", "2500"});
  EXPECT_EQ(axisOf(rect, kX).length, 5000);
  EXPECT_EQ(axisOf(rect, kY).length, 2500);
  // Starts with a sweep of 180 degrees, so the answer of 90 makes a visible change. It is stored
  // as pi / 2.
  const KyDbObjectId radial =
      addGrid(kRadial, {4000, 1, 1000}, {std::numbers::pi, 1, std::numbers::pi / 4}, {1, 1});
  const std::string said = runCommand("QorCeilingGridDim", {h(radial), "", "6000", "90"});
  EXPECT_NE(said.find(qorEdifexText(3826)), std::string::npos) << said;
  EXPECT_EQ(axisOf(radial, kX).length, 6000);
  EXPECT_NEAR(axisOf(radial, kY).length, std::numbers::pi / 2, 1e-12);
}

// The answers go in the order of the prompts: the menu keyword, the grids, Enter to end the
// selection, the object, and a last Enter to leave the menu. An open polyline has to be turned
// down before the grid is touched, so its boundary stays null.
TEST_F(QorUiCmdCeilingGridTest, TheClipBoundaryIsAClosedPolylineOrASpace)
{
  const KyDbObjectId grid = addRectangle();
  const KyDbObjectId open = addPolyline({{0, 0}, {1000, 0}, {1000, 1000}}, false);
  const std::string refused = runCommand("QorCeilingGridClip", {"Set", h(grid), "", h(open), ""});
  EXPECT_TRUE(says(refused, 6373)) << refused;
  EXPECT_TRUE(boundaryOf(grid).isNull());
  const KyDbObjectId closed = addPolyline({{0, 0}, {3000, 0}, {3000, 2000}}, true);
  const std::string set = runCommand("QorCeilingGridClip", {"Set", h(grid), "", h(closed), ""});
  EXPECT_EQ(boundaryOf(grid), closed) << set;
  // Once at the start and once after Set has done its work; the last empty answer is given to that
  // second question.
  EXPECT_EQ(count(set, qorEdifexText(6017) + " ["), 2u) << "the menu asks again: " << set;
}

// Adding and removing holes use the same menu as the boundary. Another ceiling grid is refused as
// a hole with a message, and removing a polyline that was never a hole leaves the count alone
// instead of taking the one hole that is there.
TEST_F(QorUiCmdCeilingGridTest, HolesAreAddedAndRemovedAndAGridIsNoHole)
{
  const KyDbObjectId grid = addRectangle();
  const KyDbObjectId other = addRectangle();
  const std::string gridRefused =
      runCommand("QorCeilingGridClip", {"Add", h(grid), "", h(other), ""});
  EXPECT_TRUE(says(gridRefused, 3484)) << gridRefused;
  const KyDbObjectId hole = addPolyline({{100, 100}, {500, 100}, {500, 500}}, true);
  runCommand("QorCeilingGridClip", {"Add", h(grid), "", h(hole), ""});
  EXPECT_EQ(holesOf(grid), 1);
  const KyDbObjectId notAHole = addPolyline({{0, 0}, {10, 0}, {10, 10}}, true);
  runCommand("QorCeilingGridClip", {"Remove", h(grid), "", h(notAHole), ""});
  EXPECT_EQ(holesOf(grid), 1) << "not one of its holes: nothing changes";
  runCommand("QorCeilingGridClip", {"Remove", h(grid), "", h(hole), ""});
  EXPECT_EQ(holesOf(grid), 0);
}

TEST_F(QorUiCmdCeilingGridTest, TheFrontEndTakesAnUnlistedModifyAndAsksAgainAfterEachMenu)
{
  // After the 2500 one Enter leaves the X menu and a second one leaves the front end, which is why
  // the front end's own question appears twice. With one answer fewer the command would still be
  // asking.
  const KyDbObjectId grid = addRectangle();
  const std::string said = runCommand("QorCeilingGrid", {"X", "Add", h(grid), "", "2500", "", ""});
  EXPECT_EQ(lines(grid, kX), (Lines{0, 1000, 2000, 2500, 3000, 4000})) << said;
  EXPECT_EQ(count(said, qorEdifexText(6013) + " ["), 2u) << said;
  EXPECT_NE(said.find("[Add/COnvert/Properties/X/Y/CLip]"), std::string::npos) << said;
  // The keyword is accepted when typed, as the next run shows, but it must not turn up in the list
  // of options.
  EXPECT_EQ(said.find("Modify"), std::string::npos) << "not listed: " << said;
  // Modify opens the dialog and its prompt; Enter there applies and ends.
  const std::string modify = runCommand("QorCeilingGrid", {"Modify", h(grid), "", "", ""});
  EXPECT_NE(modify.find(qorEdifexText(6019) + " ["), std::string::npos) << modify;
}

TEST_F(QorUiCmdCeilingGridTest, ConvertMakesCeilingGridsOfTheLayoutGridsAndErasesThemWhenAsked)
{
  // One radial layout grid and one left at its defaults, so the test can tell whether the shape is
  // carried over or just set to the usual one.
  auto layout = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(qorSetLayoutGrid2dShape(layout.get(), kRadial), S_OK);
  const KyDbObjectId radial = add(std::move(layout));
  const KyDbObjectId rect = add(std::make_unique<QorDbLayoutGrid2d>());
  // Read before the command runs, because the layout grid is erased by it and could not be opened
  // afterwards.
  const Lines radialLines = lines(radial, kY);
  const std::string said =
      runCommand("QorCeilingGrid", {"COnvert", h(radial), h(rect), "", "", ""});
  const std::vector<KyDbObjectId> made = onPalette();
  ASSERT_EQ(made.size(), 2u) << said;
  for (KyDbObjectId id : {radial, rect}) {
    // An erased object does not open in the normal read mode, so a guard that holds nothing is the
    // sign that it was erased.
    KyDbOpenGuard<KyDbEntity> erased(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(erased) << "erased on the default Yes";
  }
  // The new grids arrive in the order of the picks, so the first is the one made from the radial
  // grid, and it must keep the same radial lines.
  KyDbOpenGuard<QorDbCeilingGrid> first(made[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->shapeType(), kRadial);
  EXPECT_EQ(first->gridUV()->lines(kY), radialLines);
}

// Goes through the group's own command list, so a command added later is covered without a change
// here. The refusal has to come before the first question: the answers offered to each command
// must stay unused, and the message must be there.
TEST_F(QorUiCmdCeilingGridTest, ANewerDrawingIsRefusedByEveryCommand)
{
  const KyDbObjectId grid = addRectangle();
  markNewer();
  for (const QorOpeningCommandRow& row : QorUiCmdCeilingGrid::commands()) {
    SCOPED_TRACE(row.globalName);
    const std::string said = runCommand(row.globalName, {"X", "Add", h(grid), "", "2500", ""});
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
    EXPECT_TRUE(says(said, 3739)) << said;
  }
  // Five lines, so not even the commands that could have used the 2500 added one.
  EXPECT_EQ(lines(grid, kX).size(), 5u);
}

TEST_F(QorUiCmdCeilingGridTest, TheMenuIsOfferedUnlessEveryGridIsCustom)
{
  // A group made by hand, not the one the module registered, so it has to be given the application
  // before it is asked for its menu.
  QorUiCmdCeilingGrid group;
  group.setApplication(qorEdifexApp());
  const KyDbObjectId rect = addRectangle();
  const KyDbObjectId custom = addCustomGrid();
  const KyDbObjectId custom2 = addCustomGrid();
  // One grid that is not custom is enough for the menu to be offered, even with a custom one
  // beside it.
  const std::unique_ptr<QorUiMenu> mixed =
      group.getContextMenu(QorDbCeilingGrid::desc(), {rect, custom});
  ASSERT_NE(mixed, nullptr);
  // A lower bound, because the menu may hold more entries than the eleven commands the next test
  // sends.
  EXPECT_GE(mixed->items().size(), 11u);
  // No menu is a null pointer, not an empty menu, and the same goes for an empty selection.
  EXPECT_EQ(group.getContextMenu(QorDbCeilingGrid::desc(), {custom, custom2}), nullptr);
  EXPECT_EQ(group.getContextMenu(QorDbCeilingGrid::desc(), {}), nullptr);
  // The class has to match exactly: the object is a ceiling grid, but the question is asked for
  // the class it derives from.
  EXPECT_EQ(group.getContextMenu(QorDbLayoutGrid2d::desc(), {rect}), nullptr) << "a base class";
}

TEST_F(QorUiCmdCeilingGridTest, EachMenuItemSendsItsCommand)
{
  QorUiCmdCeilingGrid group;
  group.setApplication(qorEdifexApp());
  // Menu item ids with the command each one types. The ids are also what the group receives in
  // onContextMenuCommand(), so a changed id has to change here too.
  const std::pair<unsigned, const char*> kSent[] = {
      {2485, "QorCeilingGridDim"},     {2486, "QorCeilingGridXAdd"},
      {2487, "QorCeilingGridXMode"},   {2488, "QorCeilingGridXRemove"},
      {2489, "QorCeilingGridYAdd"},    {2490, "QorCeilingGridYMode"},
      {2491, "QorCeilingGridYRemove"}, {2484, "QorCeilingGridClip"},
      {1007, "QorCeilingGridAdd"},     {7294, "QorCeilingGridAddSelected"},
      {1008, "-QorCeilingGridModify"},
  };
  for (const auto& [item, sent] : kSent) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // The newline stands for the Enter that starts the command. Taking the text also empties the
    // queue, so the next item is compared with its own command alone.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  // An id the group does not know returns false, which leaves the item to someone else.
  for (unsigned item : {2502u, 1001u, 0u})
    EXPECT_FALSE(group.onContextMenuCommand(item)) << item;
}

TEST_F(QorUiCmdCeilingGridTest, DoubleClickShowsCeilingGridsOnlyOnThePalette)
{
  QorUiCmdCeilingGrid group;
  const KyDbObjectId grid = addRectangle();
  bool shown = false;
  // The same grid is handed over both times. The answer goes by the class asked about, and on a
  // refusal the flag must keep the value it came with.
  EXPECT_FALSE(group.handleSelectionRequest(QorDbLayoutGrid2d::desc(), {grid}, 0, &shown));
  EXPECT_FALSE(shown) << "left alone for another class";
  EXPECT_TRUE(group.handleSelectionRequest(QorDbCeilingGrid::desc(), {grid}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{grid});
}

// The sample starts out radial so that the test can see the shape being reset. Six bays of 24 make
// 144 along X and four bays of 48 make 192 along Y, both set to repeat. An object of the base
// class and a null pointer get the same answer, 3, in place of the 0 for a ceiling grid.
TEST_F(QorUiCmdCeilingGridTest, ASampleGridIsRectangularInTilesOfTwentyFourByFortyEight)
{
  QorUiCmdCeilingGrid group;
  QorDbCeilingGrid sample;
  ASSERT_EQ(qorSetLayoutGrid2dShape(&sample, kRadial), S_OK);
  EXPECT_EQ(group.approveObject(&sample), 0);
  EXPECT_EQ(sample.shapeType(), kRect);
  const QorGeGridUV* uv = sample.gridUV();
  ASSERT_NE(uv, nullptr);
  EXPECT_EQ(uv->lines(kX), (Lines{0, 24, 48, 72, 96, 120, 144}));
  EXPECT_EQ(uv->lines(kY), (Lines{0, 48, 96, 144, 192}));
  EXPECT_EQ(uv->axis(kX).layoutType, 1);
  QorDbLayoutGrid2d layout;
  EXPECT_EQ(group.approveObject(&layout), 3);
  EXPECT_EQ(group.approveObject(nullptr), 3);
  std::vector<const KyRxClass*> classes;
  group.getApplicableClasses(classes);
  EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDbCeilingGrid::desc()});
}

} // namespace

// The modify dialog and its prompt ----------------------------------------

namespace {

using Dlg = QorUiDlgCeilingGridModify;

// Looks at the modify dialog in two ways. open() builds one directly, so that the state of its
// controls can be read. modify() runs the whole command, with inDialog() acting on the window and
// the given answers on the prompt, and the grids are checked afterwards.
class QorUiDlgCeilingGridModifyTest : public QorUiCmdCeilingGridTest {
protected:
  // A test may have destroyed the window itself or never opened one, hence the check. The window
  // goes before the base class takes down the document whose grids it shows.
  void TearDown() override
  {
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    QorUiCmdCeilingGridTest::TearDown();
  }
  /// The dialog opened on the grids as its prompt opens it, for a look at its controls.
  Dlg* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new Dlg(qorEdifexApp(), ids);
    // The values are read from the grids before the window exists. The controls can be filled and
    // enabled only after createModeless(), since until then there are none.
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      // Only a dialog whose window could not be created is deleted here. One that opened is ended
      // by destroying its window.
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    // Kept for text(), enabled() and checked(), and so that TearDown() can close the window when a
    // test stops halfway.
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  // Reads at most 63 characters, and gives an empty string if the control has no text.
  std::string text(int control) const
  {
    char buffer[64] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mOpened, control)) != FALSE; }
  // Returns the raw state and not a bool, because the divide check boxes have a third one,
  // BST_INDETERMINATE, for grids that disagree.
  UINT checked(int control) const { return IsDlgButtonChecked(mOpened, control); }
  /// The answers, but first the text the dialog queued at the command line,
  /// as the host's command line reads it.
  class QueuedFirst : public QorPromptTestInput {
  public:
    QueuedFirst(std::deque<std::string> answers, KyApDocument* document)
        : QorPromptTestInput(std::move(answers)), mDocument(document)
    {
    }
    std::optional<std::string> answer(const std::string& prompt) override
    {
      // With nothing queued by the dialog the scripted answers are used in turn.
      if (!mDocument->hasQueuedText())
        return QorPromptTestInput::answer(prompt);
      // This path does not go through the base class, so the prompt has to be recorded here or
      // modify() would not report it.
      asked.push_back(prompt);
      std::string queued = mDocument->takeQueuedText();
      // Takes everything queued but answers with the part before the first newline, which stands
      // for Enter. Without a newline, find() gives npos and the whole text is the answer.
      return queued.substr(0, queued.find('\n'));
    }

  private:
    KyApDocument* mDocument;
  };
  /// "-QorCeilingGridModify" on the grids with the answers after the selection.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    // The list is built back to front: first the Enter that ends the selection, then the handles
    // in reverse. For two grids and the answer "XDivide" the result is first handle, second
    // handle, "", "XDivide".
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    // Has to stay alive until the command returns, since the prompts draw their answers from it.
    // This is also why the command is called directly and not through runCommand(), which takes a
    // plain list of answers.
    QueuedFirst input(std::move(answers), mDocument);
    command("-QorCeilingGridModify")->function();
    std::string said = mOutput.take();
    // Adds the questions after the output in the form the other tests search for. They stand
    // behind all messages, so their place in the text says nothing about when they were asked.
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  // The window is found by its title, so the steps chained on to this act inside the dialog that
  // the command opens. Set it up before modify(), because the steps run while the command does.
  static KyWinScript inDialog() { return KyWinScript().window("Modify Ceiling Grid"); }
  HWND mOpened = nullptr;
};

TEST_F(QorUiDlgCeilingGridModifyTest, WidthsThatDifferVaryAndStayAsTheyWereWhenOkIsClicked)
{
  // The same bay but different widths, so spacing is a value both grids share, while the width and
  // the number of bays (four and five) are not.
  const KyDbObjectId narrow = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  const KyDbObjectId wide = addGrid(kRect, {5000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  ASSERT_NE(open({narrow, wide}), nullptr);
  EXPECT_EQ(text(Dlg::kWidthBox), "*VARIES*");
  EXPECT_EQ(text(Dlg::kXSpacingBox), "1000.0000") << "the same bay in both";
  EXPECT_EQ(text(Dlg::kXCountBox), "*VARIES*") << "four bays and five";
  EXPECT_EQ(text(Dlg::kYCountBox), "3");
  EXPECT_EQ(checked(Dlg::kXDivideCheck), BST_UNCHECKED) << "divided by spacing";
  EXPECT_TRUE(enabled(Dlg::kXSpacingBox));
  EXPECT_FALSE(enabled(Dlg::kXCountBox));
  // Closed before the command runs, so that the only window with this title is the one the command
  // opens.
  DestroyWindow(mOpened);
  inDialog().click(IDOK);
  // No answers are needed after the selection: clicking OK queues text at the command line, and
  // QueuedFirst hands that to the prompt.
  const std::string said = modify({narrow, wide}, {});
  EXPECT_EQ(axisOf(narrow, kX).length, 4000) << said;
  EXPECT_EQ(axisOf(wide, kX).length, 5000) << "not the first grid's width";
  // 5000 in bays of 1000 gives six lines. Five would mean that the first grid's layout had been
  // written over this one.
  EXPECT_EQ(lines(wide, kX).size(), 6u);
}

/// The texts a viewer's stream is given.
class ViewerTexts : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Keeps the message and drops position, direction and size, because the test asks only which
  // texts are drawn.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  // Grid lines sent to the stream are thrown away, so that just the texts remain to compare.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::string> texts;
};

// The viewer shows "*VARIES*" while the grids differ, and not over one grid.
TEST_F(QorUiDlgCeilingGridModifyTest, TheViewerShowsVariesOnlyWhileTheGridsDiffer)
{
  const KyDbObjectId narrow = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  const KyDbObjectId wide = addGrid(kRect, {5000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  const struct {
    const char* name;
    KyDbObjectIdArray ids;
    bool varies;
  } cases[] = {{"one grid", {narrow}, false}, {"two that differ", {narrow, wide}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog for each case. It is destroyed at the end of the loop because open()
    // overwrites the window handle.
    Dlg* dialog = open(c.ids);
    ASSERT_NE(dialog, nullptr);
    ViewerTexts viewer(drawing());
    dialog->drawInViewer(&viewer);
    EXPECT_EQ(viewer.texts,
              c.varies ? std::vector<std::string>{"*VARIES*"} : std::vector<std::string>{});
    DestroyWindow(mOpened);
  }
}

TEST_F(QorUiDlgCeilingGridModifyTest, DividingByACountAddsLinesAndSpacesThemAcrossTheWidth)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  ASSERT_NE(open({grid}), nullptr);
  EXPECT_EQ(text(Dlg::kXCountBox), "4");
  EXPECT_EQ(checked(Dlg::kXDivideCheck), BST_UNCHECKED);
  DestroyWindow(mOpened);
  // The check box has to be clicked first: while the grid is divided by spacing the count box is
  // disabled. Tab moves the focus on from the box before OK is clicked.
  inDialog().click(Dlg::kXDivideCheck).set(Dlg::kXCountBox, "8").key("Tab").click(IDOK);
  const std::string said = modify({grid}, {});
  EXPECT_EQ(axisOf(grid, kX).layoutType, 2) << said;
  // Eight bays over 4000 are 500 each, so nine lines. Dividing by a count is stored as the evenly
  // spaced mode, 2, and leaves the width alone.
  EXPECT_EQ(lines(grid, kX), (Lines{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}));
  EXPECT_EQ(axisOf(grid, kX).length, 4000);
  EXPECT_EQ(lines(grid, kY).size(), 4u) << "Y untouched";
}

TEST_F(QorUiDlgCeilingGridModifyTest, LoweringTheCountRemovesTheLastLines)
{
  // X starts in mode 2, so the dialog opens already divided by count. The steps below can
  // therefore go to the count box without clicking the check box first.
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {2, 1});
  ASSERT_NE(open({grid}), nullptr);
  EXPECT_EQ(checked(Dlg::kXDivideCheck), BST_CHECKED) << "evenly spaced: by count";
  EXPECT_TRUE(enabled(Dlg::kXCountBox));
  EXPECT_FALSE(enabled(Dlg::kXSpacingBox));
  DestroyWindow(mOpened);
  inDialog().set(Dlg::kXCountBox, "2").key("Tab").click(IDOK);
  modify({grid}, {});
  // Two bays need three lines. The rest are removed and the three are spread again over the
  // unchanged 4000.
  EXPECT_EQ(lines(grid, kX), (Lines{0, 2000, 4000}));
}

// With one grid divided by count and the other by spacing, neither box could be filled in for
// both, so both stay disabled until the user chooses. The width does not depend on that choice and
// remains open to editing.
TEST_F(QorUiDlgCeilingGridModifyTest, GridsDividedDifferentlyShowTheThirdStateAndEnableNeitherBox)
{
  const KyDbObjectId byCount = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {2, 1});
  const KyDbObjectId bySpacing = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  Dlg* dialog = open({byCount, bySpacing});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(checked(Dlg::kXDivideCheck), BST_INDETERMINATE);
  EXPECT_FALSE(enabled(Dlg::kXCountBox));
  EXPECT_FALSE(enabled(Dlg::kXSpacingBox));
  EXPECT_TRUE(enabled(Dlg::kWidthBox));
  EXPECT_TRUE(dialog->hasMixedValues());
  // A toggle from the third state divides by spacing, without marking the dialog changed.
  dialog->toggleDivide(Dlg::kXDivideCheck);
  EXPECT_EQ(dialog->divide(Dlg::kXDivideCheck), Dlg::kBySpacing);
  EXPECT_TRUE(enabled(Dlg::kXSpacingBox));
  EXPECT_FALSE(dialog->isModified());
}

TEST_F(QorUiDlgCeilingGridModifyTest, MatchTakesOnlyThePartAsked)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  // Differs from the grid in both lengths and both bays, so any part that is taken over without
  // being asked for shows up.
  const KyDbObjectId model = addGrid(kRect, {6000, 1, 1500}, {2400, 1, 600}, {1, 1});
  const std::string said = modify({grid}, {"Match", h(model), "Depth", ""});
  EXPECT_EQ(axisOf(grid, kY).length, 2400) << said;
  EXPECT_EQ(axisOf(grid, kX).length, 4000);
  EXPECT_EQ(lines(grid, kX).size(), 5u);
  EXPECT_NE(said.find("[Width/Depth/Xspacing/Yspacing/All] <All>"), std::string::npos) << said;
  // Enter at the second question takes the offered All, so now the width, mode and bay of X come
  // over too.
  modify({grid}, {"Match", h(model), "", ""});
  EXPECT_EQ(axisOf(grid, kX).length, 6000) << "All";
  EXPECT_EQ(axisOf(grid, kX).layoutType, 1);
  EXPECT_EQ(axisOf(grid, kX).baySize, 1500);
}

TEST_F(QorUiDlgCeilingGridModifyTest, PickedValuesApplyOnEnterAndACancelKeepsTheGrid)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  // The width is given and then the prompt is cancelled: the values are held by the dialog and
  // reach the grid only when the prompt is ended with Enter.
  const std::string cancelled = modify({grid}, {"WIdth", "4500", "^C"});
  EXPECT_EQ(axisOf(grid, kX).length, 4000) << cancelled;
  // XDivide comes before XCount because the grid starts out divided by spacing, and the list
  // offers XSpacing then. Three bays over the new width of 4500 are 1500 each, so the count has to
  // be applied to the new width and not to the old 4000.
  const std::string said = modify({grid}, {"WIdth", "4500", "XDivide", "XCount", "3", ""});
  EXPECT_EQ(axisOf(grid, kX).length, 4500) << said;
  EXPECT_EQ(axisOf(grid, kX).layoutType, 2);
  EXPECT_EQ(lines(grid, kX), (Lines{0, 1500, 3000, 4500}));
  EXPECT_NE(said.find(qorEdifexText(6019) + " [WIdth/Depth/XSpacing/YSpacing/Match]"),
            std::string::npos)
      << said;
}

TEST_F(QorUiDlgCeilingGridModifyTest, ACountBeyondWhatAGridHoldsIsRefused)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {2, 1});
  // A hundred million bays are refused with the same message as the bay that is too small in the
  // mode command, and the five lines stay.
  const std::string said = modify({grid}, {"XCount", "100000000", ""});
  EXPECT_TRUE(says(said, 9674)) << said;
  EXPECT_EQ(lines(grid, kX).size(), 5u);
}

TEST_F(QorUiDlgCeilingGridModifyTest, AValueNotAboveZeroIsRefusedAndNothingIsApplied)
{
  const KyDbObjectId grid = addRectangle();
  // The order follows the screen: the value is typed, OK is clicked, and the message box that this
  // brings up is answered. Since OK did not go through, the dialog queues nothing and the prompt
  // gets the scripted Enter.
  inDialog().set(Dlg::kWidthBox, "-5").click(IDOK).answer("ok");
  // The refusal kept the dialog open; Enter at the command line applies what it holds.
  const std::string said = modify({grid}, {""});
  EXPECT_EQ(axisOf(grid, kX).length, 4000) << said;
}

} // namespace

// The palette tool --------------------------------------------------------

namespace {

// Runs the ceiling-grid tool from a real palette file, written to a folder of its own and loaded
// anew in each test that calls loadTool().
class QorToolCeilingGridTest : public QorUiCmdCeilingGridTest {
protected:
  // The palette and the catalog path are shared by the whole process, so they are cleared for the
  // next test. The folder is deleted after the palette loaded from it is empty.
  void TearDown() override
  {
    kytcPalette().clear();
    KyTcGetManager()->SetCatalogPath({});
    std::filesystem::remove_all(folder());
    QorUiCmdCeilingGridTest::TearDown();
  }
  // The process id keeps test runs going on at the same time out of each other's folder.
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-ceiling-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one ceiling-grid tool.
  IKymoTool* loadTool()
  {
    // Does nothing if the folder is there already, so a test may load the tool more than once.
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / "grids.xml";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before the palette loads it below. The class id is written from the tool's own
    // constant, which ties the file to the tool under test.
    std::ofstream(file) << "<ToolPalette Name=\"Grids\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000C1}\"><Name>Ceiling</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorCeilingGridToolClass)
                        << "\"/><Data><QorDbLayoutGrid2d><Shape>0</Shape></QorDbLayoutGrid2d>"
                           "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    return kytcPalette().entry(1)->tool;
  }
  // Read by position and not by id, so an entry without text keeps its place as an empty string.
  // The index in the result is then also the position in the menu.
  static std::vector<std::string> entries(HMENU menu)
  {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      texts.emplace_back(text);
    }
    return texts;
  }
};

TEST_F(QorToolCeilingGridTest, ClickingTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool = loadTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->isA()->name(), "QorToolCeilingGrid");
  // Executing the tool does not place a grid itself; it queues the command, and the newline starts
  // it.
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCeilingGridAdd\n");
}

TEST_F(QorToolCeilingGridTest, ItsMenuItemsConvertLayoutGridsOrMakeACustomGrid)
{
  IKymoTool* tool = loadTool();
  ASSERT_NE(tool, nullptr);
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  // 300 to 399 is the range of ids the tool may use for its items.
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  const std::vector<std::string> texts = entries(menu);
  // Gives the position of an entry, or the size of the list if it is missing, which the ASSERT
  // below rules out before the position is used.
  const auto at = [&](unsigned text) {
    return std::ranges::find(texts, qorEdifexText(text)) - texts.begin();
  };
  ASSERT_LT(at(6907), static_cast<long>(texts.size()));
  ASSERT_EQ(at(6908), at(6907) + 1) << "in that order";
  HWND window = kytcPalette().window();
  // The id is looked up from the position, because the tool picks its ids within the range and the
  // test must not assume which ones.
  EXPECT_EQ(tool->invokeContextCommand(GetMenuItemID(menu, static_cast<int>(at(6907))), window),
            S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCeilingGridToolToLayoutGrid\n");
  EXPECT_EQ(tool->invokeContextCommand(GetMenuItemID(menu, static_cast<int>(at(6908))), window),
            S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCustomCeilingGridAdd\n");
  DestroyMenu(menu);
  HMENU other = CreatePopupMenu();
  // The first argument is the kind of menu. For kind 1 the tool must not add its two items.
  tool->buildContextMenu(1, other, 300, 399, &extra);
  const std::vector<std::string> base = entries(other);
  EXPECT_EQ(std::ranges::count(base, qorEdifexText(6907)), 0) << "another kind of menu: none";
  DestroyMenu(other);
}

TEST_F(QorToolCeilingGridTest, AnItemNotItsOwnIsLeftToTheBaseAndSendsNoCommand)
{
  IKymoTool* tool = loadTool();
  ASSERT_NE(tool, nullptr);
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  ASSERT_LT(GetMenuItemCount(menu), 99) << "399 is no item of the menu";
  tool->invokeContextCommand(399, kytcPalette().window());
  // The message part runs only if the expectation fails, so taking the text there does not disturb
  // a passing test and shows the stray command in a failing one.
  EXPECT_FALSE(mDocument->hasQueuedText()) << mDocument->takeQueuedText();
  DestroyMenu(menu);
}

// The palette shows the grid the create prompt would place: its last-used sizes.
TEST_F(QorToolCeilingGridTest, ThePaletteShowsTheGridThePromptWouldPlace)
{
  // Written before the tool is asked for its settings, since the grid it holds is built from these
  // stored values.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setUnitDouble("Width", 4200.0);
  registry.setUnitDouble("Depth", 3600.0);
  IKymoTool* tool = loadTool();
  ASSERT_NE(tool, nullptr);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false));
  // The query result is a temporary and releases its reference at the end of the statement. The
  // plain pointer stays good because `held` still owns the same object, so `held` must outlive
  // every use of `settings`.
  const auto* settings = static_cast<QorCeilingGridSettings*>(kyComQuery<IDispatch>(held).p);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->heldGrid(), nullptr);
  EXPECT_EQ(settings->heldGrid()->gridUV()->uLength(), 4200.0);
  EXPECT_EQ(settings->heldGrid()->gridUV()->vLength(), 3600.0);
}

TEST_F(QorToolCeilingGridTest, WhileTheToolIsDraggedItsPromptStaysForTheDrawing)
{
  QorPanelsDocReactor* reactor = QorPanelsServices::existingInstance()->docReactor();
  ASSERT_NE(reactor, nullptr);
  // Loads the tool and asks for its settings once, reporting whether both worked. Its own
  // reference is released on return, so that what remains is just what the document reactor has
  // put off deleting.
  const auto settingsOf = [this] {
    IKymoTool* tool = loadTool();
    CComPtr<IUnknown> held;
    return tool && static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false);
  };
  ASSERT_TRUE(settingsOf());
  EXPECT_EQ(reactor->deferredDeleteCount(mDocument), 0u) << "clicked, the prompt goes at once";
  // Asks the same question, but from inside a running drag. The tool then cannot drop its prompt
  // at once, so the reactor keeps one to delete later.
  KyEdTestDuringDragJig jig([&] { EXPECT_TRUE(settingsOf()); });
  // Supplies the point that ends the drag and has to exist before drag() is called.
  KyEdTestLines input({"4,4"});
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  EXPECT_EQ(reactor->deferredDeleteCount(mDocument), 1u) << "dragged, it waits for the drop";
}

TEST_F(QorToolCeilingGridTest, ThePaletteShowsACeilingGridOfTheToolsDrawing)
{
  IKymoTool* tool = loadTool();
  ASSERT_NE(tool, nullptr);
  auto* base = static_cast<QorToolBase*>(tool);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(base->propertyStateInterface(held, false));
  const auto* settings = static_cast<QorCeilingGridSettings*>(kyComQuery<IDispatch>(held).p);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->heldGrid(), nullptr);
  // The grid held for the palette counts as part of the current space of the drawing, not as an
  // object without a home.
  EXPECT_EQ(settings->heldGrid()->ownerId(), drawing()->currentSpaceId());
  const KyRxClass* cls = nullptr;
  EXPECT_TRUE(base->entityClass(cls));
  EXPECT_EQ(cls, QorDbCeilingGrid::desc());
}

} // namespace

namespace {

TEST_F(QorToolCeilingGridTest, ItsConvertCommandRunsOnlyWithTheToolTheDrawingRecorded)
{
  const KyDbObjectId layout = add(std::make_unique<QorDbLayoutGrid2d>());
  // The answers are offered but must not be used: with no tool recorded for the drawing the
  // command ends before its first question.
  const std::string without = runCommand("QorCeilingGridToolToLayoutGrid", {h(layout), "", ""});
  EXPECT_EQ(without.find("asked:"), std::string::npos) << "no tool: nothing asked; " << without;
  IKymoTool* tool = loadTool();
  ASSERT_NE(tool, nullptr);
  // Stands for the click on the tool's menu item, which records the tool before the command
  // starts.
  ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
  const std::string said = runCommand("QorCeilingGridToolToLayoutGrid", {h(layout), "", "No"});
  ASSERT_EQ(onPalette().size(), 1u) << said;
  KyDbOpenGuard<QorDbCeilingGrid> made(onPalette()[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(made);
  KyDbOpenGuard<QorDbLayoutGrid2d> kept(layout, KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept) << "No keeps the layout grid";
  // Taken back before TearDown() empties the palette that the tool came from.
  qorToolDocuments()->setPendingTool(mDocument, nullptr);
}

} // namespace

namespace {

TEST_F(QorUiCmdCeilingGridTest, ACustomGridTakesItsLinesFromLinesArcsAndPolylineSegments)
{
  const KyDbObjectId across =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 500, 0), KyGePoint3d(3000, 500, 0)));
  // A half circle from 0 to pi about (1500, 0), one segment although it is curved.
  auto arc = std::make_unique<KyDbArc>(KyGePoint3d(1500, 0, 0), KyGeVector3d::kZAxis, 1000.0, 0.0,
                                       std::numbers::pi);
  const KyDbObjectId bow = add(std::move(arc));
  const KyDbObjectId frame = addPolyline({{0, 0}, {3000, 0}, {3000, 2000}}, true);
  // Start and end are the same point, so nothing in the selection yields a grid line and no grid
  // may be made.
  const KyDbObjectId point =
      add(std::make_unique<KyDbLine>(KyGePoint3d(5, 5, 0), KyGePoint3d(5, 5, 0)));
  const std::string none = runCommand("QorCustomCeilingGridAdd", {h(point), "", ""});
  EXPECT_TRUE(says(none, 9676)) << "a line of no length gives none: " << none;
  EXPECT_TRUE(onPalette().empty());
  const std::string said =
      runCommand("QorCustomCeilingGridAdd", {h(across), h(bow), h(frame), "", "Yes"});
  ASSERT_EQ(onPalette().size(), 1u) << said;
  KyDbOpenGuard<QorDbCeilingGrid> grid(onPalette()[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->shapeType(), kCustom);
  ASSERT_NE(grid->customGrid(), nullptr);
  // One for the line, one for the arc and three for the polyline, the third being the side that
  // closes it.
  EXPECT_EQ(grid->customGrid()->segmentCount(), 5) << "a line, an arc, three polyline sides";
  for (KyDbObjectId id : {across, bow, frame}) {
    KyDbOpenGuard<KyDbEntity> erased(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(erased) << "the linework erased on Yes";
  }
}

} // namespace

namespace {

TEST_F(QorUiCmdCeilingGridTest, YLinesSkipRepeatGridsAndARadialLineGoesByItsAngle)
{
  // Here it is Y that repeats while X is manual, the reverse of the X test, so the skip must look
  // at the axis of the command.
  const KyDbObjectId repeat = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {0, 1});
  const std::string skipped = runCommand("QorCeilingGridYAdd", {h(repeat), "", "1500"});
  EXPECT_NE(skipped.find(formatted(6021, 1)), std::string::npos) << skipped;
  EXPECT_EQ(lines(repeat, kY), (Lines{0, 1000, 2000, 3000}));
  const KyDbObjectId radial =
      addGrid(kRadial, {4000, 1, 1000}, {std::numbers::pi, 1, std::numbers::pi / 4});
  // No radial line at no angle: zero is asked again.
  const std::string said = runCommand("QorCeilingGridYRemove", {h(radial), "", "0", "80"});
  // The zero is turned down at the prompt, which asks once more and then gets the 80.
  EXPECT_EQ(count(said, qorEdifexText(6826)), 2u) << said;
  const Lines left = lines(radial, kY);
  // 80 degrees is 10 from the line at 90 and 35 from the one at 45, so 90 goes and 0, 45, 135 and
  // 180 stay. The size is asserted because the next check reads the third line.
  ASSERT_EQ(left.size(), 4u) << said;
  EXPECT_NEAR(left[2], 3 * std::numbers::pi / 4, 1e-9) << "the line at 90 degrees went";
}

// Bays of 1000 over 4000 and of 2000 over 8000 both come to four, so the switch to dividing by
// count can be applied to both. Neither may take the other's width or bay, and the lines stay
// where they were because they were evenly spaced already.
TEST_F(QorUiDlgCeilingGridModifyTest, GridsOfDifferentBaysDividedByCountKeepTheirLinesAndWidths)
{
  const KyDbObjectId narrow = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  const KyDbObjectId wide = addGrid(kRect, {8000, 1, 2000}, {3000, 1, 1000}, {1, 1});
  const std::string said = modify({narrow, wide}, {"XDivide", ""});
  EXPECT_EQ(axisOf(narrow, kX).layoutType, 2) << said;
  EXPECT_EQ(axisOf(wide, kX).layoutType, 2);
  EXPECT_EQ(lines(narrow, kX), (Lines{0, 1000, 2000, 3000, 4000}));
  EXPECT_EQ(lines(wide, kX), (Lines{0, 2000, 4000, 6000, 8000}));
}

TEST_F(QorUiDlgCeilingGridModifyTest, TypingAValueMarksTheDialogChanged)
{
  const KyDbObjectId grid = addRectangle();
  Dlg* dialog = open({grid});
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  // open() has just filled the boxes, and that must not count as a change by the user.
  EXPECT_FALSE(dialog->isModified());
  std::string output, error;
  // The actions are performed one by one and not scripted, because the dialog is already open and
  // no command is waiting on it: choose the window, type the value, leave the box.
  for (const KyWinAction& action :
       {KyWinAction{"window", "Modify Ceiling Grid"},
        KyWinAction{"set", std::to_string(Dlg::kWidthBox), "5000"}, KyWinAction{"key", "Tab"}})
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  EXPECT_TRUE(dialog->isModified());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(mOpened, kQorObjApplyButton)));
}

} // namespace

namespace {

/// A line command answered with points: with one grid the distance runs
/// from the grid's location, with two from a first point given.
struct LinePromptCase {
  // Becomes part of the test's name, so letters and digits only.
  const char* name;
  const char* command;
  // How many equal grids are picked. This decides whether one point is enough.
  int grids;
  unsigned prompt;
  // One point measured from the grid's location, or two points with the distance between them.
  std::vector<std::string> points;
  int axis;
  // The lines expected on the axis of each picked grid.
  Lines after;
};
// The two-point cases are chosen so that measuring from the grid would give something else. For
// the X add, 4000 - 2500 = 1500 is a new line, while 4000 itself is already there. For the X
// removal, 3600 - 2500 = 1100 takes the line at 1000, while 3600 would take the one at 4000.
const LinePromptCase kLinePromptCases[] = {
    {"XAddOneGrid",
     "QorCeilingGridXAdd",
     1,
     6814,
     {"1500,0"},
     kX,
     {0, 1000, 1500, 2000, 3000, 4000}},
    {"XAddTwoGrids",
     "QorCeilingGridXAdd",
     2,
     6814,
     {"2500,0", "4000,0"},
     kX,
     {0, 1000, 1500, 2000, 3000, 4000}},
    {"XRemoveOneGrid", "QorCeilingGridXRemove", 1, 6818, {"1100,0"}, kX, {0, 2000, 3000, 4000}},
    {"XRemoveTwoGrids",
     "QorCeilingGridXRemove",
     2,
     6818,
     {"2500,0", "3600,0"},
     kX,
     {0, 2000, 3000, 4000}},
    {"YAddOneGrid", "QorCeilingGridYAdd", 1, 6820, {"0,1500"}, kY, {0, 1000, 1500, 2000, 3000}},
    {"YAddTwoGrids",
     "QorCeilingGridYAdd",
     2,
     6820,
     {"0,2500", "0,4000"},
     kY,
     {0, 1000, 1500, 2000, 3000}},
    {"YRemoveOneGrid", "QorCeilingGridYRemove", 1, 6825, {"0,1900"}, kY, {0, 1000, 3000}},
    {"YRemoveTwoGrids",
     "QorCeilingGridYRemove",
     2,
     6825,
     {"0,2500", "0,4400"},
     kY,
     {0, 1000, 3000}},
};
class QorCeilingGridLinePrompts : public QorUiCmdCeilingGridTest,
                                  public ::testing::WithParamInterface<LinePromptCase> {};

TEST_P(QorCeilingGridLinePrompts, AskTheirOwnQuestionFromTheGridOnlyWhenThereIsOne)
{
  const LinePromptCase& c = GetParam();
  std::vector<KyDbObjectId> ids;
  for (int i = 0; i < c.grids; ++i)
    ids.push_back(addRectangle());
  std::deque<std::string> answers;
  for (KyDbObjectId id : ids)
    answers.push_back(h(id));
  // The empty answer ends the selection; the points come after it.
  answers.push_back("");
  answers.insert(answers.end(), c.points.begin(), c.points.end());
  const std::string said = runCommand(c.command, answers);
  // Each command must ask its own question and offer 120 inches, 3048 in a millimetre drawing,
  // whether the distance is measured from a grid or from a given point.
  EXPECT_NE(said.find(qorEdifexText(c.prompt) + "<3048.0000>"), std::string::npos) << said;
  for (KyDbObjectId id : ids)
    EXPECT_EQ(lines(id, c.axis), c.after) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridLinePrompts, ::testing::ValuesIn(kLinePromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The size command taken on Enter: the drawing's 120 inches for lengths,
/// 180 degrees for a radial grid's sweep.
struct SizeDefaultCase {
  const char* name;
  int unit;
  int shape;
  // The default as the width prompt shows it, in the drawing's unit.
  std::string offered;
  unsigned secondPrompt;
  // For the radial case the closing bracket is left out, so the decimals of the angle do not
  // matter.
  std::string secondOffered;
  // The lengths stored afterwards, where the depth of a radial grid is its sweep in radians.
  double width, depth;
};
const SizeDefaultCase kSizeDefaultCases[] = {
    {"Millimetres", QorUnitCode::kMillimeter, kRect, "<3048.0000>", 3827, "<3048.0000>", 3048,
     3048},
    {"Metres", QorUnitCode::kMeter, kRect, "<3.0480>", 3827, "<3.0480>", 3.048, 3.048},
    {"MillimetresRadial", QorUnitCode::kMillimeter, kRadial, "<3048.0000>", 3826, "<180", 3048,
     std::numbers::pi},
};
class QorCeilingGridSizeDefaults : public QorUiCmdCeilingGridTest,
                                   public ::testing::WithParamInterface<SizeDefaultCase> {};

TEST_P(QorCeilingGridSizeDefaults, OfferTheDrawingsUnitAndTakeItOnEnter)
{
  const SizeDefaultCase& c = GetParam();
  // The unit is set and the setup closed again before the command runs, so that the command finds
  // the new unit and an object it can open.
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setLinearUnit(c.unit), Kymo::eOk);
  setUp->close();
  // Both axes repeat so that they can take a shorter length: in metres the width drops to 3.048.
  // The radial grid starts at 90 degrees, so the default of 180 makes a visible change.
  const KyDbObjectId grid = c.shape == kRect
                                ? addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1})
                                : addGrid(kRadial, {4000, 1, 1000},
                                          {std::numbers::pi / 2, 1, std::numbers::pi / 4}, {1, 1});
  const std::string said = runCommand("QorCeilingGridDim", {h(grid), "", "", ""});
  EXPECT_NE(said.find(qorEdifexText(3825) + c.offered), std::string::npos) << said;
  EXPECT_NE(said.find(qorEdifexText(c.secondPrompt) + c.secondOffered), std::string::npos) << said;
  EXPECT_NEAR(axisOf(grid, kX).length, c.width, 1e-9) << said;
  EXPECT_NEAR(axisOf(grid, kY).length, c.depth, 1e-9) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridSizeDefaults, ::testing::ValuesIn(kSizeDefaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// Space taken with the offsets offered: the lines spread over the whole extent.
struct SpaceOnEnterCase {
  const char* name;
  const char* command;
  int axis;
  Lines after;
};
// Six lines have five gaps: 4000 / 5 = 800 along X and 3000 / 5 = 600 along Y.
const SpaceOnEnterCase kSpaceOnEnterCases[] = {
    {"X", "QorCeilingGridXMode", kX, {0, 800, 1600, 2400, 3200, 4000}},
    {"Y", "QorCeilingGridYMode", kY, {0, 600, 1200, 1800, 2400, 3000}},
};
class QorCeilingGridSpaceOnEnter : public QorUiCmdCeilingGridTest,
                                   public ::testing::WithParamInterface<SpaceOnEnterCase> {};

TEST_P(QorCeilingGridSpaceOnEnter, SpreadsTheLinesFromEndToEnd)
{
  const SpaceOnEnterCase& c = GetParam();
  const KyDbObjectId grid = addRectangle();
  {
    // In a block of its own, so that the grid opened for writing is closed again before the
    // command needs it.
    KyDbOpenGuard<QorDbCeilingGrid> open(grid, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    // Six lines, unevenly: 0, 1000, 1500, 2000, ... along the axis.
    ASSERT_EQ(open->gridUV()->addLine(c.axis, 1500), Kymo::eOk);
    // Y starts with four lines and X with five, so Y needs a second extra line to reach six.
    if (c.axis == kY) {
      ASSERT_EQ(open->gridUV()->addLine(c.axis, 2500), Kymo::eOk);
    }
  }
  ASSERT_EQ(lines(grid, c.axis).size(), 6u);
  // The two empty answers accept the offsets offered, which puts the first and last line at the
  // very ends.
  const std::string said = runCommand(c.command, {h(grid), "", "Space", "", ""});
  const Lines got = lines(grid, c.axis);
  ASSERT_EQ(got.size(), c.after.size()) << said;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], c.after[i], 1e-9) << i << ": " << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridSpaceOnEnter, ::testing::ValuesIn(kSpaceOnEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Two rules meet here: a boundary may be a space object as well as a closed polyline, and a hole
// needs a closed outline just as a boundary does, with the same message when it is open.
TEST_F(QorUiCmdCeilingGridTest, ASpaceBoundsTheGridAndAnOpenPolylineCutsNoHole)
{
  const KyDbObjectId grid = addRectangle();
  const KyDbObjectId room = add(std::make_unique<QorDbSpace>());
  const std::string set = runCommand("QorCeilingGridClip", {"Set", h(grid), "", h(room), ""});
  EXPECT_EQ(boundaryOf(grid), room) << set;
  const KyDbObjectId open = addPolyline({{100, 100}, {500, 100}, {500, 500}}, false);
  const std::string refused = runCommand("QorCeilingGridClip", {"Add", h(grid), "", h(open), ""});
  EXPECT_TRUE(says(refused, 6373)) << refused;
  EXPECT_EQ(holesOf(grid), 0);
}

} // namespace

namespace {

// With grids of one shape the properties command goes through, and both arrive on the palette in
// the order they were picked.
TEST_F(QorUiCmdCeilingGridTest, PropertiesHandGridsOfOneShapeToThePalette)
{
  const KyDbObjectId first = addRectangle();
  const KyDbObjectId second = addRectangle();
  const std::string said = runCommand("QorCeilingGridProps", {h(first), h(second), ""});
  EXPECT_EQ(onPalette(), (std::vector<KyDbObjectId>{first, second})) << said;
}

/// A division mode left before its last answer: the axis keeps its mode,
/// offsets and lines.
struct ModeCancelCase {
  const char* name;
  std::vector<std::string> answers;
};
// One case for each question the mode command can ask after the selection. The offsets of 200 and
// 300 differ from the grid's zeros, so a value written before the last answer would show.
const ModeCancelCase kModeCancelCases[] = {
    {"AtTheMode", {"^C"}},
    {"AtTheStartOffset", {"Space", "^C"}},
    {"AtTheEndOffset", {"Space", "200", "^C"}},
    {"AtTheBay", {"Repeat", "200", "300", "^C"}},
};
class QorCeilingGridModeCancelled : public QorUiCmdCeilingGridTest,
                                    public ::testing::WithParamInterface<ModeCancelCase> {};

TEST_P(QorCeilingGridModeCancelled, LeavesTheAxisAsItWas)
{
  const ModeCancelCase& c = GetParam();
  // X repeats, so neither Manual nor Space nor other offsets pass for it.
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 0});
  // The handle and the Enter that ends the selection are the same for every case; the case adds
  // the rest up to its ^C.
  std::deque<std::string> answers{h(grid), ""};
  answers.insert(answers.end(), c.answers.begin(), c.answers.end());
  const std::string said = runCommand("QorCeilingGridXMode", answers);
  const QorGeGridAxis x = axisOf(grid, kX);
  EXPECT_EQ(x.layoutType, 1) << said;
  EXPECT_EQ(x.startOffset, 0.0);
  EXPECT_EQ(x.endOffset, 0.0);
  EXPECT_EQ(x.baySize, 1000.0);
  EXPECT_EQ(lines(grid, kX), (Lines{0, 1000, 2000, 3000, 4000}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridModeCancelled, ::testing::ValuesIn(kModeCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The three steps build on each other. Adding 1500 gives five lines; 1900 is nearest to 2000,
// which goes; the four lines left are then spaced over 3000 in three gaps of 1000. Each run ends
// with two Enters, one for the Y menu and one for the front end, and the last has two more before
// them for the offsets.
TEST_F(QorUiCmdCeilingGridTest, TheFrontEndsYMenuAddsRemovesAndDividesAlongY)
{
  const KyDbObjectId grid = addRectangle();
  const std::string added = runCommand("QorCeilingGrid", {"Y", "Add", h(grid), "", "1500", "", ""});
  EXPECT_EQ(lines(grid, kY), (Lines{0, 1000, 1500, 2000, 3000})) << added;
  const std::string removed =
      runCommand("QorCeilingGrid", {"Y", "Remove", h(grid), "", "1900", "", ""});
  EXPECT_EQ(lines(grid, kY), (Lines{0, 1000, 1500, 3000})) << removed;
  const std::string spaced =
      runCommand("QorCeilingGrid", {"Y", "Mode", h(grid), "", "Space", "", "", "", ""});
  EXPECT_EQ(axisOf(grid, kY).layoutType, 2) << spaced;
  EXPECT_EQ(lines(grid, kY), (Lines{0, 1000, 2000, 3000})) << spaced;
  EXPECT_EQ(lines(grid, kX), (Lines{0, 1000, 2000, 3000, 4000})) << "X untouched";
}

TEST_F(QorUiCmdCeilingGridTest, AGridOnALockedLayerIsLeftAndTheOthersChange)
{
  addLockedLayer();
  const KyDbObjectId locked = addRectangle();
  // The grid is moved to the locked layer after it was added. The guard is a temporary, so the
  // grid is closed again before the command tries to open it.
  ASSERT_EQ(KyDbOpenGuard<QorDbCeilingGrid>(locked, KyDbOpenMode::eForWrite)->setLayer("Locked"),
            Kymo::eOk);
  const KyDbObjectId open = addRectangle();
  // The locked grid comes first: those after it change all the same.
  const std::string added = runCommand("QorCeilingGridXAdd", {h(locked), h(open), "", "2500"});
  EXPECT_EQ(lines(open, kX), (Lines{0, 1000, 2000, 2500, 3000, 4000})) << added;
  EXPECT_EQ(lines(locked, kX), (Lines{0, 1000, 2000, 3000, 4000}));
  const KyDbObjectId outline = addPolyline({{0, 0}, {3000, 0}, {3000, 2000}}, true);
  // The same rule for the clip menu: a grid that cannot be changed is passed over, and the
  // boundary still reaches the one picked after it.
  const std::string set =
      runCommand("QorCeilingGridClip", {"Set", h(locked), h(open), "", h(outline), ""});
  EXPECT_EQ(boundaryOf(open), outline) << set;
  EXPECT_TRUE(boundaryOf(locked).isNull());
}

TEST_F(QorUiDlgCeilingGridModifyTest, MatchingAnEvenlySpacedGridTakesItsCountAcrossTheOwnWidth)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  // Eight bays spaced evenly over 6000.
  const KyDbObjectId model = addGrid(kRect, {6000, 1, 750}, {2400, 1, 600}, {2, 1});
  // The model is divided by count, so it is the eight bays that are taken over and not their 750:
  // spread over the grid's own 4000 they are 500 each.
  const std::string said = modify({grid}, {"Match", h(model), "Xspacing", ""});
  EXPECT_EQ(axisOf(grid, kX).layoutType, 2) << said;
  EXPECT_EQ(axisOf(grid, kX).length, 4000) << "its own width";
  EXPECT_EQ(lines(grid, kX), (Lines{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}));
  EXPECT_EQ(lines(grid, kY), (Lines{0, 1000, 2000, 3000})) << "Y untouched";
}

TEST_F(QorUiDlgCeilingGridModifyTest, ACustomGridIsRefusedAsTheOneToMatch)
{
  const KyDbObjectId grid = addGrid(kRect, {4000, 1, 1000}, {3000, 1, 1000}, {1, 1});
  const KyDbObjectId custom = addCustomGrid();
  // The custom grid is refused when it is picked as the model. The Enters that follow end the
  // prompt, and the grid must come out of it as it went in.
  const std::string said = modify({grid}, {"Match", h(custom), "", ""});
  EXPECT_TRUE(says(said, 7315)) << said;
  EXPECT_EQ(axisOf(grid, kX).length, 4000);
  EXPECT_EQ(lines(grid, kX), (Lines{0, 1000, 2000, 3000, 4000}));
}

} // namespace
