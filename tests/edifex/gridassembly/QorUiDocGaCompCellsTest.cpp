// QorUiDocGaCompCellsTest.cpp - what the component editor's document changes
// in place: the content a cell is given in the grid editor, the edge of an
// edge assignment, the kind of a grid or a division, and drops on a grid.
#include <algorithm>
#include <functional>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "QorCurtainWallGridParts.h"
#include "QorGeCustomGrid.h"
#include "QorSharedTexts.h"
#include "QorSplitterWnd.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompViews.h"

namespace {

using Pair = QorUiDocGaCompBase::Pair;
/// The fixture of the document's other tests, under a suite name of its own.
class QorUiDocGaCompCellsTest : public QorUiDocGaCompBaseTest {};
// The document is told this label in SetUp, and a pick of the nested grid carries it without an
// object. The entry can therefore be recognised by its text alone, so both places must use the
// same constant.
constexpr const char* kGridLabel = "Nested grid entry";

/// What the user picks in a cell's content column.
enum class Pick { HeldInfill, OtherInfill, NewInfill, NestedGrid, None, UnknownText };

// One choice made in one cell and what must follow from it. The two count fields are differences
// from the counts before the choice, so they do not depend on how often the fixture uses the
// components.
struct CellChoiceCase {
  const char* name;
  // True picks the root's default cell, which holds the row grid. False picks the default cell
  // inside that row grid, which holds the panel.
  bool cellHoldsGrid;
  Pick pick;
  bool result;
  int hint; // 0: no view hears anything
  // The code sent along with the hint: 1 when a grid was put into the cell, 2 when one was taken
  // out. Rows with hint 0 carry -1, which is not compared because the test returns first.
  int status;
  const char* cellText; // null: left as the choice wrote it
  int panelUses;        // change of the standard panel's count
  int rowsUses;         // change of the row division's count
};

class QorUiDocGaCellChoiceTest : public QorUiDocGaCompBaseTest,
                                 public ::testing::WithParamInterface<CellChoiceCase> {
protected:
  // The second infill is made here, before a test notes its counts, so that a choice between two
  // existing infills is possible. It starts without a use, which lets a later test expect a count
  // of exactly 1.
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    doc.setNestedGridChoiceLabel(kGridLabel);
    other = doc.newInfill(nullptr);
    ASSERT_NE(other, nullptr);
  }
  // The panel and the rows are looked up by position at each call instead of being kept, so a test
  // sees what the component set holds at that moment.
  QorGeNestedGridInfillDef* panel() { return set().infillAt(0); }
  QorGeNestedGridDivision* rows() { return set().divisionAt(1); }
  /// The root's default cell holds the row grid, whose default cell the panel.
  QorGeNgCellAssignment& cellOf(bool holdsGrid)
  {
    // The inner cell is reached through the root cell's grid, so this must be called while the
    // root cell still holds one. The reference belongs to that grid and must not be used once the
    // grid has been replaced.
    return holdsGrid ? defaultCell() : *defaultCell().nestedGrid()->defaultCellAssignment();
  }
  // Builds the pair a content column would hand over. Existing infills come with their object,
  // while the entries for a new infill, a nested grid and none have only their text.
  Pair pick(Pick p)
  {
    switch (p) {
    case Pick::HeldInfill:
      // This is the held infill only for the inner cell. The root's default cell holds a grid, and
      // no case combines the two.
      return Pair(panel()->name(), panel(), 0);
    case Pick::OtherInfill:
      return Pair(other->name(), other, 0);
    case Pick::NewInfill:
      return Pair(qorEdifexText(3757), nullptr, 0);
    case Pick::NestedGrid:
      return Pair(kGridLabel, nullptr, 0);
    case Pick::None:
      return Pair(qorStrNone, nullptr, 0);
    case Pick::UnknownText:
      return Pair("Nothing by that name", nullptr, 0);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so every
    // enumerator must keep its own return.
    return {};
  }
  QorGeNestedGridInfillDef* other = nullptr;
};

// Notes the counts, makes the choice, then compares text, picture, counts and what the views
// heard. For example, putting an infill in place of the row grid lowers the panel and the row
// division by one each, because the grid's own uses go with it, and the view hears hint 10 with
// code 2 and the removed grid.
TEST_P(QorUiDocGaCellChoiceTest, AChoiceChangesTheCellAndItsCountsOrPutsItsTextBack)
{
  const CellChoiceCase& c = GetParam();
  QorGeNgCellAssignment& cell = cellOf(c.cellHoldsGrid);
  // Must be read before the choice, since the choice may take the grid out of the cell. Afterwards
  // the pointer is only compared, not followed.
  const QorGeNestedGridDef* heldGrid = cell.nestedGrid();
  const int panelUses = doc.usageCount(panel());
  const int rowsUses = doc.usageCount(rows());
  // A start value that no component has, so the case that picks the held infill again can show
  // that the text was not written at all.
  std::string text = "as typed";
  int image = 0;
  EXPECT_EQ(doc.setCellFromChoice(&sender, &cell, pick(c.pick), &text, image), c.result);
  if (c.cellText)
    EXPECT_EQ(text, c.cellText);
  // A refused choice yields picture 23, the same number the document gives below for a refused
  // edge, an edge of neither list and a missing grid.
  if (!c.result)
    EXPECT_EQ(image, 23);
  // A net change of 0 can hide two moves: when a grid goes into the inner cell, the cell's own use
  // of the panel ends (-1) and the copied grid's cell brings one (+1).
  EXPECT_EQ(doc.usageCount(panel()) - panelUses, c.panelUses);
  EXPECT_EQ(doc.usageCount(rows()) - rowsUses, c.rowsUses);
  // The view passed as sender made the change itself, so it must not be told about it. Only the
  // other view may hear a hint.
  EXPECT_TRUE(sender.heard_.empty());
  if (c.hint == 0) {
    EXPECT_TRUE(view.heard_.empty());
    return;
  }
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, c.hint);
  EXPECT_EQ(view.heard_[0].code, c.status);
  // On removal the message names the grid that was in the cell before, otherwise the one that is
  // in it now. That is why the old pointer was noted before the choice.
  EXPECT_EQ(view.heard_[0].second, c.status == 2 ? heldGrid : cell.nestedGrid());
}

// The last argument turns each case's name into part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and needs every name in the suite to be different.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaCellChoiceTest,
    ::testing::Values(
        CellChoiceCase{"TheHeldInfillAgainChangesNothing", false, Pick::HeldInfill, true, 0, -1,
                       "as typed", 0, 0},
        CellChoiceCase{"AnotherInfillMovesTheCount", false, Pick::OtherInfill, true, 0, -1, nullptr,
                       -1, 0},
        CellChoiceCase{"NoneClearsTheCell", false, Pick::None, true, 0, -1, "*NONE*", -1, 0},
        CellChoiceCase{"TheNewInfillEntryMakesOne", false, Pick::NewInfill, true, 0, -1, "Infill 2",
                       -1, 0},
        // The grid put in is a copy of the default one, whose cells hold the panel.
        CellChoiceCase{"TheNestedGridEntryPutsAGridIn", false, Pick::NestedGrid, true, 10, 1,
                       nullptr, 0, 0},
        CellChoiceCase{"AnUnknownTextShowsTheInfillAgain", false, Pick::UnknownText, false, 0, -1,
                       "Panel", 0, 0},
        CellChoiceCase{"AnInfillReplacesTheGrid", true, Pick::OtherInfill, true, 10, 2, nullptr, -1,
                       -1},
        CellChoiceCase{"NoneRemovesTheGrid", true, Pick::None, true, 10, 2, "*NONE*", -1, -1},
        CellChoiceCase{"TheNestedGridEntryKeepsTheGridItHolds", true, Pick::NestedGrid, true, 0, -1,
                       nullptr, 0, 0},
        CellChoiceCase{"AnUnknownTextShowsTheDivisionAgain", true, Pick::UnknownText, false, 0, -1,
                       "Rows", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid's name is registered with the document, so replacing the grid must also give the name
// back. Otherwise a later grid could not take it.
TEST_F(QorUiDocGaCellChoiceTest, ReplacingAGridByAnInfillFreesTheNamesOfTheGridsInside)
{
  QorGeNestedGridDef* rowGrid = defaultCell().nestedGrid();
  // The grid gets a known name first, and the check after it proves that the name really counts as
  // used before the replacement.
  ASSERT_EQ(doc.renameGrid(&sender, rowGrid, "ROWGRID"), Kymo::eOk);
  ASSERT_TRUE(doc.isGridNameUsed("ROWGRID"));
  int image = 0;
  ASSERT_TRUE(
      doc.setCellFromChoice(&sender, &defaultCell(), pick(Pick::OtherInfill), nullptr, image));
  // Picture 12 is also what the document gives further below for an infill that refers to no
  // style.
  EXPECT_EQ(image, 12);
  EXPECT_FALSE(doc.isGridNameUsed("ROWGRID"));
  EXPECT_EQ(defaultCell().infillId(), other->id());
  EXPECT_EQ(doc.usageCount(other), 1);
}

// The new grid must be entered in both of the document's records, the used names and the use
// counts, or a later removal would release something that was never taken.
TEST_F(QorUiDocGaCellChoiceTest, AGridPutInACellIsNamedAndCounted)
{
  QorGeNgCellAssignment& cell = cellOf(false);
  int image = 0;
  ASSERT_TRUE(doc.setCellFromChoice(&sender, &cell, pick(Pick::NestedGrid), nullptr, image));
  const QorGeNestedGridDef* nested = cell.nestedGrid();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(image, QorUiGaCompImages::gridImage(nested, &set())) << "its division's picture";
  // A cell holds either an infill or a grid, so the infill id must be back at 0 once the grid is
  // in.
  EXPECT_EQ(cell.infillId(), 0);
  EXPECT_TRUE(doc.isGridNameUsed(nested->name()));
  EXPECT_EQ(doc.usageCount(set().divisionById(nested->divisionId())), 2)
      << "the root grid and the new grid use the first division";
}

// Follows one boundary edge assignment through a refusal, a change to a new copy and a repeat of
// the same edge. The returned number is the picture to show: 15 for a boundary edge, 16 for an
// internal one, 23 when the choice is refused.
TEST_F(QorUiDocGaCompCellsTest, AnEdgeChoiceMovesTheCountsOrShowsTheEdgeAgain)
{
  QorGeNgEdgeAssignment* frameAssignment = grid().defaultBoundaryEdgeAssignment();
  QorGeNestedGridEdgeDef* frame = set().boundaryEdgeAt(0);
  QorGeNestedGridEdgeDef* mullion = set().internalEdgeAt(0);
  // Taken before the first call, so the refusal can be shown to leave the count alone and the copy
  // to lower it by exactly one.
  const int frameUses = doc.usageCount(frame);
  std::string text;
  // An internal edge is no boundary edge: refused, the cell shows the frame again.
  EXPECT_EQ(doc.setAssignmentEdge(frameAssignment, &grid(), Pair("Mullion", mullion, 0), &text),
            23);
  EXPECT_EQ(text, "Frame");
  EXPECT_EQ(doc.usageCount(frame), frameUses);
  // The entry without an object gives the assignment a copy of its edge.
  EXPECT_EQ(doc.setAssignmentEdge(frameAssignment, &grid(), Pair("", nullptr, 0), &text), 15);
  // The call returns only a picture, so the new edge is found through the id the assignment now
  // carries. This also shows that the copy was entered in the set's boundary edges.
  QorGeNestedGridEdgeDef* copy = set().boundaryEdgeById(frameAssignment->edgeDefId());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, frame);
  EXPECT_EQ(text, copy->name());
  // One use moves from the frame to the copy: the frame goes from its noted count to one less, and
  // the copy, which is new, ends at 1.
  EXPECT_EQ(doc.usageCount(frame), frameUses - 1);
  EXPECT_EQ(doc.usageCount(copy), 1);
  // The edge it already has succeeds without a change.
  EXPECT_EQ(doc.setBoundaryEdgeOfAssignment(frameAssignment, Pair("", copy, 0), &text), 15);
  // Still 1 and not 2, so giving an assignment the edge it has does not count that edge twice.
  EXPECT_EQ(doc.usageCount(copy), 1);
  int image = 0;
  EXPECT_TRUE(doc.applyAssignmentChoice(&sender, &grid(), grid().defaultInternalEdgeAssignment(),
                                        &text, Pair("Mullion", mullion, 0), image));
  // This call reports success as its result and hands the picture back through the last argument,
  // unlike the two calls above, which return the picture itself.
  EXPECT_EQ(image, 16);
  EXPECT_TRUE(doc.applyAssignmentChoice(&sender, &grid(), nullptr, &text, Pair(), image))
      << "a row of neither kind changes nothing";
}

/// What the grid is given in the grid editor's division column.
enum class GridPick { SameDivision, OtherDivision, NewDivision, FreelyDrawn, UnknownText };

// One pick in the division column and its outcome. The two use fields are changes of the counts,
// not the counts themselves.
struct GridKindCase {
  const char* name;
  GridPick pick;
  bool result;
  // 0 when nothing changed, 2 when a nested grid became freely drawn, 3 when only its division was
  // replaced. The way back from freely drawn to nested gives 1 and has a test of its own.
  int code;
  int columnsUses;
  int rowsUses;
  bool customAfter;
};

// The suite's grid starts out nested and uses the first division, Columns, so that picking it
// again is the case without a change.
class QorUiDocGaGridKindTest : public QorUiDocGaCompBaseTest,
                               public ::testing::WithParamInterface<GridKindCase> {
protected:
  Pair pick(GridPick p)
  {
    switch (p) {
    case GridPick::SameDivision:
      return Pair("Columns", set().divisionAt(0), 0);
    case GridPick::OtherDivision:
      return Pair("Rows", set().divisionAt(1), 0);
    case GridPick::NewDivision:
      return Pair(qorEdifexText(3755), nullptr, 0);
    case GridPick::FreelyDrawn:
      // Here the pair's object is a grid and not a division, which is what asks for a freely drawn
      // grid.
      return Pair("Custom", &customGrid, 0);
    case GridPick::UnknownText:
      return Pair("Nothing by that name", nullptr, 0);
    }
    return {};
  }
  // A member and not a local of pick, so the address handed out in the pair stays valid during the
  // call that receives it.
  QorGeCustomAssemblyDef customGrid;
};

// Replacing Columns by Rows lowers the first count by one, raises the second by one and gives code
// 3. Turning the grid into a freely drawn one only lowers Columns, since the new grid uses no
// division.
TEST_P(QorUiDocGaGridKindTest, TheTopGridChangesItsKindOrItsDivision)
{
  const GridKindCase& c = GetParam();
  QorGeNestedGridDivision* columns = set().divisionAt(0);
  QorGeNestedGridDivision* rows = set().divisionAt(1);
  const int columnsUses = doc.usageCount(columns);
  const int rowsUses = doc.usageCount(rows);
  // The old count doubles as the index at which a newly made division is expected, because new
  // ones go to the end of the set.
  const int divisions = set().divisionCount();
  // Carries data both ways: the caller sets the first grid, and the call fills in the change code
  // and, for a change to freely drawn, the second grid.
  QorUiDocGaCompBase::CGridTypeChange change;
  change.firstGrid = &grid();
  std::string text;
  EXPECT_EQ(doc.changeGridKind(change, &text, pick(c.pick)), c.result);
  EXPECT_EQ(change.changeCode, c.code);
  EXPECT_EQ(doc.usageCount(columns) - columnsUses, c.columnsUses);
  EXPECT_EQ(doc.usageCount(rows) - rowsUses, c.rowsUses);
  EXPECT_EQ(doc.isCustomGrid(), c.customAfter);
  // The kind is read from the document's present definition and not from the grid passed in,
  // because a change of kind puts another object in its place.
  EXPECT_EQ(QorGeCustomAssemblyDef::cast(doc.gridDefinition()) != nullptr, c.customAfter);
  if (c.code == 2)
    EXPECT_EQ(change.secondGrid, doc.gridDefinition());
  if (c.pick != GridPick::NewDivision)
    return;
  ASSERT_EQ(set().divisionCount(), divisions + 1);
  QorGeNestedGridDivision* made = set().divisionAt(divisions);
  EXPECT_EQ(QorUiDocGaCompBase::divisionKind(made), 2) << "a new division repeats its bays";
  // The pick carried only the entry's label, so the call must write the name of the division it
  // made over it for the column to show.
  EXPECT_EQ(text, made->name());
  EXPECT_EQ(doc.usageCount(made), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaGridKindTest,
    ::testing::Values(GridKindCase{"TheDivisionItUsesChangesNothing", GridPick::SameDivision, false,
                                   0, 0, 0, false},
                      GridKindCase{"AnotherDivisionTakesItsPlace", GridPick::OtherDivision, true, 3,
                                   -1, 1, false},
                      GridKindCase{"TheNewDivisionEntryMakesARepeatDivision", GridPick::NewDivision,
                                   true, 3, -1, 0, false},
                      GridKindCase{"AFreelyDrawnTargetMakesItFreelyDrawn", GridPick::FreelyDrawn,
                                   true, 2, -1, 0, true},
                      GridKindCase{"AnUnknownTextChangesNothing", GridPick::UnknownText, false, 0,
                                   0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes to freely drawn and back. A second freely drawn target is refused, while a division makes
// the grid nested again under the name it had.
TEST_F(QorUiDocGaGridKindTest, AFreelyDrawnGridBecomesNestedOnlyByADivision)
{
  QorUiDocGaCompBase::CGridTypeChange change;
  change.firstGrid = &grid();
  ASSERT_TRUE(doc.changeGridKind(change, nullptr, pick(GridPick::FreelyDrawn)));
  // Copied as a string, because the definition it comes from is replaced by the change further
  // down.
  const std::string name = doc.gridDefinition()->name();
  // The first change put another definition into the document, so the request must name the
  // present one before it is used again.
  change.firstGrid = doc.gridDefinition();
  EXPECT_FALSE(doc.changeGridKind(change, nullptr, pick(GridPick::FreelyDrawn)));
  // The same request object held 2 after the first change, so a 0 here proves that a refusal
  // writes the code too.
  EXPECT_EQ(change.changeCode, 0);
  std::string text;
  ASSERT_TRUE(doc.changeGridKind(change, &text, pick(GridPick::NewDivision)));
  EXPECT_EQ(change.changeCode, 1);
  auto* nested = QorGeNestedGridDef::cast(doc.gridDefinition());
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->name(), name);
  EXPECT_EQ(set().divisionById(nested->divisionId())->name(), text);
  EXPECT_FALSE(doc.isCustomGrid());
  // A request that names no grid must be turned down even though its pick would be valid.
  QorUiDocGaCompBase::CGridTypeChange none;
  EXPECT_FALSE(doc.changeGridKind(none, nullptr, pick(GridPick::OtherDivision)));
}

// A change of kind needs a new object, as each kind is a class of its own. Everything that refers
// to the division must find the new object: its place in the set, its id, its name, its use count
// and the document's current division.
TEST_F(QorUiDocGaCompCellsTest, ADivisionChangesKindInPlaceKeepingItsIdNameAndCount)
{
  QorGeNestedGridDivision* columns = set().divisionAt(0);
  const std::uint16_t id = columns->id();
  const int uses = doc.usageCount(columns);
  const int kind = QorUiDocGaCompBase::divisionKind(columns);
  // Made current on purpose, so the check below can show that the document does not go on pointing
  // to the replaced object.
  doc.setCurrentDivision(columns);
  EXPECT_EQ(doc.changeDivisionKind(columns, kind), columns) << "the kind it is already";
  EXPECT_EQ(doc.changeDivisionKind(columns, 9), columns) << "an unknown kind";
  // Picks a kind that differs from the present one whatever that is: a division of kind 3 is
  // turned into kind 1, one of any other kind into kind 3.
  const int wanted = kind == 3 ? 1 : 3;
  QorGeNestedGridDivision* changed = doc.changeDivisionKind(columns, wanted);
  // From here on the old pointer serves only for comparing addresses. The values needed from the
  // old object were copied before the change.
  ASSERT_NE(changed, columns);
  EXPECT_EQ(QorUiDocGaCompBase::divisionKind(changed), wanted);
  EXPECT_EQ(set().divisionAt(0), changed);
  EXPECT_EQ(changed->id(), id);
  EXPECT_EQ(changed->name(), "Columns");
  EXPECT_EQ(doc.usageCount(changed), uses);
  EXPECT_EQ(doc.currentDivision(), changed);
  EXPECT_TRUE(view.heard_.empty()) << "the division editor tells the views itself";
  // Its cells still find it: deleting the grid's use releases the new object.
  doc.releaseGridUsages(&grid());
  // The release finds the division through the id stored in the grid. Had the id changed, the new
  // object's count would have stayed at its old value instead of dropping by one.
  EXPECT_EQ(doc.usageCount(changed), uses - 1);
}

TEST_F(QorUiDocGaCompCellsTest, AGridGoesIntoTheNestedGridTemplateOnlyWhenNested)
{
  QorGeNestedGridDef nested;
  QorGeCustomAssemblyDef drawn;
  struct Case {
    const char* name;
    const QorGeGridAssemblyDef* grid;
    // For a nested grid this is the status of the copy turned into a number. A freely drawn grid
    // gives 1 and no grid gives 0.
    int result;
  };
  // The loop uses an expectation that does not stop the test, so a failing case still lets the
  // others run and is named in the message.
  const Case cases[] = {
      {"ANestedGridIsCopied", &nested, int(Kymo::eOk)},
      {"AFreelyDrawnGridIsOnlyToldApart", &drawn, 1},
      {"NoGrid", nullptr, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(doc.copyIntoGridTemplate(c.grid), c.result) << c.name;
}

// The source's shared values are first taken over by the template, then the template is cloned.
// The result therefore has the template's class, while its start offset and name come from the
// source.
TEST_F(QorUiDocGaCompCellsTest, ACloneThroughATemplateOfAnotherKindKeepsWhatTheKindsShare)
{
  // The source repeats its bays, which is kind 2, and the template is a manual division, kind 3,
  // so the kind of the result shows which of the two decided it.
  QorGeNestedGridDivisionRepeat source;
  // Set to a value of its own, so that finding 42.5 in both the clone and the template proves it
  // travelled through the template.
  ASSERT_EQ(source.setStartOffset(42.5), Kymo::eOk);
  ASSERT_EQ(source.setName("Bays"), Kymo::eOk);
  QorGeNestedGridDivisionManual templ;
  std::unique_ptr<QorGeNestedGridDivisionManual> made =
      QorUiDocGaCompBase::cloneThroughTemplate(&source, templ);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made.get(), &templ) << "a copy, the template staying the document's";
  EXPECT_EQ(QorUiDocGaCompBase::divisionKind(made.get()), 3) << "the template's kind";
  EXPECT_EQ(made->startOffset(), 42.5);
  EXPECT_EQ(made->name(), "Bays");
  EXPECT_EQ(templ.startOffset(), 42.5) << "the template keeps the last values it took";
}

// One call has to do four things: add the cell, give it a grid with the asked division, enter that
// grid's name and division use, and tell the views.
TEST_F(QorUiDocGaCompCellsTest, ACellWithANestedGridIsAddedAndAnnounced)
{
  QorGeNestedGridDivision* rows = set().divisionAt(1);
  const int rowsUses = doc.usageCount(rows);
  QorGeNgCellAssignment* cell = doc.addCellWithNestedGrid(&sender, &grid(), rows->id());
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->nestedGrid(), nullptr);
  // The division is asked for by id, so the Rows division is passed in a form that stays valid
  // even if its object is replaced.
  EXPECT_EQ(cell->nestedGrid()->divisionId(), rows->id());
  EXPECT_EQ(doc.usageCount(rows), rowsUses + 1);
  EXPECT_TRUE(doc.isGridNameUsed(cell->nestedGrid()->name()));
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintAssignmentAdded);
  EXPECT_EQ(view.heard_[0].first, cell);
  // Without a grid to add to, the call returns null instead of a cell, so callers must check the
  // result.
  EXPECT_EQ(doc.addCellWithNestedGrid(&sender, nullptr, 0), nullptr);
}

// One item dropped on the root grid. The cases set the number of cells added apart from the
// reported bit, because the two can differ for a default assignment.
struct DropCase {
  const char* name;
  int kind; // of the dropped item; bit 0 marks a default assignment
  bool result;
  // The bit the drop must report: 1 for a cell with an infill, 2 for a cell with a nested grid, 4
  // for a boundary edge and 8 for an internal edge.
  int added;
  int cellsAdded;
  int hints;
};

class QorUiDocGaDropTest : public QorUiDocGaCompBaseTest,
                           public ::testing::WithParamInterface<DropCase> {
protected:
  // Gives the object that a record of this kind has to carry. Without the default mark that is the
  // component itself, with the mark it is the grid's default assignment.
  QorImpObj* objectOf(int kind)
  {
    switch (kind) {
    case QorUiGaCompDropData::kInfill:
      return set().infillAt(0);
    case QorUiGaCompDropData::kInfill | QorUiGaCompDropData::kDefaultMark:
      return grid().defaultCellAssignment();
    case QorUiGaCompDropData::kDivision:
      return set().divisionAt(1);
    case QorUiGaCompDropData::kBoundaryEdge:
      return set().boundaryEdgeAt(0);
    case QorUiGaCompDropData::kBoundaryEdge | QorUiGaCompDropData::kDefaultMark:
      return grid().defaultBoundaryEdgeAssignment();
    case QorUiGaCompDropData::kInternalEdge:
      return set().internalEdgeAt(0);
    default:
      // A kind without an object here ends the test at its assertion, so a new case also needs its
      // own branch in this switch.
      return nullptr;
    }
  }
};

// For a dropped infill the trace is: the reported bits go from 0x30 to 0x31, the cells grow by
// one, the edges stay, one hint is heard and the infill has one use more.
TEST_P(QorUiDocGaDropTest, AnItemDroppedOnAGridAddsWhatItStandsFor)
{
  const DropCase& c = GetParam();
  QorImpObj* object = objectOf(c.kind);
  ASSERT_NE(object, nullptr);
  const int cells = grid().cellAssignmentCount();
  // Both edge lists are summed, so a single comparison covers boundary and internal edges.
  const int edges = grid().boundaryEdgeAssignmentCount() + grid().internalEdgeAssignmentCount();
  const int uses = doc.usageCount(object);
  // A dragged division names its id; the others' ids are not read.
  const std::uint16_t id = c.kind == QorUiGaCompDropData::kDivision ? set().divisionAt(1)->id() : 0;
  QorUiGaCompDropDataArray data;
  data.add(QorUiGaCompDropData(object, id, c.kind));
  // Starts with two higher bits set, to show that the drop adds its own bit to the value instead
  // of overwriting it.
  int added = 0x30;
  EXPECT_EQ(doc.dropOnGrid(&sender, data, &grid(), added), c.result);
  EXPECT_EQ(added, 0x30 | c.added) << "bits above the four are kept";
  EXPECT_EQ(grid().cellAssignmentCount() - cells, c.cellsAdded);
  const int edgesNow = grid().boundaryEdgeAssignmentCount() + grid().internalEdgeAssignmentCount();
  // Bits 4 and 8 stand for edges, so the comparison with 4 leaves out the two cell cases 1 and 2.
  // A default assignment dropped on its own grid reports its bit but adds no edge.
  const bool addsEdge = c.added >= 4 && !(c.kind & QorUiGaCompDropData::kDefaultMark);
  EXPECT_EQ(edgesNow - edges, addsEdge ? 1 : 0);
  EXPECT_EQ(int(view.heard_.size()), c.hints);
  // Left out for default assignments, because there the dropped object is an assignment and not a
  // component with uses.
  if (c.added != 0 && !(c.kind & QorUiGaCompDropData::kDefaultMark))
    EXPECT_EQ(doc.usageCount(object), uses + 1) << "the new assignment uses the component";
}

// The last two cases drop the root's own defaults on the root. They succeed and report a bit, yet
// add nothing and send no hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaDropTest,
    ::testing::Values(
        DropCase{"AnInfillAddsACell", QorUiGaCompDropData::kInfill, true, 1, 1, 1},
        DropCase{"ADivisionAddsACellWithANestedGrid", QorUiGaCompDropData::kDivision, true, 2, 1,
                 1},
        DropCase{"ABoundaryEdgeAddsAnAssignment", QorUiGaCompDropData::kBoundaryEdge, true, 4, 0,
                 1},
        DropCase{"AnInternalEdgeAddsAnAssignment", QorUiGaCompDropData::kInternalEdge, true, 8, 0,
                 1},
        DropCase{"TheGridsOwnDefaultCellChangesNothing",
                 QorUiGaCompDropData::kInfill | QorUiGaCompDropData::kDefaultMark, true, 1, 0, 0},
        DropCase{"TheGridsOwnDefaultEdgeChangesNothing",
                 QorUiGaCompDropData::kBoundaryEdge | QorUiGaCompDropData::kDefaultMark, true, 4, 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Dropping a default assignment on another grid changes that grid's default in place. The edge
// named before must lose its use and the newly named one must gain it.
TEST_F(QorUiDocGaCompCellsTest, ADefaultEdgeDroppedOnAnotherGridMovesItsCounts)
{
  QorGeNestedGridDef* rowGrid = defaultCell().nestedGrid();
  QorGeNestedGridEdgeDef* copy = doc.newBoundaryEdge(set().boundaryEdgeAt(0));
  ASSERT_NE(copy, nullptr);
  // The row grid's default boundary edge names the copy; the root's names the frame.
  ASSERT_EQ(rowGrid->defaultBoundaryEdgeAssignment(), nullptr);
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setEdgeDefId(copy->id());
  // The grid takes ownership, so the local pointer is empty afterwards and the assignment is
  // reached through the grid.
  rowGrid->setDefaultBoundaryEdgeAssignment(std::move(assignment));
  // The assignment was put into the grid directly, past the document, so its use has to be counted
  // by hand. The drop then takes the copy's count from 1 to 0.
  doc.addUsage(copy);
  QorGeNestedGridEdgeDef* frame = set().boundaryEdgeAt(0);
  const int frameUses = doc.usageCount(frame);
  QorUiGaCompDropDataArray data;
  data.add(
      QorUiGaCompDropData(grid().defaultBoundaryEdgeAssignment(), 0,
                          QorUiGaCompDropData::kBoundaryEdge | QorUiGaCompDropData::kDefaultMark));
  int added = 0;
  ASSERT_TRUE(doc.dropOnGrid(&sender, data, rowGrid, added));
  EXPECT_EQ(rowGrid->defaultBoundaryEdgeAssignment()->edgeDefId(), frame->id());
  EXPECT_EQ(doc.usageCount(copy), 0);
  EXPECT_EQ(doc.usageCount(frame), frameUses + 1);
}

// A conversion is offered only while the document has a live host window and the records come from
// that same window. The test goes through no host, the right host, a foreign one and a closed one.
TEST_F(QorUiDocGaCompCellsTest, EdgesOfThisEditorOnlyAreTurnedIntoTheOtherKind)
{
  // Plain popup windows without a parent are enough here, because only their handles and whether
  // they still exist matter. They are created without the visible style.
  HWND host = CreateWindowEx(0, WC_DIALOG, "Editor", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                             nullptr, nullptr);
  HWND otherHost = CreateWindowEx(0, WC_DIALOG, "Other", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  // Builds a set of records marked with the window it was dragged from. The handle is stored in 32
  // bits, which is enough because Windows handles carry no more significant bits even in a 64-bit
  // process.
  const auto dragged = [&](HWND from, int kind, QorImpObj* edge) {
    QorUiGaCompDropDataArray data{std::uint32_t(std::uintptr_t(from))};
    data.add(QorUiGaCompDropData(edge, 0, kind));
    return data;
  };
  const auto internals = dragged(host, QorUiGaCompDropData::kInternalEdge, set().internalEdgeAt(0));
  const auto boundaries =
      dragged(host, QorUiGaCompDropData::kBoundaryEdge, set().boundaryEdgeAt(0));
  EXPECT_EQ(doc.dropConversion(kQorGaCompBoundaryEdge, internals), 0) << "no host yet";
  doc.setOwner(host);
  // Internal edges over the boundary edge list give 8, and boundary edges over the internal edge
  // list give 16. Each other pairing tried below gives 0, including a list's own kind.
  EXPECT_EQ(doc.dropConversion(kQorGaCompBoundaryEdge, internals), 8);
  EXPECT_EQ(doc.dropConversion(kQorGaCompInternalEdge, boundaries), 16);
  EXPECT_EQ(doc.dropConversion(kQorGaCompInternalEdge, internals), 0);
  EXPECT_EQ(doc.dropConversion(kQorGaCompInfill, internals), 0);
  const auto foreign =
      dragged(otherHost, QorUiGaCompDropData::kInternalEdge, set().internalEdgeAt(0));
  EXPECT_EQ(doc.dropConversion(kQorGaCompBoundaryEdge, foreign), 0) << "another editor's";
  // Closing the window must be enough to end the conversions. The records still name this host, so
  // the 0 below comes from the check that the editor is live.
  DestroyWindow(host);
  EXPECT_FALSE(doc.isEditorLive());
  EXPECT_EQ(doc.dropConversion(kQorGaCompBoundaryEdge, internals), 0) << "the editor closed";
  DestroyWindow(otherHost);
}

// A host's settings key and the key the editor must derive from it by adding its own part at the
// end.
struct SettingsKeyCase {
  const char* name;
  const char* base;
  const char* key;
};

// Needs none of the shared fixture, since the key is worked out by a document that has nothing
// attached.
class QorUiDocGaSettingsKeyTest : public ::testing::TestWithParam<SettingsKeyCase> {};

TEST_P(QorUiDocGaSettingsKeyTest, TheEditorsKeyFollowsItsHosts)
{
  QorUiDocGaStyleComponents doc;
  doc.setSettingsKey(GetParam().base);
  EXPECT_EQ(doc.settingsKey(), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaSettingsKeyTest,
    ::testing::Values(
        SettingsKeyCase{"UnderTheHostsKey", "Software\\Qor\\CurtainWallStyle",
                        "Software\\Qor\\CurtainWallStyle\\GridAssemblyComponentEditor"},
        SettingsKeyCase{"AloneWithoutOne", "", "\\GridAssemblyComponentEditor"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A kind of component and the labels its names must not use. Labels missing from the list are
// checked as well and must not be reserved.
struct ReservedNamesCase {
  const char* name;
  int kind;
  std::vector<unsigned> labels; // string ids of the reserved labels
};

class QorUiDocGaReservedNamesTest : public QorUiDocGaCompBaseTest,
                                    public ::testing::WithParamInterface<ReservedNamesCase> {};

// The labels are looked up directly in the kept names, while the two host words are tried through
// the validity check. The reserved words apply to every kind in the table, even to those without
// labels.
TEST_P(QorUiDocGaReservedNamesTest, EachScopeKeepsItsLabelsAndTheHostsWords)
{
  const ReservedNamesCase& c = GetParam();
  QorUniqueNameValidator names;
  doc.fillNameValidator(names, c.kind);
  QorStrListUnsorted& kept = names.keptNames();
  // All three labels are tried for each kind. For divisions, 3755 and 3757 must be found and 3756
  // must not.
  for (const unsigned label : {3755u, 3756u, 3757u}) {
    const bool wanted = std::ranges::find(c.labels, label) != c.labels.end();
    EXPECT_EQ(kept.findPosition(qorEdifexText(label).c_str()).has_value(), wanted) << label;
  }
  std::string byBlock = qorStrByBlock;
  EXPECT_FALSE(names.isValid(byBlock, false)) << "the host's by-block word";
  std::string byLayer = qorStrByLayer;
  EXPECT_FALSE(names.isValid(byLayer, false)) << "the host's by-layer word";
  // An ordinary name must pass, since a validator that refused everything would also satisfy the
  // two checks above.
  std::string free = "FREENAME";
  EXPECT_TRUE(names.isValid(free, false));
}

// An unknown kind is no error: it gets the two host words and no labels, just as the grids do.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaReservedNamesTest,
    ::testing::Values(ReservedNamesCase{"Grids", kQorGaCompGrid, {}},
                      ReservedNamesCase{"Infills", kQorGaCompInfill, {3755, 3757}},
                      ReservedNamesCase{"Divisions", kQorGaCompDivision, {3755, 3757}},
                      ReservedNamesCase{"BoundaryEdges", kQorGaCompBoundaryEdge, {3756}},
                      ReservedNamesCase{"InternalEdges", kQorGaCompInternalEdge, {3756}},
                      ReservedNamesCase{"AnUnknownKind", 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Edits a wall that still uses its style's definition. Until the commit the database must not
// change, and afterwards the wall has a definition of its own while the style keeps the old one.
TEST_F(QorUiDocGaCompCellsTest, AnObjectGetsItsOwnDefinitionOnlyFromACommit)
{
  QorUiDocGaComponents objectDoc;
  // The two refused ids are tried on the same document that is then attached to the wall, so a
  // failed attach must leave it ready for another.
  EXPECT_FALSE(objectDoc.attach(KyDbObjectId()));
  EXPECT_TRUE(objectDoc.objectId().isNull());
  EXPECT_FALSE(objectDoc.attach(styleId)) << "a style is no grid-assembly object";
  ASSERT_TRUE(objectDoc.attach(wallId)) << "a wall of the style starts from the style's";
  // The database's whole DXF text serves as a snapshot, so a change anywhere in it before the
  // commit would show, not only one in the wall.
  const std::string before = dxfText();
  QorGeNestedGridDivision* rows = objectDoc.componentSet()->divisionAt(1);
  QorUiDocGaCompBase::CGridTypeChange change;
  change.firstGrid = objectDoc.gridDefinition();
  ASSERT_TRUE(objectDoc.changeGridKind(change, nullptr, Pair("Rows", rows, 0)));
  // The definition is asked for again because the change of division came in between. The cell is
  // added after it, so the saved wall can be checked for both edits.
  QorGeNgCellAssignment* added = objectDoc.addCellAssignment(objectDoc.gridDefinition(), nullptr);
  ASSERT_NE(added, nullptr);
  // An id at or below the default cell's could collide with one that came with the copied
  // definition.
  EXPECT_GT(added->id(), objectDoc.gridDefinition()->defaultCellAssignment()->id())
      << "ids go on past the copied definition's";
  EXPECT_EQ(dxfText(), before) << "the edit works on a copy";
  ASSERT_EQ(objectDoc.commit(), Kymo::eOk);
  // Both file formats are written and read back, as each has its own way of storing the
  // definition.
  for (const char* kind : {".qdf", ".dxf"}) {
    KyDbObjectId id;
    // Declared before the guard that opens the wall, so that it is destroyed after it. The opened
    // object belongs to this database and must be closed first.
    const std::unique_ptr<KyDbDatabase> copy = savedAndReadBack(kind, wallId, id);
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall) << kind;
    EXPECT_FALSE(wall->usesStyleDefinition()) << kind;
    auto* own = QorGeNestedGridDef::cast(wall->gridDefinition());
    ASSERT_NE(own, nullptr) << kind;
    // Compares with the id in the document that made the change, which shows that division ids
    // survive both the commit and the file.
    EXPECT_EQ(own->divisionId(), rows->id()) << kind;
    EXPECT_EQ(own->cellAssignmentCount(), 1) << kind;
  }
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // The wall now uses the second division, so finding the style still on its first one proves that
  // the edit did not reach the style.
  EXPECT_EQ(QorGeNestedGridDef::cast(style->gridDefinition())->divisionId(),
            style->componentSet()->divisionAt(0)->id())
      << "the style keeps its grid";
}

// Holds a function that makes the document rather than a document, so each test builds its own
// when it runs.
struct StyleInfillCase {
  const char* name;
  std::function<std::unique_ptr<QorUiDocGaCompBase>()> make;
  bool offers;
};

class QorUiDocGaStyleInfillTest : public ::testing::TestWithParam<StyleInfillCase> {};

TEST_P(QorUiDocGaStyleInfillTest, OnlyTheUnitDocumentsOfferNoStyleInfills)
{
  EXPECT_EQ(GetParam().make()->offersStyleInfills(), GetParam().offers);
}

// Used for the two documents that are constructed directly. It returns the common base so that
// both ways of making one fit the same table.
template <class T> std::unique_ptr<QorUiDocGaCompBase> makeDocument()
{
  return std::make_unique<T>();
}

/// As the editor's hosts make the unit documents: from the run-time class.
std::function<std::unique_ptr<QorUiDocGaCompBase>()> createdFromClass(const CRuntimeClass* cls)
{
  // Only the class pointer is captured, by value. It points to a static MFC object, so the
  // function may be called long after this one has returned.
  return [cls] {
    // MFC hands back a new object through its general base class, so it has to be cast to the
    // document base, and the smart pointer then takes ownership.
    return std::unique_ptr<QorUiDocGaCompBase>(
        dynamic_cast<QorUiDocGaCompBase*>(cls->CreateObject()));
  };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaStyleInfillTest,
    ::testing::Values(
        StyleInfillCase{"Object", makeDocument<QorUiDocGaComponents>, true},
        StyleInfillCase{"Style", makeDocument<QorUiDocGaStyleComponents>, true},
        StyleInfillCase{"CurtainWallUnit",
                        createdFromClass(RUNTIME_CLASS(QorUiDocCwUnitComponents)), false},
        StyleInfillCase{"CurtainWallUnitStyle",
                        createdFromClass(RUNTIME_CLASS(QorUiDocCwUnitStyleComponents)), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A view kind as a number and the class of the view it must bring up.
struct ViewKindCase {
  const char* name;
  int kind;
  const CRuntimeClass* viewClass;
};

class QorUiDocGaViewKindTest : public QorUiDocGaPanesTest,
                               public ::testing::WithParamInterface<ViewKindCase> {};

// The pane's run-time class is compared by name, so the view must be exactly of that class and not
// merely derived from it.
TEST_P(QorUiDocGaViewKindTest, EachViewKindPutsItsViewInThePane)
{
  EXPECT_TRUE(doc.showView(GetParam().kind, 2));
  ASSERT_NE(pane(2), nullptr);
  EXPECT_STREQ(pane(2)->GetRuntimeClass()->m_lpszClassName, GetParam().viewClass->m_lpszClassName);
}

// Kinds 2 and 5 lead to the same list class, so the class alone does not tell which components are
// listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaViewKindTest,
    ::testing::Values(ViewKindCase{"GridDefinition", 0, RUNTIME_CLASS(QorUiFvGridDefinitionEditor)},
                      ViewKindCase{"ElementGroups", 1, RUNTIME_CLASS(QorUiLvElementGroups)},
                      ViewKindCase{"Infills", 2, RUNTIME_CLASS(QorUiFvElementList)},
                      ViewKindCase{"InternalEdges", 5, RUNTIME_CLASS(QorUiFvElementList)},
                      ViewKindCase{"Infill", 6, RUNTIME_CLASS(QorUiFvInfillParameterEditor)},
                      ViewKindCase{"Division", 7, RUNTIME_CLASS(QorUiFvDivisionParameterEditor)},
                      ViewKindCase{"Edge", 8, RUNTIME_CLASS(QorUiFvEdgeParameterEditor)},
                      ViewKindCase{"Message", 9, RUNTIME_CLASS(QorUiFvMessage)}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking for a view that is already there must not create it again. The pane keeps the same
// object, and the views get a hint that names it.
TEST_F(QorUiDocGaPanesTest, AViewThePaneShowsAlreadyIsKeptAndTheViewsAreTold)
{
  ASSERT_TRUE(doc.showView(0, 1));
  CView* shown = pane(1);
  // Clears what the first call sent, so the count of one below belongs to the second call alone.
  view.heard_.clear();
  EXPECT_TRUE(doc.showView(0, 1));
  EXPECT_EQ(pane(1), shown);
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintViewKept);
  EXPECT_EQ(view.heard_[0].first, shown);
  EXPECT_FALSE(doc.showView(12, 2)) << "an unknown kind";
  // The pane still has its plain start view, so an unknown kind is refused before the pane is
  // emptied.
  EXPECT_STREQ(pane(2)->GetRuntimeClass()->m_lpszClassName, "CView");
}

// Selecting a node sets the document's current component and switches the third pane to fit it. A
// cell that has no infill of its own gets a message there instead. The result is 0 for each node
// that can be a row and 1 for anything else.
TEST_F(QorUiDocGaPanesTest, ATreeNodeShowsWhatItHoldsOrSaysWhy)
{
  QorGeNgCellAssignment* rowCell = defaultCell().nestedGrid()->defaultCellAssignment();
  EXPECT_EQ(doc.selectTreeNode(&sender, rowCell), 0);
  EXPECT_EQ(doc.currentInfill(), set().infillAt(0));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvInfillParameterEditor)));
  // The message contains the grid's name, so the grid is given a known one before its cell is
  // selected.
  ASSERT_EQ(doc.renameGrid(&sender, defaultCell().nestedGrid(), "ROWGRID"), Kymo::eOk);
  EXPECT_EQ(doc.selectTreeNode(&sender, &defaultCell()), 0);
  EXPECT_EQ(lastMessage(), qorEdifexText(3642, "ROWGRID"));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvMessage)));
  // Holds neither an infill nor a grid and belongs to no grid, which calls up the other message.
  QorGeNgCellAssignment empty;
  EXPECT_EQ(doc.selectTreeNode(&sender, &empty), 0);
  EXPECT_EQ(lastMessage(), qorEdifexText(3643));
  doc.selectGrid(&sender, &grid());
  EXPECT_EQ(doc.selectTreeNode(&sender, grid().defaultInternalEdgeAssignment()), 0);
  EXPECT_EQ(doc.currentEdge(), set().internalEdgeAt(0));
  EXPECT_EQ(doc.currentEdgeImage(), 16);
  EXPECT_EQ(doc.selectTreeNode(&sender, &grid()), 0);
  EXPECT_EQ(doc.currentDivision(), set().divisionAt(0));
  // An infill itself is no tree node. The tree shows grids and assignments, and the infill is
  // reached through its cell.
  EXPECT_EQ(doc.selectTreeNode(&sender, set().infillAt(0)), 1) << "no row of the editor";
}

// The picture for an edge is not stored in the edge but follows from the list of the set it is
// found in, which is why an edge of neither list gets 23.
TEST_F(QorUiDocGaPanesTest, AnElementListRowShowsItsComponentWithItsEdgeKind)
{
  QorUiLvElementGroups groups;
  // The document answers only while the pane really shows the group list, so a group view that
  // exists elsewhere has no effect.
  EXPECT_EQ(doc.selectElementGroup(&groups, 0), 0) << "pane 1 shows no element groups";
  ASSERT_EQ(doc.selectListKind(&sender, kQorGaCompInternalEdge), 0);
  auto* list = dynamic_cast<QorUiFvElementList*>(pane(1));
  ASSERT_NE(list, nullptr);
  QorGeNestedGridEdgeDef stranger;
  list->kind = kQorGaCompInternalEdge;
  // The rows are replaced by hand to bring in an edge that the component set does not know.
  list->rows = {set().internalEdgeAt(0), &stranger};
  EXPECT_EQ(doc.selectListItem(list, 0), 0);
  EXPECT_EQ(doc.currentEdgeImage(), 16);
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvEdgeParameterEditor)));
  EXPECT_EQ(doc.selectListItem(list, 1), 0);
  EXPECT_EQ(doc.currentEdgeImage(), 23) << "an edge of neither list";
  // With a kind that is no list's, even a row holding a valid edge is turned down with 1.
  list->kind = 9;
  EXPECT_EQ(doc.selectListItem(list, 0), 1);
}

// The panes themselves are still usable here, so only the check for a live host can stop the
// switch.
TEST_F(QorUiDocGaPanesTest, AClosedEditorSwitchesNoPane)
{
  // A host window of its own, closed while the splitter still stands.
  HWND owner = CreateWindowEx(0, WC_DIALOG, "Closed", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  doc.setOwner(owner);
  ASSERT_TRUE(doc.showView(9, 2));
  CView* shown = pane(2);
  DestroyWindow(owner);
  EXPECT_FALSE(doc.isEditorLive());
  EXPECT_FALSE(doc.showView(0, 2));
  // Selecting a grid on a closed editor still returns 0, so the result does not tell whether a
  // pane was switched. The pane checks below do.
  EXPECT_EQ(doc.selectGrid(&sender, &grid()), 0);
  EXPECT_EQ(pane(2), shown);
  EXPECT_TRUE(pane(1)->IsKindOf(RUNTIME_CLASS(CView)));
  // The check before it would hold for any view derived from the plain one, so this one is needed
  // to show that no grid editor was put in.
  EXPECT_FALSE(pane(1)->IsKindOf(RUNTIME_CLASS(QorUiFvGridDefinitionEditor)));
}

} // namespace

namespace {

// Deletion takes two steps: first the rows of used components are dropped from the selection, then
// the rest is deleted. The caller's index list is narrowed each time, so it ends up naming exactly
// the rows to remove from the list.
TEST_F(QorUiDocGaCompCellsTest, AListSelectionIsDeletedWhereUnusedAndKeepsTheDeletedRows)
{
  QorGeNestedGridInfillDef* panel = set().infillAt(0);
  QorGeNestedGridInfillDef* first = doc.newInfill(nullptr);
  QorGeNestedGridInfillDef* second = doc.newInfill(nullptr);
  ASSERT_NE(second, nullptr);
  // Kept as a number, because the infill is gone by the time its absence is checked.
  const std::uint16_t firstId = first->id();
  QorGeNestedGridInfillDef stranger;
  QorUiFvElementList list;
  list.kind = kQorGaCompInfill;
  // One row for each situation: a used infill, an unused one, one from outside the set, another
  // unused one and an empty row. The selection below adds an index that is no row at all.
  list.rows = {panel, first, &stranger, second, nullptr};
  std::vector<int> indices = {0, 1, 2, 3, 4, -1};
  EXPECT_TRUE(doc.keepUnusedSelection(&list, indices));
  // This first step only looks for uses, so the foreign infill, the empty row and the index -1 are
  // still in the selection. The deletion sorts them out.
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4, -1})) << "the used panel's row goes";
  doc.deleteListSelection(&list, indices);
  EXPECT_EQ(indices, (std::vector<int>{1, 3})) << "only the rows whose component went";
  EXPECT_EQ(set().infillById(firstId), nullptr);
  EXPECT_EQ(set().infillAt(0), panel);
  std::vector<int> usedOnly = {0};
  // False tells the caller that nothing is left to delete.
  EXPECT_FALSE(doc.keepUnusedSelection(&list, usedOnly));
}

// A list kind and a row to rename, with the expected status and the hint the views get, where 0
// means none.
struct RenameRowCase {
  const char* name;
  int kind;
  int row; // 0 the first component of the kind, 1 none
  Kymo::ErrorStatus status;
  int hint;
};

class QorUiDocGaRenameRowTest : public QorUiDocGaCompBaseTest,
                                public ::testing::WithParamInterface<RenameRowCase> {};

// The list's kind decides which component type a row is treated as, so each kind needs an object
// of the matching type in its row.
TEST_P(QorUiDocGaRenameRowTest, ARowIsRenamedByItsListsKind)
{
  const RenameRowCase& c = GetParam();
  QorUiFvElementList list;
  list.kind = c.kind;
  QorImpObj* first = nullptr;
  switch (c.kind) {
  case kQorGaCompInfill:
    first = set().infillAt(0);
    break;
  case kQorGaCompDivision:
    first = set().divisionAt(0);
    break;
  case kQorGaCompBoundaryEdge:
    first = set().boundaryEdgeAt(0);
    break;
  // Also serves the unknown kind 9. The row then holds a valid edge, so the refusal can only come
  // from the kind.
  default:
    first = set().internalEdgeAt(0);
    break;
  }
  // The second row is empty on purpose, for the case of a row without a component.
  list.rows = {first, nullptr};
  EXPECT_EQ(doc.renameListItem(&list, c.row, "RENAMED"), c.status);
  if (c.hint == 0) {
    EXPECT_TRUE(view.heard_.empty());
    return;
  }
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, c.hint);
  EXPECT_EQ(doc.displayName(first), "RENAMED");
}

// Infills and divisions have hints of their own, 2 and 5, while both kinds of edge share 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaRenameRowTest,
    ::testing::Values(RenameRowCase{"AnInfill", kQorGaCompInfill, 0, Kymo::eOk, 2},
                      RenameRowCase{"ADivision", kQorGaCompDivision, 0, Kymo::eOk, 5},
                      RenameRowCase{"ABoundaryEdge", kQorGaCompBoundaryEdge, 0, Kymo::eOk, 11},
                      RenameRowCase{"AnInternalEdge", kQorGaCompInternalEdge, 0, Kymo::eOk, 11},
                      RenameRowCase{"ARowWithoutAComponent", kQorGaCompInfill, 1,
                                    Kymo::eInvalidInput, 0},
                      RenameRowCase{"AListOfAnotherKind", 9, 0, Kymo::eInvalidInput, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The class of an infill is not enough to give it the style picture: without a style id it gets 12
// like a plain one, and with an id it gets 13.
TEST_F(QorUiDocGaCompCellsTest, AStyledInfillShowsItsOwnImageOnlyWithAStyle)
{
  QorGeNestedGridInfillStyled styled;
  EXPECT_FALSE(QorUiDocGaCompBase::infillRefersToStyle(&styled));
  EXPECT_EQ(doc.infillImage(&styled), 12);
  ASSERT_EQ(styled.setStyleId(styleId), Kymo::eOk);
  EXPECT_TRUE(QorUiDocGaCompBase::infillRefersToStyle(&styled));
  EXPECT_EQ(doc.infillImage(&styled), 13);
  EXPECT_EQ(doc.infillImage(set().divisionAt(0)), 23);
  // Starts with old content, to show that a missing grid clears the label instead of leaving it.
  std::string label = "old";
  int image = 0;
  doc.gridLabelAndImage(nullptr, label, image);
  EXPECT_EQ(label, "");
  EXPECT_EQ(image, 23);
  doc.gridLabelAndImage(&grid(), label, image);
  EXPECT_EQ(label, grid().name());
  EXPECT_EQ(image, QorUiGaCompImages::gridImage(&grid(), &set())) << "its division's picture";
  // Needed beside the comparison before it, which would also hold if both sides had failed and
  // given 23.
  EXPECT_NE(image, 23);
}

} // namespace

namespace {

/// A purge choice that confirms every entry and notes what it was asked.
struct ConfirmAll {
  // The returned function refers back to this object, so the object must outlive each call that
  // uses it. It leaves the entries as they are and returns true, which purges everything offered.
  QorUiDocGaCompBase::PurgeChoice choice()
  {
    return [this](std::vector<Pair>& entries, unsigned caption, unsigned) {
      asked = entries.size();
      // The parameter hides the member of the same name, so the member has to be named through
      // this.
      this->caption = caption;
      return true;
    };
  }
  // Stays 0 when the document does not ask at all, which the tests use to recognise that no purge
  // was offered.
  std::size_t asked = 0;
  unsigned caption = 0;
};

TEST_F(QorUiDocGaPanesTest, TheGridMenuAddsACellWithANestedGrid)
{
  // The menu waits for an answer while it is open, so the command to be picked has to be queued
  // before the call.
  KyWinDriver::instance().queue({"menu", "2409"});
  // The single empty slot is filled by the call with the grid it makes. The list does not grow, as
  // the size check below shows.
  std::vector<QorGeNestedGridDef*> newGrids = {nullptr};
  const int cells = grid().cellAssignmentCount();
  EXPECT_EQ(doc.gridContextMenu(nullptr, POINT{40, 40}, &grid(), newGrids), 2409);
  EXPECT_EQ(grid().cellAssignmentCount(), cells + 1);
  ASSERT_EQ(newGrids.size(), 1u);
  // The new cell goes to the end, so the count taken beforehand is its index.
  EXPECT_EQ(newGrids[0], grid().cellAssignmentAt(cells)->nestedGrid());
}

// The kind without a menu is tried first, with no answer queued, since nothing should open that
// would need one.
TEST_F(QorUiDocGaPanesTest, AGroupsMenuPurgesItsKinds)
{
  QorGeNestedGridInfillDef* spare = doc.newInfill(nullptr);
  ASSERT_NE(spare, nullptr);
  const std::uint16_t spareId = spare->id();
  ConfirmAll confirm;
  doc.kindContextMenu(nullptr, POINT{40, 40}, 6, confirm.choice());
  EXPECT_EQ(confirm.asked, 0u) << "kind 6 has no menu";
  KyWinDriver::instance().queue({"menu", "2412"});
  doc.kindContextMenu(nullptr, POINT{40, 40}, kQorGaCompInfill, confirm.choice());
  // Exactly one entry is offered, the spare infill. The panel is in use and must not appear.
  EXPECT_EQ(confirm.asked, 1u);
  EXPECT_EQ(confirm.caption, 4382u);
  EXPECT_EQ(set().infillById(spareId), nullptr);
}

// The purge command is passed in directly, so no menu answer is queued. With rows selected only
// the list's kind is purged, without a selection all kinds are.
TEST_F(QorUiDocGaPanesTest, ASelectionsMenuPurgesOnlyTheSelectedKind)
{
  QorGeNestedGridInfillDef* spareInfill = doc.newInfill(nullptr);
  QorGeNestedGridDivision* spareDivision = doc.newDivision(nullptr);
  ASSERT_NE(spareDivision, nullptr);
  // Both ids are noted first, because the purges delete the objects they belong to.
  const std::uint16_t infillId = spareInfill->id();
  const std::uint16_t divisionId = spareDivision->id();
  QorUiFvElementList list;
  list.kind = kQorGaCompInfill;
  list.rows = {spareInfill};
  ConfirmAll confirm;
  doc.selectionContextMenu(&list, {0}, POINT{}, QorUiDocGaCompBase::kMenuPurge, confirm.choice());
  EXPECT_EQ(set().infillById(infillId), nullptr);
  EXPECT_NE(set().divisionById(divisionId), nullptr);
  doc.selectionContextMenu(&list, {}, POINT{}, QorUiDocGaCompBase::kMenuPurge, confirm.choice());
  EXPECT_EQ(set().divisionById(divisionId), nullptr) << "no selection: every kind";
  // Differs from the 4382 used when only infills are purged, so the caption tells the user how far
  // the purge reaches.
  EXPECT_EQ(confirm.caption, 4380u);
  // Set back to 0, because the last call is expected not to ask and the earlier purges left their
  // own number here.
  confirm.asked = 0;
  doc.componentContextMenu(nullptr, POINT{}, {kQorGaCompDivision}, 7,
                           QorUiDocGaCompBase::kMenuPurge, confirm.choice());
  EXPECT_EQ(confirm.asked, 0u) << "nothing unused: nothing purged";
}

} // namespace

namespace {

// Rows go from the list to the clipboard and back into the document, which converts them because
// the records carry this editor's own window.
TEST_F(QorUiDocGaPanesTest, ListRowsCopiedByThisEditorAreTurnedIntoTheOtherEdgeKindByIt)
{
  QorUiFvElementList list;
  // A kind that has no list is refused, so callers must check the result before using the rows.
  EXPECT_FALSE(doc.fillElementList(7, list));
  ASSERT_TRUE(doc.fillElementList(kQorGaCompInternalEdge, list));
  ASSERT_EQ(list.rows.size(), std::size_t(set().internalEdgeCount()));
  EXPECT_EQ(list.rows[0], set().internalEdgeAt(0));
  ASSERT_TRUE(doc.transferListSelection(&list, {0, 5}, 1)) << "a row past the end adds nothing";
  const QorUiGaCompDropDataArray data = clipboardRecords();
  ASSERT_EQ(data.count(), 1);
  EXPECT_EQ(data.at(0).object(), set().internalEdgeAt(0));
  EXPECT_EQ(doc.dropConversion(kQorGaCompBoundaryEdge, data), 8);
  ASSERT_TRUE(doc.transferComponents(nullptr, {kQorGaCompDivision, kQorGaCompInfill}, 1));
  const QorUiGaCompDropDataArray kinds = clipboardRecords();
  // Whole kinds are transferred whether their components are used or not, so the records number
  // all divisions plus all infills.
  ASSERT_EQ(kinds.count(), set().divisionCount() + set().infillCount());
  EXPECT_EQ(kinds.at(0).object(), set().divisionAt(0)) << "kind by kind, in the order asked";
}

} // namespace

namespace {

TEST_F(QorUiDocGaPanesTest, TheInfillKindsAreOfferedOnceAndStyleInfillsOnlyOutsideUnits)
{
  // Fills a real combo box and returns its texts with their item data. The combo needs a window
  // before it can take entries, so it is created as a child of the fixture's host.
  const auto kinds = [&](QorUiDocGaCompBase& document) {
    CComboBox combo;
    EXPECT_TRUE(combo.CreateEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 100, 80},
                               &host, 1));
    document.fillInfillKinds(combo);
    // The second call is the point of the helper: filling again must not leave each entry twice.
    document.fillInfillKinds(combo);
    std::vector<std::pair<std::string, DWORD_PTR>> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString text;
      combo.GetLBText(i, text);
      items.emplace_back(text.GetString(), combo.GetItemData(i));
    }
    // Removes the window before the helper returns, so the next call starts with a fresh combo
    // under the same control id.
    combo.DestroyWindow();
    return items;
  };
  using Items = std::vector<std::pair<std::string, DWORD_PTR>>;
  // The item data are 12 and 13, the same numbers the document gives as pictures for an infill
  // without and with a style.
  EXPECT_EQ(kinds(doc), (Items{{qorEdifexText(4534), 12}, {qorEdifexText(4535), 13}}));
  QorUiDocCwUnitStyleComponents unit;
  // A unit document offers no style infills, so only the first of the two entries remains.
  EXPECT_EQ(kinds(unit), (Items{{qorEdifexText(4534), 12}}));
}

} // namespace
