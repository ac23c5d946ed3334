// QorUiDocGaNewAssignmentsTest.cpp - what the component editor's document
// makes a new cell or edge assignment from, and the names and ids it gives.
#include <set>

#include "QorGeIndexSpecifier.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiDocGaCompFixture.h"

namespace {

/// The document fixture under a suite name of this file.
class QorUiDocGaNewAssignmentsTest : public QorUiDocGaCompBaseTest {};

/// What the user drops on a grid to get a new edge assignment.
enum class EdgeSource {
  Nothing,
  SecondEdge,
  // The second edge of the opposite kind. It cannot serve the new assignment, which then falls
  // back to the first edge of its own kind.
  OtherKindsEdge,
  // The one source that is copied as a whole; an assignment of the other kind is treated like no
  // source.
  OwnKindsAssignment,
  OtherKindsAssignment
};
/// Which edge the new assignment then names.
enum class EdgeNamed { FirstEdge, SecondEdge };

struct EdgeAssignmentCase {
  const char* name;
  // True for a boundary edge assignment, false for an internal one; it also decides which kind
  // "own" and "other" refer to.
  bool boundary;
  EdgeSource source;
  EdgeNamed named;
  bool copiesSource; // the assignment is a copy of the dropped one, its index choice included
};

class QorUiDocGaNewEdgeAssignmentTest : public QorUiDocGaCompBaseTest,
                                        public ::testing::WithParamInterface<EdgeAssignmentCase> {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    // Each kind needs two edges, so that naming the dropped edge can be told apart from falling
    // back to the first one.
    secondBoundary = doc.newBoundaryEdge(nullptr);
    secondInternal = doc.newInternalEdge(nullptr);
    ASSERT_NE(secondBoundary, nullptr);
    ASSERT_NE(secondInternal, nullptr);
  }
  QorGeNestedGridEdgeDef* first(bool boundary)
  {
    return boundary ? set().boundaryEdgeAt(0) : set().internalEdgeAt(0);
  }
  QorGeNestedGridEdgeDef* second(bool boundary)
  {
    return boundary ? secondBoundary : secondInternal;
  }
  QorGeNgEdgeAssignment* add(bool boundary, const QorImpObj* source)
  {
    return boundary ? doc.addBoundaryEdgeAssignment(&grid(), source)
                    : doc.addInternalEdgeAssignment(&grid(), source);
  }
  /// An assignment of the kind in the grid that names the second edge and
  /// chooses what no new assignment chooses by itself.
  QorGeNgEdgeAssignment* ownAssignment(bool boundary)
  {
    auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
    assignment->setEdgeDefId(second(boundary)->id());
    // A fixed mark: a copy that kept the id of its source would show up as 900.
    assignment->setId(900);
    if (boundary) {
      auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
      // The editor's default is 2 | 8, so a value of 1 afterwards can only come from copying.
      sides->setSides(1);
      assignment->setIndexSpecifier(std::move(sides));
    } else {
      auto location = std::make_unique<QorIndexSpecifierLocation>();
      // Only the first is chosen, while the editor's default chooses the first and the last;
      // selectsLast() therefore tells a copy from a default.
      location->setSelectsFirst(true);
      assignment->setIndexSpecifier(std::move(location));
    }
    // Taken before the move below hands the assignment to the grid, which owns it from then on.
    // The caller must not delete it.
    QorGeNgEdgeAssignment* made = assignment.get();
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value. Only the chosen branch of the conditional runs, so the assignment is moved once.
    EXPECT_EQ(boundary ? grid().addBoundaryEdgeAssignment(std::move(assignment))
                       : grid().addInternalEdgeAssignment(std::move(assignment)),
              Kymo::eOk);
    // The assignment went into the grid without the document, so its use of the edge is counted by
    // hand to keep the count in step.
    doc.addUsage(second(boundary));
    return made;
  }
  // Not a plain lookup: for the two assignment sources it adds an assignment to the grid and
  // raises the use count of its edge.
  const QorImpObj* sourceOf(const EdgeAssignmentCase& c)
  {
    switch (c.source) {
    case EdgeSource::Nothing:
      return nullptr;
    case EdgeSource::SecondEdge:
      return second(c.boundary);
    case EdgeSource::OtherKindsEdge:
      return second(!c.boundary);
    case EdgeSource::OwnKindsAssignment:
      return ownAssignment(c.boundary);
    case EdgeSource::OtherKindsAssignment:
      return ownAssignment(!c.boundary);
    }
    return nullptr;
  }
  QorGeNestedGridEdgeDef* secondBoundary = nullptr;
  QorGeNestedGridEdgeDef* secondInternal = nullptr;
};

TEST_P(QorUiDocGaNewEdgeAssignmentTest, TheSourceDecidesTheEdgeAndTheRestIsTheEditorsDefault)
{
  const EdgeAssignmentCase& c = GetParam();
  const QorImpObj* source = sourceOf(c);
  // Taken from the kind of the new assignment, even when the source is of the other kind.
  QorGeNestedGridEdgeDef* expected =
      c.named == EdgeNamed::FirstEdge ? first(c.boundary) : second(c.boundary);
  // Must come after sourceOf(), which may itself count a use of this edge. Read earlier, the
  // copying cases would show a rise of two instead of one.
  const int uses = doc.usageCount(expected);
  QorGeNgEdgeAssignment* made = add(c.boundary, source);
  ASSERT_NE(made, nullptr);
  // The document has to make an object of its own and not hand back the dropped one.
  EXPECT_NE(made, source);
  EXPECT_EQ(made->edgeDefId(), expected->id());
  EXPECT_EQ(doc.usageCount(expected), uses + 1);
  EXPECT_NE(made->id(), 900) << "a copy gets an id of its own";
  EXPECT_FALSE(made->name().empty());
  const QorIndexSpecifier* choice = made->indexSpecifier();
  ASSERT_NE(choice, nullptr);
  if (c.boundary) {
    auto* sides = dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(choice);
    ASSERT_NE(sides, nullptr);
    // The | binds tighter than the conditional, so this expects 1 for a copy and 2 | 8, that is
    // 10, otherwise.
    EXPECT_EQ(sides->sides(), c.copiesSource ? 1 : 2 | 8);
  } else {
    auto* location = dynamic_cast<const QorIndexSpecifierLocation*>(choice);
    ASSERT_NE(location, nullptr);
    // Holds for copies and defaults alike; the next line is the one that separates them.
    EXPECT_TRUE(location->selectsFirst());
    EXPECT_EQ(location->selectsLast(), !c.copiesSource);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaNewEdgeAssignmentTest,
    ::testing::Values(
        EdgeAssignmentCase{"BoundaryFromNothing", true, EdgeSource::Nothing, EdgeNamed::FirstEdge,
                           false},
        EdgeAssignmentCase{"BoundaryFromABoundaryEdge", true, EdgeSource::SecondEdge,
                           EdgeNamed::SecondEdge, false},
        EdgeAssignmentCase{"BoundaryFromAnInternalEdge", true, EdgeSource::OtherKindsEdge,
                           EdgeNamed::FirstEdge, false},
        EdgeAssignmentCase{"BoundaryCopiesABoundaryAssignment", true,
                           EdgeSource::OwnKindsAssignment, EdgeNamed::SecondEdge, true},
        EdgeAssignmentCase{"BoundaryFromAnInternalAssignment", true,
                           EdgeSource::OtherKindsAssignment, EdgeNamed::FirstEdge, false},
        EdgeAssignmentCase{"InternalFromNothing", false, EdgeSource::Nothing, EdgeNamed::FirstEdge,
                           false},
        EdgeAssignmentCase{"InternalFromAnInternalEdge", false, EdgeSource::SecondEdge,
                           EdgeNamed::SecondEdge, false},
        EdgeAssignmentCase{"InternalFromABoundaryEdge", false, EdgeSource::OtherKindsEdge,
                           EdgeNamed::FirstEdge, false},
        EdgeAssignmentCase{"InternalCopiesAnInternalAssignment", false,
                           EdgeSource::OwnKindsAssignment, EdgeNamed::SecondEdge, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaNewEdgeAssignmentTest, AnAssignmentDraggedFromAnotherGridIsCopiedThere)
{
  // The grid inside the default cell, a different one from grid(), where ownAssignment() puts the
  // dragged assignment.
  QorGeNestedGridDef* rowGrid = defaultCell().nestedGrid();
  ASSERT_NE(rowGrid, nullptr);
  for (const bool boundary : {true, false}) {
    QorGeNgEdgeAssignment* dragged = ownAssignment(boundary);
    QorGeNgEdgeAssignment* made = boundary ? doc.addBoundaryEdgeAssignment(rowGrid, dragged)
                                           : doc.addInternalEdgeAssignment(rowGrid, dragged);
    ASSERT_NE(made, nullptr) << boundary;
    // The id of the edge is kept, since both grids draw on the same set of components.
    EXPECT_EQ(made->edgeDefId(), second(boundary)->id()) << boundary;
    // The dragged assignment's own choice of edges, not the editor's default.
    if (boundary) {
      auto* sides = dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(made->indexSpecifier());
      ASSERT_NE(sides, nullptr);
      EXPECT_EQ(sides->sides(), 1);
    } else {
      auto* location = dynamic_cast<const QorIndexSpecifierLocation*>(made->indexSpecifier());
      ASSERT_NE(location, nullptr);
      // The default would choose the last as well, so false shows that the choice was copied.
      EXPECT_FALSE(location->selectsLast());
    }
    // Counted after the addition, so count - 1 is the last place, where the new assignment must
    // stand.
    const int count =
        boundary ? rowGrid->boundaryEdgeAssignmentCount() : rowGrid->internalEdgeAssignmentCount();
    // Keeps the index below from becoming -1.
    ASSERT_GT(count, 0) << boundary;
    EXPECT_EQ(boundary ? rowGrid->boundaryEdgeAssignmentAt(count - 1)
                       : rowGrid->internalEdgeAssignmentAt(count - 1),
              made);
  }
}

/// The names of the assignments of every level of the grid.
void assignmentNames(const QorGeGridAssemblyDef* grid, std::vector<std::string>& names)
{
  // Ends the recursion: a cell that holds an infill has no nested grid and passes null.
  if (!grid)
    return;
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    names.push_back(grid->boundaryEdgeAssignmentAt(i)->name());
  for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
    names.push_back(grid->internalEdgeAssignmentAt(i)->name());
  for (int i = 0; i < grid->cellAssignmentCount(); ++i) {
    names.push_back(grid->cellAssignmentAt(i)->name());
    assignmentNames(grid->cellAssignmentAt(i)->nestedGrid(), names);
  }
}

TEST_F(QorUiDocGaNewAssignmentsTest, AssignmentsAddedOneAfterAnotherNeverShareAName)
{
  // The second round is what matters: by then the names given in the first are taken, and every
  // new assignment has to find another.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(doc.addBoundaryEdgeAssignment(&grid(), nullptr), nullptr);
    ASSERT_NE(doc.addInternalEdgeAssignment(&grid(), nullptr), nullptr);
    ASSERT_NE(doc.addCellAssignment(&grid(), nullptr), nullptr);
  }
  std::vector<std::string> names;
  assignmentNames(&grid(), names);
  // A set drops repeated names, so its size equals that of the list only if all names differ.
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  // A name must also be known to the document as used; otherwise a later assignment could be given
  // it again.
  for (const std::string& name : names)
    EXPECT_TRUE(doc.isAssignmentNameUsed(name)) << name << " is free for the next one";
}

/// What the user drops on a grid to get a new cell assignment.
enum class CellSource { Nothing, SecondInfill, Division };

struct CellAssignmentCase {
  const char* name;
  CellSource source;
  bool secondInfill; // else the first infill
};

class QorUiDocGaNewCellAssignmentTest : public QorUiDocGaCompBaseTest,
                                        public ::testing::WithParamInterface<CellAssignmentCase> {};

TEST_P(QorUiDocGaNewCellAssignmentTest, TheCellHoldsTheDroppedInfillOrTheFirst)
{
  const CellAssignmentCase& c = GetParam();
  // Made for all cases, so that there are two infills and falling back to the first is a visible
  // result.
  QorGeNestedGridInfillDef* secondInfill = doc.newInfill(nullptr);
  ASSERT_NE(secondInfill, nullptr);
  // The cast gives the branches a common type, because the pointers to an infill and to a division
  // do not convert to each other.
  const QorImpObj* source = c.source == CellSource::SecondInfill ? secondInfill
                            : c.source == CellSource::Division
                                ? static_cast<const QorImpObj*>(set().divisionAt(0))
                                : nullptr;
  QorGeNestedGridInfillDef* expected = c.secondInfill ? secondInfill : set().infillAt(0);
  // Read after the second infill was made and before the cell is added, so the difference is the
  // one use by the new cell.
  const int uses = doc.usageCount(expected);
  QorGeNgCellAssignment* made = doc.addCellAssignment(&grid(), source);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->infillId(), expected->id());
  // A cell holds either an infill or a grid; here the infill must be the whole content.
  EXPECT_EQ(made->nestedGrid(), nullptr);
  EXPECT_EQ(doc.usageCount(expected), uses + 1);
  auto* location = dynamic_cast<const QorIndexSpecifierLocation*>(made->indexSpecifier());
  ASSERT_NE(location, nullptr) << "the editor's default chooses by location";
  EXPECT_TRUE(location->selectsFirst());
  EXPECT_TRUE(location->selectsLast());
}

// A division can fill no cell, so dropping one gives the same result as dropping nothing: the
// first infill.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaNewCellAssignmentTest,
    ::testing::Values(CellAssignmentCase{"FromNothing", CellSource::Nothing, false},
                      CellAssignmentCase{"FromAnInfill", CellSource::SecondInfill, true},
                      CellAssignmentCase{"FromNeitherCellNorInfill", CellSource::Division, false}),
    [](const auto& info) { return std::string(info.param.name); });

/// Every grid of the tree, the grid first.
void gridsOf(const QorGeGridAssemblyDef* grid, std::vector<const QorGeGridAssemblyDef*>& grids)
{
  if (!grid)
    return;
  grids.push_back(grid);
  // The default cell is kept apart from the listed cells and may be missing, so it is visited on
  // its own before them.
  if (const QorGeNgCellAssignment* cell = grid->defaultCellAssignment())
    gridsOf(cell->nestedGrid(), grids);
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    gridsOf(grid->cellAssignmentAt(i)->nestedGrid(), grids);
}

/// The ids of every cell assignment of the tree.
void cellIdsOf(const QorGeGridAssemblyDef* grid, std::vector<std::uint16_t>& ids)
{
  if (!grid)
    return;
  // Does the same for the default cell and the listed ones: it notes the id, then descends into
  // the cell's grid. A missing default cell is skipped, and null also ends the descent at a cell
  // without a grid.
  const auto cell = [&](const QorGeNgCellAssignment* assignment) {
    if (!assignment)
      return;
    ids.push_back(assignment->id());
    cellIdsOf(assignment->nestedGrid(), ids);
  };
  cell(grid->defaultCellAssignment());
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    cell(grid->cellAssignmentAt(i));
}

TEST_F(QorUiDocGaNewAssignmentsTest, ACopiedCellNamesAndNumbersEveryGridInsideItAfresh)
{
  // A cell whose grid holds, besides its default cell, a cell with a grid of its own.
  std::unique_ptr<QorGeNgCellAssignment> source = gridCell();
  // Stays valid for the whole test, since source keeps owning the grid and is only read by the
  // copying.
  QorGeNestedGridDef* outer = source->nestedGrid();
  outer->setName("OUTER");
  std::unique_ptr<QorGeNgCellAssignment> inner = gridCell();
  inner->nestedGrid()->setName("INNER");
  // Both rounds copy this cell, so an id carried over would appear twice in the grid and fail the
  // last check.
  inner->setId(700);
  ASSERT_EQ(outer->addCellAssignment(std::move(inner)), Kymo::eOk);
  // Collects the grids of both rounds, because names have to differ between the two copies as well
  // as within one.
  std::vector<const QorGeGridAssemblyDef*> copies;
  for (int round = 0; round < 2; ++round) {
    QorGeNgCellAssignment* made = doc.addCellAssignment(&grid(), source.get());
    ASSERT_NE(made, nullptr);
    std::vector<const QorGeGridAssemblyDef*> grids;
    gridsOf(made->nestedGrid(), grids);
    // OUTER's copy and INNER's copy. A count of 1 would mean that the grid in the listed cell was
    // lost.
    ASSERT_EQ(grids.size(), 2u);
    copies.insert(copies.end(), grids.begin(), grids.end());
  }
  std::set<std::string> names;
  for (const QorGeGridAssemblyDef* copy : copies) {
    // Checked before uniqueness, since a single empty name among the copies would still count as
    // distinct.
    EXPECT_FALSE(copy->name().empty());
    EXPECT_NE(copy->name(), "OUTER");
    EXPECT_NE(copy->name(), "INNER");
    EXPECT_TRUE(doc.isGridNameUsed(copy->name())) << copy->name();
    // Two rounds of two grids give four copies, so the set must end up with four names.
    names.insert(copy->name());
  }
  EXPECT_EQ(names.size(), copies.size()) << "no two grids share a name";
  std::vector<std::uint16_t> ids;
  // Walks the whole shown grid, so the new ids are also compared with those of the cells that were
  // there before the copies.
  cellIdsOf(&grid(), ids);
  const std::set<std::uint16_t> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size()) << "no two cells share an id";
}

} // namespace
