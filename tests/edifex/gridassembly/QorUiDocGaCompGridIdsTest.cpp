// QorUiDocGaCompGridIdsTest.cpp - grids that the component editor puts in
// cells or hands back to the drawing keep their assignments' ids apart and
// their kind when the editor opens again.
#include <set>

#include "QorGeCustomGrid.h"
#include "QorUiDocGaCompFixture.h"

namespace {

/// The document fixture under a suite name of this file.
class QorUiDocGaCompGridIdsTest : public QorUiDocGaCompBaseTest {};

using Pair = QorUiDocGaCompBase::Pair;

/// The ids of every cell and of every edge assignment of the tree.
struct TreeIds {
  // Cells and edges are kept apart because the tests require ids to be distinct within each list
  // only; a cell and an edge may share a number.
  std::vector<std::uint16_t> cells;
  std::vector<std::uint16_t> edges;
  // Walks the tree depth first: a grid's edges, then its default and listed cells, each followed
  // at once by the grid nested in it. A null grid ends the recursion, so cells without a nested
  // grid need no check of their own.
  void collect(const QorGeGridAssemblyDef* grid)
  {
    if (!grid)
      return;
    const auto edge = [&](const QorGeNgEdgeAssignment* assignment) {
      if (assignment)
        edges.push_back(assignment->id());
    };
    edge(grid->defaultBoundaryEdgeAssignment());
    edge(grid->defaultInternalEdgeAssignment());
    for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
      edge(grid->boundaryEdgeAssignmentAt(i));
    for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
      edge(grid->internalEdgeAssignmentAt(i));
    const auto cell = [&](const QorGeNgCellAssignment* assignment) {
      if (!assignment)
        return;
      cells.push_back(assignment->id());
      collect(assignment->nestedGrid());
    };
    cell(grid->defaultCellAssignment());
    for (int i = 0; i < grid->cellAssignmentCount(); ++i)
      cell(grid->cellAssignmentAt(i));
  }
  static bool distinct(const std::vector<std::uint16_t>& ids)
  {
    // The set drops repeats, so {1, 2, 2} leaves 2 against 3 and fails, while an empty list counts
    // as distinct.
    return std::set<std::uint16_t>(ids.begin(), ids.end()).size() == ids.size();
  }
};

TEST_F(QorUiDocGaCompGridIdsTest, GridsPutInCellsNumberTheirAssignmentsAfresh)
{
  constexpr const char* kGridLabel = "Nested grid entry";
  doc.setNestedGridChoiceLabel(kGridLabel);
  // Two rounds are needed: a clash between the assignments of two nested grids cannot show while
  // there is only one.
  for (int round = 0; round < 2; ++round) {
    QorGeNgCellAssignment* cell = doc.addCellAssignment(&grid(), nullptr);
    ASSERT_NE(cell, nullptr);
    int image = 0;
    ASSERT_TRUE(doc.setCellFromChoice(&sender, cell, Pair(kGridLabel, nullptr, 0), nullptr, image));
    ASSERT_NE(cell->nestedGrid(), nullptr);
  }
  TreeIds ids;
  ids.collect(&grid());
  EXPECT_TRUE(TreeIds::distinct(ids.cells)) << "cell ids repeat";
  EXPECT_TRUE(TreeIds::distinct(ids.edges)) << "edge assignment ids repeat";
}

TEST_F(QorUiDocGaCompGridIdsTest, NewAssignmentsOfAnObjectGoOnPastTheIdsItHas)
{
  // A second document is attached to the wall here instead of using the fixture's own, so the ids
  // come from an object's grid.
  QorUiDocGaComponents objectDoc;
  ASSERT_TRUE(objectDoc.attach(wallId));
  QorGeGridAssemblyDef* top = objectDoc.gridDefinition();
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(objectDoc.addCellAssignment(top, nullptr), nullptr);
    ASSERT_NE(objectDoc.addBoundaryEdgeAssignment(top, nullptr), nullptr);
    ASSERT_NE(objectDoc.addInternalEdgeAssignment(top, nullptr), nullptr);
    // The nested grid brings assignments of its own, which collect reaches through the new cell.
    ASSERT_NE(objectDoc.addCellWithNestedGrid(nullptr, top, 0), nullptr);
  }
  TreeIds ids;
  ids.collect(top);
  EXPECT_TRUE(TreeIds::distinct(ids.cells)) << "cell ids repeat";
  EXPECT_TRUE(TreeIds::distinct(ids.edges)) << "edge assignment ids repeat";
}

TEST_F(QorUiDocGaCompGridIdsTest, AnEditorOpenedAgainKnowsTheKindOfTheGridItWasGiven)
{
  QorGeCustomAssemblyDef freelyDrawn;
  QorUiDocGaCompBase::CGridTypeChange change;
  // The change names the grid to convert; the pair's object decides the kind, a custom definition
  // here and a division further down.
  change.firstGrid = doc.gridDefinition();
  ASSERT_TRUE(doc.changeGridKind(change, nullptr, Pair("Custom", &freelyDrawn, 0)));
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  // A separate editor sees only what commit stored, so the kind has to survive in the style
  // itself.
  QorUiDocGaStyleComponents reopened;
  ASSERT_TRUE(reopened.attach(styleId));
  EXPECT_TRUE(reopened.isCustomGrid());
  // Fetched anew, so the second change does not rest on a pointer taken before the first one.
  change.firstGrid = doc.gridDefinition();
  ASSERT_TRUE(doc.changeGridKind(change, nullptr, Pair("Rows", set().divisionAt(1), 0)));
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  // Attaching again makes the open editor read the style after the second commit.
  ASSERT_TRUE(reopened.attach(styleId));
  EXPECT_FALSE(reopened.isCustomGrid());
}

} // namespace
