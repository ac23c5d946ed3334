// QorUiFvGridDefinitionRowsKeptTest.cpp - the rows of the grid-definition
// editor that a delete leaves: the grid and its three defaults cannot be
// deleted, and the rows still selected after a delete stay selected along
// with the row that has the focus.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "QorUiFvGridDefinitionEditorFixture.h"

namespace {

class QorUiFvGridDefinitionRowsKeptTest : public QorUiFvGridDefinitionPaneTest {
protected:
  /// The row's category opened, as the user opens it to reach the row.
  void openCategoryOf(GridEditor& editor, const QorImpObj* object)
  {
    CCatDisplayItem* row = editor.assignments().getItemPtr(editor.assignments().rowOf(object));
    ASSERT_NE(row, nullptr);
    editor.assignments().expandCategory(row->getCategory().c_str(), true);
  }
  bool isSelected(GridEditor& editor, const QorImpObj* object)
  {
    const int row = editor.assignments().rowOf(object);
    return row >= 0 && editor.assignments().isSelected(row);
  }
};

/// A row that stands for the grid itself or one of its defaults.
struct FixedRowCase {
  const char* name;
  std::function<QorImpObj*(QorGeGridAssemblyDef&)> row;
};

void PrintTo(const FixedRowCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorUiFvGridDefinitionFixedRowTest : public QorUiFvGridDefinitionRowsKeptTest,
                                          public ::testing::WithParamInterface<FixedRowCase> {};

TEST_P(QorUiFvGridDefinitionFixedRowTest, TheRowCannotBeDeleted)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorImpObj* fixed = GetParam().row(grid());
  ASSERT_NE(fixed, nullptr);
  openCategoryOf(*editor, fixed);
  selectLine(*editor, fixed);
  ASSERT_EQ(selected(*editor), fixed);
  EXPECT_FALSE(paneEnabled(GridEditor::kDeleteButton));
  act({"key", "Delete"});
  EXPECT_EQ(GetParam().row(grid()), fixed);
  EXPECT_GE(lineOf(*editor, fixed), 0) << "its row stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvGridDefinitionFixedRowTest,
                         ::testing::Values(FixedRowCase{"TheGrid",
                                                        [](QorGeGridAssemblyDef& g) { return &g; }},
                                           FixedRowCase{"TheDefaultCell",
                                                        [](QorGeGridAssemblyDef& g) -> QorImpObj* {
                                                          return g.defaultCellAssignment();
                                                        }},
                                           FixedRowCase{"TheDefaultBoundaryEdge",
                                                        [](QorGeGridAssemblyDef& g) -> QorImpObj* {
                                                          return g.defaultBoundaryEdgeAssignment();
                                                        }},
                                           FixedRowCase{"TheDefaultInternalEdge",
                                                        [](QorGeGridAssemblyDef& g) -> QorImpObj* {
                                                          return g.defaultInternalEdgeAssignment();
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvGridDefinitionRowsKeptTest, ADeleteKeepsTheRowsItLeftSelected)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  const std::vector<QorGeNgCellAssignment*> cells = threeCellsOuterSelected(*editor);
  // The focus rests on a row the delete leaves and that was not selected.
  editor->tree().SetItemState(lineOf(*editor, cells[1]), LVIS_FOCUSED, LVIS_FOCUSED);
  editor->updateDeleteButton(true);
  ASSERT_TRUE(paneEnabled(GridEditor::kDeleteButton));
  click(GridEditor::kDeleteButton);
  ASSERT_EQ(grid().cellAssignmentCount(), 1);
  ASSERT_EQ(grid().cellAssignmentAt(0), cells[1]);
  EXPECT_TRUE(isSelected(*editor, &defaultCell())) << "the default stays, and stays selected";
  EXPECT_TRUE(isSelected(*editor, cells[1])) << "the focused row is selected too";
}

} // namespace
