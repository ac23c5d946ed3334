// QorUiDocGaCompSelectionTest.cpp - what the component editor shows when the
// user picks a grid, a group, a row of the element list or a row of the grid
// definition: the pane it switches and what the new view finds as current.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"

namespace {

// The selection tests look into the panes through pane(), so they build on the panes fixture. The
// test of copied ids asks only the document and its grid, and the base fixture is enough for it.
class QorUiDocGaSelectionTest : public QorUiDocGaPanesTest {};
class QorUiDocGaCopiedGridIdsTest : public QorUiDocGaCompBaseTest {};

// Uses no fixture, because the point is a document that nothing has been bound to: its getters
// must answer with -1, 23 and null, and showView must report false.
TEST(QorUiDocGaFreshDocumentTest, NothingIsShownOrLiveBeforeTheHostBindsIt)
{
  QorUiDocGaStyleComponents fresh;
  EXPECT_EQ(fresh.currentListKind(), -1);
  EXPECT_EQ(fresh.currentEdgeImage(), 23);
  EXPECT_EQ(fresh.currentGrid(), nullptr);
  EXPECT_FALSE(fresh.isEditorLive());
  EXPECT_FALSE(fresh.showView(QorUiDocGaCompBase::kViewMessage, 2));
}

TEST_F(QorUiDocGaSelectionTest, PickingAGridThenAGroupLeavesNoGridCurrent)
{
  // A result of 0 means that the selection was carried out; the pane and the current grid are
  // checked separately.
  EXPECT_EQ(doc.selectGrid(&sender, &grid()), 0);
  EXPECT_EQ(doc.currentGrid(), &grid());
  EXPECT_TRUE(pane(1)->IsKindOf(RUNTIME_CLASS(QorUiFvGridDefinitionEditor)));
  // Picking a group replaces the grid editor in pane 1 by an element list, and with the editor
  // gone currentGrid() turns null.
  EXPECT_EQ(doc.selectListKind(&sender, kQorGaCompDivision), 0);
  EXPECT_EQ(doc.currentGrid(), nullptr) << "the grid editor no longer shows it";
  EXPECT_EQ(doc.currentListKind(), kQorGaCompDivision);
  EXPECT_TRUE(pane(1)->IsKindOf(RUNTIME_CLASS(QorUiFvElementList)));
  // kQorGaCompAll is the exception among the kinds: it brings up the pane of groups instead of a
  // list of elements.
  EXPECT_EQ(doc.selectListKind(&sender, kQorGaCompAll), 0);
  EXPECT_TRUE(pane(1)->IsKindOf(RUNTIME_CLASS(QorUiLvElementGroups)));
}

struct GroupCase {
  const char* name;
  // Looked up in the groups pane to find the item to pick, so the table does not depend on the
  // order in which the pane lists the kinds.
  int kind; // the group picked; -1 for an item that is no group
  // 0 for a group that was shown, 1 for an item that was refused.
  int result;
};

class QorUiDocGaGroupPickTest : public QorUiDocGaPanesTest,
                                public ::testing::WithParamInterface<GroupCase> {};

TEST_P(QorUiDocGaGroupPickTest, AGroupShowsTheListOfItsKindBesideIt)
{
  const GroupCase& c = GetParam();
  // Brings the groups pane into pane 1; the cast below fails for any other view there.
  ASSERT_EQ(doc.selectListKind(&sender, kQorGaCompAll), 0);
  auto* groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
  ASSERT_NE(groups, nullptr);
  // Puts a message view in pane 2 as a marker. A picked group must replace it by the element list,
  // and a refused item must leave it standing.
  ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewMessage, 2));
  const int kindBefore = doc.currentListKind();
  const auto found = std::find(groups->kinds.begin(), groups->kinds.end(), c.kind);
  // A kind found at position 2 gives item 2. The kind -1 is not in the list and gives 99, an item
  // meant to match no group.
  const int item = found == groups->kinds.end() ? 99 : int(found - groups->kinds.begin());
  // Stops a case whose real kind is absent from the pane; it would otherwise pick item 99 and test
  // the refusal instead.
  ASSERT_EQ(c.kind < 0, item == 99) << "the pane lists every kind once";

  EXPECT_EQ(doc.selectElementGroup(groups, item), c.result);
  if (c.result == 0) {
    EXPECT_EQ(doc.currentListKind(), c.kind) << "the new list finds its kind";
    EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvElementList)));
  } else {
    EXPECT_EQ(doc.currentListKind(), kindBefore) << "nothing changes";
    EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvMessage)));
  }
  // The groups view itself has to survive the pick; a new view of the same class in pane 1 would
  // not do.
  EXPECT_EQ(pane(1), groups);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiDocGaGroupPickTest,
                         ::testing::Values(GroupCase{"Infills", kQorGaCompInfill, 0},
                                           GroupCase{"Divisions", kQorGaCompDivision, 0},
                                           GroupCase{"BoundaryEdges", kQorGaCompBoundaryEdge, 0},
                                           GroupCase{"InternalEdges", kQorGaCompInternalEdge, 0},
                                           GroupCase{"NoGroup", -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ListRowCase {
  const char* name;
  int kind;
  // Compared with IsKindOf, which also accepts a class derived from this one.
  const CRuntimeClass* editor;
  // 15 for a boundary edge and 16 for an internal one. Infills and divisions expect 23, the value
  // a fresh document also reports.
  int edgeImage;
};

class QorUiDocGaListRowTest : public QorUiDocGaPanesTest,
                              public ::testing::WithParamInterface<ListRowCase> {
protected:
  QorImpObj* firstOfKind(int kind)
  {
    switch (kind) {
    case kQorGaCompInfill:
      return set().infillAt(0);
    case kQorGaCompDivision:
      return set().divisionAt(0);
    case kQorGaCompBoundaryEdge:
      return set().boundaryEdgeAt(0);
    default:
      // Internal edges share the default branch, so any kind not named above would also end up
      // here.
      return set().internalEdgeAt(0);
    }
  }
  /// What the parameter editor of the kind finds as current.
  const QorImpObj* currentOfKind(int kind) const
  {
    switch (kind) {
    case kQorGaCompInfill:
      return doc.currentInfill();
    case kQorGaCompDivision:
      return doc.currentDivision();
    default:
      // Both edge kinds share one parameter editor and one current edge, so they need no branches
      // of their own.
      return doc.currentEdge();
    }
  }
};

TEST_P(QorUiDocGaListRowTest, ARowShowsItsComponentInTheEditorOfItsKind)
{
  const ListRowCase& c = GetParam();
  ASSERT_EQ(doc.selectListKind(&sender, c.kind), 0);
  // The row has to be picked in the very list that occupies pane 1; a list elsewhere selects
  // nothing, as the stray list further down shows.
  auto* list = dynamic_cast<QorUiFvElementList*>(pane(1));
  ASSERT_NE(list, nullptr);
  QorImpObj* component = firstOfKind(c.kind);
  ASSERT_NE(component, nullptr);
  // Filled in by hand, so that row 0 is known to be the component expected as current afterwards.
  list->kind = c.kind;
  list->rows = {component};

  EXPECT_EQ(doc.selectListItem(list, 0), 0);
  EXPECT_EQ(currentOfKind(c.kind), component);
  EXPECT_TRUE(pane(2)->IsKindOf(c.editor));
  EXPECT_EQ(doc.currentEdgeImage(), c.edgeImage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaListRowTest,
    ::testing::Values(ListRowCase{"Infill", kQorGaCompInfill,
                                  RUNTIME_CLASS(QorUiFvInfillParameterEditor), 23},
                      ListRowCase{"Division", kQorGaCompDivision,
                                  RUNTIME_CLASS(QorUiFvDivisionParameterEditor), 23},
                      ListRowCase{"BoundaryEdge", kQorGaCompBoundaryEdge,
                                  RUNTIME_CLASS(QorUiFvEdgeParameterEditor), 15},
                      ListRowCase{"InternalEdge", kQorGaCompInternalEdge,
                                  RUNTIME_CLASS(QorUiFvEdgeParameterEditor), 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaSelectionTest, AListThatIsNotInTheFirstPaneSelectsNothing)
{
  // Puts the grid editor into pane 1, so the list made below cannot be the one shown there.
  ASSERT_EQ(doc.selectGrid(&sender, &grid()), 0);
  ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewMessage, 2));
  QorUiFvElementList stray;
  stray.kind = kQorGaCompInfill;
  // The row holds a real infill, so the missing selection comes from where the list is and not
  // from an empty row.
  stray.rows = {set().infillAt(0)};
  // The call still returns 0, so only the current infill and the untouched pane 2 tell that
  // nothing was selected.
  EXPECT_EQ(doc.selectListItem(&stray, 0), 0);
  EXPECT_EQ(doc.currentInfill(), nullptr);
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvMessage)));
}

TEST_F(QorUiDocGaSelectionTest, AShownComponentOfAnUnknownViewKindChangesNoPane)
{
  ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewMessage, 2));
  CView* shown = pane(2);
  // The grid definition is a known view kind but not one for a component, and 10 is refused even
  // with a real infill. Both return 1.
  EXPECT_EQ(doc.showComponent(&sender, QorUiDocGaCompBase::kViewGridDefinition, &grid()), 1);
  EXPECT_EQ(doc.showComponent(&sender, 10, set().infillAt(0)), 1);
  // Compares the view object itself, so replacing it by another message view would also fail.
  EXPECT_EQ(pane(2), shown);
  EXPECT_EQ(doc.currentInfill(), nullptr);
}

TEST_F(QorUiDocGaSelectionTest, ABoundaryEdgeRowOfTheGridShowsItsBoundaryEdge)
{
  ASSERT_EQ(doc.selectGrid(&sender, &grid()), 0);
  QorGeNgEdgeAssignment* frame = grid().defaultBoundaryEdgeAssignment();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(doc.selectTreeNode(&sender, frame), 0);
  // The assignment names its edge by id. The document has to resolve that id in the set, so the
  // current edge is the component and not the assignment that was clicked.
  EXPECT_EQ(doc.currentEdge(), set().boundaryEdgeById(frame->edgeDefId()));
  EXPECT_EQ(doc.currentEdgeImage(), 15);
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvEdgeParameterEditor)));
}

/// A bare edge assignment: only its id is looked at.
std::unique_ptr<QorGeNgEdgeAssignment> edgeAssignment()
{
  return std::make_unique<QorGeNgEdgeAssignment>();
}

// The source is built from the inside out, because each setter takes over the object it is given:
// M goes into a cell, that cell into N, and N into the source cell.
TEST_F(QorUiDocGaCopiedGridIdsTest, ACopiedGridsAssignmentsTakeNewIdsEdgesFirstThenCellsInDepth)
{
  // The copied cell holds grid N; N's default cell holds grid M.
  auto inner = std::make_unique<QorGeNestedGridDef>();
  ASSERT_EQ(inner->setDefaultBoundaryEdgeAssignment(edgeAssignment()), Kymo::eOk);
  ASSERT_EQ(inner->setDefaultCellAssignment(infillCell(set().infillAt(0)->id())), Kymo::eOk);
  auto innerCell = std::make_unique<QorGeNgCellAssignment>();
  ASSERT_EQ(innerCell->setNestedGrid(std::move(inner)), Kymo::eOk);
  auto outer = std::make_unique<QorGeNestedGridDef>();
  outer->setDivisionId(set().divisionAt(0)->id());
  ASSERT_EQ(outer->setDefaultBoundaryEdgeAssignment(edgeAssignment()), Kymo::eOk);
  ASSERT_EQ(outer->setDefaultInternalEdgeAssignment(edgeAssignment()), Kymo::eOk);
  ASSERT_EQ(outer->addBoundaryEdgeAssignment(edgeAssignment()), Kymo::eOk);
  ASSERT_EQ(outer->addBoundaryEdgeAssignment(edgeAssignment()), Kymo::eOk);
  ASSERT_EQ(outer->addInternalEdgeAssignment(edgeAssignment()), Kymo::eOk);
  ASSERT_EQ(outer->setDefaultCellAssignment(std::move(innerCell)), Kymo::eOk);
  ASSERT_EQ(outer->addCellAssignment(infillCell(set().infillAt(0)->id())), Kymo::eOk);
  QorGeNgCellAssignment source;
  ASSERT_EQ(source.setNestedGrid(std::move(outer)), Kymo::eOk);

  // Both counters are read before the copy is made, as the expected ids are offsets from them. The
  // first copied edge gets edge + 1, not edge.
  const int edge = doc.nextEdgeAssignmentId();
  const int cell = doc.nextCellAssignmentId();
  QorGeNgCellAssignment* made = doc.addCellAssignment(&grid(), &source);
  ASSERT_NE(made, nullptr);
  const QorGeNestedGridDef& n = *made->nestedGrid();
  // Reached through the default cell of the copy, so the ids read below belong to the copied grids
  // and not to the source.
  const QorGeNestedGridDef& m = *n.defaultCellAssignment()->nestedGrid();
  struct Given {
    const char* what;
    int id;
    int expected;
  };
  // With counters at 10 and 20, N's edges take 11 to 15, the defaults before the listed ones. N's
  // default cell takes 21, then M inside it 16 and 22, then N's listed cell 23. The copied cell
  // itself comes last with 24.
  for (const Given& given : {
           Given{"N default boundary edge", n.defaultBoundaryEdgeAssignment()->id(), edge + 1},
           Given{"N default internal edge", n.defaultInternalEdgeAssignment()->id(), edge + 2},
           Given{"N first boundary edge", n.boundaryEdgeAssignmentAt(0)->id(), edge + 3},
           Given{"N second boundary edge", n.boundaryEdgeAssignmentAt(1)->id(), edge + 4},
           Given{"N internal edge", n.internalEdgeAssignmentAt(0)->id(), edge + 5},
           Given{"N default cell", n.defaultCellAssignment()->id(), cell + 1},
           Given{"M default boundary edge", m.defaultBoundaryEdgeAssignment()->id(), edge + 6},
           Given{"M default cell", m.defaultCellAssignment()->id(), cell + 2},
           Given{"N cell", n.cellAssignmentAt(0)->id(), cell + 3},
           Given{"the copied cell", made->id(), cell + 4},
       })
    EXPECT_EQ(given.id, given.expected) << given.what;
}

} // namespace
