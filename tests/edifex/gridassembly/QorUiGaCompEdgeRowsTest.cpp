// QorUiGaCompEdgeRowsTest.cpp - the grid-definition editor's rows of edge
// assignments and of assignments without index specifier: the numbered
// names each kind of edge gives its unnamed assignments, what a row says
// when it applies everywhere, the captions that count each kind, the
// edges an edge row may choose, and typed cell numbers no cell can have.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGeIndexSpecifier.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompAssignments.h"
#include "QorUiGaCompServices.h"

namespace {

using Rows = QorUiGaCompAssignments;

// Tests add assignments to the grid first and then call setGrid, which fills the rows from what
// the grid holds at that moment. Each add function returns the address of the object it handed
// over, and rowOf uses that address as the key to find the row made for it. Names alone would not
// do as keys, since several tests add assignments with an empty name.
class QorUiGaCompEdgeRowsTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    // The base set-up goes first because the next line already uses its document and its grid.
    QorUiDocGaCompBaseTest::SetUp();
    doc.selectGrid(&sender, &grid());
    rows = std::make_unique<Rows>();
  }
  /// An assignment of the first edge of its kind, without specifier.
  QorGeNgEdgeAssignment* addEdge(bool boundary, const char* name)
  {
    auto edge = std::make_unique<QorGeNgEdgeAssignment>();
    edge->setName(name);
    // The assignment refers to its edge definition by id, so the component set has to offer at
    // least one edge of each kind. The flag also decides below which list of the grid takes the
    // assignment.
    edge->setEdgeDefId(boundary ? set().boundaryEdgeAt(0)->id() : set().internalEdgeAt(0)->id());
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The grid owns
    // the assignment from then on.
    QorGeNgEdgeAssignment* made = edge.get();
    EXPECT_EQ(boundary ? grid().addBoundaryEdgeAssignment(std::move(edge))
                       : grid().addInternalEdgeAssignment(std::move(edge)),
              Kymo::eOk);
    return made;
  }
  QorGeNgCellAssignment* addCell(const char* name)
  {
    // The cell refers to the set's first infill by id, so the set must hold one.
    auto cell = infillCell(set().infillAt(0)->id());
    cell->setName(name);
    QorGeNgCellAssignment* made = cell.get();
    EXPECT_EQ(grid().addCellAssignment(std::move(cell)), Kymo::eOk);
    return made;
  }
  CCatDisplayItem& rowOf(const QorImpObj* object)
  {
    // The lookup has two steps, object to row index and index to item, and finds something only
    // after setGrid has made the rows.
    CCatDisplayItem* row = rows->getItemPtr(rows->rowOf(object));
    EXPECT_NE(row, nullptr);
    return *row;
  }
  std::unique_ptr<Rows> rows;
};

TEST_F(QorUiGaCompEdgeRowsTest, EachEdgeKindNumbersItsOwnUnnamedAssignments)
{
  // Two boundary edges come before the unnamed internal one, so a counter shared by both kinds
  // would show up as a number behind the internal edge's name.
  QorGeNgEdgeAssignment* firstBoundary = addEdge(true, "");
  QorGeNgEdgeAssignment* secondBoundary = addEdge(true, "");
  QorGeNgEdgeAssignment* internal = addEdge(false, "");
  QorGeNgEdgeAssignment* named = addEdge(false, "Sill Joint");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  const std::string boundaryBase = qorEdifexText(3787);
  const std::string internalBase = qorEdifexText(3789);
  // If both kinds had the same base text, the labels below could not tell a name of the wrong kind
  // from the right one.
  ASSERT_NE(boundaryBase, internalBase);
  // The first unnamed assignment gets the bare base text and the second the same text with " 2";
  // no " 1" is ever expected.
  EXPECT_EQ(rowOf(firstBoundary).getLabel(), boundaryBase);
  EXPECT_EQ(rowOf(secondBoundary).getLabel(), boundaryBase + " 2");
  EXPECT_EQ(rowOf(internal).getLabel(), internalBase) << "its own count, not the boundary edges'";
  EXPECT_EQ(rowOf(named).getLabel(), "Sill Joint");
  EXPECT_EQ(rowOf(internal).getCategory(), rows->internalEdgeCategory());
  EXPECT_EQ(rowOf(firstBoundary).getCategory(), rows->boundaryEdgeCategory());
  EXPECT_EQ(rowOf(internal).getValueText(), doc.displayName(set().internalEdgeAt(0)));
  // This asks the document, not the rows: names made up by the numbering count as taken just like
  // the one that was set on the assignment.
  for (const std::string& name : {boundaryBase + " 2", internalBase, std::string("Sill Joint")})
    EXPECT_TRUE(doc.isAssignmentNameUsed(name)) << name;
}

TEST_F(QorUiGaCompEdgeRowsTest, ASecondLoadStartsTheNumbersOver)
{
  QorGeNgEdgeAssignment* boundary = addEdge(true, "");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  // The second call is the point of the test. If the count, or the names given by the first load,
  // carried over, the single boundary edge would now be labelled with " 2".
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  EXPECT_EQ(rowOf(boundary).getLabel(), qorEdifexText(3787));
}

// Each case gives the text id expected in the index cell, which differs by kind. The type cell
// shows text 3648 for all three kinds and so has no field here.
struct EverywhereCase {
  const char* name;
  int kind; // the row kind: 12 cells, 15 boundary edges, 16 internal edges
  unsigned text;
};

class QorUiGaCompEverywhereTest : public QorUiGaCompEdgeRowsTest,
                                  public ::testing::WithParamInterface<EverywhereCase> {};

TEST_P(QorUiGaCompEverywhereTest, AnAssignmentWithoutSpecifierSaysItAppliesToAll)
{
  const EverywhereCase& c = GetParam();
  QorImpObj* assignment = nullptr;
  if (c.kind == Rows::kCellRow)
    assignment = addCell("Everywhere");
  else
    assignment = addEdge(c.kind == Rows::kBoundaryRow, "Everywhere");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  CCatDisplayItem& row = rowOf(assignment);
  EXPECT_EQ(row.getSubItem(Rows::kTypeCell).getText(), qorEdifexText(3648));
  EXPECT_EQ(row.getSubItem(Rows::kIndexCell).getText(), qorEdifexText(c.text));
  // The flags are compared as a whole, so a cell with one further flag set would fail as well as
  // one lacking either of these.
  const std::uint32_t grayedReadOnly = CATF_GRAYED | CATF_READONLY;
  EXPECT_EQ(row.getSubItem(Rows::kTypeCell).getFlags(), grayedReadOnly);
  EXPECT_EQ(row.getSubItem(Rows::kIndexCell).getFlags(), grayedReadOnly) << "nothing to type";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompEverywhereTest,
    ::testing::Values(EverywhereCase{"AllCells", Rows::kCellRow, 3630},
                      EverywhereCase{"AllBoundaryEdges", Rows::kBoundaryRow, 3628},
                      EverywhereCase{"AllInternalEdges", Rows::kInternalRow, 3632}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected count is the number of added assignments of the category's kind plus one for the
// grid's default assignment. Two boundary edges therefore give 3, and three internal edges leave
// the boundary category at 1.
struct CountCase {
  const char* name;
  int cells, boundaryEdges, internalEdges;
  int category; // 1 cells, 2 boundary edges, 3 internal edges
  // Singular and plural are separate texts: boundary edges use 3619 for a count of 1 and 3618 for
  // a count of 3.
  unsigned text;
  int count;
};

class QorUiGaCompCountedCaptionTest : public QorUiGaCompEdgeRowsTest,
                                      public ::testing::WithParamInterface<CountCase> {};

TEST_P(QorUiGaCompCountedCaptionTest, ACategoryCountsOnlyItsOwnKindAndItsDefault)
{
  const CountCase& c = GetParam();
  for (int i = 0; i < c.cells; ++i)
    addCell(("Cell " + std::to_string(i)).c_str());
  for (int i = 0; i < c.boundaryEdges; ++i)
    addEdge(true, ("Boundary " + std::to_string(i)).c_str());
  for (int i = 0; i < c.internalEdges; ++i)
    addEdge(false, ("Internal " + std::to_string(i)).c_str());
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  // The empty entry at index 0 is a filler, so that categories 1 to 3 can index the array
  // directly.
  const std::string keys[] = {"", rows->cellCategory(), rows->boundaryEdgeCategory(),
                              rows->internalEdgeCategory()};
  std::string caption;
  // The count is the return value, while the caption comes back through the last argument; both
  // are checked.
  EXPECT_EQ(rows->categoryCaption(keys[c.category], &grid(), caption), c.count);
  // The number is passed to the text only when it is above one, as the singular text is expected
  // without an argument.
  EXPECT_EQ(caption,
            c.count > 1 ? qorEdifexText(c.text, std::to_string(c.count)) : qorEdifexText(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompCountedCaptionTest,
    ::testing::Values(CountCase{"TwoBoundaryEdgesAndTheDefault", 0, 2, 0, 2, 3618, 3},
                      CountCase{"BoundaryEdgesIgnoreInternalOnes", 0, 0, 3, 2, 3619, 1},
                      CountCase{"OneInternalEdgeAndTheDefault", 0, 0, 1, 3, 3636, 2},
                      CountCase{"InternalEdgesIgnoreBoundaryOnes", 0, 2, 0, 3, 3639, 1},
                      CountCase{"CellsIgnoreEdges", 1, 2, 2, 1, 3622, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiGaCompEdgeRowsTest, ABoundaryEdgeRowChoosesAmongBoundaryEdgesThenANewOne)
{
  QorGeNgEdgeAssignment* boundary = addEdge(true, "Perimeter");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  std::vector<Rows::Pair> choices;
  // The call returns the edge definition the row has at present and fills the list of alternatives
  // as a side result.
  EXPECT_EQ(rows->elementChoices(&grid(), rowOf(boundary), choices), set().boundaryEdgeAt(0));
  // This has to stop the test on failure, because the search below leaves out the last entry with
  // end() - 1, which needs a list that is not empty.
  ASSERT_EQ(int(choices.size()), set().boundaryEdgeCount() + 1);
  for (int i = 0; i < set().boundaryEdgeCount(); ++i)
    EXPECT_TRUE(std::any_of(choices.begin(), choices.end() - 1, [&](const Rows::Pair& p) {
      return p.object == set().boundaryEdgeAt(i);
    })) << i;
  EXPECT_EQ(choices.back().name, doc.services().edgeExtraChoice);
  // The extra entry stands for no existing edge, and its null object is what sets it apart from
  // the others.
  EXPECT_EQ(choices.back().object, nullptr);
}

} // namespace

namespace {

struct HugeNumberCase {
  const char* name;
  const char* typed;
};

class QorUiGaCompHugeNumberTest : public QorUiGaCompEdgeRowsTest,
                                  public ::testing::WithParamInterface<HugeNumberCase> {};

TEST_P(QorUiGaCompHugeNumberTest, ANumberNoCellCanHaveIsRefusedWhole)
{
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  QorIndexSpecifierExplicit list;
  // The list starts with values that occur in none of the typed texts, so a partial result would
  // be noticed. For "2, 2147483648" the leading 2 is a valid number, yet it must not reach the
  // list either.
  list.indices() = {6, 7};
  EXPECT_EQ(rows->parseSpecifierText(&list, 0, GetParam().typed), Rows::kBadNumber);
  EXPECT_EQ(list.indices(), (std::vector<std::int32_t>{6, 7}));
}

// The three inputs fail at different widths: 2147483648 is one more than a signed 32-bit integer
// holds, 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, and the last one does not
// fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompHugeNumberTest,
    ::testing::Values(HugeNumberCase{"OnePastTheLargestNumber", "2, 2147483648"},
                      HugeNumberCase{"WrappingToTheFirstCell", "4294967297"},
                      HugeNumberCase{"PastWhatTheReaderHolds", "99999999999999999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
