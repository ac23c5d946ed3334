// QorGridAssemblyCommandsTest.cpp - the grid-assembly commands driven with
// scripted answers over curtain walls of the standard style, whose parts
// are picked at points of their cells and edges.
#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <set>
#include <string>
#include <unistd.h>

#include "KyApDocManager.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "KyWinDriver.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbProfileDef.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGaContentsQuestions.h"
#include "QorGaEdgeProfileCommands.h"
#include "QorGaInterference.h"
#include "QorGaLinework.h"
#include "QorGaObjectCommands.h"
#include "QorGeCustomGrid.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorProfileCopyOnSave.h"
#include "QorResourceManager.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiDlgGaOverrides.h"
#include "QorUiDlgGridAssemblyAddEdgeProfile.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiGridAssemblyEdgeProfEditorCmdHandler.h"

namespace {

// Fixture that drives commands by script: runCommand takes the command's name and its answers in
// the order of the prompts, and gives back what the command wrote, with the mark "asked:" for a
// prompt. Parts are named by paths through the layout and turned into pick points by cellAt and
// edgeAt, so a test says which cell or edge it wants and not where it lies. Tests then open the
// wall again and read what the command left in it. A guard on the wall is closed before the next
// command runs, since that command has to open the wall for itself.
class QorGridAssemblyCommandsTest : public QorEdifexDocumentTest {
protected:
  /// A standard curtain wall from `from` to `to`, `height` high; its id.
  KyDbObjectId addWall(const std::string& from, const std::string& to, int height = 3000)
  {
    // The wall is made by the add command itself, so it gets what a drawn wall gets: style,
    // height, baseline and first layout. The text the command wrote is kept for the failure
    // message below.
    const std::string said = runCommand(
        "QorCurtainWallAdd", {"STyle", "Standard", "Height", std::to_string(height), from, to, ""});
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The command gives no id back, so the space is searched for it. A later hit replaces an
    // earlier one, which makes the result the new wall as long as the iterator gives entities in
    // the order they were added. With no wall at all the id stays null and the expectation fails,
    // but the test goes on.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        last = it.objectId();
    EXPECT_FALSE(last.isNull()) << said;
    return last;
  }
  /// The wall with a grid of its own, as the specifier commands need.
  KyDbObjectId addOwnGridWall(int height = 3000)
  {
    // Built over the same baseline at each call, from 0,0 to 6000,0, so two of these walls in one
    // drawing coincide. Until the copy command has run, the wall's gridDefinition() is null and
    // the grid it shows is its style's, which the specifier commands refuse to edit.
    const KyDbObjectId wall = addWall("0,0", "6000,0", height);
    runCommand("QorGridAssemblyCopyFromStyle", {handle(wall), ""});
    return wall;
  }
  // Written with a leading "#", an object is chosen by its handle and not by a point, so walls
  // that lie over each other can still be told apart in a selection.
  static std::string handle(KyDbObjectId id) { return "#" + id.handle().text(); }
  static std::string pointText(const KyGePoint3d& p)
  {
    // std::to_string writes six decimals, so a pick is rounded at the sixth place. Coordinates
    // here are thousands of units, and the middle of a part is far enough from its borders for
    // that not to matter.
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
  }
  /// Where the grid plane's point (along, up) of the wall lies in the world.
  static KyGePoint3d onWall(const QorDbGridAssembly& wall, double along, double up)
  {
    // The grid plane is the XZ plane of the wall's own coordinate system: the second grid
    // coordinate becomes z and the local y stays 0. Grid point (1000, 500) is therefore local
    // (1000, 0, 500) before the transform takes it to the wall's place and direction in the world.
    KyGeMatrix3d ecs;
    wall.getEcs(ecs);
    return KyGePoint3d(along, 0.0, up).transformBy(ecs);
  }
  /// A point in the middle of the laid-out cell of the path.
  static std::string cellAt(KyDbObjectId id, const QorGeNgPath& path)
  {
    // The wall is open for reading just while the point is worked out. An answer list is built
    // before runCommand is entered, so the guard is gone by the time the command wants to change
    // the wall.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // In the standard wall a path of three numbers names a panel: the second is the column and the
    // third the row, both from 0, with row 0 at the bottom. {0, 1, 2} is the third panel up in the
    // second column. An unknown path raises no failure here; the words returned go to the command
    // in place of a point.
    const QorGridAssemblyCell* cell = wall->assemblyImp()->cellWithPath(path);
    if (!cell)
      return "no cell";
    return pointText(
        onWall(*wall, (cell->minX() + cell->maxX()) / 2, (cell->minY() + cell->maxY()) / 2));
  }
  /// A point in the middle of the laid-out edge of the path.
  static std::string edgeAt(KyDbObjectId id, const QorGeNgPath& path)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // Paths of edges are built like those of cells, but an internal edge ends in 1000 plus its
    // index: {0, 0, 1000} is the lowest transom of the first column and 1003 its fourth. A path of
    // two numbers such as {0, 0} names a piece of the outer frame.
    const QorGridAssemblyEdge* edge = wall->assemblyImp()->edgeWithPath(path);
    // An edge can be laid out without a curve, and then it has no middle to pick. Both cases give
    // the same words, which are no point.
    if (!edge || !edge->curve())
      return "no edge";
    KyGeInterval range;
    edge->curve()->getInterval(range);
    // The middle is taken in the curve's own parameter, so the same line of code serves a straight
    // member and an arc, and the point lies on the member itself and not on a chord.
    const KyGePoint2d middle =
        edge->curve()->evalPoint((range.lowerBound() + range.upperBound()) / 2);
    return pointText(onWall(*wall, middle.x, middle.y));
  }
  /// The drawing as DXF once each entity has been drawn as a pick draws it:
  /// a draw brings an entity's stale cached extents up to date.
  std::string drawnDxf()
  {
    // The marker that the pick returns is dropped: the call is made for the drawing it causes. Two
    // of these texts can be compared for equality, while a text taken before a draw and one taken
    // after it can differ in extents although no command has run.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead); entity)
        kyedSubentityMarkerAt(*entity.get(), KyGePoint3d::kOrigin);
    // The space is closed before the drawing is written out, so that dxf() doesn't meet a record
    // still held open by the loop.
    space.close();
    return dxf();
  }
  static QorGeNestedGridDef* columnGrid(const QorDbGridAssembly& wall)
  {
    // The columns are cells of the top grid, and its default cell assignment holds one nested grid
    // that they share. An assignment added by picking a panel in one column is thus found here and
    // holds for the other columns too. The wall must have a grid of its own: for a wall that
    // follows its style gridDefinition() is null.
    return wall.gridDefinition()->defaultCellAssignment()->nestedGrid();
  }
};

// Runs a depth command over three walls at once and reads the depth back from each of them. The
// walls stand 5000 apart so that they are separate objects in the drawing as well as in the
// selection.
TEST_F(QorGridAssemblyCommandsTest, FixedDepthCommandsSetEverySelectedObject)
{
  const KyDbObjectIdArray walls = {addWall("0,0", "6000,0"), addWall("0,5000", "6000,5000"),
                                   addWall("0,10000", "6000,10000")};
  // The order matters: a new wall has depth 0, and the depths go 2, 255, 0, 3. Each command has to
  // change the value the one before it left, so Off is tested on walls that really have a depth,
  // and a command that does nothing can't pass.
  const struct {
    const char* command;
    int depth;
  } cases[] = {{"QorGridAssemblySetEditDepth2", 2},
               {"QorGridAssemblySetEditDepthAll", 255},
               {"QorGridAssemblySetEditDepthOff", 0},
               {"QorGridAssemblySetEditDepth3", 3}};
  for (const auto& c : cases) {
    runCommand(c.command, {handle(walls[0]), handle(walls[1]), handle(walls[2]), ""});
    for (KyDbObjectId id : walls) {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      EXPECT_EQ(wall->assemblyImp()->editDepth(), c.depth) << c.command;
    }
  }
}

// The number is asked for after the selection. 300 and -1 are turned down and the question comes
// again, until 7 is accepted; had the command clipped 300 to its limit, the depth would be that
// limit and the later answers would be left over.
TEST_F(QorGridAssemblyCommandsTest, TypedDepthIsKeptWithinTheRangeAndACancelChangesNothing)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const std::string said =
      runCommand("QorGridAssemblySetEditDepth", {handle(id), "", "300", "-1", "7"});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->editDepth(), 7) << said;
  // Closed by hand, because the guard would otherwise live to the end of the test and the next
  // command could not open the wall to write.
  wall.close();
  // The answers end after the selection, so the depth question gets none, which the command takes
  // as a cancel. The 7 from the first run must still be there.
  runCommand("QorGridAssemblySetEditDepth", {handle(id), ""});
  KyDbOpenGuard<QorDbGridAssembly> again(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(again->assemblyImp()->editDepth(), 7);
}

// The refusal has to come before the first prompt: the wall is offered as an answer, but no
// "asked:" may appear in the output, and the depth stays at the 0 a new wall has. markNewer comes
// after addWall, which itself needs a drawing that can be edited.
TEST_F(QorGridAssemblyCommandsTest, ADrawingOfANewerReleaseIsLeftUnasked)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  markNewer();
  const std::string said = runCommand("QorGridAssemblySetEditDepth2", {handle(id), ""});
  EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->editDepth(), 0);
}

// Follows the two states a wall can be in. With a grid of its own gridDefinition() is set and
// usesStyleDefinition() is false; when it follows its style the pointer is null and the flag true.
// The second command must throw the copied grid away and not just turn the flag.
TEST_F(QorGridAssemblyCommandsTest, CopyFromStyleGivesAnOwnGridAndMakeStyleBasedTakesItBack)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    ASSERT_NE(wall->gridDefinition(), nullptr);
    EXPECT_FALSE(wall->usesStyleDefinition());
  }
  // The copy command leaves the wall selected, as the current selection shows. The next command is
  // still given the wall by hand.
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  EXPECT_EQ(selected, std::vector<KyDbObjectId>{id});
  runCommand("QorGridAssemblyMakeStyleBased", {handle(id), ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->gridDefinition(), nullptr);
  EXPECT_TRUE(wall->usesStyleDefinition());
}

// Adds an assignment twice from the same panel, to see how names, ids and the place of storage are
// chosen. Nothing merges the two, although they choose the same index.
TEST_F(QorGridAssemblyCommandsTest, TwoAddsGiveNumberedNamesAndIdsInTurnInTheCellsOwnGrid)
{
  const KyDbObjectId id = addOwnGridWall();
  std::uint16_t counter = 0;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    // The call takes an id from the wall's counter, which is why the wall is open for writing. If
    // it gives 5, the two commands that follow must use 6 and 7; an id given out twice would show
    // up as a wrong sum below.
    counter = wall->assemblyImp()->nextCellAssignmentId();
  }
  for (int i = 0; i < 2; ++i)
    runCommand("QorGridAssemblyAddCellSpecifier",
               {cellAt(id, {0, 1, 1}), "Index", "", "Infill", ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // The picked cell lies in its column's grid: the assignments go there.
  EXPECT_EQ(wall->gridDefinition()->cellAssignmentCount(), 0);
  const QorGeNestedGridDef* column = columnGrid(*wall);
  ASSERT_EQ(column->cellAssignmentCount(), 2);
  const std::string base = qorEdifexText(3778);
  // The first assignment gets the bare name; a name already taken gets a number, starting at 2 and
  // not at 1.
  EXPECT_EQ(column->cellAssignmentAt(0)->name(), base);
  EXPECT_EQ(column->cellAssignmentAt(1)->name(), base + " 2");
  EXPECT_EQ(column->cellAssignmentAt(0)->id(), counter + 1);
  EXPECT_EQ(column->cellAssignmentAt(1)->id(), counter + 2);
  const auto* chosen =
      QorIndexSpecifierExplicit::cast(column->cellAssignmentAt(0)->indexSpecifier());
  ASSERT_NE(chosen, nullptr);
  // The panel picked is {0, 1, 1}, in row 1 of its column. Accepting the offered index stores that
  // row, counted from 0, as the one entry of an explicit specifier.
  EXPECT_EQ(chosen->indices(), std::vector<std::int32_t>{1});
}

// The same point is picked for both removals. The first finds the added assignment; once that is
// gone the panel is filled by the grid's default assignment, which the second removal must refuse
// with a message of its own.
TEST_F(QorGridAssemblyCommandsTest, RemovingTheOnlyAssignmentThenAgainFallsBackToTheDefault)
{
  const KyDbObjectId id = addOwnGridWall();
  runCommand("QorGridAssemblyAddCellSpecifier", {cellAt(id, {0, 1, 1}), "Index", "", "Infill", ""});
  const std::string first =
      runCommand("QorGridAssemblyRemoveCellSpecifier", {cellAt(id, {0, 1, 1})});
  // The message carries a number inside it, so it can't be compared whole. Ten characters after
  // the first one are matched against the stored text, and the count is looked for by itself as "
  // 1 ".
  EXPECT_NE(first.find(qorEdifexText(3531).substr(1, 10)), std::string::npos) << first;
  EXPECT_NE(first.find(" 1 "), std::string::npos) << first;
  const std::string second =
      runCommand("QorGridAssemblyRemoveCellSpecifier", {cellAt(id, {0, 1, 1})});
  EXPECT_NE(second.find(qorEdifexText(4172).substr(1)), std::string::npos) << second;
}

TEST_F(QorGridAssemblyCommandsTest, TheIndexQuestionOffersThePickedPartsOwnIndexOneBased)
{
  // Rows of 1250 in 5500: five rows, the top one at index 4; four transoms,
  // the top one at path end 1003.
  const KyDbObjectId id = addOwnGridWall(5500);
  const std::string cell = runCommand("QorGridAssemblyAddCellSpecifier",
                                      {cellAt(id, {0, 0, 4}), "Index", "", "Infill", ""});
  // The prompt counts from 1 and the stored index from 0: row 4 is offered as <5>. In the same way
  // path end 1003 is transom index 3, is offered as <4>, and must come back from the specifier as
  // 3.
  EXPECT_NE(cell.find("<5>"), std::string::npos) << cell;
  const std::string edge =
      runCommand("QorGridAssemblyAddEdgeSpecifier", {edgeAt(id, {0, 0, 1003}), "Index", "", ""});
  EXPECT_NE(edge.find("<4>"), std::string::npos) << edge;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGeNestedGridDef* column = columnGrid(*wall);
  ASSERT_EQ(column->internalEdgeAssignmentCount(), 1) << edge;
  const auto* chosen =
      QorIndexSpecifierExplicit::cast(column->internalEdgeAssignmentAt(0)->indexSpecifier());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->indices(), std::vector<std::int32_t>{3});
}

// Turns the yes and no answers into flags for both kinds of specifier: location flags for panels
// and side flags for the frame. The location questions run first, last, middle, so Yes, No, Yes
// sets the first and the middle.
TEST_F(QorGridAssemblyCommandsTest, LocationAndSideAnswersGiveTheirFlags)
{
  const KyDbObjectId id = addOwnGridWall();
  runCommand("QorGridAssemblyAddCellSpecifier",
             {cellAt(id, {0, 1, 1}), "Location", "Yes", "No", "Yes", "Infill", ""});
  // Three times No leaves a specifier that would choose nothing. The column must still hold just
  // the one assignment of the run before.
  const std::string none = runCommand("QorGridAssemblyAddCellSpecifier",
                                      {cellAt(id, {0, 1, 1}), "Location", "No", "No", "No"});
  // A piece of the frame: a boundary edge of the top grid, chosen by side.
  runCommand("QorGridAssemblyAddEdgeSpecifier", {edgeAt(id, {0, 0}), "Yes", "No", "Yes", "No", ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGeNestedGridDef* column = columnGrid(*wall);
  ASSERT_EQ(column->cellAssignmentCount(), 1) << none;
  const auto* location =
      QorIndexSpecifierLocation::cast(column->cellAssignmentAt(0)->indexSpecifier());
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->flags(),
            QorIndexSpecifierLocation::kFirst | QorIndexSpecifierLocation::kMiddle);
  ASSERT_EQ(wall->gridDefinition()->boundaryEdgeAssignmentCount(), 1);
  const auto* sides = QorIndexSpecifierBoundaryEdge::cast(
      wall->gridDefinition()->boundaryEdgeAssignmentAt(0)->indexSpecifier());
  ASSERT_NE(sides, nullptr);
  // Yes was given to the first and third side questions, which own the values 1 and 2; the second
  // and fourth own 4 and 8. The sum is therefore 3 and not the 1 + 4 that the order of the
  // questions suggests.
  EXPECT_EQ(sides->sides(), 1 + 2);
}

// Fills two panels with a nested grid each. Both need a boundary member made for such grids, and
// the second run must find the one the first run added and not add another.
TEST_F(QorGridAssemblyCommandsTest, ANestedGridGetsFreshIdsAndItsOwnBoundaryMemberOnce)
{
  const KyDbObjectId id = addOwnGridWall();
  std::string said;
  for (const QorGeNgPath& cell : {QorGeNgPath{0, 1, 1}, QorGeNgPath{0, 1, 2}})
    said +=
        runCommand("QorGridAssemblyAddCellSpecifier", {cellAt(id, cell), "Index", "", "Grid", "2"});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGaComponentSet& set = *wall->componentSet();
  // One boundary member came with the style and one was made by the first run. A third would mean
  // that the second run had not recognised it.
  ASSERT_EQ(set.boundaryEdgeCount(), 2) << said;
  EXPECT_EQ(set.boundaryEdgeAt(1)->depth(), 2.0);
  EXPECT_EQ(set.boundaryEdgeAt(1)->offsetX(), -1.0);
  const QorGeNestedGridDef* column = columnGrid(*wall);
  ASSERT_EQ(column->cellAssignmentCount(), 2) << said;
  const QorGeNestedGridDef* made = column->cellAssignmentAt(0)->nestedGrid();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->divisionId(), set.divisionAt(1)->id());
  EXPECT_EQ(made->defaultBoundaryEdgeAssignment()->edgeDefId(), set.boundaryEdgeAt(1)->id());
  // The assignments inside the new grid need ids that are set and differ from each other. An id of
  // 0 would leave nothing to name an assignment by, as the division overrides further down do with
  // such a key.
  EXPECT_NE(made->defaultCellAssignment()->id(), 0);
  EXPECT_NE(made->defaultBoundaryEdgeAssignment()->id(),
            made->defaultInternalEdgeAssignment()->id());
}

// The specifier question is answered and the contents question is not. Comparing the whole drawing
// text catches more than a stray assignment: an id counter that had moved on, or a half-built
// component, would change it as well.
TEST_F(QorGridAssemblyCommandsTest, ACancelledContentsQuestionLeavesTheCountersAndTheGrid)
{
  const KyDbObjectId id = addOwnGridWall();
  const std::string before = drawnDxf();
  runCommand("QorGridAssemblyAddCellSpecifier", {cellAt(id, {0, 1, 1}), "Index", ""});
  EXPECT_TRUE(drawnDxf() == before);
}

// Calls the builder directly, with no command and no prompt, to pin down what a new grid starts
// with. Division, infill and both edge members are the first of the set, so the set must hold at
// least one of each.
TEST_F(QorGridAssemblyCommandsTest, ANewNestedGridTakesTheFirstComponentsAndAnOpenBoundary)
{
  const KyDbObjectId id = addOwnGridWall();
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGaComponentSet& set = *wall->componentSet();
  const std::unique_ptr<QorGeNestedGridDef> grid = qorCreateNestedGridDef(set);
  EXPECT_EQ(grid->defaultCellAssignment()->infillId(), set.infillAt(0)->id());
  EXPECT_EQ(grid->defaultCellAssignment()->nestedGrid(), nullptr);
  const QorGeNgEdgeAssignment* boundary = grid->defaultBoundaryEdgeAssignment();
  EXPECT_EQ(boundary->edgeDefId(), set.boundaryEdgeAt(0)->id());
  const auto* sides = QorIndexSpecifierBoundaryEdge::cast(boundary->indexSpecifier());
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides->sides(), 0); // no side of the new grid is framed until asked
  const QorGeNgEdgeAssignment* internal = grid->defaultInternalEdgeAssignment();
  EXPECT_EQ(internal->edgeDefId(), set.internalEdgeAt(0)->id());
  // The internal edges start without a specifier, while the boundary has one that names no side. A
  // maintainer must keep the two apart: an empty choice of sides is not the same as no choice at
  // all.
  EXPECT_EQ(internal->indexSpecifier(), nullptr);
  EXPECT_EQ(grid->divisionId(), set.divisionAt(0)->id());
}

// Tests the question on assignments that belong to no wall. The wall is open for reading just to
// supply the component set, so whatever the question changes must go into the assignment passed
// in.
TEST_F(QorGridAssemblyCommandsTest, TheContentsQuestionOffersWhatTheCellHoldsAndKeepsAGridOnNo)
{
  const KyDbObjectId id = addOwnGridWall();
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGaComponentSet& set = *wall->componentSet();
  ASSERT_GE(set.divisionCount(), 2);
  // Runs the question once with its own script of answers, which ends with the lambda. The result
  // is true when the user refused or broke off and false when a content was chosen; `reported` is
  // set to the grid whose settings were asked for and is left alone otherwise.
  const auto ask = [&](QorGeNgCellAssignment& cell, std::deque<std::string> answers,
                       QorGeNestedGridDef*& reported) {
    QorPromptTestInput input(std::move(answers));
    return qorChooseCellContents(cell, *wall, reported);
  };
  // Enter twice: an infill cell keeps an infill, the first one.
  QorGeNgCellAssignment filled;
  filled.setInfillId(set.infillAt(0)->id());
  QorGeNestedGridDef* reported = nullptr;
  EXPECT_FALSE(ask(filled, {"", ""}, reported)) << mOutput.take();
  EXPECT_EQ(filled.nestedGrid(), nullptr);
  EXPECT_EQ(filled.infillId(), set.infillAt(0)->id());
  EXPECT_EQ(reported, nullptr);
  // Enter on a cell with a grid keeps that grid and changes only its division.
  QorGeNgCellAssignment gridded;
  // The assignment takes over the new grid. `held` is a plain pointer to it and stays good only
  // while the assignment keeps that same grid, which is just what the comparisons below establish:
  // same object, not an equal copy.
  gridded.setNestedGrid(qorCreateNestedGridDef(set));
  QorGeNestedGridDef* held = gridded.nestedGrid();
  EXPECT_FALSE(ask(gridded, {"", "2"}, reported)) << mOutput.take();
  EXPECT_EQ(reported, held);
  EXPECT_EQ(gridded.nestedGrid(), held);
  EXPECT_EQ(held->divisionId(), set.divisionAt(1)->id());
  // An infill for a cell with a grid, refused at the question: the grid stays.
  reported = nullptr;
  EXPECT_TRUE(ask(gridded, {"Infill", "No"}, reported)) << mOutput.take();
  EXPECT_EQ(gridded.nestedGrid(), held);
  EXPECT_EQ(reported, nullptr);
}

// Three pairs of picks that can't be merged, each with its own message. The walls have different
// baselines, so a pick on the second can't fall on the first.
TEST_F(QorGridAssemblyCommandsTest, PartsThatAreNotCellsOrOfTwoObjectsAreRefusedBeforeOpening)
{
  const KyDbObjectId wall = addOwnGridWall();
  const KyDbObjectId other = addWall("0,5000", "6000,5000");
  const std::string before = drawnDxf();
  const struct {
    const char* name;
    std::string first, second;
    // The points are worked out while this table is built, before any command has run, and they
    // stay right since no case may change the layout.
    unsigned message;
  } cases[] = {
      {"same cell", cellAt(wall, {0, 0, 0}), cellAt(wall, {0, 0, 0}), 4170},
      {"two objects", cellAt(wall, {0, 0, 0}), cellAt(other, {0, 0, 0}), 4171},
      {"an edge second", cellAt(wall, {0, 0, 0}), edgeAt(wall, {0, 0, 1000}), 4179},
  };
  for (const auto& c : cases) {
    const std::string said = runCommand("QorGridAssemblyMergeCells", {c.first, c.second});
    EXPECT_NE(said.find(qorEdifexText(c.message).substr(1)), std::string::npos) << c.name << said;
    EXPECT_TRUE(drawnDxf() == before) << c.name;
  }
}

// Picks the bottom panels of the first and the third column, with the second column between them.
// The points are computed once, which is allowed because the panels stay as they were after the
// first merge.
TEST_F(QorGridAssemblyCommandsTest, MergesRecordBothPathsEachTime)
{
  // Cells apart, which the layout leaves as they are: picked twice alike.
  const KyDbObjectId id = addOwnGridWall();
  const std::string first = cellAt(id, {0, 0, 0}), second = cellAt(id, {0, 2, 0});
  for (int i = 0; i < 2; ++i)
    runCommand("QorGridAssemblyMergeCells", {first, second});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // The same pair given twice is stored twice: a merge is recorded as it was picked and not
  // compared with those before it.
  ASSERT_EQ(wall->assemblyImp()->cellMergeCount(), 2);
  const QorGeNgCellMergeData* merge = wall->assemblyImp()->cellMergeAt(0);
  // First and second path keep the order of the picks and are not sorted.
  EXPECT_EQ(merge->firstCellPath(), (QorGeNgPath{0, 0, 0}));
  EXPECT_EQ(merge->secondCellPath(), (QorGeNgPath{0, 2, 0}));
}

// Groups each command in one undo step and checks that a single undo gives the drawing text back.
// The pick points are computed at the top and serve all the cases, because each case ends with the
// layout it began with.
TEST_F(QorGridAssemblyCommandsTest, EachCommandIsOneUndoStep)
{
  const KyDbObjectId id = addOwnGridWall();
  const std::deque<std::string> merge = {cellAt(id, {0, 0, 0}), cellAt(id, {0, 1, 0})};
  const std::deque<std::string> add = {cellAt(id, {0, 1, 1}), "Index", "", "Infill", ""};
  const struct {
    const char* command;
    std::deque<std::string> answers;
  } cases[] = {{"QorGridAssemblyMergeCells", merge},
               {"QorGridAssemblyAddCellSpecifier", add},
               {"QorGridAssemblySetEditDepth2", {handle(id), ""}}};
  KyDbUndoController& undo = *drawing()->undoController();
  for (const auto& c : cases) {
    const std::string before = drawnDxf();
    undo.beginGroup();
    runCommand(c.command, c.answers);
    undo.endGroup();
    // Shows that the command did change the drawing. Without this a command that refused would
    // leave nothing to take back, and the comparison after the undo would say nothing.
    ASSERT_NE(dxf(), before) << c.command;
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    // Drawn again before comparing, because the undo can leave extents that are brought up to date
    // by the next draw.
    EXPECT_TRUE(drawnDxf() == before) << c.command;
  }
}

// Three runs on one wall: all questions answered No, a real addition, and the same line offered
// again. Handles in one list are the objects that get the interference, and those in the next list
// are the objects that cause it.
TEST_F(QorGridAssemblyCommandsTest, InterferencesTakeTheThreeFlagsAndLeaveCurtainWallsOut)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const KyDbObjectId other = addWall("0,5000", "6000,5000");
  // The line runs through the wall's plane: at x 3000 it goes from y -500 to y 500 while it climbs
  // to 3000, so it meets the wall at half height, 1500.
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(3000, -500, 0), KyGePoint3d(3000, 500, 3000)));
  const std::string none = runCommand("QorGridAssemblyInterferenceAdd",
                                      {handle(id), "", handle(line), "", "No", "No", "No"});
  const std::string first =
      runCommand("QorGridAssemblyInterferenceAdd",
                 {handle(id), "", handle(line), handle(other), "", "Yes", "No", "Yes"});
  const std::string second =
      runCommand("QorGridAssemblyInterferenceAdd", {handle(id), "", handle(line), "", "", "", ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // One entry is left from all three runs. The curtain wall offered beside the line was dropped,
  // the run with three times No added nothing, and the repeated line was not entered again and
  // kept the flags of its first entry.
  ASSERT_EQ(wall->assemblyImp()->interferenceCount(), 1);
  EXPECT_EQ(wall->assemblyImp()->interferenceAt(0)->flags(), 1 | 4);
  // With no flag chosen the command ends without a count. That differs from the last run, which
  // did reach its end and reports 0.
  EXPECT_EQ(none.find("interferences added"), std::string::npos) << none;
  EXPECT_NE(first.find("\n1 interferences added"), std::string::npos) << first;
  EXPECT_NE(second.find("\n0 interferences added"), std::string::npos) << second;
}

// Sets one flag at a time. Yes, No, Yes in the test before would give the same 5 if the first and
// third questions were exchanged; here such a mix-up changes the value.
TEST_F(QorGridAssemblyCommandsTest, EachInterferenceQuestionGivesItsOwnFlag)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int flags;
  } cases[] = {{"only the first", {"Yes", "No", "No"}, 1},
               {"only the second", {"No", "Yes", "No"}, 2},
               {"only the third", {"No", "No", "Yes"}, 4}};
  for (const auto& c : cases) {
    const KyDbObjectId id = addWall("0,0", "6000,0");
    const KyDbObjectId line =
        add(std::make_unique<KyDbLine>(KyGePoint3d(3000, -500, 0), KyGePoint3d(3000, 500, 3000)));
    // Selection of the wall, its end, selection of the line and its end come first, and the three
    // yes or no answers are joined on behind them in question order.
    std::deque<std::string> answers = {handle(id), "", handle(line), ""};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    const std::string said = runCommand("QorGridAssemblyInterferenceAdd", answers);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(wall->assemblyImp()->interferenceCount(), 1) << c.name << said;
    EXPECT_EQ(wall->assemblyImp()->interferenceAt(0)->flags(), c.flags) << c.name;
  }
}

// The end of the first wall and the start of the second meet at 6000,0. Those two ends get an
// angle; the two far ends must have none, which the functions report by returning false.
TEST_F(QorGridAssemblyCommandsTest, MitersGoToTheEndsThatMeetAlongTheBisector)
{
  const KyDbObjectId first = addWall("0,0", "6000,0");
  const KyDbObjectId second = addWall("6000,0", "6000,4000");
  const std::string said =
      runCommand("QorGridAssemblySetMiterAngles", {handle(first), handle(second)});
  KyDbOpenGuard<QorDbGridAssembly> one(first, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbGridAssembly> two(second, KyDbOpenMode::eForRead);
  double a1 = 0.0, a2 = 0.0, unused = 0.0;
  EXPECT_TRUE(one->assemblyImp()->endMiterAngle(a1)) << said;
  EXPECT_FALSE(one->assemblyImp()->startMiterAngle(unused));
  EXPECT_TRUE(two->assemblyImp()->startMiterAngle(a2)) << said;
  EXPECT_FALSE(two->assemblyImp()->endMiterAngle(unused));
  // A right corner: each end cut at half a right angle to its perpendicular.
  EXPECT_NEAR(std::fmod(a1, std::numbers::pi / 2), std::numbers::pi / 4, 1e-9);
  EXPECT_NEAR(std::fmod(a2, std::numbers::pi / 2), std::numbers::pi / 4, 1e-9);
}

// At a joint in a straight run the bisector is square to both walls, which is the cut an end has
// anyway, so no angle is stored. Naming one wall twice is another matter and is answered with a
// message.
TEST_F(QorGridAssemblyCommandsTest, WallsInLineGetNoMiterAndTheSameWallTwiceIsRefused)
{
  const KyDbObjectId first = addWall("0,0", "6000,0");
  const KyDbObjectId second = addWall("6000,0", "12000,0");
  const std::string said =
      runCommand("QorGridAssemblySetMiterAngles", {handle(first), handle(second)});
  const std::string twice =
      runCommand("QorGridAssemblySetMiterAngles", {handle(first), handle(first)});
  KyDbOpenGuard<QorDbGridAssembly> one(first, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbGridAssembly> two(second, KyDbOpenMode::eForRead);
  double angle = 0.0;
  EXPECT_FALSE(one->assemblyImp()->endMiterAngle(angle)) << said << angle;
  EXPECT_FALSE(two->assemblyImp()->startMiterAngle(angle)) << said << angle;
  EXPECT_NE(twice.find(qorEdifexText(4185).substr(1)), std::string::npos) << twice;
}

// Puts three kinds of data on one wall, then writes and reads it in each format. The merge comes
// first, while both panels are still separate cells that can be picked.
TEST_F(QorGridAssemblyCommandsTest, MergesDepthAndMitersComeBackFromQdfAndDxf)
{
  const KyDbObjectId first = addOwnGridWall();
  const KyDbObjectId second = addWall("6000,0", "6000,4000");
  runCommand("QorGridAssemblyMergeCells", {cellAt(first, {0, 0, 0}), cellAt(first, {0, 1, 0})});
  runCommand("QorGridAssemblySetEditDepth3", {handle(first), ""});
  runCommand("QorGridAssemblySetMiterAngles", {handle(first), handle(second)});
  for (const char* kind : {".qdf", ".dxf"}) {
    // The process id in the name keeps test runs that go on at the same time from overwriting each
    // other's file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("qor-ga-commands-" + std::to_string(getpid()) + kind))
                                 .string();
    ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
    KyDbDatabase copy(false);
    ASSERT_EQ(copy.readDrawingFile(file), Kymo::eOk) << kind;
    std::filesystem::remove(file);
    KyDbObjectId id;
    // An object id belongs to one open database, whereas the handle is stored in the file. The
    // wall in the copy is therefore looked up by the handle of the original.
    ASSERT_EQ(copy.getKyDbObjectId(id, first.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall) << kind;
    EXPECT_EQ(wall->assemblyImp()->cellMergeCount(), 1) << kind;
    EXPECT_EQ(wall->assemblyImp()->editDepth(), 3) << kind;
    double angle = 0.0;
    EXPECT_TRUE(wall->assemblyImp()->endMiterAngle(angle)) << kind;
  }
}

// Compares the menus of a wall that follows its style at depth 0 and of one with its own grid at
// depth 3. The item numbers are those listed with their commands in kGaMenuItemCases.
TEST_F(QorGridAssemblyCommandsTest, TheMenuFollowsTheGridAndTheDepth)
{
  const KyDbObjectId styled = addWall("0,0", "6000,0");
  const KyDbObjectId own = addOwnGridWall();
  QorUiCmdGridAssembly* group = nullptr;
  // The assignment inside the condition is on purpose: a failed cast puts null back into `group`,
  // so after a loop without a match it is null and not some earlier candidate.
  for (const auto& candidate : qorEdifexApp()->commandGroups())
    if ((group = dynamic_cast<QorUiCmdGridAssembly*>(candidate.get())))
      break;
  ASSERT_NE(group, nullptr);
  const auto hasItem = [](const QorUiMenu& menu, unsigned id) {
    return std::ranges::any_of(menu.items(), [id](const auto& item) { return item.id == id; });
  };
  const auto styledMenu = group->getContextMenu(QorDbCurtainWallLayout::desc(), {styled});
  ASSERT_NE(styledMenu, nullptr);
  // For the styled wall: copying the style's grid and switching all depths on are offered; adding
  // a cell assignment, switching the depth off and restoring linework are not, as it has no own
  // grid, no depth and no custom grid.
  EXPECT_TRUE(hasItem(*styledMenu, 2524));
  EXPECT_FALSE(hasItem(*styledMenu, 2521));
  EXPECT_TRUE(hasItem(*styledMenu, 2540));
  EXPECT_FALSE(hasItem(*styledMenu, 2541));
  EXPECT_FALSE(hasItem(*styledMenu, 2534));
  runCommand("QorGridAssemblySetEditDepth3", {handle(own), ""});
  const auto ownMenu = group->getContextMenu(QorDbCurtainWallLayout::desc(), {own});
  ASSERT_NE(ownMenu, nullptr);
  EXPECT_TRUE(hasItem(*ownMenu, 2521));
  EXPECT_TRUE(hasItem(*ownMenu, 2541));
  EXPECT_FALSE(hasItem(*ownMenu, 2540));
  // Each of the two walls gets a menu by itself, but together they get none.
  EXPECT_EQ(group->getContextMenu(QorDbCurtainWallLayout::desc(), {own, styled}), nullptr);
}

} // namespace

namespace {

using Segment = std::pair<KyGePoint3d, KyGePoint3d>;

// A restored line may run from either end, so the direction is ignored. Points are compared with
// the library's default tolerance.
bool sameSegment(const Segment& a, const Segment& b)
{
  return (a.first.isEqualTo(b.first) && a.second.isEqualTo(b.second)) ||
         (a.first.isEqualTo(b.second) && a.second.isEqualTo(b.first));
}

// Takes nine drawn lines through the whole round: lines to custom grid, grid to wall, wall back to
// lines. The diagonal splits the first rectangle into two triangles and the second rectangle is a
// cell as it stands, which makes three cells.
TEST_F(QorGridAssemblyCommandsTest, ASketchBecomesACustomGridWhoseLineworkComesBackAsDrawn)
{
  // Two rectangles standing in the XZ plane and a diagonal across the first.
  const std::vector<Segment> sketch = {
      {{0, 0, 0}, {2000, 0, 0}},          {{2000, 0, 0}, {2000, 0, 3000}},
      {{2000, 0, 3000}, {0, 0, 3000}},    {{0, 0, 3000}, {0, 0, 0}},
      {{2500, 0, 0}, {4500, 0, 0}},       {{4500, 0, 0}, {4500, 0, 3000}},
      {{4500, 0, 3000}, {2500, 0, 3000}}, {{2500, 0, 3000}, {2500, 0, 0}},
      {{0, 0, 0}, {2000, 0, 3000}}};
  std::deque<std::string> answers;
  for (const Segment& s : sketch)
    answers.push_back(handle(add(std::make_unique<KyDbLine>(s.first, s.second))));
  // After the nine lines: the end of the selection, no baseline, and No to erasing the sketch. The
  // sketch has to stay, because the loop below counts its lines.
  answers.insert(answers.end(), {"", "", "No"});
  KyGeLineSeg3d baseline;
  KyGeVector3d up;
  double width = 0.0, height = 0.0;
  bool noBaseline = false;
  std::unique_ptr<QorGeCustomGrid> grid;
  {
    QorPromptTestInput input(answers);
    grid = qorGaGridFromLinework(baseline, up, width, height, noBaseline, false);
  }
  ASSERT_NE(grid, nullptr) << mOutput.take();
  EXPECT_TRUE(noBaseline);
  // The gap from 2000 to 2500 between the rectangles is part of the width: the grid spans the
  // whole sketch, from 0 to 4500.
  EXPECT_NEAR(width, 4500, 1e-6);
  EXPECT_NEAR(height, 3000, 1e-6);
  EXPECT_TRUE(up.isCodirectionalTo(KyGeVector3d::kZAxis)) << up.x << " " << up.y << " " << up.z;
  EXPECT_EQ(grid->cellCount(), 3);
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(drawing());
  // The wall takes the grid over, so `grid` is empty from here on. The baseline is set afterwards
  // from the start and width that the conversion reported, which puts the grid back where the
  // sketch stood.
  qorGaSetUpFromLinework(*wall, std::move(grid));
  ASSERT_EQ(wall->setBaseline(baseline.startPoint(),
                              baseline.startPoint() + KyGeVector3d(width, 0, 0),
                              KyGeVector3d::kZAxis),
            Kymo::eOk);
  const KyDbObjectId id = add(std::move(wall));
  const std::size_t before = lineworkCount();
  runCommand("GridAssemblyRestoreCustomLinework", {handle(id)});
  std::vector<Segment> restored;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  std::size_t index = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbLine> line(it.objectId(), KyDbOpenMode::eForRead);
        line && index++ >= sketch.size())
      restored.emplace_back(line->startPoint(), line->endPoint());
  EXPECT_EQ(lineworkCount(), before + sketch.size());
  ASSERT_EQ(restored.size(), sketch.size());
  // Compared pair by pair, so the segments must come back in the order they were drawn and not
  // just as the same set.
  for (std::size_t i = 0; i < sketch.size(); ++i)
    EXPECT_TRUE(sameSegment(restored[i], sketch[i]))
        << i << ": " << restored[i].first.x << "," << restored[i].first.z << " "
        << restored[i].second.x << "," << restored[i].second.z;
}

// The wall runs from 1000,500, away from the drawing's origin, so linework that was left in grid
// coordinates would be found in the wrong place. The custom grid is stored in the style alone, and
// the command has to fetch it from there.
TEST_F(QorGridAssemblyCommandsTest, TheStylesCustomGridComesBackWithItsArcInTheWallsPlace)
{
  // A base line, an arch over it and a round window, given to the style the wall follows.
  auto grid = std::make_unique<QorGeCustomGrid>();
  grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(2000, 0))));
  // Given by three points, this arc is a half circle: 2000,0 and 0,0 are its ends and 1000,1000
  // its top, all 1000 away from 1000,0. That is where the centre and the radius checked below come
  // from.
  grid->addSegment(std::make_unique<QorGeCustomGridSegment>(std::make_unique<KyGeCircArc2d>(
      KyGePoint2d(2000, 0), KyGePoint2d(1000, 1000), KyGePoint2d(0, 0))));
  grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
      std::make_unique<KyGeCircArc2d>(KyGePoint2d(1000, 500), 200.0)));
  auto definition = std::make_unique<QorGeCustomAssemblyDef>();
  ASSERT_EQ(definition->setCustomGrid(std::move(grid)), Kymo::eOk);
  const KyDbObjectId id = addWall("1000,500", "7000,500");
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // Makes sure that the wall has no grid of its own. If it had one, the style's grid would not
    // be in force and the test would read the wrong source.
    ASSERT_EQ(wall->gridDefinition(), nullptr);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setGridDefinition(std::move(definition)), Kymo::eOk);
  }
  KyCmColor green;
  green.setColorIndex(3);
  // Set before the command, because the colour for new entities is read when they are made. A
  // colour other than the default shows that the restored entities take it.
  drawing()->setCecolor(green);
  const std::string said = runCommand("GridAssemblyRestoreCustomLinework", {handle(id)});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const Segment base{onWall(*wall, 0, 0), onWall(*wall, 2000, 0)};
  std::vector<Segment> lines, arcs;
  int circles = 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    KyGePoint3d start, end;
    // An arc must not be counted as the round window, so a circle is accepted here only if it
    // can't be cast to an arc as well. Arcs go on to the branch below.
    if (const auto* circle = KyDbCircle::cast(entity.get()); circle && !KyDbArc::cast(circle)) {
      ++circles;
      EXPECT_TRUE(circle->center().isEqualTo(onWall(*wall, 1000, 500), KyGeTol(1e-6, 1e-6)));
      EXPECT_NEAR(circle->radius(), 200, 1e-6);
      continue;
    }
    // The wall itself is in the same space and is passed over here.
    if (!KyDbLine::cast(entity.get()) && !KyDbArc::cast(entity.get()))
      continue;
    const auto* curve = KyDbCurve::cast(entity.get());
    ASSERT_NE(curve, nullptr);
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    EXPECT_EQ(entity->colorIndex(), 3) << "the drawing's colour for new entities";
    if (const auto* arc = KyDbArc::cast(entity.get())) {
      EXPECT_TRUE(arc->center().isEqualTo(onWall(*wall, 1000, 0), KyGeTol(1e-6, 1e-6)));
      EXPECT_NEAR(arc->radius(), 1000, 1e-6);
      arcs.emplace_back(start, end);
    } else {
      lines.emplace_back(start, end);
    }
  }
  ASSERT_EQ(lines.size(), 1u) << said;
  ASSERT_EQ(arcs.size(), 1u) << said;
  EXPECT_EQ(circles, 1) << "a closed arc comes back as a circle";
  EXPECT_TRUE(sameSegment(lines[0], base));
  EXPECT_TRUE(sameSegment(arcs[0], base)) << "an arch from end to end of the base line";
}

// Two refusals, each told by its message. Three level lines one above the other enclose no cell,
// so no grid can be made of them; and a wall whose own grid is a nested one has no sketch to give
// back.
TEST_F(QorGridAssemblyCommandsTest, ParallelLinesMakeNoGridAndANestedGridNoLinework)
{
  std::deque<std::string> answers;
  for (double z : {0.0, 1000.0, 2000.0})
    answers.push_back(
        handle(add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, z), KyGePoint3d(3000, 0, z)))));
  // The selection ends and no baseline is given. There is no answer for the question about
  // erasing, since the conversion gives up before it gets there.
  answers.insert(answers.end(), {"", ""});
  KyGeLineSeg3d baseline;
  KyGeVector3d up;
  double width = 0.0, height = 0.0;
  bool noBaseline = false;
  {
    QorPromptTestInput input(answers);
    EXPECT_EQ(qorGaGridFromLinework(baseline, up, width, height, noBaseline, false), nullptr);
  }
  EXPECT_NE(mOutput.take().find(qorEdifexText(4194).substr(1)), std::string::npos);
  const KyDbObjectId wall = addOwnGridWall();
  const std::string said = runCommand("GridAssemblyRestoreCustomLinework", {handle(wall)});
  EXPECT_NE(said.find(qorEdifexText(4308).substr(1)), std::string::npos) << said;
}

// A curtain-wall unit or window assembly starts at its picked baseline's
// start; a curtain wall, and any sketch without a baseline, at the corner of
// the sketch itself.
TEST_F(QorGridAssemblyCommandsTest, OnlyAPickedBaselineAnchorsTheGridAtItsStart)
{
  // A line along the foot that reaches 1000 left of the sketch: it can serve
  // as the baseline and it holds the drawing's lowest corner.
  const KyDbObjectId foot =
      add(std::make_unique<KyDbLine>(KyGePoint3d(-1000, 0, 0), KyGePoint3d(6000, 0, 0)));
  // A rectangle 2000 wide and 3000 high standing in the XZ plane.
  const KyGePoint3d corners[] = {{0, 0, 0}, {2000, 0, 0}, {2000, 0, 3000}, {0, 0, 3000}};
  std::deque<std::string> sketch;
  for (int i = 0; i < 4; ++i)
    sketch.push_back(handle(add(std::make_unique<KyDbLine>(corners[i], corners[(i + 1) % 4]))));
  struct Case {
    const char* name;
    bool pickBaseline, anchor;
    // Width is the distance from the start of the grid to the right side of the sketch at 2000.
    // Anchored at the baseline's start that is 2000 - (-1000) = 3000; in the other cases the grid
    // starts at 0 and the width is 2000.
    double width;
    KyGePoint3d start;
  };
  const Case cases[] = {
      {"a wall without a baseline", false, false, 2000, {0, 0, 0}},
      {"a unit without a baseline", false, true, 2000, {0, 0, 0}},
      {"a wall on a picked baseline", true, false, 2000, {0, 0, 0}},
      {"a unit on a picked baseline", true, true, 3000, {-1000, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers = sketch;
    // The point -500,0,0 lies on the foot line but left of the rectangle, so it can't hit a line
    // of the sketch. No at the end keeps the sketch, which the next case uses again.
    answers.insert(answers.end(), {"", c.pickBaseline ? "-500,0,0" : "", "No"});
    KyGeLineSeg3d baseline;
    KyGeVector3d up;
    double width = 0.0, height = 0.0;
    bool noBaseline = false;
    std::unique_ptr<QorGeCustomGrid> grid;
    {
      QorPromptTestInput input(answers);
      grid = qorGaGridFromLinework(baseline, up, width, height, noBaseline, c.anchor);
    }
    ASSERT_NE(grid, nullptr) << mOutput.take();
    EXPECT_EQ(noBaseline, !c.pickBaseline);
    EXPECT_NEAR(width, c.width, 1e-6);
    EXPECT_NEAR(height, 3000, 1e-6);
    EXPECT_TRUE(up.isCodirectionalTo(KyGeVector3d::kZAxis)) << up.x << " " << up.y << " " << up.z;
    const KyGePoint3d start = baseline.startPoint();
    EXPECT_TRUE(start.isEqualTo(c.start, KyGeTol(1e-6, 1e-6)))
        << start.x << "," << start.y << "," << start.z;
  }
}

// The baseline is the picked segment of a polyline; a yes to the last
// question erases the whole sketch, a point that gave no curve too, and
// leaves the baseline.
TEST_F(QorGridAssemblyCommandsTest, APolylinesPickedSegmentIsTheBaselineAndYesErasesTheSketch)
{
  // In plan: a first segment slanting up to (-1000, 0), then along the foot.
  auto polyline = std::make_unique<KyDbPolyline>();
  // The pick at -500,0 lies on the second segment, from -1000,0 to 6000,0. Taking the polyline's
  // own start and first direction would give 0,-1000 and a slant, so the checks on start and
  // direction tell the two apart.
  const KyGePoint2d vertices[] = {{0, -1000}, {-1000, 0}, {6000, 0}};
  for (unsigned i = 0; i < 3; ++i)
    ASSERT_EQ(polyline->addVertexAt(i, vertices[i]), Kymo::eOk);
  const KyDbObjectId foot = add(std::move(polyline));
  const KyGePoint3d corners[] = {{0, 0, 0}, {2000, 0, 0}, {2000, 0, 3000}, {0, 0, 3000}};
  std::vector<KyDbObjectId> sketch;
  for (int i = 0; i < 4; ++i)
    sketch.push_back(add(std::make_unique<KyDbLine>(corners[i], corners[(i + 1) % 4])));
  // A point object is no curve and adds nothing to the grid, but it was selected with the rest. It
  // is here to show that erasing goes by the selection and not by what was used.
  sketch.push_back(add(std::make_unique<KyDbPoint>(KyGePoint3d(1000, 0, 1500))));
  std::deque<std::string> answers;
  for (KyDbObjectId id : sketch)
    answers.push_back(handle(id));
  answers.insert(answers.end(), {"", "-500,0,0", "Yes"});
  KyGeLineSeg3d baseline;
  KyGeVector3d up;
  double width = 0.0, height = 0.0;
  // Starts as true so that the function has to write false into it. A value left untouched would
  // fail.
  bool noBaseline = true;
  std::unique_ptr<QorGeCustomGrid> grid;
  {
    QorPromptTestInput input(answers);
    grid = qorGaGridFromLinework(baseline, up, width, height, noBaseline, true);
  }
  ASSERT_NE(grid, nullptr) << mOutput.take();
  EXPECT_FALSE(noBaseline);
  EXPECT_TRUE(baseline.startPoint().isEqualTo({-1000, 0, 0}, KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(baseline.direction().isCodirectionalTo(KyGeVector3d::kXAxis));
  // From the baseline's start at -1000 to the right side of the rectangle at 2000.
  EXPECT_NEAR(width, 3000, 1e-6);
  EXPECT_NEAR(height, 3000, 1e-6);
  for (KyDbObjectId id : sketch)
    EXPECT_TRUE(id.isErased()) << handle(id);
  EXPECT_FALSE(foot.isErased());
}

// Checks which members a wall gets when its custom grid comes from linework: the edge members the
// style uses for its own grid, and an infill even though the style names none.
TEST_F(QorGridAssemblyCommandsTest, ASetUpFromLineworkFramesTheCustomGridWithTheStylesMembers)
{
  auto grid = std::make_unique<QorGeCustomGrid>();
  const KyGePoint2d corners[] = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
  for (int i = 0; i < 4; ++i)
    grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(corners[i], corners[(i + 1) % 4])));
  grid->rebuild();
  // Kept to compare addresses after the grid has been handed over. The wall must hold this very
  // grid and not a copy. The wall owns it then, so the pointer is good for as long as the wall
  // keeps it.
  const QorGeCustomGrid* held = grid.get();
  // A new wall of the standard style, as the conversion commands make it.
  KyDbObjectId standard;
  {
    // A wall is drawn just to learn the id of the standard style. Its guard closes with the block,
    // and only the id is used further on.
    KyDbOpenGuard<QorDbGridAssembly> drawn(addWall("0,-5000", "3000,-5000"),
                                           KyDbOpenMode::eForRead);
    ASSERT_TRUE(drawn);
    standard = drawn->styleId();
  }
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(drawing());
  // The style has to be set before the grid is handed over, because the set-up reads the members
  // of the style the wall has at that moment.
  ASSERT_EQ(wall->setStyleId(standard), Kymo::eOk);
  qorGaSetUpFromLinework(*wall, std::move(grid));
  EXPECT_FALSE(wall->usesStyleDefinition()) << "the wall keeps a grid of its own";
  const auto* custom = QorGeCustomAssemblyDef::cast(wall->gridDefinition());
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->customGrid(), held);
  // The members the wall's style gives its own grid.
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  const QorGeGridAssemblyDef* styleGrid = style->gridDefinition();
  ASSERT_NE(styleGrid, nullptr);
  const QorGeNgCellAssignment* cell = custom->defaultCellAssignment();
  const QorGeNgEdgeAssignment* boundary = custom->defaultBoundaryEdgeAssignment();
  const QorGeNgEdgeAssignment* internal = custom->defaultInternalEdgeAssignment();
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(boundary, nullptr);
  ASSERT_NE(internal, nullptr);
  // The standard style's cells name no infill: the wall's first infill fills them.
  ASSERT_EQ(styleGrid->defaultCellAssignment()->infillId(), 0);
  ASSERT_NE(wall->componentSet(), nullptr);
  ASSERT_NE(wall->componentSet()->infillAt(0), nullptr);
  EXPECT_EQ(cell->infillId(), wall->componentSet()->infillAt(0)->id());
  EXPECT_EQ(boundary->edgeDefId(), styleGrid->defaultBoundaryEdgeAssignment()->edgeDefId());
  EXPECT_EQ(internal->edgeDefId(), styleGrid->defaultInternalEdgeAssignment()->edgeDefId());
  // The boundary member frames every side: top, start, bottom and end.
  const auto* sides = QorIndexSpecifierBoundaryEdge::cast(boundary->indexSpecifier());
  ASSERT_NE(sides, nullptr);
  EXPECT_TRUE(sides->isTop());
  EXPECT_TRUE(sides->isStartSide());
  EXPECT_TRUE(sides->isBottom());
  EXPECT_TRUE(sides->isEndSide());
  EXPECT_EQ(internal->indexSpecifier(), nullptr);
  // The two assignments are made new for this wall, and their ids must differ so that either can
  // be named by its id.
  EXPECT_NE(boundary->id(), internal->id());
}

} // namespace

namespace {

// A line's id is accepted as the style id, since setStyleId doesn't look at the object. The
// command then can't open it as a style. Dropping the own grid first would leave the wall with no
// grid at all, so the command has to open the style before it gives anything up.
TEST_F(QorGridAssemblyCommandsTest, ASwitchToAStyleThatCantBeOpenedKeepsTheOwnGrid)
{
  const KyDbObjectId id = addOwnGridWall();
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, -500, 0), KyGePoint3d(10, -500, 0)));
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setStyleId(line), Kymo::eOk);
  }
  runCommand("QorGridAssemblyMakeStyleBased", {handle(id), ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_NE(wall->gridDefinition(), nullptr);
  EXPECT_NE(wall->componentSet(), nullptr);
  EXPECT_FALSE(wall->usesStyleDefinition());
}

// The picks are row 2 of the first column, a panel of the second column, row 0 of the first column
// and an edge. The second and the fourth are dropped, as they are not cells of the first column's
// grid.
TEST_F(QorGridAssemblyCommandsTest, PickedIndicesKeepOnlyTheCellsOfThePickedCellsGrid)
{
  const KyDbObjectId id = addOwnGridWall();
  // Cells 0 and 2 of the first column, and one of the second column.
  runCommand("QorGridAssemblyAddCellSpecifier",
             {cellAt(id, {0, 0, 1}), "Index", "Pick", cellAt(id, {0, 0, 2}), cellAt(id, {0, 1, 0}),
              cellAt(id, {0, 0, 0}), edgeAt(id, {0, 0, 1000}), "", "Infill", ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGeNestedGridDef* column = columnGrid(*wall);
  ASSERT_EQ(column->cellAssignmentCount(), 1);
  const auto* chosen =
      QorIndexSpecifierExplicit::cast(column->cellAssignmentAt(0)->indexSpecifier());
  ASSERT_NE(chosen, nullptr);
  // Pick order is kept, so 2 comes before 0. Row 1, where the command was started, is not added by
  // itself: it only says which grid is meant.
  EXPECT_EQ(chosen->indices(), (std::vector<std::int32_t>{2, 0}));
}

// Changes an existing assignment through a panel it governs. "Used" answers the question whether
// to edit the assignment in use, and the kind of specifier and its details follow.
TEST_F(QorGridAssemblyCommandsTest, ModifyChangesTheSpecifierInPlaceOrTheFillAndACancelNothing)
{
  const KyDbObjectId id = addOwnGridWall();
  runCommand("QorGridAssemblyAddCellSpecifier",
             {cellAt(id, {0, 1, 1}), "Location", "Yes", "No", "No", "Infill", ""});
  // The cell of the first location of the second column: the one the assignment chose.
  const std::string cell = cellAt(id, {0, 1, 0});
  const QorIndexSpecifier* before = nullptr;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    before = columnGrid(*wall)->cellAssignmentAt(0)->indexSpecifier();
  }
  // Taken after the assignment was added, so the comparison covers only the broken-off change. Two
  // of the three location questions have been answered by then, and none of it may have reached
  // the wall.
  const std::string kept = drawnDxf();
  runCommand("QorGridAssemblyModifyCellSpecifier", {cell, "Used", "Location", "Yes", "Yes"});
  EXPECT_TRUE(drawnDxf() == kept); // the middle question went unanswered
  const std::string said = runCommand("QorGridAssemblyModifyCellSpecifier",
                                      {cell, "Used", "Location", "Yes", "Yes", "Yes"});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGeNgCellAssignment* assignment = columnGrid(*wall)->cellAssignmentAt(0);
  const auto* location = QorIndexSpecifierLocation::cast(assignment->indexSpecifier());
  ASSERT_NE(location, nullptr) << said;
  // First, last and middle together make 7. The value before was 1, so both new flags have to come
  // from this run.
  EXPECT_EQ(location->flags(), 1 | 2 | 4) << said;
  EXPECT_NE(before, nullptr);
}

// The picked transom belongs to the first column's grid, yet the division that changes is that of
// the top grid: a pick off the cells stands for the whole object. The answer "2" counts from 1 and
// means divisionAt(1).
TEST_F(QorGridAssemblyCommandsTest, APickOffTheCellsChangesTheWholeGridsDivision)
{
  const KyDbObjectId id = addOwnGridWall();
  const std::string said =
      runCommand("QorGridAssemblyModifyCellSpecifier", {edgeAt(id, {0, 0, 1000}), "2"});
  EXPECT_NE(said.find(qorEdifexText(4180).substr(1)), std::string::npos) << said;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const auto* top = QorGeNestedGridDef::cast(wall->gridDefinition());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->divisionId(), wall->componentSet()->divisionAt(1)->id());
}

// With no added edge assignment the default one governs the transom. It can't be removed, and when
// it is modified the question "Used" is left out, because there is no specifier to choose; the one
// answer is the number of the member, from 1.
TEST_F(QorGridAssemblyCommandsTest, DefaultEdgeAssignmentsOnlyChangeTheirMemberAndStay)
{
  const KyDbObjectId id = addOwnGridWall();
  const std::string removed =
      runCommand("QorGridAssemblyRemoveEdgeSpecifier", {edgeAt(id, {0, 0, 1000})});
  EXPECT_NE(removed.find(qorEdifexText(4173).substr(1)), std::string::npos) << removed;
  const std::string said =
      runCommand("QorGridAssemblyModifyEdgeSpecifier", {edgeAt(id, {0, 0, 1000}), "1"});
  EXPECT_EQ(said.find("Used"), std::string::npos) << said;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // The count covers added assignments alone. It stays 0, so the change went into the default and
  // did not come in as a new assignment.
  EXPECT_EQ(columnGrid(*wall)->internalEdgeAssignmentCount(), 0);
  EXPECT_EQ(columnGrid(*wall)->defaultInternalEdgeAssignment()->edgeDefId(),
            wall->componentSet()->internalEdgeAt(0)->id());
}

// The style's grid is shared by the walls that follow it, so a pick on one wall may not change it.
// The command says so after the pick and asks nothing more.
TEST_F(QorGridAssemblyCommandsTest, AGridOfItsStylesIsNotEditedPartByPart)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const std::string said = runCommand("QorGridAssemblyAddCellSpecifier", {cellAt(id, {0, 0, 0})});
  EXPECT_NE(said.find(qorEdifexText(4177).substr(1)), std::string::npos) << said;
}

} // namespace

namespace {

// One call that loops over three rounds and stops at the last answer. The breaks in the answer
// list don't follow the rounds: the first ends after three times Yes, and the other two each start
// at "Remove".
TEST_F(QorGridAssemblyCommandsTest, TheInterferenceCommandAddsAndRemovesUntilEnter)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(3000, -500, 0), KyGePoint3d(3000, 500, 3000)));
  const std::string said =
      runCommand("QorGridAssemblyInterference",
                 {"Add",      handle(id),   "",           handle(line), "",
                  "Yes",      "Yes",        "Yes",        "Remove",     handle(id),
                  "",         handle(line), handle(line), "",           "Remove",
                  handle(id), "",           handle(line), "",           ""});
  // First round: one added. Second round: the line is given twice but is there once, so one is
  // removed. Third round: nothing is left and the count is 0.
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->interferenceCount(), 0);
  EXPECT_NE(said.find("\n1 interferences added"), std::string::npos) << said;
  EXPECT_NE(said.find("\n1 interferences removed"), std::string::npos) << said;
  EXPECT_NE(said.find("\n0 interferences removed"), std::string::npos) << said;
}

// Objects selected beforehand stand for the answers. The script is empty, so a prompt would not
// only be reported as "asked:" but would find no answer either.
TEST_F(QorGridAssemblyCommandsTest, SelectedBeforeTheMiterCommandNothingIsAsked)
{
  const KyDbObjectId first = addWall("0,0", "6000,0");
  const KyDbObjectId second = addWall("6000,0", "6000,4000");
  ASSERT_TRUE(qorSetPickfirst(std::vector<KyDbObjectId>{first, second}));
  const std::string said = runCommand("QorGridAssemblySetMiterAngles", {});
  EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  KyDbOpenGuard<QorDbGridAssembly> one(first, KyDbOpenMode::eForRead);
  double angle = 0.0;
  EXPECT_TRUE(one->assemblyImp()->endMiterAngle(angle));
}

TEST_F(QorGridAssemblyCommandsTest, BothCutsLieOnTheCornersBisectorHoweverTheWallsAreDrawn)
{
  // The first wall runs from 0,0 to 6000,0; the second leaves one of its
  // ends square to it. Each cut, the perpendicular of its wall turned by
  // its miter angle, must lie along the corner's bisector.
  const struct {
    const char* name;
    const char* from;
    const char* to;
    bool firstAtStart, secondAtStart;
    // The bisector of the two directions that leave the corner. Where the end of the first wall
    // meets the start of the second, they leave towards -x and +y, which gives (-1, 1, 0).
    KyGeVector3d bisector;
  } cases[] = {
      {"start meets start", "0,0", "0,4000", true, true, KyGeVector3d(1, 1, 0)},
      {"start meets end", "0,4000", "0,0", true, false, KyGeVector3d(1, 1, 0)},
      {"end meets start", "6000,0", "6000,4000", false, true, KyGeVector3d(-1, 1, 0)},
      {"end meets end", "6000,4000", "6000,0", false, false, KyGeVector3d(-1, 1, 0)},
  };
  for (const auto& c : cases) {
    const KyDbObjectId first = addWall("0,0", "6000,0");
    const KyDbObjectId second = addWall(c.from, c.to);
    const std::string said =
        runCommand("QorGridAssemblySetMiterAngles", {handle(first), handle(second)});
    KyDbOpenGuard<QorDbGridAssembly> one(first, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssembly> two(second, KyDbOpenMode::eForRead);
    // Gives the direction of the cut at one end of a wall and checks that the other end has none.
    // The tangent comes from the wall's own baseline, so a wall drawn the other way round brings
    // its own sign with it, which is what the four cases vary.
    const auto cutAtCorner = [&](const QorDbGridAssembly& wall, bool atStart) {
      double angle = 0.0, other = 0.0;
      const bool mitered = atStart ? wall.assemblyImp()->startMiterAngle(angle)
                                   : wall.assemblyImp()->endMiterAngle(angle);
      EXPECT_TRUE(mitered) << c.name << said;
      EXPECT_FALSE(atStart ? wall.assemblyImp()->endMiterAngle(other)
                           : wall.assemblyImp()->startMiterAngle(other))
          << c.name;
      const std::unique_ptr<KyDbCurve> baseline = wall.createCurve();
      KyGeVector3d cut = qorCurveEndTangent(*baseline, atStart).perpVector();
      // For the first wall's end: the perpendicular (0, 1, 0) turned by 45 degrees about z is
      // (-0.71, 0.71, 0), along the bisector (-1, 1, 0). The comparison is for parallel and not
      // for equal direction, so a perpendicular to the other side does as well.
      return cut.rotateBy(angle, KyGeVector3d::kZAxis);
    };
    EXPECT_TRUE(cutAtCorner(*one, c.firstAtStart).isParallelTo(c.bisector)) << c.name;
    EXPECT_TRUE(cutAtCorner(*two, c.secondAtStart).isParallelTo(c.bisector)) << c.name;
  }
}

TEST_F(QorGridAssemblyCommandsTest, AWallDrawnBackOverTheFirstMakesNoCorner)
{
  // Both pairs of ends touch: the end of the first and the start of the
  // second are taken, and a cut along the walls themselves is no miter.
  const KyDbObjectId first = addWall("0,0", "6000,0");
  // Seen from 6000,0 both walls leave towards -x, so the bisector lies along them. The four checks
  // below also cover the ends at 0,0, which touch too.
  const KyDbObjectId second = addWall("6000,0", "0,0");
  const std::string said =
      runCommand("QorGridAssemblySetMiterAngles", {handle(first), handle(second)});
  KyDbOpenGuard<QorDbGridAssembly> one(first, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbGridAssembly> two(second, KyDbOpenMode::eForRead);
  double angle = 0.0;
  EXPECT_FALSE(one->assemblyImp()->endMiterAngle(angle)) << said << angle;
  EXPECT_FALSE(one->assemblyImp()->startMiterAngle(angle)) << said << angle;
  EXPECT_FALSE(two->assemblyImp()->startMiterAngle(angle)) << said << angle;
  EXPECT_FALSE(two->assemblyImp()->endMiterAngle(angle)) << said << angle;
}

} // namespace

namespace {

// Looks for a profile in the component set that is in force for the object: its own set if it has
// its own grid, and the style's otherwise. Neither names one to begin with.
TEST_F(QorGridAssemblyCommandsTest, EdgeProfilesAreFoundInTheMembersInForce)
{
  const KyDbObjectId styled = addWall("0,0", "6000,0");
  const KyDbObjectId own = addOwnGridWall();
  EXPECT_FALSE(qorGaHasEdgeProfiles(styled));
  EXPECT_FALSE(qorGaHasEdgeProfiles(own));
  // Any object of the drawing stands for the profile: only whether one is named counts.
  const KyDbObjectId profile =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, -900, 0), KyGePoint3d(10, -900, 0)));
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(own, KyDbOpenMode::eForWrite);
    // Written into the wall's own set. The styled wall must not be affected, although both walls
    // come from the same style.
    wall->componentSet()->internalEdgeAt(0)->setProfileDefId(profile);
  }
  EXPECT_TRUE(qorGaHasEdgeProfiles(own));
  // The style's members don't count for an object with members of its own.
  EXPECT_FALSE(qorGaHasEdgeProfiles(styled));
}

// Calls the query with the class of the editor, the class of the edited object, a number for the
// question, and an in-out answer. The return value says whether the query is dealt with here,
// which is separate from whether the answer is changed.
TEST_F(QorGridAssemblyCommandsTest, OnlyTheEdgeProfileEditorOverAGridAssemblyIsAnswered)
{
  const KyRxClass* editor = QorDbGridAssemblyEdgeProfileEditor::desc();
  // 7 is a value the function doesn't give, so an untouched answer can be recognised: question 2
  // is dealt with but leaves it, and question 1 sets it to 1. It is put back to 7 before the two
  // queries that must be turned down.
  int answer = 7;
  EXPECT_TRUE(qorGaQueryEdgeProfileEdit(editor, QorDbCurtainWallLayout::desc(), 2, answer));
  EXPECT_EQ(answer, 7);
  EXPECT_TRUE(qorGaQueryEdgeProfileEdit(editor, QorDbCurtainWallLayout::desc(), 1, answer));
  EXPECT_EQ(answer, 1);
  answer = 7;
  EXPECT_FALSE(qorGaQueryEdgeProfileEdit(editor, KyDbLine::desc(), 1, answer));
  EXPECT_FALSE(qorGaQueryEdgeProfileEdit(QorDbCurtainWallLayout::desc(), QorDbGridAssembly::desc(),
                                         1, answer));
  EXPECT_EQ(answer, 7);
}

} // namespace

namespace {

// Goes through the depths on one wall and builds a new menu after each command. Of the two items
// just one is offered at a time: All at depth 0, Off at any other depth, full depth included.
TEST_F(QorGridAssemblyCommandsTest, TheMenuOffersOffForAnyDepthAndAllOnlyWhenOff)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  QorUiCmdGridAssembly* group = nullptr;
  for (const auto& candidate : qorEdifexApp()->commandGroups())
    if ((group = dynamic_cast<QorUiCmdGridAssembly*>(candidate.get())))
      break;
  ASSERT_NE(group, nullptr);
  const struct {
    const char* command;
    bool offersAll, offersOff;
  } cases[] = {{"QorGridAssemblySetEditDepth1", false, true},
               {"QorGridAssemblySetEditDepthOff", true, false},
               {"QorGridAssemblySetEditDepth2", false, true},
               {"QorGridAssemblySetEditDepthAll", false, true}};
  for (const auto& c : cases) {
    runCommand(c.command, {handle(id), ""});
    const auto menu = group->getContextMenu(QorDbCurtainWallLayout::desc(), {id});
    ASSERT_NE(menu, nullptr) << c.command;
    const auto offers = [&menu](unsigned item) {
      return std::ranges::any_of(menu->items(), [item](const auto& i) { return i.id == item; });
    };
    EXPECT_EQ(offers(2540), c.offersAll) << c.command;
    EXPECT_EQ(offers(2541), c.offersOff) << c.command;
  }
}

// Goes through the ways a selection can fail to be one grid assembly: none, two, an object of
// another kind, and no class at all. The last check, with the same class and a single wall, shows
// that a menu would have come otherwise.
TEST_F(QorGridAssemblyCommandsTest, NoMenuWithoutExactlyOneGridAssembly)
{
  const KyDbObjectId wall = addWall("0,0", "6000,0");
  const KyDbObjectId other = addWall("0,5000", "6000,5000");
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, -500, 0), KyGePoint3d(10, -500, 0)));
  QorUiCmdGridAssembly* group = nullptr;
  for (const auto& candidate : qorEdifexApp()->commandGroups())
    if ((group = dynamic_cast<QorUiCmdGridAssembly*>(candidate.get())))
      break;
  ASSERT_NE(group, nullptr);
  const struct {
    const char* name;
    const KyRxClass* cls;
    KyDbObjectIdArray ids;
  } cases[] = {{"nothing selected", QorDbCurtainWallLayout::desc(), {}},
               {"two selected", QorDbCurtainWallLayout::desc(), {wall, other}},
               {"a line", KyDbLine::desc(), {line}},
               {"no class", nullptr, {wall}}};
  for (const auto& c : cases)
    EXPECT_EQ(group->getContextMenu(c.cls, c.ids), nullptr) << c.name;
  EXPECT_NE(group->getContextMenu(QorDbCurtainWallLayout::desc(), {wall}), nullptr);
}

// The locked wall stands between two free ones, so the command has to pass over it and go on.
// Stopping at it would leave the third wall at 0.
TEST_F(QorGridAssemblyCommandsTest, AWallOnALockedLayerIsLeftAndTheOthersTakeTheDepth)
{
  addLockedLayer();
  const KyDbObjectId walls[] = {addWall("0,0", "6000,0"), addWall("0,5000", "6000,5000"),
                                addWall("0,10000", "6000,10000")};
  {
    // The wall is moved to the locked layer after it was made, and through an open object and not
    // a command.
    KyDbOpenGuard<QorDbGridAssembly> locked(walls[1], KyDbOpenMode::eForWrite);
    ASSERT_EQ(locked->setLayer("Locked"), Kymo::eOk);
  }
  const std::string said = runCommand("QorGridAssemblySetEditDepth2",
                                      {handle(walls[0]), handle(walls[1]), handle(walls[2]), ""});
  const int expected[] = {2, 0, 2};
  for (int i = 0; i < 3; ++i) {
    KyDbOpenGuard<QorDbGridAssembly> wall(walls[i], KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->assemblyImp()->editDepth(), expected[i]) << i << said;
  }
}

// The order is what is tested: the own grid is copied from the style first, and the style gets its
// profile afterwards. A copy that still shared its members with the style would show the profile
// too.
TEST_F(QorGridAssemblyCommandsTest, TheStylesMembersGiveProfilesOnlyToObjectsUsingTheStylesGrid)
{
  const KyDbObjectId own = addOwnGridWall();
  const KyDbObjectId styled = addWall("0,5000", "6000,5000");
  const KyDbObjectId profile =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, -900, 0), KyGePoint3d(10, -900, 0)));
  KyDbObjectId styleId;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(styled, KyDbOpenMode::eForRead);
    styleId = wall->styleId();
  }
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_NE(style->componentSet(), nullptr);
    ASSERT_GT(style->componentSet()->internalEdgeCount(), 0);
    style->componentSet()->internalEdgeAt(0)->setProfileDefId(profile);
  }
  EXPECT_TRUE(qorGaHasEdgeProfiles(styled));
  // The copy taken before keeps members of its own, which name no profile.
  EXPECT_FALSE(qorGaHasEdgeProfiles(own));
}

// The layout is cached in the wall, so giving the grid back is not enough: the cells have to be
// laid out again from the style. The number of cells tells whether that happened.
TEST_F(QorGridAssemblyCommandsTest, TakingTheStylesGridBackLaysTheCellsOutAsTheStyleDoes)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  int styleCells = 0;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    styleCells = wall->assemblyImp()->cellCount();
  }
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  // Another division for the whole own grid changes how many cells it has.
  runCommand("QorGridAssemblyModifyCellSpecifier", {edgeAt(id, {0, 0, 1000}), "2"});
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // A precondition for the last check. If the other division gave the same number of cells, an
    // old layout could not be told from a new one.
    ASSERT_NE(wall->assemblyImp()->cellCount(), styleCells);
  }
  runCommand("QorGridAssemblyMakeStyleBased", {handle(id), ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->cellCount(), styleCells);
}

} // namespace

namespace {

// Finds the command group by its type. The application keeps owning it; the pointer is null if no
// group of this type is registered, and callers check for that.
QorUiCmdGridAssembly* gaCommandGroup()
{
  for (const auto& candidate : qorEdifexApp()->commandGroups())
    if (auto* group = dynamic_cast<QorUiCmdGridAssembly*>(candidate.get()))
      return group;
  return nullptr;
}

// Pairs a menu item with the command it must send.
struct GaMenuItemCase {
  unsigned item;
  const char* command;
};
// Numbers between 2521 and 2541 that don't appear here are not covered by the two tests that walk
// this table. A new menu item needs a row here to be tested.
constexpr GaMenuItemCase kGaMenuItemCases[] = {
    {2521, "QorGridAssemblyAddCellSpecifier"},    {2522, "QorGridAssemblyAddEdgeSpecifier"},
    {2524, "QorGridAssemblyCopyFromStyle"},       {2525, "QorGridAssemblyMakeStyleBased"},
    {2526, "QorGridAssemblyMergeCells"},          {2527, "QorGridAssemblyModifyCellSpecifier"},
    {2528, "QorGridAssemblyModifyEdgeSpecifier"}, {2532, "QorGridAssemblyRemoveCellSpecifier"},
    {2533, "QorGridAssemblyRemoveEdgeSpecifier"}, {2534, "GridAssemblyRestoreCustomLinework"},
    {2536, "QorGridAssemblySetEditDepth"},        {2537, "QorGridAssemblySetEditDepth1"},
    {2538, "QorGridAssemblySetEditDepth2"},       {2539, "QorGridAssemblySetEditDepth3"},
    {2540, "QorGridAssemblySetEditDepthAll"},     {2541, "QorGridAssemblySetEditDepthOff"}};

// Choosing an item doesn't run the command; its name and a line end are queued as if typed.
// takeQueuedText empties the queue, so each pass sees the text of its own item.
TEST_F(QorGridAssemblyCommandsTest, EachMenuItemSendsItsCommandAndOthersNothing)
{
  QorUiCmdGridAssembly* group = gaCommandGroup();
  ASSERT_NE(group, nullptr);
  for (const auto& c : kGaMenuItemCases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(group->onContextMenuCommand(c.item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.command) + "\n");
  }
  // One number below the table, one just after its end, and 0. They must be reported as not
  // handled, so that another group can take them.
  for (unsigned item : {2519u, 2542u, 0u})
    EXPECT_FALSE(group->onContextMenuCommand(item)) << item;
}

// The menu was opened over the drawing: its window comes to the front for
// the command's prompts, whichever window had the focus.
TEST_F(QorGridAssemblyCommandsTest, EachMenuItemBringsTheDrawingsWindowToTheFront)
{
  QorUiCmdGridAssembly* group = gaCommandGroup();
  ASSERT_NE(group, nullptr);
  KyApDocManager& documents = *kyDocManagerPtr();
  KyApDocument* other = documents.newDocument("other.qdf");
  for (const auto& c : kGaMenuItemCases) {
    SCOPED_TRACE(c.command);
    ASSERT_EQ(documents.activateDocument(other), Kymo::eOk);
    // Sets the two notions apart: the other document is active, with its window in front, while
    // this one is current for the code. The check after it makes sure that this state really
    // exists before the item is chosen.
    ASSERT_EQ(documents.setCurDocument(mDocument), Kymo::eOk);
    ASSERT_EQ(documents.mdiActiveDocument(), other);
    ASSERT_TRUE(group->onContextMenuCommand(c.item));
    // The window has to change and the text has to land in this document's queue. The loop puts
    // the other document in front again for the next item.
    EXPECT_EQ(documents.mdiActiveDocument(), mDocument);
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.command) + "\n");
  }
}

} // namespace

namespace {

// The same refusal for the commands that copy or return a grid and for the other depth commands.
// They run one after another on one wall, which must end as it began: at depth 0 and following its
// style.
TEST_F(QorGridAssemblyCommandsTest, InADrawingOfANewerReleaseNoDepthOrStyleCommandAsks)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  markNewer();
  for (const char* command : {"QorGridAssemblyCopyFromStyle", "QorGridAssemblyMakeStyleBased",
                              "QorGridAssemblySetEditDepth", "QorGridAssemblySetEditDepth1",
                              "QorGridAssemblySetEditDepth3", "QorGridAssemblySetEditDepthAll",
                              "QorGridAssemblySetEditDepthOff"}) {
    // One answer list does for all: "5" would answer the depth question of the one command that
    // asks for it, so a command that failed to refuse would have what it needs to change the wall.
    const std::string said = runCommand(command, {handle(id), "", "5"});
    EXPECT_EQ(said.find("asked:"), std::string::npos) << command << said;
  }
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->editDepth(), 0);
  EXPECT_TRUE(wall->usesStyleDefinition());
}

} // namespace
// An internal edge and a frame piece are kept in two different lists, on two different grids: the
// column's and the top one. Each case adds to one of them, removes by picking the same edge, and
// expects the message for that kind.
TEST_F(QorGridAssemblyCommandsTest, AnAddedEdgeAssignmentIsRemovedFromItsOwnList)
{
  const struct {
    const char* name;
    QorGeNgPath edge;
    std::deque<std::string> addAnswers;
    unsigned message;
  } cases[] = {
      {"internal", {0, 0, 1000}, {"Index", "", ""}, 3532},
      {"boundary", {0, 0}, {"Yes", "Yes", "Yes", "Yes", ""}, 3530},
  };
  for (const auto& c : cases) {
    const KyDbObjectId id = addOwnGridWall();
    std::deque<std::string> add = c.addAnswers;
    // The pick goes in front of the case's own answers. It is worked out on this wall, which is
    // why it can't stand in the table.
    add.push_front(edgeAt(id, c.edge));
    const std::string added = runCommand("QorGridAssemblyAddEdgeSpecifier", add);
    const std::string said = runCommand("QorGridAssemblyRemoveEdgeSpecifier", {edgeAt(id, c.edge)});
    EXPECT_NE(said.find(qorEdifexText(c.message).substr(1, 10)), std::string::npos)
        << c.name << added << said;
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // Both lists are checked in both cases, so a removal that went to the wrong list is noticed.
    EXPECT_EQ(columnGrid(*wall)->internalEdgeAssignmentCount(), 0) << c.name << said;
    EXPECT_EQ(wall->gridDefinition()->boundaryEdgeAssignmentCount(), 0) << c.name << said;
  }
}

// Starts with all four sides, 1 + 2 + 4 + 8 = 15, and answers No, Yes, No, Yes. The second and
// fourth questions own 4 and 8, so 12 must be left. The sides are replaced and not added to the
// old ones.
TEST_F(QorGridAssemblyCommandsTest, ModifyingTheSidesOfABoundaryAssignmentKeepsTheNewSides)
{
  const KyDbObjectId id = addOwnGridWall();
  runCommand("QorGridAssemblyAddEdgeSpecifier",
             {edgeAt(id, {0, 0}), "Yes", "Yes", "Yes", "Yes", ""});
  const std::string said = runCommand("QorGridAssemblyModifyEdgeSpecifier",
                                      {edgeAt(id, {0, 0}), "Used", "No", "Yes", "No", "Yes"});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->gridDefinition()->boundaryEdgeAssignmentCount(), 1) << said;
  const auto* sides = QorIndexSpecifierBoundaryEdge::cast(
      wall->gridDefinition()->boundaryEdgeAssignmentAt(0)->indexSpecifier());
  ASSERT_NE(sides, nullptr) << said;
  EXPECT_EQ(sides->sides(), 4 + 8) << said;
}

// The kind offered depends on what is there: for a new assignment it is a location, for an
// existing one the kind it has. The picked panel is covered by both assignments, and the change
// goes to the later one.
TEST_F(QorGridAssemblyCommandsTest, EnterAtTheKindQuestionKeepsTheKindOfTheSpecifier)
{
  const KyDbObjectId id = addOwnGridWall();
  const std::string cell = cellAt(id, {0, 1, 1});
  // A new specifier: Enter chooses a location.
  runCommand("QorGridAssemblyAddCellSpecifier", {cell, "", "Yes", "Yes", "Yes", "Infill", ""});
  // An explicit one: Enter keeps choosing by index, here the typed third cell.
  runCommand("QorGridAssemblyAddCellSpecifier", {cell, "Index", "", "Infill", ""});
  const std::string said =
      runCommand("QorGridAssemblyModifyCellSpecifier", {cell, "Used", "", "3"});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGeNestedGridDef* column = columnGrid(*wall);
  ASSERT_EQ(column->cellAssignmentCount(), 2) << said;
  EXPECT_NE(QorIndexSpecifierLocation::cast(column->cellAssignmentAt(0)->indexSpecifier()), nullptr)
      << said;
  const auto* chosen =
      QorIndexSpecifierExplicit::cast(column->cellAssignmentAt(1)->indexSpecifier());
  ASSERT_NE(chosen, nullptr) << said;
  // The typed "3" counts from 1 and is stored as 2. The assignment had index 1 before, so the
  // value can't be left over.
  EXPECT_EQ(chosen->indices(), std::vector<std::int32_t>{2}) << said;
}

// Five commands, each given the kind of part it doesn't take. Modifying a cell assignment is not
// in the table, because there a pick off the cells is accepted and changes the whole grid's
// division.
TEST_F(QorGridAssemblyCommandsTest, APartOfTheWrongKindIsRefusedAndNothingChanges)
{
  const KyDbObjectId id = addOwnGridWall();
  const std::string cell = cellAt(id, {0, 0, 0}), edge = edgeAt(id, {0, 0, 1000});
  const std::string before = drawnDxf();
  const struct {
    const char* command;
    std::string picked;
    unsigned message;
  } cases[] = {{"QorGridAssemblyAddCellSpecifier", edge, 4179},
               {"QorGridAssemblyRemoveCellSpecifier", edge, 4179},
               {"QorGridAssemblyAddEdgeSpecifier", cell, 4181},
               {"QorGridAssemblyModifyEdgeSpecifier", cell, 4181},
               {"QorGridAssemblyRemoveEdgeSpecifier", cell, 4181}};
  for (const auto& c : cases) {
    const std::string said = runCommand(c.command, {c.picked});
    EXPECT_NE(said.find(qorEdifexText(c.message).substr(1)), std::string::npos)
        << c.command << said;
    EXPECT_TRUE(drawnDxf() == before) << c.command;
  }
}

namespace {

/// Turns the drawing's current view (the viewport record "*Active").
void gaLookAlong(KyDbDatabase* drawing, const KyGeVector3d& direction)
{
  // The table is open just for the look-up and closed before the record is opened to write. ASSERT
  // leaves this helper only, so the caller goes on after a failure, and the test is still marked
  // as failed.
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(drawing->viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(viewports->getAt("*Active", id), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(view->setViewDirection(direction), Kymo::eOk);
}

/// The cell holds no other: a panel, not a grid of them.
bool gaIsLeafCell(const QorImpGridAssembly& imp, int index)
{
  // Goes by the bounds in the grid plane: a cell is a panel if no other cell lies within it,
  // borders included. A column holds its rows and is left out. Two cells with equal bounds would
  // each rule the other out.
  const QorGridAssemblyCell& cell = *imp.cellAt(index);
  for (int j = 0; j < imp.cellCount(); ++j)
    if (const QorGridAssemblyCell& other = *imp.cellAt(j);
        j != index && other.minX() >= cell.minX() && other.maxX() <= cell.maxX() &&
        other.minY() >= cell.minY() && other.maxY() <= cell.maxY())
      return false;
  return true;
}

// A point names a part in space: looking down on the plan, where only the
// cut through the lowest row is drawn, it reaches the same panel or member
// as looking from the south west, rows above the cut included, and a point
// on the plan's floor takes the same part in both.
TEST_F(QorGridAssemblyCommandsTest, APointPicksTheSamePartInPlanAsInAnIsoView)
{
  // All picks are gathered once from the layout and then tried in both views. Nothing but the view
  // changes in between, so the same index means the same point in both result lists.
  const KyDbObjectId id = addWall("0,0", "6000,0");
  struct Pick {
    std::string what;
    KyGePoint3d at;
    int marker; // 0: whatever the other view takes
  };
  std::vector<Pick> picks;
  std::set<double> rows;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    const QorImpGridAssembly& imp = *wall->assemblyImp();
    for (int i = 0; i < imp.cellCount(); ++i) {
      if (!gaIsLeafCell(imp, i))
        continue;
      const QorGridAssemblyCell& cell = *imp.cellAt(i);
      const double along = (cell.minX() + cell.maxX()) / 2;
      rows.insert(cell.minY());
      picks.push_back({"cell " + std::to_string(i),
                       onWall(*wall, along, (cell.minY() + cell.maxY()) / 2),
                       kQorGaCellMarkerBase + i});
      // A point at height 0 below a panel. Which part it takes isn't fixed here, hence the 0: it
      // must hit something, and the same part in both views.
      picks.push_back({"the floor under cell " + std::to_string(i), onWall(*wall, along, 0.0), 0});
    }
    for (int i = 0; i < imp.edgeCount(); ++i) {
      const QorGridAssemblyEdge& edge = *imp.edgeAt(i);
      if (!edge.curve())
        continue;
      KyGeInterval range;
      edge.curve()->getInterval(range);
      const KyGePoint2d middle =
          edge.curve()->evalPoint((range.lowerBound() + range.upperBound()) / 2);
      picks.push_back({"edge " + std::to_string(i), onWall(*wall, middle.x, middle.y),
                       kQorGaEdgeMarkerBase + i});
    }
  }
  // The rows are told apart by their lower bound. With one row all panels would lie in the plan's
  // cut, and the harder half of the test would be empty.
  ASSERT_GT(rows.size(), 1u) << "no panels above the plan's cut";
  // Turns the view before the wall is opened, then picks each point. One marker per pick, in the
  // order of `picks`, with 0 for a miss.
  auto pickAll = [&](const KyGeVector3d& direction) {
    gaLookAlong(drawing(), direction);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::vector<int> markers;
    for (const Pick& pick : picks)
      markers.push_back(kyedSubentityMarkerAt(*wall.get(), pick.at));
    return markers;
  };
  const std::vector<int> inPlan = pickAll(KyGeVector3d::kZAxis);
  const std::vector<int> inIso = pickAll(KyGeVector3d(-1, -1, 1));
  for (std::size_t i = 0; i < picks.size(); ++i) {
    SCOPED_TRACE(picks[i].what);
    if (picks[i].marker != 0)
      EXPECT_EQ(inPlan[i], picks[i].marker);
    EXPECT_NE(inPlan[i], 0);
    EXPECT_EQ(inIso[i], inPlan[i]);
  }
}

// Overrides -------------------------------------------------------------------

class QorGaOverrideCommandsTest : public QorGridAssemblyCommandsTest {
protected:
  using Infill = QorUiDlgGaOverrideInfill;
  using Edge = QorUiDlgGaOverrideEdge;
  using Division = QorUiDlgGaOverrideDivision;

  void TearDown() override
  {
    // A script step that didn't fit, such as an entry that isn't in a list, is counted by the
    // driver and doesn't stop the command. Checking the count here makes the test fail for it,
    // whatever the test itself looked at.
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    QorGridAssemblyCommandsTest::TearDown();
  }
  /// The paths of the panels: the cells of the columns' grids.
  static std::vector<QorGeNgPath> cellPaths(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::vector<QorGeNgPath> paths;
    for (int i = 0; i < wall->assemblyImp()->cellCount(); ++i)
      if (const QorGeNgPath& path = wall->assemblyImp()->cellAt(i)->indexPath(); path.size() == 3)
        paths.push_back(path);
    return paths;
  }
  /// The first edge of the wall whose path has `depth` levels (2 in the top
  /// grid, 3 in a column's) and that is internal or not.
  static QorGeNgPath edgePath(KyDbObjectId id, bool internal, std::size_t depth)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    for (int i = 0; i < wall->assemblyImp()->edgeCount(); ++i) {
      const QorGridAssemblyEdge* edge = wall->assemblyImp()->edgeAt(i);
      // Edges without a curve are skipped, as edgeAt could not give a point for them. If none
      // fits, the result is an empty path.
      if (edge->isInternal() == internal && edge->indexPath().size() == depth && edge->curve())
        return edge->indexPath();
    }
    return {};
  }
  static std::uint16_t firstInfill(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // Read from the style and not from the wall, so this is meant for walls that follow their
    // style.
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    return style->componentSet()->infillAt(0)->id();
  }
  static void addCellOverride(KyDbObjectId id, const QorGeNgPath& path, std::uint16_t infill,
                              std::uint8_t flags)
  {
    // Puts an override in place without the command, to give a test its starting state. The wall
    // takes the object over. The flags are the sides in the form the worksheet test lists them.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    auto old = std::make_unique<QorGeNgCellOverride>();
    old->setCellPath(path);
    old->setInfillId(infill);
    old->setSideFlags(flags);
    ASSERT_EQ(wall->assemblyImp()->addCellOverride(std::move(old)), Kymo::eOk);
  }
  // Plain copy of an override, so that results can be compared after the wall has been closed.
  struct CellOverride {
    QorGeNgPath path;
    std::uint16_t infillId;
    std::uint8_t flags;
  };
  static std::vector<CellOverride> cellOverrides(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::vector<CellOverride> found;
    for (int i = 0; i < wall->assemblyImp()->cellOverrideCount(); ++i) {
      const QorGeNgCellOverride* use = wall->assemblyImp()->cellOverrideAt(i);
      found.push_back({use->cellPath(), use->infillId(), use->flags()});
    }
    return found;
  }
  /// Adds to the style a second infill, "Unit panel", that stands a unit
  /// of the standard unit style in each of its cells; its unit style.
  KyDbObjectId addUnitInfill()
  {
    QorDictCurtainWallUnitStyle units(drawing());
    EXPECT_TRUE(units.isValid());
    QorDictCurtainWallLayoutStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    // Starts from a copy of the style's first infill, so what isn't set below stays as the
    // standard has it. clone() hands over a new object, which the pointer owns until the component
    // set takes it. The infill must be of the styled kind for the cast to hold.
    std::unique_ptr<QorGeNestedGridInfillStyled> infill(
        QorGeNestedGridInfillStyled::cast(style->componentSet()->infillAt(0)->clone()));
    infill->setName("Unit panel");
    EXPECT_EQ(infill->setStyleId(units.getStandardRecordId()), Kymo::eOk);
    EXPECT_EQ(style->componentSet()->addInfill(std::move(infill)), Kymo::eOk);
    return units.getStandardRecordId();
  }
};

// The picks go to the first, third and second panel. The first and second already have an
// override, so the message must speak of 2 replaced, while 3 are there in the end.
TEST_F(QorGaOverrideCommandsTest, ThreeCellsTwoOverriddenAreReplacedFromTheFirstCellsContent)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const std::vector<QorGeNgPath> paths = cellPaths(id);
  ASSERT_GE(paths.size(), 3u);
  const std::uint16_t infill = firstInfill(id);
  addCellOverride(id, paths[0], infill, 0x08);
  addCellOverride(id, paths[1], infill, 0x20);
  // The worksheet opens on the first cell's flags (0x08): one more box gives 0x0C.
  KyWinScript().dialog(Infill::kTemplate).check(1466).click(IDOK);
  const std::string said =
      runCommand("QorGridAssemblyAddCellOverride",
                 {cellAt(id, paths[0]), cellAt(id, paths[2]), cellAt(id, paths[1]), ""});
  std::string replaced;
  QorResourceManager::formatString(replaced, qorEdifexAppName(), 4311, 2);
  EXPECT_NE(said.find(replaced), std::string::npos) << said;
  const std::vector<CellOverride> now = cellOverrides(id);
  ASSERT_EQ(now.size(), 3u) << said;
  const QorGeNgPath picked[] = {paths[0], paths[2], paths[1]};
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Replaced overrides don't keep their old places. In the order before, the second panel would
    // come ahead of the third.
    EXPECT_EQ(now[i].path, picked[i]) << "in pick order";
    EXPECT_EQ(now[i].infillId, infill);
    EXPECT_EQ(now[i].flags, 0x0C) << "the side flags and nothing else";
  }
}

// Ticks the side boxes one by one, together, and along with no infill. Each side has its own bit:
// 0x04 + 0x08 + 0x10 + 0x20 = 0x3C.
TEST_F(QorGaOverrideCommandsTest, TheWorksheetsChoiceGoesIntoTheOverride)
{
  const struct {
    const char* name;
    bool noInfill;
    std::vector<int> checks;
    bool expectInfill;
    std::uint8_t flags;
  } cases[] = {
      {"no box", false, {}, true, 0x00},
      {"left box", false, {1466}, true, 0x04},
      {"right box", false, {1309}, true, 0x08},
      {"top box", false, {1419}, true, 0x10},
      {"bottom box", false, {1387}, true, 0x20},
      {"all four", false, {1466, 1309, 1419, 1387}, true, 0x3C},
      {"no infill keeps no flags", true, {1466, 1387}, false, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addWall("0,0", "6000,0");
    const QorGeNgPath path = cellPaths(id).front();
    // Kept in a variable here because the steps differ from case to case and are added one at a
    // time; the button comes last.
    KyWinScript script;
    script.dialog(Infill::kTemplate);
    for (int box : c.checks)
      script.check(box);
    if (c.noInfill)
      script.click(Infill::kNoInfillRadio);
    script.click(IDOK);
    runCommand("QorGridAssemblyAddCellOverride", {cellAt(id, path), ""});
    const std::vector<CellOverride> now = cellOverrides(id);
    ASSERT_EQ(now.size(), 1u);
    // An infill id of 0 means that the panel is left empty. Side flags say how an infill sits, so
    // they are 0 too, although two boxes were ticked in that case.
    EXPECT_EQ(now[0].infillId != 0, c.expectInfill);
    EXPECT_EQ(now[0].flags, c.flags);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    // The next case draws its wall in the same place. With this one gone, the pick can't land on a
    // wall that already has an override.
    wall->erase();
  }
}

// A unit of the infill's own style would be kept and refitted by the
// layout: only the command's erase makes the cell take a new one.
TEST_F(QorGaOverrideCommandsTest, TheElementInAnOverriddenCellIsErasedAlsoWhenItWouldFit)
{
  const KyDbObjectId unitStyle = addUnitInfill();
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const QorGeNgPath path = cellPaths(id).front();
  auto made = std::make_unique<QorDbCurtainWallUnit>();
  ASSERT_EQ(made->setStyleId(unitStyle), Kymo::eOk);
  const KyDbObjectId unit = add(std::move(made));
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    // Ties the unit to the cell by hand, so the unit in the panel is one whose id the test knows.
    ASSERT_EQ(wall->assemblyImp()->cellWithPath(path)->setInfillObjectId(unit), Kymo::eOk);
  }
  const struct {
    const char* name;
    int button;
    bool erased;
  } cases[] = {{"a cancel keeps it", IDCANCEL, false}, {"an override erases it", IDOK, true}};
  // The cancel comes first, because the unit has to survive it to be there for the second case.
  // Both runs choose the same infill, so the button is the only difference.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript().dialog(Infill::kTemplate).select(Infill::kCombo, "Unit panel").click(c.button);
    const std::string said = runCommand("QorGridAssemblyAddCellOverride", {cellAt(id, path), ""});
    // An erased object can't be opened the normal way, so a guard that holds nothing stands for
    // erased.
    EXPECT_EQ(!KyDbOpenGuard<KyDbEntity>(unit, KyDbOpenMode::eForRead), c.erased) << said;
  }
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGridAssemblyCell* cell = wall->assemblyImp()->cellWithPath(path);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->infillObjectId().isNull()) << "the unit infill places a new unit";
  // The cell has a unit again, of the same style, but it must be a new object and not the old one
  // put back.
  EXPECT_NE(cell->infillObjectId(), unit);
}

// The unit infill makes the undo do more: besides the override it has to take back the unit that
// the layout placed in the panel.
TEST_F(QorGaOverrideCommandsTest, UndoGivesTheDrawingBackAndCancelChangesNothing)
{
  addUnitInfill();
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const QorGeNgPath path = cellPaths(id).front();
  const std::string before = drawnDxf();
  KyWinScript().dialog(Infill::kTemplate).click(IDCANCEL);
  runCommand("QorGridAssemblyAddCellOverride", {cellAt(id, path), ""});
  EXPECT_TRUE(drawnDxf() == before) << "a cancel changed the drawing";
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup();
  KyWinScript().dialog(Infill::kTemplate).select(Infill::kCombo, "Unit panel").click(IDOK);
  runCommand("QorGridAssemblyAddCellOverride", {cellAt(id, path), ""});
  undo.endGroup();
  ASSERT_EQ(cellOverrides(id).size(), 1u);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // The handle seed is left out of both texts, since it may have moved on for the new unit. The
  // rest of the drawing must be equal.
  EXPECT_TRUE(withoutHandleSeed(drawnDxf()) == withoutHandleSeed(before))
      << "the undo left a trace";
}

// Each override command gets the wrong kind of part. No worksheet is scripted, as the message has
// to come before one would open. All three lists are checked at the end, not only that of the
// command used.
TEST_F(QorGaOverrideCommandsTest, ACellPickOffTheCellsOrAnEdgePickOffTheEdgesChangesNothing)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const QorGeNgPath edge = edgePath(id, true, 3);
  const QorGeNgPath cell = cellPaths(id).front();
  const struct {
    const char* command;
    std::string pick;
    unsigned message;
  } cases[] = {
      {"QorGridAssemblyAddCellOverride", edgeAt(id, edge), 4229},
      {"QorGridAssemblyAddEdgeOverride", cellAt(id, cell), 4181},
      {"QorGridAssemblyAddDivisionOverride", cellAt(id, cell), 4181},
  };
  for (const auto& c : cases) {
    const std::string said = runCommand(c.command, {c.pick, ""});
    EXPECT_NE(said.find(qorEdifexText(c.message)), std::string::npos) << c.command << said;
  }
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->cellOverrideCount(), 0);
  EXPECT_EQ(wall->assemblyImp()->edgeOverrideCount(), 0);
  EXPECT_EQ(wall->assemblyImp()->divisionOverrideCount(), 0);
}

// Does two overrides on one edge, first for a frame piece and then for a transom. The second of
// each pair must take the first one's place, so two edges leave two overrides.
TEST_F(QorGaOverrideCommandsTest, AnEdgeOverrideListsTheEdgesKindAndASecondOneReplacesTheFirst)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  std::string names[2];
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    names[0] = style->componentSet()->boundaryEdgeAt(0)->name();
    names[1] = style->componentSet()->internalEdgeAt(0)->name();
  }
  for (const bool internal : {false, true}) {
    SCOPED_TRACE(internal ? "internal" : "boundary");
    const QorGeNgPath path = edgePath(id, internal, internal ? 3 : 2);
    ASSERT_FALSE(path.empty());
    // Only a component of the edge's kind is there to be chosen.
    KyWinScript().dialog(Edge::kTemplate).select(Edge::kCombo, names[internal]).click(IDOK);
    std::string said = runCommand("QorGridAssemblyAddEdgeOverride", {edgeAt(id, path), ""});
    EXPECT_EQ(said.find(qorEdifexText(6267)), std::string::npos) << said;
    KyWinScript().dialog(Edge::kTemplate).click(Edge::kNoEdgeRadio).click(IDOK);
    said = runCommand("QorGridAssemblyAddEdgeOverride", {edgeAt(id, path), ""});
    // This message appears only when an older override was replaced, hence its absence in the
    // first run and its presence in the second.
    EXPECT_NE(said.find(qorEdifexText(6267)), std::string::npos) << said;
  }
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->assemblyImp()->edgeOverrideCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(wall->assemblyImp()->edgeOverrideAt(i)->hasNoEdge()) << i;
}

// A division belongs to a whole grid, so the override isn't stored by the edge's path. Its key is
// the id of the cell assignment that holds the grid, or 0 for the top grid, which no assignment
// holds.
TEST_F(QorGaOverrideCommandsTest, ADivisionOverrideIsKeyedByTheCellAssignmentHoldingTheGrid)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  std::uint16_t columnKey = 0;
  std::uint16_t topDivision = 0;
  std::uint16_t columnDivision = 0;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    const auto* top = QorGeNestedGridDef::cast(style->gridDefinition());
    columnKey = top->defaultCellAssignment()->id();
    topDivision = top->divisionId();
    columnDivision = top->defaultCellAssignment()->nestedGrid()->divisionId();
  }
  // The two cases can be told apart only if the column's key isn't 0, the key of the top grid.
  ASSERT_NE(columnKey, 0);
  // Each keeps the division it has: OK on the worksheet as it opens.
  const struct {
    const char* name;
    std::size_t depth;
    std::uint16_t key;
    std::uint16_t division;
  } cases[] = {
      {"an edge of a column's grid", 3, columnKey, columnDivision},
      {"an edge of the top grid", 2, 0, topDivision},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 2; ++round) {
      // Found anew in each round, since the override of the round before had the wall laid out
      // again.
      const QorGeNgPath edge = edgePath(id, true, c.depth);
      ASSERT_FALSE(edge.empty());
      KyWinScript().dialog(Division::kTemplate).click(IDOK);
      const std::string said =
          runCommand("QorGridAssemblyAddDivisionOverride", {edgeAt(id, edge), ""});
      EXPECT_EQ(said.find(qorEdifexText(6267)) != std::string::npos, round == 1) << said;
    }
    // Counts the overrides under this key. After two rounds there must be one: the second replaced
    // the first, as its message says. The override of the other case may be in the list as well
    // and is passed over by its key.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    int withKey = 0;
    for (int i = 0; i < wall->assemblyImp()->divisionOverrideCount(); ++i)
      if (const auto* use = wall->assemblyImp()->divisionOverrideAt(i);
          use->cellAssignmentId() == c.key) {
        ++withKey;
        EXPECT_EQ(use->divisionId(), c.division);
      }
    EXPECT_EQ(withKey, 1);
  }
}

// The division command turns the drawing down before it asks for an edge, so no worksheet is
// scripted for it. The edge command goes on in the same drawing and stores its override, and its
// worksheet is accepted as it opens.
TEST_F(QorGaOverrideCommandsTest, OnlyTheDivisionOverrideRefusesADrawingOfANewerRelease)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const QorGeNgPath edge = edgePath(id, true, 3);
  markNewer();
  std::string said = runCommand("QorGridAssemblyAddDivisionOverride", {edgeAt(id, edge), ""});
  EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  KyWinScript().dialog(Edge::kTemplate).click(IDOK);
  said = runCommand("QorGridAssemblyAddEdgeOverride", {edgeAt(id, edge), ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->divisionOverrideCount(), 0);
  EXPECT_EQ(wall->assemblyImp()->edgeOverrideCount(), 1) << said;
}

// Edge profiles ---------------------------------------------------------------

class QorGaEdgeProfileTest : public QorGaOverrideCommandsTest {
protected:
  /// The style's internal member gets a profile of its own sizes; its id.
  KyDbObjectId profileTheMullions(const char* name = "Mullion profile")
  {
    // The change is made in the standard style, so a wall that follows the style has the profile
    // without further steps. The tests call this before they draw their wall.
    QorDictCurtainWallLayoutStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    QorGeNestedGridEdgeDef* member = style->componentSet()->internalEdgeAt(0);
    KyDbObjectId profile;
    EXPECT_TRUE(qorGaCreateRectangleProfileDef(drawing(), *member, name, profile));
    // Fitting is switched off in both directions, so that the profile keeps the sizes it was drawn
    // with and isn't stretched to the member.
    member->setFitsProfileToWidth(false);
    member->setFitsProfileToDepth(false);
    EXPECT_EQ(member->setProfileDefId(profile), Kymo::eOk);
    return profile;
  }
};

// The standard members are plain sizes without a profile. The command has a message for each kind
// of edge, and it must not leave an edit open on the wall.
TEST_F(QorGaEdgeProfileTest, AMemberWithoutAProfileHasNothingToEdit)
{
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const struct {
    const char* name;
    bool internal;
    std::size_t depth;
    unsigned message;
  } cases[] = {{"internal", true, 3, 4202}, {"boundary", false, 2, 4293}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said =
        runCommand("QorGridAssemblyProfileEdit", {edgeAt(id, edgePath(id, c.internal, c.depth))});
    EXPECT_NE(said.find(qorEdifexText(c.message)), std::string::npos) << said;
    EXPECT_FALSE(qorHasInplaceEditsFor(id));
  }
}

// Depth becomes the x size and width the y size: 150 by 60 here. The two differ, so exchanged
// sizes would fail. The insertion point is the centre, which keeps the member where it was when
// the profile replaces it.
TEST_F(QorGaEdgeProfileTest, TheRectangleOfAMemberIsItsDepthByItsWidthUnderAFreeName)
{
  QorGeNestedGridEdgeDef member;
  member.setWidth(60.0);
  member.setDepth(150.0);
  KyDbObjectId id;
  ASSERT_TRUE(qorGaCreateRectangleProfileDef(drawing(), member, "Rect", id));
  {
    KyDbOpenGuard<QorDbProfileDef> made(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(made);
    KyGePoint2d low, high;
    made->profile()->getExtents(low, high);
    EXPECT_DOUBLE_EQ(std::abs(high.x - low.x), 150.0);
    EXPECT_DOUBLE_EQ(std::abs(high.y - low.y), 60.0);
    const KyGePoint2d centre((low.x + high.x) / 2, (low.y + high.y) / 2);
    EXPECT_TRUE(made->insertionPoint().isEqualTo(centre)) << "inserted at its centre";
  }
  KyDbObjectId again;
  EXPECT_FALSE(qorGaCreateRectangleProfileDef(drawing(), member, "Rect", again)) << "a taken name";
  member.setWidth(0.0);
  const std::string before = mOutput.take();
  // A width of 0 gives no closed area. The call fails with a message, and the name must not be in
  // the dictionary afterwards, so the size is checked before anything is entered.
  EXPECT_FALSE(qorGaCreateRectangleProfileDef(drawing(), member, "Flat", again));
  EXPECT_NE(mOutput.take().find(qorEdifexText(4203)), std::string::npos);
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid());
  EXPECT_FALSE(definitions.has("Flat"));
}

// Starts an edit, looks at the editor, and discards. The text before is taken after the profile
// was added to the style, so just the traces of the edit are compared.
TEST_F(QorGaEdgeProfileTest, AnEditBeginsOnThePickedEdgeAndADiscardLeavesTheDrawing)
{
  profileTheMullions();
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const QorGeNgPath path = edgePath(id, true, 3);
  const std::string before = withoutHandleSeed(drawnDxf());
  const std::string said = runCommand("QorGridAssemblyProfileEdit", {edgeAt(id, path)});
  ASSERT_TRUE(qorHasInplaceEditsFor(id)) << said;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    int index = -1;
    ASSERT_NE(wall->assemblyImp()->edgeWithPath(path, &index), nullptr);
    KyDbObjectId editorId;
    ASSERT_TRUE(qorGetInplaceEditorForObject(id, editorId));
    KyDbOpenGuard<QorDbGridAssemblyEdgeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(editor);
    // The editor stores the edge as its index in the wall's layout and not as a path. edgeWithPath
    // gives that index for the picked path.
    EXPECT_EQ(editor->edge(), static_cast<std::uint32_t>(index));
    EXPECT_EQ(editor->editor()->componentCount(), 1);
  }
  qorGaRunEdgeProfileHandler(id, QorUiInplaceEditorCommandHandler::kDiscard);
  EXPECT_FALSE(qorHasInplaceEditsFor(id));
  // Starting an edit may leave its dictionary behind and move the handle seed on, so both are
  // taken out before the texts are compared. Everything else must be as it was.
  EXPECT_EQ(withoutEditDictionary(withoutHandleSeed(drawnDxf())), before)
      << "the discard left a trace";
}

// Saves under a new name twice: the first time the window for the name is cancelled, and the edit
// has to stay open; the second time a name is given, and the edit ends.
TEST_F(QorGaEdgeProfileTest, ASaveUnderANewNameCopiesTheProfileAndTheCopyIsSavedWithTheDrawing)
{
  profileTheMullions();
  const KyDbObjectId id = addWall("0,0", "6000,0");
  const struct {
    const char* name;
    bool named;
  } cases[] = {{"the name cancelled", false}, {"a name given", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runCommand("QorGridAssemblyProfileEdit", {edgeAt(id, edgePath(id, true, 3))});
    ASSERT_TRUE(qorHasInplaceEditsFor(id));
    KyWinScript script;
    script.window(qorEdifexText(kQorNewProfileTitle));
    if (c.named)
      script.set(QorUiDlgSymbolName::kNameBox, "Wide mullion").click(IDOK);
    else
      script.click(IDCANCEL);
    qorGaRunEdgeProfileHandler(id, QorUiGridAssemblyEdgeProfEditorCmdHandler::kSaveAsNew);
    mOutput.take();
    EXPECT_EQ(qorHasInplaceEditsFor(id), !c.named) << "a cancelled name keeps the edit";
  }
  qorGaRunEdgeProfileHandler(id, QorUiInplaceEditorCommandHandler::kDiscard);
  const std::string file = ::testing::TempDir() + "edge-profile-copy.qdf";
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  // A second database shows that the copy went into the file. The name in the drawing's own
  // dictionary would not show that it is written out.
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk);
  QorDictProfileDef definitions(&read);
  ASSERT_TRUE(definitions.isValid(true));
  EXPECT_TRUE(definitions.has("Wide mullion"));
  EXPECT_TRUE(definitions.has("Mullion profile")) << "the original stays";
  std::remove(file.c_str());
}

// One worksheet, two scopes. As it opens, a choice applies to the member and so to all edges that
// use it; with the radio for this edge it becomes an override stored by path. The wall first gets
// members of its own, so the style isn't changed.
TEST_F(QorGaEdgeProfileTest, ANewProfileGoesToTheMemberOrAChosenOneToThisEdgeOnly)
{
  using Sheet = QorUiDlgGridAssemblyAddEdgeProfile;
  const KyDbObjectId existing = profileTheMullions("Existing profile");
  const KyDbObjectId id = addWall("0,0", "6000,0");
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  const QorGeNgPath path = edgePath(id, true, 3);
  // A new profile for the member: every edge of the member, edited at once.
  KyWinScript().dialog(Sheet::kTemplate).set(Sheet::kNameBox, "Fresh").click(IDOK);
  std::string said = runCommand("QorGridAssemblyAddProfileOverride", {edgeAt(id, path)});
  EXPECT_TRUE(qorHasInplaceEditsFor(id)) << said;
  // Discarding drops only the edit. The new profile and its place in the member were made before
  // the edit began and stay, as the next checks show.
  qorGaRunEdgeProfileHandler(id, QorUiInplaceEditorCommandHandler::kDiscard);
  KyDbObjectId fresh;
  {
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid());
    ASSERT_TRUE(definitions.has("Fresh"));
    definitions.getAt("Fresh", fresh);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    const QorGeNestedGridEdgeDef* member = wall->componentSet()->internalEdgeAt(0);
    EXPECT_EQ(member->profileDefId(), fresh);
    // The new profile was made in the member's sizes, and fitting is off so that later edits to it
    // keep the sizes they are given.
    EXPECT_FALSE(member->fitsProfileToWidth());
    EXPECT_FALSE(member->fitsProfileToDepth());
    EXPECT_EQ(wall->assemblyImp()->edgeProfileOverrideCount(), 0);
  }
  // The existing one for this edge alone, not edited.
  KyWinScript()
      .dialog(Sheet::kTemplate)
      .select(Sheet::kProfileCombo, "Existing profile")
      .click(Sheet::kThisEdgeRadio)
      .click(IDOK);
  said = runCommand("QorGridAssemblyAddProfileOverride", {edgeAt(id, path)});
  // A profile that exists already is used as it is, so no edit starts. The member must still name
  // the fresh profile, or the choice would have reached the other edges as well.
  EXPECT_FALSE(qorHasInplaceEditsFor(id)) << said;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->assemblyImp()->edgeProfileOverrideCount(), 1);
  EXPECT_EQ(wall->assemblyImp()->edgeProfileOverrideAt(0)->edgePath(), path);
  EXPECT_EQ(wall->assemblyImp()->edgeProfileOverrideAt(0)->profileDefId(), existing);
  EXPECT_EQ(wall->componentSet()->internalEdgeAt(0)->profileDefId(), fresh)
      << "the member keeps its profile";
}

} // namespace
