// QorUiFvGridDefinitionCellChoicesTest.cpp - the grid-definition editor's
// rows as the user changes them in place: a cell's element chosen in its
// list (a nested grid, an infill back, the default cell's fixed name), Insert
// on an edge row, the name box limited to the names the drawing allows, and
// a drag of the selected rows.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorCategoryEditors.h"
#include "QorUiFvGridDefinitionEditorFixture.h"
#include "QorUiGaCompDropData.h"

namespace {

class QorUiFvGridDefinitionCellChoicesTest : public QorUiFvGridDefinitionPaneTest {
protected:
  /// The element of the selected row chosen in the list its cell opens.
  void chooseElement(const std::string& text)
  {
    // Space acts on the column the keyboard is in, so the caller moves there first; this helper
    // sends no arrow key itself.
    act({"key", "Space"});
    act({"select", std::to_string(kCatEditorId), text});
    act({"wait", "0"});
  }
  std::uint32_t rowFlags(GridEditor& editor, const QorImpObj* object)
  {
    // The object must have a row, as the item found for it is read directly.
    return editor.assignments().getItemPtr(editor.assignments().rowOf(object))->itemFlags;
  }
};

// A cell holds either a nested grid or an infill: choosing the grid sets infillId to 0, and
// choosing an infill makes nestedGrid null again. The row's name and the pane below have to follow
// each change.
TEST_F(QorUiFvGridDefinitionCellChoicesTest,
       ANestedGridChosenForACellNamesTheRowAndAnInfillUndoesIt)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  const std::string own = shown(*editor, cell, 0);
  act({"key", "Right"});
  chooseElement(editor->assignments().nestedGridText());
  ASSERT_NE(cell->nestedGrid(), nullptr);
  EXPECT_EQ(cell->infillId(), 0);
  EXPECT_EQ(shown(*editor, cell, 0), doc.displayName(cell->nestedGrid()))
      << "the row shows the grid it holds";
  EXPECT_EQ(shown(*editor, cell, 1), editor->assignments().nestedGridText());
  EXPECT_TRUE(rowFlags(*editor, cell) & CATF_RENAME) << "the grid is renamed in its row";
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvMessage))) << "a grid has no parameters";

  const QorGeNestedGridInfillDef* infill = set().infillAt(0);
  // No Right key this time: the keyboard is still in column 1 from the first choice.
  chooseElement(doc.displayName(infill));
  EXPECT_EQ(cell->nestedGrid(), nullptr);
  EXPECT_EQ(cell->infillId(), infill->id());
  EXPECT_EQ(shown(*editor, cell, 0), own) << "the cell's own name again";
  EXPECT_EQ(shown(*editor, cell, 1), doc.displayName(infill));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvInfillParameterEditor)));
}

TEST_F(QorUiFvGridDefinitionCellChoicesTest, AnInfillChosenForTheDefaultCellKeepsItsFixedName)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // Starting from a nested grid makes the choice a real change; if the cell held an infill
  // already, the null check below would prove nothing.
  ASSERT_NE(defaultCell().nestedGrid(), nullptr) << "the style's default cell holds a grid";
  selectLine(*editor, &defaultCell());
  act({"key", "Right"});
  chooseElement(doc.displayName(set().infillAt(0)));
  EXPECT_EQ(defaultCell().nestedGrid(), nullptr);
  EXPECT_EQ(defaultCell().infillId(), set().infillAt(0)->id());
  EXPECT_EQ(shown(*editor, &defaultCell(), 0), qorEdifexText(3629));
  EXPECT_FALSE(rowFlags(*editor, &defaultCell()) & CATF_RENAME);
  act({"key", "F2"});
  EXPECT_EQ(editor->tree().labelEdit(), nullptr) << "the default cell can't be renamed";
}

// Pointers to member functions let one test body serve both edge categories: a case names the
// category's text, its default assignment and the count of its added assignments.
struct InsertOnRowCase {
  const char* name;
  /// The category opened, and its default assignment whose row has the keyboard.
  const std::string& (Rows::*category)() const;
  QorGeNgEdgeAssignment* (QorGeGridAssemblyDef::*row)() const;
  int (QorGeGridAssemblyDef::*count)() const;
};

class QorUiFvGridDefinitionInsertTest : public QorUiFvGridDefinitionCellChoicesTest,
                                        public ::testing::WithParamInterface<InsertOnRowCase> {};

TEST_P(QorUiFvGridDefinitionInsertTest, InsertOnAnEdgeRowAddsAnAssignmentOfItsCategory)
{
  const InsertOnRowCase& c = GetParam();
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgEdgeAssignment* edge = (grid().*c.row)();
  ASSERT_NE(edge, nullptr);
  // The edge categories start closed: Space on the header opens one.
  const std::string category = (editor->assignments().*c.category)();
  // Walks the tree's lines from the top until a category header with the wanted text is met. Both
  // conditions are needed, as an ordinary row could carry the same text. If nothing matches,
  // header ends equal to the number of lines.
  int header = 0;
  while (header < editor->tree().GetItemCount() &&
         !(editor->tree().isCategoryRow(header) &&
           std::string(editor->tree().GetItemText(header, 0)) == category))
    ++header;
  act({"select", std::to_string(GridEditor::kTree), "#" + std::to_string(header)});
  act({"key", "Space"});
  // Selecting needs a line in the tree, which the edge has only once its category is open.
  selectLine(*editor, edge);
  const int cells = grid().cellAssignmentCount();
  act({"key", "Insert"});
  // The default assignment is not part of this count, so one Insert brings it to 1.
  ASSERT_EQ((grid().*c.count)(), 1);
  EXPECT_EQ(grid().cellAssignmentCount(), cells) << "no cell besides";
  EXPECT_NE(selected(*editor), nullptr);
  EXPECT_NE(selected(*editor), edge) << "the new assignment's row is selected";
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvEdgeParameterEditor)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QorUiFvGridDefinitionInsertTest,
    ::testing::Values(InsertOnRowCase{"TheBoundaryEdgesRow", &Rows::boundaryEdgeCategory,
                                      &QorGeGridAssemblyDef::defaultBoundaryEdgeAssignment,
                                      &QorGeGridAssemblyDef::boundaryEdgeAssignmentCount},
                      InsertOnRowCase{"TheInternalEdgesRow", &Rows::internalEdgeCategory,
                                      &QorGeGridAssemblyDef::defaultInternalEdgeAssignment,
                                      &QorGeGridAssemblyDef::internalEdgeAssignmentCount}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameLimitCase {
  const char* name;
  bool longNames;
  // Has the type SendMessage returns, so the comparison needs no conversion.
  LRESULT limit;
};

class QorUiFvGridDefinitionNameLimitTest : public QorUiFvGridDefinitionCellChoicesTest,
                                           public ::testing::WithParamInterface<NameLimitCase> {};

TEST_P(QorUiFvGridDefinitionNameLimitTest, TheRowsNameBoxTakesNoLongerANameThanTheDrawingAllows)
{
  // The setting has to be in place before F2 opens the name box, whose limit is read right after.
  drawing()->setExtnames(GetParam().longNames);
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  newCell(*editor);
  act({"key", "F2"});
  CEdit* box = editor->tree().labelEdit();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->SendMessage(EM_GETLIMITTEXT, 0, 0), GetParam().limit);
  // Leaves the label edit without a rename, so no name box is still open when the test ends.
  act({"key", "Escape"});
}

INSTANTIATE_TEST_SUITE_P(Drawings, QorUiFvGridDefinitionNameLimitTest,
                         ::testing::Values(NameLimitCase{"ShortSymbolNames", false, 31},
                                           NameLimitCase{"LongSymbolNames", true, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvGridDefinitionCellChoicesTest, ARowDraggedFromTheTreeCarriesItsAssignment)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  const int cells = grid().cellAssignmentCount();
  // The drag source is kept outside the editor, so a window from an earlier drag could still be
  // there. Clearing it means that the one found below was set by this drag.
  qorSetGaCompDragSourceWindow(nullptr);
  act({"window", "Editor"});
  const HWND tree = editor->tree().m_hWnd;
  // Both ends are worked out from the cell's own line, so the drop lands on the tree where the
  // drag began. That a drag took place is seen from the source window and selectedRows, not from a
  // changed grid.
  act({"drag", std::to_string(GridEditor::kTree), labelMiddle(tree, lineOf(*editor, cell)),
       labelMiddle(tree, lineOf(*editor, cell), 30)});
  EXPECT_EQ(qorGaCompDragSourceWindow(), editor->m_hWnd) << "the editor began the drag";
  EXPECT_EQ(editor->selectedRows, (std::vector<QorImpObj*>{cell}));
  EXPECT_EQ(grid().cellAssignmentCount(), cells) << "dropped back on the tree, nothing changes";
}

} // namespace
