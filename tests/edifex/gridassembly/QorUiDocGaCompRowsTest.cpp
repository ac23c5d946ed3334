// QorUiDocGaCompRowsTest.cpp - labels typed for the rows of the grid-definition
// editor, and the specifier type chosen for an assignment's row.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGeIndexSpecifier.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiDocGaCompFixture.h"

namespace {

/// The rows a case acts on.
enum class Row { kCell, kInternalEdge, kBoundaryEdge, kShownGrid, kNestedGrid, kInfill, kNone };

// Shared by the row suites below: SetUp makes grid() the one shown, row() turns a Row into the
// object handed to the document, and commit() sends a label for it.
class QorUiDocGaRowsTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    // Without this selection kShownGrid would be no different from a grid the editor does not
    // show, whose renaming is refused with eInvalidInput.
    doc.selectGrid(&sender, &grid());
    // Drops whatever the selection itself made the view hear, so that a test can count exactly the
    // hints of its own action.
    view.heard_.clear();
  }
  // The object is looked up anew on each call, so a test sees what the grid holds at that moment.
  // kNone gives null on purpose, to stand for a row without an object.
  QorImpObj* row(Row which)
  {
    switch (which) {
    case Row::kCell:
      return &defaultCell();
    case Row::kInternalEdge:
      return grid().defaultInternalEdgeAssignment();
    case Row::kBoundaryEdge:
      return grid().defaultBoundaryEdgeAssignment();
    case Row::kShownGrid:
      return &grid();
    case Row::kNestedGrid:
      return defaultCell().nestedGrid();
    case Row::kInfill:
      return set().infillAt(0);
    case Row::kNone:
      return nullptr;
    }
    return nullptr;
  }
  /// The label committed for a row, with an "ok" for the message of a refusal.
  Kymo::ErrorStatus commit(Row which, std::string& text, bool saysWhy = false)
  {
    // The answer has to be ready before the call, since the message comes up while commitNodeText
    // is still running. The refusals in the table below are committed without one.
    if (saysWhy)
      KyWinScript().answer("ok");
    return doc.commitNodeText(&sender, row(which), text);
  }
};

struct NodeTextCase {
  // Becomes the test name's suffix, so it must be unique within the table and made of letters,
  // digits and underscores.
  const char* name;
  Row row;
  const char* typed;
  Kymo::ErrorStatus status;
  /// The row's text afterwards, and the name the row's object then holds.
  const char* shown;
  // Null means the commit must leave the name as it was; the test then compares with the name read
  // beforehand.
  const char* named;
};

class QorUiDocGaNodeTextTest : public QorUiDocGaRowsTest,
                               public ::testing::WithParamInterface<NodeTextCase> {};

TEST_P(QorUiDocGaNodeTextTest, ARowTakesTheLabelItsNamesAllow)
{
  const NodeTextCase& c = GetParam();
  // Read before the commit, because a refused label has to leave this name in place. For kNone,
  // displayName is called with a null row.
  const std::string before = doc.displayName(row(c.row));
  std::string text = c.typed;
  EXPECT_EQ(commit(c.row, text), c.status);
  // The text goes in and comes back through the same string: "  Corner  " returns as "Corner",
  // while the refused "Inner" returns as typed.
  EXPECT_EQ(text, c.shown);
  if (row(c.row))
    EXPECT_EQ(doc.displayName(row(c.row)), c.named ? std::string(c.named) : before);
}

// The nested-grid case relies on the default cell of the fixture holding a grid. If it held none,
// row() would give null and the case would merely repeat the one without an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaNodeTextTest,
    ::testing::Values(
        NodeTextCase{"ACellTakesTheTrimmedLabel", Row::kCell, "  Corner  ", Kymo::eOk, "Corner",
                     "Corner"},
        NodeTextCase{"AnEdgeAssignmentTakesTheLabel", Row::kInternalEdge, "Mullion run", Kymo::eOk,
                     "Mullion run", "Mullion run"},
        NodeTextCase{"TheGridShownIsRenamed", Row::kShownGrid, "Main", Kymo::eOk, "Main", "Main"},
        NodeTextCase{"AGridTheEditorDoesNotShowIsNoRowToRename", Row::kNestedGrid, "Inner",
                     Kymo::eInvalidInput, "Inner", nullptr},
        NodeTextCase{"AComponentIsNoRow", Row::kInfill, "Glass", Kymo::eInvalidInput, "Glass",
                     nullptr},
        NodeTextCase{"ARowWithoutObject", Row::kNone, "Any", Kymo::eInvalidInput, "Any", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps build on one another: the edge takes "Edge A", the cell is refused "edge a", the edge
// may commit its own name again, and once the edge is "Edge B" the cell gets "Edge A".
TEST_F(QorUiDocGaRowsTest, AnAssignmentLabelMayNotRepeatAnotherAssignmentsName)
{
  // Kept to show that the refused commit leaves the cell's name alone.
  const std::string cellName = defaultCell().name();
  std::string text = "Edge A";
  ASSERT_EQ(commit(Row::kBoundaryEdge, text), Kymo::eOk);
  text = "edge a";
  EXPECT_EQ(commit(Row::kCell, text, true), Kymo::eInvalidInput) << "names ignore case";
  EXPECT_EQ(defaultCell().name(), cellName);
  text = "Edge A";
  EXPECT_EQ(commit(Row::kBoundaryEdge, text), Kymo::eOk) << "its own name is no duplicate";
  text = "Edge B";
  ASSERT_EQ(commit(Row::kBoundaryEdge, text), Kymo::eOk);
  text = "Edge A";
  EXPECT_EQ(commit(Row::kCell, text), Kymo::eOk) << "the old name was freed";
  EXPECT_TRUE(doc.isAssignmentNameUsed("Edge B"));
}

TEST_F(QorUiDocGaRowsTest, TheGridShownIsRenamedForEveryViewButTheEditor)
{
  std::string text = "Main";
  ASSERT_EQ(commit(Row::kShownGrid, text), Kymo::eOk);
  // Fatal on a mismatch, since the next lines index the first entry.
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintGridRenamed);
  EXPECT_EQ(view.heard_[0].newName, "Main");
  // The sender started the change and is left out of the notification.
  EXPECT_TRUE(sender.heard_.empty());
  // The lookup of grid names ignores case, as the one for assignment names does.
  EXPECT_TRUE(doc.isGridNameUsed("MAIN"));
}

struct SpecifierChoiceCase {
  const char* name;
  Row row;
  unsigned typeText; // 0: a text that names no type
  bool applied;
  /// What the row's assignment holds afterwards: 'L' location, 'E' explicit, '-' as before.
  char holds;
};

class QorUiDocGaSpecifierChoiceTest : public QorUiDocGaRowsTest,
                                      public ::testing::WithParamInterface<SpecifierChoiceCase> {
protected:
  void SetUp() override
  {
    QorUiDocGaRowsTest::SetUp();
    // The editor, whose texts come from the module loaded by now, shows
    // the grid the document edits.
    gridView = std::make_unique<QorUiFvGridDefinitionEditor>();
    // Ties the editor to the document and to the same grid whose rows the cases pass to typeText.
    gridView->assignments().setGrid(&doc, &grid());
  }
  const QorIndexSpecifier* specifierOf(Row which)
  {
    QorImpObj* node = row(which);
    if (auto* cell = dynamic_cast<QorGeNgCellAssignment*>(node))
      return cell->indexSpecifier();
    return static_cast<QorGeNgEdgeAssignment*>(node)->indexSpecifier();
  }
  std::unique_ptr<QorUiFvGridDefinitionEditor> gridView;
};

TEST_P(QorUiDocGaSpecifierChoiceTest, TheRowTakesTheChosenType)
{
  const SpecifierChoiceCase& c = GetParam();
  const QorIndexSpecifier* before = specifierOf(c.row);
  // "Sideways" stands in when typeText is 0, so that the document gets a text that matches none of
  // the types.
  const std::string value = c.typeText ? qorEdifexText(c.typeText) : "Sideways";
  // Must be read before the choice is applied; a refused choice has to leave the row showing this
  // text.
  const std::string shownBefore = gridView->typeText(row(c.row));
  EXPECT_EQ(doc.applyIndexSpecifierChoice(&sender, gridView.get(), row(c.row), value), c.applied);
  const QorIndexSpecifier* after = specifierOf(c.row);
  switch (c.holds) {
  case 'L':
    EXPECT_NE(dynamic_cast<const QorIndexSpecifierLocation*>(after), nullptr);
    break;
  case 'E':
    EXPECT_NE(dynamic_cast<const QorIndexSpecifierExplicit*>(after), nullptr);
    break;
  default:
    // Compares pointers, not contents: a refused choice may not even replace the specifier by an
    // equal one.
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(gridView->typeText(row(c.row)), c.applied ? value : shownBefore)
      << "the row shows the type taken";
}

// Text 3650 gives a location and 3649 an index list. The cell refuses 3648, and the boundary edge
// refuses 3650 although the cell accepts it, so the outcome depends on the row as well as on the
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaSpecifierChoiceTest,
    ::testing::Values(
        SpecifierChoiceCase{"ACellTakesALocation", Row::kCell, 3650, true, 'L'},
        SpecifierChoiceCase{"ACellTakesAnIndexList", Row::kCell, 3649, true, 'E'},
        SpecifierChoiceCase{"NoSpecifierIsNoChoiceHere", Row::kCell, 3648, false, '-'},
        SpecifierChoiceCase{"ATextThatNamesNoType", Row::kCell, 0, false, '-'},
        SpecifierChoiceCase{"AnInternalEdgeTakesAnIndexList", Row::kInternalEdge, 3649, true, 'E'},
        SpecifierChoiceCase{"ABoundaryEdgeChoosesSidesInstead", Row::kBoundaryEdge, 3650, false,
                            '-'},
        SpecifierChoiceCase{"AGridIsNoAssignment", Row::kShownGrid, 3650, false, '-'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaRowsTest, ATypeChosenBackStartsFromTheValuesItHadBefore)
{
  // This suite's fixture has no editor member, so the test makes its own. It is not tied to a grid
  // with setGrid, and the choices are still taken.
  QorUiFvGridDefinitionEditor gridView;
  auto list = std::make_unique<QorIndexSpecifierExplicit>();
  // Two values that a freshly made index list would not hold by chance, so finding them at the end
  // shows that they were remembered.
  list->indices() = {2, 4};
  ASSERT_EQ(defaultCell().setIndexSpecifier(std::move(list)), Kymo::eOk);
  // Going to a location replaces the index list; the next call asks for the list again and must
  // bring back {2, 4}.
  ASSERT_TRUE(
      doc.applyIndexSpecifierChoice(&sender, &gridView, &defaultCell(), qorEdifexText(3650)));
  ASSERT_TRUE(
      doc.applyIndexSpecifierChoice(&sender, &gridView, &defaultCell(), qorEdifexText(3649)));
  const auto* back = dynamic_cast<const QorIndexSpecifierExplicit*>(defaultCell().indexSpecifier());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->indices(), (std::vector<std::int32_t>{2, 4}));
  EXPECT_FALSE(doc.applyIndexSpecifierChoice(&sender, nullptr, &defaultCell(), qorEdifexText(3649)))
      << "a choice comes from a grid view";
}

struct TypeTextCase {
  const char* name;
  unsigned text; // 0: a text of no type
  // In the table below, 12 is used for cells and 15 for boundary edges.
  int rowKind;
  // The results the table expects are 0 for a location, 1 for an index list, 2 for sides, 3 for no
  // specifier and 4 for a text that names no type.
  int choice;
};

class QorUiFvGridDefinitionEditorTypeTest : public QorEdifexDocumentTest,
                                            public ::testing::WithParamInterface<TypeTextCase> {};

TEST_P(QorUiFvGridDefinitionEditorTypeTest, ATypeTextChoosesBySpecifierAndRowKind)
{
  const std::string text = GetParam().text ? qorEdifexText(GetParam().text) : "Somewhere";
  // Called on the class, so the mapping from text to choice needs no editor or grid, just the text
  // and the row kind.
  EXPECT_EQ(QorUiFvGridDefinitionEditor::specifierChoice(text, GetParam().rowKind),
            GetParam().choice);
}

// The two location cases pass the same text 3650: row kind 12 turns it into choice 0, row kind 15
// into choice 2.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvGridDefinitionEditorTypeTest,
                         ::testing::Values(TypeTextCase{"NoSpecifier", 3648, 12, 3},
                                           TypeTextCase{"LocationOfCells", 3650, 12, 0},
                                           TypeTextCase{"LocationOfBoundaryEdgesIsSides", 3650, 15,
                                                        2},
                                           TypeTextCase{"IndexList", 3649, 12, 1},
                                           TypeTextCase{"AnyOtherText", 0, 12, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
